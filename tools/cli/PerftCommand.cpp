/*
 * Counts the leaves of the move tree below a position to a fixed depth, as one total or, when the
 * command is divide, split by first move. The arguments are checked before the position is read,
 * and the rule set is chosen last. Each rule set hands back an optional count, so one check at the
 * end covers them all. Usage errors and unreadable positions return 2; a position the chosen rules
 * cannot take returns 1.
 */
#include "CliPosition.h"
#include "Commands.h"

#include "game/Perft.h"

#include <algorithm>
#include <charconv>
#include <ostream>

namespace cli {
namespace {

constexpr int MAX_DEPTH = 20;

// The whole text must be the number: "5" passes, "5x" fails because parsing stops before the end,
// and "21" fails on the upper bound. depth may already be overwritten when this returns false.
bool readDepth(const std::string& text, int& depth) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, depth);
    return ec == std::errc() && ptr == end && depth >= 0 && depth <= MAX_DEPTH;
}

void usage(std::ostream& err, const std::string& command) {
    err << "usage: riverline-cli " << command
        << " FEN|startpos DEPTH [--rules board|xqwlight|haqikid]\n";
}

} // namespace

// Gives no count when the board cannot be set up, which runPerft reports as the rules not being
// available.
std::optional<std::uint64_t> perftBoard(const FenPosition& position, int depth) {
    BoardPosition setUp = setUpBoard(position);
    if (!setUp.board) {
        return std::nullopt;
    }
    return perft(*setUp.board, setUp.toMove, depth);
}

int runPerft(const Args& args, std::ostream& out, std::ostream& err) {
    const std::string command = args.empty() ? "perft" : args[0];
    std::string rules = "board";
    std::vector<std::string> positional;
    // Index 0 is the command name. --rules may stand before, between or after the positional
    // arguments, and the last one given wins.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--rules") {
            if (i + 1 >= args.size()) {
                usage(err, command);
                return 2;
            }
            rules = args[++i];
        } else {
            positional.push_back(args[i]);
        }
    }
    int depth = 0;
    if (positional.size() != 2 || !readDepth(positional[1], depth) ||
        (rules != "board" && rules != "xqwlight" && rules != "haqikid")) {
        usage(err, command);
        return 2;
    }
    const std::optional<FenPosition> read = readPositionArgument(positional[0], err);
    if (!read) {
        return 2;
    }
    const FenPosition& position = *read;

    if (command == "divide") {
        if (rules != "board") {
            err << "divide walks the board's rules only\n";
            return 2;
        }
        BoardPosition setUp = setUpBoard(position);
        if (!setUp.board) {
            err << "the position cannot be set up on a board\n";
            return 1;
        }
        if (depth == 0) {
            // No move is made at depth 0: the one leaf is the position itself, as in perft.
            out << "1\n";
            return 0;
        }
        std::vector<DivideEntry> entries = divide(*setUp.board, setUp.toMove, depth);
        std::vector<std::pair<std::string, std::uint64_t>> lines;
        std::uint64_t total = 0;
        for (const DivideEntry& entry : entries) {
            lines.emplace_back(toIccs(entry.move), entry.count);
            total += entry.count;
        }
        std::sort(lines.begin(), lines.end());
        for (const auto& [move, count] : lines) {
            out << move << ": " << count << "\n";
        }
        out << "moves: " << lines.size() << "\n" << total << "\n";
        return 0;
    }

    std::optional<std::uint64_t> count;
    if (rules == "board") {
        count = perftBoard(position, depth);
    } else if (rules == "xqwlight") {
        count = perftXqwlight(position, depth);
    } else {
        count = perftHaqikid(position, depth);
    }
    if (!count) {
        err << "rules " << rules << " not available\n";
        return 1;
    }
    out << *count << "\n";
    return 0;
}

} // namespace cli
