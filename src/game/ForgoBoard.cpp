#include "game/ForgoBoard.h"

#include "data/SQLiteHelper.h"
#include "data/UserModel.h"
#include "game/ForgoString.h"
#include "game/Hand.h"
#include "game/PieceType.h"
#include "game/SoundNames.h"
#include "game/StoredRobot.h"
#include "log/Log.h"

std::unique_ptr<ForgoBoard> ForgoBoard::createWithSkin(int skin) {
    std::unique_ptr<ForgoBoard> board(new ForgoBoard());
    board->initWithSkin(skin);
    return board;
}

// Each preset takes exactly its own piece off the start position and ends with a green
// move, so any valid choice replays as the concatenation in the order of the codes.
std::string ForgoBoard::setupMoves() const {
    std::string setup;
    SQLiteHelper* content = SQLiteHelper::getInstance();
    for (const std::string& code :
         forgo::codesOf(forgo::checkedForgoStr(*UserModel::getInstance()))) {
        setup += content->getForgoStr(code);
    }
    return setup;
}

std::string ForgoBoard::storedGame() const {
    return UserModel::getInstance()->getForgoGameStr();
}

void ForgoBoard::storeGame(const std::string& text) {
    UserModel* model = UserModel::getInstance();
    model->setForgoGameStr(text);
    model->commitSetting();
}

// A game nobody has moved in on this board is not kept: the next visit starts afresh.
void ForgoBoard::saveGame() {
    XQ_ENTER("void ForgoBoard::saveGame()");
    // Nothing played yet is nothing to keep; a resumed game is the player's even before
    // the first move on this board (storing "" there would lose it).
    const bool played = getMovesPlayed() >= 1 || resumed;
    storeGame(isOver() || !played ? std::string() : moveListDigits());
}

bool ForgoBoard::loadSaveGame() {
    if (!PuzzleBoard::loadSaveGame()) {
        return false;
    }
    getToMark()->setVisible(false);
    resumed = true;
    return true;
}

void ForgoBoard::resetBoard() {
    XQ_ENTER("void ForgoBoard::resetBoard()");
    getGreenRobot()->resetRobot_sync();
    restoreStartLayout();
}

void ForgoBoard::updateAILevel() {
    getGreenRobot()->updateAILevel(storedAILevel());
}

void ForgoBoard::aiFirst() {
    getGreenRobot()->runGenerateMove();
}

void ForgoBoard::stopRobot() {
    getGreenRobot()->runStopRobot();
    editMoveList().clear();
    saveGame();
}

int ForgoBoard::pliesPlayed() const {
    const int setup = static_cast<int>(setupMoves().size() / 4);
    const int plies = static_cast<int>(getGame().plies().size());
    return plies > setup ? plies - setup : 0;
}

void ForgoBoard::onMoveCompleted(const MoveRecord& move) {
    playMoveSound(move.captured);
    notifyMoved(move.mover);
    markMove(move);
    const BoardMove recorded = recordMove(move);
    if (move.mover == getBottomHand() && !isOver()) {
        syncRobot(recorded);
    }
}

SearchRequest ForgoBoard::drawSearchRequest() const {
    SearchRequest request;
    request.fen = getGame().fen();
    return request;
}

PuzzleBoard::GameResult ForgoBoard::recordResult(Hand* winner) {
    const bool humanWon = winner->getPieceColor() == COLOR_RED;
    rl::AudioEngine::getInstance()->playEffect(humanWon ? sounds::WIN : sounds::LOSE);
    const std::string text = humanWon ? "Human" : "computer";
    const std::size_t forgone = UserModel::getInstance()->getForgoStr().size() / 4;
    return {text + " win!", text + "_win_" + std::to_string(forgone)};
}
