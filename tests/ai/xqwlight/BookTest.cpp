/*
 * Writes small book files to the temp directory and loads them to check which records OpeningBook
 * keeps and which move SearchBook returns for a position. A record is tied to a position by the
 * position's lock1, which entryFor takes from a board that has already played the moves leading
 * there. SearchBook answers 0 when it has no usable move, and Engine::Think then searches; the
 * searcher's node count tells the two paths apart, staying 0 for a book answer. The last test
 * reads the XQWLIGHT_TEST_BOOK file instead.
 */
#include "TestSupport.h"
#include "log/Log.h"

#include "ai/xqwlight/Engine.h"
#include "ai/xqwlight/OpeningBook.h"

#include <cstdio>
#include <fstream>
#include <set>

using namespace xqwlight;

namespace {

// Entries are written in the order given, with no sorting by lock. The stream closes as the
// function returns, so the caller can load the path at once; a file of the same name is
// overwritten.
std::string writeBook(const std::string& name, const std::vector<BookEntry>& entries,
                      int strayBytes = 0) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const BookEntry& entry : entries) {
        unsigned char record[BOOK_RECORD_BYTES];
        EncodeBookEntry(entry, record);
        out.write(reinterpret_cast<const char*>(record), BOOK_RECORD_BYTES);
    }
    for (int i = 0; i < strayBytes; ++i) {
        out.put('x');
    }
    return path;
}

// The board must already stand where the book move is to be played, because its current lock1
// becomes the record's lock.
BookEntry entryFor(const xqtest::Board& board, const char* iccs, int weight) {
    return BookEntry{board.pos.zobrist.lock1, static_cast<std::uint16_t>(MoveFromIccs(iccs)),
                     static_cast<std::uint16_t>(weight)};
}

struct BookFixture : ::testing::Test {
    std::unique_ptr<OpeningBook> book = std::make_unique<OpeningBook>();
    EngineRandom random;
};

} // namespace

TEST_F(BookFixture, EmptyFileLoadsNoRecordsAndSaysSo) {
    const std::string path = writeBook("empty.dat", {});
    rl::log::Capture log;
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(book->Load(path.c_str(), true));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), ""); // a debug line, not output
    EXPECT_EQ(log.count("LoadBook: Success opening book Size = [0 (of 8)]."), 1);
    EXPECT_EQ(book->bookSize, 0);
    EXPECT_EQ(book->SearchBook(xqtest::Board().pos, random), 0);
}

TEST_F(BookFixture, MissingFileKeepsTheEarlierBook) {
    xqtest::Board start;
    ASSERT_TRUE(book->Load(writeBook("one.dat", {entryFor(start, "h2e2", 5)}).c_str(), false));
    EXPECT_FALSE(book->Load((::testing::TempDir() + "no-such-book.dat").c_str(), false));
    EXPECT_EQ(book->bookSize, 1);
    EXPECT_EQ(IccsFromMove(book->SearchBook(start.pos, random)), "h2e2");
}

TEST_F(BookFixture, OverlongFileIsCutToCapacity) {
    std::vector<BookEntry> entries(BOOK_CAPACITY + 5);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i] = BookEntry{static_cast<std::uint32_t>(i), 0x1234, 1};
    }
    ASSERT_TRUE(book->Load(writeBook("long.dat", entries, 3).c_str(), false));
    EXPECT_EQ(book->bookSize, BOOK_CAPACITY);
    // Each lock equals its index, so finding BOOK_CAPACITY - 1 in the last slot shows that the
    // five surplus records were dropped from the end.
    EXPECT_EQ(book->bookTable[BOOK_CAPACITY - 1].lock, BOOK_CAPACITY - 1u);

    // Stray bytes after the last whole record are ignored.
    ASSERT_TRUE(book->Load(writeBook("stray.dat", {entries[7]}, 5).c_str(), false));
    EXPECT_EQ(book->bookSize, 1);
}

TEST_F(BookFixture, PositionListedOnlyAsItsMirrorGetsMirroredMoves) {
    xqtest::Board mirrorSide;
    mirrorSide.play("b2e2");
    ASSERT_TRUE(
        book->Load(writeBook("mirror.dat", {entryFor(mirrorSide, "b9c7", 3)}).c_str(), false));
    xqtest::Board board;
    board.play("h2e2");
    // Only the mirror position is listed, so its b9c7 comes back with the files swapped end for
    // end: b becomes h and c becomes g, giving h9g7.
    EXPECT_EQ(IccsFromMove(book->SearchBook(board.pos, random)), "h9g7");
    EXPECT_EQ(IccsFromMove(book->SearchBook(mirrorSide.pos, random)), "b9c7");
}

TEST_F(BookFixture, IllegalOrWeightlessRecordsGiveNoBookMove) {
    xqtest::Board start;
    struct Case {
        const char* name;
        std::vector<BookEntry> entries;
    };
    // a0a5 would run through red's own pawn on a3, and h2h8 would jump the cannon on h7 to reach
    // an empty square, while a cannon may jump only to capture.
    const Case cases[] = {
        {"illegal", {entryFor(start, "a0a5", 9), entryFor(start, "h2h8", 4)}},
        {"weightless", {entryFor(start, "h2e2", 0), entryFor(start, "c3c4", 0)}},
    };
    for (const Case& c : cases) {
        std::vector<BookEntry> sorted = c.entries;
        ASSERT_TRUE(book->Load(writeBook(std::string(c.name) + ".dat", sorted).c_str(), false));
        EXPECT_EQ(book->SearchBook(start.pos, random), 0) << c.name;

        auto engine = std::make_unique<Engine>();
        engine->InitGame(1);
        ASSERT_TRUE(
            engine->book.Load(writeBook(std::string(c.name) + ".dat", sorted).c_str(), false));
        SearchLimits limits;
        limits.maxDepth = 2;
        EXPECT_NE(engine->Think(limits), 0) << c.name;
        EXPECT_GT(engine->searcher.nodes, 0u) << c.name;
    }
}

TEST_F(BookFixture, WeightZeroMoveIsNeverChosen) {
    xqtest::Board start;
    ASSERT_TRUE(book->Load(
        writeBook("weights.dat", {entryFor(start, "h2e2", 0), entryFor(start, "c3c4", 7)}).c_str(),
        false));
    // The draw is random, so one answer would prove little; twenty make it unlikely that a
    // selectable h2e2 goes unseen.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(IccsFromMove(book->SearchBook(start.pos, random)), "c3c4");
    }
}

// A book move that would bring the position back once too often is not played.
TEST(XqwlightBookRepetition, RepeatingBookMoveIsRefused) {
    const char* const cycle = "h0g2 h9g7 g2h0 g7h9 ";
    struct Case {
        int cycles;
        bool bookAnswers;
    };
    // With one cycle the start position has stood at plies 0 and 4, and g7h9 at ply 8 makes its
    // third occurrence, which the book may still play. With two cycles it has stood at plies 0, 4
    // and 8, so g7h9 at ply 12 would make the fourth and the engine searches instead.
    for (const Case c : {Case{1, true}, Case{2, false}}) {
        auto engine = std::make_unique<Engine>();
        engine->InitGame(1);
        xqtest::Board board;
        std::string moves;
        for (int i = 0; i < c.cycles; ++i) {
            moves += cycle;
        }
        moves += "h0g2 h9g7 g2h0";
        board.play(moves);
        std::istringstream in(moves);
        std::string iccs;
        while (in >> iccs) {
            ASSERT_TRUE(engine->position.MakeMove(MoveFromIccs(iccs)));
        }
        ASSERT_TRUE(engine->book.Load(writeBook("repeat.dat", {entryFor(board, "g7h9", 5)}).c_str(),
                                      false));
        SearchLimits limits;
        limits.maxDepth = 2;
        const int mv = engine->Think(limits);
        if (c.bookAnswers) {
            EXPECT_EQ(IccsFromMove(mv), "g7h9");
            EXPECT_EQ(engine->searcher.nodes, 0u);
        } else {
            EXPECT_GT(engine->searcher.nodes, 0u);
        }
    }
}

TEST(XqwlightBuiltBook, StartAndMirroredPositionsGetBookMoves) {
    auto book = std::make_unique<OpeningBook>();
    ASSERT_TRUE(book->Load(XQWLIGHT_TEST_BOOK, false));
    EXPECT_GT(book->bookSize, 1000);
    // Locks must never decrease through the table; equal neighbours are allowed because one
    // position can have several moves.
    for (int i = 1; i < book->bookSize; ++i) {
        ASSERT_LE(book->bookTable[i - 1].lock, book->bookTable[i].lock);
    }
    EngineRandom random;
    xqtest::Board start;
    // The start is its own mirror: both central cannon moves are in the book.
    std::set<std::string> seen;
    // A call returns just one randomly drawn move, so many draws are needed to see both cannon
    // moves.
    for (int i = 0; i < 400; ++i) {
        const int mv = book->SearchBook(start.pos, random);
        ASSERT_TRUE(start.pos.LegalAndSafe(mv));
        seen.insert(IccsFromMove(mv));
    }
    EXPECT_TRUE(seen.count("h2e2") && seen.count("b2e2"));

    // Only h2e2's replies are listed; after b2e2 the book answers with their mirrors.
    xqtest::Board mirrored;
    mirrored.play("b2e2");
    const int reply = book->SearchBook(mirrored.pos, random);
    ASSERT_NE(reply, 0);
    EXPECT_TRUE(mirrored.pos.LegalAndSafe(reply));
    xqtest::Board listed;
    listed.play("h2e2");
    // Gathers the replies drawn after h2e2, each mirrored, so that the single reply given after
    // b2e2 can be looked up among them.
    std::set<int> listedReplies;
    for (int i = 0; i < 400; ++i) {
        listedReplies.insert(MirrorMove(book->SearchBook(listed.pos, random)));
    }
    EXPECT_TRUE(listedReplies.count(reply)) << IccsFromMove(reply);
}
