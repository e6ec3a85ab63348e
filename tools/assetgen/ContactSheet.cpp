/*
 * Collects the images below a folder and draws them on one sheet, as a quick way to look over
 * generated art. The sorted file list fixes both the sheet's size and the place of each tile. PNG
 * files are loaded by cairo and JPEG files by readJpeg, after which both go through the same
 * scaling and painting. An image that can't be loaded still gets its tile and label.
 */
#include "ContactSheet.h"

#include "Canvas.h"

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace assetgen {

namespace {

// A grid cell is kTile wide and kTile + kLabel high, the label strip lying below the picture. The
// checker pattern fills the tile exactly because 220 is a multiple of its 20 px squares.
constexpr int kTile = 220;
constexpr int kLabel = 34;
constexpr int kColumns = 12;

// Returns a surface the caller must destroy, or null if the file can't be opened.
cairo_surface_t* readJpeg(const std::filesystem::path& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return nullptr;
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // Set after the header is read, since reading it picks a default, and before decompression
    // starts. The row buffer relies on three bytes per pixel.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_RGB24, int(info.output_width), int(info.output_height));
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<unsigned char> row(size_t(info.output_width) * 3);
    while (info.output_scanline < info.output_height) {
        // Taken before the read, which advances output_scanline.
        const int y = int(info.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        auto* px = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (size_t x = 0; x < info.output_width; ++x)
            px[x] = 0xff000000u | uint32_t(row[x * 3]) << 16 | uint32_t(row[x * 3 + 1]) << 8 |
                    row[x * 3 + 2];
    }
    // The pixels were written behind cairo's back, so it must be told before the surface is used.
    cairo_surface_mark_dirty(surface);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return surface;
}

} // namespace

bool writeContactSheet(const std::filesystem::path& assets, const std::filesystem::path& out) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(assets))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
            const auto ext = entry.path().extension();
            // The comparison is case-sensitive, so a name ending in ".PNG" is passed over.
            if (entry.is_regular_file() && (ext == ".png" || ext == ".jpg"))
                files.push_back(entry.path());
        }
    if (files.empty()) {
        std::fprintf(stderr, "no images under %s\n", assets.c_str());
        return false;
    }
    // Directory iteration has no fixed order; sorting makes the sheet repeatable.
    std::sort(files.begin(), files.end());
    // Rounds up, so 25 files need (25 + 11) / 12 = 3 rows.
    const int rows = int((files.size() + kColumns - 1) / kColumns);
    Canvas sheet(kColumns * kTile, rows * (kTile + kLabel));
    cairo_t* cr = sheet.cr();
    setColor(cr, rgb(120, 118, 112));
    cairo_paint(cr);
    for (size_t i = 0; i < files.size(); ++i) {
        // File 13 lands in column 1 of row 1, at x = 220 and y = 254.
        const double x = double(i % kColumns) * kTile;
        const double y = double(i / kColumns) * (kTile + kLabel);
        // A checker shows transparency.
        for (int cy = 0; cy < kTile / 20; ++cy)
            for (int cx = 0; cx < kTile / 20; ++cx) {
                setColor(cr, (cx + cy) % 2 ? rgb(200, 200, 200) : rgb(232, 232, 232));
                cairo_rectangle(cr, x + cx * 20, y + cy * 20, 20, 20);
                cairo_fill(cr);
            }
        cairo_surface_t* image = files[i].extension() == ".jpg"
                                     ? readJpeg(files[i])
                                     : cairo_image_surface_create_from_png(files[i].c_str());
        // A failed PNG load yields a surface with an error status, while readJpeg may return null,
        // so both are tested.
        if (image && cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
            const double w = cairo_image_surface_get_width(image);
            const double h = cairo_image_surface_get_height(image);
            // Shrinks to fit with a 4 px margin but doesn't enlarge: a 1440 px image is scaled by
            // 212 / 1440, about 0.147, while a 100 px one keeps its size and is centred.
            const double s = std::min(1.0, (kTile - 8) / std::max(w, h));
            cairo_save(cr);
            cairo_translate(cr, x + (kTile - w * s) / 2, y + (kTile - h * s) / 2);
            cairo_scale(cr, s, s);
            cairo_set_source_surface(cr, image, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        if (image)
            cairo_surface_destroy(image);
        setColor(cr, rgb(255, 255, 255));
        drawTextCentered(cr, files[i].filename().string(), "DejaVu Sans", 15, x + kTile / 2.0,
                         y + kTile + kLabel / 2.0);
    }
    sheet.writePng(out.string());
    std::printf("contact sheet of %zu images: %s\n", files.size(), out.c_str());
    return true;
}

} // namespace assetgen
