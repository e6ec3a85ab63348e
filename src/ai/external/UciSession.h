#pragma once

#include "ai/external/ChildProcess.h"
#include "ai/external/EngineMoveText.h"
#include "ai/external/EngineSearch.h"

#include <atomic>
#include <functional>
#include <string>

namespace external {

// One run of a player's UCI engine, spoken to synchronously: the handshake, then searches
// one at a time. Everything the engine says is checked: a move must be legal on the rules
// core, every wait has a time limit, and a child that dies or hangs ends the run (open()
// starts a new one). Used by one thread (ExternalEngine's worker).
class UciSession {
public:
    // abort, raised by the owner on its way out, ends every wait at once.
    UciSession(EngineSettings settings, const std::atomic<bool>& abort);
    ~UciSession();
    UciSession(const UciSession&) = delete;
    UciSession& operator=(const UciSession&) = delete;

    // Starts the program and shakes hands: "uci" until "uciok", the xiangqi variant chosen
    // when the engine offers variants, "isready" until "readyok". False and a message when
    // any of it fails (the child is then ended).
    bool open(std::string& error);
    bool isOpen() const { return child_.running(); }
    // Sends "quit" and ends the child.
    void close();

    // The engine's "id name", or its program path when it gave none.
    const std::string& engineName() const { return name_; }
    RankBase rankBase() const { return base_; }

    // Searches the request's position. stop may be raised from another thread: the engine
    // is told to stop and its move so far is taken. onInfo, called on this thread, sees the
    // report grow (depth, score, line) as the engine's info lines arrive. On Hung and
    // Crashed the run has ended.
    SearchReport search(const SearchRequest& request, const std::atomic<bool>& stop,
                        const std::function<void(const SearchReport&)>& onInfo);

private:
    enum class Wait { Found, Timeout, Ended, Stopped };
    // Reads lines until one starts with `word` (followed by nothing or a space); every
    // other line goes to onOther. Stops early, with Stopped, when stop is raised.
    Wait waitFor(const std::string& word, ChildProcess::Clock::time_point deadline,
                 std::string& found, const std::function<void(const std::string&)>& onOther,
                 const std::atomic<bool>* stop = nullptr);
    void fail(SearchReport& report, SearchStatus status, const std::string& problem);
    std::string endedText();

    EngineSettings settings_;
    const std::atomic<bool>& abort_;
    ChildProcess child_;
    std::string name_;
    RankBase base_ = RankBase::Zero;
};

} // namespace external
