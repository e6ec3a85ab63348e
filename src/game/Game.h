#pragma once

#include "game/BoardGrid.h"
#include "game/Cell.h"
#include "game/Fen.h"
#include "game/GameJudge.h"
#include "game/Move.h"
#include "game/Rules.h"
#include "game/Ruling.h"

#include <string>
#include <vector>

// One ply of a game: the move, what it moved and took, and the checks it leaves counted.
struct Ply {
    Move move;
    int moved = EMPTY_GRID;    // UNIQUE_PIECE_TYPE of the piece that moved
    int captured = EMPTY_GRID; // EMPTY_GRID for a quiet move
    bool gaveCheck = false;
    // The mover's checks in a row, this ply included (0 when it gave none).
    int checksInRow = 0;
};

// How a game stands: going on; the side to move has no legal move (it loses); the side that
// moved gave its fifteenth check in a row (it loses); ruled by the rules of repetition, the
// move limit or bare material (`ruling` says which; a draw or a loss); a side resigned (it
// loses); or the players agreed a draw.
enum class GameEnd { None, NoLegalMove, CheckLimit, Ruled, Resigned, DrawAgreed };
struct Verdict {
    GameEnd end = GameEnd::None;
    int winner = -1; // PIECE_COLOR; -1 while the game goes on and for a draw
    Ruling ruling;   // for GameEnd::Ruled
};

// A game without nodes: the position (the rules grid, red at the bottom), the side to move,
// the start position and the plies played, with undo and the end of the game. The board
// controllers show it; the command-line tools and tests may use it on its own.
//
// Main thread (or one owner) only; no locking.
class Game {
public:
    // A sequence of checks this long loses for the side giving them.
    static constexpr int CHECK_LIMIT = 15;

    // The start layout, red to move.
    Game();
    // Any position; it is not checked here (see PositionPolicy.h for the placement check).
    explicit Game(const FenPosition& start);

    // Starts again from a position, every ply forgotten.
    void reset(const FenPosition& start);

    const TypeGrid& grid() const { return grid_; }
    int at(Cell cell) const { return grid_[cell.row][cell.col]; }
    bool redToMove() const { return redToMove_; }
    // PIECE_COLOR of the side to move.
    int sideToMove() const;
    const FenPosition& start() const { return start_; }
    const std::vector<Ply>& plies() const { return plies_; }
    // The mover's consecutive checks so far (0 for a side that has not moved).
    int checksInRow(int color) const;
    // The last ply was the CHECK_LIMIT-th check in a row of its side.
    bool checkLimitReached() const;
    // The judge's ruling on the position now (repetition, move limit, bare material) and
    // its warning one repetition before a ruling; none for either when there is none.
    Ruling ruling() const { return judge_.ruling(); }
    Ruling warning() const { return judge_.warning(); }
    const GameJudge& judge() const { return judge_; }
    // The rules core on the position now, for the board controllers' legal-move maps. Its
    // trial moves are always taken back; a caller must not leave a move made on it.
    Rules& rules() { return rules_; }
    const Rules& rules() const { return rules_; }

    // The legal destinations of the piece on `from` (none for a cell without a piece of the
    // side to move).
    void legalDestinations(Cell from, CellBuffer& out);
    bool isLegal(Move move);
    bool hasLegalMove();

    // Plays a legal move of the side to move; false (nothing changed) for any other.
    bool play(Move move);
    // Plays a move without the rule check, for set-up moves read from content: the piece
    // on `from` (of either side) goes to `to` and the turn passes to the other side. False
    // when `from` holds no piece or a cell is off the board.
    bool place(Move move);
    // Takes back the last ply; false when there is none. A resignation or an agreed draw is
    // taken back with it.
    bool undo();
    // The side resigns: the game ends, the other side winning.
    void resign(int color);
    // Both sides agree a draw: the game ends drawn.
    void agreeDraw();

    // How the game stands now. In this order: a resignation or an agreed draw; a ruling of
    // the judge (the move limit and bare material only while the side to move can move: a
    // mate on that ply stands); the fifteenth check in a row; no legal move.
    Verdict verdict();

    // The position now, side to move included.
    FenPosition position() const;
    std::string fen() const;
    std::string startFen() const;
    // The plies in ICCS ("h2e2"), in order.
    std::vector<std::string> iccsMoves() const;

private:
    // Every ply passes here, and undo takes it back here: a judge of repetitions or of the
    // move limit follows the game by a push of each ply and a pop on undo.
    void recordPly(const Ply& ply);
    void takeBackPly();
    void apply(Move move, bool checkGiven);
    void loadRules();

    FenPosition start_{};
    TypeGrid grid_{};
    bool redToMove_ = true;
    std::vector<Ply> plies_;
    Rules rules_;
    GameJudge judge_;
    // A resignation or an agreed draw, and the ply count it was made at.
    Verdict agreed_;
    std::size_t agreedAt_ = 0;
};
