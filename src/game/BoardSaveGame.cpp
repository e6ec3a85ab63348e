#include "game/Board.h"

#include "data/SavedStrings.h"
#include "data/UserModel.h"
#include "game/Hand.h"
#include "game/Piece.h"
#include "game/PieceType.h"
#include "log/Log.h"

#include <algorithm>

namespace {

void storeGameString(GAME_MODE mode, const std::string& text) {
    UserModel* model = UserModel::getInstance();
    if (mode != MODE_SINGLE_PLAYER) {
        model->setTwoPlayerStr(text);
    } else {
        model->setGameStr(text);
    }
    model->commitSetting();
}

} // namespace

std::string Board::moveListDigits() const {
    std::string text;
    for (const BoardMove& move : moveList) {
        const Position& from = move[0];
        const Position& to = move[1];
        XQLOG("move: %d, %d, %d, %d", from.col, from.row, to.col, to.row);
        for (int digit : {from.col, from.row, to.col, to.row}) {
            text.push_back(static_cast<char>('0' + digit));
        }
    }
    return text;
}

void Board::saveGame() {
    XQ_ENTER("void Board::saveGame()");
    std::string text = moveListDigits();
    if (!text.empty()) {
        // The flag is the side that moved first in this game, which a change of the setting
        // during the game does not alter.
        const bool aiFirst = gameMode == MODE_SINGLE_PLAYER
                                 ? computerMovesFirst()
                                 : UserModel::getInstance()->getIsAIFirst();
        text.insert(text.begin(), aiFirst ? '1' : '0');
    }
    storeGameString(UserModel::getInstance()->getGameMode(), text);
}

void Board::clearSavedGame() {
    storeGameString(gameMode, "");
}

// Restores the stored game of the mode. A string that this game cannot have written (bad
// length, a non-digit, a move from an empty cell or one the rules forbid from the replayed
// position) is treated as no saved game: it is cleared (the user model keeps it aside) and
// the board starts afresh.
bool Board::loadSaveGame() {
    XQ_ENTER("bool Board::loadSaveGame()");
    UserModel* model = UserModel::getInstance();
    gameMode = model->getGameMode();
    const bool single = gameMode == MODE_SINGLE_PLAYER;
    std::string text;
    if (!single) {
        text = model->getTwoPlayerStr();
    } else {
        text = model->getGameStr();
        isAIMove1st = computerFirstForThisGame();
        if (text.empty()) {
            return false;
        }
        if ((text[0] == '1') != isAIMove1st) {
            XQLOG("saved game was for the other first mover, starting a new one");
            storeGameString(gameMode, "");
            return false;
        }
    }
    if (text.empty()) {
        return false;
    }
    XQLOG("game str: %s", text.c_str());
    // The shape is the user-data document's own check of a saved game; the replay below
    // checks the moves.
    if (!savedstrings::isSavedGame(text)) {
        XQLOG("saved game is malformed, cleared");
        model->clearUnreplayableGame(gameMode);
        return false;
    }
    const std::string rest = text.substr(1);
    resetBoard();
    moveList.clear();
    parseMoveList(rest);
    const MoveList moves = moveList;
    if (!replayMoveList(moves, true)) {
        XQLOG("saved game does not replay, cleared");
        moveList.clear();
        resetBoard();
        checkCanMove(firstHand);
        model->clearUnreplayableGame(gameMode);
        return false;
    }
    if (single) {
        const int col = rest[rest.size() - 2] - '0';
        const int row = toBoardRow(rest[rest.size() - 1] - '0', computerMovesFirst());
        XQLOG("get piece at gr: %d, %d", col, row);
        const Piece* last = getPieceAdGrid(col, row);
        // The player moved last: the computer answers.
        if (last != nullptr && aiHand != nullptr && last->getColor() != aiHand->getPieceColor() &&
            robot) {
            robot->runGenerateMove();
        }
    }
    return true;
}

void Board::parseMoveList(const std::string& text) {
    for (std::size_t offset = 0; offset + 3 < text.size(); offset += 4) {
        const int fromCol = text[offset] - '0';
        const int fromRow = text[offset + 1] - '0';
        const int toCol = text[offset + 2] - '0';
        const int toRow = text[offset + 3] - '0';
        moveList.push_back({Position{fromRow, fromCol}, Position{toRow, toCol}});
    }
}

void Board::loadMoveList(const MoveList& moves) {
    replayMoveList(moves, false);
}

// Replays the moves on the board; with checkRules each move must be a legal move of the
// side to move (sides alternating from firstHand), and the replay stops at the first one
// that is not.
bool Board::replayMoveList(const MoveList& moves, bool checkRules) {
    const bool aiFirstFrame = computerMovesFirst();
    Hand* mover = firstHand;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const int fromCol = moves[i][0].col;
        const int fromRow = toBoardRow(moves[i][0].row, aiFirstFrame);
        const int toCol = moves[i][1].col;
        const int toRow = toBoardRow(moves[i][1].row, aiFirstFrame);
        if (checkRules && !isLegalReplayMove(mover, fromCol, fromRow, toCol, toRow)) {
            return false;
        }
        onPieceMoveToPos(fromCol, fromRow, toCol, toRow, i + 1 == moves.size());
        mover = getOtherHand(mover);
    }
    refreshCheckMark();
    // The replayed moves are the game's, so a repetition under way is too.
    showRuleWarning();
    return true;
}

bool Board::isLegalReplayMove(Hand* mover, int fromCol, int fromRow, int toCol, int toRow) {
    if (!isOnBoard(fromCol, fromRow) || !isOnBoard(toCol, toRow)) {
        return false;
    }
    Piece* piece = getPieceAdGrid(fromCol, fromRow);
    if (piece == nullptr || piece->getColor() != mover->getPieceColor()) {
        return false;
    }
    checkCanMove(mover);
    const auto found = legalMoves.find(piece);
    return found != legalMoves.end() && std::find(found->second.begin(), found->second.end(),
                                                  Cell{toCol, toRow}) != found->second.end();
}

Piece* Board::replayPlace(int fromCol, int fromRow, int toCol, int toRow) {
    XQLOG("get piece at gr: %d, %d", fromCol, fromRow);
    Piece* piece = getPieceAdGrid(fromCol, fromRow);
    if (piece == nullptr) {
        return nullptr;
    }
    Hand* hand = handOf(piece->getColor());
    Hand* opponent = getOtherHand(hand);
    hand->setPieceAtPos(toCol, toRow, piece);
    if (game.at(toGameCell(Cell{toCol, toRow})) != EMPTY_GRID) {
        XQLOG("get piece at gr: %d, %d", toCol, toRow);
        opponent->onPieceGetCaught(pieceGrid[toRow][toCol], true);
    }
    game.place(toGameMove(Move{{fromCol, fromRow}, {toCol, toRow}}));
    pieceGrid[fromRow][fromCol] = nullptr;
    pieceGrid[toRow][toCol] = piece;
    return piece;
}

void Board::onPieceMoveToPos(int fromCol, int fromRow, int toCol, int toRow, bool finish) {
    Piece* piece = replayPlace(fromCol, fromRow, toCol, toRow);
    if (piece == nullptr) {
        return;
    }
    Hand* hand = handOf(piece->getColor());
    Hand* opponent = getOtherHand(hand);

    const bool aiFirstFrame = computerMovesFirst();
    const Position from{toEngineRow(fromRow, aiFirstFrame), fromCol};
    const Position to{toEngineRow(toRow, aiFirstFrame), toCol};
    XQLOG("(%d, %d) -> (%d, %d)", from.col, from.row, to.col, to.row);
    if (gameMode == MODE_SINGLE_PLAYER && robot) {
        robot->onMove_sync(from, to);
    }
    if (finish) {
        checkCanMove(opponent);
        placeMark(toMark, piece->getButton()->getPosition(), toCol, toRow);
        placeMark(fromMark, hand->getBoardPosition(fromCol, fromRow, getBoardHeight()), fromCol,
                  fromRow);
    }
}
