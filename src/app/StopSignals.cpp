/*
 * Blocks the stop signals while a StopSignals object lives and reads them from a signalfd whenever
 * caught is called. Blocking comes before opening the descriptor, and the destructor drains what
 * is pending before it restores the old mask.
 */
#include "app/StopSignals.h"

#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace rl::app {

namespace {

sigset_t stopSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}

} // namespace

StopSignals::StopSignals() {
    const sigset_t set = stopSet();
    if (pthread_sigmask(SIG_BLOCK, &set, &oldMask_) != 0) {
        return;
    }
    masked_ = true;
    // Non-blocking, so the read in caught fails instead of waiting once nothing is pending, which
    // ends its loop.
    fd_ = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
}

StopSignals::~StopSignals() {
    caught(); // a signal that came meanwhile must not be delivered once unblocked
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (masked_) {
        pthread_sigmask(SIG_SETMASK, &oldMask_, nullptr);
    }
}

int StopSignals::caught() {
    signalfd_siginfo info;
    while (fd_ >= 0 && ::read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        // Later signals are read but dropped: SIGINT followed by SIGTERM still reports SIGINT.
        if (caught_ == 0) {
            caught_ = static_cast<int>(info.ssi_signo);
        }
    }
    return caught_;
}

const char* stopSignalName(int signal) {
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "a signal";
    }
}

} // namespace rl::app
