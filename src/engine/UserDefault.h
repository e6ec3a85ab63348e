#pragma once

#include <map>
#include <string>

namespace rl {

// Persistent string store in the writable folder. Every set writes the whole store
// atomically (temp file, flush, rename), so a crash mid-write keeps the previous value.
// Main thread only.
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

private:
    UserDefault();
    std::map<std::string, std::string> values_;
};

} // namespace rl
