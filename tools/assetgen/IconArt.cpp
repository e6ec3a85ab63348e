// The application icon: the red general standing in its palace on a tile of board wood,
// drawn natively at each size the desktop's icon theme asks for. At 32 pixels and below the
// wood, palace and bevels would blur into noise, so those sizes get a plainer drawing of the
// same idea: a flat tile, one large red disc and the character in the face colour.
#include "Jobs.h"
#include "PieceArt.h"
#include "Theme.h"
#include "UiKit.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {

namespace {

constexpr int kGeneral = 3; // index of "tuong_" in kKindPrefix
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};
constexpr int kLargestPlainIcon = 32;
constexpr const char* kGeneralChar = "帥"; // the red general, as on its piece
constexpr const char* kIconFont = "AR PL UKai TW";

void tilePath(cairo_t* cr, double size) {
    const double m = size * 0.06;
    roundedRect(cr, m, m, size - 2 * m, size - 2 * m, size * 0.16);
}

// The palace around the centre point: three ranks and files and the two diagonals,
// clipped to the tile so the lines run off its edges like a cut-out of the board.
void palace(cairo_t* cr, const Theme& t, double size) {
    const double c = size / 2.0, cell = size * 0.30;
    cairo_save(cr);
    tilePath(cr, size);
    cairo_clip(cr);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, 0, c + i * cell);
        cairo_line_to(cr, size, c + i * cell);
        cairo_move_to(cr, c + i * cell, 0);
        cairo_line_to(cr, c + i * cell, size);
    }
    cairo_move_to(cr, c - cell, c - cell);
    cairo_line_to(cr, c + cell, c + cell);
    cairo_move_to(cr, c + cell, c - cell);
    cairo_line_to(cr, c - cell, c + cell);
    setColor(cr, Rgba{t.line.r, t.line.g, t.line.b, 0.8});
    cairo_set_line_width(cr, std::max(1.0, size * 0.012));
    cairo_stroke(cr);
    cairo_restore(cr);
}

Canvas drawPlainIcon(int size) {
    const Theme& t = theme(1);
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double s = size;
    // A flat tile with a crisp one-pixel edge.
    roundedRect(cr, 0.5, 0.5, s - 1, s - 1, s * 0.18);
    setColor(cr, t.base);
    cairo_fill_preserve(cr);
    setColor(cr, t.edge);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // The piece: a red disc nearly as large as the tile.
    const double c = s / 2.0, r = s * 0.43;
    circle(cr, c, c, r);
    setColor(cr, kRedInk);
    cairo_fill(cr);
    // The character in the pieces' face colour, emboldened by a stroke along its outline.
    textPathCentered(cr, kGeneralChar, kIconFont, s * 0.62, c, c);
    setColor(cr, shade(t.face, 1.15));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, std::max(0.6, s * 0.045));
    cairo_stroke(cr);
    return canvas;
}

Canvas drawAppIcon(int size) {
    if (size <= kLargestPlainIcon) {
        return drawPlainIcon(size);
    }
    const Theme& t = theme(1);
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double s = size;
    // Soft shadow under the tile.
    for (int i = 0; i < 4; ++i) {
        cairo_set_source_rgba(cr, 0, 0, 0, 0.07);
        cairo_save(cr);
        cairo_translate(cr, 0, s * (0.008 + i * 0.004));
        tilePath(cr, s);
        cairo_restore(cr);
        cairo_fill(cr);
    }
    tilePath(cr, s);
    fillPathWithWood(canvas, t.base, t.dark, t.light, s / 1024.0, 17);
    palace(cr, t, s);
    // Dark rim with a light inner edge, as the board's border.
    tilePath(cr, s);
    setColor(cr, t.edge);
    cairo_set_line_width(cr, std::max(1.0, s * 0.022));
    cairo_stroke(cr);

    const double piece = s * 0.66;
    cairo_save(cr);
    cairo_translate(cr, (s - piece) / 2.0, (s - piece) / 2.0);
    paintPiece(cr, t, piece, kGeneral, true);
    cairo_restore(cr);
    return canvas;
}

} // namespace

void addIconJobs(std::vector<Job>& jobs) {
    for (int size : kIconSizes) {
        jobs.push_back([size](AssetWriter& out) {
            out.png("icons", "riverline-" + std::to_string(size) + ".png", drawAppIcon(size));
        });
    }
}

} // namespace assetgen
