// Cost of the rules: the legal-move map a real move rebuilds (the board's checkCanMove), the
// rules core's own legal-move count, one ply of the game model and back, and perft walks with the board's rules (on the core)
// from the start. The "allocs" counter is heap allocations per iteration: the map reuses
// its entries, so after the first call it stays at zero.
#include "game/Board.h"
#include "game/Fen.h"
#include "game/Game.h"
#include "game/Iccs.h"
#include "game/Perft.h"
#include "game/Rules.h"
#include "game/RulesPerft.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
// GCC sees the replaced operator new inlined as malloc and the delete below as free, and
// warns that they do not match; they do, by construction.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr const char* MIDDLEGAME =
    "1rbaka2R/5r3/6n2/2p1p1p2/4P1bP1/PpC3Bc1/1nPR2P2/2N2AN2/1c2K1p2/2BAC4 w - - 0 1";

struct Setup {
    std::unique_ptr<Board> board;
    Hand* toMove;
};

Setup setUp(const char* fen) {
    FenPosition position;
    std::string error;
    parseFen(fen, position, error);
    Setup s{Board::createWithSkin(1), nullptr};
    s.board->setUpPosition(position);
    s.toMove = position.redToMove ? s.board->getBottomHand() : s.board->getTopHand();
    return s;
}

void checkCanMove(benchmark::State& state, const char* fen) {
    Setup s = setUp(fen);
    long before = allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.board->checkCanMove(s.toMove));
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations.load() - before),
                                                  benchmark::Counter::kAvgIterations);
}

void BM_CheckCanMoveStart(benchmark::State& state) {
    checkCanMove(state, START_FEN);
}
void BM_CheckCanMoveMiddlegame(benchmark::State& state) {
    checkCanMove(state, MIDDLEGAME);
}
void BM_CoreLegalMovesMiddlegame(benchmark::State& state) {
    FenPosition position;
    std::string error;
    parseFen(MIDDLEGAME, position, error);
    Rules rules(position.cells);
    long before = allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(rules.countLegalMoves(COLOR_RED));
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations.load() - before),
                                                  benchmark::Counter::kAvgIterations);
}

// One ply of the game model played (rule-checked, with its check and count) and taken
// back, in the middlegame: the move a board hands its game, plus the undo.
void BM_GamePlayAndUndoMiddlegame(benchmark::State& state) {
    FenPosition position;
    std::string error;
    parseFen(MIDDLEGAME, position, error);
    Game game(position);
    const Move move = *parseIccsMove("d3d6");
    if (!game.play(move) || !game.undo()) {
        state.SkipWithError("d3d6 is not a legal move of the middlegame");
        return;
    }
    long before = allocations.load();
    for (auto _ : state) {
        game.play(move);
        game.undo();
        benchmark::DoNotOptimize(game.plies().data());
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations.load() - before),
                                                  benchmark::Counter::kAvgIterations);
}

// The walk behind "riverline-cli perft --rules board": from a set-up board.
void perftStart(benchmark::State& state, int depth, double leaves) {
    Setup s = setUp(START_FEN);
    for (auto _ : state) {
        benchmark::DoNotOptimize(perft(*s.board, s.toMove, depth));
    }
    state.counters["leaves/s"] = benchmark::Counter(
        leaves * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
void BM_PerftStart3(benchmark::State& state) {
    perftStart(state, 3, 79666.0);
}
void BM_PerftStart4(benchmark::State& state) {
    perftStart(state, 4, 3290240.0);
}

} // namespace

BENCHMARK(BM_CheckCanMoveStart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckCanMoveMiddlegame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoreLegalMovesMiddlegame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GamePlayAndUndoMiddlegame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerftStart3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerftStart4)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
