// The end of a game by the rules players know, beside the move rules: a ruling of the
// game's judge (repetition, the move limit, bare material), a resignation, an agreed draw;
// and the warning one repetition before a ruling.
#include "game/Board.h"

#include "engine/AudioEngine.h"
#include "game/Hand.h"
#include "game/PieceType.h"
#include "game/RulingText.h"
#include "game/SoundNames.h"
#include "log/Log.h"

bool Board::endByRuling() {
    if (!judgesByRules() || game.ruling().isNone()) {
        return false;
    }
    const Verdict verdict = game.verdict();
    if (verdict.end != GameEnd::Ruled) {
        return false; // a mate on the same ply stands
    }
    XQLOG("ruled: %s", rulingName(verdict.ruling.kind));
    finishGame(rulingtext::caption(verdict.ruling), verdict.winner);
    return true;
}

void Board::showRuleWarning() {
    if (delegate != nullptr && judgesByRules()) {
        delegate->onRuleWarning(rulingtext::warning(game.warning()));
    }
}

void Board::resign(int color) {
    if (legalMoves.empty()) {
        return; // the game is over already
    }
    game.resign(color);
    finishGame(std::string(rulingtext::sideName(color)) + " resigned",
               color == COLOR_RED ? COLOR_GREEN : COLOR_RED);
}

void Board::agreeDraw() {
    if (legalMoves.empty()) {
        return;
    }
    game.agreeDraw();
    finishGame("Draw agreed", -1);
}

bool Board::askComputerForDraw(AIRobot::ReportCallback onReport) {
    if (!hasComputerOpponent() || legalMoves.empty() || aiHand == nullptr ||
        aiHand->getPieceColor() == game.sideToMove()) {
        return false;
    }
    computerSearchPending = true;
    robot->runSearchPosition(drawSearchRequest(), std::move(onReport));
    return true;
}

SearchRequest Board::drawSearchRequest() const {
    SearchRequest request;
    request.fen = game.startFen();
    for (const Ply& ply : game.plies()) {
        request.moves.push_back(ply.move);
    }
    return request;
}

void Board::onComputerSearchAnswered() {
    if (!computerSearchPending) {
        return;
    }
    computerSearchPending = false;
    if (hasComputerOpponent()) {
        replayRobotGame();
    }
}

void Board::replayRobotGame() {
    robot->resetRobot_sync();
    for (const BoardMove& move : moveList) {
        robot->onMove_sync(move[0], move[1]);
    }
}

// As onGameOver: the saved game goes, nothing more may be played, the robot stops; the
// screen shows the message. The event names the winner as onGameOver does, or "Draw".
void Board::finishGame(const std::string& message, int winner) {
    moveList.clear();
    saveGame();
    legalMoves.clear();
    if (hasComputerOpponent()) {
        robot->runStopRobot();
    }
    std::string key = "Draw";
    const char* sound = sounds::LOSE;
    if (winner >= 0 && gameMode == MODE_TWO_PLAYER) {
        key = winner == COLOR_RED ? "Red_Win" : "Green_Win";
        sound = sounds::WIN;
    } else if (winner >= 0) {
        const bool computerWon = aiHand != nullptr && aiHand->getPieceColor() == winner;
        key = computerWon ? "Computer_Win" : "You_Win";
        sound = computerWon ? sounds::LOSE : sounds::WIN;
    }
    rl::AudioEngine::getInstance()->playEffect(sound);
    if (delegate != nullptr) {
        delegate->onRuleWarning("");
        delegate->onPlayerWin(message, key);
    }
}
