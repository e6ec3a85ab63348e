#pragma once

#include <functional>
#include <map>
#include <string>

namespace rl {

// Persistent string store in the writable folder, read and written with plain file I/O
// (never through the asset lookup). Every set writes the whole store atomically (temp file,
// fsync, rename), so a crash or a failed write keeps the previous file; a write that fails
// returns false and leaves its reason in getLastWriteError(). A store file that cannot be
// read back is logged, moved aside as ".corrupt" (earlier copies shift to ".corrupt.1" and
// on, the last KEPT_COPIES kept) and the store starts empty. Main thread only.
class UserDefault {
public:
    static UserDefault* getInstance();
    // Forgets the loaded store; the next getInstance() reads it again from the current
    // writable folder.
    static void destroyInstance();

    // Unreadable stores kept aside, newest first: ".corrupt", ".corrupt.1", ...
    static constexpr int KEPT_COPIES = 5;

    // The setters and flush return false when the store could not be written.
    std::string getStringForKey(const std::string& key, const std::string& fallback = "") const;
    bool setStringForKey(const std::string& key, const std::string& value);
    bool getBoolForKey(const std::string& key, bool fallback = false) const;
    bool setBoolForKey(const std::string& key, bool value);
    int getIntegerForKey(const std::string& key, int fallback = 0) const;
    bool setIntegerForKey(const std::string& key, int value);
    // Writes the store now (every set already does).
    bool flush();
    // Why the last write failed; empty when it succeeded.
    const std::string& getLastWriteError() const { return lastWriteError_; }

    // File that holds the store.
    static std::string storePath();

    // Called after the new store is fully written to its temp file and before the rename
    // that publishes it; crash tests end the process there. Empty function: none.
    static void setBeforeRenameHook(std::function<void()> hook);

private:
    UserDefault();
    void load();
    bool save();
    std::map<std::string, std::string> values_;
    std::string lastWriteError_;
};

} // namespace rl
