/*
 * Wraps a cairo image surface and its context, and adds the colour, path and text helpers that the
 * drawing code builds on. Callers draw through cr(), then save the pixels as PNG with transparency
 * or as JPEG over white. The path helpers and textPathCentered only extend the current path,
 * leaving fill or stroke to the caller, while drawTextCentered paints at once in the current
 * colour. Failures to create a surface or open an output file are thrown as runtime_error.
 */
#include "Canvas.h"

#include <jpeglib.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <utility>
#include <vector>

namespace assetgen {

// Linear in all four channels: t = 0 gives a and t = 1 gives b. t is not clamped, so callers keep
// it within 0 to 1.
Rgba mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Rgba shade(Rgba c, double factor) {
    // Alpha is kept in both branches. A factor of 0.8 scales the channels to 80 %, 1.15 moves them
    // 15 % of the way to white, and 2 or more gives plain white.
    if (factor <= 1.0)
        return {c.r * factor, c.g * factor, c.b * factor, c.a};
    return mix(c, {1, 1, 1, c.a}, std::min(1.0, factor - 1.0));
}

Canvas::Canvas(int width, int height)
    : Canvas(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {}

// Takes over the caller's reference without adding one, so the caller must not destroy the surface
// afterwards. Cairo reports a failed creation through the surface's status, not a null pointer,
// which is why the status is checked.
Canvas::Canvas(cairo_surface_t* surface) : surface_(surface) {
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create image surface");
    width_ = cairo_image_surface_get_width(surface_);
    height_ = cairo_image_surface_get_height(surface_);
    cr_ = cairo_create(surface_);
}

Canvas::~Canvas() {
    // Both pointers are null in a canvas that has been moved from.
    if (cr_)
        cairo_destroy(cr_);
    if (surface_)
        cairo_surface_destroy(surface_);
}

Canvas::Canvas(Canvas&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)), cr_(std::exchange(other.cr_, nullptr)),
      width_(other.width_), height_(other.height_) {}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
    // Swapping hands this canvas's old surface and context to other, whose destructor releases
    // them.
    std::swap(surface_, other.surface_);
    std::swap(cr_, other.cr_);
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    return *this;
}

void Canvas::writePng(const std::string& path) const {
    // Finishes pending drawing before the pixels are read.
    cairo_surface_flush(surface_);
    if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
}

void Canvas::writeJpeg(const std::string& path, int quality) const {
    cairo_surface_flush(surface_);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot write " + path);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(width_);
    info.image_height = JDIMENSION(height_);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; quality comes after, or
    // the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::vector<unsigned char> row(size_t(width_) * 3);
    for (int y = 0; y < height_; ++y) {
        // Rows are stepped by the stride in bytes, which may exceed width * 4.
        const auto* px = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < width_; ++x) {
            // Premultiplied ARGB over white.
            const uint32_t p = px[x];
            const unsigned a = p >> 24;
            // The channels are already multiplied by alpha, so adding 255 - a lays them over
            // white. Half-transparent red, 0x80800000, has a = 128 and becomes 128 + 127 = 255 red
            // with 127 green and blue. A premultiplied channel is at most a, so the sum stays
            // within 255.
            row[size_t(x) * 3 + 0] = static_cast<unsigned char>(((p >> 16) & 255) + 255 - a);
            row[size_t(x) * 3 + 1] = static_cast<unsigned char>(((p >> 8) & 255) + 255 - a);
            row[size_t(x) * 3 + 2] = static_cast<unsigned char>((p & 255) + 255 - a);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Writes out what the compressor still buffers, so it must come before fclose.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

void setColor(cairo_t* cr, Rgba c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side: a 100 by 20 box with r = 30 gets r = 10 and
    // fully round ends.
    r = std::min(r, std::min(w, h) / 2);
    // Without a new sub-path, cairo would join the previous current point to the start of the arc.
    // The arcs are linked by straight lines that form the sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

namespace {

// Lays the text out and moves the current point so that its ink box is centred on (cx, cy).
PangoLayout* centredLayout(cairo_t* cr, const std::string& text, const std::string& font, double px,
                           double cx, double cy) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    // Hinting off and fixed metrics keep the output independent of the screen setup.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    // Pango has to be told that the context's options changed, or the layout could keep its
    // earlier measurements.
    pango_layout_context_changed(layout);
    PangoFontDescription* desc = pango_font_description_from_string(font.c_str());
    // An absolute size is in pixels, not points, so the screen resolution has no effect.
    pango_font_description_set_absolute_size(desc, px * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout, text.c_str(), -1);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    // The ink box is measured from the layout's origin, so its offset is subtracted too. For cx =
    // 100, ink.x = 3 and a width of 40 the origin goes to 77, and the ink covers 80 to 120. The
    // caller must unref the returned layout.
    cairo_move_to(cr, cx - ink.x - ink.width / 2.0, cy - ink.y - ink.height / 2.0);
    return layout;
}

} // namespace

void drawTextCentered(cairo_t* cr, const std::string& text, const std::string& font, double px,
                      double cx, double cy) {
    PangoLayout* layout = centredLayout(cr, text, font, px, cx, cy);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

void textPathCentered(cairo_t* cr, const std::string& text, const std::string& font, double px,
                      double cx, double cy) {
    PangoLayout* layout = centredLayout(cr, text, font, px, cx, cy);
    pango_cairo_layout_path(cr, layout);
    g_object_unref(layout);
}

} // namespace assetgen
