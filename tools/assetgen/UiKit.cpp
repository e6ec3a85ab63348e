/*
 * Paints the wood surfaces and icon marks that the drawing functions build on. woodTile and
 * woodDisc stack a soft shadow, wood grain, a bevel and thin outlines, taking the grain from
 * fillPathWithWood. iconStroke and iconFill paint the caller's current path twice, first as a
 * lowered shadow and then in colour. The path on the cairo context is the shared state: these
 * functions use it up, so a caller that needs it again must copy it first.
 */
#include "UiKit.h"

#include "Material.h"

#include <cmath>

namespace assetgen {

// Grain is made for the whole canvas and aligned to its origin, then shows only through the path.
// The wood stays set as the source afterwards, so callers must choose a new colour before painting
// on.
void fillPathWithWood(Canvas& canvas, Rgba base, Rgba dark, Rgba light, double scale,
                      uint32_t seed) {
    Canvas wood(canvas.width(), canvas.height());
    fillWood(wood, base, dark, light, scale, seed);
    cairo_t* cr = canvas.cr();
    cairo_set_source_surface(cr, wood.surface(), 0, 0);
    cairo_fill(cr);
}

// The body is only h - 4 high; the last 4 pixels hold the shadow, so anything laid out inside the
// tile must allow for them.
void woodTile(Canvas& canvas, double x, double y, double w, double h, double radius, uint32_t seed,
              bool inlay) {
    cairo_t* cr = canvas.cr();
    // Drop shadow.
    for (int i = 0; i < 4; ++i) {
        // Four layers at 0.08 build up to about 0.28 where they all overlap and thin out at the
        // edge.
        cairo_set_source_rgba(cr, 0, 0, 0, 0.08);
        roundedRect(cr, x + 1 + i * 0.5, y + 3 + i * 0.5, w - 2 - i, h - 3 - i, radius);
        cairo_fill(cr);
    }
    roundedRect(cr, x, y, w, h - 4, radius);
    fillPathWithWood(canvas, kWood, kWoodDark, kWoodLight, 0.5, seed);
    // Bevel: light top edge, dark bottom edge.
    cairo_pattern_t* bevel = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(bevel, 0, 1, 0.9, 0.7, 0.55);
    cairo_pattern_add_color_stop_rgba(bevel, 0.5, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(bevel, 1, 0, 0, 0, 0.5);
    cairo_set_source(cr, bevel);
    cairo_set_line_width(cr, 6);
    // Inset by half the line width, so the bevel stays within the body.
    roundedRect(cr, x + 3, y + 3, w - 6, h - 10, radius - 2);
    cairo_stroke(cr);
    cairo_pattern_destroy(bevel);
    setColor(cr, kWoodDark);
    cairo_set_line_width(cr, 2.5);
    roundedRect(cr, x + 1.25, y + 1.25, w - 2.5, h - 6.5, radius);
    cairo_stroke(cr);
    if (inlay) {
        // A 142 by 144 tile gets an inset of 9.94. The lower bound of 2 on the radius keeps it
        // positive when the inset exceeds the corner radius.
        const double in = std::max(8.0, std::min(w, h) * 0.07);
        setColor(cr, Rgba{kGold.r, kGold.g, kGold.b, 0.85});
        cairo_set_line_width(cr, 2.5);
        roundedRect(cr, x + in, y + in, w - 2 * in, h - 4 - 2 * in, std::max(2.0, radius - in));
        cairo_stroke(cr);
    }
}

// Centre and radius come from the width alone, so the canvas must be square. At 200 the radius is
// 96.
void woodDisc(Canvas& canvas, uint32_t seed) {
    cairo_t* cr = canvas.cr();
    const double c = canvas.width() / 2.0, r = canvas.width() / 2.0 - 4;
    for (int i = 0; i < 4; ++i) {
        cairo_set_source_rgba(cr, 0, 0, 0, 0.08);
        circle(cr, c, c + 2.5, r + 2 - i);
        cairo_fill(cr);
    }
    circle(cr, c, c, r);
    fillPathWithWood(canvas, kWood, kWoodDark, kWoodLight, 0.5, seed);
    cairo_pattern_t* bevel = cairo_pattern_create_linear(0, c - r, 0, c + r);
    cairo_pattern_add_color_stop_rgba(bevel, 0, 1, 0.9, 0.7, 0.55);
    cairo_pattern_add_color_stop_rgba(bevel, 0.5, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(bevel, 1, 0, 0, 0, 0.5);
    cairo_set_source(cr, bevel);
    cairo_set_line_width(cr, 6);
    circle(cr, c, c, r - 3);
    cairo_stroke(cr);
    cairo_pattern_destroy(bevel);
    setColor(cr, Rgba{kGold.r, kGold.g, kGold.b, 0.85});
    cairo_set_line_width(cr, 2.5);
    circle(cr, c, c, r * 0.86);
    cairo_stroke(cr);
    setColor(cr, kWoodDark);
    cairo_set_line_width(cr, 2.5);
    circle(cr, c, c, r);
    cairo_stroke(cr);
}

void iconStroke(cairo_t* cr, double width, Rgba colour) {
    // Cap and join are set outside the save, so they remain on the context after the call.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);
    cairo_save(cr);
    // Must come before the append, since only points added later are shifted.
    cairo_translate(cr, 0, 3);
    cairo_append_path(cr, path);
    cairo_set_source_rgba(cr, 0.1, 0.04, 0.0, 0.45);
    cairo_set_line_width(cr, width + 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    setColor(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Shadow and shape both use the fill rule the caller has set.
void iconFill(cairo_t* cr, Rgba colour) {
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, 3);
    cairo_append_path(cr, path);
    cairo_set_source_rgba(cr, 0.1, 0.04, 0.0, 0.45);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    setColor(cr, colour);
    cairo_fill(cr);
}

} // namespace assetgen
