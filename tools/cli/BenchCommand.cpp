/*
 * Runs the chosen engines over the position list one search at a time and sums nodes and time,
 * first per engine and then overall. The clock surrounds the search call alone, so making the
 * engine and setting up positions are not counted. Rates come from the summed nodes and time, so
 * long searches weigh more than short ones.
 */
#include "Commands.h"
#include "UciEngine.h"

#include <charconv>
#include <chrono>
#include <ostream>

// `riverline-cli bench`: a fixed-depth search of a fixed set of positions with each engine
// (or the one named), without book, with the engines' random draws seeded, so that node
// counts repeat from run to run and nodes per second compare machines and builds.
namespace cli {
namespace {

constexpr const char* BENCH_POSITIONS[] = {
    "startpos",
    "r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w - - 0 1",
    "1cbak4/9/n2a5/2p1p3p/5cp2/2n2N3/6PCP/3AB4/2C6/3A1K1N1 w - - 0 1",
    "r2akab1r/3n5/4b3n/p1p1pRp1p/9/2P3P2/P3P3c/N2C3C1/4A4/1RBAK1B2 w - - 0 1",
    "1rbaka2R/5r3/6n2/2p1p1p2/4P1bP1/PpC3Bc1/1nPR2P2/2N2AN2/1c2K1p2/2BAC4 w - - 0 1",
    "2bakab2/9/2n1c1n2/p1p3p1p/4r4/2P6/P3P1P1P/2N1C1N2/4A4/1RBAK1B2 b - - 0 1",
    "5a3/3k5/3aR4/9/5r3/5n3/9/3A1A3/5K3/2BC2B2 w - - 0 1",
    "4ka3/4a4/9/9/4N4/p8/9/4C3c/7n1/2BK5 w - - 0 1",
};
constexpr int DEFAULT_DEPTH = 7;
constexpr int MAX_BENCH_DEPTH = 20;

// Time is summed in microseconds: a search of 400 microseconds prints as 0 ms but still counts
// towards the rate.
struct Totals {
    std::uint64_t nodes = 0;
    std::int64_t micros = 0;
};

// steady_clock never runs backwards, but its starting point is arbitrary, so only the difference
// of two readings means anything.
std::int64_t nowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Multiplies before dividing to keep the precision: 3000 nodes in 2000 microseconds give 1500000,
// where dividing first would give 1000000. The product fits 64 bits up to about 1.8e13 nodes, and
// a time of 0 yields 0 instead of a division by zero.
std::uint64_t perSecond(std::uint64_t nodes, std::int64_t micros) {
    return micros > 0 ? nodes * 1'000'000 / static_cast<std::uint64_t>(micros) : 0;
}

Totals benchEngine(const UciEngineEntry& entry, int depth, std::ostream& out) {
    Totals totals;
    std::unique_ptr<UciEngine> engine = entry.make();
    engine->setBook(false);
    const std::atomic<bool> stop{false};
    int index = 0;
    for (const char* fen : BENCH_POSITIONS) {
        ++index;
        std::string error;
        // Repeated for each position and not once per engine, so that the seed does not depend on
        // how many searches ran before. A refused position is reported and left out of the totals.
        engine->newGame();
        engine->seedRandom(1);
        if (!engine->setPosition(fen, {}, error)) {
            out << entry.name << " position " << index << ": " << error << "\n";
            continue;
        }
        UciSearchLimits limits;
        limits.depth = depth;
        std::uint64_t nodes = 0;
        const std::int64_t start = nowMicros();
        // The callback overwrites the count instead of adding to it, so the last report stands for
        // the whole search. A search that reports nothing adds 0 nodes, though its time is still
        // added.
        const std::string best =
            engine->search(limits, stop, [&](const UciSearchInfo& info) { nodes = info.nodes; });
        const std::int64_t micros = nowMicros() - start;
        totals.nodes += nodes;
        totals.micros += micros;
        out << entry.name << " position " << index << ": bestmove "
            << (best.empty() ? "0000" : best) << " nodes " << nodes << " time " << micros / 1000
            << " ms\n";
    }
    out << entry.name << " depth " << depth << ": " << totals.nodes << " nodes "
        << perSecond(totals.nodes, totals.micros) << " nps\n";
    return totals;
}

} // namespace

int runBench(const Args& args, std::ostream& out, std::ostream& err) {
    std::string only;
    int depth = DEFAULT_DEPTH;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--engine" && i + 1 < args.size()) {
            only = args[++i];
            if (only != "xqwlight" && only != "haqikid") {
                err << "bench: unknown engine '" << only << "' (xqwlight or haqikid)\n";
                return 2;
            }
            continue;
        }
        // Whatever is not --engine with a name must be a depth, so a trailing --engine ends in the
        // usage text too. The whole word has to be the number: "7x" parses as 7 but leaves ptr
        // short of end.
        const char* end = arg.data() + arg.size();
        const auto [ptr, ec] = std::from_chars(arg.data(), end, depth);
        if (ec != std::errc() || ptr != end || depth < 1 || depth > MAX_BENCH_DEPTH) {
            err << "usage: riverline-cli bench [--engine xqwlight|haqikid] [DEPTH 1-"
                << MAX_BENCH_DEPTH << "]\n";
            return 2;
        }
    }
    Totals all;
    for (const UciEngineEntry& entry : uciEngines()) {
        // Only the entry's name is lowered here; the option was already held to the two lower-case
        // spellings above.
        std::string name = entry.name;
        for (char& c : name) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (!only.empty() && name != only) {
            continue;
        }
        const Totals totals = benchEngine(entry, depth, out);
        all.nodes += totals.nodes;
        all.micros += totals.micros;
    }
    out << "total: " << all.nodes << " nodes " << perSecond(all.nodes, all.micros) << " nps\n";
    return 0;
}

} // namespace cli
