/*
 * Connects the robot's engine interface to a search engine whose whole state is the global S. In a
 * game, onHumanMove plays its move through S.gameMove and MakeMove, and generateMove searches and
 * reads the answer from S.moveText, so initGame has to come first. searchPosition loads its own
 * position into the same S and therefore displaces the game in progress. Both timed paths set
 * their limits in S just before rootSearch and put the depth back afterwards.
 */
#include "ai/haqikid/AI_HaQiKid.h"

#include "ai/EngineMoveText.h"
#include "ai/haqikid/HaQiKiD.h"
#include "ai/haqikid/Notation.h"
#include "ai/haqikid/State.h"
#include "log/Log.h"

#include <algorithm>
#include <cstdio>

using haqikid::S;

std::unique_ptr<AI_HaQiKid> AI_HaQiKid::init() {
    auto engine = std::make_unique<AI_HaQiKid>();
    S.MaxDepth = 3;
    HaQiKiD_InitEngine();
    return engine;
}

int AI_HaQiKid::setDifficultyLevel(int level) {
    S.MaxDepth = std::clamp(level, 1, 10);
    return 0;
}

int AI_HaQiKid::initGame() {
    HaQiKiD_InitGame();
    return 0;
}

int AI_HaQiKid::generateMove(int* r1, int* c1, int* r2, int* c2) {
    XQ_ENTER("virtual int AI_HaQiKid::generateMove(int *, int *, int *, int *)");
    // The comma expression runs the search before it reads the resignation flag, which belongs to
    // that search.
    const bool resigned = moveTimeMs > 0 ? !playTimedMove() : (HaQiKiD_GenerateNextMove(), HaQiKiD_HasResigned());
    if (resigned) {
        *r1 = *c1 = *r2 = *c2 = -3;
    } else {
        HaQiKiDToMove(S.moveText, r1, c1, r2, c2);
    }
    return 0;
}

int AI_HaQiKid::onHumanMove(int r1, int c1, int r2, int c2) {
    XQ_ENTER("virtual int AI_HaQiKid::onHumanMove(int, int, int, int)");
    const char* text = moveToHaQiKiD(r1, c1, r2, c2);
    // Rows and columns as unsigned bytes, so negative ones are out of range too.
    const auto rowFrom = static_cast<unsigned char>(9 - r1);
    const auto rowTo = static_cast<unsigned char>(9 - r2);
    const auto colFrom = static_cast<unsigned char>(c1);
    const auto colTo = static_cast<unsigned char>(c2);
    // Engine row 10 becomes 9 - 10 = -1, then 255, and fails here. Only the range is tested:
    // MakeMove plays whatever gets through, so the caller must pass a legal move.
    if (rowFrom > 9 || colFrom > 8 || rowTo > 9 || colTo > 8) {
        std::printf("Bad move syntax: %s\n", text);
        return 0;
    }
    S.gameMove =
        haqikid::makeMove(haqikid::squareAt(rowFrom, colFrom), haqikid::squareAt(rowTo, colTo));
    haqikid::MakeMove();
    return 0;
}

// Keeps the pointer, not the flag's value, so the flag must outlive every search that may read it.
void AI_HaQiKid::setSearchStop(const std::atomic<bool>* stop) {
    S.stopFlag = stop;
}

SearchReport AI_HaQiKid::searchPosition(const SearchRequest& request) {
    XQ_ENTER("virtual SearchReport AI_HaQiKid::searchPosition(const SearchRequest &)");
    SearchReport report;
    if (!haqikid::setupFromFen(request.fen)) {
        report.error = "the position cannot be set up: " + request.fen;
        return report;
    }
    for (const Move& move : request.moves) {
        // Each move is judged on the position left by the ones before it, so it has to be played
        // before the next is tested.
        const haqikid::Move m = haqikid::moveOfText(enginetext::iccsOf(move));
        if (m == 0 || !haqikid::isLegal(m)) {
            report.error = "illegal move " + enginetext::iccsOf(move);
            return report;
        }
        S.gameMove = m;
        haqikid::MakeMove();
    }
    // Limits for this search only; the game's depth comes back afterwards.
    constexpr std::int64_t NO_LIMIT = std::int64_t{1} << 50;
    constexpr int MAX_DEPTH = 64;
    constexpr int MATE_BOUND = 9000;
    const int savedDepth = S.MaxDepth;
    // A requested depth of 80 is cut to 64; a depth of 0 or less keeps the level's depth.
    S.MaxDepth = request.depth > 0 ? std::min(request.depth, MAX_DEPTH) : savedDepth;
    S.tlim = request.movetimeMs > 0 ? request.movetimeMs : NO_LIMIT;
    S.tlim2 = NO_LIMIT;
    S.deadlineMs = request.movetimeMs > 0 ? haqikid::nowMs() + request.movetimeMs : 0;
    // Each finished iteration overwrites the last one's figures, and one without a move leaves
    // them alone. The callback holds a reference to the local report, so it must be removed before
    // this function returns.
    S.onRootIteration = [&report](int depth, int score, haqikid::Move best) {
        if (best == 0) {
            return;
        }
        report.depth = depth;
        report.scoreCp = score;
        // A mate score loses one point per move from the mate.
        report.mateIn.reset();
        if (score > MATE_BOUND) {
            // A score of 9997 gives a mate in 3, and -9996 gives -4 in the branch below; exactly
            // 9000 still counts as an ordinary score.
            report.mateIn = 10000 - score;
        } else if (score < -MATE_BOUND) {
            report.mateIn = -(10000 + score);
        }
    };
    haqikid::rootSearch();
    S.onRootIteration = nullptr;
    S.deadlineMs = 0;
    S.MaxDepth = savedDepth;
    const haqikid::Move best = S.rootMove & 0xFFFF;
    if (best != 0 && haqikid::isLegal(best)) {
        report.best = enginetext::moveOfIccs(haqikid::textOf(best));
        report.line = {report.best};
    }
    return report;
}

bool AI_HaQiKid::playTimedMove() {
    // A single legal move is played at once.
    haqikid::Move only = 0;
    int legal = 0;
    // The scan over all pairs of squares ends at the second legal move, since it only has to tell
    // none, one and several apart.
    for (int from = 0; from < 90 && legal < 2; ++from) {
        for (int to = 0; to < 90 && legal < 2; ++to) {
            const haqikid::Move m = haqikid::makeMove(haqikid::squareAt(from / 9, from % 9),
                                                      haqikid::squareAt(to / 9, to % 9));
            if (from != to && haqikid::isLegal(m)) {
                only = m;
                ++legal;
            }
        }
    }
    if (legal == 0) {
        return false;
    }
    haqikid::Move best = only;
    if (legal > 1) {
        constexpr int TIMED_MAX_DEPTH = 64;
        // Kept back from the time for the answer's way out of the search.
        constexpr std::int64_t MARGIN_MS = 2;
        const int savedDepth = S.MaxDepth;
        S.MaxDepth = TIMED_MAX_DEPTH;
        // With 1000 ms, tlim is 500, tlim2 is 998 and the deadline lies 998 ms from now.
        S.tlim = moveTimeMs / 2;
        S.tlim2 = moveTimeMs - MARGIN_MS;
        S.deadlineMs = haqikid::nowMs() + moveTimeMs - MARGIN_MS;
        haqikid::rootSearch();
        S.deadlineMs = 0;
        S.MaxDepth = savedDepth;
        // If the search left no root move, best remains the last legal move the scan found, so
        // there is always a move to play.
        if ((S.rootMove & 0xFFFF) != 0) {
            best = S.rootMove & 0xFFFF;
        }
    }
    S.gameMove = best;
    haqikid::MakeMove();
    const std::string text = haqikid::textOf(best);
    // Four characters and the terminating zero fill bytes 0 to 4, where generateMove reads the
    // answer.
    std::snprintf(S.moveText, 5, "%s", text.c_str());
    return true;
}

std::string AI_HaQiKid::getInfo() {
    return "HaQiKiD search engine, written for Riverline\nSee docs/engines.md";
}

// Engine move (7, 7) to (7, 4) becomes "h2e2". The next call overwrites the returned text.
const char* AI_HaQiKid::moveToHaQiKiD(int r1, int c1, int r2, int c2) {
    char* text = S.moveText + 8;
    text[0] = static_cast<char>('a' + c1);
    text[1] = static_cast<char>('9' - r1);
    text[2] = static_cast<char>('a' + c2);
    text[3] = static_cast<char>('9' - r2);
    text[4] = 0;
    return text;
}

// The inverse of moveToHaQiKiD, without checks: "b0c2" gives row 9, column 1 to row 7, column 2.
void AI_HaQiKid::HaQiKiDToMove(const char* text, int* r1, int* c1, int* r2, int* c2) {
    *c1 = text[0] - 'a';
    *r1 = '9' - text[1];
    *c2 = text[2] - 'a';
    *r2 = '9' - text[3];
}
