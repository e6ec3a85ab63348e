// Frames, panels, the bamboo border and the cranes.
#include "Material.h"
#include "UiArt.h"
#include "UiKit.h"

#include <cmath>

namespace assetgen {

namespace {

// A panel of warm paper inside a wood frame, with gold corner knots.
void paperInWood(Canvas& canvas, double frame, uint32_t seed, Rgba paper) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    // The tile's own inlay is turned off because the paper gets a gold line below. The tile keeps
    // its bottom 4 pixels for the shadow, which is why `h - 4` recurs in this function.
    woodTile(canvas, 0, 0, w, h, 40, seed, false);
    // Paper is made at full canvas size and shows only through the rounded rectangle. With a frame
    // of 34 on 1266 by 1500 it spans x 34 to 1232 and y 34 to 1462.
    Canvas sheet(canvas.width(), canvas.height());
    fillPaper(sheet, paper, seed + 1);
    roundedRect(cr, frame, frame, w - 2 * frame, h - 4 - 2 * frame, 18);
    cairo_set_source_surface(cr, sheet.surface(), 0, 0);
    cairo_fill(cr);
    // Inner shadow along the paper's top edge.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, frame, 0, frame + 30);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.25);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.0);
    roundedRect(cr, frame, frame, w - 2 * frame, 30, 18);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    setColor(cr, kGold);
    cairo_set_line_width(cr, 4);
    roundedRect(cr, frame + 14, frame + 14, w - 2 * frame - 28, h - 4 - 2 * frame - 28, 10);
    cairo_stroke(cr);
    for (double x : {frame + 14, w - frame - 14})
        for (double y : {frame + 14, h - 4 - frame - 14}) {
            // The knots sit on the corners of the gold line, and their radius of 11 covers its
            // rounded corners of radius 10.
            circle(cr, x, y, 11);
            setColor(cr, kGold);
            cairo_fill(cr);
        }
}

// One bamboo culm from (x0, y) to (x1, y) with nodes every `segment` pixels.
void bambooPole(cairo_t* cr, double x0, double x1, double y, double thick, double segment) {
    // The gradient runs across the pole, with its lightest stop at 0.35, above the axis, which
    // makes the flat rectangle look round.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y - thick / 2, 0, y + thick / 2);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.55, 0.72, 0.3);
    cairo_pattern_add_color_stop_rgb(p, 0.35, 0.78, 0.88, 0.5);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.3, 0.48, 0.16);
    cairo_rectangle(cr, x0, y - thick / 2, x1 - x0, thick);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The first node is 0.6 of a segment in: from 0 to 1440 with a segment of 260, nodes fall at
    // 156, 416, 676, 936 and 1196. `segment` must be positive, or the loop would not end.
    for (double x = x0 + segment * 0.6; x < x1; x += segment) {
        cairo_set_source_rgba(cr, 0.2, 0.32, 0.1, 0.9);
        cairo_rectangle(cr, x - 3, y - thick / 2, 6, thick);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 0.9, 0.95, 0.7, 0.7);
        cairo_rectangle(cr, x + 3, y - thick / 2, 3, thick);
        cairo_fill(cr);
    }
}

// (x, y) is the base of the leaf, which is drawn along the x axis and then turned. As y grows
// downwards, positive angles turn clockwise, so 1.57 hangs straight down and larger values lean
// left. The widest part is about 0.18 of the length, or 27 pixels for 150.
void bambooLeaf(cairo_t* cr, double x, double y, double angle, double length) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, length * 0.3, -length * 0.14, length * 0.75, -length * 0.1, length, 0);
    cairo_curve_to(cr, length * 0.75, length * 0.1, length * 0.3, length * 0.14, 0, 0);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.2, 0.45, 0.18, 0.95);
    cairo_fill(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, length * 0.9, 0);
    cairo_set_source_rgba(cr, 0.55, 0.75, 0.4, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A red-crowned crane in flight, drawn in ink and white within a 560-pixel-wide box.
void crane(cairo_t* cr, double x, double y, double scale) {
    // Parts are painted from back to front, so their order decides what overlaps. Scaling also
    // applies to line widths: 4 becomes 5 at a scale of 1.25. The bird faces left, with its beak
    // near x = 2 and its legs ending at 520.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Legs trailing behind.
    cairo_move_to(cr, 330, 250);
    cairo_line_to(cr, 520, 300);
    cairo_move_to(cr, 330, 262);
    cairo_line_to(cr, 515, 318);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    // Far wing, raised.
    cairo_move_to(cr, 250, 220);
    cairo_curve_to(cr, 300, 120, 380, 40, 500, 10);
    cairo_curve_to(cr, 440, 80, 400, 150, 330, 230);
    cairo_close_path(cr);
    setColor(cr, rgb(232, 228, 220));
    cairo_fill_preserve(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Body.
    cairo_move_to(cr, 170, 230);
    cairo_curve_to(cr, 210, 190, 300, 200, 350, 250);
    cairo_curve_to(cr, 300, 280, 210, 270, 170, 230);
    cairo_close_path(cr);
    setColor(cr, rgb(255, 255, 252));
    cairo_fill_preserve(cr);
    setColor(cr, kInk);
    // The line width of 4 is still in force from the far wing; the near wing relies on it too.
    cairo_stroke(cr);
    // Black tail feathers.
    cairo_move_to(cr, 330, 240);
    cairo_curve_to(cr, 360, 250, 380, 262, 395, 285);
    cairo_curve_to(cr, 360, 280, 335, 268, 320, 258);
    cairo_close_path(cr);
    setColor(cr, kInk);
    cairo_fill(cr);
    // Near wing, swept down, with black flight feathers.
    cairo_move_to(cr, 220, 235);
    cairo_curve_to(cr, 250, 300, 300, 370, 420, 420);
    cairo_curve_to(cr, 350, 340, 320, 300, 300, 245);
    cairo_close_path(cr);
    setColor(cr, rgb(255, 255, 252));
    cairo_fill_preserve(cr);
    setColor(cr, kInk);
    cairo_stroke(cr);
    // This and the next patch are filled with the ink left set by the wing's outline, so a colour
    // change before them would show here.
    cairo_move_to(cr, 330, 350);
    cairo_curve_to(cr, 360, 380, 390, 405, 420, 420);
    cairo_curve_to(cr, 380, 415, 345, 395, 318, 372);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Darkens the tip of the far wing, sharing its end point (500, 10).
    cairo_move_to(cr, 400, 40);
    cairo_curve_to(cr, 440, 22, 470, 14, 500, 10);
    cairo_curve_to(cr, 470, 35, 450, 55, 430, 75);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Neck, black, reaching forward; head with the red crown; beak.
    cairo_move_to(cr, 180, 228);
    cairo_curve_to(cr, 130, 215, 95, 190, 60, 170);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    // The head takes its black from the neck's colour and covers the neck's end; the crown and
    // beak then go over it.
    circle(cr, 52, 165, 15);
    cairo_fill(cr);
    circle(cr, 50, 156, 7);
    setColor(cr, rgb(214, 30, 30));
    cairo_fill(cr);
    cairo_move_to(cr, 42, 160);
    cairo_line_to(cr, 2, 172);
    cairo_line_to(cr, 42, 172);
    cairo_close_path(cr);
    setColor(cr, rgb(120, 110, 80));
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace

// The tile fills the canvas, with its shadow in the bottom 4 rows. The gold inlay is 14.7 pixels
// in, 0.07 of the height.
Canvas drawMenuButton() {
    Canvas canvas(430, 210);
    woodTile(canvas, 0, 0, 430, 210, 36, 801);
    return canvas;
}

// 1266 wide: the menu's and the pause pop-up's button columns (x 401.5 and 864.5) sit
// symmetrically about its centre.
Canvas drawMenuFrame() {
    Canvas canvas(1266, 1500);
    paperInWood(canvas, 34, 802, kPaper);
    // The four leaves fan out to the left from a nearly shared base, from 171 to about 220
    // degrees. They are almost opaque, so they must follow the paper.
    cairo_t* cr = canvas.cr();
    // Faint ink bamboo in the lower corner.
    for (int i = 0; i < 4; ++i)
        bambooLeaf(cr, 1120, 1330 - i * 24, M_PI * (0.95 + i * 0.09), 150);
    return canvas;
}

// Dark translucent panel: the game-over pop-up and the settings' language highlight.
Canvas drawPopupPanel() {
    const int w = 900, h = 640;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    // Since the panel above is translucent, this shadow also darkens it from below instead of
    // showing only at the bottom edge.
    roundedRect(cr, 6, 10, w - 12, h - 14, 48);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    roundedRect(cr, 6, 6, w - 12, h - 14, 48);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.36, 0.18, 0.1, 0.86);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.18, 0.08, 0.04, 0.9);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    setColor(cr, kGold);
    cairo_set_line_width(cr, 6);
    // Both gold lines are evenly set in from the panel, which spans y 6 to 632: this one by 16 on
    // every side and the thin one by 28.
    roundedRect(cr, 22, 22, w - 44, h - 46, 34);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2);
    roundedRect(cr, 34, 34, w - 68, h - 70, 26);
    cairo_stroke(cr);
    return canvas;
}

// Lacquer ring with an open centre: the selection ring around a round flag and the round
// "New Game" button of the game-over pop-up.
Canvas drawRingFrame() {
    const int s = 260;
    Canvas canvas(s, s);
    cairo_t* cr = canvas.cr();
    const double c = s / 2.0;
    circle(cr, c, c + 3, 126);
    cairo_arc_negative(cr, c, c + 3, 100, 2 * M_PI, 0);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    circle(cr, c, c, 124);
    // Starts the hole as its own subpath, so no line joins it to the outer circle. Running the
    // opposite way round, it cancels the winding inside radius 100 and leaves a band 24 wide.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, c, c, 100, 2 * M_PI, 0);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, s);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.9, 0.3, 0.2);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.55, 0.08, 0.06);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    setColor(cr, kGold);
    cairo_set_line_width(cr, 4);
    // Halfway between the band's edges at 100 and 124.
    circle(cr, c, c, 112);
    cairo_stroke(cr);
    // The centre is not fully clear: it gets a 35 percent lacquer tint, and whatever lies behind
    // still shows through.
    setColor(cr, Rgba{kLacquer.r, kLacquer.g, kLacquer.b, 0.35});
    circle(cr, c, c, 98);
    cairo_fill(cr);
    return canvas;
}

// The settings and chooser panel: dark lacquered wood under white captions. 2400 high so
// the puzzle chooser's confirm button (P_h - 1876) clears the bottom.
Canvas drawSettingPanel() {
    const int w = 1360, h = 2400;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    woodTile(canvas, 0, 0, w, h, 48, 803, false);
    // The height is h - 4 - 80, allowing for the tile's shadow strip; the gold lines below make
    // the same allowance.
    roundedRect(cr, 40, 40, w - 80, h - 84, 28);
    // A darker wood than the frame, with its own seed and a scale of 0.8 instead of 0.5. The call
    // clears the path, so the lines start afresh.
    fillPathWithWood(canvas, rgb(86, 40, 22), rgb(58, 24, 12), rgb(108, 54, 30), 0.8, 804);
    setColor(cr, kGold);
    cairo_set_line_width(cr, 5);
    roundedRect(cr, 58, 58, w - 116, h - 120, 20);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2);
    roundedRect(cr, 72, 72, w - 144, h - 148, 14);
    cairo_stroke(cr);
    // Corner cloud scrolls.
    for (double x : {72.0, w - 72.0})
        for (double y : {72.0, h - 76.0}) {
            // Discs centred on the corners of the thin line, at (72, 72) to (1288, 2324); a radius
            // of 16 hides its rounded corners of radius 14.
            circle(cr, x, y, 16);
            setColor(cr, kGold);
            cairo_fill(cr);
        }
    return canvas;
}

// The 4-pixel margin sets the wood in from the canvas edge: the body spans 4 to 186 across and 4
// to 184 down, with the shadow below it.
Canvas drawPuzzleTile() {
    const int s = 190;
    Canvas canvas(s, s);
    woodTile(canvas, 4, 4, s - 8, s - 6, 24, 805);
    return canvas;
}

Canvas drawBambooTop() {
    const int w = 1440, h = 220;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    // The upper pole covers y 33 to 79 and the lower one 97 to 127, leaving a gap of 18.
    bambooPole(cr, 0, w, 56, 46, 260);
    bambooPole(cr, 0, w, 112, 30, 190);
    // Each row is x, y, angle and length. The bases lie on one of the two poles, and the angles,
    // from 1.2 to 2.4, all point downwards. The leaves are drawn last so that they hang in front.
    const double leaves[][4] = {{120, 120, 1.9, 120},  {150, 118, 2.4, 100}, {170, 122, 1.5, 90},
                                {560, 72, 1.2, 130},   {590, 76, 1.7, 110},  {1000, 120, 1.8, 120},
                                {1030, 118, 1.3, 100}, {1290, 70, 2.1, 130}, {1320, 74, 1.6, 110}};
    for (const auto& l : leaves)
        bambooLeaf(cr, l[0], l[1], l[2], l[3]);
    return canvas;
}

// The two variants differ in canvas size as well as content: 800 by 560 without the sun, 720 by
// 720 with it.
Canvas drawCrane(bool withSun) {
    if (!withSun) {
        Canvas canvas(800, 560);
        crane(canvas.cr(), 60, 40, 1.25);
        return canvas;
    }
    Canvas canvas(720, 720);
    cairo_t* cr = canvas.cr();
    cairo_pattern_t* sun = cairo_pattern_create_radial(430, 300, 40, 430, 300, 230);
    cairo_pattern_add_color_stop_rgba(sun, 0, 0.9, 0.24, 0.16, 0.95);
    // The disc stays nearly solid out to 40 + 0.85 * 190, about 201 pixels, then fades to nothing
    // at 230, giving it a soft edge.
    cairo_pattern_add_color_stop_rgba(sun, 0.85, 0.8, 0.14, 0.1, 0.9);
    cairo_pattern_add_color_stop_rgba(sun, 1, 0.8, 0.14, 0.1, 0.0);
    cairo_set_source(cr, sun);
    circle(cr, 430, 300, 230);
    cairo_fill(cr);
    cairo_pattern_destroy(sun);
    // Cloud lines.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_set_line_width(cr, 10);
    // Each line starts 60 further right and 34 lower than the last, but all end at x = 640, so
    // they get shorter. One stroke paints all three.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 260 + i * 60, 470 + i * 34);
        cairo_curve_to(cr, 360 + i * 60, 450 + i * 34, 470 + i * 60, 490 + i * 34, 640,
                       466 + i * 34);
    }
    cairo_stroke(cr);
    // Drawn last, so the bird flies in front of the sun and the clouds.
    crane(cr, 40, 150, 1.15);
    return canvas;
}

} // namespace assetgen
