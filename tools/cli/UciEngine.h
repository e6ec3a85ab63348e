#pragma once

#include "game/Fen.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the UCI loop needs from an engine. The loop only parses and prints; an engine
// sets up positions, searches and reports. Moves are ICCS text ("h2e2").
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
    // The time is this move's own (a move time, not a clock): an engine that plays the best
    // move of an unfinished iteration may search until hardMs, since no later move gains
    // what this one leaves.
    bool fixedTime = false;
    bool infinite = false;   // deepest depth, until stopped
    std::uint64_t nodes = 0; // stop after about this many nodes; 0: no limit
    // The root moves to choose from, legal ICCS moves; empty means every legal move.
    std::vector<std::string> searchMoves;

    // A move time of `ms` (at least 1): abandoned at it, no new iteration past half of it
    // unless the engine uses the whole of a move's own time.
    void setMoveTime(std::int64_t ms) {
        hardMs = std::max<std::int64_t>(ms, 1);
        softMs = std::max<std::int64_t>(ms / 2, 1);
        fixedTime = true;
    }
};

class UciEngine {
public:
    virtual ~UciEngine() = default;

    virtual std::string name() const = 0;
    // A new game at the start position.
    void newGame();
    virtual void setDepth(int depth) = 0;
    virtual int depth() const = 0;
    virtual void setBook(bool enabled) = 0;
    // Loads the opening book from path (engines without a book ignore it and answer
    // true); false when the file cannot be read.
    virtual bool loadBook(const std::string& path) = 0;
    // Whether the engine uses a book and has one loaded (engines without a book: true).
    virtual bool hasBook() const = 0;
    // Seeds the engine's pseudo-random draws and forgets what earlier searches learned,
    // so that a search can be repeated exactly.
    virtual void seedRandom(std::uint32_t seed) = 0;
    // The legal moves of the side to move, in the engine's generation order.
    virtual std::vector<std::string> legalMoves() = 0;

    // fen "startpos" or a FEN, then moves from there. The FEN must pass the placement
    // policy (readPlayablePosition). On failure the previous position stays and error
    // says why.
    bool setPosition(const std::string& fen, const std::vector<std::string>& moves,
                     std::string& error);
    const std::string& positionFen() const { return fen_; }
    const std::vector<std::string>& positionMoves() const { return moves_; }
    bool redToMove() const;

    // Blocks until done; stop may be raised from another thread. Returns a legal move
    // whenever the side to move has one (the first legal move if the search was stopped
    // before it finished anything), "" when it has none. A move found without a finished
    // iteration (a book move, the only legal move) is reported at depth 0 or 1 too.
    virtual std::string search(const UciSearchLimits& limits, const std::atomic<bool>& stop,
                               const std::function<void(const UciSearchInfo&)>& onInfo) = 0;

protected:
    // Sets the engine's position and plays the moves on it; false and a message when a
    // move is malformed or illegal. The position may then be anything: the base sets up
    // the previous one again.
    virtual bool load(const FenPosition& position, const std::vector<std::string>& moves,
                      std::string& error) = 0;
    virtual void startGame() = 0;

private:
    std::string fen_ = "startpos";
    std::vector<std::string> moves_;
    bool redToMove_ = true;
};

struct UciEngineEntry {
    std::string name;
    std::function<std::unique_ptr<UciEngine>()> make;
};

// The engines the front end offers, the first being the default.
std::vector<UciEngineEntry> uciEngines();

std::unique_ptr<UciEngine> makeXqwlightUciEngine();
std::unique_ptr<UciEngine> makeHaqikidUciEngine();

} // namespace cli
