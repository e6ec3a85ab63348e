/*
 * Prints the legal moves of one position as sorted ICCS text, one per line. A wrong argument count
 * or an unreadable position returns 2, and a position no board can be set up from returns 1.
 */
#include "CliPosition.h"
#include "Commands.h"

#include "game/Iccs.h"
#include "game/Piece.h"

#include <algorithm>
#include <ostream>

namespace cli {

int runMoves(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) {
        err << "usage: riverline-cli moves FEN|startpos\n";
        return 2;
    }
    const std::optional<FenPosition> position = readPositionArgument(args[1], err);
    if (!position) {
        return 2;
    }
    BoardPosition setUp = setUpBoard(*position);
    if (!setUp.board) {
        err << "the position cannot be set up on a board\n";
        return 1;
    }
    setUp.board->checkCanMove(setUp.toMove);
    std::vector<std::string> moves;
    for (const auto& [piece, cells] : setUp.board->getLegalMoves()) {
        for (const Cell& cell : cells) {
            moves.push_back(toIccs(IccsMove{piece->getX(), piece->getY(), cell.col, cell.row}));
        }
    }
    // Sorting keeps the output independent of the order in which the board lists its pieces.
    std::sort(moves.begin(), moves.end());
    for (const std::string& move : moves) {
        out << move << "\n";
    }
    return 0;
}

} // namespace cli
