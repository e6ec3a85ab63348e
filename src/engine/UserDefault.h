#pragma once

#include <functional>
#include <map>
#include <string>

namespace rl {

// Persistent string store in the writable folder. Every set writes the whole store
// atomically (temp file, fsync, rename), so a crash mid-write keeps the previous value.
// A store file that cannot be read back is logged, moved aside (".corrupt") and the store
// starts empty. Main thread only.
class UserDefault {
public:
    static UserDefault* getInstance();
    // Forgets the loaded store; the next getInstance() reads it again from the current
    // writable folder.
    static void destroyInstance();

    std::string getStringForKey(const std::string& key, const std::string& fallback = "") const;
    void setStringForKey(const std::string& key, const std::string& value);
    bool getBoolForKey(const std::string& key, bool fallback = false) const;
    void setBoolForKey(const std::string& key, bool value);
    int getIntegerForKey(const std::string& key, int fallback = 0) const;
    void setIntegerForKey(const std::string& key, int value);
    // Writes the store now (every set already does).
    void flush();

    // File that holds the store.
    static std::string storePath();

    // Called after the new store is fully written to its temp file and before the rename
    // that publishes it; crash tests end the process there. Empty function: none.
    static void setBeforeRenameHook(std::function<void()> hook);

private:
    UserDefault();
    void load();
    void save() const;
    std::map<std::string, std::string> values_;
};

} // namespace rl
