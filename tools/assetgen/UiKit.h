#pragma once

#include "Canvas.h"

namespace assetgen {

// The shared visual language of the interface: lacquered wood, warm paper, ink and gold.
inline constexpr Rgba kWood = rgb(120, 62, 30);
inline constexpr Rgba kWoodDark = rgb(78, 36, 16);
inline constexpr Rgba kWoodLight = rgb(156, 88, 44);
inline constexpr Rgba kGold = rgb(226, 184, 96);
inline constexpr Rgba kCream = rgb(252, 240, 212);
inline constexpr Rgba kPaper = rgb(246, 232, 200);
inline constexpr Rgba kInk = rgb(44, 34, 30);
inline constexpr Rgba kLacquer = rgb(168, 36, 30);
inline constexpr Rgba kJade = rgb(46, 128, 86);

// Fills the current path of `cr` with wood grain and clears the path.
void fillPathWithWood(Canvas& canvas, Rgba base, Rgba dark, Rgba light, double scale,
                      uint32_t seed);
// A bevelled wood tile (rounded rectangle) with a thin gold inlay.
void woodTile(Canvas& canvas, double x, double y, double w, double h, double radius, uint32_t seed,
              bool inlay = true);
// A round wood button filling the canvas.
void woodDisc(Canvas& canvas, uint32_t seed);
// Strokes the current path as a cream icon line with a soft dark shadow.
void iconStroke(cairo_t* cr, double width, Rgba colour = kCream);
// Fills the current path as a cream icon shape with a soft dark shadow.
void iconFill(cairo_t* cr, Rgba colour = kCream);

} // namespace assetgen
