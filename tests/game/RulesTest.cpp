/*
 * Runs the rules through a full Board with its hands and pieces, where the core suite uses bare
 * cells. A FEN is parsed and set up on a board, checkCanMove works out the legal moves of one
 * hand, and the tests read them back from getLegalMoves as ICCS text. Other tests play moves
 * through a Hand and then ask about check. The later ones compare the board before and after a
 * search, since working out legal moves must leave pieces, lists and grid as they were.
 */
#include "GivesCheckCases.h"
#include "game/Board.h"
#include "game/Fen.h"
#include "game/Hand.h"
#include "game/Iccs.h"
#include "game/Perft.h"
#include "game/Piece.h"
#include "game/PieceType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace {

// The board owns the hands, so toMove is valid only while this struct keeps the board alive.
// Returning the struct by value is fine, because the board stays at its place on the heap.
struct SetUpBoard {
    std::unique_ptr<Board> board;
    Hand* toMove = nullptr;
};

SetUpBoard setUp(const std::string& fen) {
    FenPosition position;
    std::string error;
    EXPECT_TRUE(parseFen(fen, position, error)) << error;
    // Only the board is given here, so toMove stays null until the parsed side to move picks the
    // bottom hand for red or the top hand for green.
    SetUpBoard game{Board::createWithSkin(1)};
    EXPECT_TRUE(game.board->setUpPosition(position));
    game.toMove = position.redToMove ? game.board->getBottomHand() : game.board->getTopHand();
    return game;
}

// Legal destinations of the piece on the cell, as sorted ICCS moves.
std::set<std::string> legalFrom(SetUpBoard& game, const std::string& from) {
    const IccsMove cell = *parseIccs(from + from);
    // Must come before getLegalMoves, which holds the result of this call. The return value is
    // ignored because a side without moves is a valid answer here.
    game.board->checkCanMove(game.toMove);
    std::set<std::string> moves;
    // Pieces are matched by their cell. A cell that holds none of the side's pieces gives an empty
    // set, the same result as a pinned piece, so a wrong cell in a case that expects no moves
    // would go unnoticed.
    for (const auto& [piece, cells] : game.board->getLegalMoves()) {
        if (piece->getX() == cell.fromCol && piece->getY() == cell.fromRow) {
            for (const Cell& to : cells) {
                moves.insert(toIccs(IccsMove{cell.fromCol, cell.fromRow, to.col, to.row}));
            }
        }
    }
    return moves;
}

// Everything the rule code may touch, with the lists in a canonical order.
using Snapshot = std::tuple<std::string, std::vector<std::tuple<int, int, int>>,
                            std::vector<std::tuple<int, int, int>>, int, int>;

std::vector<std::tuple<int, int, int>> sortedCells(const std::vector<Piece*>& pieces) {
    std::vector<std::tuple<int, int, int>> cells;
    for (const Piece* p : pieces) {
        cells.emplace_back(p->getUniqueType(), p->getX(), p->getY());
    }
    // Sorting drops the list order, so a snapshot tells which pieces stand where but not whether a
    // list was reordered.
    std::sort(cells.begin(), cells.end());
    return cells;
}

Snapshot snapshot(const Board& board) {
    const Hand* bottom = board.getBottomHand();
    const Hand* top = board.getTopHand();
    // The last two fields pack two list sizes into one number: six in attackerList and five in
    // totList give 56. The sum is unambiguous while the first size stays below ten, and it covers
    // the sizes only, not which pieces are listed.
    return {toFen(board.toFenPosition(true)), sortedCells(bottom->pieceList()),
            sortedCells(top->pieceList()),
            static_cast<int>(bottom->attackerList().size() + 10 * bottom->totList().size()),
            static_cast<int>(top->attackerList().size() + 10 * top->totList().size())};
}

} // namespace

TEST(Rules, StartPositionSplitByKind) {
    // The same placement with each side to move: both must give the same split, so a rule that
    // treats the two directions of play differently shows up as a changed count.
    for (const char* fen : {START_FEN, "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/"
                                       "RNBAKABNR b - - 0 1"}) {
        SetUpBoard game = setUp(fen);
        ASSERT_TRUE(game.board->checkCanMove(game.toMove));
        std::map<int, int> byKind;
        int total = 0;
        for (const auto& [piece, cells] : game.board->getLegalMoves()) {
            EXPECT_EQ(piece->getColor(), game.toMove->getPieceColor());
            byKind[piece->getType()] += static_cast<int>(cells.size());
            total += static_cast<int>(cells.size());
        }
        // One entry for each piece of the side to move. The 44 moves are the sum of the kinds
        // below, with 24 of them from the two cannons.
        EXPECT_EQ(game.board->getLegalMoves().size(), 16u);
        EXPECT_EQ(total, 44);
        const std::map<int, int> expected = {{PIECE_XE, 4}, {PIECE_MA, 4},    {PIECE_BO, 4},
                                             {PIECE_XI, 2}, {PIECE_TUONG, 1}, {PIECE_PHAO, 24},
                                             {PIECE_TOT, 5}};
        EXPECT_EQ(byKind, expected) << fen;
    }
}

TEST(Rules, StartLayoutAndFenListPiecesAlike) {
    auto fromLayout = Board::createWithSkin(1);
    fromLayout->setUpStartPosition();
    SetUpBoard fromFen = setUp(START_FEN);
    // Compares piece by piece at the same index, since both ways of setting up must fill the hands
    // in the same order. The FEN comparison at the end could not show a difference in order.
    for (int i = 0; i < 16; ++i) {
        for (auto hand : {&Board::getBottomHand, &Board::getTopHand}) {
            const Piece* a = ((*fromLayout).*hand)()->getPieceAtIndex(i);
            const Piece* b = ((*fromFen.board).*hand)()->getPieceAtIndex(i);
            EXPECT_EQ(std::tuple(a->getUniqueType(), a->getX(), a->getY()),
                      std::tuple(b->getUniqueType(), b->getX(), b->getY()));
        }
    }
    EXPECT_EQ(toFen(fromLayout->toFenPosition(true)), START_FEN);
}

TEST(Rules, DestinationsOfOnePiece) {
    struct Case {
        const char* name;
        const char* fen;
        const char* from;
        std::set<std::string> moves;
    };
    // In the first case the horse on e1 has its legs e2 and f1 occupied, one by each colour. The
    // leg d1 is free and gives c2 and c0, while the leg e0 leads off the board.
    const Case cases[] = {
        {"horse legs blocked by either colour",
         "4k4/9/9/9/9/9/9/4P4/4Np3/3K5 w",
         "e1",
         {"e1c2", "e1c0"}},
        {"green horse, leg blocked",
         "4k4/4n4/4p4/9/9/9/9/9/9/3K5 b",
         "e8",
         {"e8c7", "e8c9", "e8g7", "e8g9"}},
        {"elephant stops at the river", "3k5/9/9/9/9/2B6/9/9/9/4K4 w", "c4", {"c4a2", "c4e2"}},
        {"elephant eye blocked", "3k5/9/9/9/9/6B2/5P3/9/9/4K4 w", "g4", {"g4i2"}},
        {"green elephant stays home", "3k5/9/9/9/2b6/9/9/9/9/4K4 b", "c5", {"c5a7", "c5e7"}},
        // a3 behind one screen; b0 adjacent; d0 behind two pieces.
        {"cannon screens", "3k5/9/9/9/9/9/n8/P8/5K3/CpNr5 w", "a0", {"a0a1", "a0a3"}},
        {"pinned chariot stays on the file",
         "4k4/9/9/9/4r4/9/9/4R4/9/4K4 w",
         "e2",
         {"e2e1", "e2e3", "e2e4", "e2e5"}},
        {"pinned horse cannot move", "4k4/9/9/9/9/9/9/9/4N4/4K4 w", "e1", {}},
        {"red soldier before the river", "3k5/9/9/9/9/9/4P4/9/9/5K3 w", "e3", {"e3e4"}},
        {"red soldier on row 4", "3k5/9/9/9/9/4P4/9/9/9/5K3 w", "e4", {"e4e5"}},
        {"red soldier across the river",
         "3k5/9/9/9/4P4/9/9/9/9/5K3 w",
         "e5",
         {"e5e6", "e5d5", "e5f5"}},
        {"red soldier on the last rank", "P2k5/9/9/9/9/9/9/9/9/5K3 w", "a9", {"a9b9"}},
        {"green soldier across the river",
         "3k5/9/9/9/9/4p4/9/9/9/5K3 b",
         "e4",
         {"e4e3", "e4d4", "e4f4"}},
        {"green soldier at home", "3k5/9/9/4p4/9/9/9/9/9/5K3 b", "e6", {"e6e5"}},
        {"general stays in the palace", "5k3/9/9/9/9/9/9/9/9/3K5 w", "d0", {"d0e0", "d0d1"}},
        {"general may not face the other", "4k4/9/9/9/9/9/9/9/9/3K5 w", "d0", {"d0d1"}},
        {"advisor in the palace", "3k5/9/9/9/9/9/9/9/4A4/5K3 w", "e1", {"e1d0", "e1d2", "e1f2"}},
    };
    for (const Case& c : cases) {
        SetUpBoard game = setUp(c.fen);
        EXPECT_EQ(legalFrom(game, c.from), c.moves) << c.name;
    }
}

TEST(Rules, CannonTests) {
    // Red cannon a0; a2 green chariot behind the screen a1, d0 red chariot, c0 empty.
    SetUpBoard game = setUp("3k5/9/9/9/9/9/9/r8/P8/C2RK4 w");
    Board& board = *game.board;
    ASSERT_NE(board.getPieceAdGrid(0, 0), nullptr);
    // Over the screen it takes the chariot, never its own soldier or chariot; it slides to
    // the empty cells before its own chariot.
    EXPECT_EQ(legalFrom(game, "a0"), (std::set<std::string>{"a0a2", "a0b0", "a0c0"}));
    // The capture on a2 was among the moves just listed, yet the chariot must still be there. Grid
    // arguments are column first, then row.
    EXPECT_EQ(board.getPieceTypeAtGrid(0, 2), GREEN_XE);
}

TEST(Rules, NoLegalMoveWithAndWithoutCheck) {
    struct Case {
        const char* name;
        const char* fen;
        bool attacked;
    };
    const Case cases[] = {
        {"stalemate", "3k5/5r3/9/9/9/9/9/4p4/9/4K4 w - - 0 1", false},
        {"mate", "5k3/9/4r4/9/9/R8/9/9/6n2/3AKA3 w - - 0 1", true},
    };
    for (const Case& c : cases) {
        SetUpBoard game = setUp(c.fen);
        EXPECT_FALSE(game.board->checkCanMove(game.toMove)) << c.name;
        EXPECT_EQ(game.board->isPlayerKingAttacked(game.toMove), c.attacked) << c.name;
        // A piece without moves keeps its entry with an empty list, so the size follows the hand
        // and not the mobility: one entry in the stalemate and four in the mate.
        EXPECT_EQ(game.board->getLegalMoves().size(), game.toMove->pieceList().size()) << c.name;
    }
}

TEST(Rules, AttackTests) {
    // Green general e9 faces the red general e0 once the red chariot on e4 steps aside.
    SetUpBoard game = setUp("4k4/9/9/9/9/4R4/9/9/9/4K4 w");
    Board& board = *game.board;
    Hand* red = board.getBottomHand();
    Hand* green = board.getTopHand();
    EXPECT_TRUE(board.isPlayerKingAttacked(green)); // the chariot sees the general
    // isPlayerKingAttacked takes the hand whose general is in question, whereas this call takes
    // the attacking hand and one of its pieces.
    EXPECT_TRUE(board.isEnemyKingAttacked(red, board.getPieceAdGrid(4, 4)));
    // Red's general is not attacked because the chariot on e4 stands between the two generals.
    EXPECT_FALSE(board.isPlayerKingAttacked(red));
    Piece* chariot = board.getPieceAdGrid(4, 4);
    // Stepping aside would let the generals face each other: the chariot keeps to its file.
    const std::set<std::string> moves = legalFrom(game, "e4");
    EXPECT_EQ(moves.count("e4d4"), 0u);
    EXPECT_EQ(moves.count("e4e8"), 1u);
    // Compares the pointer, not just the type, so the same piece object must still be on its cell
    // after the filter has run.
    EXPECT_EQ(board.getPieceAdGrid(4, 4), chariot);
    EXPECT_EQ(chariot->getX(), 4);
}

TEST(Rules, CheckAfterMoveCountsDiscoveredChecks) {
    // The core suite goes through the same table, which holds the board's answer and the core's to
    // one set of expectations.
    for (const GivesCheckCase& c : GIVES_CHECK_CASES) {
        SetUpBoard game = setUp(c.fen);
        const IccsMove m = *parseIccs(c.move);
        Piece* piece = game.board->getPieceAdGrid(m.fromCol, m.fromRow);
        ASSERT_NE(piece, nullptr) << c.name;
        // The check query looks at the position after the move, so the piece is fetched from its
        // source cell first and then moved at once. The pointer stays good for the query, which
        // needs to know which piece moved.
        game.toMove->movePieceToPos(m.toCol, m.toRow, piece, true);
        EXPECT_EQ(game.board->checkAttackedAfterPieceMoved(game.toMove, piece), c.check)
            << c.name << " " << c.move;
    }
}

TEST(Rules, TrialsLeaveTheBoardAsItWas) {
    for (const char* fen :
         {"r1bakab1r/9/1cn4c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C1N2/9/RNBAKAB1R b - - 0 1",
          "1rbaka2R/5r3/6n2/2p1p1p2/4P1bP1/PpC3Bc1/1nPR2P2/2N2AN2/1c2K1p2/2BAC4 w - - 0 1"}) {
        SetUpBoard game = setUp(fen);
        Board& board = *game.board;
        const Snapshot before = snapshot(board);
        // Both hands are worked out three times, whoever is to move, so anything left behind by
        // one pass has further passes in which to build up before the snapshots are compared.
        for (int i = 0; i < 3; ++i) {
            board.checkCanMove(board.getBottomHand());
            board.checkCanMove(board.getTopHand());
        }
        // The count itself is not under test; being above zero only shows that a search three
        // plies deep really ran.
        EXPECT_GT(perft(board, game.toMove, 3), 0u);
        EXPECT_EQ(snapshot(board), before) << fen;
        for (const Hand* hand : {board.getBottomHand(), board.getTopHand()}) {
            // A capture tried during the search must not be left recorded as a removed piece.
            EXPECT_EQ(hand->getLastRemovedPiece(), nullptr);
            for (const Piece* piece : hand->pieceList()) {
                // The piece's own coordinates and the grid must agree on the same object, which
                // the snapshot cannot show because it compares types and cells, not pointers.
                EXPECT_EQ(board.getPieceAdGrid(piece->getX(), piece->getY()), piece);
            }
        }
    }
}

TEST(Rules, TrialCaptureIsUndone) {
    SetUpBoard game = setUp("r2k5/9/9/9/9/9/9/9/9/R3K4 w");
    Board& board = *game.board;
    Hand* red = board.getBottomHand();
    Hand* green = board.getTopHand();
    Piece* chariot = board.getPieceAdGrid(0, 0);
    Piece* victim = board.getPieceAdGrid(0, 9);
    // Fixes the victim's index beforehand, so the later check can tell that it was not taken out
    // of the list and put back at another place.
    ASSERT_EQ(green->getPieceAtIndex(0), victim);
    // The legal filter tries the capture on the rules core: the pieces never move.
    EXPECT_EQ(legalFrom(game, "a0").count("a0a9"), 1u);
    EXPECT_EQ(green->getLastRemovedPiece(), nullptr);
    EXPECT_EQ(green->getTotalPiece(), 2);
    EXPECT_EQ(green->getPieceAtIndex(0), victim);
    EXPECT_EQ(board.getPieceAdGrid(0, 9), victim);
    EXPECT_EQ(board.getPieceAdGrid(0, 0), chariot);
    // An instant move through the hand is a move of the game: the victim is set aside.
    red->movePieceToPos(0, 9, chariot, true);
    // The piece count drops from two to one, but the captured piece can still be reached through
    // its hand.
    EXPECT_EQ(green->getLastRemovedPiece(), victim);
    EXPECT_EQ(green->getTotalPiece(), 1);
    EXPECT_EQ(board.getPieceAdGrid(0, 9), chariot);
    // Stops the test if no ply was recorded, since the next line reads the first one by index.
    ASSERT_EQ(board.getGame().plies().size(), 1u);
    EXPECT_EQ(board.getGame().plies()[0].captured, GREEN_XE);
    EXPECT_FALSE(board.isRedToMove());
}
