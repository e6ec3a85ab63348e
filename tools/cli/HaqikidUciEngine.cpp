#include "HaqikidBridge.h"
#include "UciEngine.h"

#include "ai/haqikid/HaQiKiD.h"
#include "ai/haqikid/Notation.h"
#include "game/PieceType.h"

#include <algorithm>
#include <chrono>
#include <thread>

// HaQiKiD as a UCI engine ("setoption name Engine value HaQiKiD"). The engine's state is
// static, so every instance drives the one engine; the front end holds one at a time.
// Searches run on wall time from the limits given, not on the engine's game clock.
namespace cli {

// Defined here, beside the registration, so that linking perft links the UCI engine too.
bool toHaqikidCells(const FenPosition& position, haqikid::Cells& cells) {
    // PIECE_TYPE order (chariot, cannon, horse, general, advisor, elephant, soldier) to
    // the engine's kinds.
    constexpr int kindOfType[7] = {haqikid::CHARIOT, haqikid::CANNON,  haqikid::HORSE,
                                   haqikid::KING,    haqikid::ADVISOR, haqikid::ELEPHANT,
                                   haqikid::PAWN};
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 9; ++col) {
            const int cell = position.cells[row][col];
            if (cell == EMPTY_GRID) {
                cells[row][col] = -1;
            } else if (cell >= 0 && cell < EMPTY_GRID) {
                const int side = cell < PIECE_TYPE_COUNT ? 0 : 1;
                cells[row][col] = kindOfType[cell % PIECE_TYPE_COUNT] + haqikid::KINDS * side;
            } else {
                return false;
            }
        }
    }
    return true;
}

namespace {

class HaqikidUciEngine : public UciEngine {
public:
    HaqikidUciEngine() {
        HaQiKiD_InitEngine();
        newGame();
    }

    std::string name() const override { return "HaQiKiD"; }

    void newGame() override {
        HaQiKiD_InitGame();
        fen_.clear();
        moves_.clear();
    }

    void setDepth(int depth) override { depth_ = std::clamp(depth, 1, MAX_DEPTH); }
    int depth() const override { return depth_; }
    void setBook(bool) override {} // HaQiKiD has no opening book

    bool setPosition(const std::string& fen, const std::vector<std::string>& moves,
                     std::string& error) override {
        if (!play(fen, moves, error)) {
            std::string ignored;
            play(fen_, moves_, ignored);
            return false;
        }
        fen_ = fen;
        moves_ = moves;
        return true;
    }

    bool redToMove() const override { return haqikid::S.Side == haqikid::SIDE_FIRST; }

    std::string search(const UciSearchLimits& limits, const std::atomic<bool>& stop,
                       const std::function<void(const UciSearchInfo&)>& onInfo) override {
        using haqikid::S;
        const int savedDepth = S.MaxDepth;
        S.MaxDepth = limits.infinite ? MAX_DEPTH : limits.depth > 0 ? limits.depth : depth_;
        constexpr std::int64_t NO_LIMIT = std::int64_t{1} << 50;
        S.tlim = limits.softMs > 0 ? limits.softMs : NO_LIMIT;
        S.tlim2 = limits.hardMs > 0 ? limits.hardMs : NO_LIMIT;
        S.stopRequested.store(false);
        S.onRootIteration = [&](int depth, int score, haqikid::Move best) {
            UciSearchInfo info;
            info.depth = depth;
            info.scoreCp = score;
            if (score > 9000) {
                info.mateIn = (10000 - score + 1) / 2;
            } else if (score < -9000) {
                info.mateIn = -(10000 + score + 1) / 2;
            }
            info.nodes = S.nodeCnt;
            info.millis = haqikid::nowMs() - S.Ticks;
            if (best != 0) {
                info.pv.push_back(haqikid::textOf(best));
            }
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
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        haqikid::rootSearch();
        done.store(true);
        watcher.join();
        S.onRootIteration = nullptr;
        S.stopRequested.store(false);
        S.MaxDepth = savedDepth;
        return S.rootMove == 0 ? std::string() : haqikid::textOf(S.rootMove);
    }

private:
    static constexpr int MAX_DEPTH = 64;

    bool play(const std::string& fen, const std::vector<std::string>& moves, std::string& error) {
        if (fen.empty()) {
            HaQiKiD_InitGame();
        } else {
            FenPosition position;
            haqikid::Cells cells{};
            std::string why;
            if (!parseFen(fen, position, why) || !toHaqikidCells(position, cells) ||
                !haqikid::setupPosition(cells, position.redToMove)) {
                error = "bad fen " + fen;
                return false;
            }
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

    std::string fen_;
    std::vector<std::string> moves_;
    int depth_ = 6;
};

const UciEngineRegistrar registrar{"HaQiKiD", [] { return std::make_unique<HaqikidUciEngine>(); }};

} // namespace
} // namespace cli
