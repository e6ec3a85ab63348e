/*
 * Keeps the written moves of a game in step with a growing list of board moves. update restarts
 * when the moves already accepted no longer begin its input, then writes, plays and marks the rest
 * one by one; moves_, entries_ and position_ advance together.
 */
#include "notation/MoveList.h"

#include "game/PieceType.h"
#include "game/Rules.h"
#include "notation/MoveWriter.h"
#include "notation/PositionMoves.h"

#include <algorithm>

namespace notation {

namespace {

bool samePosition(const FenPosition& a, const FenPosition& b) {
    return a.redToMove == b.redToMove && a.cells == b.cells;
}

// "†" when the move leaves the other side in check, "#" when it has no move left either.
std::string markAfter(const FenPosition& after) {
    Rules rules(after.cells);
    const int toMove = after.redToMove ? COLOR_RED : COLOR_GREEN;
    // A side without legal moves that is not in check gets no mark.
    if (!rules.isGeneralAttacked(toMove)) {
        return {};
    }
    return rules.hasLegalMove(toMove) ? CHECK_MARK : MATE_MARK;
}

} // namespace

void MoveList::restart(const FenPosition& start, Notation notation) {
    start_ = start;
    notation_ = notation;
    started_ = true;
    moves_.clear();
    entries_.clear();
    position_ = start;
    stopped_ = false;
}

bool MoveList::update(const FenPosition& start, const std::vector<Move>& moves,
                      Notation notation) {
    // The size test must come before std::equal, which would otherwise read past the end of a
    // shorter list.
    const bool extends = started_ && notation == notation_ && samePosition(start, start_) &&
                         moves.size() >= moves_.size() &&
                         std::equal(moves_.begin(), moves_.end(), moves.begin());
    bool changed = false;
    stopped_ = false;
    if (!extends) {
        changed = started_ && !entries_.empty();
        restart(start, notation);
    }
    // moves_ holds only accepted moves, so a refused move is tried again on the next update.
    for (std::size_t i = moves_.size(); i < moves.size() && !stopped_; ++i) {
        const Move move = moves[i];
        std::string text = writeMove(position_, move, notation);
        if (text.empty()) {
            stopped_ = true;
            break;
        }
        MoveListEntry entry;
        const std::size_t ply = entries_.size();
        entry.red = position_.redToMove;
        // With red starting, plies 0 and 1 are move 1; with black starting, ply 0 is move 1 and
        // ply 1 is already move 2.
        entry.moveNumber = (ply + (start_.redToMove ? 0 : 1)) / 2 + 1;
        play(position_, move);
        entry.text = std::move(text) + markAfter(position_);
        entries_.push_back(std::move(entry));
        moves_.push_back(move);
        changed = true;
    }
    return changed;
}

} // namespace notation
