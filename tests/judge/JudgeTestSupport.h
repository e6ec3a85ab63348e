#pragma once

#include "game/Fen.h"
#include "game/Iccs.h"
#include "game/Move.h"
#include "game/Rules.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

// Positions and moves as the rule cases write them: FEN and ICCS.
inline FenPosition fenOf(const std::string& fen) {
    FenPosition position;
    std::string error;
    EXPECT_TRUE(parseFen(fen, position, error)) << fen << ": " << error;
    return position;
}

inline Move moveOf(const std::string& iccs) {
    const auto m = parseIccs(iccs);
    EXPECT_TRUE(m.has_value()) << iccs;
    return m ? Move{{m->fromCol, m->fromRow}, {m->toCol, m->toRow}} : Move::none();
}

inline Cell cellOf(const std::string& name) {
    return moveOf(name + name).from;
}

inline std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) {
        out.push_back(w);
    }
    return out;
}
