#pragma once

#include "game/Rules.h"

#include <array>
#include <cstdint>

// What one quiet move threatens, as the repetition rules weigh it: a check, or a chase of
// enemy pieces.
//
// Pieces are told apart by an identity number (0-63) that follows them from square to
// square, so that a chase of one piece is recognised while it flees; PieceIds maps the
// mailbox squares to identities (NO_ID on empty squares and for pieces past the 64th).
//
// A move of side S chases an enemy piece T when, in the position after it, some piece X of
// S could legally capture T and:
// - X did not attack T before the move (the move made the threat: X moved, or it was
//   unmasked, or a cannon gained its screen);
// - X is not a general, nor a soldier on its own side of the river;
// - T is not a general (that is a check), nor a soldier on its own side of the river;
// - T is not of X's kind able to take X back at once (an offered exchange);
// - T is unprotected: after X takes it, the other side has no legal capture on that
//   square; or T is a chariot and X a horse or a cannon, which chase it protected or not.
// A move that gives check is a check, whatever it also attacks.
struct PlyThreat {
    static constexpr std::uint8_t NO_ID = 0xFF;
    using PieceIds = std::array<std::uint8_t, Rules::SIZE>;

    bool check = false;
    std::uint64_t chased = 0; // identities of the chased pieces, one bit each

    // `after` is the position just after the move from -> to (a quiet move), `ids` its
    // identities. `after` is used for trial moves and left as it was.
    static PlyThreat of(Rules& after, const PieceIds& ids, Rules::Square from, Rules::Square to);
};
