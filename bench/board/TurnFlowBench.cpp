// Main-thread cost of one completed real move (everything the board does when a move's
// animation ends: grids, capture, check, the other side's legal-move map, sound, marks,
// the move list). Two-player mode, so no search runs beside it; in single-player mode the
// hand-over adds one onMove_sync and one wake-up of the worker.
#include "data/UserModel.h"
#include "engine/Engine.h"
#include "engine/FileUtils.h"
#include "game/Board.h"
#include "game/Hand.h"
#include "game/Iccs.h"
#include "game/Piece.h"
#include "game/PieceType.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Cannons and horses out and back: the position repeats every four plies. The game starts
// again every six plies, before any position stands a third time (a draw by repetition).
const std::vector<std::string> CYCLE = {"h2e2", "h9g7", "e2h2", "g7h9"};
constexpr std::size_t PLIES_PER_GAME = 6;

void BM_CompletedMove(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "riverline-bench-turnflow";
    std::filesystem::create_directories(dir);
    rl::FileUtils::getInstance()->setWritablePath(dir.string() + "/");
    UserModel::getInstance()->setGameMode(MODE_TWO_PLAYER);
    std::unique_ptr<Board> board;
    std::size_t ply = 0;
    for (auto _ : state) {
        if (ply % PLIES_PER_GAME == 0) {
            state.PauseTiming();
            board = Board::createWithSkin(1);
            board->setGameMode(MODE_TWO_PLAYER);
            board->addAllPlayerHands();
            state.ResumeTiming();
        }
        const IccsMove move = *parseIccs(CYCLE[ply++ % PLIES_PER_GAME % CYCLE.size()]);
        Piece* piece = board->getPieceAdGrid(move.fromCol, move.fromRow);
        Hand* hand = piece->getColor() == COLOR_RED ? board->getBottomHand() : board->getTopHand();
        // What the hand does before and after the animation, without the frames between.
        piece->setLastX(move.fromCol);
        piece->setLastY(move.fromRow);
        piece->setX(move.toCol);
        piece->setY(move.toRow);
        hand->setPiecePosition(piece, board->getBoardHeight());
        board->onPieceMoveToPos(hand, piece, move.fromCol, move.fromRow, move.toCol, move.toRow,
                                true);
    }
    state.SetItemsProcessed(static_cast<int64_t>(ply));
}

BENCHMARK(BM_CompletedMove)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
