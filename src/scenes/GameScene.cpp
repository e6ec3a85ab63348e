/*
 * Runs the single- and two-player game screen, from choosing and restoring the board to storing
 * the finished game. init() builds in a fixed order: mode and board, hands and robot, saved game,
 * then the controls, which measure themselves against the board. The computer's moves go through
 * the queue of pending moves rather than straight to the board. A game leaves the screen in two
 * forms: the board's resumable save, and one entry in My games written by keepGame(), which
 * gameKept limits to a single time.
 */
#include "scenes/GameScene.h"

#include "data/UserModel.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "game/Board.h"
#include "game/Hand.h"
#include "game/PieceType.h"
#include "notation/Pgn.h"
#include "game/DrawOffer.h"
#include "game/SetupBoard.h"
#include "game/SoundNames.h"
#include "log/Log.h"
#include "platform/PluginHelper.h"
#include "scenes/AnalysisPanel.h"
#include "scenes/ControlActions.h"
#include "scenes/HardKeyLayer.h"
#include "scenes/KeptGame.h"
#include "scenes/RecordPanel.h"
#include "scenes/SceneFlow.h"

#include <array>

namespace {

using scenes::logEvent;

constexpr float kControlScale = 1.1f;
// The replay and home controls stand this many scaled undo widths from the centre.
constexpr float kControlSpacing = 1.35f;

} // namespace

// The layer's name matters: the application delegate finds the screen by it to store the game when
// the app goes to the background.
rl::Ptr<rl::Scene> GameScene::createScene() {
    auto scene = rl::Scene::create();
    auto layer = rl::makeRef<GameScene>();
    if (!layer->init()) {
        return nullptr;
    }
    scene->addChild(layer, 0, GameSaver::kMainLayerName);
    return scene;
}

std::string GameScene::levelEventSuffix(int aiLevel, bool aiFirst) {
    static const std::array<const char*, 9> names = {
        "EASY",         "NORMAL",   "HARD",      "VERY_HARD", "MASTER",
        "GRAND_MASTER", "1_SECOND", "5_SECONDS", "30_SECONDS"};
    // A level outside the table counts as 0. Level 6 with the computer first gives
    // "_1_SECOND_AI_FIRST"; level 9 or -1 gives "_EASY" and the same ending.
    const int level = aiLevel >= 0 && aiLevel < int(names.size()) ? aiLevel : 0;
    return std::string("_") + names[level] + (aiFirst ? "_AI_FIRST" : "_HUMAN_FIRST");
}

// The mode given here is provisional; init() replaces it with the player's stored mode.
GameScene::GameScene() : PlayScene(MODE_SINGLE_PLAYER, kAIMovePacing) {}

GameScene::~GameScene() {
    XQ_ENTER("virtual GameScene::~GameScene()");
    // The board has this screen as its delegate, and its robot may point at the screen's move
    // queue. Destroying it here ends both uses before the base classes are torn down.
    board.reset();
}

bool GameScene::init() {
    if (!initLayer()) {
        return false;
    }
    UserModel* model = UserModel::getInstance();
    model->setIsGameSceneWaiting(true);
    setGameMode(model->getGameMode());
    const GAME_MODE gameMode = getGameMode();
    XQLOG(gameMode == MODE_TWO_PLAYER ? "two player mode" : "single player mode");
    setBoardIdx(model->getBoardType());
    logEvent("Start_Game");
    addChild(HardKeyLayer::create(this));

    if (model->getIsSetupGameOn()) {
        board = SetupBoard::createStored(getBoardIdx());
        // When the stored set-up game cannot be made, the flag is cleared and the ordinary board
        // below takes over, so the next opening does not try it again.
        model->setIsSetupGameOn(board != nullptr);
    }
    if (!board) {
        board = Board::createWithSkin(getBoardIdx());
    }
    placeBoard();
    board->setGameMode(gameMode);
    board->setDelegate(this);
    // A saved game resumes with the sides it was played with; "Moves 1st" applies to the
    // next new game.
    board->setKeepsSavedSides(true);
    board->addAllPlayerHands();
    if (gameMode == MODE_SINGLE_PLAYER && board->getRobot() != nullptr) {
        // The computer's moves go straight into the screen's queue.
        board->getRobot()->setDelegate(&getPendingAIMoves());
    }
    // The order of the two tests matters: loading is tried first, and the computer opens only when
    // nothing was loaded. A resumed game therefore does not get an extra opening move.
    if (!board->loadSaveGame() && board->computerMovesFirst()) {
        board->aiFirst();
    }

    // Must follow the creation of the board, whose height places the analysis panel, and precede
    // the block below, which moves the thinking indicator.
    buildControls();
    // A set-up game may start, or resume, with the right avatar's side to move.
    if (const auto* setup = dynamic_cast<const SetupBoard*>(board.get());
        setup != nullptr && !setup->isLeftSideToMove()) {
        // Position, name and flag describe the same side and have to change together.
        thinkingIndicator->setPosition(rightAvatar->getPosition());
        thinkingIndicator->setName(kThinkingRight);
        setIsLeftThinking(false);
    }
    if (model->getIsFirstOpen()) {
        startTutorial();
    }
    scheduleUpdate();
    rl::AudioEngine::getInstance()->playEffect(sounds::GAME_START);
    return true;
}

void GameScene::buildControls() {
    const float W = visibleSize.width;
    const float undoWidth = addUndoControl(kControlScale, [this] { undoMove(); });
    const float Yu = undoButton->getPositionY();
    // Replay and home stand at equal distances either side of the centre: an undo control 100 wide
    // gives 1.35 * 1.1 * 100 = 148.5.
    const float offset = kControlSpacing * kControlScale * undoWidth;

    auto replay = makeControl("replay_btn.png", [this] { onReplay(); });
    // Anchored at the top centre, so Yu is the button's upper edge, whatever its image's height.
    replay->setAnchorPoint({0.5f, 1.0f});
    replay->setPosition(0.5f * W - offset, Yu);
    replay->setScale(kControlScale);
    addChild(replay, 0, "REPLAY_BUTTON");
    replayButton = replay.get();

    auto home = makeControl("home_btn.png", [this] { onHome(); });
    home->setAnchorPoint({0.5f, 1.0f});
    home->setPosition(0.5f * W + offset, Yu);
    home->setScale(kControlScale);
    addChild(home, 0, "HOME_BUTTON");
    homeButton = home.get();

    addAvatars(getGameMode() == MODE_SINGLE_PLAYER ? "computer_icon.png" : "human_icon.png", Yu);
    addHintControl();
    if (getGameMode() == MODE_TWO_PLAYER) {
        // Assumes a board centred vertically on the screen: a screen 1920 high with a board 1000
        // high gives 960 - 500 = 460.
        const float boardBottom = 0.5f * visibleSize.height - 0.5f * board->getBoardHeight();
        auto panel = AnalysisPanel::create(*board, visibleSize, boardBottom);
        analysisPanel = panel.get();
        // In review, the position shown is analysed rather than the live one.
        panel->setPositionShown([this] {
            // Looked up at each call, since the record panel may be absent or have entered or left
            // review since the last one.
            const RecordPanel* record = getRecordPanel();
            return record != nullptr && record->isReviewing() ? record->fenText()
                                                              : board->getGame().fen();
        });
        addChild(panel, 1);
        if (UserModel* model = UserModel::getInstance(); model->getIsAnalysisAsked()) {
            // The request counts once: cleared here, it does not switch the analysis on in later
            // two-player games.
            model->setIsAnalysisAsked(false);
            analysisPanel->setOn(true);
        }
    }
    // The undo button has to stay first: onPlayerWin() reads the front entry's height to tell
    // whether the controls are on the screen.
    controlList = {undoButton, replayButton, homeButton,
                   leftAvatar, rightAvatar,  thinkingIndicator};
}

// The analysis toggle beside the hint, its bar and texts under them.
void GameScene::layOutPanelExtras(float centreX, float width, float top) {
    // Single-player games have no analysis panel, so there is nothing to place.
    if (analysisPanel != nullptr) {
        analysisPanel->placeInPanel(centreX, width, top);
    }
}

// The analysis toggle at the right of the band above the board, its bar and texts between
// the hint and the toggle.
void GameScene::layOutBandExtras(float centreY) {
    if (analysisPanel != nullptr) {
        analysisPanel->placeInBand(visibleSize.width, centreY);
    }
}

void GameScene::onEnterTransitionDidFinish() {
    LayerGradient::onEnterTransitionDidFinish();
    XQ_ENTER("virtual void GameScene::onEnterTransitionDidFinish()");
    // A finished game skips all that follows: no new level, no skin change and no listening for
    // taps.
    if (getIsGameFinished()) {
        return;
    }
    // The window was resized while a chooser stood over this screen.
    if (reopenForView()) {
        return;
    }
    // The level may have been changed on the pushed AI-level screen, the skin on the
    // settings screen.
    board->updateAILevel();
    refreshSkin();
    PluginHelper::getInstance()->showAdmobBanner();
    listenForTaps();
}

void GameScene::saveGame() {
    XQ_ENTER("void GameScene::saveGame()");
    board->saveGame();
}

void GameScene::onPlayerWin(const std::string& message, const std::string& eventKey) {
    XQ_ENTER("virtual void GameScene::onPlayerWin(std::string, std::string)");
    logEvent(eventKey);
    logEvent("onPlayerWin");
    UserModel* model = UserModel::getInstance();
    if (getGameMode() == MODE_SINGLE_PLAYER) {
        logEvent(eventKey + levelEventSuffix(model->getAILevel(), board->computerMovesFirst()));
    }
    // Stored before the game-over panel appears, so a new game chosen there finds the game already
    // kept.
    keepGame(keptgame::outcomeOfEvent(eventKey));
    // Hidden controls stand above the top edge. On a screen 1920 high, an undo button at 1700 logs
    // "NormalScreen_Finish" and one at 2100 "FullScreen_Finish".
    const bool controlsShown = controlList.front()->getPositionY() <= visibleSize.height;
    logEvent(controlsShown ? "NormalScreen_Finish" : "FullScreen_Finish");
    showGameOver(message);
}

// Before move 20 the computer declines at once; later its search of the position decides
// (drawoffer::computerAccepts), and update() shows the answer.
void GameScene::offerComputerDraw() {
    const std::size_t plies = board->getGame().plies().size();
    if (static_cast<int>(plies) >= drawoffer::MIN_PLIES) {
        // The callback holds its own share of the reply and a copy of plies, not this, so it stays
        // valid if the search outlasts the screen.
        std::shared_ptr<DrawOfferReply> reply = drawReply;
        drawAskedAt = plies;
        if (board->askComputerForDraw([reply, plies](const SearchReport& report) {
                reply->set(drawoffer::computerAccepts(static_cast<int>(plies), report));
            })) {
            return;
        }
    }
    // Shown when it is too early in the game and also when the board did not take the request.
    showNote("The computer declines the draw");
}

void GameScene::onMoveGeneratedByAI(int code) {
    XQ_ENTER("virtual void GameScene::onMoveGeneratedByAI(int)");
    // Moves reported to the screen join the same queue that init() gives the robot as its
    // delegate, so both routes are handled alike.
    getPendingAIMoves().onMoveGeneratedByAI(code);
}

void GameScene::onResetDoneByAI() {
    XQ_ENTER("virtual void GameScene::onResetDoneByAI()");
}

void GameScene::onAIRobotStopped() {
    XQ_ENTER("virtual void GameScene::onAIRobotStopped()");
}

void GameScene::undoMove() {
    logEvent("undo_move");
    XQ_ENTER("void GameScene::undoMove()");
    board->undoMove();
}

void GameScene::onNewGameChosen() {
    // A finished game was already passed to keepGame() with its real outcome; only one broken off
    // counts as abandoned.
    if (!getIsGameFinished()) {
        keepGame(GameOutcome::Abandoned);
    }
}

void GameScene::keepGame(GameOutcome outcome) {
    RecordPanel* panel = getRecordPanel();
    if (gameKept || panel == nullptr) {
        return;
    }
    // Brings the panel's record up to date before its moves are read below.
    panel->refresh();
    // Returns with gameKept still false, so a game without moves can be kept later, once it has
    // some.
    if (panel->recordMoves().empty()) {
        return;
    }
    // Set before the write: a failed attempt is logged below and not repeated.
    gameKept = true;
    UserModel* model = UserModel::getInstance();
    const GAME_MODE mode = getGameMode();
    const Hand* computer = board->getAiHand();
    // Two-player games, and games without a computer hand, are recorded from red's side; otherwise
    // the player has the colour the computer does not.
    const bool playerIsRed =
        mode == MODE_TWO_PLAYER || computer == nullptr || computer->getPieceColor() != COLOR_RED;
    StoredGame game;
    game.playedAt = MyGamesStore::timestampNow();
    game.mode = mode;
    // In a two-player game engine and level keep StoredGame's defaults, which are also what
    // recordOf() receives.
    if (mode == MODE_SINGLE_PLAYER) {
        game.engine = model->getAIName();
        game.level = model->getAILevel();
    }
    game.side = playerIsRed ? PlayerSide::Red : PlayerSide::Black;
    game.result = outcome;
    const notation::GameRecord record = keptgame::recordOf(
        panel->recordStart(), panel->recordMoves(), mode, playerIsRed, game.engine, game.level,
        keptgame::resultOf(outcome, playerIsRed));
    notation::GameRecord counted = record;
    // The hints the player asked for belong to the game's record.
    counted.setTag("Hints", std::to_string(getHintsUsed()));
    game.record = notation::writePgn(counted, notation::Notation::Wxf);
    std::string error;
    if (!keptgame::keep(game, error)) {
        XQLOG("the game could not be kept in My games: %s", error.c_str());
    }
}

void GameScene::onReplay() {
    logEvent("replayBtn");
    // Has to come before setIsGameFinished(true): onNewGameChosen() keeps an abandoned game only
    // while the finished flag is off.
    onNewGameChosen();
    // Otherwise the next screen's loadSaveGame() could resume the game the player has just given
    // up.
    board->clearSavedGame();
    board->stopRobot();
    setIsGameFinished(true);
    PluginHelper::getInstance()->showAdmobInterstitial();
    restartWithPageTurn();
}

std::vector<const rl::Node*> GameScene::recordPanelGuests() const {
    std::vector<const rl::Node*> guests = PlayScene::recordPanelGuests();
    if (analysisPanel != nullptr) {
        // The panel's parts are looked up by name, and one that is not there at the moment is left
        // out rather than passed on as null.
        for (const char* name : {AnalysisPanel::kToggleName, AnalysisPanel::kBarName,
                                 AnalysisPanel::kScoreName, AnalysisPanel::kLineName}) {
            if (const rl::Node* node = analysisPanel->getChildByName(name)) {
                guests.push_back(node);
            }
        }
    }
    return guests;
}

bool GameScene::offersPlayFromHere() const {
    // A set-up game is excluded because playFromHere() stores moves alone, with no starting
    // position.
    return getGameMode() == MODE_TWO_PLAYER && dynamic_cast<const SetupBoard*>(board.get()) == nullptr;
}

void GameScene::playFromHere(std::size_t plies) {
    logEvent("play_from_here");
    const MoveList& moves = board->getMoveList();
    std::string text;
    // Each move becomes four digits, column and row of its start and then of its target: (1,2) to
    // (4,2) is "1242", and with the flag below in front "01242". A plies beyond the end of the
    // list takes all moves. Each coordinate must be a single digit, 0 to 9.
    for (std::size_t i = 0; i < plies && i < moves.size(); ++i) {
        for (int digit : {moves[i][0].col, moves[i][0].row, moves[i][1].col, moves[i][1].row}) {
            text.push_back(static_cast<char>('0' + digit));
        }
    }
    UserModel* model = UserModel::getInstance();
    // With no moves the string stays empty, without the flag, so a restart from the beginning
    // stores no game.
    if (!text.empty()) {
        text.insert(text.begin(), model->getIsAIFirst() ? '1' : '0');
    }
    model->setTwoPlayerStr(text);
    // Written before the restart, because the new screen loads its game from the model.
    model->commitSetting();
    setIsGameFinished(true);
    restartWithPageTurn();
}

void GameScene::onHome() {
    // Saved before leaving, so that the game can be resumed from the menu.
    board->saveGame();
    logEvent("homeBtn");
    leaveFor(scenes::createMenuScene());
}

void GameScene::onRightAvatar() {
    XQLOG("menuBtn");
    logEvent("RightAva_Hit");
    if (getGameMode() != MODE_SINGLE_PLAYER) {
        return;
    }
    // The chooser stands on top of this screen; on return onEnterTransitionDidFinish() passes the
    // chosen level to the board.
    if (auto chooser = scenes::createAILevelSettingScene()) {
        rl::Director::getInstance()->pushScene(chooser);
    }
}
