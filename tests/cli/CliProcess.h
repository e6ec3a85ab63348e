#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// The built riverline-cli (or a copy of it) run as a user runs it: a child process with
// its standard input, output and error on pipes. Lines are read with a time limit, so a
// hanging program fails the test instead of stalling the suite.
namespace clitest {

using namespace std::chrono_literals;

// The riverline-cli this build made.
std::string cliPath();

class CliProcess {
public:
    // Starts program with args; env entries ("NAME=value") are added to the environment.
    explicit CliProcess(const std::vector<std::string>& args,
                        const std::string& program = cliPath(),
                        const std::vector<std::string>& env = {});
    ~CliProcess();
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    void send(const std::string& line); // writes line and a newline
    void closeInput();

    // The next line of standard output, or nothing when none arrives in time or the
    // output ended.
    std::optional<std::string> readLine(std::chrono::milliseconds patience = 20s);
    // Reads lines until one starts with prefix; returns every line read, the matching one
    // last. The last line does not match when the time ran out or the output ended.
    std::vector<std::string> readUntil(const std::string& prefix,
                                       std::chrono::milliseconds patience = 20s);
    // Reads until text appears, inside a line or at the end of an unfinished one (a
    // prompt); returns everything read up to and including it ("" when it did not come).
    std::string readThrough(const std::string& text, std::chrono::milliseconds patience = 60s);
    // Closes the input, reads the rest of the output and waits for the exit code (-1 when
    // the program did not end in time and was killed).
    int finish(std::chrono::milliseconds patience = 30s);

    const std::vector<std::string>& outputLines() const { return lines_; }
    const std::string& errorText() const { return err_; }

private:
    bool fill(std::chrono::steady_clock::time_point deadline);
    void drainError();

    int pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    int errFd_ = -1;
    std::string buffer_;
    std::string err_;
    bool outEnded_ = false;
    std::vector<std::string> lines_;
};

// Runs the program to the end with the input given: exit code, output lines, error text.
struct CliRun {
    int code = -1;
    std::vector<std::string> out;
    std::string err;
    std::string text() const;
};
CliRun runCli(const std::vector<std::string>& args, const std::string& input = "",
              const std::vector<std::string>& env = {});

} // namespace clitest
