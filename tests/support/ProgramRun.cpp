/*
 * Starts a child process with its output sent to files, waits for it, then reads the files back.
 * Using files rather than pipes means the child cannot block on a full pipe while the parent sits
 * in waitpid.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace rl::test {

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The result borrows the strings' buffers, so `texts` must outlive it and stay unchanged. The
// closing null is the end marker that posix_spawn expects for both argv and envp.
std::vector<char*> pointers(const std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (const std::string& text : texts) {
        out.push_back(const_cast<char*>(text.c_str()));
    }
    out.push_back(nullptr);
    return out;
}

} // namespace

ProgramRun runProgram(const std::vector<std::string>& args, const TempDir& io,
                      const std::string& stdinPath,
                      const std::optional<std::vector<std::string>>& env) {
    const std::string outPath = io.file("stdout.txt"), errPath = io.file("stderr.txt");
    std::vector<char*> argv = pointers(args);
    std::vector<char*> envp = env ? pointers(*env) : std::vector<char*>{};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Without this action the child simply inherits descriptor 0.
    if (!stdinPath.empty()) {
        posix_spawn_file_actions_addopen(&actions, 0, stdinPath.c_str(), O_RDONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    ProgramRun result;
    pid_t pid = 0;
    // posix_spawn does not search PATH, and args must hold at least the program's path. On failure
    // exitCode keeps its initial -1.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env ? envp.data() : environ) ==
        0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by signal 9 gives 128 + 9 = 137.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = readFile(outPath);
    result.err = readFile(errPath);
    return result;
}

} // namespace rl::test
