#pragma once

#include "game/Fen.h"
#include "game/Iccs.h"
#include "game/Move.h"
#include "game/Rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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

// A case's name as a test name: every character but letters and digits becomes '_'.
template <typename Case> std::string caseName(const testing::TestParamInfo<Case>& info) {
    std::string name = info.param.name;
    std::replace_if(
        name.begin(), name.end(),
        [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
    return name;
}
