/*
 * Generates small image and sound files for tests and names a font already on the system.
 */
#include "TestImages.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace rl::test {

namespace {

void fill(SDL_Surface* surface, const SDL_Rect* rect, Color4B c) {
    SDL_FillRect(surface, rect, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
}

void makeParent(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
}

// Writes the value in the host's byte order, which matches WAV's little-endian fields on a
// little-endian host.
template <class T> void put(std::ofstream& out, T value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

} // namespace

bool writeQuarteredPng(const std::string& path, int w, int h, Color4B body, Color4B topLeft) {
    makeParent(path);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return false;
    }
    fill(surface, nullptr, body);
    // Halves round down, so a 5×5 image gets a 2×2 corner.
    SDL_Rect quarter{0, 0, w / 2, h / 2};
    fill(surface, &quarter, topLeft);
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

bool writeSolidPng(const std::string& path, int w, int h, Color4B color) {
    return writeQuarteredPng(path, w, h, color, color);
}

bool writeSilentWav(const std::string& path, int milliseconds) {
    const uint32_t rate = 22050;
    // 100 ms gives 22050 * 100 / 1000 = 2205 samples, or 4410 bytes at two bytes each.
    const uint32_t samples = rate * milliseconds / 1000;
    const uint32_t bytes = samples * 2;
    makeParent(path);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36.
    put<uint32_t>(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    put<uint32_t>(out, 16);
    put<uint16_t>(out, 1); // PCM
    put<uint16_t>(out, 1); // mono
    put<uint32_t>(out, rate);
    put<uint32_t>(out, rate * 2);
    put<uint16_t>(out, 2);
    put<uint16_t>(out, 16);
    out.write("data", 4);
    put<uint32_t>(out, bytes);
    std::vector<char> silence(bytes, 0);
    out.write(silence.data(), silence.size());
    // A failed open also ends up here as false, since the stream stays in its failed state through
    // the writes.
    return bool(out);
}

std::string systemFontPath() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

} // namespace rl::test
