// The turn flow of a game: selection and suggestions, what a finished real move sets off,
// the computer's moves, game over, undo, reset and skin changes.
#include "game/Board.h"

#include "data/SavedStrings.h"
#include "data/UserModel.h"
#include "game/BoardGeometry.h"
#include "game/Hand.h"
#include "game/ImageNames.h"
#include "game/Piece.h"
#include "game/PieceType.h"
#include "game/SoundNames.h"
#include "game/StoredRobot.h"
#include "log/Log.h"

#include <algorithm>

// The turn-flow lines of this board; the boards built on it may write their own instead.
#define BOARD_LOG(...) (writesBoardLog() ? XQLOG(__VA_ARGS__) : (void)0)
#define BOARD_ENTER(signature) (writesBoardLog() ? XQ_ENTER(signature) : (void)0)

namespace {
constexpr const char* SUGGEST_NAME = "SUGGEST_SPRITE";

int markTag(int col, int row) {
    return 10 * (col + 1) + row;
}
int markTagCol(int tag) {
    return tag / 10 - 1;
}
int markTagRow(int tag) {
    return tag % 10;
}

void playEffect(const char* name) {
    rl::AudioEngine::getInstance()->playEffect(name);
}
} // namespace

bool Board::computerMovesFirst() const {
    return gameMode == MODE_SINGLE_PLAYER && aiHand != nullptr && firstHand == aiHand;
}

bool Board::hasComputerOpponent() const {
    return gameMode == MODE_SINGLE_PLAYER && robot != nullptr;
}

bool Board::replacesMarksOnSkinChange() const {
    return gameMode == MODE_SINGLE_PLAYER;
}

void Board::addAllPlayerHands() {
    XQ_ENTER("void Board::addAllPlayerHands()");
    // Red moves first: a computer that opens the game plays red, at the top.
    const bool aiFirst = gameMode == MODE_SINGLE_PLAYER && computerFirstForThisGame();
    setUpStartPosition(aiFirst);
    beginGame(aiFirst ? topHand.get() : bottomHand.get());
}

bool Board::computerFirstForThisGame() const {
    const UserModel* model = UserModel::getInstance();
    if (keepsSavedSides) {
        const std::string saved = model->getGameStr();
        if (!saved.empty() && savedstrings::isSavedGame(saved)) {
            return saved.front() == '1';
        }
    }
    return model->getIsAIFirst();
}

bool Board::addAllPlayerHands(const FenPosition& position) {
    if (!setUpPosition(position)) {
        return false;
    }
    beginGame(position.redToMove ? bottomHand.get() : topHand.get());
    return true;
}

void Board::beginGame(Hand* first) {
    setFirstHand(first);
    checkCanMove(firstHand);
    if (gameMode == MODE_SINGLE_PLAYER) {
        setUpComputer(topHand.get());
    }
    createMarks();
}

void Board::setUpComputer(Hand* computerHand) {
    robot = createStoredRobot(nullptr);
    computerHand->setIsAIHand(true);
    aiHand = computerHand;
    aiHand->disableAllPiecess();
}

void Board::createMarks() {
    fromMark = addMark(images::FROM_MARK, 0);
    toMark = addMark(images::CURRENT_MARK, 5);
    selectMark = addMark(images::SELECT_MARK, 5);
    hoverMark = addMark(images::HOVER_MARK, 4);
    // Under the pieces: the general stays readable inside its ring.
    checkMark = addMark(images::CHECK_MARK, 0);
}

rl::Sprite* Board::addMark(const std::string& file, int z) {
    auto mark = rl::Sprite::create(file);
    mark->setAnchorPoint(rl::Vec2{0.5f, 0.5f});
    mark->setVisible(false);
    sprite->addChild(mark.get(), z);
    return mark.get();
}

void Board::onPieceOfHandSelected(Hand* hand, Piece* piece) {
    BOARD_ENTER("virtual void Board::onPieceOfHandSelected(Hand *, Piece *)");
    const auto found = legalMoves.find(piece);
    // While a piece is on its way the side to move has not changed yet; a second move
    // started now would let that side move twice. While the computer weighs a draw offer
    // the player waits for its answer.
    if (pieceMoving || computerSearchPending) {
        BOARD_LOG("it's not your turn...");
        return;
    }
    // A second tap on the selected piece, or a tap on a piece that cannot move, deselects.
    if (found == legalMoves.end() || piece == selectedPiece) {
        if (found == legalMoves.end()) {
            BOARD_LOG("it's not your turn...");
        }
        deselect();
        return;
    }
    selectedHand = hand;
    selectedPiece = piece;
    hand->setSelectedPiece(piece);
    currentSuggestions = found->second;
    addSuggestPathWithPosVec(currentSuggestions, piece, hand);
    selectMark->setPosition(piece->getButton()->getPosition());
    selectMark->setVisible(true);
    hoverMark->setVisible(false);
}

void Board::removeAllSuggestions() {
    while (rl::Node* suggestion = sprite->getChildByName(SUGGEST_NAME)) {
        sprite->removeChild(suggestion, true);
    }
}

void Board::addSuggestPathWithPosVec(const CellList& cells, Piece* piece, Hand* hand) {
    removeAllSuggestions();
    for (const Cell& cell : cells) {
        addSuggestPathWithPos(cell.col, cell.row, piece, hand);
    }
}

void Board::addSuggestPathWithPos(int col, int row, Piece* piece, Hand* hand) {
    auto button = rl::Button::create(images::emptySuggestion(piece->getColor(), skin));
    button->setPressedActionEnabled(true);
    button->setTouchEnabled(true);
    button->setAnchorPoint(rl::Vec2{0.5f, 0.5f});
    rl::Vec2 position = hand->getBoardPosition(col, row, getBoardHeight());
    if (game.at(toGameCell(Cell{col, row})) != EMPTY_GRID) {
        button->loadTextureNormal(images::ATTACK_SUGGESTION);
        button->loadTexturePressed(images::ATTACK_SUGGESTION);
        position.y += pieceOffset;
    }
    button->setPosition(position);
    button->setName(SUGGEST_NAME);
    button->addTouchEventListener(
        [hand, piece, col, row, log = writesBoardLog()](rl::Ref*, rl::TouchEventType type) {
            if (type == rl::TouchEventType::ENDED || type == rl::TouchEventType::CANCELED) {
                if (log) {
                    XQLOG("suggest btn");
                }
                hand->movePieceToPos(col, row, piece, false);
            }
        });
    sprite->addChild(button.get(), 99);
}

void Board::onPieceStartToMove() {
    BOARD_ENTER("virtual void Board::onPieceStartToMove()");
    pieceMoving = true;
    removeAllSuggestions();
    hoverMark->setVisible(false);
}

// Steps after the game took a real move: its check and the consecutive-check count (the
// game's), the turn; then, while the game goes on, onMoveCompleted.
void Board::completeMove(const MoveRecord& move) {
    pieceMoving = false;
    onMoveLanded(move);
    Hand* hand = move.mover;
    Hand* other = getOtherHand(hand);
    selectMark->setVisible(false);
    currentSuggestions.clear();
    selectedHand = nullptr;
    selectedPiece = nullptr;

    const Ply& ply = game.plies().back();
    if (ply.gaveCheck) {
        BOARD_LOG("!!!!!! King attack");
        other->addKingAttackedFx();
        playEffect(sounds::CHECK);
    } else {
        BOARD_LOG("!!!!!! Not King attack");
    }
    refreshCheckMark();
    // The hand shows the game's count of its checks in a row.
    hand->setAttack(ply.checksInRow);
    // The game's judge rules before the fifteen-checks rule. The move that ends the game
    // is marked like any other.
    if (endByRuling()) {
        markMove(move);
        return;
    }
    if (game.checkLimitReached()) {
        markMove(move);
        onHandLoose(hand);
        return;
    }
    if (!checkCanMove(other)) {
        BOARD_LOG("other can NOT move...");
        markMove(move);
        onGameOver(hand);
        return;
    }
    BOARD_LOG("other can move...");
    showRuleWarning();
    onMoveCompleted(move);
}

// Sound, the screen, the marks, the move list and, for the human's move, the hand-over to
// the computer.
void Board::onMoveCompleted(const MoveRecord& move) {
    playMoveSound(move.captured);
    notifyMoved(move.mover);
    markMove(move);
    const BoardMove recorded = recordMove(move);
    if (gameMode != MODE_TWO_PLAYER && move.mover != aiHand && robot) {
        syncRobot(recorded);
    }
}

void Board::playMoveSound(bool captured) {
    playEffect(captured ? sounds::CAPTURE : sounds::MOVE);
}

void Board::notifyMoved(Hand* mover) {
    if (delegate != nullptr) {
        delegate->onPlayerMoved(mover == bottomHand.get());
        delegate->updateUndoBtn(true);
    }
}

void Board::markMove(const MoveRecord& move) {
    placeMark(toMark, move.piece->getButton()->getPosition(), move.toCol, move.toRow);
    placeMark(fromMark, move.mover->getBoardPosition(move.fromCol, move.fromRow, getBoardHeight()),
              move.fromCol, move.fromRow);
}

BoardMove Board::recordMove(const MoveRecord& move) {
    const movecode::EngineMove m =
        movecode::toEngine(movecode::GridMove{move.fromCol, move.fromRow, move.toCol, move.toRow},
                           computerMovesFirst());
    const Position from{m.r1, m.c1};
    const Position to{m.r2, m.c2};
    BOARD_LOG("(%d, %d) -> (%d, %d)", from.col, from.row, to.col, to.row);
    moveList.push_back({from, to});
    BOARD_LOG("move list size: %lu", static_cast<unsigned long>(moveList.size()));
    return {from, to};
}

void Board::syncRobot(const BoardMove& move) {
    BOARD_LOG("sync AI robot...");
    if (delegate != nullptr) {
        delegate->updateUndoBtn(false);
    }
    robot->onMove_sync(move[0], move[1]);
    robot->runGenerateMove();
}

void Board::placeMark(rl::Sprite* mark, rl::Vec2 position, int col, int row) {
    mark->setPosition(position);
    mark->setName(std::string()); // a hint's name goes with the next real move
    mark->setTag(markTag(col, row));
    mark->setVisible(true);
}

// The code is trusted to be a move of the computer's side, as the engines send only those;
// a code that does not name one of its pieces on the board is logged and dropped rather
// than read off the grids.
void Board::onMoveGeneratedByAI(int code) {
    BOARD_ENTER("virtual void Board::onMoveGeneratedByAI(int)");
    const movecode::EngineMove engine = movecode::decode(code);
    BOARD_LOG("%d, %d, %d, %d", engine.r1, engine.c1, engine.r2, engine.c2);
    const auto [fromCol, fromRow, toCol, toRow] = movecode::toGrid(engine, computerMovesFirst());
    if (aiHand == nullptr || !isOnBoard(fromCol, fromRow) || !isOnBoard(toCol, toRow)) {
        XQLOG("computer move off the board: %d", code);
        return;
    }
    Piece* piece = getPieceAdGrid(fromCol, fromRow);
    if (piece == nullptr || piece->getColor() != aiHand->getPieceColor()) {
        XQLOG("computer move from a cell without its piece: %d", code);
        return;
    }
    placeMark(fromMark, piece->getButton()->getPosition(), fromCol, fromRow);
    toMark->setVisible(false);
    aiHand->movePieceToPos(toCol, toRow, piece, false);
}

void Board::onHandWin(Hand*) {}

void Board::onHandLoose(Hand* hand) {
    onGameOver(getOtherHand(hand));
}

void Board::onGameOver(Hand* winner) {
    XQ_ENTER("void Board::onGameOver(Hand *)");
    moveList.clear();
    saveGame();
    // Nothing more may be played on a finished board.
    legalMoves.clear();
    std::string message;
    std::string key;
    if (gameMode == MODE_TWO_PLAYER) {
        const bool redWon = winner->getPieceColor() == COLOR_RED;
        message = redWon ? "Red Win!" : "Green Win!";
        key = redWon ? "Red_Win" : "Green_Win";
        playEffect(sounds::WIN);
    } else {
        if (hasComputerOpponent()) {
            robot->runStopRobot();
        }
        const bool computerWon = winner == aiHand;
        message = computerWon ? "Computer Win!" : "You Win!";
        key = computerWon ? "Computer_Win" : "You_Win";
        playEffect(computerWon ? sounds::LOSE : sounds::WIN);
    }
    if (delegate != nullptr) {
        delegate->onPlayerWin(message, key);
    }
}

void Board::undoMove() {
    XQ_ENTER("void Board::undoMove()");
    removeAllSuggestions();
    resetBoard();
    for (int ply = 0; ply < 2 && !moveList.empty(); ++ply) {
        moveList.pop_back();
    }
    if (moveList.empty()) {
        if (gameMode == MODE_SINGLE_PLAYER && computerMovesFirst()) {
            if (delegate != nullptr) {
                delegate->updateUndoBtn(false);
            }
            robot->runGenerateMove();
        } else {
            checkCanMove(firstHand);
            if (delegate != nullptr) {
                delegate->updateUndoBtn(false);
            }
        }
        showRuleWarning();
        return;
    }
    const MoveList moves = moveList;
    loadMoveList(moves);
}

// Back to the start layout. The selection goes too: its piece no longer exists.
void Board::resetBoard() {
    XQ_ENTER("void Board::resetBoard()");
    if (hasComputerOpponent()) {
        robot->resetRobot_sync();
    }
    restoreStartLayout();
}

void Board::restoreStartLayout() {
    removeAllSuggestions();
    currentSuggestions.clear();
    selectedHand = nullptr;
    selectedPiece = nullptr;
    pieceMoving = false;
    clearGrids();
    // The map's keys are about to be destroyed; every caller rebuilds it.
    legalMoves.clear();
    for (Hand* hand : {bottomHand.get(), topHand.get()}) {
        hand->setSelectedPiece(nullptr);
        hand->removeAllPiece();
    }
    placeStartPieces();
    resetGame(firstHand == nullptr || firstHand->getPieceColor() == COLOR_RED);
    fromMark->setVisible(false);
    toMark->setVisible(false);
    selectMark->setVisible(false);
    hoverMark->setVisible(false);
    refreshCheckMark();
    if (gameMode == MODE_SINGLE_PLAYER || hasComputerOpponent()) {
        (aiHand != nullptr ? aiHand : topHand.get())->disableAllPiecess();
    }
}

void Board::placeStartPieces() {
    bottomHand->initBoardOnGameBegin();
    topHand->initBoardOnGameBegin();
    addPieceFromHand(bottomHand.get());
    addPieceFromHand(topHand.get());
}

void Board::updateSkin(int newSkin) {
    BOARD_ENTER("void Board::updateSkin(int)");
    skin = newSkin;
    image = images::board(skin);
    sprite->setSpriteFrame(image);
    for (Hand* hand : {bottomHand.get(), topHand.get()}) {
        hand->setBoardHeight(getBoardHeight());
        hand->updateSkin(skin);
    }
    for (Hand* hand : {bottomHand.get(), topHand.get()}) {
        for (Piece* piece : hand->pieceList()) {
            hand->setPiecePosition(piece, getBoardHeight());
        }
    }
    if (redrawsSuggestionsOnSkinChange() && selectedHand != nullptr &&
        selectedHand->getSelectedPiece() != nullptr) {
        addSuggestPathWithPosVec(currentSuggestions, selectedHand->getSelectedPiece(),
                                 selectedHand);
    }
    if (replacesMarksOnSkinChange()) {
        pieceOffset = pieceOffsetFor(skin);
        for (rl::Sprite* mark : {fromMark, toMark}) {
            const int tag = mark->getTag();
            if (tag < markTag(0, 0)) {
                continue; // never placed: no cell to go back to
            }
            mark->setPosition(
                bottomHand->getBoardPosition(markTagCol(tag), markTagRow(tag), getBoardHeight()));
        }
    }
}

void Board::updateAILevel() {
    if (hasComputerOpponent()) {
        robot->updateAILevel(storedAILevel());
    }
}

void Board::stopRobot() {
    if (hasComputerOpponent()) {
        robot->runStopRobot();
    }
}

void Board::aiFirst() {
    if (robot) {
        robot->runGenerateMove();
    }
}
