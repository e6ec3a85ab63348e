#include "LegalAfter.h"
#include "ai/external/ExternalAIEngine.h"
#include "ai/external/RulesLine.h"
#include "ai/xqwlight/AI_XQWLight.h"

#include <gtest/gtest.h>

#include <mutex>

// A player's engine behind the robot's engine interface, with XQWLight (at a low level)
// following the game and standing in when the player's engine fails.
using namespace std::chrono_literals;

namespace {

external::EngineSettings fake(const std::string& mode) {
    external::EngineSettings settings;
    settings.command = {FAKE_UCI_ENGINE, mode};
    settings.startTimeout = 2s;
    settings.grace = 300ms;
    return settings;
}

struct Problems {
    std::mutex mutex;
    std::vector<std::string> seen;
    ExternalAIEngine::ProblemCallback callback() {
        return [this](const std::string& problem) {
            std::lock_guard lock(mutex);
            seen.push_back(problem);
        };
    }
};

// Board-grid move of an engine-frame move (red moved first).
Move boardMove(int r1, int c1, int r2, int c2) {
    return Move{{c1, 9 - r1}, {c2, 9 - r2}};
}

// XQWLight, writing down the game as it hears and plays it.
class RecordingEngine : public AIEngine {
public:
    RecordingEngine(std::vector<Move>& game) : inner_(AI_XQWLight::init()), game_(game) {}
    int setDifficultyLevel(int level) override { return inner_->setDifficultyLevel(level); }
    int initGame() override {
        game_.clear();
        return inner_->initGame();
    }
    int generateMove(int* r1, int* c1, int* r2, int* c2) override {
        const int result = inner_->generateMove(r1, c1, r2, c2);
        game_.push_back(boardMove(*r1, *c1, *r2, *c2));
        return result;
    }
    int onHumanMove(int r1, int c1, int r2, int c2) override {
        game_.push_back(boardMove(r1, c1, r2, c2));
        return inner_->onHumanMove(r1, c1, r2, c2);
    }
    std::string getInfo() override { return inner_->getInfo(); }
    void setSearchStop(const std::atomic<bool>* stop) override { inner_->setSearchStop(stop); }
    SearchReport searchPosition(const SearchRequest& request) override {
        game_ = request.moves; // from the start position in these tests
        return inner_->searchPosition(request);
    }

private:
    std::unique_ptr<AIEngine> inner_;
    std::vector<Move>& game_;
};

std::unique_ptr<ExternalAIEngine> make(const std::string& mode, Problems& problems,
                                       std::vector<Move>* fallbackGame = nullptr) {
    std::unique_ptr<AIEngine> fallback;
    if (fallbackGame != nullptr) {
        fallback = std::make_unique<RecordingEngine>(*fallbackGame);
    } else {
        fallback = AI_XQWLight::init();
    }
    auto engine = std::make_unique<ExternalAIEngine>(fake(mode), std::move(fallback), "XQWLight",
                                                     problems.callback());
    engine->initGame();
    engine->setDifficultyLevel(1);
    return engine;
}

Move firstLegal(const std::vector<Move>& game) {
    FenPosition start;
    std::string error;
    parseFen(START_FEN, start, error);
    external::RulesLine line(start);
    for (const Move& m : game) {
        line.play(m);
    }
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 9; ++col) {
            for (int toRow = 0; toRow < 10; ++toRow) {
                for (int toCol = 0; toCol < 9; ++toCol) {
                    const Move move{{col, row}, {toCol, toRow}};
                    if (line.isLegal(move)) {
                        return move;
                    }
                }
            }
        }
    }
    return Move::none();
}

} // namespace

TEST(ExternalAIEngine, PlaysThePlayersEngineMovesAndTheFallbackFollows) {
    // "alternate" names an illegal move every second turn: the fallback plays those, from
    // the position the player's engine's moves made.
    for (const char* mode : {"good", "iccs", "alternate", "crashes", "illegal", "garbage"}) {
        Problems problems;
        std::vector<Move> fallbackGame;
        const std::unique_ptr<ExternalAIEngine> engine = make(mode, problems, &fallbackGame);
        std::vector<Move> game;
        // Red (the first mover) plays h2e2: engine rows from the first mover's back rank 9.
        engine->onHumanMove(7, 7, 7, 4);
        game.push_back(boardMove(7, 7, 7, 4));
        for (int turn = 0; turn < 4; ++turn) {
            int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
            engine->generateMove(&r1, &c1, &r2, &c2);
            const Move move = boardMove(r1, c1, r2, c2);
            ASSERT_TRUE(legalAfter(game, move)) << mode << " turn " << turn;
            game.push_back(move);
            // Red answers with its first legal move, which the engine hears as the human's.
            const Move answer = firstLegal(game);
            engine->onHumanMove(9 - answer.from.row, answer.from.col, 9 - answer.to.row,
                                answer.to.col);
            game.push_back(answer);
        }
        EXPECT_EQ(fallbackGame, game) << mode << ": the fallback knows the whole game";
        std::lock_guard lock(problems.mutex);
        // A problem is told once while it lasts: "alternate" fails twice, after a move of
        // its own each time; the others fail every turn.
        const std::string m = mode;
        const std::size_t told = m == "good" || m == "iccs" ? 0 : m == "alternate" ? 2 : 1;
        EXPECT_EQ(problems.seen.size(), told) << mode;
        if (told > 0) {
            EXPECT_NE(problems.seen[0].find("plays instead"), std::string::npos) << problems.seen[0];
        }
    }
}

TEST(ExternalAIEngine, SearchesAPositionWithTheScoreFromTheSideToMovesView) {
    Problems problems;
    std::vector<Move> fallbackGame{Move{{0, 0}, {0, 1}}};
    const std::unique_ptr<ExternalAIEngine> engine = make("good", problems, &fallbackGame);
    SearchRequest request;
    request.fen = START_FEN;
    request.moves = {Move{{7, 2}, {4, 2}}};
    request.movetimeMs = 100;
    const SearchReport report = engine->searchPosition(request);
    EXPECT_EQ(report.error, "");
    EXPECT_TRUE(legalAfter(request.moves, report.best));
    EXPECT_EQ(report.scoreCp, 12); // the fake's score, black to move
    EXPECT_FALSE(report.mateIn.has_value());
    EXPECT_TRUE(problems.seen.empty());
    EXPECT_EQ(fallbackGame, request.moves) << "the fallback is at the searched position too";

    Problems failing;
    const std::unique_ptr<ExternalAIEngine> broken = make("illegal", failing);
    const SearchReport fallback = broken->searchPosition(request);
    EXPECT_TRUE(legalAfter(request.moves, fallback.best));
    ASSERT_EQ(failing.seen.size(), 1u);
    EXPECT_NE(failing.seen[0].find("illegal move"), std::string::npos) << failing.seen[0];
}
