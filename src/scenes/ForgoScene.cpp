/*
 * Runs a handicap game on the puzzle screen by overriding its hooks: which board is made, which
 * controls stand beside undo, what is stored and when, and how a draw offer is answered. The board
 * owns the robot and the game, and UserModel carries the stored game between screens. Each way out
 * either stores the game first (settings, configuration) or discards it (replay, a finished game).
 */
#include "scenes/ForgoScene.h"

#include "data/UserModel.h"
#include "game/DrawOffer.h"
#include "game/ForgoBoard.h"
#include "game/RulingText.h"
#include "log/Log.h"
#include "platform/PluginHelper.h"
#include "scenes/ControlActions.h"
#include "scenes/SceneFlow.h"

namespace {
using scenes::logEvent;
} // namespace

rl::Ptr<rl::Scene> ForgoScene::createScene() {
    return sceneHolding<ForgoScene>();
}

// The board can be null here, when the screen is destroyed before one was made.
ForgoScene::~ForgoScene() {
    if (getBoard() != nullptr) {
        getBoard()->getGreenRobot()->runStopRobot();
    }
}

ForgoBoard* ForgoScene::getForgoBoard() const {
    // The unchecked cast relies on createBoard() below making nothing but a ForgoBoard.
    return static_cast<ForgoBoard*>(getBoard());
}

std::unique_ptr<PuzzleBoard> ForgoScene::createBoard(int skin) const {
    return ForgoBoard::createWithSkin(skin);
}

PuzzleScene::ControlSlot ForgoScene::outerControl() {
    return {"setting_btn.png", [this] { onSetting(); }};
}

PuzzleScene::ControlSlot ForgoScene::innerControl() {
    return {"puzzle_select_btn.png", [this] { onConfigure(); }};
}

void ForgoScene::sendStartEvent() {
    PluginHelper::getInstance()->showAdmobInterstitial();
    // The event ends in the length of the handicap string divided by four: 12 characters log
    // "start_forgo_3".
    logEvent("start_forgo_" + std::to_string(UserModel::getInstance()->getForgoStr().size() / 4));
}

rl::Ptr<rl::Scene> ForgoScene::createFreshScreen() const {
    return ForgoScene::createScene();
}

// Also after the AI level chooser pops back: the robot plays at the level just chosen.
void ForgoScene::onBecameActive() {
    getForgoBoard()->updateAILevel();
    PluginHelper::getInstance()->showAdmobBanner();
}

void ForgoScene::onEnterTransitionDidFinish() {
    PuzzleScene::onEnterTransitionDidFinish();
    if (!getIsGameFinished()) {
        onRuleWarning(rulingtext::warning(getBoard()->getGame().warning()));
    }
}

void ForgoScene::saveGame() {
    getForgoBoard()->saveGame();
}

void ForgoScene::onPlayerWin(const std::string& message, const std::string& eventName) {
    // Emptied before the puzzle screen handles the result, so that a finished game is not left
    // behind to be resumed.
    UserModel::getInstance()->setForgoGameStr("");
    PuzzleScene::onPlayerWin(message, eventName);
}

// A fresh game with the same handicap; stopping the robot discards the stored game.
void ForgoScene::onReplay() {
    logEvent("nextBtn");
    getForgoBoard()->stopRobot();
    setIsGameFinished(true);
    PluginHelper::getInstance()->showAdmobInterstitial();
    restartWithPageTurn();
}

void ForgoScene::onSetting() {
    logEvent("setting_forgo_scene");
    UserModel::getInstance()->setIsGameSceneWaiting(true);
    getForgoBoard()->saveGame();
    leaveFor(scenes::createSettingScene());
}

// The game is kept: the set-up screen asks before a new game replaces it, and going back
// from there resumes it.
void ForgoScene::onConfigure() {
    logEvent("GameScene_hit_menu_btn");
    getForgoBoard()->saveGame();
    // Without a next scene the player stays on this screen, with the game already stored.
    if (auto next = scenes::createConfigForgoScene()) {
        rl::Director::getInstance()->replaceScene(next);
    }
}

void ForgoScene::onRightAvatar() {
    PuzzleScene::onRightAvatar();
    if (auto chooser = scenes::createAILevelSettingScene()) {
        // Pushed, not replaced: this screen stays alive underneath, and onBecameActive() hands the
        // new level to the robot on return.
        rl::Director::getInstance()->pushScene(chooser);
    }
}

void ForgoScene::offerComputerDraw() {
    ForgoBoard* board = getForgoBoard();
    const int played = board->pliesPlayed();
    if (played >= drawoffer::MIN_PLIES) {
        // The callback owns a share of the reply and does not capture this, so a search that ends
        // late still has a valid object to write to.
        std::shared_ptr<DrawOfferReply> reply = drawReply;
        // Counts all plies of the game, whereas the threshold above uses pliesPlayed().
        drawAskedAt = board->getGame().plies().size();
        if (board->askComputerForDraw([reply, played](const SearchReport& report) {
                reply->set(drawoffer::computerAccepts(played, report));
            })) {
            return;
        }
    }
    // Reached in two cases: too few moves were played, or the board did not take the request.
    showNote("The computer declines the draw");
}
