// A scripted UCI engine for the tests of the external engine client. It plays the first
// legal move of the position it is given, or misbehaves as its mode says:
//   fake-uci-engine [MODE [FILE]]
// (without arguments the mode is read from FAKE_UCI_MODE, for programs that run an engine
// by its path alone, and is good when that is unset)
//   good       offers variants (UCI_Variant with xiangqi), writes ranks from 1, and
//              refuses positions until the xiangqi variant is chosen
//   iccs       offers no variants and writes ranks from 0 (ICCS)
//   slow       as iccs, but names its move only when told to stop
//   hangs      answers the handshake, then is stuck on "go" for good
//   crashes    answers the handshake, then dies on "go"
//   crash-once dies on "go" when FILE does not exist (and creates it), else as iccs
//   illegal    answers "go" with a move of the side not to move
//   alternate  as iccs on the first "go", the third, ...; as illegal on the others
//   garbage    answers "go" with noise, an over-long line and "bestmove xyzzy"
//   floods     answers the handshake, then writes info lines without end
//   silent     never answers "uci"
// FILE, in every mode but crash-once: every line received is appended to it.
#include "ai/external/EngineMoveText.h"
#include "ai/external/RulesLine.h"
#include "game/Fen.h"
#include "game/Rules.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <chrono>
#include <thread>
#include <vector>

using external::RankBase;

namespace {

struct Setup {
    FenPosition position{};
    bool ok = false;
};

// "position fen FEN moves ..." or "position startpos moves ...", played on the rules core.
Setup readPosition(const std::string& line, RankBase base) {
    Setup setup;
    std::istringstream in(line);
    std::string word;
    in >> word >> word;
    std::string fen;
    if (word == "startpos") {
        fen = START_FEN;
        in >> word;
    } else {
        while (in >> word && word != "moves") {
            fen += (fen.empty() ? "" : " ") + word;
        }
    }
    std::string error;
    if (!parseFen(fen, setup.position, error)) {
        return setup;
    }
    TypeGrid grid;
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 9; ++c) {
            grid[r][c] = setup.position.cells[r][c];
        }
    }
    Rules rules(grid);
    bool red = setup.position.redToMove;
    while (in >> word) {
        const std::optional<Move> move = external::parseEngineMove(word, base);
        if (!move || move->isNone()) {
            return setup;
        }
        rules.makeMove(Rules::squareOf(move->from.col, move->from.row),
                       Rules::squareOf(move->to.col, move->to.row));
        red = !red;
    }
    const TypeGrid after = rules.grid();
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 9; ++c) {
            setup.position.cells[r][c] = after[r][c];
        }
    }
    setup.position.redToMove = red;
    setup.ok = true;
    return setup;
}

// The first legal move of a side, in grid order.
Move firstMove(const FenPosition& position, bool red) {
    TypeGrid grid;
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 9; ++c) {
            grid[r][c] = position.cells[r][c];
        }
    }
    Rules rules(grid);
    Move found = Move::none();
    rules.forEachLegalMove(red ? COLOR_RED : COLOR_GREEN, [&](Rules::Square from, Rules::Square to) {
        if (found.isNone()) {
            found = Move{Rules::cellOf(from), Rules::cellOf(to)};
        }
    });
    return found;
}

} // namespace

int main(int argc, char** argv) {
    const char* fromEnvironment = std::getenv("FAKE_UCI_MODE");
    const std::string mode = argc > 1 ? argv[1] : fromEnvironment ? fromEnvironment : "good";
    const std::string file = argc > 2 ? argv[2] : "";
    std::string behaviour = mode;
    if (mode == "crash-once") {
        if (std::ifstream(file).good()) {
            behaviour = "iccs";
        } else {
            std::ofstream(file) << "crashed\n";
            behaviour = "crashes";
        }
    }
    const bool variants = behaviour == "good";
    int searches = 0;
    const RankBase base = variants ? RankBase::One : RankBase::Zero;
    std::ofstream log;
    if (mode != "crash-once" && !file.empty()) {
        log.open(file, std::ios::app);
    }
    bool xiangqi = !variants;
    Setup setup;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (log.is_open()) {
            log << line << std::endl;
        }
        std::istringstream in(line);
        std::string command;
        in >> command;
        if (command == "uci") {
            if (behaviour == "silent") {
                continue;
            }
            std::cout << "Fake engine, not a UCI line\n";
            std::cout << "id name Fake " << mode << "\nid author tests\n";
            if (variants) {
                std::cout << "option name UCI_Variant type combo default chess var chess var "
                             "xiangqi var shogi\n";
            }
            std::cout << "uciok" << std::endl;
        } else if (command == "setoption") {
            xiangqi = xiangqi || line == "setoption name UCI_Variant value xiangqi";
        } else if (command == "isready") {
            std::cout << "readyok" << std::endl;
        } else if (command == "position") {
            setup = xiangqi ? readPosition(line, base) : Setup{};
        } else if (command == "go") {
            if (behaviour == "hangs") {
                // Stuck for good: reads nothing more, not even the end of its input.
                for (;;) {
                    std::this_thread::sleep_for(std::chrono::seconds(1));
                }
            }
            if (behaviour == "crashes") {
                std::abort();
            }
            if (behaviour == "floods") {
                for (;;) {
                    std::cout << "info depth 1 score cp 0 nodes 1\n";
                    if (!std::cout) {
                        return 1;
                    }
                }
            }
            if (behaviour == "garbage") {
                std::cout << "info depth banana score cp\n" << std::string(200000, 'x') << "\n"
                          << "bestmove xyzzy" << std::endl;
                continue;
            }
            if (!setup.ok) {
                std::cout << "bestmove e2e4" << std::endl; // a chess move: no xiangqi set up
                continue;
            }
            ++searches;
            const bool wrongSide =
                behaviour == "illegal" || (behaviour == "alternate" && searches % 2 == 0);
            const bool red = setup.position.redToMove;
            const Move move = firstMove(setup.position, wrongSide ? !red : red);
            const std::string text = external::formatEngineMove(move, base);
            if (!move.isNone()) {
                std::cout << "info depth 1 score cp 12 pv " << text << " zz99\n";
            }
            if (behaviour == "slow") {
                std::cout.flush();
                while (std::getline(std::cin, line) && line != "stop") {
                }
            }
            std::cout << "bestmove " << (move.isNone() ? "(none)" : text) << std::endl;
        } else if (command == "quit") {
            return 0;
        }
    }
    return 0;
}
