/*
 * Gives the engine tests their common ground: a position bundled with the hash tables it refers
 * to, move lists turned into readable text, and the reference move counts read from a
 * tab-separated table.
 */
#pragma once

#include "ai/xqwlight/Notation.h"
#include "ai/xqwlight/Position.h"
#include "ai/xqwlight/Zobrist.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace xqtest {

// A position over freshly drawn hash words.
struct Board {
    Board() : tables(makeTables()), pos(*tables) {}
    explicit Board(const std::string& fen) : Board() {
        EXPECT_TRUE(xqwlight::SetupFen(pos, fen)) << fen;
    }
    static std::unique_ptr<xqwlight::ZobristTables> makeTables() {
        auto t = std::make_unique<xqwlight::ZobristTables>();
        t->Fill();
        return t;
    }
    // Plays space-separated ICCS moves, failing the test on any refusal.
    void play(const std::string& moves) {
        // LegalMove is asked first, and MakeMove runs only if it agrees. A failed ASSERT leaves
        // this method alone, so the caller goes on with the moves played so far.
        std::istringstream in(moves);
        std::string iccs;
        while (in >> iccs) {
            const int mv = xqwlight::MoveFromIccs(iccs);
            ASSERT_TRUE(pos.LegalMove(mv) && pos.MakeMove(mv)) << iccs;
        }
    }
    // Must stay declared before pos: members are built in this order, and pos is constructed from
    // *tables. It is also destroyed after pos.
    std::unique_ptr<xqwlight::ZobristTables> tables;
    xqwlight::PositionStruct pos;
};

inline std::vector<std::string> iccsList(const int* moves, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(xqwlight::IccsFromMove(moves[i]));
    }
    return out;
}

struct PerftRow {
    std::string id;
    std::string fen;
    std::vector<std::uint64_t> counts; // counts[d - 1] for depth d; missing depths end it
};

inline std::vector<PerftRow> readPerftTable() {
    std::ifstream in(std::string(RIVERLINE_REFERENCE_DIR) + "/perft.tsv");
    std::vector<PerftRow> rows;
    std::string line;
    // The first line holds the column headings and is dropped.
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream ss(line);
        std::string field;
        while (std::getline(ss, field, '\t')) {
            fields.push_back(field);
        }
        // A usable row has an id, a FEN and a field for depth 1.
        if (fields.size() < 3) {
            continue;
        }
        PerftRow row{fields[0], fields[1], {}};
        // Fields 2 to 7 hold depths 1 to 6. Reading stops at the first empty field instead of
        // skipping it, so that counts[d - 1] keeps matching depth d.
        for (std::size_t i = 2; i < fields.size() && i < 8 && !fields[i].empty(); ++i) {
            row.counts.push_back(std::stoull(fields[i]));
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace xqtest
