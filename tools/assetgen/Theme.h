#pragma once

#include "Canvas.h"

namespace assetgen {

enum class Material { Wood, Stone, Jade, Paper };

// The colours of one board and piece skin. Every skin keeps light piece faces so the red
// and dark green characters read the same on all of them.
struct Theme {
    const char* name;
    Material material;
    Rgba base, dark, light; // board surface and its grain or veins
    Rgba line;              // grid lines, border and corner marks
    Rgba edge;              // outermost band of the image
    Rgba face, faceEdge;    // piece top: centre and edge of its gradient
    Rgba rim, rimDark;      // piece side and bevel
    double grain;           // scale of the surface pattern
};

const Theme& theme(int skin);

inline constexpr Rgba kRedInk = rgb(182, 30, 26);
inline constexpr Rgba kGreenInk = rgb(20, 84, 48);

} // namespace assetgen
