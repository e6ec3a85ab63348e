#pragma once

#include "game/Fen.h"
#include "game/Move.h"
#include "notation/Notation.h"

#include <cstddef>
#include <string>
#include <vector>

// The entries of a move list: each move written in a notation where it was played, with a
// mark when it gives check ("†") or mate ("#"), and the number of the move it belongs to.
// A list grows one move at a time as a game goes on, so extending it writes only the new
// moves; a change anywhere before the end (an undo, another game, another notation) writes
// it again from the start.
namespace notation {

inline constexpr const char* CHECK_MARK = "\xE2\x80\xA0"; // †
inline constexpr const char* MATE_MARK = "#";

struct MoveListEntry {
    std::string text;          // the move and its mark
    std::size_t moveNumber = 1; // 1 for the first move of each side
    bool red = true;           // red plays it
};

class MoveList {
public:
    // Brings the list to the game: the start and the moves played from it. Moves after the
    // first one that is not legal are left out. True when the entries changed.
    bool update(const FenPosition& start, const std::vector<Move>& moves, Notation notation);

    const std::vector<MoveListEntry>& entries() const { return entries_; }
    // The position after the entries' moves.
    const FenPosition& position() const { return position_; }

private:
    void restart(const FenPosition& start, Notation notation);

    FenPosition start_{};
    Notation notation_ = Notation::Wxf;
    bool started_ = false;
    std::vector<Move> moves_;
    std::vector<MoveListEntry> entries_;
    FenPosition position_{};
    // A move was refused as not legal in this update: nothing after it is written.
    bool stopped_ = false;
};

} // namespace notation
