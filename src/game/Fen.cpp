/*
 * Converts between FEN text and FenPosition, the board array that other code works on. parseFen
 * walks the placement character by character, writing cells and counting pieces per side, then
 * hands what follows the first space to readFields for the side to move and the clocks. A fault
 * stops the parse at once with a message, and cells written by then stay in the output. toFen goes
 * the other way from the cells alone and checks nothing. The tables here are indexed by
 * PIECE_TYPE, so a change to that enum's order must be carried into each of them.
 */
#include "game/Fen.h"

#include "game/PieceType.h"

#include <cctype>

const char* const START_FEN =
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1";

namespace {

// How many pieces of each kind one side owns, by PIECE_TYPE.
constexpr int MAX_OF_KIND[PIECE_TYPE_COUNT] = {2, 2, 2, 1, 2, 2, 5};
constexpr const char* KIND_NAME[PIECE_TYPE_COUNT] = {"chariots", "cannons",   "horses",  "generals",
                                                     "advisors", "elephants", "soldiers"};

int kindOfLetter(char lower) {
    switch (lower) {
    case 'r':
        return PIECE_XE;
    case 'c':
        return PIECE_PHAO;
    case 'n':
    case 'h':
        return PIECE_MA;
    case 'k':
        return PIECE_TUONG;
    case 'a':
        return PIECE_XI;
    case 'b':
    case 'e':
        return PIECE_BO;
    case 'p':
        return PIECE_TOT;
    default:
        return -1;
    }
}

// The one letter written for each kind. Reading also takes h and e, so a FEN spelled with those
// comes back from toFen with n and b.
constexpr char LETTER_OF_KIND[PIECE_TYPE_COUNT] = {'r', 'c', 'n', 'k', 'a', 'b', 'p'};

// Checks digits only and converts nothing. The nine-digit cap keeps an accepted value below
// 1,000,000,000, within a 32-bit int. With `positive` set, "000" fails and "007" passes, since one
// nonzero digit is enough.
bool isNumber(std::string_view text, bool positive) {
    if (text.empty() || text.size() > 9) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return !positive || text.find_first_not_of('0') != std::string_view::npos;
}

// The fields after the placement: the side to move, then at most FEN's castling and en
// passant fields (always "-" in xiangqi), the halfmove clock and the move number.
bool readFields(std::string_view rest, FenPosition& out, std::string& error) {
    std::string_view fields[6];
    int count = 0;
    while (true) {
        const std::size_t start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(start);
        // For the last field find gives npos, and substr then takes all that is left.
        const std::string_view field = rest.substr(0, rest.find(' '));
        // Tested before the store, so a sixth field is refused and the index stays within 0 to 4.
        if (count == 5) {
            error = "unexpected '" + std::string(field) + "' after the move number";
            return false;
        }
        fields[count++] = field;
        rest.remove_prefix(field.size());
    }
    // Set before the early return, so a text with no side field overwrites whatever the caller's
    // struct held.
    out.redToMove = true;
    if (count == 0) {
        return true;
    }
    if (fields[0] == "b") {
        out.redToMove = false;
    } else if (fields[0] != "w") {
        error = "unknown side to move '" + std::string(fields[0]) + "' (w for red, b for black)";
        return false;
    }
    // Each optional field is checked only if it was given, so the text may stop after any of them:
    // "b" and "b - - 3" both pass.
    if (count > 1 && fields[1] != "-") {
        error = "castling field '" + std::string(fields[1]) + "' must be -";
        return false;
    }
    if (count > 2 && fields[2] != "-") {
        error = "en passant field '" + std::string(fields[2]) + "' must be -";
        return false;
    }
    if (count > 3 && !isNumber(fields[3], false)) {
        error = "halfmove clock '" + std::string(fields[3]) + "' is not a number";
        return false;
    }
    if (count > 4 && !isNumber(fields[4], true)) {
        error = "move number '" + std::string(fields[4]) + "' is not a positive number";
        return false;
    }
    return true;
}

} // namespace

bool parseFen(std::string_view text, FenPosition& out, std::string& error) {
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        error = "empty FEN";
        return false;
    }
    text.remove_prefix(start);
    const std::size_t boardEnd = text.find(' ');
    const std::string_view placement = text.substr(0, boardEnd);

    // Digits in the placement only move `col` forward, so the cells they skip must already be
    // empty.
    for (auto& row : out.cells) {
        row.fill(EMPTY_GRID);
    }
    int count[2][PIECE_TYPE_COUNT] = {};
    int rank = 0; // 0 = black's back rank (board row 9)
    int col = 0;
    // Adjacent digits are refused even when they add up: "45" covers nine files but has to be
    // written "9". This leaves one spelling for each run of empty cells.
    bool afterDigit = false;
    for (char ch : placement) {
        const bool digit = ch >= '0' && ch <= '9';
        if (digit && afterDigit) {
            error = "rank " + std::to_string(10 - rank) + " has two digits in a row";
            return false;
        }
        afterDigit = digit;
        if (ch == '/') {
            if (col != 9) {
                error = "rank " + std::to_string(10 - rank) + " has " + std::to_string(col) +
                        " files, not 9";
                return false;
            }
            ++rank;
            col = 0;
            if (rank > 9) {
                error = "more than 10 ranks";
                return false;
            }
            continue;
        }
        // A '0' is not taken here. It falls through to kindOfLetter, which returns -1, and is
        // reported as an unknown piece letter.
        if (ch >= '1' && ch <= '9') {
            col += ch - '0';
            if (col > 9) {
                error = "rank " + std::to_string(10 - rank) + " has more than 9 files";
                return false;
            }
            continue;
        }
        // std::tolower and std::isupper are undefined for negative values other than EOF, which a
        // plain char can hold for non-ASCII bytes.
        const unsigned char uch = static_cast<unsigned char>(ch);
        const int kind = kindOfLetter(static_cast<char>(std::tolower(uch)));
        if (kind < 0) {
            error = std::string("unknown piece letter '") + ch + "'";
            return false;
        }
        // Keeps the write below inside the row: after nine files only a '/' or the end of the
        // placement is accepted.
        if (col >= 9) {
            error = "rank " + std::to_string(10 - rank) + " has more than 9 files";
            return false;
        }
        const int color = std::isupper(uch) ? COLOR_RED : COLOR_GREEN;
        if (++count[color][kind] > MAX_OF_KIND[kind]) {
            error = std::string("too many ") + (color == COLOR_RED ? "red " : "black ") +
                    KIND_NAME[kind];
            return false;
        }
        // The text starts at black's back rank, while row 0 is red's. The first 'r' of START_FEN,
        // at rank 0 and col 0, therefore lands in cells[9][0].
        out.cells[9 - rank][col] = uniqueTypeOf(kind, color);
        ++col;
    }
    // The last rank has no '/' after it, so its width is checked here. `rank` counts slashes,
    // hence the + 1 in the message.
    if (rank != 9 || col != 9) {
        error = rank != 9 ? "expected 10 ranks, found " + std::to_string(rank + 1)
                          : "rank 1 has " + std::to_string(col) + " files, not 9";
        return false;
    }
    // MAX_OF_KIND has already refused a second general, so these two tests leave exactly one on
    // each side.
    if (count[COLOR_RED][PIECE_TUONG] == 0) {
        error = "no red general";
        return false;
    }
    if (count[COLOR_GREEN][PIECE_TUONG] == 0) {
        error = "no black general";
        return false;
    }

    // substr with npos as its start would throw std::out_of_range, so a placement that ends the
    // text passes an empty view instead.
    return readFields(boardEnd == std::string_view::npos ? std::string_view()
                                                         : text.substr(boardEnd),
                      out, error);
}

std::string toFen(const FenPosition& position) {
    std::string fen;
    for (int row = 9; row >= 0; --row) {
        int empty = 0;
        for (int col = 0; col < 9; ++col) {
            const int cell = position.cells[row][col];
            // A value outside the piece range is written as an empty cell, which also keeps the
            // table lookup below in bounds.
            if (cell < 0 || cell >= EMPTY_GRID) {
                ++empty;
                continue;
            }
            // A run of empties is written just before the piece that ends it: row 7 of the start
            // layout gives 1, c, 5, c and then, after the loop, 1. A run is at most 9, so one
            // digit is enough.
            if (empty > 0) {
                fen += static_cast<char>('0' + empty);
                empty = 0;
            }
            const char letter = LETTER_OF_KIND[typeOfUnique(cell)];
            fen += colorOfUnique(cell) == COLOR_RED
                       ? static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))
                       : letter;
        }
        if (empty > 0) {
            fen += static_cast<char>('0' + empty);
        }
        if (row > 0) {
            fen += '/';
        }
    }
    fen += position.redToMove ? " w - - 0 1" : " b - - 0 1";
    return fen;
}
