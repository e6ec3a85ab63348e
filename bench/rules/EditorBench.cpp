// What one tap in the board editor costs besides drawing: a piece placed (or moved) and the
// whole position checked again (reachable placement, then a legal move for the side to
// move), as the editor does after every change.
#include "game/Fen.h"
#include "game/PieceType.h"
#include "game/PositionEditor.h"

#include <benchmark/benchmark.h>

namespace {

void BM_EditorMoveAndCheckStart(benchmark::State& state) {
    PositionEditor editor;
    editor.startPosition();
    std::string reason;
    bool there = false;
    for (auto _ : state) {
        // The h2 cannon to e2 and back, every other tap.
        there ? editor.move(Cell{4, 2}, Cell{7, 2}) : editor.move(Cell{7, 2}, Cell{4, 2});
        there = !there;
        benchmark::DoNotOptimize(editor.check(reason));
    }
}

void BM_EditorPlaceAndCheckEnding(benchmark::State& state) {
    PositionEditor editor;
    std::string reason;
    for (auto _ : state) {
        editor.place(RED_XE, Cell{0, 0});
        benchmark::DoNotOptimize(editor.check(reason));
        editor.remove(Cell{0, 0});
    }
}

void BM_EditorPositionFen(benchmark::State& state) {
    PositionEditor editor;
    editor.startPosition();
    for (auto _ : state) {
        benchmark::DoNotOptimize(editor.fen());
    }
}

} // namespace

BENCHMARK(BM_EditorMoveAndCheckStart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorPlaceAndCheckEnding)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorPositionFen)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
