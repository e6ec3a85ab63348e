/*
 * Tests that rasterizeText turns a string and a style into a texture of the right size and layout.
 * Glyph sizes depend on the system font, so heights are compared with a one-line text and
 * positions with fractions of the texture's own width. Alignment is judged from the pixels, by
 * looking for columns with ink.
 */
#include "engine/TextRaster.h"
#include "TestImages.h"
#include "log/Log.h"

#include <gtest/gtest.h>

namespace rl {
namespace {

TextStyle style(float maxWidth = 0, TextHAlignment align = TextHAlignment::LEFT) {
    TextStyle s;
    s.fontFile = test::systemFontPath();
    s.fontSize = 32;
    s.maxLineWidth = maxWidth;
    s.align = align;
    return s;
}

// Column span [first, last] of opaque pixels in one row band; -1 when none.
std::pair<int, int> inkColumns(const Texture& t, int rowBegin, int rowEnd) {
    int first = -1, last = -1;
    for (int x = 0; x < t.getWidth(); ++x) {
        for (int y = rowBegin; y < rowEnd; ++y) {
            // Alpha of 128 or less is passed over, so faint antialiased edges do not widen the
            // span.
            if (t.getPixel(x, y).a > 128) {
                if (first < 0) {
                    first = x;
                }
                last = x;
                // One inked pixel settles the column, so the scan moves on to the next x.
                break;
            }
        }
    }
    return {first, last};
}

TEST(TextRasterTest, LinesComeFromNewlinesAndWrapping) {
    auto one = rasterizeText("Hello", style());
    ASSERT_TRUE(one);
    int lineHeight = one->getHeight();
    EXPECT_GT(one->getWidth(), 40);
    EXPECT_EQ(one->getPixel(0, 0).r, 255); // white, tinted when drawn

    struct Case {
        const char* text;
        float maxWidth;
        // 0 marks a count that depends on the font: such a text must take at least two lines and
        // fit in maxWidth.
        int lines;
    };
    const Case cases[] = {
        {"Hello", 0, 1},
        {"one\ntwo\nthree", 0, 3},
        {"a long sentence that must wrap at word boundaries", 200, 0}, // counted below
        {"Supercalifragilistic", 100, 0}, // one word wider than the line: broken
        {"", 0, 1},
    };
    for (const Case& c : cases) {
        auto t = rasterizeText(c.text, style(c.maxWidth));
        ASSERT_TRUE(t) << c.text;
        if (c.lines > 0) {
            EXPECT_EQ(t->getHeight(), lineHeight * c.lines) << c.text;
        } else {
            EXPECT_GE(t->getHeight(), lineHeight * 2) << c.text;
            EXPECT_LE(t->getWidth(), int(c.maxWidth)) << c.text;
        }
    }
    // Empty text gives a texture 0 wide but one line high, not null.
    EXPECT_EQ(rasterizeText("", style())->getWidth(), 0);
}

TEST(TextRasterTest, AlignmentPlacesShortLines) {
    const std::string text = "a wide first line\nx";
    auto left = rasterizeText(text, style(0, TextHAlignment::LEFT));
    auto center = rasterizeText(text, style(0, TextHAlignment::CENTER));
    auto right = rasterizeText(text, style(0, TextHAlignment::RIGHT));
    int h = left->getHeight();
    int w = left->getWidth();
    // With two lines of equal height, rows h/2 to h hold just the lone "x", whose ink shows where
    // the short line was placed.
    auto l = inkColumns(*left, h / 2, h);
    auto c = inkColumns(*center, h / 2, h);
    auto r = inkColumns(*right, h / 2, h);
    EXPECT_LT(l.second, w / 4);
    EXPECT_NEAR((c.first + c.second) / 2, w / 2, 3);
    EXPECT_GT(r.first, 3 * w / 4);
}

TEST(TextRasterTest, Utf8TextRenders) {
    auto t = rasterizeText("Tiếng Việt", style());
    ASSERT_TRUE(t);
    EXPECT_GT(t->getWidth(), 80);
}

TEST(TextRasterTest, UnknownFontGivesNullAndALogLine) {
    // Must exist before the call so that the log line falls within its lifetime.
    log::Capture capture;
    TextStyle s = style();
    s.fontFile = "fonts/none.ttf";
    EXPECT_EQ(rasterizeText("x", s), nullptr);
    EXPECT_TRUE(capture.contains("fonts/none.ttf"));
}

} // namespace
} // namespace rl
