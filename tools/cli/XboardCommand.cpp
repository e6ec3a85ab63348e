#include "CliPosition.h"
#include "CommandLoop.h"
#include "Commands.h"
#include "RankDialect.h"
#include "UciEngine.h"
#include "XboardClock.h"

#include <algorithm>
#include <atomic>
#include <istream>
#include <mutex>
#include <ostream>
#include <sstream>
#include <thread>

// The xboard (CECP version 2) loop: reads commands from in, writes replies to out. The game
// is a start position and the moves since; the engine searches on a thread of its own, so
// that "?", "ping", "time" and "otim" are answered while it thinks. Commands that change
// the game first stop a running search and drop its move. Moves are ICCS with ranks 0-9,
// as XBoard writes them for a board of ten ranks; red is XBoard's white.
namespace cli {
namespace {

constexpr int MAX_DEPTH = 63;

// The text after the first word, as it stands.
std::string restOf(const std::string& line) {
    const std::size_t start = line.find_first_not_of(" \t");
    const std::size_t gap = line.find_first_of(" \t", start);
    const std::size_t rest = gap == std::string::npos ? gap : line.find_first_not_of(" \t", gap);
    return rest == std::string::npos ? "" : line.substr(rest);
}

bool parseInt(const std::string& text, long long low, long long high, long long& value) {
    if (text.empty() || text.size() > 18) {
        return false;
    }
    std::size_t used = 0;
    try {
        value = std::stoll(text, &used);
    } catch (...) {
        return false;
    }
    if (used != text.size()) {
        return false;
    }
    value = std::clamp(value, low, high);
    return true;
}

class XboardSession {
public:
    XboardSession(std::istream& in, std::ostream& out, const std::string& assets)
        : in_(in), out_(out), bookFile_(bookPathUnder(assets)) {}
    ~XboardSession() { finishSearch(true); }

    int run() {
        select(uciEngines().front().name);
        readCommands(in_, [this](const std::vector<std::string>& w, const std::string& line) {
            handle(w, line);
        });
        finishSearch(true);
        return 0;
    }

private:
    void say(const std::string& line) { out_.say(line); }

    void select(const std::string& name) {
        for (const UciEngineEntry& entry : uciEngines()) {
            if (entry.name != name) {
                continue;
            }
            std::unique_ptr<UciEngine> next = entry.make();
            next->setBook(book_);
            next->loadBook(bookFile_);
            if (engine_) {
                next->setDepth(engine_->depth());
            }
            engine_ = std::move(next);
            engine_->seedRandom(seed_);
            return;
        }
        say("Error (unknown engine): " + name);
    }

    // Stops the running search and waits for it; drop: its move is not played.
    void finishSearch(bool drop) {
        if (worker_.joinable()) {
            drop_ = drop;
            stop_ = true;
            worker_.join();
        }
        stop_ = false;
        drop_ = false;
    }

    bool redToMove() const { return startRedToMove_ == (moves_.size() % 2 == 0); }

    // Sets the engine to the game; false when a move of it is refused (not expected: every
    // move was checked when it came).
    bool loadGame() {
        std::string ignored;
        return engine_->setPosition(startFen_, moves_, ignored);
    }

    void newGame(const std::string& fen, bool redToMove) {
        startFen_ = fen;
        startRedToMove_ = redToMove;
        moves_.clear();
        loadGame();
    }

    void features() {
        say("feature done=0");
        say("feature myname=\"Riverline\" variants=\"xiangqi\" setboard=1 usermove=1 ping=1 "
            "playother=1 time=1 draw=0 sigint=0 sigterm=0 reuse=1 analyze=0 colors=0 "
            "san=0 ics=0 name=0 pause=0 nps=0 debug=1 memory=0 smp=0");
        std::string engines = "feature option=\"Engine -combo ";
        bool first = true;
        for (const UciEngineEntry& entry : uciEngines()) {
            engines += std::string(first ? "*" : " /// ") + entry.name;
            first = false;
        }
        say(engines + "\"");
        say("feature option=\"Book -check 1\"");
        say("feature option=\"Seed -spin 0 0 2147483647\"");
        say("feature done=1");
    }

    void handle(const std::vector<std::string>& w, const std::string& line) {
        const std::string& cmd = w[0];
        if (cmd == "protover") {
            features();
        } else if (cmd == "xboard" || cmd == "accepted" || cmd == "rejected" || cmd == "hard" ||
                   cmd == "easy" || cmd == "random" || cmd == "computer" || cmd == "name" ||
                   cmd == "rating" || cmd == "ics" || cmd == "draw" || cmd == "hint" ||
                   cmd == "bk" || cmd == "nps" || cmd == "memory" || cmd == "cores" ||
                   cmd == "egtpath" || cmd == "white" || cmd == "black" || cmd == ".") {
            // Nothing to do: no pondering, no draw offers, no books to show.
        } else if (cmd == "ping") {
            say("pong" + (w.size() > 1 ? " " + w[1] : std::string()));
        } else if (cmd == "post") {
            post_ = true;
        } else if (cmd == "nopost") {
            post_ = false;
        } else if (cmd == "time" || cmd == "otim") {
            long long cs = 0;
            if (w.size() != 2 || !parseInt(w[1], -1'000'000'000, 1'000'000'000, cs)) {
                say("Error (bad time): " + line);
            } else if (cmd == "time") {
                clock_.setTimeLeft(cs);
            }
        } else if (cmd == "?") {
            finishSearch(false);
        } else {
            // Everything else changes the game or the settings: not while thinking.
            finishSearch(true);
            handleIdle(w, line);
        }
    }

    void handleIdle(const std::vector<std::string>& w, const std::string& line) {
        const std::string& cmd = w[0];
        if (cmd == "new") {
            newGame("startpos", true);
            engine_->newGame();
            engine_->seedRandom(seed_);
            force_ = false;
            engineRed_ = false;
            clock_.newGame();
        } else if (cmd == "variant") {
            if (w.size() != 2 || w[1] != "xiangqi") {
                say("Error (unsupported variant): " + restOf(line));
            }
        } else if (cmd == "force" || cmd == "result") {
            force_ = true;
        } else if (cmd == "go") {
            force_ = false;
            engineRed_ = redToMove();
            think();
        } else if (cmd == "playother") {
            force_ = false;
            engineRed_ = !redToMove();
        } else if (cmd == "level") {
            if (w.size() != 4 || !clock_.setLevel(w[1], w[2], w[3])) {
                say("Error (bad level): " + line);
            }
        } else if (cmd == "st") {
            if (w.size() != 2 || !clock_.setMoveTime(w[1])) {
                say("Error (bad st): " + line);
            }
        } else if (cmd == "sd") {
            long long depth = 0;
            if (w.size() != 2 || !parseInt(w[1], 1, MAX_DEPTH, depth)) {
                say("Error (bad sd): " + line);
            } else {
                clock_.setDepth(static_cast<int>(depth));
            }
        } else if (cmd == "setboard") {
            setBoard(restOf(line));
        } else if (cmd == "usermove") {
            userMove(w.size() == 2 ? w[1] : restOf(line));
        } else if (cmd == "undo" || cmd == "remove") {
            const std::size_t plies = cmd == "undo" ? 1 : 2;
            if (moves_.size() < plies) {
                say("Error (no move to take back): " + cmd);
                return;
            }
            moves_.resize(moves_.size() - plies);
            loadGame();
        } else if (cmd == "option") {
            option(restOf(line));
        } else if (w.size() == 1 && iccsFromDialect(cmd, RankDialect::ZeroBased)) {
            userMove(cmd); // a move without "usermove", as protocol version 1 sends them
        } else {
            say("Error (unknown command): " + cmd);
        }
    }

    void setBoard(const std::string& fen) {
        FenPosition position;
        std::string error;
        if (!readPlayablePosition(fen, position, error)) {
            say("tellusererror Illegal position: " + error);
            return;
        }
        newGame(fen, position.redToMove);
        if (!loadGame()) {
            say("tellusererror Illegal position: the engine cannot set it up");
            newGame("startpos", true);
        }
    }

    void userMove(const std::string& text) {
        const std::optional<std::string> iccs = iccsFromDialect(text, RankDialect::ZeroBased);
        const std::vector<std::string> legal = engine_->legalMoves();
        if (!iccs || std::find(legal.begin(), legal.end(), *iccs) == legal.end()) {
            say("Illegal move: " + text);
            return;
        }
        moves_.push_back(*iccs);
        loadGame();
        if (!force_ && redToMove() == engineRed_) {
            think();
        }
    }

    void option(const std::string& text) {
        const std::size_t eq = text.find('=');
        const std::string name = text.substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : text.substr(eq + 1);
        long long number = 0;
        if (name == "Engine") {
            select(value);
            loadGame();
        } else if (name == "Book" && (value == "0" || value == "1")) {
            book_ = value == "1";
            engine_->setBook(book_);
        } else if (name == "Seed" && parseInt(value, 0, 2147483647, number)) {
            seed_ = static_cast<std::uint32_t>(number);
            engine_->seedRandom(seed_);
        } else {
            say("Error (bad option): " + text);
        }
    }

    // The engine moves for the side to move: on the worker, which plays the move on the
    // game unless the search is dropped.
    void think() {
        const UciSearchLimits limits = clock_.limits();
        if (seed_ == 0) {
            engine_->seedRandom(0);
        }
        worker_ = std::thread([this, limits] {
            const std::string best =
                engine_->search(limits, stop_, [this](const UciSearchInfo& info) {
                    if (post_) {
                        say(thinkingLine(info));
                    }
                });
            if (drop_) {
                loadGame();
                return;
            }
            if (best.empty()) {
                // No legal move: in xiangqi the side to move has lost.
                say(redToMove() ? "0-1 {Black wins: red cannot move}"
                                : "1-0 {Red wins: black cannot move}");
                return;
            }
            moves_.push_back(best);
            loadGame();
            clock_.engineMoved();
            say("move " + best);
            if (engine_->legalMoves().empty()) {
                say(redToMove() ? "0-1 {Black wins: red cannot move}"
                                : "1-0 {Red wins: black cannot move}");
            }
        });
    }

    // "DEPTH SCORE CENTISECONDS NODES PV"; a mate in N moves scores 100000 + N.
    static std::string thinkingLine(const UciSearchInfo& info) {
        std::ostringstream line;
        const int score = info.mateIn > 0   ? 100000 + info.mateIn
                          : info.mateIn < 0 ? -100000 + info.mateIn
                                            : info.scoreCp;
        line << info.depth << ' ' << score << ' ' << info.millis / 10 << ' ' << info.nodes;
        for (const std::string& mv : info.pv) {
            line << ' ' << mv;
        }
        return line.str();
    }

    std::istream& in_;
    LineWriter out_;
    std::unique_ptr<UciEngine> engine_;
    // The worker owns the engine, the game and the clock's move count while it runs; the
    // command loop touches them only after joining it. stop_, drop_ and post_ are shared.
    std::thread worker_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> drop_{false};
    std::atomic<bool> post_{false};
    std::string startFen_ = "startpos";
    bool startRedToMove_ = true;
    std::vector<std::string> moves_;
    bool force_ = false;
    bool engineRed_ = false;
    XboardClock clock_;
    bool book_ = true;
    std::string bookFile_;
    std::uint32_t seed_ = 0;
};

} // namespace

int runXboard(std::istream& in, std::ostream& out, const std::string& assets) {
    return XboardSession(in, out, assets).run();
}

} // namespace cli
