/*
 * Decodes UTF-8 into code points and tidies decoded text so that full-width and ASCII input
 * compare alike. Decoding is strict: one malformed sequence refuses the whole text.
 */
#include "notation/Utf8.h"

namespace notation {

std::optional<std::vector<char32_t>> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte sets how many continuation bytes follow and the smallest code point that
        // needs that length.
        int extra = 0;
        char32_t c = 0;
        char32_t least = 0;
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            c = lead & 0x1F;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            c = lead & 0x0F;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            c = lead & 0x07;
            least = 0x10000;
        } else {
            // Reached by a continuation byte with no lead before it and by bytes from 0xF8 up.
            return std::nullopt;
        }
        // Index i + extra is the last byte of the sequence and must exist before the loop reads
        // it.
        if (i + static_cast<std::size_t>(extra) >= text.size() && extra > 0) {
            return std::nullopt;
        }
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            // Each byte adds six bits: E8 BD A6 starts as 0x8, becomes 0x23D and ends as 0x8F66.
            c = (c << 6) | (next & 0x3F);
        }
        // The lower bound catches overlong forms: C0 80 decodes to 0, below the 0x80 that two
        // bytes require.
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return std::nullopt;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::vector<char32_t> trimmedAndNarrowed(const std::vector<char32_t>& text) {
    const auto isSpace = [](char32_t c) {
        return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n' || c == 0x3000;
    };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && isSpace(text[end - 1])) {
        --end;
    }
    std::vector<char32_t> out;
    out.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i) {
        const char32_t c = text[i];
        // The two ranges run in parallel 0xFEE0 apart, so U+FF15 becomes 0x35, the digit 5.
        out.push_back(c >= 0xFF01 && c <= 0xFF5E ? c - 0xFEE0 : c);
    }
    return out;
}

} // namespace notation
