/*
 * Paints a board skin in layers and, from the same drawing, a small preview with pieces on it.
 * Positions come from the game's column and row tables through Grid, so lines, river text and
 * pieces share the same points. The helpers draw straight onto the context they are given, and
 * later layers cover earlier ones: material, wash, rim, river characters, then the grid. Row 9
 * lies at the top of the image and row 0 at the bottom, so y(0) is larger than y(9).
 */
#include "BoardArt.h"

#include "BoardGeometry.h"
#include "Material.h"
#include "PieceArt.h"
#include "Theme.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr const char* kBrushFont = "AR PL UKai TW";

// Adds half a pixel to the table values, because cairo's whole coordinates lie between pixels. For
// a table value of 100, a 3 px line centred on 100.5 covers 99 to 102, which is exactly the pixels
// 99, 100 and 101.
struct Grid {
    int skin;
    double x(int c) const { return COLUMN_X[skin][c] + 0.5; }
    double y(int r) const { return ROW_Y[skin][r] + 0.5; }
};

// Adds a separate segment to the current path; nothing shows until the caller strokes it.
void line(cairo_t* cr, double x1, double y1, double x2, double y2) {
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
}

// The small L-shaped marks around a cannon or soldier point; edge columns get only the
// inward half.
void cornerMarks(cairo_t* cr, const Grid& g, int c, int r, double gap, double arm) {
    const double cx = g.x(c), cy = g.y(r);
    for (int sx : {-1, 1}) {
        if ((c == 0 && sx < 0) || (c == 8 && sx > 0))
            continue;
        for (int sy : {-1, 1}) {
            // sx and sy pick the quadrant, and both arms point away from the centre. With the
            // centre at 100, a gap of 9 and an arm of 24, the right-hand corner sits at 109 and
            // its horizontal arm ends at 133.
            const double px = cx + sx * gap, py = cy + sy * gap;
            cairo_move_to(cr, px + sx * arm, py);
            cairo_line_to(cr, px, py);
            cairo_line_to(cr, px, py + sy * arm);
        }
    }
}

void drawGrid(cairo_t* cr, const Theme& t, int skin) {
    const Grid g{skin};
    const double spacing = cellSpacing(skin);
    setColor(cr, t.line);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);

    // Inner lines, 3 px wide and centred on the table pixels.
    cairo_set_line_width(cr, 3);
    // Rows 0 and 9 are left to the field's edge rectangle below.
    for (int r = 1; r <= 8; ++r)
        line(cr, g.x(0), g.y(r), g.x(8), g.y(r));
    // Inner columns break between rows 4 and 5 to leave the river open; columns 0 and 8 run
    // through it as sides of the edge rectangle.
    for (int c = 1; c <= 7; ++c) {
        line(cr, g.x(c), g.y(0), g.x(c), g.y(4));
        line(cr, g.x(c), g.y(5), g.x(c), g.y(9));
    }
    // Palaces.
    line(cr, g.x(3), g.y(0), g.x(5), g.y(2));
    line(cr, g.x(5), g.y(0), g.x(3), g.y(2));
    line(cr, g.x(3), g.y(7), g.x(5), g.y(9));
    line(cr, g.x(5), g.y(7), g.x(3), g.y(9));
    cairo_stroke(cr);

    // Cannon and soldier points.
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // Rounded to whole pixels so the marks stay as crisp as the lines: a spacing of 150 gives a
    // gap of 9 and an arm of 24.
    const double gap = std::round(spacing * 0.06), arm = std::round(spacing * 0.16);
    for (int r : {2, 7})
        for (int c : {1, 7})
            cornerMarks(cr, g, c, r, gap, arm);
    for (int r : {3, 6})
        for (int c = 0; c <= 8; c += 2)
            cornerMarks(cr, g, c, r, gap, arm);
    cairo_stroke(cr);

    // The playing field's own edge, 5 px, and a heavier border around it.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_width(cr, 5);
    // The rectangle starts at row 9 because that is its top edge; the height y(0) - y(9) is then
    // positive.
    cairo_rectangle(cr, g.x(0), g.y(9), g.x(8) - g.x(0), g.y(0) - g.y(9));
    cairo_stroke(cr);
    const int marginX = std::min(COLUMN_X[skin][0], kBoardWidth - COLUMN_X[skin][8]);
    const int marginY = ROW_Y[skin][9];
    // The border sits 0.3 of a cell outside the field, or closer where a margin is narrow, so that
    // its centre line stays at least about 30 px from the image edge. With a spacing of 150 and
    // margins of 70, the offset is min(45, 40, 40) = 40.
    const double off = std::min({spacing * 0.3, marginX - 30.0, marginY - 30.0});
    cairo_set_line_width(cr, 10);
    cairo_rectangle(cr, g.x(0) - off, g.y(9) - off, g.x(8) - g.x(0) + 2 * off,
                    g.y(0) - g.y(9) + 2 * off);
    cairo_stroke(cr);
}

void drawRiver(cairo_t* cr, const Theme& t, int skin) {
    const Grid g{skin};
    // The characters are centred between rows 4 and 5 and take 0.72 of that gap as their font
    // size. They stand midway between columns, two on each side, leaving the middle of the river
    // empty.
    const double cy = (g.y(4) + g.y(5)) / 2;
    const double px = (g.y(4) - g.y(5)) * 0.72;
    setColor(cr, mix(t.line, t.base, 0.12));
    const char* words[] = {"楚", "河", "漢", "界"};
    const double xs[] = {(g.x(1) + g.x(2)) / 2, (g.x(2) + g.x(3)) / 2, (g.x(5) + g.x(6)) / 2,
                         (g.x(6) + g.x(7)) / 2};
    for (int i = 0; i < 4; ++i)
        drawTextCentered(cr, words[i], kBrushFont, px, xs[i], cy);
}

// A darker band along the image edge, so the board reads as a slab with a bevelled rim.
void drawEdge(Canvas& canvas, const Theme& t) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    setColor(cr, t.edge);
    cairo_set_line_width(cr, 16);
    // A stroke straddles its path, so insetting by half the width keeps it inside the image: 16 px
    // wide at inset 8 covers 0 to 16. The light line at 17.5 then covers 16 to 19, directly
    // against the band.
    cairo_rectangle(cr, 8, 8, w - 16, h - 16);
    cairo_stroke(cr);
    setColor(cr, Rgba{1, 1, 1, 0.22});
    cairo_set_line_width(cr, 3);
    cairo_rectangle(cr, 17.5, 17.5, w - 35, h - 35);
    cairo_stroke(cr);
    setColor(cr, Rgba{0, 0, 0, 0.18});
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, 1, 1, w - 2, h - 2);
    cairo_stroke(cr);
}

// Parchment boards carry a faint ink wash inside the field instead of grain.
void drawWash(Canvas& canvas, const Theme& t, int skin) {
    if (t.material != Material::Paper)
        return;
    cairo_t* cr = canvas.cr();
    const Grid g{skin};
    // Centred on the field, 720 being half of kBoardWidth. The paint covers the whole canvas, and
    // past radius 900 the gradient keeps its outer colour, so this has to run before the rim, text
    // and lines are drawn.
    cairo_pattern_t* p = cairo_pattern_create_radial(720, (g.y(0) + g.y(9)) / 2, 100, 720,
                                                     (g.y(0) + g.y(9)) / 2, 900);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.25);
    cairo_pattern_add_color_stop_rgba(p, 1, t.dark.r, t.dark.g, t.dark.b, 0.25);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

} // namespace

Canvas drawBoard(int skin) {
    const Theme& t = theme(skin);
    Canvas canvas(kBoardWidth, boardHeight(skin));
    fillMaterial(canvas, t, 0, 0, canvas.width(), canvas.height(), 1000u + uint32_t(skin));
    drawWash(canvas, t, skin);
    drawEdge(canvas, t);
    drawRiver(canvas.cr(), t, skin);
    drawGrid(canvas.cr(), t, skin);
    return canvas;
}

Canvas drawStyleThumbnail(int skin) {
    Canvas board = drawBoard(skin);
    const Grid g{skin};
    cairo_t* bcr = board.cr();
    // A few pieces in an opening position, drawn at their size on the full board.
    struct Placed {
        int kind, red, c, r;
    };
    const Placed pieces[] = {{0, 1, 0, 0}, {2, 1, 2, 2}, {3, 1, 4, 0}, {1, 1, 4, 2},
                             {6, 1, 6, 3}, {0, 0, 8, 9}, {2, 0, 6, 7}, {3, 0, 4, 9},
                             {1, 0, 1, 7}, {6, 0, 2, 6}, {4, 0, 3, 9}, {5, 1, 6, 0}};
    for (const Placed& p : pieces) {
        Canvas piece = drawPiece(skin, p.kind, p.red != 0);
        // The offset places the image's top-left corner so that its centre falls on the grid
        // point.
        cairo_set_source_surface(bcr, piece.surface(), g.x(p.c) - piece.width() / 2.0,
                                 g.y(p.r) - piece.height() / 2.0);
        cairo_paint(bcr);
    }
    Canvas thumb(kThumbWidth, kThumbHeight);
    cairo_t* cr = thumb.cr();
    setColor(cr, theme(skin).edge);
    cairo_paint(cr);
    // The smaller ratio fits the whole board without distortion, and the edge colour painted above
    // fills what is left over. A board 1600 px high gives min(0.361, 0.3575) = 0.3575, so it
    // becomes about 515 px wide with strips of 2.6 px at the sides.
    const double scale =
        std::min(double(kThumbWidth) / board.width(), double(kThumbHeight) / board.height());
    cairo_save(cr);
    cairo_translate(cr, (kThumbWidth - board.width() * scale) / 2,
                    (kThumbHeight - board.height() * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, board.surface(), 0, 0);
    // The filter belongs to the current source pattern, so it must be set after the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
    return thumb;
}

} // namespace assetgen
