/*
 * Turns a game into a notation record, an outcome and a result string, and writes it to the store.
 * Outcomes are seen from the player's side and results from the colours; resultOf() translates
 * between them, and recordOf() takes the finished string.
 */
#include "scenes/KeptGame.h"

#include "notation/Pgn.h"

namespace keptgame {

namespace {

const char* const LEVEL_NAMES[9] = {"Easy",         "Normal",   "Hard",
                                    "Very hard",    "Master",   "Grand master",
                                    "1 s a move",   "5 s a move", "30 s a move"};

// Only the pieces and the side to move decide whether a game counts as set up.
bool sameAsOpening(const FenPosition& start) {
    const FenPosition opening = notation::openingPosition();
    return start.cells == opening.cells && start.redToMove == opening.redToMove;
}

} // namespace

notation::GameRecord recordOf(const FenPosition& start, const std::vector<Move>& moves,
                              GAME_MODE mode, bool playerIsRed, const std::string& engine,
                              int level, const std::string& result) {
    notation::GameRecord record;
    record.start = start;
    record.setUp = !sameAsOpening(start);
    record.moves = moves;
    record.result = result;
    const std::string now = MyGamesStore::timestampNow(); // 2026-12-25T17:30:54Z
    // Cuts by fixed offsets: characters 0-3, 5-6 and 8-9 of the sample give 2026.12.25.
    const std::string date = now.substr(0, 4) + "." + now.substr(5, 2) + "." + now.substr(8, 2);
    record.setTag("Event", mode == MODE_TWO_PLAYER ? "Two players" : "Against the computer");
    record.setTag("Site", "Riverline");
    record.setTag("Date", date);
    // A level outside 0-8 is named Easy, so the index stays within the nine names; level 4 gives
    // the engine name followed by "(Master)".
    const std::string computer =
        engine + " (" + LEVEL_NAMES[level >= 0 && level < 9 ? level : 0] + ")";
    if (mode == MODE_TWO_PLAYER) {
        record.setTag("Red", "Red player");
        record.setTag("Black", "Black player");
    } else {
        record.setTag("Red", playerIsRed ? "Player" : computer);
        record.setTag("Black", playerIsRed ? computer : "Player");
    }
    return record;
}

GameOutcome outcomeOfEvent(const std::string& eventKey) {
    if (eventKey == "You_Win" || eventKey == "Red_Win") {
        return GameOutcome::Win;
    }
    if (eventKey == "Computer_Win" || eventKey == "Green_Win") {
        return GameOutcome::Loss;
    }
    // Unknown keys end here too, so a new winning key has to be added above or its games are kept
    // as draws.
    return GameOutcome::Draw;
}

// For two players the outcome is red's, so playerIsRed must be true there for the result to name
// the right colour.
std::string resultOf(GameOutcome outcome, bool playerIsRed) {
    switch (outcome) {
    case GameOutcome::Win:
        return std::string(playerIsRed ? notation::RED_WON : notation::BLACK_WON);
    case GameOutcome::Loss:
        return std::string(playerIsRed ? notation::BLACK_WON : notation::RED_WON);
    case GameOutcome::Draw:
        return std::string(notation::DRAWN);
    case GameOutcome::Abandoned:
        break;
    }
    return std::string(notation::UNFINISHED);
}

bool keep(const StoredGame& game, std::string& error) {
    const std::unique_ptr<MyGamesStore> store = MyGamesStore::openInDataFolder(error);
    if (!store) {
        return false;
    }
    if (!store->add(game)) {
        // The store is destroyed on return, so its message is copied out first.
        error = store->lastError();
        return false;
    }
    return true;
}

} // namespace keptgame
