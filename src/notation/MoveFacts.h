#pragma once

#include "game/Fen.h"
#include "game/Move.h"

// What the traditional notations say about a move, worked out from the position: which
// piece (kind, file, place among its kind on that file), which way it goes and where.
// Files are counted 1-9 from the mover's own right; "front" is towards the other side.
namespace notation {

enum class Direction { Advance, Retreat, Traverse };

struct MoveFacts {
    int kind = 0;    // PIECE_TYPE
    bool red = true; // the mover
    int file = 0;    // the piece's file
    int index = 0;   // 0 for the frontmost of the mover's pieces of this kind on the file
    int count = 1;   // how many of them stand on the file
    // Files holding two or more of the mover's soldiers (soldiers only, else 0).
    int crowdedFiles = 0;
    Direction direction = Direction::Advance;
    // Along the file (chariot, cannon, soldier, general): the number of points moved;
    // otherwise (a sideways move, a horse, an advisor, an elephant) the destination file.
    int target = 0;
};

// How a written move names its piece.
enum class Naming {
    File,          // by kind and file: C2.5
    Tandem,        // by its place on a file it shares: +R+1, 前车进一
    TandemAndFile, // soldiers crowding two files: the place and the file, 前七平六
};

int fileOf(int col, bool red);
int colOfFile(int file, bool red);
// The move must be a move of a piece of the side to move.
MoveFacts describeMove(const FenPosition& position, Move move);
// Advisors, elephants and generals are always named by file: the direction tells two on
// one file apart. The other kinds are named by their place when they share a file.
Naming namingOf(const MoveFacts& facts);

} // namespace notation
