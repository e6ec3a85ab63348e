#include "UciEngine.h"
#include "XqwlightBridge.h"

#include "ai/xqwlight/Engine.h"
#include "ai/xqwlight/Notation.h"

#include <algorithm>
#include <ctime>

// XQWLight as a UCI engine: an engine instance of its own (not the game's static one),
// searched on wall time, with the opening book the front end names.
namespace cli {
namespace {

class XqwlightUciEngine : public UciEngine {
public:
    // The timed searcher is made at once: a UCI engine searches by time more often than not,
    // and its table is not to be made in the time of the first "go".
    XqwlightUciEngine() : engine_(std::make_unique<xqwlight::Engine>()) {
        engine_->PrepareTimedSearch();
        newGame();
    }

    std::string name() const override { return "XQWLight"; }

    void setDepth(int depth) override { depth_ = std::clamp(depth, 1, xqwlight::MAX_PLY - 1); }
    int depth() const override { return depth_; }
    void setBook(bool enabled) override { book_ = enabled; }

    bool loadBook(const std::string& path) override {
        bookLoaded_ = engine_->book.Load(path.c_str(), false);
        if (!bookLoaded_) {
            engine_->book.bookSize = 0;
        }
        return bookLoaded_;
    }
    bool hasBook() const override { return !book_ || bookLoaded_; }
    void seedRandom(std::uint32_t seed) override { engine_->random.Seed(seed); }

    std::string search(const UciSearchLimits& limits, const std::atomic<bool>& stop,
                       const std::function<void(const UciSearchInfo&)>& onInfo) override {
        xqwlight::SearchLimits search;
        search.maxDepth = limits.infinite    ? xqwlight::MAX_PLY - 1
                          : limits.depth > 0 ? std::min(limits.depth, xqwlight::MAX_PLY - 1)
                                             : depth_;
        search.clock = xqwlight::SearchClockKind::Wall;
        // The timed search plays the best move of an unfinished iteration: with a move time
        // it goes on until the hard limit.
        const std::int64_t softMs =
            limits.fixedTime && limits.hardMs > 0 ? limits.hardMs : limits.softMs;
        search.budgetMicros = softMs > 0 ? softMs * 1000 : INT64_MAX;
        search.hardMicros = limits.hardMs > 0 ? limits.hardMs * 1000 : 0;
        search.useBook = book_ && !limits.infinite;
        search.stop = &stop;
        search.maxNodes = limits.nodes;
        // A search by time is the game's timed levels' search, with late-move reductions.
        search.reduceLateMoves = limits.softMs > 0 || limits.hardMs > 0;
        search.timedSearch = xqwlight::IsTimedSearch(search.reduceLateMoves, search.maxDepth);
        for (const std::string& iccs : limits.searchMoves) {
            search.rootMoves.push_back(xqwlight::MoveFromIccs(iccs));
        }
        bool reported = false;
        search.onIteration = [&onInfo, &reported](const xqwlight::IterationInfo& info) {
            reported = true;
            UciSearchInfo out;
            out.depth = info.depth;
            out.scoreCp = info.score;
            // Mate scores count plies from the root; UCI counts moves. Scores between
            // WIN_SCORE and BANNED_SCORE come from the repetition ban (a side that must
            // not repeat loses its best line): no mate, they stay scores.
            if (info.score > xqwlight::BANNED_SCORE) {
                out.mateIn = (xqwlight::MATE_SCORE - info.score + 1) / 2;
            } else if (info.score < -xqwlight::BANNED_SCORE) {
                out.mateIn = -(xqwlight::MATE_SCORE + info.score) / 2;
            }
            out.nodes = info.nodes;
            out.millis = info.micros / 1000;
            for (int mv : info.pv) {
                out.pv.push_back(xqwlight::IccsFromMove(mv));
            }
            onInfo(out);
        };
        const std::int64_t start = xqwlight::SearchClockMicros(xqwlight::SearchClockKind::Wall);
        int mv = engine_->Think(search);
        if (mv == 0 || !engine_->position.LegalAndSafe(mv)) {
            mv = firstLegalMove();
        }
        if (mv == 0) {
            return "";
        }
        if (!reported && !stop.load()) {
            // A book move or the only legal one: the move and the static score.
            UciSearchInfo out;
            out.scoreCp = engine_->position.StaticValue();
            out.millis =
                (xqwlight::SearchClockMicros(xqwlight::SearchClockKind::Wall) - start) / 1000;
            out.pv.push_back(xqwlight::IccsFromMove(mv));
            onInfo(out);
        }
        return xqwlight::IccsFromMove(mv);
    }

    std::vector<std::string> legalMoves() override {
        xqwlight::PositionStruct& pos = engine_->position;
        std::vector<std::string> legal;
        int moves[xqwlight::MOVE_LIST_CAPACITY];
        const int count = pos.GenerateMoves(moves, 0);
        for (int i = 0; i < count; ++i) {
            if (pos.MakeMove(moves[i])) {
                pos.UnmakeMove();
                legal.push_back(xqwlight::IccsFromMove(moves[i]));
            }
        }
        return legal;
    }

protected:
    void startGame() override { engine_->InitGame(static_cast<std::uint32_t>(std::time(nullptr))); }

    bool load(const FenPosition& position, const std::vector<std::string>& moves,
              std::string& error) override {
        xqwlight::PositionStruct& pos = engine_->position;
        if (!setUpXqwlight(position, pos)) {
            error = "the position has more than one general of a side";
            return false;
        }
        for (const std::string& iccs : moves) {
            const int mv = xqwlight::MoveFromIccs(iccs);
            if (mv == 0 || !pos.LegalAndSafe(mv) || !pos.MakeMove(mv)) {
                error = "illegal move " + iccs;
                return false;
            }
        }
        return true;
    }

private:
    int firstLegalMove() {
        xqwlight::PositionStruct& pos = engine_->position;
        int moves[xqwlight::MOVE_LIST_CAPACITY];
        const int count = pos.GenerateMoves(moves, 0);
        for (int i = 0; i < count; ++i) {
            if (pos.MakeMove(moves[i])) {
                pos.UnmakeMove();
                return moves[i];
            }
        }
        return 0;
    }

    std::unique_ptr<xqwlight::Engine> engine_;
    int depth_ = 6;
    bool book_ = true;
    bool bookLoaded_ = false;
};

} // namespace

std::unique_ptr<UciEngine> makeXqwlightUciEngine() {
    return std::make_unique<XqwlightUciEngine>();
}

} // namespace cli
