/*
 * Draws the round game pieces and the move-suggestion dot with Cairo. A piece is built from back
 * to front: shadow, disc side, lit top face, bevel, coloured groove and then the character, so the
 * order of the steps decides what stays visible. The skin picks the size and the theme, while the
 * side picks the ink and the set of characters.
 */
#include "PieceArt.h"

#include "BoardGeometry.h"
#include "Theme.h"

#include <cmath>

namespace assetgen {

namespace {

constexpr const char* kBrushFont = "AR PL UKai TW";
// Both tables are indexed by kind, 0 to 6, in the order of kKindPrefix; the two sides' characters
// must stay in step.
constexpr const char* kRedChars[7] = {"俥", "炮", "傌", "帥", "仕", "相", "兵"};
constexpr const char* kGreenChars[7] = {"車", "砲", "馬", "將", "士", "象", "卒"};

// Soft shadow below the disc, approximated by stacked translucent circles.
void shadow(cairo_t* cr, double cx, double cy, double r) {
    // Radii shrink from r + 2 to r - 2, so the edge fades. Where all six overlap, the darkness is
    // 1 - 0.93^6, about 35%.
    for (int i = 0; i < 6; ++i) {
        cairo_set_source_rgba(cr, 0, 0, 0, 0.07);
        circle(cr, cx + 1.5, cy + 2.5, r + 2.0 - i * 0.8);
        cairo_fill(cr);
    }
}

} // namespace

Canvas drawPiece(int skin, int kind, bool red) {
    const int size = pieceSize(skin);
    Canvas canvas(size, size);
    paintPiece(canvas.cr(), theme(skin), size, kind, red);
    return canvas;
}

void paintPiece(cairo_t* cr, const Theme& t, double size, int kind, bool red) {
    const double c = size / 2.0;
    // The 4 pixel margin leaves room for the shadow and doesn't grow with the size.
    const double r = size / 2.0 - 4.0;
    const double thick = size * 0.035; // visible side of the disc

    shadow(cr, c, c, r);
    // Side of the disc.
    setColor(cr, t.rimDark);
    // The side sits half a thickness low and the face half a thickness high, so a crescent shows
    // at the bottom. At size 200 the centres are 7 pixels apart.
    circle(cr, c, c + thick * 0.5, r);
    cairo_fill(cr);
    // Top face: light from the upper left.
    const double top = c - thick * 0.5;
    cairo_pattern_t* face =
        cairo_pattern_create_radial(c - r * 0.35, top - r * 0.4, r * 0.1, c, top, r * 1.05);
    const Rgba hi = shade(t.face, 1.25);
    cairo_pattern_add_color_stop_rgb(face, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(face, 0.55, t.face.r, t.face.g, t.face.b);
    cairo_pattern_add_color_stop_rgb(face, 1, t.faceEdge.r, t.faceEdge.g, t.faceEdge.b);
    circle(cr, c, top, r - 1);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    // The context holds its own reference to the source, so this gives up just the one from
    // creation.
    cairo_pattern_destroy(face);
    // Bevel: a rim band darker at the bottom right.
    cairo_pattern_t* bevel = cairo_pattern_create_linear(c - r, top - r, c + r, top + r);
    const Rgba rimLight = shade(t.rim, 1.35);
    cairo_pattern_add_color_stop_rgb(bevel, 0, rimLight.r, rimLight.g, rimLight.b);
    cairo_pattern_add_color_stop_rgb(bevel, 1, t.rimDark.r, t.rimDark.g, t.rimDark.b);
    cairo_set_source(cr, bevel);
    cairo_set_line_width(cr, size * 0.045);
    // A stroke straddles its path, so the radius is reduced by half the line width to put the
    // band's outer edge on the face's edge, at r - 1.
    circle(cr, c, top, r - 1 - size * 0.0225);
    cairo_stroke(cr);
    cairo_pattern_destroy(bevel);

    const Rgba ink = red ? kRedInk : kGreenInk;
    // Engraved groove in the side's colour, with a light lower lip.
    const double groove = r * 0.78;
    cairo_set_line_width(cr, size * 0.022);
    setColor(cr, Rgba{1, 1, 1, 0.55});
    // The pale copy is drawn first and slightly down and right, so the ink drawn over it leaves a
    // thin highlight.
    circle(cr, c + 0.8, top + 1.2, groove);
    cairo_stroke(cr);
    setColor(cr, ink);
    circle(cr, c, top, groove);
    cairo_stroke(cr);

    // The character, slightly emboldened by a thin stroke along its outline.
    const char* ch = red ? kRedChars[kind] : kGreenChars[kind];
    const double px = size * 0.56;
    textPathCentered(cr, ch, kBrushFont, px, c + 0.8, top + 1.2);
    setColor(cr, Rgba{1, 1, 1, 0.5});
    cairo_fill(cr);
    textPathCentered(cr, ch, kBrushFont, px, c, top);
    setColor(cr, ink);
    // Keeps the outline for the stroke that follows, which adds half its width all round: 0.8
    // pixels at size 200.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, size * 0.008);
    cairo_stroke(cr);
}

Canvas drawSuggestion(int skin, bool red) {
    const int size = pieceSize(skin);
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0;
    const Rgba ink = red ? kRedInk : kGreenInk;
    // Halo, ring and dot.
    cairo_pattern_t* halo = cairo_pattern_create_radial(c, c, size * 0.05, c, c, size * 0.3);
    cairo_pattern_add_color_stop_rgba(halo, 0, ink.r, ink.g, ink.b, 0.35);
    cairo_pattern_add_color_stop_rgba(halo, 1, ink.r, ink.g, ink.b, 0.0);
    cairo_set_source(cr, halo);
    circle(cr, c, c, size * 0.3);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
    setColor(cr, Rgba{1, 1, 1, 0.85});
    // The white disc is wider than the ink dot over it, which leaves a ring: 27 against 21 pixels
    // in radius at size 200.
    circle(cr, c, c, size * 0.135);
    cairo_fill(cr);
    setColor(cr, ink);
    circle(cr, c, c, size * 0.105);
    cairo_fill(cr);
    setColor(cr, Rgba{1, 1, 1, 0.45});
    circle(cr, c - size * 0.03, c - size * 0.035, size * 0.035);
    cairo_fill(cr);
    return canvas;
}

} // namespace assetgen
