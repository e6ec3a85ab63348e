#pragma once

#include "game/Fen.h"
#include "game/Move.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Who plays a game that starts from a position the player set up.
enum class SetupPlayers { HumanRed, HumanBlack, TwoPlayers };

// A game from a set-up position: who plays it, its start position and the moves since, on
// the board grid (red at the bottom).
struct SetupGame {
    SetupPlayers players = SetupPlayers::TwoPlayers;
    FenPosition start{};
    std::vector<Move> moves;
};

// The stored form: "PLAYERS|FEN|MOVES", PLAYERS "red" or "black" (the person's side against
// the computer) or "two", the start in FEN, the moves in ICCS separated by single spaces
// ("red|3k5/9/9/9/9/9/9/9/9/4K4 w - - 0 1|e0e1 d9d8").
std::string toText(const SetupGame& game);
// Reads the stored form. The start must pass checkReachable; the moves are read, not
// played (the board replays them by the rules). nullopt and a message otherwise.
std::optional<SetupGame> parseSetupGame(std::string_view text, std::string& error);
