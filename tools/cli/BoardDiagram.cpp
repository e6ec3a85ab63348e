/*
 * Prints the ranks from 9 down to 0, using each cell value as an index into a string of letters.
 */
#include "BoardDiagram.h"

#include "game/PieceType.h"

#include <ostream>

namespace cli {
namespace {

// The letters follow the cell codes, so 0 gives 'R' and 7 gives 'r'.
char letterOf(int cell) {
    static const char LETTERS[] = "RCNKABPrcnkabp.";
    return cell >= 0 && cell <= EMPTY_GRID ? LETTERS[cell] : '?';
}

} // namespace

void printDiagram(const FenPosition& position, std::ostream& out) {
    for (int row = 9; row >= 0; --row) {
        out << row << " ";
        for (int col = 0; col < 9; ++col) {
            out << ' ' << letterOf(position.cells[row][col]);
        }
        out << "\n";
        if (row == 5) {
            out << "   ~~~~~~~~~~~~~~~~~\n";
        }
    }
    out << "   a b c d e f g h i\n";
}

} // namespace cli
