#pragma once

#include <string>

namespace rl::platform {

// One program at a time per data folder: an advisory lock (flock) on "riverline.lock" in
// the folder, held for the object's life. The kernel drops the lock when the holder ends,
// however it ends, so a process that was killed never blocks the next start; the file
// itself stays. Both the game and `riverline-cli play` take it before reading the store.
class InstanceLock {
public:
    static constexpr const char* kFileName = "riverline.lock";

    enum class State {
        Held,        // this process holds the lock
        HeldByOther, // another process holds it: do not use the folder
        Unavailable, // no lock file can be opened there (not a folder, unreadable); the
                     // folder's own faults are reported where it is used
    };

    explicit InstanceLock(const std::string& dataDir);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State state() const { return state_; }
    // The process id the holder wrote into the file (0 when unknown), for HeldByOther.
    long holder() const { return holder_; }
    // The message both programs print when the folder is in use.
    std::string inUseMessage() const;

private:
    std::string path_;
    int fd_ = -1;
    State state_ = State::Unavailable;
    long holder_ = 0;
};

} // namespace rl::platform
