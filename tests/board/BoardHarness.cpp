/*
 * Drives a real Board from a test, frame by frame. SetUp resets the shared singletons and puts a
 * scene on the director, makeBoard builds a board there, and play and answer then make moves and
 * step frames until the screen has heard of them. A board must exist before any of the move
 * helpers is called. RecordingScreen is the meeting point: its counters tell the helpers when a
 * move is done, and its locked queue hands computer moves from the worker to the test thread.
 */
#include "BoardHarness.h"

#include "ai/AIRobot.h"
#include "ai/MoveCode.h"
#include "ai/xqwlight/AI_XQWLight.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "game/Hand.h"
#include "game/Iccs.h"
#include "game/Piece.h"
#include "game/PieceType.h"
#include "platform/AppPaths.h"

#include <algorithm>
#include <chrono>

namespace {
constexpr float FRAME = 1.0f / 60.0f;
// A move animates for at most half a second: 60 frames are plenty.
constexpr int MOVE_FRAMES = 60;

// The same code maps to grid cells differently depending on who moves first, so the flag has to
// come from the board the code was made for.
movecode::GridMove decode(int code, bool computerFirst) {
    return movecode::toGrid(movecode::decode(code), computerFirst);
}
} // namespace

void RecordingScreen::onPlayerWin(const std::string& message, const std::string& eventKey) {
    winMessage = message;
    winKey = eventKey;
}

// The counter is what play and answer watch to know that a move has finished.
void RecordingScreen::onPlayerMoved(bool bottomMoved) {
    ++movesShown;
    lastMoverWasBottom = bottomMoved;
}

void RecordingScreen::onMoveGeneratedByAI(int code) {
    std::lock_guard lock(queueMutex);
    pending.push_back(code);
    queueChanged.notify_all();
}

// The predicate covers a code queued before the wait began as well as wake-ups without one. After
// 60 seconds it gives up, so a stuck worker fails a test instead of hanging it.
std::optional<int> RecordingScreen::takeComputerMove() {
    std::unique_lock lock(queueMutex);
    if (!queueChanged.wait_for(lock, std::chrono::seconds(60), [&] { return !pending.empty(); })) {
        return std::nullopt;
    }
    const int code = pending.front();
    pending.pop_front();
    return code;
}

bool RecordingScreen::hasPendingComputerMove() {
    std::lock_guard lock(queueMutex);
    return !pending.empty();
}

void BoardHarness::SetUp() {
    rl::FileUtils* files = rl::FileUtils::getInstance();
    files->setWritablePath(dataDir.path() + "/");
    // Dropped after the path is set, so the next getInstance() starts from the new folder and not
    // from values of an earlier test.
    rl::UserDefault::destroyInstance();
    files->setAssetRoot(rl::platform::builtAssetRoot());
    files->setSearchPaths({"books", "sounds", "image", "image/chess_boards"});
    AI_XQWLight::setAssetLookup([](const std::string& name) {
        return rl::FileUtils::getInstance()->fullPathForFilename(name);
    });
    // The model is a singleton that outlives each test, so the settings and saved games are put
    // back by hand.
    UserModel* model = UserModel::getInstance();
    model->setAIName("XQWLight");
    model->setAILevel(0);
    model->setIsAIFirst(false);
    model->setBoardType(1);
    model->setGameStr("");
    model->setTwoPlayerStr("");
    rl::AudioEngine::getInstance()->clearPlayedEffects();
    scene = rl::Scene::create();
    rl::Director* director = rl::Director::getInstance();
    // Only the first test starts the director; later ones find a scene running and replace it.
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(scene.get());
    } else {
        director->replaceScene(scene.get());
    }
    director->step(FRAME);
}

// The board goes first, then the workers are waited for. The screen is a fixture member and
// outlives both, so a late code still has a queue to land in.
void BoardHarness::TearDown() {
    board.reset();
    AIRobot::waitForAllWorkers();
    scene->removeAllChildren();
}

// The mode goes into the user model before the board is created and is then set on the board
// itself. The robot may be null, as not every board has one.
Board& BoardHarness::makeBoard(GAME_MODE mode, int skin) {
    UserModel::getInstance()->setGameMode(mode);
    board = Board::createWithSkin(skin);
    scene->addChild(board->getSprite());
    board->setGameMode(mode);
    board->setDelegate(&screen);
    board->addAllPlayerHands();
    if (board->getRobot() != nullptr) {
        board->getRobot()->setDelegate(&screen);
    }
    return *board;
}

Board& BoardHarness::makeBoard(GAME_MODE mode, const FenPosition& position) {
    UserModel::getInstance()->setGameMode(mode);
    board = Board::createWithSkin(1);
    scene->addChild(board->getSprite());
    board->setGameMode(mode);
    board->setDelegate(&screen);
    // A refused position is recorded as a failure, but the board is still returned.
    EXPECT_TRUE(board->addAllPlayerHands(position));
    if (board->getRobot() != nullptr) {
        board->getRobot()->setDelegate(&screen);
    }
    return *board;
}

void BoardHarness::frames(int count) {
    for (int i = 0; i < count; ++i) {
        rl::Director::getInstance()->step(FRAME);
    }
}

bool BoardHarness::play(const std::string& iccs) {
    const std::optional<IccsMove> move = parseIccs(iccs);
    if (!move) {
        return false;
    }
    // ICCS names the game's squares; the pieces stand on the board's cells.
    const Move cells =
        board->toBoardMove(Move{{move->fromCol, move->fromRow}, {move->toCol, move->toRow}});
    Piece* piece = board->getPieceAdGrid(cells.from.col, cells.from.row);
    if (piece == nullptr) {
        return false;
    }
    Hand* hand = board->handOf(piece->getColor());
    hand->onPieceSelected(piece);
    const CellList& offered = board->getCurrentSuggestions();
    // Tapping a piece whose side is not to move leaves its hand unselected, and a move against the
    // rules is missing from the offered cells. Either way nothing has been played yet.
    if (board->getSelectedHand() != hand ||
        std::find(offered.begin(), offered.end(), cells.to) == offered.end()) {
        return false;
    }
    // Read before the move starts, so even a move reported at once is seen as a change. The loop
    // also ends on a win message, because a game-ending move may not raise the counter.
    const int shown = screen.movesShown;
    // What the suggestion button does when it is tapped.
    hand->movePieceToPos(cells.to.col, cells.to.row, piece, false);
    for (int i = 0; i < MOVE_FRAMES && screen.movesShown == shown && screen.winMessage.empty();
         ++i) {
        frames(1);
    }
    return true;
}

// Blocks the test thread without stepping frames until the worker delivers, then applies the code
// on this thread, where the board is used.
std::optional<int> BoardHarness::answer() {
    const std::optional<int> code = screen.takeComputerMove();
    if (!code) {
        return std::nullopt;
    }
    const int shown = screen.movesShown;
    board->onMoveGeneratedByAI(*code);
    for (int i = 0; i < MOVE_FRAMES && screen.movesShown == shown && screen.winMessage.empty();
         ++i) {
        frames(1);
    }
    return code;
}

// Runs the conversion of play backwards: code to board cells, cells to the game's squares, squares
// to text.
std::string BoardHarness::codeToIccs(int code) const {
    const movecode::GridMove m = decode(code, board->computerMovesFirst());
    const Move square = board->toGameMove(Move{{m.fromCol, m.fromRow}, {m.toCol, m.toRow}});
    return toIccs(IccsMove{square.from.col, square.from.row, square.to.col, square.to.row});
}

// Bounds are checked before the board is asked for a piece. An empty starting cell, or a piece of
// the side not to move, has no entry in the legal moves and gives false.
bool BoardHarness::isLegalCode(int code) const {
    const movecode::GridMove m = decode(code, board->computerMovesFirst());
    if (!isOnBoard(m.fromCol, m.fromRow) || !isOnBoard(m.toCol, m.toRow)) {
        return false;
    }
    const auto& legal = board->getLegalMoves();
    const auto found = legal.find(board->getPieceAdGrid(m.fromCol, m.fromRow));
    return found != legal.end() && std::find(found->second.begin(), found->second.end(),
                                             Cell{m.toCol, m.toRow}) != found->second.end();
}

// Adds up the target cells of each piece that may move; the start layout gives 44.
int BoardHarness::legalMoveCount() const {
    int count = 0;
    for (const auto& [piece, cells] : board->getLegalMoves()) {
        count += static_cast<int>(cells.size());
    }
    return count;
}
