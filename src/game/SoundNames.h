#pragma once

// File names of the board's sound effects.
namespace sounds {

inline const char* const CAPTURE = "BambooStickClash01.mp3";
inline const char* const MOVE = "Button_2.mp3";
inline const char* const WIN = "event7.mp3";
inline const char* const LOSE = "event3.mp3";

} // namespace sounds
