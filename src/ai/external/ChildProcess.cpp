/*
 * Runs a program at the other end of a socket pair: start spawns it, writeLine sends to it,
 * readLine polls and gathers bytes in buffer_, from which takeLine cuts lines, and stop closes the
 * socket, reaps the child and records how it ended. pid_ and fd_ are set together by a successful
 * start, which first ends a child still held. Once the output closes, eof_ stays set until the
 * next start, but lines already buffered are still handed out.
 */
#include "ai/external/ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace external {

namespace {

// Takes a status as waitpid fills it in; the exit code and the signal number are each meaningful
// only after their matching test.
std::string describeStatus(int status) {
    if (WIFEXITED(status)) {
        return "exit code " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return "killed by signal " + std::to_string(WTERMSIG(status));
    }
    return "ended";
}

} // namespace

ChildProcess::~ChildProcess() {
    stop(std::chrono::milliseconds(200));
}

bool ChildProcess::start(const std::vector<std::string>& argv, std::string& error) {
    // Zero grace: a child left from an earlier start is killed unless it has already exited.
    stop(std::chrono::milliseconds(0));
    ended_.clear();
    buffer_.clear();
    dropping_ = false;
    eof_ = false;
    if (argv.empty() || argv[0].empty()) {
        error = "no engine program was found or named";
        return false;
    }
    const std::string& path = argv[0];
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    // The regular-file test is needed because a folder with search permission also passes X_OK.
    if (!S_ISREG(info.st_mode) || ::access(path.c_str(), X_OK) != 0) {
        error = path + ": not an executable file";
        return false;
    }

    // sockets[0] stays here and sockets[1] becomes the child's input and output. This process
    // closes its copy of sockets[1] after the spawn; while that stayed open, recv would not see
    // the end of the output when the child exits. Close-on-exec keeps the originals out of the new
    // program, while the dup2 copies stay open in it.
    int sockets[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) {
        error = std::string("socketpair: ") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, sockets[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, sockets[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // Nothing of this process but the three standard streams reaches the engine (files
    // opened without close-on-exec by a library included).
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
    // The child starts with default signal handling and an empty mask, whatever this
    // process has changed.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    // A process group of its own, so that ending the engine also ends whatever it started
    // (an engine run by a wrapper script, say).
    posix_spawnattr_setpgroup(&attributes, 0);
    // An attribute takes effect only when its flag is set here. Group 0 makes the child's pid the
    // group's id, which stop relies on when it signals -pid_.
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    // The pointers borrow argv's strings, which outlive the call, and the list must end with a
    // null pointer.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, path.c_str(), &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(sockets[1]);
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (rc != 0) {
        ::close(sockets[0]);
        error = path + ": " + std::strerror(rc);
        return false;
    }
    pid_ = pid;
    fd_ = sockets[0];
    return true;
}

bool ChildProcess::writeLine(const std::string& line) {
    if (fd_ < 0) {
        return false;
    }
    const std::string text = line + "\n";
    std::size_t sent = 0;
    // send may accept only part of the text, so each turn goes on from `sent`; an interrupted call
    // is simply repeated.
    while (sent < text.size()) {
        const ssize_t n = ::send(fd_, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

bool ChildProcess::takeLine(std::string& line) {
    const std::size_t end = buffer_.find('\n');
    if (end == std::string::npos) {
        if (buffer_.size() >= MAX_LINE) {
            // Hand over the first MAX_LINE bytes as the line; drop the rest of it.
            line = buffer_.substr(0, MAX_LINE);
            // From here readLine throws bytes away until it meets the newline that ends this line.
            buffer_.clear();
            dropping_ = true;
            return true;
        }
        return false;
    }
    // A newline can still lie beyond MAX_LINE, since a read adds up to 4,096 bytes at once: with
    // 65,000 held and the newline 1,000 bytes into the chunk, end is 66,000 and the line is cut to
    // 65,536. The erase below removes the cut part too.
    line = buffer_.substr(0, std::min(end, MAX_LINE));
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    buffer_.erase(0, end + 1);
    return true;
}

ChildProcess::ReadStatus ChildProcess::readLine(std::string& line, Clock::time_point deadline) {
    for (;;) {
        // Buffered lines come first, so a line already received is returned even after the
        // deadline or the child's end.
        if (takeLine(line)) {
            return ReadStatus::Line;
        }
        if (eof_ || fd_ < 0) {
            // Output that ends without a newline still gives one last line; the call after that
            // returns Ended.
            if (!buffer_.empty() && !dropping_) {
                line = buffer_;
                buffer_.clear();
                return ReadStatus::Line;
            }
            buffer_.clear();
            return ReadStatus::Ended;
        }
        // Rounded down to whole milliseconds, so 0.6 ms left counts as 0 and gives Timeout.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return ReadStatus::Timeout;
        }
        pollfd p{fd_, POLLIN, 0};
        // Waits at most a second per turn, which also keeps a distant deadline within poll's int;
        // the time left is worked out afresh each turn.
        const int ready = ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
        if (ready < 0 && errno != EINTR) {
            eof_ = true;
            continue;
        }
        if (ready <= 0) {
            continue;
        }
        char chunk[4096];
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n > 0) {
            if (dropping_) {
                // Only the end of the over-long line matters.
                const char* newline = static_cast<const char*>(std::memchr(chunk, '\n', n));
                if (newline == nullptr) {
                    continue;
                }
                dropping_ = false;
                // For a chunk "tail\nok\n" only "ok\n" is kept.
                buffer_.append(newline + 1, static_cast<std::size_t>(chunk + n - (newline + 1)));
            } else {
                buffer_.append(chunk, static_cast<std::size_t>(n));
            }
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            // Ends the reading only; the next turn still hands out what buffer_ holds.
            eof_ = true;
        }
    }
}

std::string ChildProcess::stop(std::chrono::milliseconds grace) {
    // Closing this end first gives the child an end of input, which it can take as the cue to exit
    // within the grace period.
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (pid_ <= 0) {
        return "";
    }
    int status = 0;
    const auto deadline = Clock::now() + grace;
    pid_t done = 0;
    for (;;) {
        // Gives 0 while the child still runs. Asking before looking at the clock lets even a zero
        // grace notice a child that has already exited.
        done = ::waitpid(pid_, &status, WNOHANG);
        if (done != 0 || Clock::now() >= deadline) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (done == 0) {
        ::kill(pid_, SIGKILL);
        // Waits without a limit, as SIGKILL cannot be caught; repeating after a signal keeps the
        // child from staying a zombie.
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    // Whatever the engine left running in its group goes with it.
    ::kill(-pid_, SIGKILL);
    // Once cleared, a second stop returns "" at once and cannot signal a pid the system has since
    // reused.
    pid_ = -1;
    ended_ = describeStatus(status);
    return ended_;
}

} // namespace external
