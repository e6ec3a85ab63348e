/*
 * Requires exactly one argument after the command name, turns it into a position, and prints the
 * diagram followed by the side to move; any failure returns 2.
 */
#include "BoardDiagram.h"
#include "CliPosition.h"
#include "Commands.h"

#include <ostream>

namespace cli {

int runShow(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) {
        err << "usage: riverline-cli show FEN|startpos\n";
        return 2;
    }
    const std::optional<FenPosition> position = readPositionArgument(args[1], err);
    if (!position) {
        return 2;
    }
    printDiagram(*position, out);
    out << (position->redToMove ? "red" : "black") << " to move\n";
    return 0;
}

} // namespace cli
