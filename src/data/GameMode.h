#pragma once

// How a game is played. The numbers are stored in the user-data document; 2 is unused.
enum GAME_MODE : int {
    MODE_SINGLE_PLAYER = 0,
    MODE_TWO_PLAYER = 1,
    MODE_PUZZLE = 3,
    MODE_FORGO = 4,
};
