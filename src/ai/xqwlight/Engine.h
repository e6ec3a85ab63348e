#pragma once

#include "ai/xqwlight/EngineRandom.h"
#include "ai/xqwlight/OpeningBook.h"
#include "ai/xqwlight/Position.h"
#include "ai/xqwlight/Search.h"
#include "ai/xqwlight/TimedSearch.h"
#include "ai/xqwlight/Zobrist.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace xqwlight {

// One complete XQWLight instance: hash words, position, search tables, book, random
// generator and settings. The exported XQWLight_* functions drive the one static
// instance; the UCI front end owns one of its own. Large (the depth search's table is 16 MiB) and
// not copyable: the position refers to the hash words.
class Engine {
public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Seeds the random generator, fills the hash words, Startup(null). Returns
    // Startup's result.
    int InitGame(std::uint32_t seed);
    // The game's limits: maxDepth plies, searchSeconds of the searching thread's
    // processor time checked between iterations, the book when loaded, the stop flag.
    // With a move time: as deep as the time allows on the wall clock, the iteration in
    // progress abandoned when the time is up.
    SearchLimits GameLimits() const;
    // Searches and returns the chosen move without making it: with the timed searcher
    // when the limits ask for the timed refinements, else with the depth levels' searcher.
    int Think(const SearchLimits& limits);
    // Makes the timed searcher (and its table) now, so that the first search by time does
    // not spend part of its time on it; Think makes it when it is still missing.
    void PrepareTimedSearch();
    // Nodes of the last Think, whichever searcher ran it.
    std::uint64_t LastNodes() const { return lastTimed_ ? timedSearcher->nodes : searcher.nodes; }

    ZobristTables tables;
    PositionStruct position;
    Searcher searcher;
    // Made by PrepareTimedSearch or on the first timed search (its table is 32 MiB).
    std::unique_ptr<TimedSearcher> timedSearcher;
    OpeningBook book;
    EngineRandom random;
    int maxDepth = 7;
    int searchSeconds = 1;
    // A wall-clock time per game move in milliseconds in place of the depth; 0 for none.
    int moveTimeMs = 0;
    // The timed levels and the analysis: late-move reductions in this instance's depth
    // searches and the timed searcher for its searches by time (IsTimedSearch); the depth
    // levels search without either.
    bool reduceLateMoves = false;
    // The game's searches end early once this caller-owned flag reads true; null for none.
    const std::atomic<bool>* stop = nullptr;

private:
    bool lastTimed_ = false;
};

// The instance behind the exported XQWLight_* functions.
Engine& XQWLightEngine();

} // namespace xqwlight
