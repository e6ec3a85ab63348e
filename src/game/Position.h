#pragma once

// A cell in the engine frame (row 9 = back rank of the side that moved first), as
// passed to the computer opponent and stored in move lists.
struct Position {
    int row;
    int col;

    friend bool operator==(const Position&, const Position&) = default;
};
