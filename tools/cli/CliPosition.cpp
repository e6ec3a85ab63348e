#include "CliPosition.h"

namespace cli {

bool readPosition(const std::string& text, FenPosition& position, std::string& error) {
    return parseFen(text == "startpos" ? START_FEN : text, position, error);
}

BoardPosition setUpBoard(const FenPosition& position) {
    BoardPosition result;
    result.board = Board::createWithSkin(1);
    if (!result.board->setUpPosition(position)) {
        result.board.reset();
        return result;
    }
    result.toMove = position.redToMove ? result.board->getBottomHand() : result.board->getTopHand();
    return result;
}

} // namespace cli
