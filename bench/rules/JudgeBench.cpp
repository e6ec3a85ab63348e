// Cost of judging the game's end after a move, in a 300-ply game: the last plies taken back
// and played again, a move that completes a repetition, and the whole game replayed into a
// fresh judge, as a resumed saved game does (per move); and one move weighed for check and
// chase in a crowded middlegame.
#include "game/Fen.h"
#include "game/GameJudge.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using Square = Rules::Square;

struct Game {
    FenPosition start;
    std::vector<Move> moves;
};

bool legal(Rules rules, const Move& move) {
    return rules.isLegalMove(move.from, move.to);
}

// A game from the start position by a fixed pseudo-random walk over the legal moves that
// neither end the game by the rules nor leave the other side without a move.
Game walk(int plies) {
    Game game;
    std::string error;
    parseFen(START_FEN, game.start, error);
    GameJudge judge(game.start.cells, COLOR_RED);
    std::uint32_t seed = 12345;
    while (static_cast<int>(game.moves.size()) < plies) {
        std::vector<Move> options;
        Rules rules = judge.rules();
        rules.forEachLegalMove(judge.sideToMove(), [&](Square from, Square to) {
            options.push_back(Move{Rules::cellOf(from), Rules::cellOf(to)});
        });
        seed = seed * 1664525u + 1013904223u;
        bool moved = false;
        const std::size_t first = options.empty() ? 0 : (seed >> 8) % options.size();
        for (std::size_t i = 0; i < options.size() && !moved; ++i) {
            const Move move = options[(first + i) % options.size()];
            judge.push(move);
            Rules after = judge.rules();
            moved = judge.ruling().isNone() && after.hasLegalMove(judge.sideToMove());
            if (!moved) {
                judge.pop();
            } else {
                game.moves.push_back(move);
            }
        }
        if (!moved) {
            break;
        }
    }
    return game;
}

// Appends a shuffle of two pieces out and back, twice: the position before it stands for
// the third time after the last move.
void appendRepetition(Game& game) {
    GameJudge judge(game.start.cells, COLOR_RED);
    for (const Move& m : game.moves) {
        judge.push(m);
    }
    auto reversible = [&judge](int side) {
        std::vector<Move> out;
        const Rules& now = judge.rules();
        Rules rules = now;
        rules.forEachLegalMove(side, [&](Square from, Square to) {
            if (now.at(to) == EMPTY_GRID && typeOfUnique(now.at(from)) != PIECE_TOT) {
                out.push_back(Move{Rules::cellOf(from), Rules::cellOf(to)});
            }
        });
        return out;
    };
    const int a = judge.sideToMove();
    for (const Move& out : reversible(a)) {
        judge.push(out);
        for (const Move& reply : reversible(judge.sideToMove())) {
            judge.push(reply);
            const Move back{out.to, out.from};
            const Move replyBack{reply.to, reply.from};
            if (legal(judge.rules(), back)) {
                judge.push(back);
                if (legal(judge.rules(), replyBack)) {
                    for (int round = 0; round < 2; ++round) {
                        game.moves.insert(game.moves.end(), {out, reply, back, replyBack});
                    }
                    return;
                }
                judge.pop();
            }
            judge.pop();
        }
        judge.pop();
    }
}

GameJudge replay(const Game& game, std::size_t plies) {
    GameJudge judge(game.start.cells, COLOR_RED);
    for (std::size_t i = 0; i < plies; ++i) {
        judge.push(game.moves[i]);
    }
    return judge;
}

// The last ten plies of the game taken back and played again: the judgement per move.
void BM_JudgeMove(benchmark::State& state) {
    const Game game = walk(300);
    GameJudge judge = replay(game, game.moves.size());
    constexpr std::size_t TAIL = 10;
    for (auto _ : state) {
        for (std::size_t i = 0; i < TAIL; ++i) {
            judge.pop();
        }
        for (std::size_t i = game.moves.size() - TAIL; i < game.moves.size(); ++i) {
            judge.push(game.moves[i]);
        }
        benchmark::DoNotOptimize(judge.ruling());
    }
    state.counters["plies"] = static_cast<double>(judge.plies());
    state.counters["per_move"] =
        benchmark::Counter(static_cast<double>(state.iterations() * TAIL),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_JudgeRepetitionMove(benchmark::State& state) {
    Game game = walk(292);
    appendRepetition(game);
    GameJudge judge = replay(game, game.moves.size());
    const Move last = game.moves.back();
    for (auto _ : state) {
        judge.pop();
        judge.push(last);
        benchmark::DoNotOptimize(judge.ruling());
    }
    state.counters["plies"] = static_cast<double>(judge.plies());
    state.counters["ruled"] = judge.ruling().isNone() ? 0 : 1;
}

void BM_JudgeReplayPerMove(benchmark::State& state) {
    Game game = walk(292);
    appendRepetition(game);
    for (auto _ : state) {
        GameJudge judge = replay(game, game.moves.size());
        benchmark::DoNotOptimize(judge.ruling());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(game.moves.size()));
    state.counters["per_move"] =
        benchmark::Counter(static_cast<double>(state.iterations() * game.moves.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One quiet move weighed for check and chase, in a crowded middlegame: the bound of what
// a repetition adds per move of its cycle.
void BM_WeighOnePly(benchmark::State& state) {
    FenPosition position;
    std::string error;
    parseFen("1rbaka2R/5r3/6n2/2p1p1p2/4P1bP1/PpC3Bc1/1nPR2P2/2N2AN2/1c2K1p2/2BAC4 w", position,
             error);
    Rules rules(position.cells);
    PlyThreat::PieceIds ids;
    ids.fill(PlyThreat::NO_ID);
    std::uint8_t next = 0;
    for (const Square s : Rules::boardSquares()) {
        if (rules.at(s) != EMPTY_GRID) {
            ids[s] = next++;
        }
    }
    // The red chariot on d3 steps to d4.
    const Square from = Rules::squareOf(3, 3);
    const Square to = Rules::squareOf(3, 4);
    rules.makeMove(from, to);
    ids[to] = ids[from];
    ids[from] = PlyThreat::NO_ID;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlyThreat::of(rules, ids, from, to));
    }
}

} // namespace

BENCHMARK(BM_WeighOnePly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JudgeMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JudgeRepetitionMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JudgeReplayPerMove)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
