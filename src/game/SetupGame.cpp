/*
 * Writes a set-up game as one line of three fields joined by bars, and reads such a line back.
 * Reading goes from left to right and stops at the first fault, leaving a message in error and
 * returning no game.
 */
#include "game/SetupGame.h"

#include "game/Iccs.h"
#include "game/PositionPolicy.h"

namespace {

// The order has to match SetupPlayers: toText indexes this table by the enum's value, and
// parseSetupGame casts the index it finds back to the enum. A new entry also needs the limit of 3
// there raised.
constexpr const char* PLAYER_NAMES[] = {"red", "black", "two"};

} // namespace

std::string toText(const SetupGame& game) {
    std::string text = PLAYER_NAMES[static_cast<int>(game.players)];
    text += '|';
    text += toFen(game.start);
    text += '|';
    for (std::size_t i = 0; i < game.moves.size(); ++i) {
        if (i > 0) {
            text += ' ';
        }
        text += toIccs(game.moves[i]);
    }
    return text;
}

std::optional<SetupGame> parseSetupGame(std::string_view text, std::string& error) {
    const std::size_t first = text.find('|');
    // Without a first bar the search is skipped, since npos + 1 would wrap to 0 and search from
    // the start again.
    const std::size_t second = first == std::string_view::npos ? first : text.find('|', first + 1);
    if (second == std::string_view::npos) {
        error = "not three fields";
        return std::nullopt;
    }
    SetupGame game;
    const std::string_view players = text.substr(0, first);
    int index = 0;
    while (index < 3 && players != PLAYER_NAMES[index]) {
        ++index;
    }
    if (index == 3) {
        error = "unknown players '" + std::string(players) + "'";
        return std::nullopt;
    }
    game.players = static_cast<SetupPlayers>(index);
    // With bars at 3 and 20 the FEN is the 16 characters from 4 on. The reachability check runs
    // just on a start that parsed.
    if (!parseFen(text.substr(first + 1, second - first - 1), game.start, error) ||
        !checkReachable(game.start, error)) {
        return std::nullopt;
    }
    std::string_view moves = text.substr(second + 1);
    while (!moves.empty()) {
        const std::size_t end = moves.find(' ');
        const std::string_view token = moves.substr(0, end);
        const std::optional<Move> move = parseIccsMove(token);
        if (!move) {
            error = "bad move '" + std::string(token) + "'";
            return std::nullopt;
        }
        game.moves.push_back(*move);
        if (end == std::string_view::npos) {
            break;
        }
        moves.remove_prefix(end + 1);
        // Without this test "e0e1 " would pass, as the loop would simply end on the empty rest.
        if (moves.empty()) {
            error = "a space after the last move";
            return std::nullopt;
        }
    }
    return game;
}
