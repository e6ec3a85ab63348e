// riverline-cli: command-line front door to the rules, the engines and the text game.
#include "Commands.h"

#include "log/Log.h"

#include <iostream>

namespace {

// The caller chooses the stream and main the exit code: standard output with 0 when help was asked
// for, standard error with 2 when the command line is wrong, so a mistake puts no usage text into
// piped output.
void usage(std::ostream& err) {
    err << "usage: riverline-cli [--verbose] COMMAND ...\n"
           "  perft FEN|startpos DEPTH [--rules board|xqwlight|haqikid]\n"
           "        count the positions DEPTH moves ahead under one set of rules\n"
           "  divide FEN|startpos DEPTH\n"
           "        the same count split by first move, under the board's rules\n"
           "  moves FEN|startpos\n"
           "        list the legal moves of the side to move, in ICCS coordinates\n"
           "  show FEN|startpos\n"
           "        print the position as a text board\n"
           "  uci [--assets DIR]\n"
           "        speak UCI on standard input and output with the game's engines\n"
           "  xboard [--assets DIR]\n"
           "        speak the xboard protocol (for XBoard) with the same engines\n"
           "  play [options]\n"
           "        play a text game against the computer or between two players; options:\n"
           "        --engine xqwlight|haqikid, --level 0-8, --ai-first, --two-player,\n"
           "        --data-dir DIR, --assets DIR\n"
           "  bench [--engine xqwlight|haqikid] [DEPTH]\n"
           "        search a fixed set of positions; node counts and speed\n"
           "  record FILE.pgn [--notation iccs|wxf|chinese|vietnamese] [--pgn OUT.pgn]\n"
           "        print each game's moves in a notation and its final position; --pgn\n"
           "        writes the games as PGN in that notation\n"
           "  analyse FEN|startpos [--engine xqwlight|haqikid|PATH] [--movetime MS] [--depth N]\n"
           "        the score from red's view and the best line, by any engine\n"
           "  review FILE.pgn [--engine xqwlight|haqikid|PATH] [--movetime MS] [--depth N]\n"
           "        each move's score from red's view, mistakes and blunders marked\n"
           "A FEN is one argument (quote it).\n";
}

} // namespace

int main(int argc, char** argv) {
    cli::Args args;
    // Counting starts at 1 because argv[0] is the program name. The --verbose flag is taken out
    // wherever it stands, even behind the command: "perft startpos 3 --verbose" leaves three
    // arguments, so the size checks below never count it.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--verbose") {
            rl::log::setVerbose(true);
        } else {
            args.push_back(arg);
        }
    }
    if (args.empty()) {
        usage(std::cerr);
        return 2;
    }
    // The reference stays valid because args is not changed after this point.
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        usage(std::cout);
        return 0;
    }
    // Both names share one function, which can tell them apart because args still holds the
    // command name at index 0.
    if (command == "perft" || command == "divide") {
        return cli::runPerft(args, std::cout, std::cerr);
    }
    if (command == "moves") {
        return cli::runMoves(args, std::cout, std::cerr);
    }
    if (command == "show") {
        return cli::runShow(args, std::cout, std::cerr);
    }
    // Only the bare command or exactly "--assets DIR" is accepted. For "uci --assets" the size is
    // 2, so this test fails, no later name matches and control reaches the usage text. The check
    // sits here because runUci gets neither args nor an error stream.
    if (command == "uci" && (args.size() == 1 || (args.size() == 3 && args[1] == "--assets"))) {
        return cli::runUci(std::cin, std::cout, args.size() == 3 ? args[2] : "");
    }
    if (command == "xboard" &&
        (args.size() == 1 || (args.size() == 3 && args[1] == "--assets"))) {
        return cli::runXboard(std::cin, std::cout, args.size() == 3 ? args[2] : "");
    }
    if (command == "bench") {
        return cli::runBench(args, std::cout, std::cerr);
    }
    if (command == "analyse") return cli::runAnalyse(args, std::cout, std::cerr);
    if (command == "review") return cli::runReview(args, std::cout, std::cerr);
    if (command == "play") {
        return cli::runPlay(args, std::cin, std::cout, std::cerr);
    }
    if (command == "record") {
        return cli::runRecord(args, std::cout, std::cerr);
    }
    // Reached by an unknown command, and by uci or xboard with arguments of the wrong shape.
    usage(std::cerr);
    return 2;
}
