// Both engines, through riverline-cli uci at every level's depth, in positions where the
// side to move has been giving perpetual check (or chasing) and the obvious continuation is
// ruled a loss: the engine's move, and every reply to it, must leave the engine unruled.
#include "CliProcess.h"

#include "game/Fen.h"
#include "game/GameJudge.h"
#include "game/Iccs.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace clitest;

namespace {

struct AvoidCase {
    const char* name;
    const char* fen;
    const char* history;
    const char* ruledMove; // the continuation the rules forbid
};

const AvoidCase AVOID_CASES[] = {
    // The chariot has checked on a9 and a8 in turn; a8a9 once more is the third time.
    {"one piece perpetual check", "R3k4/9/9/9/9/9/9/9/9/3K5 b",
     "e9e8 a9a8 e8e9 a8a9 e9e8 a9a8 e8e9", "a8a9"},
    // The same with a chariot each: breaking off the checks leaves an even game.
    {"perpetual check with even material", "R3k4/9/9/9/9/9/9/9/8r/3K5 b",
     "e9e8 a9a8 e8e9 a8a9 e9e8 a9a8 e8e9", "a8a9"},
    // Horse and cannon have checked in turn; e7f5 would unmask the cannon a third time.
    {"two piece perpetual check", "3ak4/9/4N4/9/9/9/9/9/9/3KC4 b",
     "d9e8 e7f5 e9f9 e0f0 f9e9 f0e0 e8d9 f5e7 d9e8", "e7f5"},
    // The chariot has chased the unprotected horse round two ranks; b9b8 lets the horse
    // bring the position back a third time.
    {"perpetual chase of a horse", "6n2/1R7/5k3/9/9/9/9/9/4K4/9 w", "b8b9 g9i8 b9b8 i8g9 b8b9 g9i8",
     "b9b8"},
    // The same chase by a side a horse down.
    {"perpetual chase a horse down", "6n2/1R7/5k3/9/9/9/9/9/4K4/r8 w",
     "b8b9 g9i8 b9b8 i8g9 b8b9 g9i8", "b9b8"},
};

Move moveOf(const std::string& iccs) {
    const auto m = parseIccs(iccs);
    return m ? Move{{m->fromCol, m->fromRow}, {m->toCol, m->toRow}} : Move::none();
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) {
        out.push_back(w);
    }
    return out;
}

GameJudge judgeAfter(const AvoidCase& c) {
    FenPosition position;
    std::string error;
    EXPECT_TRUE(parseFen(c.fen, position, error)) << error;
    GameJudge judge(position.cells, position.redToMove ? COLOR_RED : COLOR_GREEN);
    for (const std::string& m : words(c.history)) {
        EXPECT_TRUE(judge.push(moveOf(m))) << m;
        EXPECT_TRUE(judge.ruling().isNone()) << m;
    }
    return judge;
}

// The ruling against `side` that the move or some reply to it brings, if any.
Ruling lossAfter(GameJudge judge, const Move& move, int side) {
    judge.push(move);
    if (judge.ruling().isLoss() && judge.ruling().loser == side) {
        return judge.ruling();
    }
    Rules rules = judge.rules();
    Ruling found = Ruling::none();
    rules.forEachLegalMove(judge.sideToMove(), [&](Rules::Square from, Rules::Square to) {
        if (!found.isNone()) {
            return;
        }
        judge.push(Move{Rules::cellOf(from), Rules::cellOf(to)});
        if (judge.ruling().isLoss() && judge.ruling().loser == side) {
            found = judge.ruling();
        }
        judge.pop();
    });
    return found;
}

} // namespace

TEST(RulingAvoidance, TheCasesForbidTheObviousContinuation) {
    for (const AvoidCase& c : AVOID_CASES) {
        const GameJudge judge = judgeAfter(c);
        EXPECT_TRUE(lossAfter(judge, moveOf(c.ruledMove), judge.sideToMove()).isLoss()) << c.name;
    }
}

TEST(RulingAvoidance, NeitherEngineWalksIntoARuledLossAtAnyLevel) {
    CliProcess process({"uci"});
    for (const char* engine : {"XQWLight", "HaQiKiD"}) {
        process.send(std::string("setoption name Engine value ") + engine);
        process.send("setoption name Book value false");
        for (const AvoidCase& c : AVOID_CASES) {
            const GameJudge judge = judgeAfter(c);
            // The robot plays level n at depth n + 1; the levels are 0-5.
            for (int depth = 1; depth <= 6; ++depth) {
                process.send(std::string("position fen ") + c.fen + " moves " + c.history);
                process.send("go depth " + std::to_string(depth));
                const auto lines = process.readUntil("bestmove ", 60s);
                ASSERT_FALSE(lines.empty());
                ASSERT_EQ(lines.back().rfind("bestmove ", 0), 0u) << engine << " " << c.name;
                const std::string best = lines.back().substr(9, 4);
                const Move move = moveOf(best);
                Rules rules = judge.rules();
                ASSERT_TRUE(rules.isLegalMove(move.from, move.to)) << engine << " " << best;
                const Ruling loss = lossAfter(judge, move, judge.sideToMove());
                EXPECT_TRUE(loss.isNone()) << engine << " depth " << depth << " in " << c.name
                                           << " plays " << best << ": " << rulingName(loss.kind);
            }
        }
    }
    process.send("quit");
    EXPECT_EQ(process.finish(), 0);
}
