#pragma once

// Moves after which the mover gives check or not, run against the rules core and the board
// alike: the mover's chariots, cannons and horses count, discovered ones included, and the
// moved piece when it is a soldier; facing generals do not.
struct GivesCheckCase {
    const char* name;
    const char* fen;
    const char* move;
    bool check;
};

inline constexpr GivesCheckCase GIVES_CHECK_CASES[] = {
    {"soldier beside the general's file", "3k5/9/4P4/9/9/9/9/9/9/4K4 w", "e7d7", false},
    {"soldier short of the general", "3k5/9/2P6/9/9/9/9/9/9/4K4 w", "c7c8", false},
    {"soldier gives check", "3k5/9/3P5/9/9/9/9/9/9/4K4 w", "d7d8", true},
    {"cannon loses its screen", "3k5/9/9/3P5/9/9/9/9/3C5/4K4 w", "d6e6", false},
    {"discovered cannon check", "3k5/9/9/3P5/9/3N5/9/9/3C5/4K4 w", "d4f5", true},
    {"discovered chariot check", "3k5/9/9/3N5/9/9/9/9/3R5/4K4 w", "d6f7", true},
    {"no check", "3k5/9/9/9/9/9/9/9/R8/4K4 w", "a1a2", false},
    {"the general opens the file: not a check", "4k4/9/9/9/9/9/9/9/9/3K5 w", "d0e0", false},
    {"a green horse checks", "4k4/9/9/9/9/9/4n4/9/9/3K5 b", "e3f1", true},
    {"a green horse elsewhere", "4k4/9/9/9/9/9/4n4/9/9/3K5 b", "e3g2", false},
};
