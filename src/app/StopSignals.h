#pragma once

#include <csignal>

namespace rl::app {

// Ctrl-C, SIGTERM and SIGHUP as something the frame loop asks about instead of a handler:
// while the object lives they are blocked in the creating thread (and so in every thread
// started after it) and read from a signalfd. Create it before any other thread starts; the
// old signal mask comes back when it goes. Used headless, where no window delivers a quit.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The first stop signal received so far (reading what is pending, without waiting), or 0.
    int caught();
    // Readable while a stop signal is pending; -1 when signals could not be watched.
    int fd() const { return fd_; }

private:
    int fd_ = -1;
    int caught_ = 0;
    bool masked_ = false;
    sigset_t oldMask_{};
};

// The name of a stop signal ("SIGINT"), for messages.
const char* stopSignalName(int signal);

} // namespace rl::app
