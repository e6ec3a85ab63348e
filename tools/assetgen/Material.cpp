/*
 * Paints wood, stone, jade and paper textures straight into a canvas's pixels. The fill functions
 * walk the pixels and ask a colour function for each one, and those build their patterns from
 * layers of noise hashed from integer lattice points. Nothing is kept between calls, so a pixel
 * depends on its coordinates, the colours, the scale and the seed. Cutting the texture to a shape
 * has to come after the fill, which writes opaque pixels without regard to any path or clip.
 */
#include "Material.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Negative coordinates are fine: the casts wrap modulo 2^32, as do the multiplications.
uint32_t hash(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

double lattice(int x, int y, uint32_t seed) {
    // Keeps the low 24 bits and divides by 2^24 - 1, so both 0 and 1 can occur.
    return (hash(x, y, seed) & 0xffffff) / 16777215.0;
}

// The slope is zero at 0 and 1, so neighbouring noise cells join without a crease; 0.25 gives
// 0.156.
double smooth(double t) {
    return t * t * (3 - 2 * t);
}

uint8_t channel(double v) {
    // Adding 0.5 rounds to nearest: 0.5 becomes 128, and 1.0 becomes 255.5, cut to 255.
    return uint8_t(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5);
}

// Writes one opaque pixel into a premultiplied ARGB32 surface.
void put(unsigned char* data, int stride, int x, int y, Rgba c) {
    // The stride is in bytes, so the row offset is added before the cast; x then counts whole
    // pixels. Nothing checks the bounds.
    auto* px = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride)) + x;
    *px = 0xff000000u | uint32_t(channel(c.r)) << 16 | uint32_t(channel(c.g)) << 8 |
          uint32_t(channel(c.b));
}

Rgba woodAt(double x, double y, Rgba base, Rgba dark, Rgba light, double scale, uint32_t seed) {
    // Long horizontal fibres: rings of a log seen from the side, bent by low noise.
    const double s = 1.0 / scale;
    // The bend varies more slowly along x than along y, which keeps the fibres long and
    // horizontal.
    const double warp = fractalNoise(x * 0.0015 * s, y * 0.004 * s, seed, 3) * 14.0;
    // With a steady warp one ring spans about 82 pixels at scale 1 (2 pi / (0.045 * 1.7)).
    const double rings = 0.5 + 0.5 * std::sin((y * 0.045 * s + warp) * 1.7);
    const double fibre = fractalNoise(x * 0.004 * s, y * 0.35 * s, seed + 7, 2);
    // Leaves out the scale, so these broad light patches keep their size whatever the grain.
    const double tone = fractalNoise(x * 0.0008, y * 0.0012, seed + 13, 2);
    Rgba c = mix(base, dark, std::pow(rings, 3.0) * 0.55 + fibre * 0.25);
    c = mix(c, light, std::max(0.0, tone - 0.45) * 0.9);
    return c;
}

Rgba stoneAt(double x, double y, const Theme& t, uint32_t seed) {
    const double n = fractalNoise(x * 0.004, y * 0.004, seed, 5);
    // Zero along the vein lines. The 18th power below keeps them thin: at 0.1 the dark weight is
    // already down to 0.6 * 0.15 = 0.09.
    const double vein = std::abs(std::sin((x * 0.002 + y * 0.003 + n * 3.0) * 6.0));
    const double speck = valueNoise(x * 0.6, y * 0.6, seed + 3);
    Rgba c = mix(t.base, t.light, n * 0.8);
    c = mix(c, t.dark, std::pow(1.0 - vein, 18.0) * 0.6);
    return mix(c, t.dark, speck > 0.93 ? 0.25 : 0.0);
}

Rgba jadeAt(double x, double y, const Theme& t, uint32_t seed) {
    const double n = fractalNoise(x * 0.003, y * 0.003, seed, 5);
    const double cloud = fractalNoise(x * 0.0012 + 5, y * 0.0012, seed + 9, 3);
    // Same construction as in stone, but the 6th power gives wider, softer veins that lean to the
    // light colour.
    const double vein = std::abs(std::sin((x * 0.0025 - y * 0.0015 + n * 2.5) * 5.0));
    Rgba c = mix(t.dark, t.base, cloud * 1.3);
    c = mix(c, t.light, std::pow(1.0 - vein, 6.0) * 0.25 + std::max(0.0, n - 0.5) * 0.9);
    return c;
}

Rgba paperAt(double x, double y, Rgba base, uint32_t seed) {
    const double fibre = fractalNoise(x * 0.05, y * 0.012, seed, 3);
    const double blotch = fractalNoise(x * 0.003, y * 0.003, seed + 5, 3);
    return shade(base, 0.93 + fibre * 0.06 + blotch * 0.05);
}

} // namespace

double valueNoise(double x, double y, uint32_t seed) {
    // floor rather than a plain cast, so negative positions work: -0.3 lies in cell -1 at fraction
    // 0.7.
    const int xi = int(std::floor(x));
    const int yi = int(std::floor(y));
    const double fx = smooth(x - xi);
    const double fy = smooth(y - yi);
    const double a = lattice(xi, yi, seed), b = lattice(xi + 1, yi, seed);
    const double c = lattice(xi, yi + 1, seed), d = lattice(xi + 1, yi + 1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

double fractalNoise(double x, double y, uint32_t seed, int octaves) {
    double sum = 0, amplitude = 0.5, total = 0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave gets its own seed, so the layers don't repeat one another at the origin.
        sum += valueNoise(x, y, seed + uint32_t(i) * 101u) * amplitude;
        total += amplitude;
        x *= 2.03;
        y *= 2.03;
        amplitude *= 0.5;
    }
    // Dividing by the total weight (0.875 for three octaves) keeps the result in [0, 1]; octaves
    // must be at least 1.
    return sum / total;
}

void fillMaterial(Canvas& canvas, const Theme& t, int x0, int y0, int w, int h, uint32_t seed) {
    // Cairo must finish pending drawing before its pixels are written directly, and be told
    // afterwards through mark_dirty.
    cairo_surface_flush(canvas.surface());
    unsigned char* data = cairo_image_surface_get_data(canvas.surface());
    const int stride = cairo_image_surface_get_stride(canvas.surface());
    // The rectangle must lie inside the canvas. The pattern follows canvas coordinates, so
    // adjoining fills with the same theme and seed meet without a seam.
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            Rgba c;
            switch (t.material) {
            case Material::Wood:
                c = woodAt(x, y, t.base, t.dark, t.light, t.grain, seed);
                break;
            case Material::Stone:
                c = stoneAt(x, y, t, seed);
                break;
            case Material::Jade:
                c = jadeAt(x, y, t, seed);
                break;
            case Material::Paper:
                c = paperAt(x, y, t.base, seed);
                break;
            }
            put(data, stride, x, y, c);
        }
    }
    cairo_surface_mark_dirty(canvas.surface());
}

void fillWood(Canvas& canvas, Rgba base, Rgba dark, Rgba light, double scale, uint32_t seed) {
    cairo_surface_flush(canvas.surface());
    unsigned char* data = cairo_image_surface_get_data(canvas.surface());
    const int stride = cairo_image_surface_get_stride(canvas.surface());
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            put(data, stride, x, y, woodAt(x, y, base, dark, light, scale, seed));
    cairo_surface_mark_dirty(canvas.surface());
}

void fillPaper(Canvas& canvas, Rgba base, uint32_t seed) {
    cairo_surface_flush(canvas.surface());
    unsigned char* data = cairo_image_surface_get_data(canvas.surface());
    const int stride = cairo_image_surface_get_stride(canvas.surface());
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            put(data, stride, x, y, paperAt(x, y, base, seed));
    cairo_surface_mark_dirty(canvas.surface());
}

void clipToPath(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // With the even-odd rule this rectangle turns the path inside out: a point within a simple
    // path is enclosed twice and kept, one outside it once and cleared. The rectangle is in user
    // space, so the context should be untransformed. The fill also uses up the path.
    cairo_rectangle(cr, 0, 0, canvas.width(), canvas.height());
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace assetgen
