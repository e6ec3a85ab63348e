// Marks drawn over the board: capture target, last-move origin and destination, the
// selection, the movable piece under the pointer, and the general in check (a steady mark
// and a burst).
#include "Canvas.h"
#include "Jobs.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Four corner brackets of a square of side `box` centred in the canvas.
void brackets(cairo_t* cr, double size, double box, double arm) {
    const double c = size / 2, h = box / 2;
    for (int sx : {-1, 1})
        for (int sy : {-1, 1}) {
            cairo_move_to(cr, c + sx * h, c + sy * (h - arm));
            cairo_line_to(cr, c + sx * h, c + sy * h);
            cairo_line_to(cr, c + sx * (h - arm), c + sy * h);
        }
}

void outlinedStroke(cairo_t* cr, Rgba colour, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_set_line_width(cr, width + 5);
    cairo_stroke_preserve(cr);
    setColor(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Capture target: a red ring broken in four, with ticks pointing at the centre.
Canvas attackMark() {
    const int size = 160;
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0, r = 70;
    setColor(cr, Rgba{0.85, 0.1, 0.08, 0.18});
    circle(cr, c, c, r);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        const double a = i * M_PI / 2 + M_PI / 4;
        cairo_new_sub_path(cr);
        cairo_arc(cr, c, c, r, a - 0.55, a + 0.55);
    }
    outlinedStroke(cr, rgb(226, 36, 28), 7);
    for (int i = 0; i < 4; ++i) {
        const double a = i * M_PI / 2;
        cairo_move_to(cr, c + std::cos(a) * (r + 4), c + std::sin(a) * (r + 4));
        cairo_line_to(cr, c + std::cos(a) * (r - 14), c + std::sin(a) * (r - 14));
    }
    outlinedStroke(cr, rgb(226, 36, 28), 6);
    return canvas;
}

// Origin of the last move: green corner brackets around a faint dot on the empty cell.
Canvas originMark() {
    const int size = 150;
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    setColor(cr, Rgba{0.1, 0.55, 0.3, 0.28});
    circle(cr, size / 2.0, size / 2.0, 22);
    cairo_fill(cr);
    brackets(cr, size, 118, 30);
    outlinedStroke(cr, rgb(46, 170, 96), 7);
    return canvas;
}

// Destination of the last move and the selection: amber brackets around a piece.
Canvas currentMark() {
    const int size = 170;
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    brackets(cr, size, 150, 38);
    outlinedStroke(cr, rgb(255, 186, 40), 8);
    return canvas;
}

// The selected piece: a filled teal disc with a bright rim, unlike the last move's brackets.
Canvas selectMark() {
    const int size = 170;
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0;
    setColor(cr, Rgba{0.1, 0.75, 0.85, 0.30});
    circle(cr, c, c, 78);
    cairo_fill(cr);
    circle(cr, c, c, 78);
    outlinedStroke(cr, rgb(40, 215, 235), 8);
    return canvas;
}

// A piece under the pointer that can be moved: a thin white ring.
Canvas hoverMark() {
    const int size = 170;
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    circle(cr, size / 2.0, size / 2.0, 76);
    setColor(cr, Rgba{1.0, 1.0, 1.0, 0.85});
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    return canvas;
}

// The general of the side in check, for as long as the check lasts: a red glow and ring.
Canvas checkMark() {
    const int size = 190;
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0;
    cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, 55, c, c, 94);
    cairo_pattern_add_color_stop_rgba(glow, 0, 0.95, 0.1, 0.05, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, 0.95, 0.1, 0.05, 0.0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    circle(cr, c, c, 80);
    outlinedStroke(cr, rgb(235, 30, 24), 9);
    return canvas;
}

// Frame k of 12 of the check burst: a flash, an expanding ring and sparks, fading out.
Canvas kingFx(int k) {
    const int size = 320;
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0;
    const double t = k / 11.0;
    const double fade = 1.0 - t;
    // Flash.
    cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, 10, c, c, 80 + 70 * t);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.85, 0.4, 0.0);
    cairo_pattern_add_color_stop_rgba(glow, 0.6, 1.0, 0.35, 0.1, 0.45 * fade);
    cairo_pattern_add_color_stop_rgba(glow, 1, 0.9, 0.1, 0.05, 0.0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    // Two rings.
    for (int i = 0; i < 2; ++i) {
        const double rt = std::clamp(t * 1.25 - i * 0.25, 0.0, 1.0);
        if (rt <= 0)
            continue;
        cairo_set_source_rgba(cr, 0.95, 0.16, 0.08, 0.95 * (1 - rt));
        cairo_set_line_width(cr, 12 * (1 - rt) + 2);
        circle(cr, c, c, 72 + 80 * rt);
        cairo_stroke(cr);
    }
    // Sparks.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6 + t * 0.5;
        const double r0 = 76 + 60 * t, r1 = r0 + 26 * fade + 6;
        cairo_set_source_rgba(cr, 1.0, 0.72 - 0.4 * t, 0.2, fade);
        cairo_set_line_width(cr, i % 2 ? 5 : 8);
        cairo_move_to(cr, c + std::cos(a) * r0, c + std::sin(a) * r0);
        cairo_line_to(cr, c + std::cos(a) * r1, c + std::sin(a) * r1);
        cairo_stroke(cr);
    }
    return canvas;
}

} // namespace

void addMarkJobs(std::vector<Job>& jobs) {
    jobs.push_back([](AssetWriter& out) {
        out.png("image", "attack_btn_25.png", attackMark());
        out.png("image", "green_x0_mark.png", originMark());
        out.png("image", "current_mark.png", currentMark());
        out.png("image", "select_mark.png", selectMark());
        out.png("image", "hover_mark.png", hoverMark());
        out.png("image", "check_mark.png", checkMark());
    });
    jobs.push_back([](AssetWriter& out) {
        for (int k = 0; k < 12; ++k)
            out.png("image/effect", "king_fx_5_" + std::to_string(k) + ".png", kingFx(k));
    });
}

} // namespace assetgen
