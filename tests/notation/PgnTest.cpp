/*
 * Reads PGN text into GameRecords and writes them back, comparing moves, tags, results and start
 * positions. Moves are compared as ICCS coordinates or as Move values, which do not depend on the
 * notation a game was written in. The tests cover comments and variations, games that name no
 * notation, set-up positions, a round trip through each notation, and records that must be refused
 * as a whole with a message saying where they fail.
 */
#include "game/Iccs.h"
#include "notation/MoveWriter.h"
#include "notation/Pgn.h"
#include "notation/PositionMoves.h"

#include <gtest/gtest.h>

using namespace notation;

namespace {

// Joins the main line into one string with single spaces, so a failed comparison shows the whole
// game; a record without moves gives an empty string.
std::string iccsLine(const GameRecord& game) {
    std::string line;
    for (const Move& m : game.moves) {
        if (!line.empty()) {
            line += ' ';
        }
        line += toIccs(IccsMove{m.from.col, m.from.row, m.to.col, m.to.row});
    }
    return line;
}

// Two games as other programs write them: comments, variations (nested), NAGs, move
// numbers glued to the moves, an ideographic space, a result in the tags only.
const char* const TWO_GAMES = R"PGN([Event "Club championship"]
[Site "Hanoi"]
[Date "2024.05.01"]
[Red "Le \"Tiger\" Van"]
[Black "Tran"]
[Result "1-0"]
[Format "WXF"]

{The central cannon opening.}
1. C2.5 H8+7 2. H2+3 R9.8 (2... C8.6 {the other defence} (2... P7+1) 3. R1.2) 3. R1.2 $1
H2+3 4.P7+1 P7+1! ; a quiet move
5. R2+6 C8.9?! 1-0

[Event "Friendly"]
[Red "甲"]
[Black "乙"]
[Result "0-1"]
[Format "Chinese"]

1. 炮二平五　马８进７ 2. 马二进三 车９平８
)PGN";

} // namespace

TEST(Pgn, ReadsSeveralGamesSkippingCommentsAndVariations) {
    std::vector<GameRecord> games;
    std::string error;
    ASSERT_TRUE(readPgn(TWO_GAMES, games, error)) << error;
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].tag("Event"), "Club championship");
    EXPECT_EQ(games[0].tag("Red"), "Le \"Tiger\" Van");
    EXPECT_EQ(games[0].tag("Format"), ""); // the notation is not a tag of the record
    EXPECT_EQ(games[0].result, "1-0");
    EXPECT_FALSE(games[0].setUp);
    // Ten moves, with nothing from the nested variations (C8.6, P7+1, R1.2) among them. The two
    // P7+1 in the main line read differently by side: c3c4 for red, g6g5 for black.
    EXPECT_EQ(iccsLine(games[0]), "h2e2 h9g7 h0g2 i9h9 i0h0 b9c7 c3c4 g6g5 h0h6 h7i7");
    EXPECT_EQ(games[1].tag("Red"), "甲");
    EXPECT_EQ(games[1].result, "0-1");
    EXPECT_EQ(iccsLine(games[1]), "h2e2 h9g7 h0g2 i9h9");
}

TEST(Pgn, FindsTheNotationOfAGameWithoutAFormatTag) {
    const struct {
        const char* moves;
        const char* iccs;
    } cases[] = {
        {"1. h2e2 h9g7 2. H0-G2", "h2e2 h9g7 h0g2"},
        {"1. C2.5 H8+7 2. H2+3", "h2e2 h9g7 h0g2"},
        {"1. 炮二平五 马８进７ 2. 马二进三", "h2e2 h9g7 h0g2"},
        {"1. P2-5 M8.7 2. M2.3", "h2e2 h9g7 h0g2"},
    };
    // The four texts spell the same three moves. A letter alone does not settle the notation: P is
    // the cannon in the Vietnamese P2-5 but the soldier in WXF.
    for (const auto& c : cases) {
        std::vector<GameRecord> games;
        std::string error;
        ASSERT_TRUE(readPgn(std::string("[Event \"x\"]\n") + c.moves + " *\n", games, error))
            << c.moves << ": " << error;
        ASSERT_EQ(games.size(), 1u);
        EXPECT_EQ(iccsLine(games[0]), c.iccs);
        // There is no Result tag here, so the result comes from the "*" that ends the moves.
        EXPECT_EQ(games[0].result, "*");
    }
}

TEST(Pgn, StartsFromTheFenTagWithBlackToMove) {
    // The "..." holds red's place in move 1, as black starts. Black's front is down the board, so
    // +H+4 is the horse on c5, going to d3. That leaves one horse on the file, and H3-2 needs no
    // place sign.
    const char* text = "[FEN \"4k4/9/2n6/9/2n6/9/9/9/9/3K5 b - - 0 1\"]\n"
                       "[Format \"WXF\"]\n1. ... +H+4 2. K6+1 H3-2 1/2-1/2\n";
    std::vector<GameRecord> games;
    std::string error;
    ASSERT_TRUE(readPgn(text, games, error)) << error;
    ASSERT_EQ(games.size(), 1u);
    EXPECT_TRUE(games[0].setUp);
    EXPECT_EQ(iccsLine(games[0]), "c5d3 d0d1 c7b9");
    EXPECT_EQ(games[0].result, "1/2-1/2");
    // Three half-moves from a black start leave red to move. The counters still read "0 1", so
    // this comparison is about the pieces and the side to move.
    EXPECT_EQ(toFen(games[0].finalPosition()), "1n2k4/9/9/9/9/9/3n5/9/3K5/9 w - - 0 1");
}

TEST(Pgn, WritesGamesThatReadBackTheSameInEveryNotation) {
    std::vector<GameRecord> games;
    std::string error;
    ASSERT_TRUE(readPgn(TWO_GAMES, games, error)) << error;
    GameRecord setUp;
    setUp.setTag("Event", "Endgame study");
    setUp.setTag("Annotator", "Riverline");
    ASSERT_TRUE(parseFen("4k4/9/9/2P3P2/2P3P2/9/9/9/9/3K5 b", setUp.start, error));
    setUp.setUp = true;
    // Columns and rows count from 0, so these are e9f9 for black and then c6d6 for red. The set-up
    // has soldiers doubled on two files, which makes the writer name both the place and the file.
    setUp.moves = {Move{{4, 9}, {5, 9}}, Move{{2, 6}, {3, 6}}};
    games.push_back(setUp);

    for (Notation notation : ALL_NOTATIONS) {
        const std::string text = writePgn(games, notation);
        EXPECT_NE(text.find(std::string("[Format \"") + std::string(formatTagOf(notation)) + "\"]"),
                  std::string::npos);
        std::vector<GameRecord> again;
        ASSERT_TRUE(readPgn(text, again, error)) << nameOf(notation) << ": " << error << "\n" << text;
        ASSERT_EQ(again.size(), games.size());
        for (std::size_t i = 0; i < games.size(); ++i) {
            EXPECT_EQ(again[i].moves, games[i].moves) << nameOf(notation) << " game " << i;
            EXPECT_EQ(again[i].result, games[i].result);
            EXPECT_EQ(again[i].setUp, games[i].setUp);
            EXPECT_EQ(toFen(again[i].start), toFen(games[i].start));
            // Goes through the original's tags only, so a tag that the writer adds does not fail
            // the round trip.
            for (const RecordTag& tag : games[i].tags) {
                EXPECT_EQ(again[i].tag(tag.name), tag.value) << tag.name;
            }
        }
    }
    // The record was given no result and no Date, so the text must end its moves with "*" and
    // carry a Date of question marks.
    const std::string chinese = writePgn(setUp, Notation::Chinese);
    EXPECT_NE(chinese.find("1. ... 将５平６ 2. 前七平六 *"), std::string::npos) << chinese;
    EXPECT_NE(chinese.find("[Date \"????.??.??\"]"), std::string::npos);
}

TEST(Pgn, RefusesABadRecordWholeNamingTheGameAndTheMove) {
    const char* const good = "[Event \"a\"]\n1. C2.5 H8+7 *\n\n";
    const struct {
        std::string text;
        const char* fault;
    } cases[] = {
        {std::string(good) + "[Event \"b\"]\n[Format \"WXF\"]\n1. C2.5 H8+7 2. H2+3 R9+9 *",
         "game 2: move 2 (black): 'R9+9' is not a legal move for black here"},
        {std::string(good) + "[Format \"WXF\"]\n1. C2.5 P5+2 *",
         "game 2: move 1 (black): 'P5+2' is not a legal move for black here"},
        {"[FEN \"4k4/9/9/9/R8/9/9/R8/9/3K5 w\"]\n[Format \"Chinese\"]\n1. 车九进一 *",
         "game 1: move 1 (red): '车九进一' is ambiguous here"},
        {"1. C2.5 Q8+7 *", "game 1: move 1 (black):"},
        {"[Format \"SAN\"]\n1. e4 *", "game 1: unknown Format 'SAN'"},
        {"[FEN \"9/9/9/9/9/9/9/9/9/4K4 w\"]\n*", "game 1: bad FEN tag: no black general"},
        {"[FEN \"4k4/9/9/9/9/9/9/9/9/4K4 b\"]\n*", "game 1: bad FEN tag: red is in check but not to move"},
        {"[FEN \"rnbakabnr/9/1c5c1/p1p1p1p1p/9 w\"]\n*", "game 1: bad FEN tag:"},
        {std::string(good) + "[Event \"b\"]\n1. C2.5 {never closed", "game 2: a comment that is never closed (line 5)"},
        {"1. C2.5 (1. C8.5 (1. H2+3) H8+7 *", "game 1: a variation that is never closed"},
        {"1. C2.5 ) H8+7 *", "game 1: a ')' that closes nothing"},
        {"[Event \"unterminated]\n1. C2.5 *", "game 1: a tag that is not [Name \"value\"] (line 1)"},
        {"[Event]\n*", "game 1: a tag that is not"},
        {"1. C2.5 \xFF\xFE *", "game 1: move 1 (black):"},
    };
    for (const auto& c : cases) {
        // Starts with one record in the vector, so the check for emptiness proves that a failed
        // read clears what was there.
        std::vector<GameRecord> games{GameRecord{}};
        std::string error;
        EXPECT_FALSE(readPgn(c.text, games, error)) << c.text;
        EXPECT_TRUE(games.empty()) << c.text;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.text << "\n -> " << error;
    }
}

TEST(Pgn, ReadsAnEmptyTextAsNoGame) {
    std::vector<GameRecord> games;
    std::string error;
    EXPECT_TRUE(readPgn("", games, error));
    // A byte order mark, blanks and a line starting with "%" hold no game, and that is success
    // rather than an error.
    EXPECT_TRUE(readPgn("\xEF\xBB\xBF  \n% an escape line\n", games, error));
    EXPECT_TRUE(games.empty());
}

// The same-direction cannons opening as a traditional-character record prints it, and as
// a WXF record gives it: the same moves.
TEST(Pgn, ReadsATraditionalCharacterRecordAsItsWxfTwin) {
    const char* const traditional =
        "[Event \"順炮\"]\n[Format \"Chinese\"]\n"
        "1. 砲二平五 砲８平５ 2. 傌二進三 馬８進７ 3. 俥一平二 車９平８\n"
        "4. 俥二進六 馬２進３ 5. 傌八進七 卒３進１ 6. 俥二平三 車８進２ *\n";
    const char* const wxf = "1. C2.5 C8.5 2. H2+3 H8+7 3. R1.2 R9.8 4. R2+6 H2+3 5. H8+7 P3+1 "
                            "6. R2.3 R8+2 *\n";
    std::vector<GameRecord> fromChinese;
    std::vector<GameRecord> fromWxf;
    std::string error;
    ASSERT_TRUE(readPgn(traditional, fromChinese, error)) << error;
    ASSERT_TRUE(readPgn(wxf, fromWxf, error)) << error;
    ASSERT_EQ(fromChinese.size(), 1u);
    ASSERT_EQ(fromWxf.size(), 1u);
    // Six moves by each side. Without this count, two records cut short at the same move would
    // still compare equal.
    EXPECT_EQ(fromChinese[0].moves.size(), 12u);
    EXPECT_EQ(fromChinese[0].moves, fromWxf[0].moves);
    EXPECT_EQ(fromChinese[0].tag("Event"), "順炮");
}
