#pragma once

#include <functional>
#include <map>
#include <string>

namespace rl {

// Persistent string store in the writable folder, read and written with plain file I/O
// (never through the asset lookup). Every set writes the whole store atomically (temp file,
// fsync, rename), so a crash or a failed write keeps the previous file; a write that fails
// returns false and leaves its reason in getLastWriteError(). A store that cannot be read
// back (not a complete store, a folder, a device, over MAX_STORE_BYTES) is logged, moved
// aside as ".corrupt" (earlier copies shift to ".corrupt.1" and on, the last KEPT_COPIES
// kept; none is overwritten) and the store starts empty. The temp file is named after the
// process, so two processes never write the same one. Main thread only.
class UserDefault {
public:
    static UserDefault* getInstance();
    // Forgets the loaded store; the next getInstance() reads it again from the current
    // writable folder.
    static void destroyInstance();

    // Unreadable stores kept aside, newest first: ".corrupt", ".corrupt.1", ...
    static constexpr int KEPT_COPIES = 5;
    // A store file larger than this is not read; it is kept aside as unreadable.
    static constexpr long long MAX_STORE_BYTES = 16LL << 20;

    // The setters and flush return false when the store could not be written.
    std::string getStringForKey(const std::string& key, const std::string& fallback = "") const;
    bool setStringForKey(const std::string& key, const std::string& value);
    bool getBoolForKey(const std::string& key, bool fallback = false) const;
    bool setBoolForKey(const std::string& key, bool value);
    int getIntegerForKey(const std::string& key, int fallback = 0) const;
    bool setIntegerForKey(const std::string& key, int value);
    // Forgets a key (and writes the store when it was there).
    bool removeKey(const std::string& key);
    // Writes the store now (every set already does).
    bool flush();
    // Why the last write failed; empty when it succeeded.
    const std::string& getLastWriteError() const { return lastWriteError_; }
    // Where an unreadable store found at load was kept aside; empty when none was.
    const std::string& getSetAsidePath() const { return setAside_; }
    // Why an unreadable store found at load could not be kept aside (it stays in place and
    // the store starts empty); empty when there was no such problem.
    // While it stays, every write fails with it, so that the store is never replaced.
    const std::string& getLoadProblem() const { return loadProblem_; }
    // True once, the first time it is asked after a store was kept aside at load.
    bool takeSetAsideNotice();

    // File that holds the store.
    static std::string storePath();
    // The temp file this process writes the store to before the rename.
    static std::string tempPath();

    // Called after the new store is fully written to its temp file and before the rename
    // that publishes it; crash tests end the process there. Empty function: none.
    static void setBeforeRenameHook(std::function<void()> hook);

private:
    UserDefault();
    void load();
    bool save();
    std::map<std::string, std::string> values_;
    std::string lastWriteError_;
    std::string setAside_;
    std::string loadProblem_;
    bool setAsideAnnounced_ = false;
};

} // namespace rl
