/*
 * Puts a legal move into words. writeMove checks the move, lets describeMove work out the facts
 * from the position and hands them to the writer for the notation, which asks namingOf how to name
 * the piece and then appends action and target; ICCS needs only the coordinates. writeMoves
 * repeats this along a game, playing each move on a copy so that the next is described where it is
 * played.
 */
#include "notation/MoveWriter.h"

#include "game/Iccs.h"
#include "game/PieceType.h"
#include "notation/MoveFacts.h"
#include "notation/NotationGlyphs.h"
#include "notation/PositionMoves.h"

namespace notation {

namespace {

// Gives one character, so value must lie in 0 to 9.
std::string digit(int value) {
    return std::string(1, static_cast<char>('0' + value));
}

std::string writeWxf(const MoveFacts& f) {
    const std::string letter(1, WXF_LETTERS[f.kind]);
    const char action = f.direction == Direction::Advance   ? '+'
                        : f.direction == Direction::Retreat ? '-'
                                                            : '.';
    std::string piece;
    const Naming naming = namingOf(f);
    if (naming == Naming::File) {
        piece = letter + digit(f.file);
    } else {
        // Two pieces get a sign, more get a number from the front: the middle of three soldiers,
        // index 1, on crowded file 7 moving to file 6 becomes 2P7.6.
        const std::string place = f.count == 2 ? (f.index == 0 ? "+" : "-") : digit(f.index + 1);
        piece = place + letter + (naming == Naming::TandemAndFile ? digit(f.file) : "");
    }
    return piece + action + digit(f.target);
}

std::string writeVietnamese(const MoveFacts& f) {
    const std::string letter = VIETNAMESE_LETTERS[f.kind];
    const char action = f.direction == Direction::Advance   ? '.'
                        : f.direction == Direction::Retreat ? '/'
                                                            : '-';
    std::string piece;
    const Naming naming = namingOf(f);
    const std::string file = naming == Naming::TandemAndFile ? digit(f.file) : "";
    if (naming == Naming::File) {
        piece = letter + digit(f.file);
    } else if (f.count <= 3) {
        // With two pieces the last index is 1, so g is reached only with three.
        const char* place = f.index == 0 ? "t" : f.index == f.count - 1 ? "s" : "g";
        piece = letter + place + file;
    } else {
        piece = digit(f.index + 1) + letter + file;
    }
    return piece + action + digit(f.target);
}

std::string writeChinese(const MoveFacts& f) {
    // Red's files and targets are written in Chinese numerals, black's in full-width digits.
    const auto number = [&](int value) {
        return std::string(f.red ? CHINESE_NUMERALS[value] : FULL_WIDTH_DIGITS[value]);
    };
    const std::string name = f.red ? RED_CHINESE_NAMES[f.kind] : BLACK_CHINESE_NAMES[f.kind];
    const char* action = f.direction == Direction::Advance   ? CHINESE_ADVANCE
                         : f.direction == Direction::Retreat ? CHINESE_RETREAT
                                                             : CHINESE_TRAVERSE;
    const Naming naming = namingOf(f);
    std::string piece;
    if (naming == Naming::File) {
        piece = name + number(f.file);
    } else {
        std::string place;
        if (f.count > 3) {
            // The place uses Chinese numerals for black too, unlike the file and target.
            place = CHINESE_NUMERALS[f.index + 1];
        } else {
            place = f.index == 0 ? CHINESE_FRONT : f.index == f.count - 1 ? CHINESE_REAR
                                                                          : CHINESE_MIDDLE;
        }
        // On crowded files the file takes the place of the piece name, where the other two
        // notations keep their letter.
        piece = place + (naming == Naming::TandemAndFile ? number(f.file) : name);
    }
    return piece + action + number(f.target);
}

} // namespace

std::string writeMove(const FenPosition& position, Move move, Notation notation) {
    // Checked first because describeMove takes the move as given and indexes the board with it.
    if (!isLegal(position, move)) {
        return "";
    }
    if (notation == Notation::Iccs) {
        return toIccs(IccsMove{move.from.col, move.from.row, move.to.col, move.to.row});
    }
    const MoveFacts facts = describeMove(position, move);
    switch (notation) {
    case Notation::Wxf:
        return writeWxf(facts);
    case Notation::Vietnamese:
        return writeVietnamese(facts);
    case Notation::Chinese:
        return writeChinese(facts);
    case Notation::Iccs:
        break;
    }
    return "";
}

std::vector<std::string> writeMoves(const FenPosition& start, const std::vector<Move>& moves,
                                    Notation notation) {
    std::vector<std::string> written;
    written.reserve(moves.size());
    FenPosition position = start;
    for (const Move& move : moves) {
        std::string text = writeMove(position, move, notation);
        // The result can be shorter than moves; its size is then the index of the refused move.
        if (text.empty()) {
            break;
        }
        written.push_back(std::move(text));
        play(position, move);
    }
    return written;
}

} // namespace notation
