#pragma once

#include "data/GameMode.h"
#include "data/MyGamesStore.h"
#include "notation/GameRecord.h"

#include <string>
#include <vector>

// A game of the game screen as a record and as "My games" keeps it.
namespace keptgame {

// The record of a game from its start and moves: the tags Event, Site, Date, Red and Black
// (the player, or the engine and its level), and the result ("1-0", "0-1", "1/2-1/2", "*").
notation::GameRecord recordOf(const FenPosition& start, const std::vector<Move>& moves,
                              GAME_MODE mode, bool playerIsRed, const std::string& engine,
                              int level, const std::string& result);

// How a game that ended with the board's event key ended for the player (for two players,
// for red): "You_Win" and "Red_Win" win, "Computer_Win" and "Green_Win" lose, anything
// else is a draw.
GameOutcome outcomeOfEvent(const std::string& eventKey);
// The record's result for an outcome seen from the player's side.
std::string resultOf(GameOutcome outcome, bool playerIsRed);

// Adds the game to the store in the data folder; false (and the reason in `error`) when the
// store cannot be opened or written.
bool keep(const StoredGame& game, std::string& error);

} // namespace keptgame
