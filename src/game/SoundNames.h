#pragma once

// File names of the game's sound effects (the loading screen preloads all of them).
namespace sounds {

inline const char* const CAPTURE = "BambooStickClash01.mp3";
inline const char* const MOVE = "Button_2.mp3";
inline const char* const WIN = "event7.mp3";
inline const char* const LOSE = "event3.mp3";
// A move that gives check.
inline const char* const CHECK = "check_alarm.mp3";
// Played when a game screen opens.
inline const char* const GAME_START = "Stinger11.mp3";

} // namespace sounds
