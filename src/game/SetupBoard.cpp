/*
 * Runs a game from a position the player set up, on top of Board's hands, marks and move list. The
 * setup member holds the start position and the stored moves; the board's move list is the live
 * copy, turned into grid moves when the game is saved and back when it is loaded.
 * addAllPlayerHands has to come before loadSaveGame, which needs the first hand. After a load, an
 * undo or a completed move, control ends in aiFirst, which starts a search if the computer is to
 * move.
 */
#include "game/SetupBoard.h"

#include "data/UserModel.h"
#include "game/Hand.h"
#include "game/Piece.h"
#include "game/PieceType.h"
#include "log/Log.h"

namespace {

// Grid moves are written column first and board moves row first, so the order of the fields
// matters here. gridMove passes the same flag for the way back; change both together, or saved
// moves would come back in another frame.
BoardMove engineMove(const Move& move) {
    const movecode::EngineMove m = movecode::toEngine(
        movecode::GridMove{move.from.col, move.from.row, move.to.col, move.to.row}, false);
    return {Position{m.r1, m.c1}, Position{m.r2, m.c2}};
}

Move gridMove(const BoardMove& move) {
    const movecode::GridMove m = movecode::toGrid(
        movecode::EngineMove{move[0].row, move[0].col, move[1].row, move[1].col}, false);
    return Move{{m.fromCol, m.fromRow}, {m.toCol, m.toRow}};
}

} // namespace

SetupBoard::SetupBoard(SetupGame game) : setup(std::move(game)) {}

SetupBoard::~SetupBoard() = default;

// An empty string and an unreadable one both give null, but just the unreadable one is logged with
// its reason. The caller has to handle null.
std::unique_ptr<SetupBoard> SetupBoard::createStored(int skin) {
    const std::string text = UserModel::getInstance()->getSetupGameStr();
    if (text.empty()) {
        return nullptr;
    }
    std::string error;
    std::optional<SetupGame> game = parseSetupGame(text, error);
    if (!game) {
        XQLOG("set-up game unreadable (%s)", error.c_str());
        return nullptr;
    }
    return createWithSkin(skin, std::move(*game));
}

std::unique_ptr<SetupBoard> SetupBoard::createWithSkin(int skin, SetupGame game) {
    std::unique_ptr<SetupBoard> board(new SetupBoard(std::move(game)));
    board->initWithSkin(skin);
    board->setGameMode(board->setup.players == SetupPlayers::TwoPlayers ? MODE_TWO_PLAYER
                                                                        : MODE_SINGLE_PLAYER);
    return board;
}

// The position comes first, then the hand of the side to move there, which becomes the first hand
// and has its moves checked. Red is the bottom hand, so a person playing red leaves the top hand
// to the computer.
void SetupBoard::addAllPlayerHands() {
    XQ_ENTER("void SetupBoard::addAllPlayerHands()");
    setUpPosition(setup.start);
    Hand* first = setup.start.redToMove ? getBottomHand() : getTopHand();
    setFirstHand(first);
    checkCanMove(first);
    if (getGameMode() == MODE_SINGLE_PLAYER) {
        setUpComputer(setup.players == SetupPlayers::HumanRed ? getTopHand() : getBottomHand());
    }
    createMarks();
}

void SetupBoard::placeStartPieces() {
    placePiecesOf(setup.start);
}

// The comparison holds when both sides of it agree: a red computer with red to move (true, true)
// or a green one with green to move (false, false). Without a robot the answer is false, which
// keeps aiFirst from asking a null one.
bool SetupBoard::isComputerToMove() const {
    const Hand* computer = getAiHand();
    return getGameMode() == MODE_SINGLE_PLAYER && computer != nullptr && getRobot() != nullptr &&
           (computer->getPieceColor() == COLOR_RED) == getGame().redToMove();
}

bool SetupBoard::isLeftSideToMove() const {
    if (getGameMode() == MODE_SINGLE_PLAYER && getAiHand() != nullptr) {
        return !isComputerToMove();
    }
    return getGame().redToMove();
}

void SetupBoard::store() {
    UserModel* model = UserModel::getInstance();
    model->setSetupGameStr(toText(setup));
    model->commitSetting();
}

void SetupBoard::saveGame() {
    XQ_ENTER("void SetupBoard::saveGame()");
    // The stored moves are rebuilt from the whole move list, so saving twice does not double them.
    setup.moves.clear();
    for (const BoardMove& move : getMoveList()) {
        setup.moves.push_back(gridMove(move));
    }
    store();
}

// Drops just the moves: the position and the players stay stored, and the game can be opened again
// from its start.
void SetupBoard::clearSavedGame() {
    setup.moves.clear();
    store();
}

bool SetupBoard::loadSaveGame() {
    XQ_ENTER("bool SetupBoard::loadSaveGame()");
    MoveList moves;
    for (const Move& move : setup.moves) {
        moves.push_back(engineMove(move));
    }
    if (!moves.empty()) {
        // The move list is filled before the replay. If the replay fails, the list is emptied, the
        // board reset and the stored moves dropped, so that the next load does not meet the same
        // unplayable list.
        editMoveList() = moves;
        if (!replayMoveList(moves, true)) {
            XQLOG("set-up game does not replay, started again from its position");
            editMoveList().clear();
            resetBoard();
            checkCanMove(getFirstHand());
            clearSavedGame();
        }
    }
    aiFirst();
    return true;
}

void SetupBoard::aiFirst() {
    if (isComputerToMove()) {
        askComputer();
    }
}

// Back to the set-up position and forward again to the last position the person had to
// move in, at least one of their moves taken back (two players: one move of each side).
void SetupBoard::undoMove() {
    XQ_ENTER("void SetupBoard::undoMove()");
    removeAllSuggestions();
    // A search still running works on the position about to be taken back, so it is stopped before
    // the move list changes.
    if (getRobot() != nullptr) {
        getRobot()->runStopSearch();
    }
    MoveList& moves = editMoveList();
    const bool single = getGameMode() == MODE_SINGLE_PLAYER && getAiHand() != nullptr;
    const bool humanFirst = getFirstHand() != getAiHand();
    for (int ply = 0; ply < 2 && !moves.empty(); ++ply) {
        moves.pop_back();
    }
    // Against the computer the person is to move after an even number of plies when they
    // moved first.
    if (single && !moves.empty() && (moves.size() % 2 == 0) != humanFirst) {
        moves.pop_back();
    }
    resetBoard();
    if (moves.empty()) {
        checkCanMove(getFirstHand());
    } else {
        // The name moves refers to the board's own list, so the replay gets a separate copy that
        // cannot change while the board works through it.
        const MoveList replay = moves;
        loadMoveList(replay);
    }
    if (getDelegate() != nullptr) {
        getDelegate()->updateUndoBtn(!moves.empty());
    }
    // If the computer moves first and the list is now empty, it is asked for its opening move
    // again.
    aiFirst();
}

void SetupBoard::onPieceMoveToPos(int fromCol, int fromRow, int toCol, int toRow, bool finish) {
    Piece* piece = replayPlace(fromCol, fromRow, toCol, toRow);
    // A move that is not the last of a replay just places its piece. The turn and the marks are
    // set once, for the final position.
    if (piece == nullptr || !finish) {
        return;
    }
    Hand* hand = piece->getColor() == COLOR_RED ? getBottomHand() : getTopHand();
    checkCanMove(getOtherHand(hand));
    placeMark(getToMark(), piece->getButton()->getPosition(), toCol, toRow);
    // The piece has left its starting cell, so this mark's place is worked out from the hand, not
    // read from a button.
    placeMark(getFromMark(), hand->getBoardPosition(fromCol, fromRow, getBoardHeight()), fromCol,
              fromRow);
}

// The screen's left avatar is the person's (red's with two players), whichever edge of the
// board their pieces stand on.
void SetupBoard::onMoveCompleted(const MoveRecord& move) {
    playMoveSound(move.captured);
    if (BoardDelegate* screen = getDelegate()) {
        const Hand* left = getAiHand() != nullptr ? getOtherHand(getAiHand()) : getBottomHand();
        screen->onPlayerMoved(move.mover == left);
        screen->updateUndoBtn(true);
    }
    markMove(move);
    recordMove(move);
    // This comes last because it reads whose turn it is and sends the plies played so far. If the
    // computer is to answer, askComputer turns the undo button enabled above off again.
    aiFirst();
}

// The report arrives on the robot's worker; its best move goes to the queue the screen
// installed as the robot's delegate (its own lock), which hands it to the main thread.
void SetupBoard::askComputer() {
    // The robot is used without a null check: call this through aiFirst, whose test makes sure
    // there is one.
    AIRobot* robot = getRobot();
    SearchRequest request;
    request.fen = getGame().startFen();
    for (const Ply& ply : getGame().plies()) {
        request.moves.push_back(ply.move);
    }
    if (getDelegate() != nullptr) {
        getDelegate()->updateUndoBtn(false);
    }
    // The queue is fetched here and captured as a plain pointer, so the worker's callback does not
    // touch the board. The queue has to outlive the search. A report without a best move puts
    // nothing in it.
    AIRobotDelegate* queue = robot->getDelegate();
    robot->runSearchPosition(std::move(request), [queue](const SearchReport& report) {
        if (queue != nullptr && !report.best.isNone()) {
            queue->onMoveGeneratedByAI(AIRobot::codeOfMove(report.best, false));
        }
    });
}
