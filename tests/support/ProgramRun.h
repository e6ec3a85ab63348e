#pragma once

#include "TempDir.h"

#include <optional>
#include <string>
#include <vector>

namespace rl::test {

// What a program run to its end left behind.
struct ProgramRun {
    // The exit status; 128 + the signal when a signal ended it; -1 when it could not start.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs args[0] (a path) with args and waits for it to end. Its standard output and error go
// to stdout.txt and stderr.txt in `io`; its standard input is the file stdinPath (the tests'
// own when empty). env, when given, is the whole environment ("NAME=value" entries);
// otherwise the program gets the tests' environment.
ProgramRun runProgram(const std::vector<std::string>& args, const TempDir& io,
                      const std::string& stdinPath = "",
                      const std::optional<std::vector<std::string>>& env = std::nullopt);

} // namespace rl::test
