/*
 * Keeps a string map in memory and mirrors it to one text file in the writable folder. The first
 * getInstance() builds the single instance, whose constructor runs load(): leftover temp files go
 * first, then readStoreFile() and parse() fill values_, and a store that fails either step is
 * handed to keepAside(). Getters read values_ alone, while setters change it and then call save(),
 * which writes the whole map again. If an unreadable store could not be moved away, loadProblem_
 * is set and save() refuses to write for the life of that instance.
 */
#include "engine/UserDefault.h"

#include "engine/FileUtils.h"
#include "log/Log.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace rl {

// The store file is text: a magic line, one "key<TAB>value" line per entry with
// backslash escapes for '\\', TAB, LF and CR, and an "end <count>" trailer that
// tells a complete file from a truncated one.
namespace {

constexpr const char* kMagic = "riverline-store 1";
constexpr const char* kFileName = "UserDefault.store";

std::unique_ptr<UserDefault>& instanceSlot() {
    static std::unique_ptr<UserDefault> instance;
    return instance;
}

std::function<void()>& beforeRenameHook() {
    static std::function<void()> hook;
    return hook;
}

// The backslash has to be escaped along with the separators: otherwise a value holding the two
// characters backslash and t would come back from unescape() as a single TAB.
void escapeInto(std::string& out, const std::string& text) {
    for (char ch : text) {
        switch (ch) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += ch;
        }
    }
}

// Inverse of escapeInto(). A backslash at the very end, or one before a character that
// escapeInto() never puts there, gives nullopt, and parse() then rejects the whole text instead of
// guessing at one entry.
std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) {
            return std::nullopt;
        }
        switch (text[i]) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

// The map iterates in key order, so equal contents give equal bytes. One entry a=1 becomes the
// magic line, "a<TAB>1" and "end 1"; an empty map still gets the magic line and "end 0", which
// parse() accepts.
std::string serialize(const std::map<std::string, std::string>& values) {
    std::string out = kMagic;
    out += '\n';
    for (const auto& [key, value] : values) {
        escapeInto(out, key);
        out += '\t';
        escapeInto(out, value);
        out += '\n';
    }
    out += "end " + std::to_string(values.size()) + "\n";
    return out;
}

std::optional<std::map<std::string, std::string>> parse(std::string_view text) {
    std::map<std::string, std::string> values;
    size_t pos = 0;
    // Yields text only up to a newline that is really there. A last line cut off before its
    // newline counts as no line at all, so the loop below ends and parse() returns nullopt.
    auto nextLine = [&]() -> std::optional<std::string_view> {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        return line;
    };
    auto magic = nextLine();
    if (!magic || *magic != kMagic) {
        return std::nullopt;
    }
    while (auto line = nextLine()) {
        if (line->starts_with("end ")) {
            // The trailer must be the last thing in the text, and its count is compared as text
            // with the number of distinct keys. Two lines with the same key followed by "end 2"
            // leave one map entry, so "1" differs from "2" and the store is refused.
            bool complete =
                pos == text.size() && std::string(line->substr(4)) == std::to_string(values.size());
            return complete ? std::optional(std::move(values)) : std::nullopt;
        }
        // Keys are written with their own tabs escaped, so the first raw TAB is the separator. The
        // split has to come before unescape(), which would bring such tabs back.
        size_t tab = line->find('\t');
        if (tab == std::string_view::npos) {
            return std::nullopt;
        }
        auto key = unescape(line->substr(0, tab));
        auto value = unescape(line->substr(tab + 1));
        if (!key || !value) {
            return std::nullopt;
        }
        values[*key] = std::move(*value);
    }
    return std::nullopt;
}

// write() may take only part of the data, so the loop goes on from the bytes already accepted, and
// a call interrupted by a signal is repeated. On false, errno still holds the reason, and save()
// relies on that.
bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// The whole store with plain I/O, at most UserDefault::MAX_STORE_BYTES. Anything else (a
// folder, a device, a pipe, a file over the bound, a read error) is nullopt with the reason
// in `why`; nothing here throws or blocks.
std::optional<std::string> readStoreFile(const std::string& path, std::string& why) {
    // O_NONBLOCK matters for a pipe in the store's place: a plain read-only open would wait there
    // for a writer before the file type could be checked.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // Asks about the open descriptor, not the path, so the type and size belong to the very file
    // that is read below even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        why = S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file";
        return std::nullopt;
    }
    const auto limit = static_cast<size_t>(UserDefault::MAX_STORE_BYTES);
    if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > limit) {
        why = "larger than " + std::to_string(limit) + " bytes";
        return std::nullopt;
    }
    std::string text;
    // The spare byte lets the end of the file show without growing the buffer: for 100 bytes the
    // buffer is 101, the first read can return 100 and the next one, with room for 1, returns 0.
    text.resize(static_cast<size_t>(info.st_size) + 1);
    size_t done = 0;
    for (;;) {
        // Reached with a full buffer when the file grew after fstat(). The buffer may reach limit
        // + 1 bytes and no more: filling that last byte proves the file is over the bound, while a
        // file of exactly the limit leaves it unused and is accepted.
        if (done == text.size()) {
            if (text.size() > limit) {
                why = "larger than " + std::to_string(limit) + " bytes";
                return std::nullopt;
            }
            text.resize(std::min(limit + 1, text.size() * 2 + 4096));
        }
        const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            why = std::strerror(errno);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        done += static_cast<size_t>(n);
    }
    text.resize(done);
    return text;
}

// Moves the store to "<path>.corrupt" after shifting the copies already kept there one
// number up; only the oldest beyond the limit goes. A copy is never overwritten: when a
// step of the shift fails the store stays where it is and the reason is returned (empty on
// success). Works for a folder or a link in the store's place as for a file.
std::string keepAside(const std::string& path, std::string& aside) {
    namespace fs = std::filesystem;
    aside = path + ".corrupt";
    auto copy = [&](int n) { return n == 0 ? aside : aside + "." + std::to_string(n); };
    // Looks at the name itself without following a link, so a dangling link counts as present. A
    // status that cannot be determined counts as present too, which makes the shift stop rather
    // than overwrite something.
    auto present = [](const std::string& name) {
        std::error_code error;
        return fs::symlink_status(name, error).type() != fs::file_type::not_found;
    };
    std::error_code error;
    const std::string oldest = copy(UserDefault::KEPT_COPIES - 1);
    if (present(oldest)) {
        // A kept copy can be a folder, so the removal has to be recursive.
        fs::remove_all(oldest, error);
        if (error) {
            return "cannot drop " + oldest + ": " + error.message();
        }
    }
    // Runs from the old end so that each target has just been vacated: with five copies kept, .3
    // moves to .4, then .2 to .3, and finally .corrupt to .corrupt.1. Gaps in the numbering are
    // skipped.
    for (int n = UserDefault::KEPT_COPIES - 2; n >= 0; --n) {
        if (!present(copy(n))) {
            continue;
        }
        // rename() silently replaces an existing file, so the target is checked first.
        if (present(copy(n + 1))) {
            return "cannot shift " + copy(n) + ": " + copy(n + 1) + " is in the way";
        }
        fs::rename(copy(n), copy(n + 1), error);
        if (error) {
            return "cannot shift " + copy(n) + ": " + error.message();
        }
    }
    if (present(aside)) {
        return aside + " is in the way";
    }
    fs::rename(path, aside, error);
    if (error) {
        return "cannot move " + path + " aside: " + error.message();
    }
    return {};
}

// Temp files that processes which have ended left behind (killed between writing and
// renaming); a live process's own temp file is never touched.
void removeStaleTemps(const std::string& folder) {
    const std::string prefix = std::string(kFileName) + ".tmp.";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) {
            continue;
        }
        char* end = nullptr;
        const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
        // The suffix must be a whole positive number, as in "UserDefault.store.tmp.4321". Signal 0
        // delivers nothing and only asks whether the process exists; ESRCH means it does not,
        // while a refusal for lack of permission means it is alive and its file stays. errno has
        // to be tested directly after kill(), before another call can change it.
        if (pid > 0 && *end == '\0' && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 &&
            errno == ESRCH && entry.is_regular_file(error)) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

// The rename itself is an entry in the folder and may be lost in a power cut until the folder is
// synced. This is best effort: save() reports success even if it fails.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

UserDefault* UserDefault::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        // The constructor is private, so std::make_unique could not reach it.
        slot.reset(new UserDefault());
    }
    return slot.get();
}

// Pointers obtained from getInstance() dangle after this. Nothing is written here, so a change
// whose save() failed is lost with the instance.
void UserDefault::destroyInstance() {
    instanceSlot().reset();
}

std::string UserDefault::storePath() {
    // The name is appended without a separator, so the writable path has to end with one.
    return FileUtils::getInstance()->getWritablePath() + kFileName;
}

void UserDefault::setBeforeRenameHook(std::function<void()> hook) {
    beforeRenameHook() = std::move(hook);
}

UserDefault::UserDefault() {
    load();
}

void UserDefault::load() {
    const std::string path = storePath();
    removeStaleTemps(FileUtils::getInstance()->getWritablePath());
    std::error_code error;
    // Nothing at the path, not even a dangling link, means an empty store with nothing to set
    // aside. If the look itself reports an error, the read is tried anyway.
    if (std::filesystem::symlink_status(path, error).type() ==
            std::filesystem::file_type::not_found &&
        !error) {
        return;
    }
    std::string why = "not a store";
    if (std::optional<std::string> text = readStoreFile(path, why)) {
        if (auto values = parse(*text)) {
            values_ = std::move(*values);
            return;
        }
        why = "not a complete store";
    }
    // exists() follows links and is false for a dangling one; the second test keeps such a link on
    // the way to keepAside().
    if (!std::filesystem::exists(path, error) && !std::filesystem::is_symlink(path, error)) {
        return; // gone between the two looks: nothing to keep
    }
    std::string aside;
    const std::string failed = keepAside(path, aside);
    if (failed.empty()) {
        setAside_ = aside;
        ENGINE_LOG("UserDefault: store %s is unreadable (%s); kept as %s, starting empty",
                   path.c_str(), why.c_str(), aside.c_str());
    } else {
        loadProblem_ = path + " is unreadable (" + why + ") and " + failed;
        ENGINE_LOG("UserDefault: %s; starting empty", loadProblem_.c_str());
    }
}

std::string UserDefault::tempPath() {
    return storePath() + ".tmp." + std::to_string(::getpid());
}

// Temp file, fsync, rename over the store, fsync of the folder: a reader sees either the
// old file or the new one, never a part of either.
bool UserDefault::save() {
    const std::string path = storePath();
    if (!loadProblem_.empty()) {
        // The unreadable store is still in place: writing would replace it.
        lastWriteError_ = loadProblem_;
        ENGINE_LOG("UserDefault: not written: %s", lastWriteError_.c_str());
        return false;
    }
    const std::string temp = tempPath();
    const std::string data = serialize(values_);
    // The error number is passed in because logging and unlink() may change errno. The temp file
    // is removed, so the previous store remains the only one.
    auto failed = [&](const std::string& what, int reason) {
        lastWriteError_ = what + ": " + std::strerror(reason);
        ENGINE_LOG("UserDefault: %s", lastWriteError_.c_str());
        ::unlink(temp.c_str());
        return false;
    };
    // removeStaleTemps() skips a file bearing this process's own number, so a leftover from an
    // earlier process with the same number is emptied here by O_TRUNC.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return failed("cannot write " + temp, errno);
    }
    // The data must be on disk before the rename; otherwise a crash could leave the new name
    // pointing at incomplete contents. errno is saved before close() can overwrite it.
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    int reason = ok ? 0 : errno;
    // close() can report a write error that came late; an earlier failure keeps its own reason.
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = errno;
    }
    if (!ok) {
        return failed("writing " + temp + " failed", reason);
    }
    if (auto& hook = beforeRenameHook()) {
        hook();
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        return failed("cannot replace " + path, errno);
    }
    syncFolder(FileUtils::getInstance()->getWritablePath());
    lastWriteError_.clear();
    return true;
}

std::string UserDefault::getStringForKey(const std::string& key,
                                         const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    // The new value stays in memory even if the write fails, so getters return it and the next
    // successful save() includes it.
    values_[key] = value;
    return save();
}

bool UserDefault::getBoolForKey(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return fallback;
    }
    // Only the exact text "true" is true; another stored text, such as "1", is false and does not
    // give the fallback.
    return it->second == "true";
}

bool UserDefault::setBoolForKey(const std::string& key, bool value) {
    return setStringForKey(key, value ? "true" : "false");
}

int UserDefault::getIntegerForKey(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return fallback;
    }
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(it->second.c_str(), &end, 10);
    // Accepts a whole number in int range and nothing after it: "12" gives 12, while "", "12a" and
    // "3000000000" give the fallback. The range test is needed where long is wider than int.
    if (end == it->second.c_str() || *end != '\0' || errno == ERANGE || value < INT32_MIN ||
        value > INT32_MAX) {
        return fallback;
    }
    return static_cast<int>(value);
}

bool UserDefault::setIntegerForKey(const std::string& key, int value) {
    return setStringForKey(key, std::to_string(value));
}

bool UserDefault::removeKey(const std::string& key) {
    // An absent key is a success without a write; save() runs only when something was erased.
    return values_.erase(key) == 0 || save();
}

bool UserDefault::takeSetAsideNotice() {
    const bool pending = !setAside_.empty() && !setAsideAnnounced_;
    setAsideAnnounced_ = setAsideAnnounced_ || pending;
    return pending;
}

bool UserDefault::flush() {
    return save();
}

} // namespace rl
