#pragma once

// Interface language. English texts are the keys; Vietnamese is the one translation.
enum GAME_LANGUAGE : int {
    LANGUAGE_ENGLISH = 0,
    LANGUAGE_VIETNAMESE = 1,
};
