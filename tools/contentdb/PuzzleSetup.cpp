/*
 * Searches for a list of moves that leads from the start position to a given one, with every
 * position on the way quiet and green moving last. A walk first decides which start piece ends on
 * which target cell; pieces left without a cell have to be captured. It then plays one move per
 * turn, choosing at random within groups of moves tried in a fixed order. buildPuzzleSetup runs
 * many such walks with fixed seeds, so one build repeats its results, keeps the shortest success
 * and replays it as a check.
 */
#include "PuzzleSetup.h"

#include "game/PieceType.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>

namespace contentdb {

namespace {

constexpr int CELLS = 90;
constexpr int PIECES = 32;
// Marks "no piece", "no cell" and "no goal"; real ids and cells start at 0.
constexpr int NONE = -1;
// A walk that hasn't succeeded within this many moves is given up.
constexpr int MAX_PLIES = 240;
constexpr int ATTEMPTS = 64;

// Numbers the cells 0 to 89 row by row. Row 2, column 4 is 22, and 22 / 9 and 22 % 9 give 2 and 4
// back.
int cellOf(int row, int col) {
    return row * 9 + col;
}

bool inPalace(int cell, bool red) {
    const int row = cell / 9;
    const int col = cell % 9;
    return col >= 3 && col <= 5 && (red ? row <= 2 : row >= 7);
}

// One walk from the start position towards the target.
class Walk {
public:
    // Ids follow the scan of the start position, and the arrays have room for exactly PIECES of
    // them. assign must come last because it reads the positions filled in here.
    Walk(const Cells& target, unsigned seed, double detour) : random_(seed), detour_(detour) {
        const Cells start = startCells();
        cellPiece_.fill(NONE);
        int id = 0;
        for (int row = 0; row <= 9; ++row) {
            for (int col = 0; col <= 8; ++col) {
                if (start[row][col] != EMPTY_GRID) {
                    unique_[id] = start[row][col];
                    pos_[id] = cellOf(row, col);
                    goal_[id] = NONE;
                    cellPiece_[pos_[id]] = id;
                    ++id;
                }
            }
        }
        assign(target);
    }

    const std::string& fault() const { return fault_; }

    bool run(std::vector<SetupMove>& moves) {
        if (!fault_.empty()) {
            return false;
        }
        for (int ply = 0; ply < MAX_PLIES; ++ply) {
            const bool red = ply % 2 == 0;
            // Tested before each move, so a target equal to the start succeeds with no moves.
            // Finishing after 8 moves is a success; finishing after 7 means red moved last, and
            // the attempt is dropped.
            if (finished()) {
                return red; // the last move was green's
            }
            SetupMove move;
            if (!step(red, move)) {
                return false;
            }
            moves.push_back(move);
        }
        return false;
    }

private:
    bool isRed(int id) const { return colorOfUnique(unique_[id]) == COLOR_RED; }
    bool isGeneral(int id) const { return typeOfUnique(unique_[id]) == PIECE_TUONG; }
    // A piece without a goal counts as placed once it is off the board. One with a goal must never
    // be captured, or the walk could not finish; step offers only victims for capture.
    bool placed(int id) const {
        return goal_[id] == NONE ? pos_[id] == NONE : pos_[id] == goal_[id];
    }

    bool finished() const {
        for (int id = 0; id < PIECES; ++id) {
            if (!placed(id)) {
                return false;
            }
        }
        return true;
    }

    // Gives every target piece a start piece of its kind and colour: the one already on its
    // cell when there is one, else the nearest free one.
    void assign(const Cells& target) {
        // Cells wait here until the whole target has been scanned, so that a piece already
        // standing right is not handed to another cell first.
        std::vector<int> open;
        for (int row = 0; row <= 9; ++row) {
            for (int col = 0; col <= 8; ++col) {
                const int unique = target[row][col];
                if (unique == EMPTY_GRID) {
                    continue;
                }
                const int cell = cellOf(row, col);
                targetCell_[cell] = true;
                const int here = cellPiece_[cell];
                if (here != NONE && unique_[here] == unique) {
                    goal_[here] = cell;
                } else {
                    open.push_back(cell);
                }
            }
        }
        for (int cell : open) {
            const int unique = target[cell / 9][cell % 9];
            int best = NONE;
            int bestDistance = 1 << 30;
            for (int id = 0; id < PIECES; ++id) {
                if (unique_[id] != unique || goal_[id] != NONE) {
                    continue;
                }
                // Rows plus columns apart: from cell 0 to cell 22 it is 2 + 4 = 6. On a tie the
                // lower id stays, because only a smaller distance replaces it.
                const int distance =
                    std::abs(pos_[id] / 9 - cell / 9) + std::abs(pos_[id] % 9 - cell % 9);
                if (distance < bestDistance) {
                    best = id;
                    bestDistance = distance;
                }
            }
            if (best == NONE) {
                fault_ = "more pieces of one kind than a side starts with";
                return;
            }
            goal_[best] = cell;
        }
    }

    Cells cells() const {
        Cells out;
        for (auto& row : out) {
            row.fill(EMPTY_GRID);
        }
        for (int id = 0; id < PIECES; ++id) {
            if (pos_[id] != NONE) {
                out[pos_[id] / 9][pos_[id] % 9] = unique_[id];
            }
        }
        return out;
    }

    // Plays id to cell when the position stays quiet.
    bool tryMove(int id, int cell, SetupMove& move) {
        // No movement pattern is checked here: a piece may go to any cell not held by its own
        // side, if the result is quiet.
        const int victim = cellPiece_[cell];
        if (victim != NONE && isRed(victim) == isRed(id)) {
            return false;
        }
        const int from = pos_[id];
        // The move is played on pos_ and cellPiece_ first because cells() builds the board to test
        // from pos_. Both must be put back when the test fails.
        cellPiece_[from] = NONE;
        cellPiece_[cell] = id;
        pos_[id] = cell;
        if (victim != NONE) {
            pos_[victim] = NONE;
        }
        if (isQuiet(cells())) {
            move = {from / 9, from % 9, cell / 9, cell % 9};
            return true;
        }
        pos_[id] = from;
        cellPiece_[from] = id;
        cellPiece_[cell] = victim;
        if (victim != NONE) {
            pos_[victim] = cell;
        }
        return false;
    }

    using Candidates = std::vector<std::pair<int, int>>; // piece, cell

    // Takes its own copy because it shuffles. On success the move is already played; on failure
    // the board is as it was.
    bool tryAll(Candidates candidates, SetupMove& move) {
        std::shuffle(candidates.begin(), candidates.end(), random_);
        for (const auto& [id, cell] : candidates) {
            if (tryMove(id, cell, move)) {
                return true;
            }
        }
        return false;
    }

    // Empty cells no piece is headed for.
    std::vector<int> parkingCells() const {
        std::vector<int> out;
        for (int cell = 0; cell < CELLS; ++cell) {
            if (cellPiece_[cell] == NONE && !targetCell_[cell]) {
                out.push_back(cell);
            }
        }
        return out;
    }

    // Moves that only pass the time. With unplacedOnly, pieces already on their goal stay there;
    // victims still count as unplaced.
    Candidates parkMoves(bool red, bool unplacedOnly) const {
        Candidates out;
        const std::vector<int> park = parkingCells();
        for (int id = 0; id < PIECES; ++id) {
            if (pos_[id] == NONE || isRed(id) != red || (unplacedOnly && placed(id))) {
                continue;
            }
            // A general marks time only inside its palace.
            for (int cell : park) {
                if (!isGeneral(id) || inPalace(cell, red)) {
                    out.emplace_back(id, cell);
                }
            }
        }
        return out;
    }

    bool isVictim(int id) const { return pos_[id] != NONE && goal_[id] == NONE; }

    // Collects the candidates for one turn, then plays the first that leaves a quiet position.
    bool step(bool red, SetupMove& move) {
        Candidates home;          // a piece to its own cell when that cell is empty
        Candidates homeCapture;   // the same, taking a piece that has to go
        Candidates capture;       // a free piece takes a piece that has to go
        Candidates placedCapture; // a piece already home does it, and will come back
        Candidates unblock;       // a piece off a cell another piece of its side is headed for
        // A doomed piece into the palace of a general that has no other piece to stay with
        // it: only that general can take it.
        Candidates offer;
        bool opponentHasHelpers = false;
        // Looks for a piece of the other side, apart from its general, that will stay on the board
        // and so could capture for it.
        for (int id = 0; id < PIECES; ++id) {
            if (pos_[id] != NONE && isRed(id) != red && !isGeneral(id) && goal_[id] != NONE) {
                opponentHasHelpers = true;
            }
        }
        for (int id = 0; id < PIECES; ++id) {
            if (pos_[id] == NONE || isRed(id) != red) {
                continue;
            }
            if (!placed(id) && goal_[id] != NONE) {
                // When the goal is held by a piece that stays, or by one of the mover's own side,
                // there is no homeward move this turn.
                const int there = cellPiece_[goal_[id]];
                if (there == NONE) {
                    home.emplace_back(id, goal_[id]);
                } else if (isRed(there) != red && isVictim(there)) {
                    homeCapture.emplace_back(id, goal_[id]);
                }
            }
            // A placed piece that captures leaves its goal and needs another move to return, so it
            // goes into the later group. A general's captures always count among the early ones.
            for (int victim = 0; victim < PIECES; ++victim) {
                if (!isVictim(victim) || isRed(victim) == red) {
                    continue;
                }
                // A general only takes what stands in its own palace.
                if (isGeneral(id) && !inPalace(pos_[victim], red)) {
                    continue;
                }
                (placed(id) && !isGeneral(id) ? placedCapture : capture)
                    .emplace_back(id, pos_[victim]);
            }
            if (isGeneral(id) || placed(id)) {
                continue;
            }
            // The piece is not placed, so the target cell it stands on belongs to another piece.
            if (targetCell_[pos_[id]]) {
                for (int cell : parkingCells()) {
                    unblock.emplace_back(id, cell);
                }
            }
            if (!opponentHasHelpers && isVictim(id)) {
                for (int cell : parkingCells()) {
                    // The palace meant is the opponent's, hence !red.
                    if (inPalace(cell, !red)) {
                        offer.emplace_back(id, cell);
                    }
                }
            }
        }
        std::uniform_real_distribution<double> coin(0.0, 1.0);
        // Now and then a random waiting move comes first, which varies the walks. With detour_ at
        // 0 this never happens; at 0.2 it is tried about one turn in five. If none is quiet, the
        // normal order follows.
        if (coin(random_) < detour_ && tryAll(parkMoves(red, true), move)) {
            return true;
        }
        // The order is the priority, and || stops at the first success, so exactly one move is
        // played. Captures and homeward moves make progress; moving pieces off their goals just to
        // pass the turn is the last resort.
        return tryAll(homeCapture, move) || tryAll(capture, move) || tryAll(home, move) ||
               tryAll(offer, move) || tryAll(unblock, move) || tryAll(placedCapture, move) ||
               tryAll(parkMoves(red, true), move) || tryAll(parkMoves(red, false), move);
    }

    std::mt19937 random_;
    double detour_;
    std::array<int, PIECES> unique_{};
    // For a piece on the board, cellPiece_[pos_[id]] is id; a captured one has pos_ NONE. Every
    // change has to keep the two arrays in step.
    std::array<int, PIECES> pos_{};
    std::array<int, PIECES> goal_{};
    std::array<int, CELLS> cellPiece_{};
    // Set once by assign and fixed for the rest of the walk.
    std::array<bool, CELLS> targetCell_{};
    std::string fault_;
};

} // namespace

bool buildPuzzleSetup(const Cells& target, std::string& moves, std::string& error) {
    // A walk accepts only quiet positions, so a target that isn't quiet could never be its last
    // one.
    if (!isQuiet(target)) {
        error = "a general is attacked or the generals face each other";
        return false;
    }
    std::vector<SetupMove> best;
    bool found = false;
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        // The detour share cycles through 0, 0.04 and so on up to 0.2: attempt 5 gets 0.2, and
        // attempt 6 starts again at 0.
        Walk walk(target, static_cast<unsigned>(attempt), 0.04 * (attempt % 6));
        std::vector<SetupMove> tried;
        // The fault depends on the target alone, so another seed would not help.
        if (!walk.fault().empty()) {
            error = walk.fault();
            return false;
        }
        // Only a strictly shorter list replaces the best, so the earliest of equal length is kept.
        if (walk.run(tried) && (!found || tried.size() < best.size())) {
            best = std::move(tried);
            found = true;
        }
    }
    if (!found) {
        error = "no quiet setup found";
        return false;
    }
    moves = toMoveList(best);
    // The replay is the proof: it must rebuild exactly the target.
    Cells cells = startCells();
    if (!replaySetup(cells, moves, error) || cells != target) {
        // error is still empty when the replay worked but ended in a different position.
        error = "setup does not rebuild the position" + (error.empty() ? "" : ": " + error);
        return false;
    }
    return true;
}

} // namespace contentdb
