/*
 * Keeps an editable board whose trays are not stored but worked out by counting the pieces on the
 * cells, so placing, moving, removing and loading cannot leave the two out of step. The edits
 * guard only the board's edges and the tray counts. Whether the arrangement can be played is left
 * to check(), so an unplayable one may stand while it is being built.
 */
#include "game/PositionEditor.h"

#include "game/Game.h"
#include "game/PieceType.h"
#include "game/PositionPolicy.h"

#include <array>

namespace {

// Pieces of each kind (PIECE_TYPE order) a side starts with.
constexpr std::array<int, PIECE_TYPE_COUNT> START_COUNT = {2, 2, 2, 1, 2, 2, 5};

bool onTheBoard(Cell cell) {
    return cell.col >= 0 && cell.col < 9 && cell.row >= 0 && cell.row < 10;
}

} // namespace

PositionEditor::PositionEditor() {
    clear();
    position_.redToMove = true;
}

int PositionEditor::at(Cell cell) const {
    return onTheBoard(cell) ? position_.cells[cell.row][cell.col] : EMPTY_GRID;
}

int PositionEditor::onBoard(int unique) const {
    int count = 0;
    for (const auto& row : position_.cells) {
        for (int cell : row) {
            count += cell == unique ? 1 : 0;
        }
    }
    return count;
}

int PositionEditor::left(int unique) const {
    if (unique < 0 || unique >= EMPTY_GRID) {
        return 0;
    }
    const int most = START_COUNT[typeOfUnique(unique)];
    const int placed = onBoard(unique);
    // A loaded position may hold more than a side starts with: with three red chariots the tray
    // shows 0, not -1.
    return placed < most ? most - placed : 0;
}

bool PositionEditor::place(int unique, Cell cell) {
    if (!onTheBoard(cell) || unique < 0 || unique >= EMPTY_GRID) {
        return false;
    }
    // Asked before the tray count, since a piece set on its own kind takes none from the tray: a
    // general put where it already stands succeeds although none is left.
    if (position_.cells[cell.row][cell.col] == unique) {
        return true;
    }
    if (left(unique) == 0) {
        return false;
    }
    position_.cells[cell.row][cell.col] = unique;
    return true;
}

bool PositionEditor::move(Cell from, Cell to) {
    if (!onTheBoard(from) || !onTheBoard(to) || from == to || at(from) == EMPTY_GRID) {
        return false;
    }
    position_.cells[to.row][to.col] = position_.cells[from.row][from.col];
    position_.cells[from.row][from.col] = EMPTY_GRID;
    return true;
}

bool PositionEditor::remove(Cell cell) {
    // at() gives EMPTY_GRID for a cell off the board too, so the indexing below is reached only
    // with a valid cell.
    if (at(cell) == EMPTY_GRID) {
        return false;
    }
    position_.cells[cell.row][cell.col] = EMPTY_GRID;
    return true;
}

void PositionEditor::clear() {
    for (auto& row : position_.cells) {
        row.fill(EMPTY_GRID);
    }
    position_.cells[0][4] = RED_TUONG;
    // Off the red general's file: facing generals could not be played.
    position_.cells[9][3] = GREEN_TUONG;
}

void PositionEditor::startPosition() {
    std::string error;
    parseFen(START_FEN, position_, error);
}

void PositionEditor::flip() {
    FenPosition turned{};
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 9; ++col) {
            // Empty cells are tested first because EMPTY_GRID (14) would decode as a green piece
            // of kind 0 and come out as a red chariot. A green general (10) on row 9, col 3
            // becomes a red one (3) on row 0, col 5.
            const int cell = position_.cells[9 - row][8 - col];
            turned.cells[row][col] =
                cell == EMPTY_GRID
                    ? EMPTY_GRID
                    : uniqueTypeOf(typeOfUnique(cell),
                                   colorOfUnique(cell) == COLOR_RED ? COLOR_GREEN : COLOR_RED);
        }
    }
    turned.redToMove = !position_.redToMove;
    position_ = turned;
}

bool PositionEditor::load(const std::string& fen, std::string& error) {
    FenPosition read;
    if (!parseFen(fen, read, error)) {
        return false;
    }
    position_ = read;
    return true;
}

bool PositionEditor::check(std::string& reason) const {
    if (!checkReachable(position_, reason)) {
        return false;
    }
    // Asked last, so the game is built only from a position with both generals in place and the
    // waiting side out of check.
    Game game(position_);
    if (!game.hasLegalMove()) {
        reason = std::string(position_.redToMove ? "red" : "black") + " to move has no legal move";
        return false;
    }
    return true;
}
