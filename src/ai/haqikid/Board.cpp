/*
 * Owns the engine's global state S and keeps it consistent while a game is set up and played. The
 * piece-square tables and hash words are built once, then a position is placed on bord and pos,
 * and the counters are derived from it. From there MakeMove updates the evaluation, hash key,
 * material and repetition stack by differences alone, so an error in one of them would persist
 * until the next setup. HaQiKiD_InitGame builds the tables itself when needed, whereas
 * setupPosition relies on them being ready.
 */
#include "ai/haqikid/HaQiKiD.h"
#include "ai/haqikid/State.h"
#include "ai/xqwlight/PieceSquareTables.h"

#include <chrono>
#include <cstdio>
#include <cstring>

namespace haqikid {

State S;

// Reads the steady clock, so a deadline is not moved by changes to the system time; the value only
// has meaning compared with another one from here.
std::int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

namespace {

// Hash-word windows, in ints, by kind for side 16 and side 32; the empty square's window
// is zeroed so that an empty victim changes nothing.
constexpr int ZOB_EMPTY_BASE = 610;
constexpr std::array<std::array<int, 2>, KINDS> ZobBaseOfKind = {{
    {828, 692}, // king
    {718, 582}, // advisor
    {701, 710}, // elephant
    {400, 410}, // horse
    {0, 10},    // chariot
    {200, 210}, // cannon
    {700, 600}, // pawn
}};

// The start position, side 16's pieces by offset (side 32 mirrors the rows 0, 2, 3 to 9, 7, 6).
constexpr std::array<std::array<int, 2>, 16> StartSquares = {{
    {0, 4}, // king
    {0, 0},
    {0, 8}, // chariots
    {2, 1},
    {2, 7}, // cannons
    {0, 1},
    {0, 7}, // horses
    {0, 3},
    {0, 5}, // advisors
    {0, 2},
    {0, 6}, // elephants
    {3, 0},
    {3, 2},
    {3, 4},
    {3, 6},
    {3, 8}, // pawns
}};

// Codes below 16 get zero values and the empty window, so MakeMove can treat the empty square as a
// victim without a special case.
void buildPieceSquareTables() {
    for (int p = 0; p < 48; ++p) {
        S.PST[p].fill(0);
        S.zobBase[p] = ZOB_EMPTY_BASE;
    }
    for (int p = 16; p < 48; ++p) {
        const int kind = kindOf(p);
        const bool first = p < 32;
        S.zobBase[p] = ZobBaseOfKind[kind][first ? 0 : 1];
        for (int row = 0; row < 10; ++row) {
            for (int col = 0; col < 9; ++col) {
                // The table is red's, row 9 red's back rank: side 16 reads it upside down,
                // side 32 turned by 180 degrees.
                const int tableRow = first ? 9 - row : row;
                // A side 32 piece on row 9, column 1 reads table row 9, column 7, and a side 16
                // piece on row 0, column 1 reads row 9, column 1.
                const int tableCol = first ? col : 8 - col;
                S.PST[p][squareAt(row, col)] = xqwlight::PieceSquareGrid[kind][tableRow][tableCol];
            }
        }
    }
}

void clearBoard() {
    // The border keeps GUARD, which is not 0, so a walk along empty squares stops at the edge of
    // the board.
    S.bord.fill(GUARD);
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 9; ++col) {
            S.at(squareAt(row, col)) = 0;
        }
    }
    S.pos.fill(CAPTURED);
}

// Keeps bord and pos in step for the new square only; clearing the old square and marking a
// captured piece are left to the caller.
void place(int piece, int s) {
    S.at(s) = static_cast<std::uint8_t>(piece);
    S.pos[piece] = static_cast<std::uint8_t>(s);
}

// Counters and stacks of a fresh game on the position now in bord and pos.
void resetGameCounters(int sideToMove) {
    S.Side = sideToMove;
    // The key starts from the same constant whatever the position, and MakeMove folds in only
    // changes, so keys from two different setups cannot be compared.
    S.hashKeyL = START_HASH_KEY;
    S.GamePtr = 0;
    S.revMovCnt = 0;
    // The repetition stack grows downwards, so an index at its size means it is empty.
    S.repSP = REP_STACK_SIZE;
    S.moveSP = 0;
    S.level = 0;
    S.rootMove = 0;
    S.resigned = false;
    S.materialIndex = 0;
    int balance = 0; // side 16's piece-square sum minus side 32's
    for (int p = 16; p < 48; ++p) {
        if (S.pos[p] != CAPTURED) {
            S.materialIndex += mval[p];
            balance += (p < 32 ? 1 : -1) * S.PST[p][S.pos[p]];
        }
    }
    // The evaluation is kept from the point of view of the side to move.
    S.difEval = sideToMove == SIDE_FIRST ? balance : -balance;
}

// The letter is the column and the digit the row; s is left unchanged when either is out of range.
bool parseSquare(char letter, char digit, int& s) {
    if (letter < 'a' || letter > 'i' || digit < '0' || digit > '9') {
        return false;
    }
    s = squareAt(digit - '0', letter - 'a');
    return true;
}

} // namespace

// Plays S.gameMove without testing its legality. The order matters: evaluation, key and check flag
// are taken from the board as it was before the move.
void MakeMove() {
    const int f = moveFrom(S.gameMove);
    const int t = moveTo(S.gameMove);
    const int a = S.at(f);
    const int b = S.at(t);
    // The sign flips because the other side moves next. From 10, a piece going from a square worth
    // 5 to one worth 8 and taking a piece worth 20 gives 5 - 8 - 20 - 10 = -33.
    S.difEval = S.PST[a][f] - S.PST[a][t] - S.PST[b][t] - S.difEval;
    S.hashKeyL ^= static_cast<std::uint32_t>(S.zobrist(a, f) ^ S.zobrist(a, t) ^ S.zobrist(b, t));
    if (REP_STACK_SIZE - S.repSP >= REP_GAME_LIMIT) {
        // Keep the newest entries; repetitions are only looked for since the last capture.
        std::memmove(&S.repStack[REP_STACK_SIZE - REP_GAME_KEEP], &S.repStack[S.repSP],
                     REP_GAME_KEEP * sizeof(S.repStack[0]));
        std::memmove(&S.repCheck[REP_STACK_SIZE - REP_GAME_KEEP], &S.repCheck[S.repSP],
                     REP_GAME_KEEP * sizeof(S.repCheck[0]));
        S.repSP = REP_STACK_SIZE - REP_GAME_KEEP;
    }
    S.repSP -= 1;
    S.repStack[S.repSP] = S.hashKeyL;
    // The key belongs to the position after the move, but the flag tells whether the mover was in
    // check before it, so this must run before the squares change.
    S.repCheck[S.repSP] = S.pos[S.Side] != CAPTURED && StupidInCheck(S.Side, S.pos[S.Side]);
    S.at(f) = 0;
    place(a, t);
    if (b != 0) {
        S.pos[b] = CAPTURED;
        S.materialIndex -= mval[b];
    }
    // The exclusive or with 48 turns 16 into 32 and 32 into 16.
    S.Side ^= 48;
    S.revMovCnt = b != 0 ? 0 : S.revMovCnt + 1;
    S.GamePtr += 1;
}

// Negative cells are empty; others hold the kind plus KINDS times the side. On failure the start
// position replaces the board, so no half-filled one is left behind.
bool setupPosition(const Cells& cells, bool firstSideToMove) {
    clearBoard();
    std::array<int, 2 * KINDS> used{};
    bool ok = true;
    for (int row = 0; row < 10 && ok; ++row) {
        for (int col = 0; col < 9 && ok; ++col) {
            const int cell = cells[row][col];
            if (cell < 0) {
                continue;
            }
            const int kind = cell % KINDS;
            const int side = cell / KINDS;
            // The side is tested first because used has room for two sides only. A surplus piece
            // would otherwise take a code belonging to another kind.
            if (side > 1 || used[cell] >= SlotsOfKind[kind]) {
                ok = false;
                break;
            }
            const int piece = 16 * (side + 1) + FirstOffsetOfKind[kind] + used[cell]++;
            place(piece, squareAt(row, col));
        }
    }
    ok = ok && S.pos[SIDE_FIRST] != CAPTURED && S.pos[SIDE_SECOND] != CAPTURED;
    const int sideToMove = firstSideToMove ? SIDE_FIRST : SIDE_SECOND;
    if (ok) {
        resetGameCounters(sideToMove);
        Move* mid = &S.moveStack[NODE_SLOTS / 2];
        Move* first = mid;
        Move* end = mid;
        // Only the return value matters here: false rejects the position, and the generated moves
        // are not used.
        ok = generateMoves(sideToMove, mid, first, end, true);
    }
    if (!ok) {
        HaQiKiD_InitGame();
        return false;
    }
    return true;
}

} // namespace haqikid

using haqikid::S;

void HaQiKiD_InitEngine() {
    haqikid::buildPieceSquareTables();
    // Fixed hash words: the same in every run, whatever else drew random numbers.
    S.random.seed(1);
    for (int i = 0; i < 50; ++i) {
        S.draw();
    }
    for (auto& word : S.Zob) {
        // The draws are separate statements so that their order is fixed, and the unsigned
        // arithmetic may wrap freely.
        const auto r0 = static_cast<std::uint32_t>(S.draw());
        const auto r1 = static_cast<std::uint32_t>(S.draw());
        const auto r2 = static_cast<std::uint32_t>(S.draw());
        const auto r3 = static_cast<std::uint32_t>(S.draw());
        word = static_cast<std::int32_t>(r0 + r1 / 100 + 193u * r2 + 138753u * r3);
    }
    // Must follow the filling loop, which would overwrite these zeros with random words.
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) {
            S.Zob[haqikid::ZOB_EMPTY_BASE + 20 * row + col] = 0;
        }
    }
    S.initDone = 1;
}

void HaQiKiD_InitGame() {
    using namespace haqikid;
    if (S.initDone == 0) {
        HaQiKiD_InitEngine();
    }
    clearBoard();
    for (int offset = 0; offset < 16; ++offset) {
        // Offset 3 is at row 2, column 1, so piece 19 goes there and piece 35 to row 7, column 1.
        const auto [row, col] = StartSquares[offset];
        place(SIDE_FIRST + offset, squareAt(row, col));
        place(SIDE_SECOND + offset, squareAt(9 - row, col));
    }
    resetGameCounters(SIDE_FIRST);
    S.random.seed(
        static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count()));
    S.MovesLeft = S.MaxMoves;
    S.TimeLeft = S.MaxTime;
    S.stopRequested.store(false);
}

// Reads the first four characters and ignores the rest: "h2e2" moves from row 2, column 7 to row
// 2, column 4. Only the squares are checked, not the legality.
void HaQiKiD_OnOpponentMove(const char* text) {
    int from = 0;
    int to = 0;
    if (text == nullptr || std::strlen(text) < 4 || !haqikid::parseSquare(text[0], text[1], from) ||
        !haqikid::parseSquare(text[2], text[3], to)) {
        std::printf("Bad move syntax: %s\n", text != nullptr ? text : "");
        return;
    }
    S.gameMove = haqikid::makeMove(from, to);
    haqikid::MakeMove();
}

// Clears the flag alone, which makes the next HaQiKiD_InitGame rebuild the tables.
void HaQiKiD_DeInitEngine() {
    S.initDone = 0;
}

void HaQiKiD_SetMaxDepth(int n) {
    S.MaxDepth = n;
}

// HaQiKiD_InitGame seeds from the clock, so a fixed seed has to be set after it.
void HaQiKiD_SetRandomSeed(std::uint32_t seed) {
    S.random.seed(seed);
}

bool HaQiKiD_HasResigned() {
    return S.resigned;
}

void HaQiKiD_StopSearch() {
    S.stopRequested.store(true, std::memory_order_relaxed);
}
