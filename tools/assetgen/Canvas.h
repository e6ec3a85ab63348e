#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

struct Rgba {
    double r, g, b, a = 1.0;
};

// Colour from 0-255 channels.
constexpr Rgba rgb(int r, int g, int b, double a = 1.0) {
    return {r / 255.0, g / 255.0, b / 255.0, a};
}
Rgba mix(Rgba a, Rgba b, double t);
Rgba shade(Rgba c, double factor); // factor < 1 darkens, > 1 lightens towards white

// An ARGB image surface with its drawing context. Owns both; move-only.
class Canvas {
public:
    Canvas(int width, int height);
    // Adopts a surface (for images read back from disk).
    explicit Canvas(cairo_surface_t* surface);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    void writePng(const std::string& path) const;
    // Flattened onto an opaque background; baseline JPEG, fixed quality.
    void writeJpeg(const std::string& path, int quality = 90) const;

private:
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

void setColor(cairo_t* cr, Rgba c);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);

// Text through Pango. `font` is a Pango description without size ("AR PL UKai TW",
// "DejaVu Serif Bold"); `px` the font size in pixels. The ink box is centred on (cx, cy).
void drawTextCentered(cairo_t* cr, const std::string& text, const std::string& font, double px,
                      double cx, double cy);
// Adds the glyph outlines to the current path instead of filling them.
void textPathCentered(cairo_t* cr, const std::string& text, const std::string& font, double px,
                      double cx, double cy);

} // namespace assetgen
