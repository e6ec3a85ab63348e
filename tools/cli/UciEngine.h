#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the UCI loop needs from an engine. The loop only parses and prints; an engine
// sets up positions, searches and reports. Moves are ICCS text ("h2e2"). An engine joins
// the front end by defining one UciEngineRegistrar in its own file.
namespace cli {

struct UciSearchInfo {
    int depth = 0;
    int scoreCp = 0;
    int mateIn = 0; // moves to mate, negative when being mated; 0 when not a mate score
    std::uint64_t nodes = 0;
    std::int64_t millis = 0;
    std::vector<std::string> pv;
};

struct UciSearchLimits {
    int depth = 0;           // 0: the engine's Depth option
    std::int64_t softMs = 0; // no new iteration after this long; 0: none
    std::int64_t hardMs = 0; // abandon the search after this long; 0: none
    bool infinite = false;   // deepest depth, until stopped
};

class UciEngine {
public:
    virtual ~UciEngine() = default;

    virtual std::string name() const = 0;
    virtual void newGame() = 0;
    virtual void setDepth(int depth) = 0;
    virtual int depth() const = 0;
    virtual void setBook(bool enabled) = 0;
    // fen empty: the start position. On failure the previous position stays and error
    // says why.
    virtual bool setPosition(const std::string& fen, const std::vector<std::string>& moves,
                             std::string& error) = 0;
    virtual bool redToMove() const = 0;
    // Blocks until done; stop may be raised from another thread. Returns the best move,
    // or "" when the side to move has none.
    virtual std::string search(const UciSearchLimits& limits, const std::atomic<bool>& stop,
                               const std::function<void(const UciSearchInfo&)>& onInfo) = 0;
};

using UciEngineFactory = std::function<std::unique_ptr<UciEngine>()>;

struct UciEngineEntry {
    std::string name;
    UciEngineFactory make;
};

// Engines known to the front end, in registration order.
std::vector<UciEngineEntry>& uciEngines();

struct UciEngineRegistrar {
    UciEngineRegistrar(std::string name, UciEngineFactory make) {
        uciEngines().push_back({std::move(name), std::move(make)});
    }
};

} // namespace cli
