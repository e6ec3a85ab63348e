#include "CommandLoop.h"
#include "Commands.h"
#include "RankDialect.h"
#include "UciEngine.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <istream>
#include <mutex>
#include <ostream>
#include <set>
#include <sstream>
#include <thread>

// The UCI loop: reads commands from in, writes replies to out. A search runs on a thread
// of its own so that "stop", "ponderhit", "isready" and "quit" are answered while it
// thinks; its info lines and bestmove go through the same lock as everything else
// written. An infinite or pondering search holds its bestmove until "stop" (or
// "ponderhit"), even when it has nothing left to search. Bad input is answered with an
// "info string error" line and the loop goes on. End of input is quit.
namespace cli {
namespace {

// Bounds for the numbers of "go": times in milliseconds (about eleven days), moves.
constexpr long long MAX_MS = 1'000'000'000;
constexpr long long MAX_MOVES_TO_GO = 10'000;
constexpr long long MAX_DEPTH = 63;
constexpr long long MAX_SEED = 2'147'483'647;
constexpr long long MAX_MATE_MOVES = 31; // a mate search of 2N - 1 plies stays within depth

// How moves are numbered on the wire: found out from the first move text that reads one
// way only, or fixed by the Ranks option.
enum class RanksSetting { Auto, ZeroBased, OneBased };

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

class UciSession {
public:
    UciSession(std::istream& in, std::ostream& out, const std::string& assets)
        : in_(in), out_(out), bookFile_(bookPathUnder(assets)) {}
    ~UciSession() { finishSearch(); }

    int run() {
        select(uciEngines().front().name);
        readCommands(in_,
                     [this](const std::vector<std::string>& w, const std::string&) { handle(w); });
        finishSearch();
        return 0;
    }

private:
    void say(const std::string& line) { out_.say(line); }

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
            engine_->seedRandom(seed_);
            return;
        }
        error("unknown engine " + name);
    }

    // Lets a held bestmove go out.
    void release() {
        std::lock_guard<std::mutex> lock(holdMutex_);
        held_ = false;
        holdCv_.notify_all();
    }

    // Stops the running search, if any, and waits for its bestmove.
    void finishSearch() {
        if (timer_.joinable()) {
            {
                std::lock_guard<std::mutex> lock(holdMutex_);
                timerCancelled_ = true;
                holdCv_.notify_all();
            }
            timer_.join();
        }
        if (worker_.joinable()) {
            stop_ = true;
            release();
            worker_.join();
        }
        stop_ = false;
        pondering_ = false;
    }

    // After "ponderhit": the search goes on as an ordinary one, for the time the "go"
    // gave (measured from now), or answers at once when it gave none.
    void ponderHit() {
        if (!pondering_) {
            error("ponderhit without go ponder");
            return;
        }
        pondering_ = false;
        if (ponderBudgetMs_ > 0) {
            {
                std::lock_guard<std::mutex> lock(holdMutex_);
                timerCancelled_ = false;
            }
            timer_ = std::thread([this, ms = ponderBudgetMs_] {
                std::unique_lock<std::mutex> lock(holdMutex_);
                if (!holdCv_.wait_for(lock, std::chrono::milliseconds(ms),
                                      [this] { return timerCancelled_; })) {
                    stop_ = true;
                }
            });
        } else {
            stop_ = true;
        }
        release();
    }

    void reportMissingBook() {
        if (!engine_->hasBook() && bookMissingSaid_.insert(bookFile_).second) {
            say("info string book not found: " + bookFile_);
        }
    }

    RankDialect dialect() const {
        return ranks_ == RanksSetting::OneBased || (ranks_ == RanksSetting::Auto && oneBasedSeen_)
                   ? RankDialect::OneBased
                   : RankDialect::ZeroBased;
    }
    bool dialectOpen() const { return ranks_ == RanksSetting::Auto && !dialectDecided_; }
    void decideDialect(RankDialect d) {
        dialectDecided_ = true;
        oneBasedSeen_ = d == RankDialect::OneBased;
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
            say("option name Seed type spin default 0 min 0 max " + std::to_string(MAX_SEED));
            say("option name Ranks type combo default auto var auto var 0-9 var 1-10");
            say("option name Ponder type check default false");
            say("option name UCI_Variant type combo default xiangqi var xiangqi");
            say("uciok");
        } else if (cmd == "isready") {
            say("readyok");
        } else if (cmd == "stop") {
            finishSearch();
        } else if (cmd == "ponderhit") {
            ponderHit();
        } else if (cmd == "ucinewgame") {
            finishSearch();
            engine_->newGame();
            engine_->seedRandom(seed_);
            refused_.clear();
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
        } else if (name == "seed") {
            if (!parseClamped(value, -1, MAX_SEED + 1, number) || number < 0 ||
                number > MAX_SEED) {
                error("seed must be 0 to " + std::to_string(MAX_SEED));
                return;
            }
            seed_ = static_cast<std::uint32_t>(number);
            engine_->seedRandom(seed_);
        } else if (name == "ranks") {
            const std::string v = lower(value);
            if (v == "auto") {
                ranks_ = RanksSetting::Auto;
                dialectDecided_ = false;
                oneBasedSeen_ = false;
            } else if (v == "0-9") {
                ranks_ = RanksSetting::ZeroBased;
            } else if (v == "1-10") {
                ranks_ = RanksSetting::OneBased;
            } else {
                error("ranks must be auto, 0-9 or 1-10");
            }
        } else if (name == "ponder") {
            const std::string v = lower(value);
            if (v != "true" && v != "false") {
                error("ponder must be true or false");
            }
        } else if (name == "uci_variant") {
            if (lower(value) != "xiangqi") {
                error("unsupported variant " + value);
            }
        } else {
            error("unknown option " + *(nameAt + 1));
        }
    }

    // Moves as the client wrote them, in ICCS; nullopt and the text when one is no move.
    std::optional<std::vector<std::string>> toIccs(const std::vector<std::string>& texts,
                                                   RankDialect d, std::string& bad) const {
        std::vector<std::string> moves;
        for (const std::string& text : texts) {
            std::optional<std::string> iccs = iccsFromDialect(text, d);
            if (!iccs) {
                bad = text;
                return std::nullopt;
            }
            moves.push_back(*iccs);
        }
        return moves;
    }

    // Sets the engine's position from moves written in dialect d; false and a message
    // naming the refused text otherwise.
    bool setPositionIn(const std::string& fen, const std::vector<std::string>& texts,
                       RankDialect d, std::string& message) {
        std::string bad;
        const auto moves = toIccs(texts, d, bad);
        if (!moves) {
            message = "illegal move " + bad;
            return false;
        }
        if (engine_->setPosition(fen, *moves, message)) {
            return true;
        }
        const std::string prefix = "illegal move ";
        if (message.rfind(prefix, 0) == 0) {
            message = prefix + dialectFromIccs(message.substr(prefix.size()), d);
        }
        return false;
    }

    // The whole line is taken or refused; a refused one leaves no position to search.
    void position(const std::vector<std::string>& w) {
        std::string fen;
        std::size_t i = 1;
        std::string message;
        if (i < w.size() && w[i] == "startpos") {
            fen = "startpos";
            ++i;
        } else if (i < w.size() && w[i] == "fen") {
            ++i;
            while (i < w.size() && w[i] != "moves") {
                fen += (fen.empty() ? "" : " ") + w[i++];
            }
            if (fen.empty()) {
                message = "position fen needs a FEN";
            }
        } else {
            message = "position needs startpos or fen";
        }
        std::vector<std::string> texts;
        if (message.empty() && i < w.size()) {
            if (w[i] != "moves") {
                message = "unexpected " + w[i];
            } else {
                texts.assign(w.begin() + static_cast<long>(i) + 1, w.end());
            }
        }
        if (message.empty()) {
            if (dialectOpen()) {
                for (const std::string& text : texts) {
                    if (const auto evidence = dialectEvidence(text)) {
                        decideDialect(*evidence);
                        break;
                    }
                }
            }
            if (!dialectOpen() || texts.empty()) {
                setPositionIn(fen, texts, dialect(), message);
            } else {
                // Undecided: the line read both ways; a reading that alone works decides.
                std::string ignored;
                const bool oneBased = setPositionIn(fen, texts, RankDialect::OneBased, ignored);
                const bool zeroBased =
                    setPositionIn(fen, texts, RankDialect::ZeroBased, message);
                if (zeroBased != oneBased) {
                    decideDialect(zeroBased ? RankDialect::ZeroBased : RankDialect::OneBased);
                }
                if (!zeroBased && oneBased) {
                    message.clear();
                    setPositionIn(fen, texts, RankDialect::OneBased, ignored);
                }
            }
        }
        refused_ = message;
        if (!message.empty()) {
            error(message);
        }
    }

    void go(const std::vector<std::string>& w) {
        UciSearchLimits limits;
        long long wtime = -1, btime = -1, winc = 0, binc = 0, movestogo = 0, mate = 0;
        bool ponder = false;
        std::vector<std::string> searchTexts;
        static const std::set<std::string> keys = {
            "searchmoves", "ponder", "wtime", "btime", "winc", "binc", "movestogo",
            "depth",       "nodes",  "mate",  "movetime", "infinite"};
        for (std::size_t i = 1; i < w.size(); ++i) {
            const std::string& key = w[i];
            if (key == "infinite") {
                limits.infinite = true;
                continue;
            }
            if (key == "ponder") {
                ponder = true;
                continue;
            }
            if (key == "searchmoves") {
                while (i + 1 < w.size() && keys.count(w[i + 1]) == 0) {
                    searchTexts.push_back(w[++i]);
                }
                continue;
            }
            // A bad parameter is named and left out; the search still answers.
            if (keys.count(key) == 0) {
                error("unknown go parameter " + key);
                if (i + 1 < w.size() && keys.count(w[i + 1]) == 0) {
                    ++i; // its value, if it has one
                }
                continue;
            }
            const long long high = key == "movestogo" ? MAX_MOVES_TO_GO : MAX_MS;
            long long value = 0;
            if (i + 1 >= w.size() || !parseClamped(w[i + 1], 0, high, value)) {
                error("go " + key + " needs a number");
                if (i + 1 < w.size() && keys.count(w[i + 1]) == 0) {
                    ++i;
                }
                continue;
            }
            ++i;
            if (key == "depth") {
                limits.depth = static_cast<int>(std::clamp<long long>(value, 1, MAX_DEPTH));
            } else if (key == "movetime") {
                limits.setMoveTime(value);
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
            } else if (key == "nodes") {
                limits.nodes = static_cast<std::uint64_t>(std::max<long long>(value, 1));
            } else if (key == "mate") {
                mate = std::clamp<long long>(value, 1, MAX_MATE_MOVES);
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
        if (mate > 0 && limits.depth == 0) {
            // A mate in N moves lies within 2N - 1 plies (checks are searched deeper).
            limits.depth = static_cast<int>(2 * mate - 1);
        }
        if (limits.depth == 0 && (limits.hardMs > 0 || limits.nodes > 0) && !limits.infinite) {
            limits.depth = static_cast<int>(MAX_DEPTH);
        }
        if (ponder) {
            // Thinks on the opponent's time without a clock; after ponderhit the clock's
            // share (or the movetime) counts from then.
            ponderBudgetMs_ = limits.hardMs == 0                      ? 0
                              : w.end() != std::find(w.begin(), w.end(), "movetime")
                                  ? limits.hardMs
                                  : limits.softMs;
            limits.softMs = limits.hardMs = 0;
            if (limits.depth == 0 || limits.depth == MAX_DEPTH) {
                limits.infinite = true;
            }
        }
        const RankDialect d = dialect();
        if (refused_.empty()) {
            restrictRootMoves(searchTexts, d, limits);
            reportMissingBook();
            if (seed_ == 0) {
                engine_->seedRandom(0);
            }
        }
        {
            std::lock_guard<std::mutex> lock(holdMutex_);
            held_ = limits.infinite || ponder;
        }
        pondering_ = ponder;
        worker_ = std::thread([this, limits, d, refused = refused_] {
            std::string best;
            if (!refused.empty()) {
                say("info string error no position to search: the last one was refused (" +
                    refused + ")");
            } else {
                best = engine_->search(limits, stop_, [this, d](const UciSearchInfo& i) {
                    say(infoLine(i, d));
                });
            }
            {
                std::unique_lock<std::mutex> lock(holdMutex_);
                holdCv_.wait(lock, [this] { return !held_; });
            }
            say("bestmove " + (best.empty() ? std::string("0000") : dialectFromIccs(best, d)));
        });
    }

    // "searchmoves": the legal moves among them; the others are named and left out.
    void restrictRootMoves(const std::vector<std::string>& texts, RankDialect d,
                           UciSearchLimits& limits) {
        if (texts.empty()) {
            return;
        }
        const std::vector<std::string> legal = engine_->legalMoves();
        std::string refused;
        for (const std::string& text : texts) {
            const std::optional<std::string> iccs = iccsFromDialect(text, d);
            if (!iccs || std::find(legal.begin(), legal.end(), *iccs) == legal.end()) {
                refused += " " + text;
            } else if (std::find(limits.searchMoves.begin(), limits.searchMoves.end(), *iccs) ==
                       limits.searchMoves.end()) {
                limits.searchMoves.push_back(*iccs);
            }
        }
        if (limits.searchMoves.empty()) {
            error("searchmoves: no legal move among" + refused + ", searching every move");
        } else if (!refused.empty()) {
            error("searchmoves: not legal here:" + refused);
        }
    }

    static std::string infoLine(const UciSearchInfo& i, RankDialect d) {
        std::ostringstream line;
        line << "info depth " << i.depth << " score ";
        if (i.mateIn != 0) {
            line << "mate " << i.mateIn;
        } else {
            line << "cp " << i.scoreCp;
        }
        const std::int64_t ms = std::max<std::int64_t>(i.millis, 1);
        line << " nodes " << i.nodes << " nps " << i.nodes * 1000 / ms << " time " << i.millis;
        if (!i.pv.empty()) {
            line << " pv";
            for (const std::string& mv : i.pv) {
                line << ' ' << dialectFromIccs(mv, d);
            }
        }
        return line.str();
    }

    std::istream& in_;
    LineWriter out_;
    std::unique_ptr<UciEngine> engine_;
    std::thread worker_;
    std::atomic<bool> stop_{false};
    // The bestmove of an infinite or pondering search waits while held_; the ponderhit
    // timer waits for its time or timerCancelled_. Both under holdMutex_.
    std::mutex holdMutex_;
    std::condition_variable holdCv_;
    bool held_ = false;
    bool timerCancelled_ = false;
    std::thread timer_;
    // Read and written by the command loop only.
    bool pondering_ = false;
    long long ponderBudgetMs_ = 0;
    bool book_ = true;
    std::string bookFile_;
    std::set<std::string> bookMissingSaid_;
    std::uint32_t seed_ = 0;
    RanksSetting ranks_ = RanksSetting::Auto;
    bool dialectDecided_ = false;
    bool oneBasedSeen_ = false;
    std::string refused_; // why the last position was refused; empty when it was taken
};

} // namespace

int runUci(std::istream& in, std::ostream& out, const std::string& assets) {
    return UciSession(in, out, assets).run();
}

} // namespace cli
