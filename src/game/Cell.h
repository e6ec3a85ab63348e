#pragma once

#include <array>
#include <cstddef>
#include <vector>

// A board cell as the rule code passes it around: column first, then board row.
struct Cell {
    int col;
    int row;

    friend bool operator==(const Cell&, const Cell&) = default;
};

using CellList = std::vector<Cell>;

// The destinations of one piece without touching the heap: a chariot on an open board
// reaches at most 8 + 9 cells, every other piece fewer.
class CellBuffer {
public:
    static constexpr std::size_t CAPACITY = 17;

    void clear() { size_ = 0; }
    void push(int col, int row) { cells_[size_++] = Cell{col, row}; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Cell* begin() const { return cells_.data(); }
    const Cell* end() const { return cells_.data() + size_; }
    const Cell& operator[](std::size_t i) const { return cells_[i]; }

private:
    std::array<Cell, CAPACITY> cells_;
    std::size_t size_ = 0;
};
