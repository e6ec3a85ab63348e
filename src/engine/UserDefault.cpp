#include "engine/UserDefault.h"

#include "engine/FileUtils.h"
#include "log/Log.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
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
            bool complete =
                pos == text.size() && std::string(line->substr(4)) == std::to_string(values.size());
            return complete ? std::optional(std::move(values)) : std::nullopt;
        }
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

// The whole file with plain I/O; nullopt when it cannot be read.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return text;
}

// Moves the store to "<path>.corrupt" after shifting the copies already kept there one
// number up, so that no earlier copy is overwritten; only the oldest beyond the limit goes.
std::string keepAside(const std::string& path) {
    const std::string aside = path + ".corrupt";
    auto copy = [&](int n) { return n == 0 ? aside : aside + "." + std::to_string(n); };
    std::error_code error;
    std::filesystem::remove(copy(UserDefault::KEPT_COPIES - 1), error);
    for (int n = UserDefault::KEPT_COPIES - 2; n >= 0; --n) {
        if (std::filesystem::exists(copy(n), error)) {
            std::filesystem::rename(copy(n), copy(n + 1), error);
        }
    }
    std::filesystem::rename(path, aside, error);
    if (error) {
        ENGINE_LOG("UserDefault: cannot move %s aside: %s", path.c_str(), error.message().c_str());
    }
    return aside;
}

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
        slot.reset(new UserDefault());
    }
    return slot.get();
}

void UserDefault::destroyInstance() {
    instanceSlot().reset();
}

std::string UserDefault::storePath() {
    return FileUtils::getInstance()->getWritablePath() + kFileName;
}

void UserDefault::setBeforeRenameHook(std::function<void()> hook) {
    beforeRenameHook() = std::move(hook);
}

UserDefault::UserDefault() {
    load();
}

void UserDefault::load() {
    std::string path = storePath();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return;
    }
    const std::optional<std::string> text = readFile(path);
    if (!text) {
        ENGINE_LOG("UserDefault: cannot read %s", path.c_str());
    } else if (auto values = parse(*text)) {
        values_ = std::move(*values);
        return;
    }
    const std::string aside = keepAside(path);
    ENGINE_LOG("UserDefault: store %s is unreadable; kept as %s, starting empty", path.c_str(),
               aside.c_str());
}

// Temp file, fsync, rename over the store, fsync of the folder: a reader sees either the
// old file or the new one, never a part of either.
bool UserDefault::save() {
    const std::string path = storePath();
    const std::string temp = path + ".tmp";
    const std::string data = serialize(values_);
    auto failed = [&](const std::string& what, int reason) {
        lastWriteError_ = what + ": " + std::strerror(reason);
        ENGINE_LOG("UserDefault: %s", lastWriteError_.c_str());
        ::unlink(temp.c_str());
        return false;
    };
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return failed("cannot write " + temp, errno);
    }
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    int reason = ok ? 0 : errno;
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
    values_[key] = value;
    return save();
}

bool UserDefault::getBoolForKey(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return fallback;
    }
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
    if (end == it->second.c_str() || *end != '\0' || errno == ERANGE || value < INT32_MIN ||
        value > INT32_MAX) {
        return fallback;
    }
    return static_cast<int>(value);
}

bool UserDefault::setIntegerForKey(const std::string& key, int value) {
    return setStringForKey(key, std::to_string(value));
}

bool UserDefault::flush() {
    return save();
}

} // namespace rl
