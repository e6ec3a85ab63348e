/*
 * Counts move-tree leaves and tests single moves for king safety by playing them on the board
 * arrays. A scoped object plays each move and takes it back, so deeper generation sees the changed
 * board and the caller gets it back unchanged. Hash key, material index and repetition stack are
 * not updated meanwhile.
 */
#include "ai/haqikid/State.h"

namespace haqikid {
namespace {

// A move played on the board arrays alone (no game state) for as long as it lives.
class BoardTrial {
public:
    explicit BoardTrial(Move m)
        : from_(moveFrom(m)), to_(moveTo(m)), moved_(S.at(from_)), taken_(S.at(to_)) {
        S.at(from_) = 0;
        S.at(to_) = static_cast<std::uint8_t>(moved_);
        S.pos[moved_] = static_cast<std::uint8_t>(to_);
        if (taken_ != 0) {
            S.pos[taken_] = CAPTURED;
        }
    }
    ~BoardTrial() {
        S.pos[moved_] = static_cast<std::uint8_t>(from_);
        S.at(from_) = static_cast<std::uint8_t>(moved_);
        S.at(to_) = static_cast<std::uint8_t>(taken_);
        if (taken_ != 0) {
            S.pos[taken_] = static_cast<std::uint8_t>(to_);
        }
    }
    BoardTrial(const BoardTrial&) = delete;
    BoardTrial& operator=(const BoardTrial&) = delete;

private:
    int from_, to_, moved_, taken_;
};

std::uint64_t perftFrom(int side, int depth, Move* slots) {
    Move* mid = slots + NODE_SLOTS / 2;
    Move* first = mid;
    Move* end = mid;
    if (!generateMoves(side, mid, first, end, false)) {
        return 0; // only reachable from an illegal position
    }
    std::uint64_t count = 0;
    for (Move* m = first; m < end; ++m) {
        BoardTrial trial(*m);
        // The king's square is read after the move, because the king may be the piece that moved.
        if (!StupidInCheck(side, S.pos[side])) {
            // Children fill the next NODE_SLOTS block, so the list being walked here stays intact.
            count += depth == 1 ? 1 : perftFrom(side ^ 48, depth - 1, slots + NODE_SLOTS);
        }
    }
    return count;
}

} // namespace

bool keepsKingSafe(int side, Move m) {
    BoardTrial trial(m);
    return !StupidInCheck(side, S.pos[side]);
}

std::uint64_t perft(int depth) {
    if (depth <= 0) {
        return 1;
    }
    // Each ply takes one block of moveStack, which has room for MAX_LEVEL blocks.
    if (depth > MAX_LEVEL) {
        return 0;
    }
    return perftFrom(S.Side, depth, S.moveStack.data());
}

} // namespace haqikid
