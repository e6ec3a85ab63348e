#include "Commands.h"
#include "UciEngine.h"

#include "platform/AppPaths.h"

#include <algorithm>
#include <atomic>
#include <istream>
#include <mutex>
#include <ostream>
#include <set>
#include <sstream>
#include <thread>

// The UCI loop: reads commands from in, writes replies to out. A search runs on a thread
// of its own so that "stop", "isready" and "quit" are answered while it thinks; its info
// lines and bestmove go through the same lock as everything else written. Bad input is
// answered with an "info string error" line and the loop goes on. End of input is quit.
namespace cli {
namespace {

// Bounds for the numbers of "go": times in milliseconds (about eleven days), moves.
constexpr long long MAX_MS = 1'000'000'000;
constexpr long long MAX_MOVES_TO_GO = 10'000;
constexpr long long MAX_DEPTH = 63;

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string word;
    while (in >> word) {
        out.push_back(word);
    }
    return out;
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// An optionally signed decimal integer, saturated to [low, high]; false when the text
// is not one.
bool parseClamped(const std::string& text, long long low, long long high, long long& value) {
    std::size_t i = text.empty() || text[0] != '-' ? 0 : 1;
    if (i == text.size()) {
        return false;
    }
    long long magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), high + 1);
    }
    value = std::clamp(text[0] == '-' ? -magnitude : magnitude, low, high);
    return true;
}

std::string bookPathUnder(const std::string& assets) {
    return rl::platform::resolveAssetRoot(assets) + "/books/BOOK.DAT";
}

class UciSession {
public:
    UciSession(std::istream& in, std::ostream& out, const std::string& assets)
        : in_(in), out_(out), bookFile_(bookPathUnder(assets)) {}
    ~UciSession() { finishSearch(); }

    int run() {
        select(uciEngines().front().name);
        std::string line;
        while (std::getline(in_, line)) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            const std::vector<std::string> w = words(line);
            if (w.empty()) {
                continue;
            }
            if (w[0] == "quit") {
                break;
            }
            handle(w);
        }
        finishSearch();
        return 0;
    }

private:
    void say(const std::string& line) {
        std::lock_guard<std::mutex> lock(outMutex_);
        out_ << line << '\n' << std::flush;
    }

    void error(const std::string& message) { say("info string error " + message); }

    // Makes the named engine current; it takes over the settings and the position.
    void select(const std::string& name) {
        for (const UciEngineEntry& entry : uciEngines()) {
            if (lower(entry.name) != lower(name)) {
                continue;
            }
            std::unique_ptr<UciEngine> next = entry.make();
            next->setBook(book_);
            next->loadBook(bookFile_);
            if (engine_) {
                next->setDepth(engine_->depth());
                std::string ignored;
                next->setPosition(engine_->positionFen(), engine_->positionMoves(), ignored);
            }
            engine_ = std::move(next);
            return;
        }
        error("unknown engine " + name);
    }

    // Stops the running search, if any, and waits for its bestmove.
    void finishSearch() {
        if (worker_.joinable()) {
            stop_ = true;
            worker_.join();
        }
        stop_ = false;
    }

    void reportMissingBook() {
        if (!engine_->hasBook() && bookMissingSaid_.insert(bookFile_).second) {
            say("info string book not found: " + bookFile_);
        }
    }

    void handle(const std::vector<std::string>& w) {
        const std::string& cmd = w[0];
        if (cmd == "uci") {
            say("id name Riverline " + engine_->name());
            say("id author Riverline");
            std::string engines =
                "option name Engine type combo default " + uciEngines().front().name;
            for (const UciEngineEntry& entry : uciEngines()) {
                engines += " var " + entry.name;
            }
            say(engines);
            say("option name Depth type spin default " + std::to_string(engine_->depth()) +
                " min 1 max " + std::to_string(MAX_DEPTH));
            say("option name Book type check default true");
            say("option name BookFile type string default " + bookFile_);
            say("uciok");
        } else if (cmd == "isready") {
            say("readyok");
        } else if (cmd == "stop") {
            finishSearch();
        } else if (cmd == "ucinewgame") {
            finishSearch();
            engine_->newGame();
        } else if (cmd == "setoption") {
            finishSearch();
            setOption(w);
        } else if (cmd == "position") {
            finishSearch();
            position(w);
        } else if (cmd == "go") {
            finishSearch();
            go(w);
        } else {
            error("unknown command " + cmd);
        }
    }

    void setOption(const std::vector<std::string>& w) {
        // setoption name <Name> value <Value...>
        const auto nameAt = std::find(w.begin(), w.end(), "name");
        const auto valueAt = std::find(w.begin(), w.end(), "value");
        if (nameAt == w.end() || nameAt + 1 == w.end() || valueAt == w.end() ||
            valueAt + 1 == w.end() || valueAt < nameAt) {
            error("setoption needs name and value");
            return;
        }
        const std::string name = lower(*(nameAt + 1));
        std::string value;
        for (auto it = valueAt + 1; it != w.end(); ++it) {
            value += (value.empty() ? "" : " ") + *it;
        }
        long long number = 0;
        if (name == "engine") {
            select(value);
        } else if (name == "depth") {
            if (!parseClamped(value, 0, MAX_DEPTH + 1, number) || number < 1 ||
                number > MAX_DEPTH) {
                error("depth must be 1 to " + std::to_string(MAX_DEPTH));
                return;
            }
            engine_->setDepth(static_cast<int>(number));
        } else if (name == "book") {
            const std::string v = lower(value);
            if (v != "true" && v != "false") {
                error("book must be true or false");
                return;
            }
            book_ = v == "true";
            engine_->setBook(book_);
        } else if (name == "bookfile") {
            bookFile_ = value;
            engine_->loadBook(bookFile_);
            reportMissingBook();
        } else {
            error("unknown option " + *(nameAt + 1));
        }
    }

    void position(const std::vector<std::string>& w) {
        std::string fen;
        std::size_t i = 1;
        if (i < w.size() && w[i] == "startpos") {
            fen = "startpos";
            ++i;
        } else if (i < w.size() && w[i] == "fen") {
            ++i;
            while (i < w.size() && w[i] != "moves") {
                fen += (fen.empty() ? "" : " ") + w[i++];
            }
            if (fen.empty()) {
                error("position fen needs a FEN");
                return;
            }
        } else {
            error("position needs startpos or fen");
            return;
        }
        std::vector<std::string> moves;
        if (i < w.size()) {
            if (w[i] != "moves") {
                error("unexpected " + w[i]);
                return;
            }
            moves.assign(w.begin() + static_cast<long>(i) + 1, w.end());
        }
        std::string message;
        if (!engine_->setPosition(fen, moves, message)) {
            error(message);
        }
    }

    void go(const std::vector<std::string>& w) {
        UciSearchLimits limits;
        long long wtime = -1, btime = -1, winc = 0, binc = 0, movestogo = 0;
        for (std::size_t i = 1; i < w.size(); ++i) {
            const std::string& key = w[i];
            if (key == "infinite") {
                limits.infinite = true;
                continue;
            }
            const bool isTime = key == "wtime" || key == "btime" || key == "winc" ||
                                key == "binc" || key == "movetime";
            const long long high = isTime ? MAX_MS : key == "movestogo" ? MAX_MOVES_TO_GO : MAX_MS;
            long long value = 0;
            if (i + 1 >= w.size() || !parseClamped(w[i + 1], 0, high, value)) {
                error("go " + key + " needs a number");
                return;
            }
            ++i;
            if (key == "depth") {
                limits.depth = static_cast<int>(std::clamp<long long>(value, 1, MAX_DEPTH));
            } else if (key == "movetime") {
                limits.hardMs = std::max<long long>(value, 1);
                limits.softMs = std::max<long long>(value / 2, 1);
            } else if (key == "wtime") {
                wtime = value;
            } else if (key == "btime") {
                btime = value;
            } else if (key == "winc") {
                winc = value;
            } else if (key == "binc") {
                binc = value;
            } else if (key == "movestogo") {
                movestogo = value;
            } else if (key != "nodes" && key != "mate") {
                error("unknown go parameter " + key);
                return;
            }
        }
        if ((wtime >= 0 || btime >= 0) && limits.hardMs == 0) {
            // The side to move's clock: a share of what is left, never more than a third.
            const bool red = engine_->redToMove();
            const long long left = red ? wtime : btime;
            const long long inc = red ? winc : binc;
            if (left >= 0) {
                const long long share = left / (movestogo > 0 ? movestogo + 1 : 30) + inc / 2;
                limits.softMs = std::max<long long>(share / 2, 1);
                limits.hardMs = std::max<long long>(std::min(share * 2, left / 3), 1);
            }
        }
        if (limits.depth == 0 && limits.hardMs > 0 && !limits.infinite) {
            limits.depth = static_cast<int>(MAX_DEPTH);
        }
        reportMissingBook();
        worker_ = std::thread([this, limits] {
            const std::string best = engine_->search(limits, stop_, [this](const UciSearchInfo& i) {
                std::ostringstream line;
                line << "info depth " << i.depth << " score ";
                if (i.mateIn != 0) {
                    line << "mate " << i.mateIn;
                } else {
                    line << "cp " << i.scoreCp;
                }
                const std::int64_t ms = std::max<std::int64_t>(i.millis, 1);
                line << " nodes " << i.nodes << " nps " << i.nodes * 1000 / ms << " time "
                     << i.millis;
                if (!i.pv.empty()) {
                    line << " pv";
                    for (const std::string& mv : i.pv) {
                        line << ' ' << mv;
                    }
                }
                say(line.str());
            });
            say("bestmove " + (best.empty() ? std::string("0000") : best));
        });
    }

    std::istream& in_;
    std::ostream& out_;
    std::mutex outMutex_;
    std::unique_ptr<UciEngine> engine_;
    std::thread worker_;
    std::atomic<bool> stop_{false};
    bool book_ = true;
    std::string bookFile_;
    std::set<std::string> bookMissingSaid_;
};

} // namespace

int runUci(std::istream& in, std::ostream& out, const std::string& assets) {
    return UciSession(in, out, assets).run();
}

} // namespace cli
