#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace external {

// A program run as a child process, its standard input and output joined to this process
// by one local socket and its standard error sent to /dev/null. The program is started
// from an argument vector, never through a shell, so a path or argument holding spaces,
// quotes or semicolons is passed as it stands.
//
// Writes never raise SIGPIPE (a child that died makes writeLine return false), reads wait
// at most until a deadline, and the destructor ends the child and reaps it. Used by one
// thread at a time.
class ChildProcess {
public:
    using Clock = std::chrono::steady_clock;

    // Lines longer than this are cut there; the rest of such a line is dropped, so a
    // program that prints without end cannot make the reader hold unbounded memory.
    static constexpr std::size_t MAX_LINE = 64 * 1024;

    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts argv[0] with the arguments that follow; false and a message when the program
    // cannot be started (the reason of a missing or non-executable file is named).
    bool start(const std::vector<std::string>& argv, std::string& error);
    bool running() const { return pid_ > 0; }

    bool writeLine(const std::string& line);

    enum class ReadStatus { Line, Timeout, Ended };
    // The next line (without its newline) in `line`; Timeout when none is complete by the
    // deadline, Ended when the output closed (the child exited or closed it).
    ReadStatus readLine(std::string& line, Clock::time_point deadline);

    // Asks nothing: waits up to `grace` for the child to exit by itself, then kills it;
    // always reaps it, and kills what is left of its process group. Returns a description of how it ended ("exit code 0", "killed by
    // signal 11"), or "" when no child was running.
    std::string stop(std::chrono::milliseconds grace);

    // How the child ended, when it has ended and was reaped by stop(); "" otherwise.
    const std::string& endDescription() const { return ended_; }

private:
    bool takeLine(std::string& line);

    int pid_ = -1;
    int fd_ = -1;
    std::string buffer_;
    bool dropping_ = false; // inside the tail of an over-long line
    bool eof_ = false;
    std::string ended_;
};

} // namespace external
