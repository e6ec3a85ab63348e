/*
 * Parses the arguments, loads the games through readRecord, and formats the whole listing in
 * memory before any of it reaches out. The PGN copy comes after the listing, in the same notation.
 * The exit code is 2 for bad arguments or an unusable record, and 1 when only the copy failed.
 */
#include "Commands.h"
#include "RecordFile.h"

#include "notation/MoveWriter.h"
#include "notation/Pgn.h"

#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>

// `riverline-cli record FILE.pgn`: reads every game of a record and prints its moves in a
// notation, each game followed by its final position; with --pgn writes them out again.
namespace cli {
namespace {

struct RecordOptions {
    std::string input;
    notation::Notation notation = notation::Notation::Iccs;
    std::string output;
};

bool parseOptions(const Args& args, RecordOptions& options, std::ostream& err) {
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        // An option in last place has no value, so it fails both option tests and, as it starts
        // with '-', falls to the final branch, which brings up the usage text. A second file name
        // ends there too, because input is already set.
        if (arg == "--notation" && hasValue) {
            const std::optional<notation::Notation> named = notation::notationNamed(args[++i]);
            if (!named) {
                err << "record: unknown notation '" << args[i]
                    << "' (iccs, wxf, chinese or vietnamese)\n";
                return false;
            }
            options.notation = *named;
        } else if (arg == "--pgn" && hasValue) {
            options.output = args[++i];
        } else if (options.input.empty() && !arg.empty() && arg[0] != '-') {
            options.input = arg;
        } else {
            return false;
        }
    }
    return !options.input.empty();
}

// Written beside the target and renamed over it, so that a reader never sees half a file.
bool writeFile(const std::string& path, const std::string& text) {
    const std::string temp = path + ".tmp";
    {
        // The inner block closes the stream before the rename. The flush brings a late write
        // error, such as a full disk, into the stream state while the target is still untouched.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

void printGame(const notation::GameRecord& game, notation::Notation notation, std::ostream& out) {
    const std::vector<std::string> written = notation::writeMoves(game.start, game.moves, notation);
    for (std::size_t ply = 0; ply < written.size(); ++ply) {
        // Red's move opens a line and black's closes it: with numbering from 1 and red to start,
        // moves A B C give "1. A B" and then "2. C". When black starts, ply 0 stands alone as "1.
        // ... A".
        if (game.redPlays(ply)) {
            out << game.moveNumberOf(ply) << ". ";
        } else if (ply == 0) {
            out << game.moveNumberOf(ply) << ". ... ";
        } else {
            out << ' ';
        }
        out << written[ply];
        if (!game.redPlays(ply) || ply + 1 == written.size()) {
            out << '\n';
        }
    }
    out << "fen " << toFen(game.finalPosition()) << '\n';
}

} // namespace

int runRecord(const Args& args, std::ostream& out, std::ostream& err) {
    RecordOptions options;
    if (!parseOptions(args, options, err)) {
        err << "usage: riverline-cli record FILE.pgn [--notation iccs|wxf|chinese|vietnamese]"
               " [--pgn OUT.pgn]\n";
        return 2;
    }
    std::vector<notation::GameRecord> games;
    if (!readRecord("record", options.input, games, err)) {
        return 2;
    }
    std::ostringstream listing;
    for (const notation::GameRecord& game : games) {
        printGame(game, options.notation, listing);
    }
    out << listing.str();
    if (!options.output.empty() &&
        !writeFile(options.output, notation::writePgn(games, options.notation))) {
        err << "record: cannot write " << options.output << "\n";
        return 1;
    }
    return 0;
}

} // namespace cli
