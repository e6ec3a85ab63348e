/*
 * Holds the xiangqi board and its rules: making and undoing moves, detecting check, generating and
 * validating moves, and judging repetitions. Board, material values, hash key and king squares
 * change together in PutPiece and TakePiece, which the piece-moving code goes through, so they
 * stay in step without being recomputed. MakeMove adds the king test, the side switch and a log
 * record; UnmakeMove reads that record back, so the two must pair in last-in, first-out order.
 * Generated moves are pseudo-legal until MakeMove or IsMate tests the king.
 */
#include "ai/xqwlight/Position.h"

#include <cstring>

namespace xqwlight {

namespace {
// Room for 1 000 game plies plus a full search before the log first grows.
constexpr std::size_t INITIAL_LOG_RECORDS = 1024 + MAX_PLY + 2;

// The low three bits are the kind and the bits above them the side: 9 is kind 1 of side 0 (red),
// 17 is kind 1 of side 1 (black).
constexpr int KindOf(int pc) {
    return pc & 7;
}
constexpr int SideOf(int pc) {
    return pc >> 4;
}
} // namespace

// The log must have its size before Startup runs, because Startup writes record 0.
PositionStruct::PositionStruct(const ZobristTables& tables)
    : moveLog(INITIAL_LOG_RECORDS), tables_(&tables) {
    Startup();
}

// Leaves the move log and nMoveNum alone; Startup and Mirror write record 0 and reset the count
// themselves.
void PositionStruct::Clear() {
    sdPlayer = 0;
    std::memset(squares, 0, sizeof(squares));
    valueRed = 0;
    valueBlack = 0;
    nPly = 0;
    zobrist = ZobristKey{};
    kingSquare_[0] = kingSquare_[1] = 0;
}

// The square must be empty: a piece overwritten here would leave its value and key behind in the
// totals.
void PositionStruct::PutPiece(int sq, int pc) {
    squares[sq] = static_cast<std::uint8_t>(pc);
    if (pc < 16) {
        valueRed += PieceSquareValue[pc - 8][sq];
        zobrist.Xor(tables_->ZobristPiece[pc - 8][sq]);
    } else {
        // Both sides share one value table laid out from red's view, so black looks up the flipped
        // square.
        valueBlack += PieceSquareValue[pc - 16][SquareFlip(sq)];
        // Black's keys follow red's in a single table, so code 16 uses row 7, while the value
        // table above restarts at row 0.
        zobrist.Xor(tables_->ZobristPiece[pc - 9][sq]);
    }
    if (KindOf(pc) == KIND_KING) {
        kingSquare_[SideOf(pc)] = sq;
    }
}

void PositionStruct::TakePiece(int sq, int pc) {
    squares[sq] = 0;
    if (pc < 16) {
        valueRed -= PieceSquareValue[pc - 8][sq];
        zobrist.Xor(tables_->ZobristPiece[pc - 8][sq]);
    } else {
        valueBlack -= PieceSquareValue[pc - 16][SquareFlip(sq)];
        zobrist.Xor(tables_->ZobristPiece[pc - 9][sq]);
    }
    // A king taken off leaves 0, which Checked reads as no king to attack.
    if (KindOf(pc) == KIND_KING && kingSquare_[SideOf(pc)] == sq) {
        kingSquare_[SideOf(pc)] = 0;
    }
}

// A null board means the standard start; otherwise it is 10 rows of 9 piece codes. Record 0
// describes the starting position with move 0, which is where RepStatus stops walking back.
int PositionStruct::Startup(const std::uint8_t* board) {
    Clear();
    const std::uint8_t* cells = board != nullptr ? board : &StartBoard[0][0];
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 9; ++col) {
            const int pc = cells[row * 9 + col];
            if (pc != 0) {
                PutPiece(SquareOf(row, col), pc);
            }
        }
    }
    const int check = Checked();
    moveLog[0] = MoveRecord{0, 0, static_cast<std::uint8_t>(check), zobrist.key};
    nMoveNum = 1;
    return check;
}

int PositionStruct::SetSideToMove(int sd) {
    if (sd != sdPlayer) {
        SwitchSide();
    }
    const int check = Checked();
    moveLog[nMoveNum - 1].givesCheck = static_cast<std::uint8_t>(check);
    // Record 0 must carry the key of the position as it now stands. Later records keep theirs,
    // since it belongs to the position before their move.
    if (nMoveNum == 1) {
        moveLog[0].keyBefore = zobrist.key;
    }
    return check;
}

// Growing may reallocate the log, so a reference to a record does not survive this call.
void PositionStruct::AppendRecord(const MoveRecord& record) {
    if (static_cast<std::size_t>(nMoveNum) >= moveLog.size()) {
        moveLog.resize(moveLog.size() * 2);
    }
    moveLog[nMoveNum] = record;
    ++nMoveNum;
    ++nPly;
}

// Changes neither the side to move nor the log, and tests no rule; undoing it needs the returned
// piece, 0 when nothing was captured.
int PositionStruct::MovePiece(int mv) {
    const int src = Src(mv);
    const int dst = Dst(mv);
    const int captured = squares[dst];
    if (captured != 0) {
        TakePiece(dst, captured);
    }
    const int pc = squares[src];
    TakePiece(src, pc);
    PutPiece(dst, pc);
    return captured;
}

// Mirrors MovePiece in reverse: the mover leaves dst before the captured piece returns there.
void PositionStruct::UndoMovePiece(int mv, int captured) {
    const int src = Src(mv);
    const int dst = Dst(mv);
    const int pc = squares[dst];
    TakePiece(dst, pc);
    PutPiece(src, pc);
    if (captured != 0) {
        PutPiece(dst, captured);
    }
}

// Returns 0, with the board restored, nothing logged and capturedOut unwritten, when the mover's
// king would be attacked; call UnmakeMove only after a 1.
int PositionStruct::MakeMove(int mv, int* capturedOut) {
    const std::uint32_t keyBefore = zobrist.key;
    const int captured = MovePiece(mv);
    // The side has not switched yet, so this looks at the mover's own king; the second call, after
    // SwitchSide, tells whether the move gives check.
    if (Checked()) {
        UndoMovePiece(mv, captured);
        return 0;
    }
    SwitchSide();
    AppendRecord(MoveRecord{static_cast<std::uint16_t>(mv), static_cast<std::uint8_t>(captured),
                            static_cast<std::uint8_t>(Checked()), keyBefore});
    if (capturedOut != nullptr) {
        *capturedOut = captured;
    }
    return 1;
}

void PositionStruct::UnmakeMove() {
    --nPly;
    // nMoveNum points one past the last record, so it steps back before the log is read.
    --nMoveNum;
    SwitchSide();
    UndoMovePiece(moveLog[nMoveNum].move, moveLog[nMoveNum].captured);
}

// Passes the turn. Its move of 0 also keeps RepStatus from counting repetitions across the pass.
void PositionStruct::MakeNullMove() {
    const std::uint32_t keyBefore = zobrist.key;
    SwitchSide();
    AppendRecord(MoveRecord{0, 0, 0, keyBefore});
}

void PositionStruct::UnmakeNullMove() {
    --nPly;
    --nMoveNum;
    SwitchSide();
}

// Looks outward from the king of the side to move for pieces that could capture it, which avoids
// generating the opponent's moves.
int PositionStruct::Checked() const {
    const int opp = OppSideTag(sdPlayer);
    const int king = kingSquare_[sdPlayer];
    if (king == 0) {
        return 0;
    }
    // A pawn beside the king has already crossed the river, so it may step sideways and needs no
    // further test.
    if (squares[SquareForward(king, sdPlayer)] == opp + KIND_PAWN ||
        squares[king - 1] == opp + KIND_PAWN || squares[king + 1] == opp + KIND_PAWN) {
        return 1;
    }
    for (int i = 0; i < 4; ++i) {
        // The leg is next to the horse, hence diagonal to the king: horses at king - 33 and king -
        // 18 both jump through king - 17.
        if (squares[king + AdvisorDelta[i]] != 0) {
            continue;
        }
        for (int j = 0; j < 2; ++j) {
            if (squares[king + KnightCheckDelta[i][j]] == opp + KIND_HORSE) {
                return 1;
            }
        }
    }
    for (int i = 0; i < 4; ++i) {
        const int delta = KingDelta[i];
        int sq = king + delta;
        while (InBoard[sq]) {
            const int pc = squares[sq];
            if (pc != 0) {
                // An opposing king on an open line counts like a chariot, which is how moves that
                // leave the kings facing are refused.
                if (pc == opp + KIND_CHARIOT || pc == opp + KIND_KING) {
                    return 1;
                }
                break;
            }
            sq += delta;
        }
        // Steps over the screen; the next piece gives check if it is a cannon. When the first loop
        // ran off the board, this goes deeper into the margin and the second loop does not start.
        sq += delta;
        while (InBoard[sq]) {
            const int pc = squares[sq];
            if (pc != 0) {
                if (pc == opp + KIND_CANNON) {
                    return 1;
                }
                break;
            }
            sq += delta;
        }
    }
    return 0;
}

// Appends the pseudo-legal moves of the piece on sq and returns their number, 0 when the square
// holds no piece of the side to move.
int PositionStruct::GenerateMovesFrom(int sq, int* moves, int capturesOnly) const {
    if (sq < 0 || sq > 255) {
        return 0;
    }
    const int own = SideTag(sdPlayer);
    const int opp = OppSideTag(sdPlayer);
    const int pc = squares[sq];
    if ((pc & own) == 0) {
        return 0;
    }
    // GEN_CAPTURES: an opponent piece; GEN_QUIETS: an empty square; otherwise anything but
    // an own piece.
    const bool captures = capturesOnly != GEN_QUIETS;
    const bool quiets = capturesOnly != GEN_CAPTURES;
    auto acceptable = [&](int target) {
        const int t = squares[target];
        return t == 0 ? quiets : captures && (t & opp) != 0;
    };
    int n = 0;
    switch (KindOf(pc)) {
    case KIND_KING:
        for (int delta : KingDelta) {
            const int dst = sq + delta;
            // InPalace marks both palaces, but a single step cannot reach the other one, so no
            // side test is needed.
            if (InPalace[dst] && acceptable(dst)) {
                moves[n++] = Move(sq, dst);
            }
        }
        break;
    case KIND_ADVISOR:
        for (int delta : AdvisorDelta) {
            const int dst = sq + delta;
            if (InPalace[dst] && acceptable(dst)) {
                moves[n++] = Move(sq, dst);
            }
        }
        break;
    case KIND_ELEPHANT:
        for (int delta : AdvisorDelta) {
            const int eye = sq + delta;
            // Testing the eye is enough for an elephant on its usual squares: from its river rank
            // the eye ahead is already across, and from an edge the eye is off the board.
            if (!(InBoard[eye] && HomeHalf(eye, sdPlayer) && squares[eye] == 0)) {
                continue;
            }
            const int dst = eye + delta;
            if (acceptable(dst)) {
                moves[n++] = Move(sq, dst);
            }
        }
        break;
    case KIND_HORSE:
        for (int i = 0; i < 4; ++i) {
            // Here the leg is seen from the horse, so it is orthogonal, unlike the diagonal one in
            // Checked; one blocked leg rules out two jumps.
            if (squares[sq + KingDelta[i]] != 0) {
                continue;
            }
            for (int j = 0; j < 2; ++j) {
                const int dst = sq + KnightDelta[i][j];
                if (InBoard[dst] && acceptable(dst)) {
                    moves[n++] = Move(sq, dst);
                }
            }
        }
        break;
    case KIND_CHARIOT:
        for (int delta : KingDelta) {
            int dst = sq + delta;
            while (InBoard[dst]) {
                const int t = squares[dst];
                if (t == 0) {
                    // The slide goes on when quiet moves are not wanted, since a capture may lie
                    // beyond the empty squares.
                    if (quiets) {
                        moves[n++] = Move(sq, dst);
                    }
                } else {
                    if (captures && (t & opp)) {
                        moves[n++] = Move(sq, dst);
                    }
                    break;
                }
                dst += delta;
            }
        }
        break;
    case KIND_CANNON:
        for (int delta : KingDelta) {
            int dst = sq + delta;
            while (InBoard[dst] && squares[dst] == 0) {
                if (quiets) {
                    moves[n++] = Move(sq, dst);
                }
                dst += delta;
            }
            // Past this point come captures over a screen; the first loop stopped on that screen
            // or in the margin.
            if (!captures) {
                continue;
            }
            dst += delta;
            while (InBoard[dst]) {
                const int t = squares[dst];
                if (t != 0) {
                    if (t & opp) {
                        moves[n++] = Move(sq, dst);
                    }
                    break;
                }
                dst += delta;
            }
        }
        break;
    case KIND_PAWN: {
        int dst = SquareForward(sq, sdPlayer);
        if (InBoard[dst] && acceptable(dst)) {
            moves[n++] = Move(sq, dst);
        }
        if (AwayHalf(sq, sdPlayer)) {
            for (int delta : {-1, 1}) {
                dst = sq + delta;
                if (InBoard[dst] && acceptable(dst)) {
                    moves[n++] = Move(sq, dst);
                }
            }
        }
        break;
    }
    default:
        break;
    }
    return n;
}

int PositionStruct::GenerateMoves(int* moves, int capturesOnly) const {
    // Square order; margins are always empty, so only the playing rows are visited.
    int n = 0;
    const int own = SideTag(sdPlayer);
    for (int y = 3; y <= 12; ++y) {
        for (int x = 3; x <= 11; ++x) {
            if ((squares[y * 16 + x] & own) != 0) {
                n += GenerateMovesFrom(y * 16 + x, moves + n, capturesOnly);
            }
        }
    }
    return n;
}

// Does not look at how the piece moves. The mask rejects negative values and anything beyond two
// 8-bit squares, so the table lookups stay in range.
bool PositionStruct::MovesOwnPiece(int mv) const {
    return (mv & ~0xFFFF) == 0 && InBoard[Src(mv)] && InBoard[Dst(mv)] &&
           (squares[Src(mv)] & SideTag(sdPlayer)) != 0;
}

// Tests one move without generating a list, for moves remembered from elsewhere such as hash
// moves, killers and book moves. The mover's king is not considered; LegalAndSafe adds that.
int PositionStruct::LegalMove(int mv) const {
    if ((mv & ~0xFFFF) != 0) {
        return 0;
    }
    const int src = Src(mv);
    const int dst = Dst(mv);
    const int own = SideTag(sdPlayer);
    const int pc = squares[src];
    // The target must be a playing square: a move value from outside (a book file, an
    // exported call) may point a slider or a horse into the margin.
    if ((pc & own) == 0 || !InBoard[dst] || (squares[dst] & own) != 0) {
        return 0;
    }
    // Adding 256 turns a difference of -255 to 255 into an index of 1 to 511: one rank up the
    // board, -16, becomes 240.
    const int span = dst - src + 256;
    switch (KindOf(pc)) {
    case KIND_KING:
        return InPalace[dst] && LegalSpan[span] == 1;
    case KIND_ADVISOR:
        return InPalace[dst] && LegalSpan[span] == 2;
    case KIND_ELEPHANT:
        // The average of the two squares is the eye: from 167 to 133 it is 150, one diagonal step
        // from each.
        return SameHalf(src, dst) && LegalSpan[span] == 3 && squares[(src + dst) >> 1] == 0;
    case KIND_HORSE: {
        const int leg = KnightLeg[span];
        return leg != 0 && squares[src + leg] == 0;
    }
    case KIND_CHARIOT:
    case KIND_CANNON: {
        int delta;
        if (SameRank(src, dst)) {
            delta = dst < src ? -1 : 1;
        } else if (SameFile(src, dst)) {
            delta = dst < src ? -16 : 16;
        } else {
            return 0;
        }
        int sq = src + delta;
        while (sq != dst && squares[sq] == 0) {
            sq += delta;
        }
        // With nothing in between, a chariot may move or capture, but a cannon may only move to an
        // empty square.
        if (sq == dst) {
            return squares[dst] == 0 || KindOf(pc) == KIND_CHARIOT;
        }
        // sq stands on the first blocker, so a cannon capture needs the rest of the way to dst to
        // be empty.
        if (squares[dst] != 0 && KindOf(pc) == KIND_CANNON) {
            sq += delta;
            while (sq != dst && squares[sq] == 0) {
                sq += delta;
            }
            return sq == dst;
        }
        return 0;
    }
    case KIND_PAWN:
        // A sideways step keeps the rank, so testing dst agrees with GenerateMovesFrom, which
        // tests the starting square.
        if (AwayHalf(dst, sdPlayer) && (dst == src - 1 || dst == src + 1)) {
            return 1;
        }
        return dst == SquareForward(src, sdPlayer);
    default:
        return 0;
    }
}

// Tries the move on the board and takes it back without switching sides, so Checked still examines
// the mover's king.
int PositionStruct::LegalAndSafe(int mv) {
    if (!LegalMove(mv)) {
        return 0;
    }
    const int captured = MovePiece(mv);
    const bool safe = !Checked();
    UndoMovePiece(mv, captured);
    return safe ? 1 : 0;
}

// Returns 1 when no move leaves the king safe, in check or not: in xiangqi a stalemated side loses
// too.
int PositionStruct::IsMate() {
    int moves[MOVE_LIST_CAPACITY];
    const int n = GenerateMoves(moves, 0);
    for (int i = 0; i < n; ++i) {
        const int captured = MovePiece(moves[i]);
        const bool safe = !Checked();
        UndoMovePiece(moves[i], captured);
        if (safe) {
            return 0;
        }
    }
    return 1;
}

// Walks back from the last move, the opponent's, until the current key has turned up count times.
// The result is 1, plus 2 if the side to move checked with each of its moves in the cycle, plus 4
// if the opponent did: four quiet plies that restore the position, with both opponent moves
// checking, give 5 for a count of 1.
int PositionStruct::RepStatus(int count) const {
    bool ownSide = false;
    bool ownAllChecks = true;
    bool oppAllChecks = true;
    for (int index = nMoveNum - 1; index >= 0; --index) {
        const MoveRecord& record = moveLog[index];
        // A capture cannot be reversed, so no earlier position can equal the current one.
        if (record.move == 0 || record.captured != 0) {
            break;
        }
        if (ownSide) {
            ownAllChecks = ownAllChecks && record.givesCheck;
            // Keys are compared on the mover's own plies, where the same side was to move.
            if (record.keyBefore == zobrist.key) {
                if (--count == 0) {
                    return 1 + (ownAllChecks ? 2 : 0) + (oppAllChecks ? 4 : 0);
                }
            }
        } else {
            oppAllChecks = oppAllChecks && record.givesCheck;
        }
        ownSide = !ownSide;
    }
    return 0;
}

// Perpetual checking loses for the side doing it, and nPly makes a nearer loss worse. At nPly 3,
// status 5 gives BANNED_SCORE - 3; status 7 cancels to 0 and becomes a draw, as does status 1.
int PositionStruct::RepetitionValue(int status) const {
    const int value =
        ((status & 2) ? nPly - BANNED_SCORE : 0) + ((status & 4) ? BANNED_SCORE - nPly : 0);
    return value == 0 ? DrawScore() : value;
}

// Rebuilds the position in out with left and right swapped, sharing the tables so its locks can be
// looked up like this one's. The history is not carried over: out starts a fresh log.
int PositionStruct::Mirror(PositionStruct& out) const {
    out.tables_ = tables_;
    out.Clear();
    for (int sq = 0; sq < 256; ++sq) {
        const int pc = squares[sq];
        if (pc != 0) {
            out.PutPiece(MirrorSquare(sq), pc);
        }
    }
    if (sdPlayer == 1) {
        out.SwitchSide();
    }
    const int check = out.Checked();
    out.moveLog[0] = MoveRecord{0, 0, static_cast<std::uint8_t>(check), out.zobrist.key};
    out.nMoveNum = 1;
    return check;
}

} // namespace xqwlight
