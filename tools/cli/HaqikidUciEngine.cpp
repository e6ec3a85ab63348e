#include "HaqikidBridge.h"
#include "UciEngine.h"

#include "ai/haqikid/HaQiKiD.h"
#include "ai/haqikid/Notation.h"

#include <algorithm>
#include <chrono>
#include <thread>

// HaQiKiD as a UCI engine ("setoption name Engine value HaQiKiD"). The engine's state is
// static, so every instance drives the one engine; the front end holds one at a time.
// Searches run on wall time from the limits given, with a deadline checked throughout
// the tree, not on the engine's game clock.
namespace cli {
namespace {

class HaqikidUciEngine : public UciEngine {
public:
    HaqikidUciEngine() {
        HaQiKiD_InitEngine();
        newGame();
    }

    std::string name() const override { return "HaQiKiD"; }

    void setDepth(int depth) override { depth_ = std::clamp(depth, 1, MAX_DEPTH); }
    int depth() const override { return depth_; }
    void setBook(bool) override {}                              // HaQiKiD has no opening book
    bool loadBook(const std::string&) override { return true; } // nothing to load
    bool hasBook() const override { return true; }
    void seedRandom(std::uint32_t seed) override {
        HaQiKiD_SetRandomSeed(seed);
        haqikid::S.killer = {};
    }

    std::vector<std::string> legalMoves() override {
        using haqikid::S;
        std::vector<std::string> legal;
        haqikid::Move* mid = &S.moveStack[haqikid::MOVE_STACK_SIZE - haqikid::NODE_SLOTS / 2];
        haqikid::Move* first = mid;
        haqikid::Move* end = mid;
        if (haqikid::generateMoves(S.Side, mid, first, end, false)) {
            for (haqikid::Move* m = first; m < end; ++m) {
                if (haqikid::keepsKingSafe(S.Side, *m & 0xFFFF)) {
                    legal.push_back(haqikid::textOf(*m & 0xFFFF));
                }
            }
        }
        return legal;
    }

    std::string search(const UciSearchLimits& limits, const std::atomic<bool>& stop,
                       const std::function<void(const UciSearchInfo&)>& onInfo) override {
        using haqikid::S;
        const int savedDepth = S.MaxDepth;
        S.MaxDepth = limits.infinite ? MAX_DEPTH : limits.depth > 0 ? limits.depth : depth_;
        S.rootMoves.clear();
        for (const std::string& text : limits.searchMoves) {
            S.rootMoves.push_back(haqikid::moveOfText(text));
        }
        const std::size_t choices =
            limits.searchMoves.empty() ? legalMoves().size() : limits.searchMoves.size();
        if (choices == 1) {
            S.MaxDepth = 1; // a forced move: one quick iteration gives its score
        }
        S.nodeLimit = limits.nodes;
        constexpr std::int64_t NO_LIMIT = std::int64_t{1} << 50;
        S.tlim = limits.softMs > 0 ? limits.softMs : NO_LIMIT;
        S.tlim2 = NO_LIMIT; // the deadline below cuts the search anywhere, not only at the root
        S.deadlineMs = limits.hardMs > 0 ? haqikid::nowMs() + limits.hardMs : 0;
        S.stopRequested.store(false);
        S.onRootIteration = [&](int depth, int score, haqikid::Move best) {
            if (best == 0) {
                return; // no legal move: nothing searched to report
            }
            UciSearchInfo info;
            info.depth = depth;
            info.scoreCp = score;
            // A mate score loses one point per move (the losing side's nodes shrink it).
            if (score > MATE_BOUND) {
                info.mateIn = 10000 - score;
            } else if (score < -MATE_BOUND) {
                info.mateIn = -(10000 + score);
            }
            info.nodes = S.nodeCnt;
            info.millis = haqikid::nowMs() - S.Ticks;
            info.pv.push_back(haqikid::textOf(best));
            onInfo(info);
        };
        // The engine only sees its own stop flag: pass the front end's on.
        std::atomic<bool> done{false};
        std::thread watcher([&] {
            while (!done.load()) {
                if (stop.load()) {
                    HaQiKiD_StopSearch();
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        haqikid::rootSearch();
        done.store(true);
        watcher.join();
        S.onRootIteration = nullptr;
        S.stopRequested.store(false);
        S.deadlineMs = 0;
        S.nodeLimit = 0;
        S.rootMoves.clear();
        S.MaxDepth = savedDepth;
        const haqikid::Move best = S.rootMove & 0xFFFF;
        if (best != 0 && haqikid::isLegal(best)) {
            return haqikid::textOf(best);
        }
        const std::vector<std::string> legal = legalMoves();
        return legal.empty() ? "" : legal.front();
    }

protected:
    void startGame() override { HaQiKiD_InitGame(); }

    bool load(const FenPosition& position, const std::vector<std::string>& moves,
              std::string& error) override {
        haqikid::Cells cells{};
        if (!toHaqikidCells(position, cells) ||
            !haqikid::setupPosition(cells, position.redToMove)) {
            error = "the position cannot be set up for HaQiKiD";
            return false;
        }
        for (const std::string& text : moves) {
            const haqikid::Move m = haqikid::moveOfText(text);
            if (m == 0 || !haqikid::isLegal(m)) {
                error = "illegal move " + text;
                return false;
            }
            haqikid::S.gameMove = m;
            haqikid::MakeMove();
        }
        return true;
    }

private:
    static constexpr int MAX_DEPTH = 64;
    static constexpr int MATE_BOUND = 9000;

    int depth_ = 6;
};

} // namespace

std::unique_ptr<UciEngine> makeHaqikidUciEngine() {
    return std::make_unique<HaqikidUciEngine>();
}

} // namespace cli
