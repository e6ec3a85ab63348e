#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The reference leaf counts (tests/reference/perft.tsv): after a header line, one position
// a line, tab-separated: an id, a FEN and the counts of depths 1 to 6, empty where unknown.
struct PerftRow {
    std::string id;
    std::string fen;
    std::vector<std::string> counts; // depth 1, 2, ...; empty when unknown
};

inline std::vector<PerftRow> readPerftTable(const std::string& path) {
    std::vector<PerftRow> rows;
    std::ifstream file(path);
    std::string line;
    std::getline(file, line); // header
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        PerftRow row;
        std::getline(fields, row.id, '\t');
        std::getline(fields, row.fen, '\t');
        for (int d = 1; d <= 6; ++d) {
            std::string count;
            std::getline(fields, count, '\t');
            row.counts.push_back(count);
        }
        rows.push_back(row);
    }
    return rows;
}
