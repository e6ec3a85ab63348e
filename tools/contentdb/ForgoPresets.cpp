/*
 * Builds the move list that takes one piece off the start position, and checks that such lists can
 * be combined. A preset is four moves: a piece of the other side takes the forgone piece and
 * returns, while a piece of its own side steps out and back, so only the forgone piece is missing
 * afterwards. buildForgoPreset checks and builds one preset by itself; verifyForgoPresets needs
 * the complete map and replays the lists against every allowed set of pieces already gone.
 */
#include "ForgoPresets.h"

#include "ForgoSets.h"

#include "data/SavedStrings.h"
#include "game/Iccs.h"
#include "game/PieceType.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace contentdb {

namespace {

struct Square {
    int row, col;
};

// Doubles the text so that the move parser can read it: "a0" becomes the move "a0a0", whose
// starting half is the square. The length test makes sure the text was one square and not some
// other string that parses when doubled.
bool parseSquare(const std::string& text, Square& out) {
    const auto move = parseIccs(text + text);
    if (text.size() != 2 || !move) {
        return false;
    }
    out = {move->fromRow, move->fromCol};
    return true;
}

// Gives the piece type for the first letter of a code, or -1 for a letter no code may start with.
int kindOfLetter(char letter) {
    switch (letter) {
    case 'X':
        return PIECE_XE;
    case 'M':
        return PIECE_MA;
    case 'P':
        return PIECE_PHAO;
    case 'T':
        return PIECE_TOT;
    default:
        return -1;
    }
}

// Pieces no preset takes off: they are the only ones a preset may move.
bool neverForgone(int unique, int col) {
    const int type = typeOfUnique(unique);
    // Column 4 is the centre file. Its soldiers can be forgone, so they can't be relied on to be
    // there.
    return type == PIECE_TUONG || type == PIECE_XI || type == PIECE_BO ||
           (type == PIECE_TOT && col != 4);
}

} // namespace

bool buildForgoPreset(const ForgoSource& source, std::string& moves, std::string& error) {
    const Cells start = startCells();
    Square piece{};
    Square capturer{};
    const auto tempo = parseIccs(source.tempo);
    if (!parseSquare(source.square, piece) || !parseSquare(source.capturer, capturer) || !tempo) {
        error = "malformed square or move";
        return false;
    }
    const std::string& code = source.code;
    const int unique = start[piece.row][piece.col];
    const bool known =
        std::find(std::begin(savedstrings::FORGO_CODES), std::end(savedstrings::FORGO_CODES),
                  code) != std::end(savedstrings::FORGO_CODES);
    // The order of these tests matters: code[0] and code[1] are read only once the code is known
    // to be a listed one, and the type only once the square is known to hold a piece. A second
    // letter D stands for red, any other for the other side.
    if (!known || unique == EMPTY_GRID || typeOfUnique(unique) != kindOfLetter(code[0]) ||
        (colorOfUnique(unique) == COLOR_RED) != (code[1] == 'D')) {
        error = "code " + code + " does not name the piece on " + source.square;
        return false;
    }
    const bool red = colorOfUnique(unique) == COLOR_RED;
    const int taker = start[capturer.row][capturer.col];
    // Presets are played one after another, so the capturer must be a piece that no other preset
    // can have removed. The same holds for the tempo piece below.
    if (taker == EMPTY_GRID || (colorOfUnique(taker) == COLOR_RED) == red ||
        !neverForgone(taker, capturer.col)) {
        error =
            "capturer on " + source.capturer + " is not a never-forgone piece of the other side";
        return false;
    }
    const int marker = start[tempo->fromRow][tempo->fromCol];
    if (marker == EMPTY_GRID || (colorOfUnique(marker) == COLOR_RED) != red ||
        !neverForgone(marker, tempo->fromCol) || start[tempo->toRow][tempo->toCol] != EMPTY_GRID) {
        error = "tempo move " + source.tempo +
                " is not a never-forgone piece of the same side "
                "moving to an empty cell";
        return false;
    }
    // take puts the capturer on the piece's square and takeBack starts from there. The moves have
    // to alternate between the sides, so the tempo piece's out and back fill the turns of the side
    // that loses the piece.
    const SetupMove take{capturer.row, capturer.col, piece.row, piece.col};
    const SetupMove takeBack{piece.row, piece.col, capturer.row, capturer.col};
    const SetupMove out{tempo->fromRow, tempo->fromCol, tempo->toRow, tempo->toCol};
    const SetupMove back{tempo->toRow, tempo->toCol, tempo->fromRow, tempo->fromCol};
    // Red moves first and green last, whichever side loses the piece.
    moves = red ? toMoveList({out, take, back, takeBack}) : toMoveList({take, out, takeBack, back});
    return true;
}

bool verifyForgoPresets(const std::map<std::string, std::string>& presets, std::string& error) {
    const std::vector<std::string_view> codes(std::begin(savedstrings::FORGO_CODES),
                                              std::end(savedstrings::FORGO_CODES));
    for (std::string_view code : codes) {
        if (!presets.count(std::string(code))) {
            error = "no preset for " + std::string(code);
            return false;
        }
    }
    const int n = static_cast<int>(codes.size());
    const Cells start = startCells();
    std::vector<Square> cellOf(n); // the start cell of each code's piece

    // Plays each preset alone on the start position, which also finds the cell it clears.
    for (int i = 0; i < n; ++i) {
        const std::string& moves = presets.at(std::string(codes[i]));
        const Cells& before = start;
        Cells after = start;
        std::string fault;
        if (!replaySetup(after, moves, fault)) {
            error = std::string(codes[i]) + ": " + fault;
            return false;
        }
        int removed = 0;
        for (int row = 0; row <= 9; ++row) {
            for (int col = 0; col <= 8; ++col) {
                if (after[row][col] != before[row][col]) {
                    cellOf[i] = {row, col};
                    ++removed;
                }
            }
        }
        // Exactly one cell may differ, and it must be empty. A capturer that stayed on the taken
        // square would change two cells, its own and the piece's. cellOf[i] holds the last
        // difference found, so it means something only when the count is 1.
        if (removed != 1 || after[cellOf[i].row][cellOf[i].col] != EMPTY_GRID) {
            error = std::string(codes[i]) + ": does not take off exactly one piece";
            return false;
        }
    }
    const int tdd = static_cast<int>(std::find(codes.begin(), codes.end(), "TDD") - codes.begin());
    const int txx = static_cast<int>(std::find(codes.begin(), codes.end(), "TXX") - codes.begin());
    // Each allowed set of other presets, one short of the limit, and one more preset on top.
    return forEachForgoSet(savedstrings::MAX_FORGONE - 1, [&](unsigned set) {
        Cells base = start;
        for (int i = 0; i < n; ++i) {
            if (set >> i & 1) {
                // Clearing the cell stands in for replaying the preset, which the loop above has
                // shown to have the same effect.
                base[cellOf[i].row][cellOf[i].col] = EMPTY_GRID;
            }
        }
        for (int i = 0; i < n; ++i) {
            // Skips presets already in the set, and the second central soldier when the first is
            // gone. With set 5, bits 0 and 2 are on, so presets 0 and 2 are skipped and preset 1
            // is tried.
            if (set >> i & 1 || (i == tdd && set >> txx & 1) || (i == txx && set >> tdd & 1)) {
                continue;
            }
            Cells cells = base;
            std::string fault;
            Cells expected = base;
            expected[cellOf[i].row][cellOf[i].col] = EMPTY_GRID;
            if (!replaySetup(cells, presets.at(std::string(codes[i])), fault) ||
                cells != expected) {
                // fault is empty when the replay went through but ended in another position.
                error = std::string(codes[i]) + " after " + std::to_string(std::popcount(set)) +
                        " other presets: " + (fault.empty() ? "wrong position" : fault);
                // Stops the walk, and forEachForgoSet then passes false on as the final result.
                return false;
            }
        }
        return true;
    });
}

} // namespace contentdb
