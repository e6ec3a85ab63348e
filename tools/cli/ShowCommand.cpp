#include "CliPosition.h"
#include "Commands.h"

#include "game/PieceType.h"

#include <ostream>

namespace cli {
namespace {

// Red in upper case, black in lower case, '.' for an empty cell.
char letterOf(int cell) {
    static const char LETTERS[] = "RCNKABPrcnkabp.";
    return cell >= 0 && cell <= EMPTY_GRID ? LETTERS[cell] : '?';
}

} // namespace

int runShow(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) {
        err << "usage: riverline-cli show FEN|startpos\n";
        return 2;
    }
    FenPosition position;
    std::string error;
    if (!readPosition(args[1], position, error)) {
        err << "bad FEN: " << error << "\n";
        return 2;
    }
    for (int row = 9; row >= 0; --row) {
        out << row << " ";
        for (int col = 0; col < 9; ++col) {
            out << ' ' << letterOf(position.cells[row][col]);
        }
        out << "\n";
        if (row == 5) {
            out << "   -----------------\n";
        }
    }
    out << "   a b c d e f g h i\n";
    out << (position.redToMove ? "red" : "black") << " to move\n";
    return 0;
}

} // namespace cli
