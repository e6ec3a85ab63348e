/*
 * Runs perft and divide on a Rules copy made from the board, passing the hand's colour as side to
 * move.
 */
#include "game/Perft.h"

#include "game/Board.h"
#include "game/Hand.h"

std::uint64_t perft(Board& board, Hand* toMove, int depth) {
    Rules rules = board.makeRules();
    return perft(rules, toMove->getPieceColor(), depth);
}

std::vector<DivideEntry> divide(Board& board, Hand* toMove, int depth) {
    Rules rules = board.makeRules();
    return divide(rules, toMove->getPieceColor(), depth);
}
