#pragma once

#include "Canvas.h"
#include "Theme.h"

#include <cstdint>

namespace assetgen {

// Smooth value noise in [0, 1] from an integer lattice hashed with `seed`; fractal sum of
// `octaves` layers. Pure functions of their arguments, so every run draws the same picture.
double valueNoise(double x, double y, uint32_t seed);
double fractalNoise(double x, double y, uint32_t seed, int octaves);

// Fills the rectangle of the canvas pixel by pixel with the theme's material (wood grain,
// stone, jade veins or paper fibre). Overwrites what is there, opaque.
void fillMaterial(Canvas& canvas, const Theme& theme, int x, int y, int w, int h, uint32_t seed);

// Plain surfaces used by the interface art.
void fillWood(Canvas& canvas, Rgba base, Rgba dark, Rgba light, double scale, uint32_t seed);
void fillPaper(Canvas& canvas, Rgba base, uint32_t seed);

// Masks the canvas with the current path of its context: pixels outside become transparent.
void clipToPath(Canvas& canvas);

} // namespace assetgen
