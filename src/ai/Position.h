#pragma once

// One cell in the engine frame: `row` is the engine row 0-9 (row 9 is the back rank of
// the side that moved first), `col` the board column 0-8. Passed by value.
struct Position {
    int row;
    int col;

    friend bool operator==(const Position&, const Position&) = default;
};
