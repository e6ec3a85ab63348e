/*
 * Keeps the state of one game and decides how it stands. Played and set-up moves both go through
 * apply, which updates the grid, the rules core, the turn, the ply list and the judge together;
 * undo reverses the same set. These must stay in step, because legality is asked of the rules
 * core, repetition of the judge and check counts of the ply list. verdict combines them with any
 * resignation or agreed draw.
 */
#include "game/Game.h"

#include "game/Iccs.h"
#include "game/PieceType.h"

namespace {

FenPosition startLayout() {
    FenPosition position;
    std::string error;
    parseFen(START_FEN, position, error);
    return position;
}

bool onBoard(Move move) {
    return isOnBoard(move.from.col, move.from.row) && isOnBoard(move.to.col, move.to.row);
}

} // namespace

Game::Game() : Game(startLayout()) {}

Game::Game(const FenPosition& start) {
    reset(start);
}

void Game::reset(const FenPosition& start) {
    // The grid and side come first, since the rules core and the judge are both loaded from them.
    start_ = start;
    grid_ = start.cells;
    redToMove_ = start.redToMove;
    plies_.clear();
    loadRules();
    judge_.reset(grid_, sideToMove());
    agreed_ = Verdict{};
}

void Game::loadRules() {
    rules_.setGrid(grid_);
}

int Game::sideToMove() const {
    return redToMove_ ? COLOR_RED : COLOR_GREEN;
}

int Game::checksInRow(int color) const {
    // The mover's last ply is two back when the other side has moved since.
    for (auto ply = plies_.rbegin(); ply != plies_.rend(); ++ply) {
        if (colorOfUnique(ply->moved) == color) {
            return ply->checksInRow;
        }
    }
    return 0;
}

bool Game::checkLimitReached() const {
    return !plies_.empty() && plies_.back().checksInRow >= CHECK_LIMIT;
}

void Game::legalDestinations(Cell from, CellBuffer& out) {
    out.clear();
    if (!isOnBoard(from.col, from.row)) {
        return;
    }
    const int piece = at(from);
    if (piece == EMPTY_GRID || colorOfUnique(piece) != sideToMove()) {
        return;
    }
    rules_.legalDestinations(from, out);
}

bool Game::isLegal(Move move) {
    if (!onBoard(move)) {
        return false;
    }
    CellBuffer destinations;
    legalDestinations(move.from, destinations);
    for (const Cell& cell : destinations) {
        if (cell == move.to) {
            return true;
        }
    }
    return false;
}

bool Game::hasLegalMove() {
    return rules_.hasLegalMove(sideToMove());
}

bool Game::play(Move move) {
    if (!isLegal(move)) {
        return false;
    }
    apply(move, true);
    return true;
}

// Skips legality only: the ply still counts towards checks and the judge, and can be undone like
// any other.
bool Game::place(Move move) {
    if (!onBoard(move) || at(move.from) == EMPTY_GRID) {
        return false;
    }
    apply(move, true);
    return true;
}

void Game::apply(Move move, bool checkGiven) {
    Ply ply;
    // Both cells are read before the grid writes below replace them.
    ply.move = move;
    ply.moved = at(move.from);
    ply.captured = at(move.to);
    const int mover = colorOfUnique(ply.moved);
    grid_[move.to.row][move.to.col] = ply.moved;
    grid_[move.from.row][move.from.col] = EMPTY_GRID;
    rules_.makeMove(Rules::squareOf(move.from.col, move.from.row),
                    Rules::squareOf(move.to.col, move.to.row));
    // The check is tested on the rules core after the move is made there. checksInRow still sees
    // only earlier plies, so a side whose last ply counted 2 gets 3 for another check and 0 for a
    // move without one.
    ply.gaveCheck = checkGiven && rules_.givesCheck(mover, move.to);
    ply.checksInRow = ply.gaveCheck ? checksInRow(mover) + 1 : 0;
    // A set-up move may move either side; the turn goes to the side that did not move.
    redToMove_ = mover != COLOR_RED;
    recordPly(ply);
}

bool Game::undo() {
    if (plies_.empty()) {
        return false;
    }
    // A copy, because takeBackPly removes the element while its cells are still needed.
    const Ply ply = plies_.back();
    takeBackPly();
    grid_[ply.move.from.row][ply.move.from.col] = ply.moved;
    grid_[ply.move.to.row][ply.move.to.col] = ply.captured;
    rules_.unmakeMove(Rules::squareOf(ply.move.from.col, ply.move.from.row),
                      Rules::squareOf(ply.move.to.col, ply.move.to.row), ply.captured);
    redToMove_ = colorOfUnique(ply.moved) == COLOR_RED;
    return true;
}

void Game::recordPly(const Ply& ply) {
    plies_.push_back(ply);
    judge_.push(ply.move);
}

void Game::takeBackPly() {
    plies_.pop_back();
    judge_.pop();
    // A resignation made at 12 plies survives until an undo leaves 11. Undoing a ply added after
    // it, from 13 to 12, keeps it.
    if (agreed_.end != GameEnd::None && plies_.size() < agreedAt_) {
        agreed_ = Verdict{};
    }
}

void Game::resign(int color) {
    agreed_ = Verdict{GameEnd::Resigned, color == COLOR_RED ? COLOR_GREEN : COLOR_RED, {}};
    agreedAt_ = plies_.size();
}

void Game::agreeDraw() {
    agreed_ = Verdict{GameEnd::DrawAgreed, -1, {}};
    agreedAt_ = plies_.size();
}

Verdict Game::verdict() {
    if (agreed_.end != GameEnd::None) {
        return agreed_;
    }
    const Ruling ruling = judge_.ruling();
    if (ruling.isLoss()) {
        return Verdict{GameEnd::Ruled, ruling.loser == COLOR_RED ? COLOR_GREEN : COLOR_RED, ruling};
    }
    // A drawn ruling gives way to the end of the game by the move rules on the same ply: the
    // move limit or bare material never spoil a mate.
    const bool canMove = hasLegalMove();
    // Repetition and mutual check draw even when the side to move is stuck. The other draws need a
    // legal move left; without one the tests below decide.
    if (ruling.isDraw() && (canMove || ruling.kind == Ruling::Kind::DrawByRepetition ||
                            ruling.kind == Ruling::Kind::MutualCheck)) {
        return Verdict{GameEnd::Ruled, -1, ruling};
    }
    // Comes before the test for no legal move, so a fifteenth check in a row that also mates loses
    // for the side giving it. The ply list cannot be empty inside this branch.
    if (checkLimitReached()) {
        const int checker = colorOfUnique(plies_.back().moved);
        return Verdict{GameEnd::CheckLimit, checker == COLOR_RED ? COLOR_GREEN : COLOR_RED, {}};
    }
    if (!canMove) {
        return Verdict{GameEnd::NoLegalMove, redToMove_ ? COLOR_GREEN : COLOR_RED, {}};
    }
    return Verdict{};
}

FenPosition Game::position() const {
    FenPosition position;
    position.cells = grid_;
    position.redToMove = redToMove_;
    return position;
}

std::string Game::fen() const {
    return toFen(position());
}

std::string Game::startFen() const {
    return toFen(start_);
}

std::vector<std::string> Game::iccsMoves() const {
    std::vector<std::string> moves;
    moves.reserve(plies_.size());
    for (const Ply& ply : plies_) {
        moves.push_back(toIccs(ply.move));
    }
    return moves;
}
