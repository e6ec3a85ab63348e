/*
 * Takes the data folder's lock in the constructor and records the outcome as a state. When the
 * lock is held, the descriptor stays open for the object's life, because closing it would release
 * the lock; otherwise it is closed at once, after trying to read the holder's process id.
 */
#include "platform/InstanceLock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace rl::platform {

InstanceLock::InstanceLock(const std::string& dataDir)
    : path_((std::filesystem::path(dataDir) / kFileName).string()) {
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    bool writable = true;
    // Close-on-exec keeps a program started from this one from inheriting the descriptor, which
    // would hold the lock after this process ends.
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        // A read-only folder that already has the file can still be locked through it.
        writable = false;
        fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd_ < 0) {
        return;
    }
    int locked;
    do {
        // Does not wait for a lock held elsewhere; only a call interrupted by a signal is
        // repeated.
        locked = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        state_ = State::Held;
        if (writable) {
            const std::string pid = std::to_string(::getpid()) + "\n";
            // Emptied first, since writing "99" over "12345" would leave old digits behind. This
            // happens only once the lock is held, so the holder's id is not overwritten.
            if (::ftruncate(fd_, 0) == 0) {
                (void)!::pwrite(fd_, pid.data(), pid.size(), 0);
            }
        }
        return;
    }
    // errno has to be read before the calls below can change it.
    state_ = errno == EWOULDBLOCK ? State::HeldByOther : State::Unavailable;
    char text[32] = {};
    // The last byte of the buffer stays zero, so strtol has an end to stop at; text without a
    // number gives 0, meaning unknown.
    if (::pread(fd_, text, sizeof text - 1, 0) > 0) {
        holder_ = std::strtol(text, nullptr, 10);
    }
    ::close(fd_);
    fd_ = -1;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) {
        ::close(fd_); // releases the lock
    }
}

std::string InstanceLock::inUseMessage() const {
    std::string message = "another Riverline";
    if (holder_ > 0) {
        message += " (process " + std::to_string(holder_) + ")";
    }
    const std::string dir = std::filesystem::path(path_).parent_path().string();
    return message + " is already using the data folder " + dir;
}

} // namespace rl::platform
