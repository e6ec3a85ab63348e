// The captions the game shows for each ruling, and their place in the language table.
#include "game/RulingText.h"
#include "game/PieceType.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace {

using Kind = Ruling::Kind;

// The expected strings serve twice: as the output of rulingtext and as the keys looked up in the
// language table.
struct CaptionCase {
    Ruling ruling;
    const char* caption;
    const char* warning;
};

// The warning depends on the outcome and the loser, not on the kind: the draws share one text, and
// perpetual check and perpetual chase share one for each colour.
const CaptionCase CAPTION_CASES[] = {
    {Ruling::draw(Kind::DrawByRepetition), "Draw by repetition", "Repetition: once more is a draw"},
    {Ruling::loss(Kind::PerpetualCheck, COLOR_RED), "Red loses: perpetual check",
     "Repetition: once more and Red loses"},
    {Ruling::loss(Kind::PerpetualCheck, COLOR_GREEN), "Green loses: perpetual check",
     "Repetition: once more and Green loses"},
    {Ruling::draw(Kind::MutualCheck), "Draw: both sides check", "Repetition: once more is a draw"},
    {Ruling::loss(Kind::PerpetualChase, COLOR_RED), "Red loses: perpetual chase",
     "Repetition: once more and Red loses"},
    {Ruling::loss(Kind::PerpetualChase, COLOR_GREEN), "Green loses: perpetual chase",
     "Repetition: once more and Green loses"},
    {Ruling::draw(Kind::MoveLimit), "Draw: 60 moves without a capture",
     "Repetition: once more is a draw"},
    {Ruling::draw(Kind::NoMaterial), "Draw: no pieces left to mate",
     "Repetition: once more is a draw"},
};

// Collects the text before the first tab of each line. A file that cannot be opened gives an empty
// set, which the caller has to check.
std::set<std::string> translatedCaptions() {
    std::ifstream in(RIVERLINE_CONTENT_DIR "/texts.tsv");
    std::set<std::string> keys;
    for (std::string line; std::getline(in, line);) {
        const std::size_t tab = line.find('\t');
        // A key counts only when something follows its tab: "Resign" with a tab and nothing more
        // has the tab at 6 and a size of 7, so it is left out.
        if (tab != std::string::npos && tab + 1 < line.size()) {
            keys.insert(line.substr(0, tab));
        }
    }
    return keys;
}

} // namespace

TEST(RulingText, EachRulingHasItsCaptionAndWarning) {
    for (const CaptionCase& c : CAPTION_CASES) {
        EXPECT_EQ(rulingtext::caption(c.ruling), c.caption);
        EXPECT_EQ(rulingtext::warning(c.ruling), c.warning);
    }
    EXPECT_EQ(rulingtext::caption(Ruling::none()), "");
    EXPECT_EQ(rulingtext::warning(Ruling::none()), "");
}

TEST(RulingText, EveryCaptionHasAVietnameseText) {
    const std::set<std::string> keys = translatedCaptions();
    // Stops here when the table could not be read, instead of failing once for every caption.
    ASSERT_FALSE(keys.empty());
    for (const CaptionCase& c : CAPTION_CASES) {
        EXPECT_EQ(keys.count(c.caption), 1u) << c.caption;
        EXPECT_EQ(keys.count(c.warning), 1u) << c.warning;
    }
    // These texts belong to no ruling, so the case table does not cover them.
    for (const char* text :
         {"Red resigned", "Green resigned", "Draw agreed", "Resign", "Offer draw"}) {
        EXPECT_EQ(keys.count(text), 1u) << text;
    }
}
