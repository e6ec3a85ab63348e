#pragma once

#include "ai/xqwlight/Geometry.h"
#include "ai/xqwlight/PieceSquareTables.h"
#include "ai/xqwlight/Zobrist.h"

#include <cstdint>
#include <vector>

// The XQWLight board model and rule code: a 16x16 mailbox that keeps both sides'
// material-and-placement sums, a Zobrist key and the log of the moves made, so that the
// search can make and take back moves cheaply, evaluate in constant time and detect
// repetitions. The engine and the referee each own one of these over their own hash
// words; there is no other copy of the rules.
namespace xqwlight {

inline constexpr int MATE_SCORE = 10000;
inline constexpr int BANNED_SCORE = 9900;
inline constexpr int WIN_SCORE = 9800;
inline constexpr int DRAW_SCORE = 20;
inline constexpr int TEMPO_BONUS = 3;
inline constexpr int MAX_PLY = 64;
inline constexpr int MOVE_LIST_CAPACITY = 128;
inline constexpr int NULL_MOVE_MARGIN = 400;
// What the move generators produce: every move, captures only, or non-captures only.
inline constexpr int GEN_ALL = 0;
inline constexpr int GEN_CAPTURES = 1;
inline constexpr int GEN_QUIETS = 2;

struct MoveRecord {
    std::uint16_t move = 0;      // 0 for the start record and for a null move
    std::uint8_t captured = 0;   // code of the captured piece, 0 none
    std::uint8_t givesCheck = 0; // the side to move after this move is in check
    std::uint32_t keyBefore = 0; // zobrist.key before the move (record 0: the start key)
};

struct PositionStruct {
    // The hash words are not owned: they must outlive the position.
    explicit PositionStruct(const ZobristTables& tables);

    int sdPlayer = 0;
    std::uint8_t squares[256] = {};
    int valueRed = 0;
    int valueBlack = 0;
    int nPly = 0;
    int nMoveNum = 1;
    // Grows on demand so that a game of any length keeps every record since the last
    // capture; it starts with room for a long game plus a full search.
    std::vector<MoveRecord> moveLog;
    ZobristKey zobrist;

    // Board given as 10 rows x 9 piece codes (row 0 first), or null for the start array.
    // Red is to move. Returns 1 when red is in check.
    int Startup(const std::uint8_t* board = nullptr);
    // Gives the move to the other side (its hash word and check flag included) without a
    // move record: used to set up a position with black to move. Returns 1 in check.
    int SetSideToMove(int sd);

    int MovePiece(int mv);
    void UndoMovePiece(int mv, int captured);
    // 1 when made; 0 (position unchanged, capturedOut untouched) when it leaves the
    // mover's king attacked, facing kings included.
    int MakeMove(int mv, int* capturedOut = nullptr);
    void UnmakeMove();
    void MakeNullMove();
    void UnmakeNullMove();

    int Checked() const;
    int GenerateMovesFrom(int sq, int* moves, int capturesOnly) const;
    int GenerateMoves(int* moves, int capturesOnly = 0) const;
    int LegalMove(int mv) const;
    // The move's squares are playing squares and its source holds a piece of the side to
    // move: the least MovePiece needs to keep the board consistent. The exported
    // functions check it on moves from outside; the search's own moves always pass.
    bool MovesOwnPiece(int mv) const;
    int IsMate();
    // LegalMove, and the mover's king is safe afterwards (the position is restored).
    int LegalAndSafe(int mv);
    int RepStatus(int count = 1) const;
    int RepetitionValue(int status) const;
    int Mirror(PositionStruct& out) const;

    void PutPiece(int sq, int pc);
    void TakePiece(int sq, int pc);
    void SwitchSide() {
        sdPlayer = 1 - sdPlayer;
        zobrist.Xor(tables_->ZobristSide);
    }
    int StaticValue() const {
        return (sdPlayer == 0 ? valueRed - valueBlack : valueBlack - valueRed) + TEMPO_BONUS;
    }
    int DrawScore() const { return (nPly & 1) == 0 ? -DRAW_SCORE : DRAW_SCORE; }
    bool InCheck() const { return moveLog[nMoveNum - 1].givesCheck != 0; }
    bool NullOkay() const { return (sdPlayer == 0 ? valueRed : valueBlack) > NULL_MOVE_MARGIN; }
    int LastMove() const { return moveLog[nMoveNum - 1].move; }
    const ZobristTables& Tables() const { return *tables_; }
    // Square of side sd's king, 0 when it has none.
    int KingSquare(int sd) const { return kingSquare_[sd]; }

private:
    void Clear();
    void AppendRecord(const MoveRecord& record);

    const ZobristTables* tables_;
    // Square of each side's king, 0 when it has none: Checked() runs at every node and
    // would otherwise scan the board. A position holds at most one king per side.
    int kingSquare_[2] = {0, 0};
};

} // namespace xqwlight
