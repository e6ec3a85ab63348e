/*
 * Resolves a written move to the one legal board move it describes. readMove decodes and
 * normalises the text, then a parser for the notation fills a MoveText from left to right through
 * a Cursor, without looking at the board. Matching works the other way round: candidate moves from
 * the position are put into words by describeMove and compared with the MoveText, so reading and
 * writing share one definition of file, place, direction and target. ICCS text skips this and goes
 * straight from coordinates to a legality check.
 */
#include "notation/MoveReader.h"

#include "game/Iccs.h"
#include "game/PieceType.h"
#include "game/Rules.h"
#include "notation/MoveFacts.h"
#include "notation/PositionMoves.h"
#include "notation/Utf8.h"

#include <optional>
#include <vector>

namespace notation {

namespace {

// Which of the pieces of a kind on one file a move names.
enum class Place { None, Front, Middle, Rear, Ordinal };

// A move as written, before it is matched against the legal moves.
struct MoveText {
    int kind = -1; // PIECE_TYPE; -1 when only a place and a file are given (soldiers)
    Place place = Place::None;
    int ordinal = 0; // 1-based, front to back, for Place::Ordinal
    int file = 0;    // 0 when not given
    Direction direction = Direction::Advance;
    int target = 0;
};

// Code points with a cursor.
struct Cursor {
    const std::vector<char32_t>& text;
    std::size_t at = 0;

    bool done() const { return at >= text.size(); }
    // Past the end this yields a null character, which no number, letter or direction table
    // accepts, so the parsers can look ahead without checking the length.
    char32_t peek(std::size_t ahead = 0) const {
        return at + ahead < text.size() ? text[at + ahead] : U'\0';
    }
};

int digitValue(char32_t c) {
    return c >= U'1' && c <= U'9' ? static_cast<int>(c - U'0') : 0;
}

int wxfKind(char32_t c) {
    switch (c) {
    case U'R':
    case U'r':
        return PIECE_XE;
    case U'C':
    case U'c':
        return PIECE_PHAO;
    case U'H':
    case U'h':
    case U'N':
    case U'n':
        return PIECE_MA;
    case U'K':
    case U'k':
        return PIECE_TUONG;
    case U'A':
    case U'a':
        return PIECE_XI;
    case U'E':
    case U'e':
    case U'B':
    case U'b':
        return PIECE_BO;
    case U'P':
    case U'p':
        return PIECE_TOT;
    default:
        return -1;
    }
}

// The same letter can mean another piece than in WXF: P is the cannon here and the soldier there.
// A bare T is the elephant; parseVietnamese tests for Tg before it asks here.
int vietnameseKind(char32_t c) {
    switch (c) {
    case U'X':
    case U'x':
        return PIECE_XE;
    case U'P':
    case U'p':
        return PIECE_PHAO;
    case U'M':
    case U'm':
        return PIECE_MA;
    case U'S':
    case U's':
        return PIECE_XI;
    case U'T':
    case U't':
        return PIECE_BO;
    case U'B':
    case U'b':
        return PIECE_TOT;
    default:
        return -1;
    }
}

int chineseKind(char32_t c) {
    switch (c) {
    case U'车':
    case U'車':
    case U'俥':
    case U'伡':
        return PIECE_XE;
    case U'炮':
    case U'砲':
    case U'包':
        return PIECE_PHAO;
    case U'马':
    case U'馬':
    case U'傌':
        return PIECE_MA;
    case U'帅':
    case U'帥':
    case U'将':
    case U'將':
        return PIECE_TUONG;
    case U'仕':
    case U'士':
        return PIECE_XI;
    case U'相':
    case U'象':
        return PIECE_BO;
    case U'兵':
    case U'卒':
        return PIECE_TOT;
    default:
        return -1;
    }
}

int chineseNumber(char32_t c) {
    static constexpr char32_t NUMERALS[] = {U'一', U'二', U'三', U'四', U'五',
                                            U'六', U'七', U'八', U'九'};
    for (int i = 0; i < 9; ++i) {
        if (c == NUMERALS[i]) {
            return i + 1;
        }
    }
    return digitValue(c);
}

std::optional<Direction> wxfDirection(char32_t c) {
    switch (c) {
    case U'+':
        return Direction::Advance;
    case U'-':
        return Direction::Retreat;
    case U'.':
    case U'=':
        return Direction::Traverse;
    default:
        return std::nullopt;
    }
}

// The signs clash with WXF: a dot advances here but moves sideways there, and a dash moves
// sideways here but retreats there. The notation therefore has to be known before parsing.
std::optional<Direction> vietnameseDirection(char32_t c) {
    switch (c) {
    case U'.':
        return Direction::Advance;
    case U'/':
        return Direction::Retreat;
    case U'-':
        return Direction::Traverse;
    default:
        return std::nullopt;
    }
}

std::optional<Direction> chineseDirection(char32_t c) {
    switch (c) {
    case U'进':
    case U'進':
        return Direction::Advance;
    case U'退':
        return Direction::Retreat;
    case U'平':
        return Direction::Traverse;
    default:
        return std::nullopt;
    }
}

// Lower case only, unlike the piece letters. t and s are piece letters as well, so only their
// position after the piece letter makes them places.
std::optional<Place> vietnamesePlace(char32_t c) {
    switch (c) {
    case U't':
        return Place::Front;
    case U'g':
        return Place::Middle;
    case U's':
        return Place::Rear;
    default:
        return std::nullopt;
    }
}

std::optional<Place> chinesePlace(char32_t c) {
    switch (c) {
    case U'前':
        return Place::Front;
    case U'中':
        return Place::Middle;
    case U'后':
    case U'後':
        return Place::Rear;
    default:
        return std::nullopt;
    }
}

// Takes the place the next character names, if it names one.
bool takePlace(Cursor& in, MoveText& out, std::optional<Place> place) {
    if (!place) {
        return false;
    }
    out.place = *place;
    ++in.at;
    return true;
}

// Takes a leading 1 to 5 that counts the pieces of a kind on one file from the front.
bool takeOrdinal(Cursor& in, MoveText& out) {
    const char32_t first = in.peek();
    if (first < U'1' || first > U'5') {
        return false;
    }
    out.place = Place::Ordinal;
    out.ordinal = digitValue(first);
    ++in.at;
    return true;
}

// The end every notation shares: an optional file, the direction, then the target, one
// character each. numberOf reads a file or a target (0: none), directionOf the direction.
template <typename NumberOf, typename DirectionOf>
bool readFileDirectionTarget(Cursor& in, MoveText& out, NumberOf numberOf,
                             DirectionOf directionOf) {
    // Taking the number first is unambiguous because no direction sign is a number. In C2.5 the 2
    // becomes the file, the dot the direction and the 5 the target; in +R+1 there is no digit at
    // this point and file stays 0.
    if (const int file = numberOf(in.peek()); file > 0) {
        out.file = file;
        ++in.at;
    }
    const std::optional<Direction> direction = directionOf(in.peek());
    if (!direction) {
        return false;
    }
    out.direction = *direction;
    ++in.at;
    out.target = numberOf(in.peek());
    ++in.at;
    return out.target > 0;
}

bool parseWxf(Cursor& in, MoveText& out) {
    const char32_t first = in.peek();
    // Without a leading piece letter the text must open with a place. Here = is the middle piece,
    // while after the piece it is a sideways move.
    if (wxfKind(first) < 0) {
        const std::optional<Place> marked = first == U'+'   ? std::optional(Place::Front)
                                            : first == U'-' ? std::optional(Place::Rear)
                                            : first == U'=' ? std::optional(Place::Middle)
                                                            : std::nullopt;
        if (!takePlace(in, out, marked) && !takeOrdinal(in, out)) {
            return false;
        }
    }
    if (const int kind = wxfKind(in.peek()); kind >= 0) {
        out.kind = kind;
        ++in.at;
    }
    // A sign after the letter is a place only if a direction follows. R++1 gives front, advance,
    // 1; in R+1 the plus is the direction itself, and readMove then refuses the text for want of a
    // file or place.
    if (out.place == Place::None && (in.peek() == U'+' || in.peek() == U'-') &&
        wxfDirection(in.peek(1))) {
        takePlace(in, out, in.peek() == U'+' ? Place::Front : Place::Rear);
    }
    return readFileDirectionTarget(in, out, digitValue, wxfDirection);
}

bool parseVietnamese(Cursor& in, MoveText& out) {
    const char32_t first = in.peek();
    if (first == U'+' || first == U'-') {
        takePlace(in, out, first == U'+' ? Place::Front : Place::Rear);
    } else {
        takeOrdinal(in, out);
    }
    const char32_t letter = in.peek();
    // Tg has to be tried before the single letters, or its T would be read as an elephant and its
    // g as the middle place.
    if ((letter == U'T' || letter == U't') && (in.peek(1) == U'g' || in.peek(1) == U'G')) {
        out.kind = PIECE_TUONG;
        in.at += 2;
    } else if (const int kind = vietnameseKind(letter); kind >= 0) {
        out.kind = kind;
        ++in.at;
    } else {
        return false;
    }
    // A place before the letter rules out another after it, so +Xt.1 fails at the t.
    if (out.place == Place::None) {
        takePlace(in, out, vietnamesePlace(in.peek()));
    }
    return readFileDirectionTarget(in, out, digitValue, vietnameseDirection);
}

bool parseChinese(Cursor& in, MoveText& out) {
    if (!takePlace(in, out, chinesePlace(in.peek()))) {
        // 二兵平四, or 二七平六 when the soldiers crowd two files.
        const int n = chineseNumber(in.peek());
        // Looks ahead because a numeral may also be a file. In 二七平六 the 二 is followed by 七 and 平,
        // so it becomes ordinal 2 and 七 is left to be read as the file.
        const bool named = chineseKind(in.peek(1)) >= 0;
        const bool filed = chineseNumber(in.peek(1)) > 0 && chineseDirection(in.peek(2));
        if (n >= 1 && n <= 5 && (named || filed)) {
            out.place = Place::Ordinal;
            out.ordinal = n;
            ++in.at;
        }
    }
    if (const int kind = chineseKind(in.peek()); kind >= 0) {
        out.kind = kind;
        ++in.at;
    }
    return readFileDirectionTarget(in, out, chineseNumber, chineseDirection);
}

// A place needs at least two like pieces on the file, so naming a lone chariot as the front one
// fits nothing. Middle demands exactly three; with four or five only an ordinal names the inner
// ones. Rear follows the count: index 1 of two, index 4 of five.
bool placeFits(const MoveText& text, const MoveFacts& facts) {
    switch (text.place) {
    case Place::None:
        return true;
    case Place::Front:
        return facts.count >= 2 && facts.index == 0;
    case Place::Rear:
        return facts.count >= 2 && facts.index == facts.count - 1;
    case Place::Middle:
        return facts.count == 3 && facts.index == 1;
    case Place::Ordinal:
        return facts.count >= 2 && facts.index == text.ordinal - 1;
    }
    return false;
}

// The file is compared only when it was written; an omitted one leaves the file open, which is one
// way a text can fit several moves. A missing kind means a soldier.
bool fits(const MoveText& text, const MoveFacts& facts) {
    const int kind = text.kind < 0 ? PIECE_TOT : text.kind;
    return facts.kind == kind && (text.file == 0 || facts.file == text.file) &&
           placeFits(text, facts) && facts.direction == text.direction &&
           facts.target == text.target;
}

std::string iccsOf(Move move) {
    return toIccs(IccsMove{move.from.col, move.from.row, move.to.col, move.to.row});
}

// Fails in two ways the caller tells apart by error: left empty when the text is not coordinates
// at all, filled when it is but the move is not legal.
std::optional<Move> readIccs(const FenPosition& position, const std::vector<char32_t>& text,
                             std::string& error) {
    std::string ascii;
    for (char32_t c : text) {
        // Must precede the cast, which would cut a wider code point down to some other character.
        if (c >= 0x80) {
            return std::nullopt;
        }
        ascii += static_cast<char>(c);
    }
    if (ascii.size() == 5 && ascii[2] == '-') {
        ascii.erase(2, 1);
    }
    const std::optional<IccsMove> iccs = parseIccs(ascii);
    if (!iccs) {
        return std::nullopt;
    }
    const Move move{{iccs->fromCol, iccs->fromRow}, {iccs->toCol, iccs->toRow}};
    if (!isLegal(position, move)) {
        error = "not a legal move here";
        return std::nullopt;
    }
    return move;
}

} // namespace

// On failure error holds the message; on success it is left as it was, so only the returned
// optional tells the outcome.
std::optional<Move> readMove(const FenPosition& position, std::string_view text,
                             Notation notation, std::string& error) {
    // The text as messages quote it: long text cut (on a character boundary) after 32 bytes.
    std::string_view shown = text.substr(0, 32);
    // A byte of the form 10xxxxxx continues a character, so the cut backs off until the first
    // dropped byte starts one. With three-byte characters, 32 falls inside the eleventh and the
    // cut moves to 30.
    while (shown.size() < text.size() && !shown.empty() &&
           (static_cast<unsigned char>(text[shown.size()]) & 0xC0) == 0x80) {
        shown.remove_suffix(1);
    }
    std::string quoted(1, '\'');
    quoted.append(shown).append(shown.size() < text.size() ? "...'" : "'");
    const std::optional<std::vector<char32_t>> decoded = decodeUtf8(text);
    if (!decoded) {
        error = "a move that is not UTF-8 text";
        return std::nullopt;
    }
    const std::vector<char32_t> chars = trimmedAndNarrowed(*decoded);
    const std::string notationName(nameOf(notation));

    if (notation == Notation::Iccs) {
        std::string why;
        const std::optional<Move> move = readIccs(position, chars, why);
        if (!move) {
            error = why.empty() ? quoted + " is not an ICCS move" : quoted + " is " + why;
        }
        return move;
    }

    MoveText parsed;
    Cursor cursor{chars};
    bool read = false;
    switch (notation) {
    case Notation::Wxf:
        read = parseWxf(cursor, parsed);
        break;
    case Notation::Vietnamese:
        read = parseVietnamese(cursor, parsed);
        break;
    case Notation::Chinese:
        read = parseChinese(cursor, parsed);
        break;
    case Notation::Iccs:
        break;
    }
    // The whole text must be used up and enough must be named: a soldier written without its
    // letter needs a file, and so does a piece without a place. That refuses +.6 and R+1.
    if (!read || !cursor.done() || (parsed.kind < 0 && parsed.file == 0) ||
        (parsed.place == Place::None && parsed.file == 0) || parsed.target > 9) {
        error = quoted + " is not a " + notationName + " move";
        return std::nullopt;
    }

    // Only the mover's pieces of the kind named are tried, in grid order, each destination
    // first by what the text says and then by the rules.
    std::vector<Move> fitting;
    const int kind = parsed.kind < 0 ? PIECE_TOT : parsed.kind;
    const int piece = uniqueTypeOf(kind, position.redToMove ? COLOR_RED : COLOR_GREEN);
    Rules rules(position.cells);
    CellBuffer reach;
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int col = 0; col < BOARD_COLS; ++col) {
            if (position.cells[row][col] != piece ||
                (parsed.file != 0 && fileOf(col, position.redToMove) != parsed.file)) {
                continue;
            }
            const Cell from{col, row};
            rules.destinations(from, reach);
            for (const Cell& to : reach) {
                const Move move{from, to};
                // The piece filter above meets describeMove's demand for a piece of the side to
                // move. Index and count refer to the board before the move.
                if (fits(parsed, describeMove(position, move)) && rules.isLegalMove(from, to)) {
                    fitting.push_back(move);
                }
            }
        }
    }
    if (fitting.empty()) {
        error = quoted + " is not a legal move for " + (position.redToMove ? "red" : "black") +
                " here";
        return std::nullopt;
    }
    // More than one fit is refused instead of guessed: C2.5 with two cannons on file 2 that can
    // both reach file 5 is such a case.
    if (fitting.size() > 1) {
        error = quoted + " is ambiguous here: it fits " + iccsOf(fitting[0]);
        for (std::size_t i = 1; i < fitting.size(); ++i) {
            error += (i + 1 == fitting.size() ? " and " : ", ") + iccsOf(fitting[i]);
        }
        return std::nullopt;
    }
    return fitting.front();
}

} // namespace notation
