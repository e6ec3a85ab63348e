#include "game/Iccs.h"
#include "notation/MoveReader.h"
#include "notation/MoveWriter.h"
#include "notation/PositionMoves.h"

#include <gtest/gtest.h>

using namespace notation;

namespace {

FenPosition fen(const char* text) {
    FenPosition position{};
    std::string error;
    EXPECT_TRUE(parseFen(text, position, error)) << text << ": " << error;
    return position;
}

Move iccsMove(const char* text) {
    const std::optional<IccsMove> m = parseIccs(text);
    EXPECT_TRUE(m.has_value()) << text;
    return m ? Move{{m->fromCol, m->fromRow}, {m->toCol, m->toRow}} : Move::none();
}

std::string iccsOf(Move move) {
    return toIccs(IccsMove{move.from.col, move.from.row, move.to.col, move.to.row});
}

// A move written in each notation, as players write it.
struct Written {
    const char* fen;
    const char* iccs;
    const char* wxf;
    const char* chinese;
    const char* vietnamese;
};

// The opening of a much-played line (central cannon against the screen horses, the
// chariot crossing the river), as published game records give it move by move.
const char* const OPENING_LINE = START_FEN;
const Written OPENING_MOVES[] = {
    {nullptr, "h2e2", "C2.5", "炮二平五", "P2-5"},  {nullptr, "h9g7", "H8+7", "马８进７", "M8.7"},
    {nullptr, "h0g2", "H2+3", "马二进三", "M2.3"},  {nullptr, "i9h9", "R9.8", "车９平８", "X9-8"},
    {nullptr, "i0h0", "R1.2", "车一平二", "X1-2"},  {nullptr, "b9c7", "H2+3", "马２进３", "M2.3"},
    {nullptr, "c3c4", "P7+1", "兵七进一", "B7.1"},  {nullptr, "g6g5", "P7+1", "卒７进１", "B7.1"},
    {nullptr, "h0h6", "R2+6", "车二进六", "X2.6"},  {nullptr, "h7i7", "C8.9", "炮８平９", "P8-9"},
    {nullptr, "h6g6", "R2.3", "车二平三", "X2-3"},  {nullptr, "i7i8", "C9-1", "炮９退１", "P9/1"},
    {nullptr, "b0c2", "H8+7", "马八进七", "M8.7"},  {nullptr, "d9e8", "A4+5", "士４进５", "S4.5"},
    {nullptr, "c2d4", "H7+6", "马七进六", "M7.6"},  {nullptr, "i8g8", "C9.7", "炮９平７", "P9-7"},
    {nullptr, "g6f6", "R3.4", "车三平四", "X3-4"},  {nullptr, "g7h5", "H7+8", "马７进８", "M7.8"},
};

// Pieces sharing a file: two of a kind, three and four soldiers, soldiers crowding two
// files, and the advisors and elephants that never need a place.
const Written SHARED_FILES[] = {
    // Two red chariots on file 9: the front one and the rear one.
    {"4k4/9/9/9/R8/9/9/R8/9/3K5 w", "a5a6", "+R+1", "前车进一", "Xt.1"},
    {"4k4/9/9/9/R8/9/9/R8/9/3K5 w", "a2a1", "-R-1", "后车退一", "Xs/1"},
    {"4k4/9/9/9/R8/9/9/R8/9/3K5 w", "a2d2", "-R.6", "后车平六", "Xs-6"},
    // Two black horses on file 3: black's front is down the board.
    {"4k4/9/2n6/9/2n6/9/9/9/9/3K5 b", "c5d3", "+H+4", "前马进４", "Mt.4"},
    {"4k4/9/2n6/9/2n6/9/9/9/9/3K5 b", "c7b9", "-H-2", "后马退２", "Ms/2"},
    // Two red cannons on file 5.
    {"5k3/9/9/9/9/4C4/9/9/4C4/3K5 w", "e4e7", "+C+3", "前炮进三", "Pt.3"},
    // Three red soldiers on file 7.
    {"4k4/9/2P6/2P6/2P6/9/9/9/9/3K5 w", "c7c8", "1P+1", "前兵进一", "Bt.1"},
    {"4k4/9/2P6/2P6/2P6/9/9/9/9/3K5 w", "c6b6", "2P.8", "中兵平八", "Bg-8"},
    {"4k4/9/2P6/2P6/2P6/9/9/9/9/3K5 w", "c5d5", "3P.6", "后兵平六", "Bs-6"},
    // Four red soldiers on file 9.
    {"4k4/P8/P8/P8/P8/9/9/9/9/3K5 w", "a7b7", "2P.8", "二兵平八", "2B-8"},
    {"4k4/P8/P8/P8/P8/9/9/9/9/3K5 w", "a5b5", "4P.8", "四兵平八", "4B-8"},
    // Red soldiers crowding files 7 and 3: the place and the file.
    {"4k4/9/9/2P3P2/2P3P2/9/9/9/9/3K5 w", "c6d6", "+P7.6", "前七平六", "Bt7-6"},
    {"4k4/9/9/2P3P2/2P3P2/9/9/9/9/3K5 w", "g5f5", "-P3.4", "后三平四", "Bs3-4"},
    // Black soldiers crowding two files, three on one of them.
    {"4k4/9/9/9/2p3p2/2p3p2/2p6/9/9/3K5 b", "c3d3", "1P3.4", "前３平４", "Bt3-4"},
    {"4k4/9/9/9/2p3p2/2p3p2/2p6/9/9/3K5 b", "c4b4", "2P3.2", "中３平２", "Bg3-2"},
    // Two red advisors on file 6, two red elephants on file 7: the direction tells them apart.
    {"3k5/9/9/9/9/9/9/3A5/9/3AK4 w", "d0e1", "A6+5", "仕六进五", "S6.5"},
    {"3k5/9/9/9/9/9/9/3A5/9/3AK4 w", "d2e1", "A6-5", "仕六退五", "S6/5"},
    {"3k5/9/9/9/9/2B6/9/9/9/2B1K4 w", "c0a2", "E7+9", "相七进九", "T7.9"},
    {"3k5/9/9/9/9/2B6/9/9/9/2B1K4 w", "c4a2", "E7-9", "相七退九", "T7/9"},
    // The generals.
    {"4k4/9/9/9/9/9/9/9/3K5/9 w", "d1d0", "K6-1", "帅六退一", "Tg6/1"},
    {"4k4/9/9/9/9/9/9/9/3K5/9 b", "e9f9", "K5.6", "将５平６", "Tg5-6"},
};

void expectWrittenAndRead(const FenPosition& position, const Written& w) {
    const Move move = iccsMove(w.iccs);
    const std::pair<Notation, const char*> forms[] = {{Notation::Iccs, w.iccs},
                                                      {Notation::Wxf, w.wxf},
                                                      {Notation::Chinese, w.chinese},
                                                      {Notation::Vietnamese, w.vietnamese}};
    for (const auto& [notation, text] : forms) {
        EXPECT_EQ(writeMove(position, move, notation), text) << w.iccs << " in " << nameOf(notation);
        std::string error;
        const std::optional<Move> read = readMove(position, text, notation, error);
        ASSERT_TRUE(read.has_value()) << text << ": " << error;
        EXPECT_EQ(iccsOf(*read), w.iccs) << text << " in " << nameOf(notation);
    }
}

} // namespace

TEST(Notation, WritesAndReadsAPublishedOpeningInEveryNotation) {
    FenPosition position = fen(OPENING_LINE);
    for (const Written& w : OPENING_MOVES) {
        expectWrittenAndRead(position, w);
        play(position, iccsMove(w.iccs));
    }
}

TEST(Notation, NamesPiecesThatShareAFileByTheirPlace) {
    for (const Written& w : SHARED_FILES) {
        SCOPED_TRACE(w.fen);
        expectWrittenAndRead(fen(w.fen), w);
    }
}

TEST(Notation, ReadsTheVariantsPeopleWrite) {
    struct Case {
        const char* fen;
        Notation notation;
        const char* text;
        const char* iccs;
    };
    const char* const TWO_CHARIOTS = "4k4/9/9/9/R8/9/9/R8/9/3K5 w";
    const char* const CROWDED = "4k4/9/9/2P3P2/2P3P2/9/9/9/9/3K5 w";
    const Case cases[] = {
        // Traditional characters, and the other common glyphs of each piece.
        {START_FEN, Notation::Chinese, "砲二平五", "h2e2"},
        {START_FEN, Notation::Chinese, "傌二進三", "h0g2"},
        {START_FEN, Notation::Chinese, "俥一進一", "i0i1"},
        {START_FEN, Notation::Chinese, "兵七進一", "c3c4"},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b", Notation::Chinese,
         "馬8進7", "h9g7"},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b", Notation::Chinese,
         "包８平５", "h7e7"},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b", Notation::Chinese,
         "車9進1", "i9i8"},
        {TWO_CHARIOTS, Notation::Chinese, "後車退一", "a2a1"},
        {CROWDED, Notation::Chinese, "前兵七平六", "c6d6"},
        {"4k4/9/9/9/9/9/9/9/3K5/9 w", Notation::Chinese, "帥六退一", "d1d0"},
        {"4k4/9/9/9/9/9/9/9/3K5/9 b", Notation::Chinese, "將5平6", "e9f9"},
        // Full-width WXF, '=' for sideways, N and B for horse and elephant, lower case.
        {START_FEN, Notation::Wxf, "Ｃ２．５", "h2e2"},
        {START_FEN, Notation::Wxf, "C2=5", "h2e2"},
        {START_FEN, Notation::Wxf, "N2+3", "h0g2"},
        {START_FEN, Notation::Wxf, "B3+5", "g0e2"},
        {START_FEN, Notation::Wxf, "c8.5", "b2e2"},
        {START_FEN, Notation::Wxf, " C2.5 ", "h2e2"},
        // The place after the letter, and the crowded-file soldier without its letter.
        {TWO_CHARIOTS, Notation::Wxf, "R++1", "a5a6"},
        {TWO_CHARIOTS, Notation::Wxf, "R-.6", "a2d2"},
        {CROWDED, Notation::Wxf, "+7.6", "c6d6"},
        // A piece named by its file although it shares it, where only one move fits.
        {TWO_CHARIOTS, Notation::Wxf, "R9+4", "a5a9"},
        // Vietnamese places before the letter.
        {TWO_CHARIOTS, Notation::Vietnamese, "+X.1", "a5a6"},
        {TWO_CHARIOTS, Notation::Vietnamese, "-X/1", "a2a1"},
        // ICCS in capitals with a dash.
        {START_FEN, Notation::Iccs, "H2-E2", "h2e2"},
        {START_FEN, Notation::Iccs, "h2-e2", "h2e2"},
        {START_FEN, Notation::Iccs, "B0C2", "b0c2"},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<Move> move = readMove(fen(c.fen), c.text, c.notation, error);
        ASSERT_TRUE(move.has_value()) << c.text << ": " << error;
        EXPECT_EQ(iccsOf(*move), c.iccs) << c.text;
    }
}

TEST(Notation, RefusesIllegalAmbiguousAndMalformedMovesNamingThem) {
    struct Case {
        const char* fen;
        Notation notation;
        const char* text;
        const char* fault;
    };
    const char* const TWO_CHARIOTS = "4k4/9/9/9/R8/9/9/R8/9/3K5 w";
    const Case cases[] = {
        // Both chariots on file 9 can advance one point.
        {TWO_CHARIOTS, Notation::Wxf, "R9+1", "'R9+1' is ambiguous here: it fits a2a3 and a5a6"},
        {TWO_CHARIOTS, Notation::Chinese, "车九进一", "is ambiguous here"},
        // Blocked, off the board, the other side's piece, a piece that is not there.
        {START_FEN, Notation::Wxf, "R1+3", "'R1+3' is not a legal move for red here"},
        {START_FEN, Notation::Wxf, "C2+9", "not a legal move"},
        {START_FEN, Notation::Chinese, "车一进三", "'车一进三' is not a legal move for red here"},
        {START_FEN, Notation::Vietnamese, "X5.1", "not a legal move"},
        {START_FEN, Notation::Iccs, "e3e5", "'e3e5' is not a legal move here"},
        {START_FEN, Notation::Iccs, "h2e2e", "'h2e2e' is not an ICCS move"},
        // A place where the file holds one piece of the kind.
        {START_FEN, Notation::Wxf, "+C.5", "not a legal move"},
        {START_FEN, Notation::Chinese, "前炮平五", "not a legal move"},
        // No move of the notation at all.
        {START_FEN, Notation::Wxf, "Q2+1", "'Q2+1' is not a wxf move"},
        {START_FEN, Notation::Wxf, "C2.5x", "is not a wxf move"},
        {START_FEN, Notation::Wxf, "C+5", "is not a wxf move"},
        {START_FEN, Notation::Wxf, "C2.0", "is not a wxf move"},
        {START_FEN, Notation::Wxf, "", "is not a wxf move"},
        {START_FEN, Notation::Chinese, "炮十平五", "is not a chinese move"},
        {START_FEN, Notation::Chinese, "C2.5", "is not a chinese move"},
        {START_FEN, Notation::Vietnamese, "C2.5", "is not a vietnamese move"},
        {START_FEN, Notation::Chinese, "\xE7\x82", "not UTF-8"},
        {START_FEN, Notation::Chinese, "炮二平五炮二平五炮二平五炮二平五", "'炮二平五炮二平五炮二...' is not a chinese move"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(readMove(fen(c.fen), c.text, c.notation, error).has_value()) << c.text;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(Notation, WritesNothingForAMoveThatIsNotLegal) {
    const FenPosition start = fen(START_FEN);
    for (Notation notation : ALL_NOTATIONS) {
        EXPECT_EQ(writeMove(start, iccsMove("e3e5"), notation), "");
        EXPECT_EQ(writeMove(start, iccsMove("h7e7"), notation), ""); // black's, red to move
    }
}
