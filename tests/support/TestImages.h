#pragma once

#include "engine/Types.h"

#include <string>

namespace rl::test {

// Writes a w×h PNG filled with one colour (and, if given, a differently coloured top-left
// quarter, to check orientation), creating its folders. True on success.
bool writeSolidPng(const std::string& path, int w, int h, Color4B fill);
bool writeQuarteredPng(const std::string& path, int w, int h, Color4B fill, Color4B topLeft);

// A short silent 16-bit mono WAV file.
bool writeSilentWav(const std::string& path, int milliseconds = 50);

// A TrueType font that is always installed (DejaVu Sans from the system fonts).
std::string systemFontPath();

} // namespace rl::test
