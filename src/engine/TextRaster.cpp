/*
 * Turns a string into one white-on-transparent texture. rasterizeText takes a font from the cache,
 * has layoutLines split the text at newlines and wrapParagraph fold each piece to the width limit,
 * then measures the lines, sizes a canvas to hold them and copies each rendered line onto its row.
 * Fonts stay owned by the cache, while surfaces are held by handles until the finished canvas
 * passes to the texture.
 */
#include "engine/TextRaster.h"

#include "engine/FileUtils.h"
#include "log/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace rl {

namespace {

struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using FontHandle = std::unique_ptr<TTF_Font, FontCloser>;

struct SurfaceFreer {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceFreer>;

// Open fonts by resolved file and pixel size. Lives until exit; fonts are small and a game
// uses a handful of them.
class FontCache {
public:
    TTF_Font* get(const std::string& fontFile, int pixelSize) {
        // SDL_ttf starts on first use; after a failure the next call tries again.
        if (!TTF_WasInit() && TTF_Init() != 0) {
            ENGINE_LOG("TextRaster: TTF_Init failed: %s", TTF_GetError());
            return nullptr;
        }
        std::string path = FileUtils::getInstance()->fullPathForFilename(fontFile);
        if (path.empty()) {
            ENGINE_LOG("TextRaster: font not found: %s", fontFile.c_str());
            return nullptr;
        }
        // An open font has one fixed size, so the same file at 24 and at 48 pixels takes two
        // entries.
        auto key = std::make_pair(path, pixelSize);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) {
            return it->second.get();
        }
        FontHandle font(TTF_OpenFont(path.c_str(), pixelSize));
        if (!font) {
            ENGINE_LOG("TextRaster: cannot open font %s: %s", path.c_str(), TTF_GetError());
            return nullptr;
        }
        // The cache keeps ownership. Map entries do not move when others are added, so pointers
        // handed out earlier stay valid.
        return fonts_.emplace(key, std::move(font)).first->second.get();
    }

private:
    std::map<std::pair<std::string, int>, FontHandle> fonts_;
};

FontCache& fontCache() {
    static FontCache cache;
    return cache;
}

// Empty text and a failed measurement both count as 0 wide, so the wrapping code treats them as
// fitting.
int textWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

// Byte length of the UTF-8 sequence that starts with `lead` (1 for stray bytes).
size_t sequenceLength(unsigned char lead) {
    // Tested from the highest range down: 0xC3 fails the first two tests and gives 2. Continuation
    // bytes (0x80 to 0xBF) fall through to 1.
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    if (lead >= 0xC0) {
        return 2;
    }
    return 1;
}

// Splits a word that is wider than the line on its own at character boundaries.
void breakLongWord(TTF_Font* font, const std::string& word, int maxWidth,
                   std::vector<std::string>& lines, std::string& line) {
    // The last piece stays in `line` so that following words can join it. With 10-pixel characters
    // and a limit of 25, "abcde" pushes "ab" and "cd" and leaves "e".
    size_t i = 0;
    while (i < word.size()) {
        size_t step =
            std::min(sequenceLength(static_cast<unsigned char>(word[i])), word.size() - i);
        std::string next = line + word.substr(i, step);
        // An empty line accepts a character even when that alone is too wide; otherwise an empty
        // line would be pushed before it.
        if (!line.empty() && textWidth(font, next) > maxWidth) {
            lines.push_back(std::move(line));
            line = word.substr(i, step);
        } else {
            line = std::move(next);
        }
        i += step;
    }
}

// One paragraph (no '\n') into lines no wider than maxWidth, breaking at spaces.
void wrapParagraph(TTF_Font* font, const std::string& paragraph, int maxWidth,
                   std::vector<std::string>& lines) {
    if (maxWidth <= 0 || textWidth(font, paragraph) <= maxWidth) {
        lines.push_back(paragraph);
        return;
    }
    std::string line;
    size_t pos = 0;
    // pos may equal the size after a trailing space; that pass sees an empty last word and then
    // stops.
    while (pos <= paragraph.size()) {
        size_t space = paragraph.find(' ', pos);
        std::string word =
            paragraph.substr(pos, space == std::string::npos ? std::string::npos : space - pos);
        // An empty line takes the word without a space, so leading spaces vanish from a paragraph
        // that gets wrapped.
        std::string candidate = line.empty() ? word : line + " " + word;
        if (textWidth(font, candidate) <= maxWidth) {
            line = std::move(candidate);
        } else {
            if (!line.empty()) {
                lines.push_back(std::move(line));
                // A moved-from string has unspecified content, and breakLongWord appends to this
                // one.
                line.clear();
            }
            if (textWidth(font, word) > maxWidth) {
                breakLongWord(font, word, maxWidth, lines, line);
            } else {
                line = std::move(word);
            }
        }
        if (space == std::string::npos) {
            break;
        }
        pos = space + 1;
    }
    lines.push_back(std::move(line));
}

// Gives at least one line, even for empty text. Blank lines are kept: "a\n" yields "a" and an
// empty line.
std::vector<std::string> layoutLines(TTF_Font* font, const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    size_t pos = 0;
    for (;;) {
        size_t newline = text.find('\n', pos);
        wrapParagraph(font,
                      text.substr(pos, newline == std::string::npos ? newline : newline - pos),
                      maxWidth, lines);
        if (newline == std::string::npos) {
            return lines;
        }
        pos = newline + 1;
    }
}

} // namespace

Ptr<Texture> rasterizeText(const std::string& text, const TextStyle& style) {
    // Rounds to whole pixels, at least 1: 23.5 becomes 24 and 0.3 becomes 1.
    int pixelSize = std::max(1, static_cast<int>(std::lround(style.fontSize)));
    TTF_Font* font = fontCache().get(style.fontFile, pixelSize);
    if (!font) {
        return nullptr;
    }
    // Rounding down keeps lines within the limit, but a limit below 1 becomes 0 and so turns
    // wrapping off.
    int maxWidth = static_cast<int>(std::floor(style.maxLineWidth));
    std::vector<std::string> lines = layoutLines(font, text, maxWidth);

    int lineSkip = TTF_FontLineSkip(font);
    int width = 0;
    for (const auto& line : lines) {
        // The canvas is as wide as the widest line, not as maxLineWidth, so alignment is relative
        // to that line.
        width = std::max(width, textWidth(font, line));
    }
    int height = lineSkip * static_cast<int>(lines.size());
    SurfaceHandle canvas(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!canvas) {
        ENGINE_LOG("TextRaster: cannot allocate %dx%d: %s", width, height, SDL_GetError());
        return nullptr;
    }
    // Clear pixels are white too, so filtering at glyph edges would not mix in black.
    SDL_FillRect(canvas.get(), nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    for (size_t i = 0; i < lines.size(); ++i) {
        // SDL_ttf reports an error for zero-width text. The blank line still keeps its row,
        // because y comes from the index.
        if (lines[i].empty()) {
            continue;
        }
        SurfaceHandle rendered(
            TTF_RenderUTF8_Blended(font, lines[i].c_str(), {255, 255, 255, 255}));
        if (!rendered) {
            ENGINE_LOG("TextRaster: cannot render \"%s\": %s", lines[i].c_str(), TTF_GetError());
            continue;
        }
        int x = 0;
        // On a canvas 100 wide, a line of 60 starts at 20 when centered and at 40 when
        // right-aligned.
        if (style.align == TextHAlignment::CENTER) {
            x = (width - rendered->w) / 2;
        } else if (style.align == TextHAlignment::RIGHT) {
            x = width - rendered->w;
        }
        // Copy the glyph coverage as is (no blending onto the transparent canvas).
        SDL_SetSurfaceBlendMode(rendered.get(), SDL_BLENDMODE_NONE);
        SDL_Rect target{x, static_cast<int>(i) * lineSkip, rendered->w, rendered->h};
        SDL_BlitSurface(rendered.get(), nullptr, canvas.get(), &target);
    }
    // release() gives up the handle's ownership, since the texture adopts the surface and frees
    // it.
    return Texture::createWithSurface(canvas.release(), text);
}

} // namespace rl
