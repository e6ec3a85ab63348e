#include "game/PuzzleBoard.h"

#include "data/SQLiteHelper.h"
#include "data/SavedStrings.h"
#include "data/UserModel.h"
#include "game/Hand.h"
#include "game/Piece.h"
#include "game/PieceType.h"
#include "game/PuzzleProgress.h"
#include "game/SoundNames.h"
#include "log/Log.h"

std::unique_ptr<PuzzleBoard> PuzzleBoard::createWithSkin(int skin) {
    std::unique_ptr<PuzzleBoard> board(new PuzzleBoard());
    board->initWithSkin(skin);
    return board;
}

void PuzzleBoard::addAllPlayerHands() {
    UserModel* model = UserModel::getInstance();
    // A stored index outside the database reads as the first puzzle.
    puzzleprogress::settleCurrentPuzzle(*model, *SQLiteHelper::getInstance());
    setUpStartPosition();
    setUpComputer(getTopHand());
    getGreenRobot()->setPuzzleAI();
    createMarks();
    setFirstHand(getBottomHand());
    checkCanMove(getBottomHand());
}

std::string PuzzleBoard::setupMoves() const {
    return puzzleprogress::currentSetup(*UserModel::getInstance(), *SQLiteHelper::getInstance());
}

// A setup that is not whole groups of four digits is read as none rather than replayed
// into a broken board.
std::string PuzzleBoard::checkedSetup() const {
    std::string setup = setupMoves();
    if (!savedstrings::isMoveList(setup)) {
        XQLOG("setup is malformed: %s", setup.c_str());
        return "";
    }
    return setup;
}

void PuzzleBoard::loadPuzzleFromDB() {
    const std::string setup = checkedSetup();
    setupPlies = setup.size() / 4;
    parseMoveList(setup);
}

void PuzzleBoard::loadPuzzle() {
    loadPuzzleFromDB();
    resetBoard();
    if (getMoveList().empty()) {
        checkCanMove(getBottomHand());
        if (getDelegate() != nullptr) {
            getDelegate()->updateUndoBtn(false);
        }
    } else {
        const MoveList moves = getMoveList();
        loadMoveList(moves);
    }
    getFromMark()->setVisible(false);
    getToMark()->setVisible(false);
}

std::string PuzzleBoard::storedGame() const {
    return UserModel::getInstance()->getSavePuzzleStr();
}

void PuzzleBoard::storeGame(const std::string& text) {
    UserModel* model = UserModel::getInstance();
    model->setSavePuzzleStr(text);
    model->commitSetting();
}

void PuzzleBoard::saveGame() {
    XQ_ENTER("void PuzzleBoard::saveGame()");
    storeGame(gameOver ? std::string() : moveListDigits());
}

bool PuzzleBoard::loadSaveGame() {
    XQ_ENTER("bool PuzzleBoard::loadSaveGame()");
    const std::string stored = storedGame();
    if (stored.empty()) {
        return false;
    }
    const std::string setup = checkedSetup();
    setupPlies = setup.size() / 4;
    if (!restoreStoredGame(stored, setup)) {
        XQLOG("saved puzzle game does not replay, cleared: %s", stored.c_str());
        editMoveList().clear();
        resetBoard();
        checkCanMove(getBottomHand());
        UserModel::getInstance()->clearUnreplayableGame(storedGameMode());
        return false;
    }
    if (redMovedLast()) {
        aiFirst();
    }
    return true;
}

bool PuzzleBoard::redMovedLast() const {
    const MoveList& moves = getMoveList();
    if (moves.empty()) {
        return false;
    }
    const Position& to = moves.back()[1];
    const Piece* last = getPieceAdGrid(to.col, toBoardRow(to.row, false));
    return last != nullptr && last->getColor() == COLOR_RED;
}

// The setup is replayed as content (no rule check), the moves after it as moves of a game
// from red's turn, each one checked against the rules of the position it is made in.
bool PuzzleBoard::restoreStoredGame(const std::string& stored, const std::string& setup) {
    if (!savedstrings::isMoveList(stored) || stored.compare(0, setup.size(), setup) != 0) {
        return false;
    }
    resetBoard();
    MoveList& moves = editMoveList();
    moves.clear();
    parseMoveList(setup);
    const MoveList setupMoves = moves;
    moves.clear();
    parseMoveList(stored.substr(setup.size()));
    const MoveList played = moves;
    moves = setupMoves;
    moves.insert(moves.end(), played.begin(), played.end());
    if (!setupMoves.empty()) {
        replayMoveList(setupMoves, false);
    }
    return played.empty() || replayMoveList(played, true);
}

void PuzzleBoard::onPieceMoveToPos(int fromCol, int fromRow, int toCol, int toRow, bool isLast) {
    Piece* piece = replayPlace(fromCol, fromRow, toCol, toRow);
    if (piece == nullptr) {
        return;
    }
    getGreenRobot()->onMove_sync(Position{toEngineRow(fromRow, false), fromCol},
                                 Position{toEngineRow(toRow, false), toCol});
    if (!isLast) {
        return;
    }
    Hand* mover = piece->getColor() == COLOR_RED ? getBottomHand() : getTopHand();
    checkCanMove(getOtherHand(mover));
    placeMark(getToMark(), piece->getButton()->getPosition(), toCol, toRow);
    placeMark(getFromMark(), mover->getBoardPosition(fromCol, fromRow, getBoardHeight()), fromCol,
              fromRow);
    getFromMark()->setVisible(movesPlayed >= 1);
}

void PuzzleBoard::onMoveLanded(const MoveRecord&) {
    ++movesPlayed;
}

// The draw rule, then the rest of a finished move as Board does it. The drawing move is
// still shown and recorded, but the robot is not asked for an answer after the end.
void PuzzleBoard::onMoveCompleted(const MoveRecord& move) {
    playMoveSound(move.captured);
    if (move.captured) {
        noCatch = 0;
    } else if (++noCatch >= QUIET_MOVES_DRAW) {
        onDraw();
    }
    notifyMoved(move.mover);
    markMove(move);
    const BoardMove recorded = recordMove(move);
    if (move.mover == getBottomHand() && !gameOver) {
        syncRobot(recorded);
    }
}

void PuzzleBoard::undoMove() {
    if (movesPlayed < 1) {
        return;
    }
    removeAllSuggestions();
    MoveList& moves = editMoveList();
    for (int ply = 0; ply < 2 && !moves.empty() && movesPlayed > 0; ++ply) {
        moves.pop_back();
        --movesPlayed;
    }
    resetBoard();
    if (moves.empty()) {
        checkCanMove(getBottomHand());
        if (getDelegate() != nullptr) {
            getDelegate()->updateUndoBtn(false);
        }
        return;
    }
    const MoveList copy = moves;
    loadMoveList(copy);
    if (movesPlayed == 0 && getDelegate() != nullptr) {
        getDelegate()->updateUndoBtn(false); // back at the setup: nothing left to take back
    }
    // Only the computer's answer to a restored move was taken back: it answers again
    // rather than leave its side to move with nobody to move it.
    if (redMovedLast()) {
        if (getDelegate() != nullptr) {
            getDelegate()->updateUndoBtn(false);
        }
        aiFirst();
    }
}

void PuzzleBoard::resetBoard() {
    XQ_ENTER("void PuzzleBoard::resetBoard()");
    getGreenRobot()->resetRobot_sync();
    restoreStartLayout();
}

void PuzzleBoard::onDraw() {
    gameOver = true;
    getGreenRobot()->runStopRobot();
    storeGame("");
    rl::AudioEngine::getInstance()->playEffect(sounds::LOSE);
    if (getDelegate() != nullptr) {
        getDelegate()->onPlayerWin("Draw!", "Draw!");
    }
}

void PuzzleBoard::onHandWin(Hand* hand) {
    onGameOver(hand);
}

void PuzzleBoard::onGameOver(Hand* winner) {
    XQ_ENTER("void PuzzleBoard::onGameOver(Hand *)");
    gameOver = true;
    editMoveList().clear();
    saveGame();
    const GameResult result = recordResult(winner);
    getGreenRobot()->runStopRobot();
    if (getDelegate() != nullptr) {
        getDelegate()->onPlayerWin(result.message, result.eventName);
    }
}

// A win marks the puzzle solved and makes the next one current; the event names the
// puzzle that is current afterwards.
PuzzleBoard::GameResult PuzzleBoard::recordResult(Hand* winner) {
    UserModel* model = UserModel::getInstance();
    SQLiteHelper* content = SQLiteHelper::getInstance();
    std::string text;
    if (winner->getPieceColor() == COLOR_RED) {
        model->onPuzzleWin();
        text = "Human";
        rl::AudioEngine::getInstance()->playEffect(sounds::WIN);
        puzzleprogress::moveToNextPuzzle(*model, *content);
        model->commitSetting();
        if (isFirstMove) {
            isFirstMove = false;
            cacheNextPuzzle(puzzleprogress::currentPuzzle(*model, *content));
        }
    } else {
        text = "computer";
        rl::AudioEngine::getInstance()->playEffect(sounds::LOSE);
    }
    return {text + " win!",
            text + "_win_pz_" +
                std::to_string(puzzleprogress::currentPuzzle(*model, *content) + 1)};
}

void PuzzleBoard::aiFirst() {
    XQ_ENTER("void PuzzleBoard::aiFirst()");
    getGreenRobot()->runGenerateMove();
}

void PuzzleBoard::stopRobot() {
    getGreenRobot()->runStopRobot();
}

void PuzzleBoard::cacheNextPuzzle(int index) {
    puzzleprogress::fetchPuzzleAhead(index);
}
