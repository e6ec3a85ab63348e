// Cost of the notations and the records: a 300-move game written and read back move by move
// in each notation, the same game through the PGN writer and reader, and a PGN of 1,000
// games through the built `riverline-cli record` (wall time of the whole program).
#include "notation/MoveReader.h"
#include "notation/MoveWriter.h"
#include "notation/Pgn.h"
#include "notation/PositionMoves.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Every benchmark here feeds on games that randomGame builds from fixed seeds, so repeated runs
// time the same moves. The two in-process benchmarks share one cached game, while the command
// benchmark shares one input file and starts a child process for each iteration. Games and input
// are prepared before the timed loops, and the benchmark argument is an index into ALL_NOTATIONS.
// A failed round trip or child run marks the benchmark as an error instead of reporting a time.
extern char** environ;

namespace {

using namespace notation;

// A seeded random game of exactly `plies` moves from the opening (seeds whose game ends
// sooner are passed over).
GameRecord randomGame(std::size_t plies, unsigned seed) {
    // A walk that runs out of legal moves is dropped whole and restarted with the next seed; the
    // loop has no other bound, so `plies` must be a length that random play can reach.
    for (;; ++seed) {
        std::mt19937 random(seed);
        GameRecord game;
        FenPosition position = game.start;
        while (game.moves.size() < plies) {
            const std::vector<Move> moves = legalMoves(position);
            if (moves.empty()) {
                break;
            }
            // The raw generator output is reduced by modulo because the standard fixes mt19937's
            // sequence, whereas the library distributions may differ between implementations.
            const Move move = moves[random() % moves.size()];
            game.moves.push_back(move);
            play(position, move);
        }
        if (game.moves.size() == plies) {
            // Records the seed that really produced the game, which is higher than the one passed
            // in when seeds were skipped.
            game.setTag("Event", "Bench " + std::to_string(seed));
            return game;
        }
    }
}

const GameRecord& longGame() {
    static const GameRecord game = randomGame(300, 1);
    return game;
}

void BM_WriteAndReadBack300Moves(benchmark::State& state) {
    const Notation notation = ALL_NOTATIONS[state.range(0)];
    const GameRecord& game = longGame();
    for (auto _ : state) {
        FenPosition position = game.start;
        std::string error;
        for (const Move& move : game.moves) {
            // The text is written and read against the position before the move, so play must come
            // last.
            const std::string text = writeMove(position, move, notation);
            const std::optional<Move> read = readMove(position, text, notation, error);
            if (!read || *read != move) {
                state.SkipWithError("a move did not read back");
                return;
            }
            play(position, move);
        }
    }
    state.SetLabel(std::string(nameOf(notation)));
    // Counts moves, not games: 10 iterations of the 300-move game give 3,000 items.
    state.SetItemsProcessed(state.iterations() * static_cast<long>(game.moves.size()));
}
BENCHMARK(BM_WriteAndReadBack300Moves)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_Pgn300MovesWrittenAndRead(benchmark::State& state) {
    const Notation notation = ALL_NOTATIONS[state.range(0)];
    const std::vector<GameRecord> games{longGame()};
    for (auto _ : state) {
        std::vector<GameRecord> read;
        std::string error;
        if (!readPgn(writePgn(games, notation), read, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(read);
    }
    state.SetLabel(std::string(nameOf(notation)));
}
BENCHMARK(BM_Pgn300MovesWrittenAndRead)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// 1,000 games of 80 moves (160 plies) in WXF, written once into the temp folder.
std::string thousandGamesFile() {
    static const std::string path = [] {
        std::vector<GameRecord> games;
        for (unsigned i = 0; i < 1000; ++i) {
            // Starts are 7,919 seeds apart (1000, 8919, 16838), so a game that skips a few seeds
            // does not run into the next one's.
            games.push_back(randomGame(160, 1000 + i * 7919));
        }
        const auto file = std::filesystem::temp_directory_path() / "riverline-bench-1000.pgn";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is handed out.
        std::ofstream(file, std::ios::binary) << writePgn(games, Notation::Wxf);
        return file.string();
    }();
    return path;
}

void BM_RecordCommand1000Games(benchmark::State& state) {
    const Notation notation = ALL_NOTATIONS[state.range(0)];
    const std::string input = thousandGamesFile();
    const std::string output =
        (std::filesystem::temp_directory_path() / "riverline-bench-1000-out.pgn").string();
    std::string notationName(nameOf(notation));
    std::vector<std::string> args{RIVERLINE_CLI, "record", input, "--notation", notationName,
                                  "--pgn",       output};
    // These pointers refer into the strings of `args`, which must stay alive and unchanged until
    // the last spawn.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, RIVERLINE_CLI, &actions, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start riverline-cli");
            break;
        }
        int status = 0;
        // Waiting here puts the child's whole run inside the measured time and reaps it before the
        // next one starts.
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("riverline-cli record failed");
            // Leaves the loop rather than the function, so the file actions are still destroyed
            // below.
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    state.SetLabel("1000 games, WXF in, " + notationName + " out");
}
// Real time is needed because the work happens in the child, which this process's own CPU time
// leaves out.
BENCHMARK(BM_RecordCommand1000Games)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace

BENCHMARK_MAIN();
