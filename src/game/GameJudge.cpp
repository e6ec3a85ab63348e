/*
 * Follows a game ply by ply and rules on repetition, perpetual check or chase, the move limit and
 * bare material. push updates the position, piece ids, hash key, quiet-move count and material,
 * then judge stores a ruling and a warning in that ply's entry. A repeated position sends the
 * plies since its earlier occurrence to weighCycle, which sums up each side's conduct. Since
 * results are stored per ply, pop brings back the earlier ruling without judging again.
 */
#include "game/GameJudge.h"

#include "game/PositionKey.h"

namespace {

using Square = Rules::Square;

constexpr int other(int color) {
    return color == COLOR_RED ? COLOR_GREEN : COLOR_RED;
}

// Pieces that can still give mate: chariots, horses, cannons and soldiers.
constexpr bool isMatingMaterial(int unique) {
    if (unique >= EMPTY_GRID) {
        return false;
    }
    const int type = typeOfUnique(unique);
    return type == PIECE_XE || type == PIECE_MA || type == PIECE_PHAO || type == PIECE_TOT;
}

// How one side played through a cycle.
struct Conduct {
    int moves = 0;
    bool allChecks = true;
    bool allChecksOrChases = true;
    bool anyChase = false;
    // Starts with all bits set and is narrowed by each move that chases without checking. Masks
    // 0110 and 0010 leave 0010, one target chased throughout; 01 and 10 leave 0, so switching
    // targets is no perpetual chase. Checking moves leave the mask alone.
    std::uint64_t chasedThroughout = ~std::uint64_t{0};

    void add(const PlyThreat& threat) {
        ++moves;
        if (threat.check) {
            return;
        }
        allChecks = false;
        if (threat.chased == 0) {
            allChecksOrChases = false;
            return;
        }
        anyChase = true;
        chasedThroughout &= threat.chased;
    }
    // Without the count, a side that made no move in the cycle would pass, as allChecks starts
    // true.
    bool perpetualCheck() const { return moves > 0 && allChecks; }
    bool perpetualChase() const {
        return !allChecks && allChecksOrChases && anyChase && chasedThroughout != 0;
    }
};

} // namespace

const char* rulingName(Ruling::Kind kind) {
    switch (kind) {
    case Ruling::Kind::None:
        return "none";
    case Ruling::Kind::DrawByRepetition:
        return "repetition";
    case Ruling::Kind::PerpetualCheck:
        return "perpetual-check";
    case Ruling::Kind::MutualCheck:
        return "mutual-check";
    case Ruling::Kind::PerpetualChase:
        return "perpetual-chase";
    case Ruling::Kind::MoveLimit:
        return "move-limit";
    case Ruling::Kind::NoMaterial:
        return "no-material";
    }
    return "none";
}

GameJudge::GameJudge() : GameJudge(Rules().grid(), COLOR_RED) {}

GameJudge::GameJudge(const TypeGrid& grid, int sideToMove) {
    reset(grid, sideToMove);
}

void GameJudge::reset(const TypeGrid& grid, int sideToMove) {
    position.setGrid(grid);
    side = sideToMove == COLOR_GREEN ? COLOR_GREEN : COLOR_RED;
    ids.fill(PlyThreat::NO_ID);
    material = 0;
    int next = 0;
    for (const Square s : Rules::boardSquares()) {
        const int value = position.at(s);
        if (value < EMPTY_GRID) {
            // An id follows its piece from square to square, so a target stays the same one after
            // it moves. Ids stop at 64, the width of the chased mask.
            ids[s] = next < 64 ? static_cast<std::uint8_t>(next++) : PlyThreat::NO_ID;
            material += isMatingMaterial(value) ? 1 : 0;
        }
    }
    entries.clear();
    // `keys` and `quiet` start with one element for the start position, so index n describes the
    // position after n plies and both stay one longer than `entries`.
    keys.assign(1, positionkey::of(position, side));
    quiet.assign(1, 0);
    startRuling = material == 0 ? Ruling::draw(Ruling::Kind::NoMaterial) : Ruling::none();
}

bool GameJudge::push(Move move) {
    if (!isOnBoard(move.from.col, move.from.row) || !isOnBoard(move.to.col, move.to.row) ||
        position.at(move.from.col, move.from.row) >= EMPTY_GRID) {
        return false;
    }
    Entry entry;
    entry.move = move;
    entry.from = Rules::squareOf(move.from.col, move.from.row);
    entry.to = Rules::squareOf(move.to.col, move.to.row);
    const int piece = position.at(entry.from);
    entry.mover = colorOfUnique(piece);
    // Saved before the mover's id overwrites it, so that pop can give the captured piece its id
    // back.
    entry.capturedId = ids[entry.to];
    entry.captured = position.makeMove(entry.from, entry.to);
    ids[entry.to] = ids[entry.from];
    ids[entry.from] = PlyThreat::NO_ID;

    // XOR takes the piece out at its old square and puts it in at the new one, so the board need
    // not be rehashed.
    std::uint64_t key = keys.back() ^ positionkey::greenToMove();
    key ^= positionkey::piece(piece, entry.from) ^ positionkey::piece(piece, entry.to);
    if (entry.captured < EMPTY_GRID) {
        key ^= positionkey::piece(entry.captured, entry.to);
        material -= isMatingMaterial(entry.captured) ? 1 : 0;
    }
    side = other(colorOfUnique(piece));
    // Only quiet moves can belong to a cycle, so only they are weighed.
    if (entry.captured == EMPTY_GRID) {
        entry.threat = PlyThreat::of(position, ids, entry.from, entry.to);
    }
    keys.push_back(key);
    quiet.push_back(entry.captured < EMPTY_GRID ? 0 : quiet.back() + 1);
    entries.push_back(entry);
    // Runs last, since it reads the key and quiet count just pushed, and works on the stored entry
    // so that its result is kept.
    judge(entries.back());
    return true;
}

void GameJudge::pop() {
    if (entries.empty()) {
        return;
    }
    const Entry& entry = entries.back();
    // The position is restored first because the side to move is read from the piece back on its
    // old square. `entry` is a reference, so the vector is popped only after its last use.
    position.unmakeMove(entry.from, entry.to, entry.captured);
    ids[entry.from] = ids[entry.to];
    ids[entry.to] = entry.capturedId;
    material += isMatingMaterial(entry.captured) ? 1 : 0;
    side = colorOfUnique(position.at(entry.from));
    entries.pop_back();
    keys.pop_back();
    quiet.pop_back();
}

Ruling GameJudge::ruling() const {
    return entries.empty() ? startRuling : entries.back().ruling;
}

Ruling GameJudge::warning() const {
    return entries.empty() ? Ruling::none() : entries.back().warning;
}

void GameJudge::judge(Entry& entry) {
    const int now = plies();
    const std::uint64_t key = keys[now];
    // Earlier occurrences since the last capture, newest first; the key holds the side to
    // move, so every position of the window is compared.
    int found = 0;
    int first = now;
    // With 10 plies and a quiet count of 6, this looks at positions 9 down to 4. Right after a
    // capture the count is 0 and nothing is compared.
    for (int k = now - 1; k >= now - quiet[now] && found < 2; --k) {
        if (keys[k] == key) {
            ++found;
            first = k;
        }
    }
    // Two earlier matches make this the third occurrence, and `first` is the older of them. The
    // return puts a repetition ruling ahead of the move limit and bare material.
    if (found == 2) {
        entry.ruling = weighCycle(first);
        return;
    }
    if (found == 1) {
        entry.warning = weighCycle(first);
    }
    if (quiet[now] >= QUIET_PLY_LIMIT) {
        entry.ruling = Ruling::draw(Ruling::Kind::MoveLimit);
    } else if (material == 0) {
        entry.ruling = Ruling::draw(Ruling::Kind::NoMaterial);
    }
}

Ruling GameJudge::weighCycle(int first) {
    Conduct conduct[2];
    // Entry k leads from position k to k + 1, so this range holds exactly the plies between the
    // two equal positions.
    for (int k = first; k < plies(); ++k) {
        conduct[entries[k].mover].add(entries[k].threat);
    }
    const Conduct& red = conduct[COLOR_RED];
    const Conduct& green = conduct[COLOR_GREEN];
    if (red.perpetualCheck() && green.perpetualCheck()) {
        return Ruling::draw(Ruling::Kind::MutualCheck);
    }
    // Mutual check has returned above, so at most one side matches and the order of colors does
    // not matter.
    for (const int color : {COLOR_RED, COLOR_GREEN}) {
        if (conduct[color].perpetualCheck()) {
            return Ruling::loss(Ruling::Kind::PerpetualCheck, color);
        }
    }
    // Only a one-sided chase loses. If both sides chase, or neither does, the repetition is a
    // draw.
    if (red.perpetualChase() != green.perpetualChase()) {
        return Ruling::loss(Ruling::Kind::PerpetualChase,
                            red.perpetualChase() ? COLOR_RED : COLOR_GREEN);
    }
    return Ruling::draw(Ruling::Kind::DrawByRepetition);
}
