#pragma once

#include "engine/Texture.h"

#include <string>

namespace rl {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TextStyle {
    std::string fontFile;   // looked up through FileUtils
    float fontSize = 24;    // in design units
    float maxLineWidth = 0; // 0: no wrapping; otherwise wrap at word boundaries
    TextHAlignment align = TextHAlignment::LEFT;
};

// Renders text in white (the Label tints it when drawing) into a new texture, one line per
// '\n' and per wrap. An unknown font gives a null pointer and an engine log line. Main
// thread only (the font cache is not shared).
Ptr<Texture> rasterizeText(const std::string& text, const TextStyle& style);

} // namespace rl
