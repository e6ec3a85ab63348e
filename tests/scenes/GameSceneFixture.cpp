/*
 * Puts the user model into a known state before each game-screen test, then opens screens and
 * plays moves through taps on the board. A test calls open before play or framesUntilMoves, since
 * both work on the screen that open leaves behind. Progress is judged by the length of the board's
 * move list.
 */
#include "GameSceneFixture.h"

#include "ai/AIRobot.h"
#include "ai/xqwlight/AI_XQWLight.h"
#include "engine/FileUtils.h"
#include "engine/SceneQuery.h"
#include "game/Board.h"
#include "game/Iccs.h"

#include <chrono>

namespace rl::test {

void GameSceneTest::SetUp() {
    AI_XQWLight::setAssetLookup([](const std::string& name) {
        return FileUtils::getInstance()->fullPathForFilename(name);
    });
    model = UserModel::getInstance();
    model->setLanguage(LANGUAGE_ENGLISH);
    model->setAIName("XQWLight");
    model->setAILevel(0);
    model->setIsAIFirst(false);
    model->setNotation("");
    model->setBoardType(1);
    model->setIsFirstOpen(false);
    model->setGameStr("");
    model->setTwoPlayerStr("");
}

void GameSceneTest::TearDown() {
    // The screens go with the Director's reset; their robots' workers end before the next
    // test starts new ones.
    Director::getInstance()->reset();
    AIRobot::waitForAllWorkers();
}

GameScene* GameSceneTest::open(GAME_MODE mode) {
    // The mode goes into the model first, as createScene takes no argument for it.
    model->setGameMode(mode);
    auto scene = GameScene::createScene();
    app.runScene(scene.get());
    screen = dynamic_cast<GameScene*>(scene->getChildByName(GameSaver::kMainLayerName));
    return screen;
}

bool GameSceneTest::play(const std::string& iccs) {
    const std::optional<IccsMove> move = parseIccs(iccs);
    if (!move || !screen) {
        return false;
    }
    const size_t before = screen->getBoard()->getMoveList().size();
    app.tap(screen->getCellPoint(move->fromCol, move->fromRow));
    app.frames(1);
    int col = -1, row = -1;
    // The first tap must have selected exactly the starting cell: for h2e2 that is column 7, row
    // 2, and then column 4, row 2 must be offered. A refused piece ends here with false.
    if (!screen->getSelectedCell(col, row) || col != move->fromCol || row != move->fromRow ||
        !screen->isCellOffered(move->toCol, move->toRow)) {
        return false;
    }
    app.tap(screen->getCellPoint(move->toCol, move->toRow));
    // A move animates for at most half a second.
    for (int i = 0; i < 60 && screen->getBoard()->getMoveList().size() == before; ++i) {
        app.frames(1);
    }
    return screen->getBoard()->getMoveList().size() > before;
}

bool GameSceneTest::framesUntilMoves(size_t moves) {
    // The limit is wall time, not a frame count, since the computer searches on its own worker and
    // headless frames do not wait for it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (screen->getBoard()->getMoveList().size() < moves) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        app.frames(1);
    }
    return true;
}

} // namespace rl::test
