/*
 * Turns text into a checked position, and a position into a board with its side to move.
 */
#include "CliPosition.h"

#include "game/PositionPolicy.h"

#include <ostream>

namespace cli {

bool readPlayablePosition(const std::string& text, FenPosition& position, std::string& error) {
    // The policy is checked only once the text has parsed, so error comes from the first step that
    // failed.
    return parseFen(text == "startpos" ? START_FEN : text, position, error) &&
           checkPlayable(position, error);
}

std::optional<FenPosition> readPositionArgument(const std::string& text, std::ostream& err) {
    FenPosition position;
    std::string error;
    if (!readPlayablePosition(text, position, error)) {
        err << "bad FEN: " << error << "\n";
        return std::nullopt;
    }
    return position;
}

BoardPosition setUpBoard(const FenPosition& position) {
    BoardPosition result;
    result.board = Board::createWithSkin(1);
    // A refused position leaves both members null, so test board before using toMove.
    if (!result.board->setUpPosition(position)) {
        result.board.reset();
        return result;
    }
    result.toMove = position.redToMove ? result.board->getBottomHand() : result.board->getTopHand();
    return result;
}

} // namespace cli
