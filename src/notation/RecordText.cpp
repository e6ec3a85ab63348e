/*
 * Tells a FEN from PGN text and reads either into game records. A FEN gives one record with no
 * moves; everything else goes to the PGN reader, which also takes a bare move list as a game
 * without tags. The caller's list is emptied first and filled only on success.
 */
#include "notation/RecordText.h"

#include "notation/Pgn.h"
#include "notation/PositionMoves.h"

namespace notation {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    // A character other than space was found above, so this search cannot fail.
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// One line of ten ranks separated by slashes reads as a FEN.
bool looksLikeFen(std::string_view text) {
    if (text.find('\n') != std::string_view::npos || text.find('[') != std::string_view::npos) {
        return false;
    }
    // Only the part before the first space is counted; with no space the whole text is. Ten ranks
    // have nine slashes between them, so a result such as "1/2-1/2" does not qualify.
    const std::string_view placement = text.substr(0, text.find(' '));
    std::size_t slashes = 0;
    for (char c : placement) {
        slashes += c == '/' ? 1 : 0;
    }
    return slashes == 9;
}

} // namespace

bool readRecordText(std::string_view text, std::vector<GameRecord>& games, std::string& error) {
    games.clear();
    const std::string_view body = trimmed(text);
    if (body.empty()) {
        error = "no game in the text";
        return false;
    }
    if (looksLikeFen(body)) {
        GameRecord record;
        if (!parseFen(body, record.start, error)) {
            error = "bad FEN: " + error;
            return false;
        }
        if (!checkStartPosition(record.start, error)) {
            error = "bad FEN: " + error;
            return false;
        }
        record.setUp = true;
        games.push_back(std::move(record));
        return true;
    }
    std::vector<GameRecord> read;
    if (!readPgn(body, read, error)) {
        return false;
    }
    // The PGN reader succeeds with no games when the text holds only comments, for example, so
    // that case is refused here.
    if (read.empty()) {
        error = "no game in the text";
        return false;
    }
    games = std::move(read);
    return true;
}

} // namespace notation
