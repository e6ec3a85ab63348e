/*
 * Keeps the base class's record of the game (FEN, moves, side to move) in step with what the
 * derived engine has loaded, and lists the engines on offer.
 */
#include "UciEngine.h"

#include "CliPosition.h"

namespace cli {

void UciEngine::newGame() {
    startGame();
    fen_ = "startpos";
    moves_.clear();
    redToMove_ = true;
}

bool UciEngine::setPosition(const std::string& fen, const std::vector<std::string>& moves,
                            std::string& error) {
    FenPosition position;
    if (!readPlayablePosition(fen, position, error)) {
        error = "bad fen: " + error;
        return false;
    }
    if (!load(position, moves, error)) {
        FenPosition previous;
        std::string ignored;
        readPlayablePosition(fen_, previous, ignored);
        load(previous, moves_, ignored);
        return false;
    }
    // Recorded only after load succeeds, because the failure path above replays these fields.
    fen_ = fen;
    moves_ = moves;
    // Each move flips the side: a red-to-move FEN with three moves gives true == false, so black
    // is to move.
    redToMove_ = position.redToMove == (moves.size() % 2 == 0);
    return true;
}

bool UciEngine::redToMove() const {
    return redToMove_;
}

std::vector<UciEngineEntry> uciEngines() {
    return {{"XQWLight", makeXqwlightUciEngine}, {"HaQiKiD", makeHaqikidUciEngine}};
}

} // namespace cli
