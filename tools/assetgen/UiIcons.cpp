// Buttons, icons, avatars, flags and small marks of the interface.
#include "UiArt.h"
#include "UiKit.h"

#include <cmath>

namespace assetgen {

namespace {

constexpr const char* kSlab = "DejaVu Serif Bold";

// Only adds a triangle to the path; the caller paints it with iconFill. (x, y) is the centre of
// the circle through the three corners, not the tip. The tip lies `size` away along `angle`, and
// the back corners sit 2.3 radians (about 132 degrees) to either side. For angle M_PI and size 32
// at (62, 100), the tip is at x = 30 and the back edge near x = 83.
void arrowHead(cairo_t* cr, double x, double y, double angle, double size) {
    cairo_move_to(cr, x + std::cos(angle) * size, y + std::sin(angle) * size);
    cairo_line_to(cr, x + std::cos(angle + 2.3) * size, y + std::sin(angle + 2.3) * size);
    cairo_line_to(cr, x + std::cos(angle - 2.3) * size, y + std::sin(angle - 2.3) * size);
    cairo_close_path(cr);
}

// The outline is 16 arcs of 22.5 degrees, alternating between r and 0.78 r. cairo_arc first draws
// a line from the current point to its own start, and those lines form the sides of the teeth. `c`
// is used for both x and y, so the centre lies on the canvas diagonal.
void gear(cairo_t* cr, double c, double r) {
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        const double a0 = i * M_PI / teeth, a1 = (i + 1) * M_PI / teeth;
        const double rr = i % 2 ? r * 0.78 : r;
        if (i == 0)
            cairo_move_to(cr, c + std::cos(a0) * rr, c + std::sin(a0) * rr);
        cairo_arc(cr, c, c, rr, a0, a1);
    }
    cairo_close_path(cr);
    // Without a new subpath, a line would join the outline to the hole. The hole runs the opposite
    // way round, so it stays open under the winding rule as well as even-odd. At r = 42 its radius
    // is about 13.4.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, c, c, r * 0.32, 2 * M_PI, 0);
    cairo_close_path(cr);
}

// Ten corners, 36 degrees apart, start at the top (-M_PI / 2, as y grows downwards) and alternate
// between r and 0.45 r. The path is left for the caller to fill.
void star(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double rr = i % 2 ? r * 0.45 : r;
        if (i == 0)
            cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
        else
            cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    cairo_close_path(cr);
}

// Every point is a fraction of the canvas side: at 200 the box spans x 52 to 76, and the cone
// opens to y 58 to 142 at x = 104.
void speaker(cairo_t* cr, double s) {
    cairo_move_to(cr, s * 0.26, s * 0.42);
    cairo_line_to(cr, s * 0.38, s * 0.42);
    cairo_line_to(cr, s * 0.52, s * 0.29);
    cairo_line_to(cr, s * 0.52, s * 0.71);
    cairo_line_to(cr, s * 0.38, s * 0.58);
    cairo_line_to(cr, s * 0.26, s * 0.58);
    cairo_close_path(cr);
}

// Leaves an open path meant for stroking; a fill would close it into a triangle. With centre (36,
// 34) and s = 48 the points are about (18.7, 35), (31.2, 47.4) and (54.2, 21.5).
void checkPath(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x - s * 0.36, y + s * 0.02);
    cairo_line_to(cr, x - s * 0.1, y + s * 0.28);
    cairo_line_to(cr, x + s * 0.38, y - s * 0.26);
}

} // namespace

// The tile goes down first, then each case builds a path and hands it to iconStroke or iconFill,
// which paint it and leave the path empty for the next shape. The enum value is added to the wood
// seed (Undo 300, Gear 305), so reordering ControlIcon changes the seeds.
Canvas drawControl(ControlIcon icon) {
    const int s = 150;
    Canvas canvas(s, s);
    cairo_t* cr = canvas.cr();
    woodTile(canvas, 4, 4, s - 8, s - 6, 26, 300 + uint32_t(icon));
    const double c = s / 2.0;
    switch (icon) {
    case ControlIcon::Undo:
        // A hooked arrow turning back to the left.
        cairo_move_to(cr, 100, 104);
        cairo_curve_to(cr, 116, 78, 100, 50, 70, 52);
        // The shaft stops at x = 52, under the head, which reaches from 20 to about 60, so the
        // round line end stays hidden.
        cairo_line_to(cr, 52, 52);
        iconStroke(cr, 12);
        arrowHead(cr, 44, 52, M_PI, 24);
        iconFill(cr);
        break;
    case ControlIcon::Replay:
        // Sweeps 1.8 pi (324 degrees) clockwise from the upper right and leaves a 36-degree gap at
        // the top.
        cairo_arc(cr, c, c - 1, 34, -M_PI * 0.35, M_PI * 1.45);
        iconStroke(cr, 12);
        // The head's position is worked out from the arc's radius and start angle, about (92.4,
        // 43.7), so a change to 34 or -0.35 must be made in both calls.
        arrowHead(cr, c + 34 * std::cos(-M_PI * 0.35) + 2, c - 1 + 34 * std::sin(-M_PI * 0.35),
                  M_PI * 0.2, 22);
        iconFill(cr);
        break;
    case ControlIcon::Home:
        cairo_move_to(cr, 36, 74);
        cairo_line_to(cr, c, 38);
        cairo_line_to(cr, 114, 74);
        iconStroke(cr, 11);
        // The walls are a stroke of their own because iconStroke takes one width per call; they
        // stay open at the top, under the roof.
        cairo_move_to(cr, 50, 72);
        cairo_line_to(cr, 50, 110);
        cairo_line_to(cr, 100, 110);
        cairo_line_to(cr, 100, 72);
        iconStroke(cr, 10);
        cairo_rectangle(cr, 66, 84, 18, 26);
        iconFill(cr);
        break;
    case ControlIcon::Next:
        // The first triangle's tip touches the second's base at x = 74, and the second ends at
        // 104, two pixels before the bar.
        for (double x : {44.0, 74.0}) {
            cairo_move_to(cr, x, 44);
            cairo_line_to(cr, x + 30, c);
            cairo_line_to(cr, x, 106);
            cairo_close_path(cr);
            iconFill(cr);
        }
        cairo_rectangle(cr, 106, 44, 10, 62);
        iconFill(cr);
        break;
    case ControlIcon::PuzzleGrid:
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                roundedRect(cr, 38 + i * 26, 38 + j * 26, 20, 20, 4);
        // One call for all nine squares paints their shadows before any square, so no shadow falls
        // on a neighbour. A step of 26 and a side of 20 leave gaps of 6.
        iconFill(cr);
        break;
    case ControlIcon::Gear:
        gear(cr, c, 42);
        // iconFill uses the rule set on the context, and its cairo_save carries the rule along, so
        // the hole is kept in both the shadow and the shape.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        iconFill(cr);
        break;
    }
    return canvas;
}

// Same scheme as drawControl, on a disc. The icons stay inside the gold ring that woodDisc draws,
// whose radius is about 82.6 for a side of 200; the back arrow's tip, 70 from the centre, reaches
// furthest.
Canvas drawRoundButton(RoundIcon icon) {
    const int s = 200;
    Canvas canvas(s, s);
    cairo_t* cr = canvas.cr();
    woodDisc(canvas, 400 + uint32_t(icon));
    const double c = s / 2.0;
    switch (icon) {
    case RoundIcon::Back:
        cairo_move_to(cr, 132, c);
        cairo_line_to(cr, 80, c);
        iconStroke(cr, 16);
        arrowHead(cr, 62, c, M_PI, 32);
        iconFill(cr);
        break;
    case RoundIcon::SoundOn:
    case RoundIcon::SoundOff:
        speaker(cr, s);
        iconFill(cr);
        if (icon == RoundIcon::SoundOn) {
            for (double r : {22.0, 40.0}) {
                // Keeps the two waves apart; otherwise cairo_arc would draw a line from the end of
                // the first to the start of the second.
                cairo_new_sub_path(cr);
                cairo_arc(cr, s * 0.55, c, r, -0.8, 0.8);
            }
            iconStroke(cr, 9);
        } else {
            // Both bars go into one stroke, so the shadow of the second cannot darken the first.
            cairo_move_to(cr, 122, 82);
            cairo_line_to(cr, 154, 118);
            cairo_move_to(cr, 154, 82);
            cairo_line_to(cr, 122, 118);
            iconStroke(cr, 10, rgb(240, 110, 90));
        }
        break;
    case RoundIcon::Policy:
        roundedRect(cr, 66, 50, 68, 96, 8);
        iconStroke(cr, 8);
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, 82, 78 + i * 20);
            cairo_line_to(cr, 118, 78 + i * 20);
        }
        iconStroke(cr, 6);
        break;
    case RoundIcon::MoreGames:
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                roundedRect(cr, 58 + i * 46, 58 + j * 46, 38, 38, 8);
        iconFill(cr);
        break;
    case RoundIcon::Menu:
        // A radius of 7 on bars 14 high gives fully rounded ends.
        for (int i = 0; i < 3; ++i)
            roundedRect(cr, 56, 62 + i * 30, 88, 14, 7);
        iconFill(cr);
        break;
    case RoundIcon::Rate:
        // The lower points reach only about 0.81 r below the centre, so the star is moved down by
        // 4. It then spans y 52 to about 146, nearly even around 100.
        star(cr, c, c + 4, 52);
        iconFill(cr, kGold);
        break;
    }
    return canvas;
}

// Layers a wood disc, a shaded medallion and a figure clipped to that medallion. The save and
// restore around the figure confine the clip and the line settings made while drawing it.
Canvas drawAvatar(bool computer) {
    const int s = 240;
    Canvas canvas(s, s);
    cairo_t* cr = canvas.cr();
    const double c = s / 2.0;
    woodDisc(canvas, computer ? 501 : 502);
    // Inner medallion.
    cairo_pattern_t* bg = cairo_pattern_create_radial(c, c - 30, 10, c, c, 96);
    const Rgba inner = computer ? rgb(70, 96, 120) : rgb(64, 130, 94);
    const Rgba outer = shade(inner, 0.6);
    // Brightening by 1.3 stays in range: the largest component, 130, becomes 169 of 255.
    cairo_pattern_add_color_stop_rgb(bg, 0, inner.r * 1.3, inner.g * 1.3, inner.b * 1.3);
    cairo_pattern_add_color_stop_rgb(bg, 1, outer.r, outer.g, outer.b);
    circle(cr, c, c, 94);
    cairo_set_source(cr, bg);
    // The circle is preserved because it becomes the clip path below.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(bg);
    cairo_save(cr);
    // The shoulders need this clip: their lower corners, 70 across and 94 down, are about 117 from
    // the centre, outside the radius of 94. Clipping also uses up the path, so the figure starts
    // with an empty one.
    cairo_clip(cr);
    if (!computer) {
        // A player in a scholar's cap.
        circle(cr, c, 100, 34);
        iconFill(cr, kCream);
        cairo_move_to(cr, c - 70, 214);
        cairo_curve_to(cr, c - 66, 150, c - 30, 140, c, 140);
        cairo_curve_to(cr, c + 30, 140, c + 66, 150, c + 70, 214);
        cairo_close_path(cr);
        iconFill(cr, kCream);
        // Drawn after the head, so that the cap covers its top.
        roundedRect(cr, c - 36, 58, 72, 22, 8);
        iconFill(cr, kInk);
    } else {
        // A machine face: rounded head, two eyes, antenna.
        roundedRect(cr, c - 54, 72, 108, 88, 22);
        iconFill(cr, kCream);
        cairo_move_to(cr, c, 72);
        cairo_line_to(cr, c, 50);
        iconStroke(cr, 7);
        circle(cr, c, 46, 9);
        iconFill(cr, kLacquer);
        circle(cr, c - 24, 110, 12);
        circle(cr, c + 24, 110, 12);
        setColor(cr, rgb(40, 150, 200));
        cairo_fill(cr);
        cairo_move_to(cr, c - 22, 140);
        cairo_line_to(cr, c + 22, 140);
        // The mouth's round ends come from the antenna's iconStroke, which leaves its line cap set
        // on the context. Drawn before it, the mouth would have flat ends.
        cairo_set_line_width(cr, 6);
        setColor(cr, kInk);
        cairo_stroke(cr);
        cairo_move_to(cr, c - 60, 214);
        cairo_curve_to(cr, c - 56, 176, c - 30, 168, c, 168);
        cairo_curve_to(cr, c + 30, 168, c + 56, 176, c + 60, 214);
        cairo_close_path(cr);
        iconFill(cr, kCream);
    }
    cairo_restore(cr);
    return canvas;
}

// A ring of fading gold beads; rotating it reads as "thinking".
Canvas drawThinkingRing() {
    const int s = 480;
    Canvas canvas(s, s);
    cairo_t* cr = canvas.cr();
    const double c = s / 2.0;
    cairo_set_source_rgba(cr, kGold.r, kGold.g, kGold.b, 0.25);
    cairo_set_line_width(cr, 10);
    circle(cr, c, c, 214);
    cairo_stroke(cr);
    const int beads = 24;
    for (int i = 0; i < beads; ++i) {
        // Dividing by `beads` puts them 15 degrees apart, with the last one stopping short of the
        // first.
        const double a = -M_PI / 2 + i * 2 * M_PI / beads;
        // Dividing by `beads - 1` makes t run from exactly 0 to 1, so at least two beads are
        // needed. Alpha falls from 1 to 0.15 and the radius from 20 to 11, which puts the
        // strongest bead next to the faintest at the top.
        const double t = double(i) / (beads - 1);
        cairo_set_source_rgba(cr, 1.0, 0.78 - 0.3 * t, 0.3 - 0.2 * t, 1.0 - 0.85 * t);
        circle(cr, c + std::cos(a) * 214, c + std::sin(a) * 214, 20 - 9 * t);
        cairo_fill(cr);
    }
    return canvas;
}

// The ripples go down first so that the finger covers them. The hand is five overlapping rounded
// rectangles in a single path, painted as one shape.
Canvas drawTapHand() {
    const int w = 400, h = 500;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    // Ripples where the finger touches (top centre, the anchor).
    for (int i = 0; i < 3; ++i) {
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8 - i * 0.22);
        cairo_set_line_width(cr, 10);
        circle(cr, 200, 64, 30 + i * 26);
        cairo_stroke(cr);
    }
    // A pointing hand: index finger up, fist below.
    cairo_new_path(cr);
    roundedRect(cr, 172, 52, 58, 220, 29);
    roundedRect(cr, 118, 230, 210, 200, 70);
    roundedRect(cr, 232, 200, 52, 110, 26);
    roundedRect(cr, 280, 220, 50, 110, 25);
    roundedRect(cr, 96, 260, 80, 70, 30);
    // The winding rule merges the overlapping rectangles; even-odd would leave holes where two of
    // them cross.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_set_line_width(cr, 22);
    // A stroke is centred on the outline, so 11 pixels of this one and 6 of the ink line lie
    // outside, leaving a 5-pixel shadow edge. The fill must follow both, as it hides their inner
    // halves and the seams between the rectangles.
    cairo_stroke_preserve(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 12);
    cairo_stroke_preserve(cr);
    setColor(cr, rgb(255, 232, 200));
    cairo_fill(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    setColor(cr, rgb(255, 232, 200));
    cairo_fill(cr);
    // Nail.
    roundedRect(cr, 184, 64, 34, 40, 14);
    setColor(cr, rgb(255, 246, 236));
    cairo_fill(cr);
    return canvas;
}

namespace {

// cairo_paint covers the whole clip region, so the caller must clip to the flag's shape first.
// Each layer covers part of the one before, so the order matters: white under red, diagonals under
// the cross. Band widths depend only on h.
void unionJack(cairo_t* cr, double w, double h) {
    setColor(cr, rgb(1, 33, 105));
    cairo_paint(cr);
    auto diagonals = [&](double width) {
        cairo_set_line_width(cr, width);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, w, h);
        cairo_move_to(cr, w, 0);
        cairo_line_to(cr, 0, h);
        cairo_stroke(cr);
    };
    setColor(cr, rgb(255, 255, 255));
    diagonals(h * 0.2);
    setColor(cr, rgb(200, 16, 46));
    diagonals(h * 0.067);
    setColor(cr, rgb(255, 255, 255));
    // White spans about 0.333 h to 0.666 h and the red bar on top 0.4 h to 0.6 h, leaving a white
    // edge of 0.067 h, about 11 pixels at h = 160.
    cairo_rectangle(cr, 0, h * 0.4 - h * 0.067, w, h * 0.333);
    cairo_rectangle(cr, w / 2 - h * 0.167, 0, h * 0.333, h);
    cairo_fill(cr);
    setColor(cr, rgb(200, 16, 46));
    cairo_rectangle(cr, 0, h * 0.4, w, h * 0.2);
    cairo_rectangle(cr, w / 2 - h * 0.1, 0, h * 0.2, h);
    cairo_fill(cr);
}

// Also paints the whole clip region. The star sits 0.02 h low to balance its shorter lower half:
// at h = 160 it spans y 35 to 122.
void vietnam(cairo_t* cr, double w, double h) {
    setColor(cr, rgb(218, 37, 29));
    cairo_paint(cr);
    star(cr, w / 2, h / 2 + h * 0.02, h * 0.3);
    setColor(cr, rgb(255, 255, 0));
    cairo_fill(cr);
}

} // namespace

// Two saves are nested: the outer one holds the clip, which the flag and the gloss share, and the
// inner one holds only the sideways shift of the round flag.
Canvas drawFlag(bool vn, bool round) {
    const int w = round ? 150 : 240, h = round ? 150 : 160;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    const double inset = 6;
    cairo_save(cr);
    if (round)
        circle(cr, w / 2.0, h / 2.0, w / 2.0 - inset);
    else
        roundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, 10);
    cairo_clip(cr);
    cairo_save(cr);
    // At h = 150 the flag is 225 wide and moves left by 37.5, which brings its middle from 112.5
    // to 75.
    if (round) {
        // The circle shows the middle of a 3:2 flag.
        cairo_translate(cr, -(h * 1.5 - w) / 2, 0);
        vn ? vietnam(cr, h * 1.5, h) : unionJack(cr, h * 1.5, h);
    } else {
        vn ? vietnam(cr, w, h) : unionJack(cr, w, h);
    }
    cairo_restore(cr);
    // A soft gloss.
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.25);
    cairo_pattern_add_color_stop_rgba(gloss, 0.5, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 0, 0, 0, 0.15);
    cairo_set_source(cr, gloss);
    cairo_paint(cr);
    cairo_pattern_destroy(gloss);
    // The clip is lifted before the edge is drawn, or the outer half of the 5-pixel line would be
    // cut off. Clipping used up the path, so the shape is built again with the same inset.
    cairo_restore(cr);
    if (round)
        circle(cr, w / 2.0, h / 2.0, w / 2.0 - inset);
    else
        roundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, 10);
    setColor(cr, kCream);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    return canvas;
}

// A red ribbon badge with white capitals.
Canvas drawBadge(const char* text) {
    const int w = 150, h = 84;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    cairo_move_to(cr, 14, 8);
    cairo_line_to(cr, w - 4, 8);
    cairo_line_to(cr, w - 18, h / 2.0 - 2);
    cairo_line_to(cr, w - 4, h - 12);
    cairo_line_to(cr, 14, h - 12);
    cairo_curve_to(cr, 2, h - 12, 2, 8, 14, 8);
    cairo_close_path(cr);
    // Each fill uses up the path, so a copy supplies it for both the shadow and the ribbon.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_save(cr);
    // Cairo transforms points as they are added, so the old path is dropped and the copy appended
    // after the translate; moving the origin would not shift points already there.
    cairo_new_path(cr);
    cairo_translate(cr, 2, 4);
    cairo_append_path(cr, path);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 8, 0, h - 12);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.93, 0.26, 0.18);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.68, 0.08, 0.06);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, kGold);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    setColor(cr, rgb(255, 255, 255));
    // Centred at x = 70 instead of 75 because the notch takes 14 pixels off the right end. The
    // size is fixed at 38 whatever the length of the text.
    drawTextCentered(cr, text, kSlab, 38, 70, h / 2.0 - 2);
    return canvas;
}

// Both states share the same ring, so swapping the two images does not shift it.
Canvas drawRadio(bool selected) {
    const int s = 100;
    Canvas canvas(s, s);
    cairo_t* cr = canvas.cr();
    const double c = s / 2.0;
    circle(cr, c, c + 2, 42);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    circle(cr, c, c, 42);
    setColor(cr, kCream);
    cairo_fill_preserve(cr);
    setColor(cr, kWoodDark);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    if (selected) {
        cairo_pattern_t* p = cairo_pattern_create_radial(c - 8, c - 8, 2, c, c, 26);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.95, 0.4, 0.32);
        cairo_pattern_add_color_stop_rgb(p, 1, kLacquer.r, kLacquer.g, kLacquer.b);
        // A radius of 25 leaves 14 pixels of cream inside the ring, whose inner edge is at 39.
        circle(cr, c, c, 25);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    return canvas;
}

Canvas drawCheckBox(bool ticked) {
    const int s = 72;
    Canvas canvas(s, s);
    cairo_t* cr = canvas.cr();
    roundedRect(cr, 6, 8, s - 12, s - 12, 10);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    roundedRect(cr, 6, 5, s - 12, s - 12, 10);
    setColor(cr, kCream);
    cairo_fill_preserve(cr);
    setColor(cr, kWoodDark);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    if (ticked) {
        // Raised by 2 because the box spans y 5 to 65, a little above the middle of the canvas.
        checkPath(cr, s / 2.0, s / 2.0 - 2, 48);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColor(cr, kJade);
        cairo_set_line_width(cr, 9);
        cairo_stroke(cr);
    }
    return canvas;
}

// A jade seal with a cream check; as a button (ok_circle_btn) it gets a wood rim.
Canvas drawCheckSeal(int s, bool button) {
    Canvas canvas(s, s);
    cairo_t* cr = canvas.cr();
    const double c = s / 2.0;
    if (button)
        woodDisc(canvas, 601);
    // The button's smaller seal leaves the wood rim visible: at s = 200 it is 72, inside the
    // disc's gold ring at about 82.6, against 88 without the rim.
    const double r = button ? s * 0.36 : s * 0.44;
    circle(cr, c, c + 3, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(c - r * 0.3, c - r * 0.3, r * 0.1, c, c, r);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.35, 0.72, 0.5);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.1, 0.4, 0.24);
    circle(cr, c, c, r);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, kCream);
    cairo_set_line_width(cr, s * 0.025);
    cairo_stroke(cr);
    checkPath(cr, c, c, r * 1.2);
    iconStroke(cr, s * 0.07);
    return canvas;
}

Canvas drawSmallCheck() {
    const int s = 72;
    Canvas canvas(s, s);
    cairo_t* cr = canvas.cr();
    checkPath(cr, s / 2.0, s / 2.0, 56);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, kCream);
    cairo_set_line_width(cr, 16);
    // The path is kept for the narrower green line, which leaves 3.5 pixels of cream on each side.
    cairo_stroke_preserve(cr);
    setColor(cr, rgb(60, 170, 100));
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    return canvas;
}

Canvas drawWoodArrow(bool right) {
    const int w = 200, h = 150;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    // Mirrors x to 200 - x, so the tip at 192 lands at 8.
    if (!right) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    // An arrow-shaped plank pointing right.
    cairo_move_to(cr, 10, 44);
    cairo_line_to(cr, 110, 44);
    cairo_line_to(cr, 110, 12);
    cairo_line_to(cr, 192, 72);
    cairo_line_to(cr, 110, 132);
    cairo_line_to(cr, 110, 100);
    cairo_line_to(cr, 10, 100);
    cairo_close_path(cr);
    // Copy the path under the plain transform: copied under the mirror it would come back
    // unmirrored.
    cairo_restore(cr);
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, 4);
    cairo_append_path(cr, path);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_append_path(cr, path);
    // Runs under the plain transform, so the wood itself is not mirrored. It clears the path,
    // hence another append for the gold edge.
    fillPathWithWood(canvas, kWood, kWoodDark, kWoodLight, 0.5, right ? 701 : 702);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, kGold);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    return canvas;
}

Canvas drawFollowArrow() {
    const int s = 120;
    Canvas canvas(s, s);
    cairo_t* cr = canvas.cr();
    cairo_move_to(cr, 44, 28);
    cairo_line_to(cr, 80, 60);
    cairo_line_to(cr, 44, 92);
    iconStroke(cr, 16, kGold);
    return canvas;
}

Canvas drawTransparent(int width, int height) {
    return Canvas(width, height);
}

} // namespace assetgen
