/*
 * Turns PGN text into game records in two passes. A scanner first walks the whole text with a
 * single cursor and cuts it into raw games, keeping tags, move words and results and dropping
 * comments, variations and numeric glyphs. Each raw game is then built into a record by replaying
 * its words from the start position, because a move can only be read against the board it is
 * played on. The caller's list is filled only when every game has been read; the first fault ends
 * the work with a message naming the game, counted from one.
 */
#include "notation/MoveReader.h"
#include "notation/Pgn.h"
#include "notation/PositionMoves.h"

#include <cctype>
#include <optional>

namespace notation {

namespace {

// One game as the text gives it, before its moves are read.
struct RawGame {
    std::vector<RecordTag> tags;
    std::vector<std::string> moves;
    std::string result;
    // A game counts as present once it has a tag, a move word or a result. The scanner relies on
    // this to drop the blank game left over after the last result.
    bool empty() const { return tags.empty() && moves.empty() && result.empty(); }
};

// The cursor at_ is a byte offset that only moves forward, and a helper that succeeds leaves it
// just past what it consumed. The text is viewed, not copied, so it must outlive the scanner.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") {
            at_ = 3; // a byte-order mark
        }
    }

    // Splits the text into raw games; false and a message on a fault of the text itself.
    bool scan(std::vector<RawGame>& games, std::string& error) {
        RawGame game;
        const auto finish = [&] {
            if (!game.empty()) {
                games.push_back(std::move(game));
            }
            // A moved-from game has no dependable contents, so a fresh one takes its place before
            // the next tag or move is added.
            game = RawGame{};
        };
        while (true) {
            skipSpace();
            if (at_ >= text_.size()) {
                break;
            }
            const char c = text_[at_];
            // The game being scanned is not in the list yet, hence the plus one: a fault after two
            // finished games names game 3. The line is the one where the cursor stopped.
            const auto fault = [&](const std::string& what) {
                error = "game " + std::to_string(games.size() + 1) + ": " + what + " (line " +
                        std::to_string(lineAt(at_)) + ")";
                return false;
            };
            // The percent sign skips a line only at offset 0 or straight after a newline; anywhere
            // else it is read as part of a word.
            if (c == '%' && (at_ == 0 || text_[at_ - 1] == '\n')) {
                skipLine();
            } else if (c == '[') {
                // Tags come before moves, so a tag after move words opens a new game even if the
                // last one had no result. Closing the old game first also makes a fault in this
                // tag count against the new one.
                if (!game.moves.empty() || !game.result.empty()) {
                    finish();
                }
                RecordTag tag;
                if (!readTag(tag)) {
                    return fault("a tag that is not [Name \"value\"]");
                }
                game.tags.push_back(std::move(tag));
            } else if (c == '{') {
                if (!skipComment()) {
                    return fault("a comment that is never closed");
                }
            } else if (c == ';') {
                skipLine();
            } else if (c == '(') {
                if (!skipVariation()) {
                    return fault("a variation that is never closed");
                }
            } else if (c == ')' || c == '}' || c == ']') {
                return fault(std::string("a '") + c + "' that closes nothing");
            } else if (c == '$') {
                // The dollar sign and its digits are passed over together, so "$14" leaves nothing
                // behind to be taken for a move.
                ++at_;
                while (at_ < text_.size() && isDigit(text_[at_])) {
                    ++at_;
                }
            } else {
                // Spaces and each character that ends a word were dealt with above, so the word
                // has at least one character and the loop moves on.
                std::string token = readToken();
                // A result closes the game at once, so move words that follow it without a tag
                // begin another game.
                if (isResult(token)) {
                    game.result = token;
                    finish();
                    continue;
                }
                // Number first, then marks: "12.C2.5!?" becomes "C2.5". "12..." becomes empty, and
                // a lone "..." has no digits and comes back whole, so the test below drops both.
                token = withoutMoveNumber(token);
                while (!token.empty() && (token.back() == '!' || token.back() == '?')) {
                    token.pop_back();
                }
                if (!token.empty() && token.find_first_not_of('.') != std::string::npos) {
                    game.moves.push_back(std::move(token));
                }
            }
        }
        // The last game may end with the text and no result; it is kept all the same.
        finish();
        return true;
    }

private:
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    // The characters are compared directly because UTF-8 bytes can be negative as char, which
    // isspace does not accept.
    static bool isAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
    // The ideographic space, U+3000.
    bool ideographicSpaceAt(std::size_t i) const { return text_.substr(i, 3) == "\xE3\x80\x80"; }

    void skipSpace() {
        while (at_ < text_.size()) {
            if (isAsciiSpace(text_[at_])) {
                ++at_;
            } else if (ideographicSpaceAt(at_)) {
                at_ += 3;
            } else {
                break;
            }
        }
    }
    void skipLine() {
        while (at_ < text_.size() && text_[at_] != '\n') {
            ++at_;
        }
    }
    bool skipComment() {
        // Comments do not nest: the first closing brace ends one. On failure the cursor stays on
        // the opening brace, so an unclosed comment is reported at the line where it starts.
        const std::size_t end = text_.find('}', at_);
        if (end == std::string_view::npos) {
            return false;
        }
        at_ = end + 1;
        return true;
    }
    // Nested variations, with the comments inside them.
    bool skipVariation() {
        // The cursor stands on the opening bracket at entry, so the first round raises the depth
        // to 1. In "(a (b) c)" it goes 1, 2, 1, 0 and the last bracket returns.
        int depth = 0;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            // A comment is skipped whole, so a bracket inside it does not change the depth.
            if (c == '{') {
                if (!skipComment()) {
                    return false;
                }
                continue;
            }
            if (c == ';') {
                skipLine();
                continue;
            }
            ++at_;
            if (c == '(') {
                ++depth;
            } else if (c == ')' && --depth == 0) {
                return true;
            }
        }
        return false;
    }
    // Expects the cursor on the opening bracket. The tag is filled as the text is read, so after a
    // false return it may be half full and must not be used.
    bool readTag(RecordTag& tag) {
        ++at_; // '['
        skipSpace();
        // The cast is needed because isalnum is undefined for negative values, which non-ASCII
        // bytes can be.
        while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_')) {
            tag.name += text_[at_++];
        }
        skipSpace();
        if (tag.name.empty() || at_ >= text_.size() || text_[at_] != '"') {
            return false;
        }
        ++at_;
        while (true) {
            // A value must close on its own line, so a forgotten quote is caught there instead of
            // swallowing the lines below.
            if (at_ >= text_.size() || text_[at_] == '\n') {
                return false;
            }
            char c = text_[at_++];
            if (c == '"') {
                break;
            }
            // A backslash makes the next character plain text: an escaped quote does not end the
            // value, and two backslashes give one. This undoes the escaping of writeTag in the
            // writer.
            if (c == '\\') {
                if (at_ >= text_.size()) {
                    return false;
                }
                c = text_[at_++];
            }
            tag.value += c;
        }
        skipSpace();
        if (at_ >= text_.size() || text_[at_] != ']') {
            return false;
        }
        ++at_;
        return true;
    }
    std::string readToken() {
        std::string token;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            // Brackets and semicolons end a word without being consumed, so "C2.5{good}" gives
            // "C2.5" and the scan loop then meets the brace.
            if (isAsciiSpace(c) || ideographicSpaceAt(at_) || c == '{' || c == '}' || c == '(' ||
                c == ')' || c == '[' || c == ']' || c == ';') {
                break;
            }
            token += c;
            ++at_;
        }
        return token;
    }
    // "12.", "12..." and "12.C2.5" lose the number; "2P.4" is a move and keeps it.
    static std::string withoutMoveNumber(const std::string& token) {
        // For "12.C2.5" digits is 2 and rest is 3, leaving "C2.5". For "2P.4" digits is 1 and the
        // next character is no dot, so the word is returned whole.
        std::size_t digits = 0;
        while (digits < token.size() && isDigit(token[digits])) {
            ++digits;
        }
        if (digits == 0 || digits >= token.size() || token[digits] != '.') {
            return token;
        }
        std::size_t rest = digits;
        while (rest < token.size() && token[rest] == '.') {
            ++rest;
        }
        return token.substr(rest);
    }
    // Counts newlines from the start of the text, which is slow on a long text but runs only when
    // a fault is reported.
    int lineAt(std::size_t at) const {
        int line = 1;
        for (std::size_t i = 0; i < at && i < text_.size(); ++i) {
            line += text_[i] == '\n' ? 1 : 0;
        }
        return line;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

std::string moveLabel(const GameRecord& game, std::size_t ply) {
    return "move " + std::to_string(game.moveNumberOf(ply)) + " (" +
           (game.redPlays(ply) ? "red" : "black") + ")";
}

// Reads the moves in one notation; the number read before a fault, and its message.
std::size_t readMoves(const RawGame& raw, GameRecord& game, Notation notation,
                      std::string& error) {
    // Works on a copy, so game.start stays as it was and another notation can be tried from the
    // same position. It must be set before this call.
    FenPosition position = game.start;
    // Clears what an earlier attempt in another notation left behind.
    game.moves.clear();
    for (std::size_t ply = 0; ply < raw.moves.size(); ++ply) {
        std::string why;
        const std::optional<Move> move = readMove(position, raw.moves[ply], notation, why);
        if (!move) {
            error = moveLabel(game, ply) + ": " + why;
            return ply;
        }
        game.moves.push_back(*move);
        // The next word is read against the position after this move, so the turn and the board
        // must advance here.
        play(position, *move);
    }
    return raw.moves.size();
}

// Tags go first because the moves depend on the start position and the notation. FEN, Format and
// Result feed fields or choices of their own and are not stored as ordinary tags.
bool buildGame(const RawGame& raw, GameRecord& game, std::string& error) {
    std::optional<Notation> format;
    std::string resultTag;
    for (const RecordTag& tag : raw.tags) {
        if (tag.name == "FEN") {
            FenPosition start{};
            std::string why;
            if (!parseFen(tag.value, start, why) || !checkStartPosition(start, why)) {
                error = "bad FEN tag: " + why;
                return false;
            }
            game.start = start;
            game.setUp = true;
        } else if (tag.name == "Format") {
            format = notationNamed(tag.value);
            if (!format) {
                error = "unknown Format '" + tag.value + "' (ICCS, WXF, Chinese or Vietnamese)";
                return false;
            }
        } else if (tag.name == "Result") {
            resultTag = tag.value;
        } else {
            game.setTag(tag.name, tag.value);
        }
    }
    // The result closing the move text wins over the Result tag, and the tag counts only if it is
    // a valid result; otherwise the game is unfinished.
    game.result = !raw.result.empty() ? raw.result
                  : isResult(resultTag) ? resultTag
                                        : std::string(UNFINISHED);
    // A named format is the only one tried, so its own message reaches the caller.
    if (format) {
        return readMoves(raw, game, *format, error) == raw.moves.size();
    }
    // Without a Format tag the first notation that reads every move wins, and a game without moves
    // passes on the first try. If all fail, the message comes from the one that got furthest: with
    // 0, 12, 12 and 0 moves read, the second one's is kept, since a tie does not replace it.
    std::size_t best = 0;
    std::string bestError;
    for (Notation notation : ALL_NOTATIONS) {
        std::string why;
        const std::size_t read = readMoves(raw, game, notation, why);
        if (read == raw.moves.size()) {
            return true;
        }
        if (bestError.empty() || read > best) {
            best = read;
            bestError = why;
        }
    }
    error = bestError;
    return false;
}

} // namespace

bool readPgn(std::string_view text, std::vector<GameRecord>& games, std::string& error) {
    games.clear();
    std::vector<RawGame> raws;
    if (!Scanner(text).scan(raws, error)) {
        return false;
    }
    // Games gather here so that a fault in a later one leaves the caller's list empty, not half
    // filled.
    std::vector<GameRecord> read;
    read.reserve(raws.size());
    for (std::size_t i = 0; i < raws.size(); ++i) {
        GameRecord game;
        std::string why;
        if (!buildGame(raws[i], game, why)) {
            // Messages from buildGame carry no game number, unlike the scanner's, so it is added
            // here.
            error = "game " + std::to_string(i + 1) + ": " + why;
            return false;
        }
        read.push_back(std::move(game));
    }
    games = std::move(read);
    return true;
}

} // namespace notation
