/*
 * Checks the engine's move generator by comparing perft counts with a reference table and with
 * known start position values. A node budget decides how deep each table row is searched, which
 * separates the quick suite from the slow one.
 */
#include "TestPosition.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Row {
    std::string id;
    std::string fen;
    std::vector<std::uint64_t> counts; // depth 1, 2, ...
};

std::vector<Row> referenceRows() {
    std::ifstream in(std::string(RIVERLINE_REFERENCE_DIR) + "/perft.tsv");
    std::vector<Row> rows;
    std::string line;
    // A file that cannot be opened yields no rows, which the minimum of 20 in checkPerft turns
    // into a failure.
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        Row row;
        std::string field;
        std::getline(fields, row.id, '\t');
        std::getline(fields, row.fen, '\t');
        // Blank cells are skipped, not stored, so they may only trail: counts[i] must stay the
        // count for depth i + 1.
        for (int d = 0; d < 6 && std::getline(fields, field, '\t'); ++d) {
            if (!field.empty()) {
                row.counts.push_back(std::stoull(field));
            }
        }
        rows.push_back(row);
    }
    return rows;
}

// Every reference count up to the node budget.
void checkPerft(std::uint64_t budget) {
    const auto rows = referenceRows();
    ASSERT_GE(rows.size(), 20u);
    for (const Row& row : rows) {
        freshGame();
        ASSERT_TRUE(setupFen(row.fen)) << row.id;
        // Stops at the first count above the budget. The position is set up once per row, so perft
        // must restore it between depths.
        for (std::size_t d = 0; d < row.counts.size() && row.counts[d] <= budget; ++d) {
            EXPECT_EQ(haqikid::perft(static_cast<int>(d + 1)), row.counts[d])
                << row.id << " depth " << d + 1;
        }
    }
}

} // namespace

TEST(HaqikidPerft, ReferenceCountsSmall) {
    checkPerft(100000);
}

TEST(HaqikidPerftSlow, ReferenceCountsDeep) {
    checkPerft(20000000);
}

TEST(HaqikidPerft, StartPosition) {
    freshGame();
    const std::uint64_t expected[] = {44, 1920, 79666};
    for (int d = 1; d <= 3; ++d) {
        EXPECT_EQ(haqikid::perft(d), expected[d - 1]) << d;
    }
}

TEST(HaqikidPerftSlow, StartPositionDepth4) {
    freshGame();
    EXPECT_EQ(haqikid::perft(4), 3290240u);
}
