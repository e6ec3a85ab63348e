/*
 * Runs a child program on three pipes and reads its output against deadlines. The constructor
 * spawns the child and keeps the parent's pipe ends; send writes to its input, while readLine and
 * readThrough take text from one shared buffer that fill tops up. Standard error is collected
 * along the way, whenever fill wakes, so a talkative child does not block on a full error pipe.
 * finish closes the input, drains the output and reaps the child, and runCli wraps that whole
 * sequence for tests that need no dialogue.
 */
#include "CliProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace clitest {

std::string cliPath() {
    return RIVERLINE_CLI;
}

CliProcess::CliProcess(const std::vector<std::string>& args, const std::string& program,
                       const std::vector<std::string>& env) {
    int inPipe[2], outPipe[2], errPipe[2];
    if (pipe(inPipe) != 0 || pipe(outPipe) != 0 || pipe(errPipe) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    // The child must drop the original descriptors once they are duplicated onto 0, 1 and 2. If it
    // kept inPipe[1], it would hold its own input open and never see end of file after closeInput.
    for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) {
        posix_spawn_file_actions_addclose(&actions, fd);
    }
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers refer into argStore, so it must be complete before this loop and outlive the
    // spawn call; envStore below follows the same rule.
    for (std::string& a : argStore) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> envStore;
    for (char** e = environ; *e != nullptr; ++e) {
        envStore.emplace_back(*e);
    }
    envStore.insert(envStore.end(), env.begin(), env.end());
    std::vector<char*> envp;
    for (std::string& e : envStore) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    const int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up the child's ends: while it held outPipe[1] open, reading out_ could
    // never report end of file.
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    in_ = inPipe[1];
    out_ = outPipe[0];
    errFd_ = errPipe[0];
    // Non-blocking reads let drainError and fill take what is there and return; a blocking read
    // would ignore the deadline.
    fcntl(out_, F_SETFL, O_NONBLOCK);
    fcntl(errFd_, F_SETFL, O_NONBLOCK);
    // Applies to the whole test process: writing to a child that has exited then fails with an
    // error that send handles, instead of killing the tests.
    signal(SIGPIPE, SIG_IGN);
    // posix_spawn returns the error number itself, so the message is built from rc and not from
    // errno.
    if (rc != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(rc));
    }
}

CliProcess::~CliProcess() {
    // Still positive only when finish has not reaped the child, so a test that stops early leaves
    // no process behind.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    for (int fd : {in_, out_, errFd_}) {
        if (fd >= 0) {
            close(fd);
        }
    }
}

void CliProcess::send(const std::string& line) {
    const std::string text = line + "\n";
    std::size_t done = 0;
    while (in_ >= 0 && done < text.size()) {
        const ssize_t n = write(in_, text.data() + done, text.size() - done);
        // A write may take only part of the text, hence the loop. An interrupted one is retried;
        // any other failure drops the rest silently, leaving the test to notice through the
        // output.
        if (n <= 0) {
            if (n < 0 && errno == EINTR) {
                continue;
            }
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

void CliProcess::closeInput() {
    if (in_ >= 0) {
        close(in_);
        in_ = -1;
    }
}

void CliProcess::drainError() {
    char chunk[4096];
    ssize_t n;
    while (errFd_ >= 0 && (n = read(errFd_, chunk, sizeof chunk)) > 0) {
        err_.append(chunk, static_cast<std::size_t>(n));
    }
}

// Waits for more output until the deadline; false when none came or it ended.
bool CliProcess::fill(std::chrono::steady_clock::time_point deadline) {
    while (!outEnded_) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd fds[2] = {{out_, POLLIN, 0}, {errFd_, POLLIN, 0}};
        // A timeout or an interrupted wait goes back to the top, where the remaining time is
        // worked out again.
        if (poll(fds, 2, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        drainError();
        char chunk[4096];
        const ssize_t n = read(out_, chunk, sizeof chunk);
        if (n > 0) {
            buffer_.append(chunk, static_cast<std::size_t>(n));
            return true;
        }
        // Zero bytes mean the output was closed. EAGAIN is normal here, as the wake-up may have
        // come from standard error alone.
        if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            outEnded_ = true;
        }
    }
    return false;
}

std::optional<std::string> CliProcess::readLine(std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        const std::size_t end = buffer_.find('\n');
        if (end != std::string::npos) {
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            lines_.push_back(line);
            return line;
        }
        if (!fill(deadline)) {
            // An ended output can leave a last line without its newline; it is still delivered
            // once. After a mere timeout the partial text stays buffered for the next call.
            if (outEnded_ && !buffer_.empty()) {
                std::string line = buffer_;
                buffer_.clear();
                lines_.push_back(line);
                return line;
            }
            return std::nullopt;
        }
    }
}

std::vector<std::string> CliProcess::readUntil(const std::string& prefix,
                                               std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    std::vector<std::string> read;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The lines share one deadline. Once it has passed, zero patience still returns complete
        // lines already buffered.
        const std::optional<std::string> line = readLine(std::max(left, 0ms));
        if (!line) {
            return read;
        }
        read.push_back(*line);
        if (line->rfind(prefix, 0) == 0) {
            return read;
        }
    }
}

std::string CliProcess::readThrough(const std::string& text, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        const std::size_t at = buffer_.find(text);
        if (at != std::string::npos) {
            // With "ab> c" buffered and "> " sought, this returns "ab> " and leaves "c". Text
            // taken here bypasses lines_, so outputLines does not include it.
            std::string read = buffer_.substr(0, at + text.size());
            buffer_.erase(0, at + text.size());
            return read;
        }
        if (!fill(deadline)) {
            return "";
        }
    }
}

int CliProcess::finish(std::chrono::milliseconds patience) {
    closeInput();
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // The condition tests whether a line came, not its content, so empty lines do not stop the
    // draining.
    while (readLine(std::chrono::duration_cast<std::chrono::milliseconds>(
        std::max(deadline - std::chrono::steady_clock::now(),
                 std::chrono::steady_clock::duration::zero())))) {
    }
    int status = 0;
    for (;;) {
        // Polled without blocking, and before the deadline check, so a child that has already
        // exited keeps its real code even when time is up.
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            pid_ = -1;
            return -1;
        }
        std::this_thread::sleep_for(5ms);
    }
    // Forgetting the reaped id keeps the destructor from signalling a process that may have reused
    // it.
    pid_ = -1;
    drainError();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string CliRun::text() const {
    std::string all;
    for (const std::string& line : out) {
        all += line + "\n";
    }
    return all;
}

CliRun runCli(const std::vector<std::string>& args, const std::string& input,
              const std::vector<std::string>& env) {
    CliProcess process(args, cliPath(), env);
    if (!input.empty()) {
        std::string rest = input;
        // send adds a newline of its own, so one trailing newline is removed: "a\nb\n" reaches the
        // child unchanged.
        if (rest.back() == '\n') {
            rest.pop_back();
        }
        process.send(rest);
    }
    CliRun run;
    run.code = process.finish();
    run.out = process.outputLines();
    run.err = process.errorText();
    return run;
}

} // namespace clitest
