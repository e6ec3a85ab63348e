#include "notation/MoveReader.h"
#include "notation/MoveWriter.h"
#include "notation/PositionMoves.h"

#include <gtest/gtest.h>

#include "game/PieceType.h"

#include <algorithm>
#include <random>

using namespace notation;

// Every legal move of every position along seeded random games, written in each notation,
// reads back as that same move: no two moves of a position share a written form. And a move
// is legal by itself exactly when it is among the position's legal moves.
TEST(NotationRoundTrip, EveryLegalMoveAlongRandomGamesReadsBackInEveryNotation) {
    const char* const starts[] = {
        START_FEN,
        // Soldiers across the river on both sides, so that they crowd files as they go.
        "4k4/9/9/P1P1P1P1P/p1p1p1p1p/9/9/9/9/3K5 w",
        // Doubled heavy pieces.
        "2bak4/4a4/4b4/1R7/9/9/1R4r2/6r2/4A4/4KAB2 w",
    };
    std::mt19937 random(20261225);
    for (const char* start : starts) {
        for (int game = 0; game < 6; ++game) {
            FenPosition position{};
            std::string error;
            ASSERT_TRUE(parseFen(start, position, error)) << error;
            for (int ply = 0; ply < 120; ++ply) {
                const std::vector<Move> moves = legalMoves(position);
                if (moves.empty()) {
                    break;
                }
                for (const Move& move : moves) {
                    for (Notation notation : ALL_NOTATIONS) {
                        const std::string text = writeMove(position, move, notation);
                        ASSERT_FALSE(text.empty());
                        const std::optional<Move> read = readMove(position, text, notation, error);
                        ASSERT_TRUE(read.has_value()) << toFen(position) << " " << text << ": " << error;
                        ASSERT_EQ(*read, move) << toFen(position) << " " << text;
                    }
                }
                // The single-move legality test agrees with the list of legal moves.
                if (ply % 4 == 0) {
                    for (int from = 0; from < 90; ++from) {
                        const int piece = position.cells[from / 9][from % 9];
                        if (piece == EMPTY_GRID || (colorOfUnique(piece) == COLOR_RED) != position.redToMove) {
                            continue;
                        }
                        for (int to = 0; to < 90; ++to) {
                            const Move move{{from % 9, from / 9}, {to % 9, to / 9}};
                            const bool listed = std::find(moves.begin(), moves.end(), move) != moves.end();
                            ASSERT_EQ(isLegal(position, move), listed) << toFen(position);
                        }
                    }
                }
                play(position, moves[random() % moves.size()]);
            }
        }
    }
}
