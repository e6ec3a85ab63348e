#pragma once

#include "game/Fen.h"
#include "game/Move.h"
#include "game/Rules.h"

namespace external {

// A position and the moves played from it, held on the rules core so that every move an
// engine names can be checked before anyone believes it.
class RulesLine {
public:
    explicit RulesLine(const FenPosition& start);

    // The move is the side to move's and legal: play it and return true. Otherwise the
    // position stays and the answer is false.
    bool play(const Move& move);
    bool isLegal(const Move& move);
    bool hasLegalMove();
    bool redToMove() const { return redToMove_; }

private:
    Rules rules_;
    bool redToMove_;
};

} // namespace external
