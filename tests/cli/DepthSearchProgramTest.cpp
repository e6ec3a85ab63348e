#include "CliProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The depth searches of both engines (the six levels' searches) keep their every choice
// while the timed searches gain refinements of their own: the moves, scores and node counts
// of fixed-depth searches, as the engines answered them before the timed levels existed.
using namespace clitest;

namespace {

std::string lastLineStarting(const std::vector<std::string>& lines, const std::string& prefix) {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (it->rfind(prefix, 0) == 0) {
            return *it;
        }
    }
    return "";
}

// "info depth 6 score cp 214 nodes 414570 nps ... pv ..." without the timing words and pv.
std::string withoutTiming(std::string info) {
    const std::size_t nodes = info.find(" nodes ");
    if (nodes == std::string::npos) {
        return info;
    }
    const std::size_t end = info.find(' ', nodes + 7);
    return info.substr(0, end);
}

} // namespace

TEST(UciProgram, DepthSearchesKeepTheirMovesScoresAndNodeCounts) {
    struct Case {
        const char* engine;
        const char* position;
        const char* go;
        const char* info;
        const char* best;
    };
    const char* const MIDDLEGAME =
        "position fen 1rbakab2/9/2n1c1nc1/p1p3p1p/6p2/2P6/P3P1P1P/1CN1C1N2/9/1RBAKAB1R w";
    const char* const OPENING = "position startpos moves h2e2 h9g7 h0g2";
    const Case cases[] = {
        {"XQWLight", "position startpos", "go depth 5", "info depth 5 score cp 6 nodes 29559",
         "h0g2"},
        {"XQWLight", MIDDLEGAME, "go depth 6", "info depth 6 score cp 223 nodes 99202", "i0h0"},
        {"XQWLight", OPENING, "go depth 6", "info depth 6 score cp -1 nodes 48682", "i9h9"},
        {"HaQiKiD", "position startpos", "go depth 5", "info depth 5 score cp 13 nodes 69464",
         "b0a2"},
        {"HaQiKiD", MIDDLEGAME, "go depth 6", "info depth 6 score cp 232 nodes 86692", "f0e1"},
        {"HaQiKiD", OPENING, "go depth 6", "info depth 6 score cp 1 nodes 353574", "f9e8"},
    };
    for (const Case& c : cases) {
        CliProcess process{{"uci"}};
        process.send(std::string("setoption name Engine value ") + c.engine);
        process.send("setoption name Book value false");
        process.send("setoption name Seed value 7");
        process.send(c.position);
        process.send(c.go);
        const std::vector<std::string> lines = process.readUntil("bestmove ", 60s);
        EXPECT_EQ(withoutTiming(lastLineStarting(lines, "info depth ")), c.info)
            << c.engine << " " << c.position;
        EXPECT_EQ(lastLineStarting(lines, "bestmove "), std::string("bestmove ") + c.best)
            << c.engine << " " << c.position;
        process.send("quit");
    }
}
