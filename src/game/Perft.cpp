#include "game/Perft.h"

#include "game/Board.h"
#include "game/Hand.h"
#include "game/Piece.h"

namespace {

struct Move {
    Piece* piece;
    Cell to;
};

// The legal moves of the side to move, copied out of the map before deeper levels
// rebuild it.
std::vector<Move> legalMovesOf(Board& board, Hand* hand) {
    board.checkCanMove(hand);
    std::vector<Move> moves;
    for (const auto& [piece, cells] : board.getLegalMoves()) {
        for (const Cell& cell : cells) {
            moves.push_back(Move{piece, cell});
        }
    }
    return moves;
}

std::uint64_t countAfter(Board& board, Hand* hand, const Move& move, int depth) {
    hand->movePieceToPos(move.to.col, move.to.row, move.piece, true);
    const Board::TrialState held = board.holdTrial(move.piece);
    const std::uint64_t count = perft(board, board.getOtherHand(hand), depth - 1);
    board.resumeTrial(held);
    board.revertGameState(hand, move.piece);
    return count;
}

} // namespace

std::uint64_t perft(Board& board, Hand* toMove, int depth) {
    if (depth <= 0) {
        return 1;
    }
    if (depth == 1) {
        board.checkCanMove(toMove);
        std::uint64_t count = 0;
        for (const auto& entry : board.getLegalMoves()) {
            count += entry.second.size();
        }
        return count;
    }
    std::uint64_t count = 0;
    for (const Move& move : legalMovesOf(board, toMove)) {
        count += countAfter(board, toMove, move, depth);
    }
    return count;
}

std::vector<DivideEntry> divide(Board& board, Hand* toMove, int depth) {
    std::vector<DivideEntry> entries;
    if (depth < 1) {
        return entries;
    }
    for (const Move& move : legalMovesOf(board, toMove)) {
        const IccsMove iccs{move.piece->getX(), move.piece->getY(), move.to.col, move.to.row};
        entries.push_back(DivideEntry{iccs, countAfter(board, toMove, move, depth)});
    }
    return entries;
}
