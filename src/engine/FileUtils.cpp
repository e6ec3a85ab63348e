/*
 * Finds asset files by trying folders in turn, reads them whole, and supplies a folder for
 * writing. The existence test and both readers go through fullPathForFilename, whose empty result
 * for an unknown name becomes an empty container in readWhole, so callers cannot tell a missing
 * file from an empty one. Found paths are not cached, so a changed root or search list counts from
 * the next lookup.
 */
#include "engine/FileUtils.h"

#include "log/Log.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace rl {

namespace {

// The error_code form reports a failed query as false instead of throwing. Folders give false too.
bool isRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

template <class Container> Container readWhole(const std::string& path) {
    Container out;
    if (path.empty()) {
        return out;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return out;
    }
    in.seekg(0, std::ios::end);
    auto size = in.tellg();
    in.seekg(0, std::ios::beg);
    // tellg gives -1 on failure, so this covers both that and an empty file. The second resize
    // keeps what was really read: if 100 bytes were expected and 80 came, 80 remain.
    if (size > 0) {
        out.resize(static_cast<size_t>(size));
        in.read(reinterpret_cast<char*>(out.data()), size);
        out.resize(static_cast<size_t>(in.gcount()));
    }
    return out;
}

} // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::setAssetRoot(const std::string& dir) {
    assetRoot_ = dir;
}

const std::string& FileUtils::getAssetRoot() const {
    return assetRoot_;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& dirs) {
    searchPaths_ = dirs;
}

void FileUtils::addSearchPath(const std::string& dir) {
    searchPaths_.push_back(dir);
}

const std::vector<std::string>& FileUtils::getSearchPaths() const {
    return searchPaths_;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) {
        return {};
    }
    fs::path file(name);
    if (file.is_absolute()) {
        return isRegularFile(file) ? name : std::string();
    }
    fs::path root(assetRoot_);
    // The asset root itself is searched last, so names that carry their own folder
    // ("fonts/arial.ttf") resolve whatever the search list holds.
    for (const auto& dir : searchPaths_) {
        fs::path folder(dir);
        // With root "assets", folder "hd" and file "a.png" this gives "assets/hd/a.png"; an
        // absolute folder "/data" gives "/data/a.png".
        fs::path candidate = (folder.is_absolute() ? folder : root / folder) / file;
        if (isRegularFile(candidate)) {
            return candidate.lexically_normal().string();
        }
    }
    fs::path candidate = root / file;
    if (isRegularFile(candidate)) {
        return candidate.lexically_normal().string();
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    return readWhole<std::string>(fullPathForFilename(name));
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& name) const {
    return readWhole<std::vector<unsigned char>>(fullPathForFilename(name));
}

std::string FileUtils::getWritablePath() const {
    // Falls back to the current working directory when no folder was set.
    std::string dir = writablePath_.empty() ? fs::current_path().string() : writablePath_;
    if (dir.back() != '/') {
        dir.push_back('/');
    }
    std::error_code error;
    fs::create_directories(dir, error);
    // A failure is only logged and the path is returned all the same, so callers must check their
    // own writes.
    if (error) {
        ENGINE_LOG("FileUtils: cannot create writable folder %s: %s", dir.c_str(),
                   error.message().c_str());
    }
    return dir;
}

void FileUtils::setWritablePath(const std::string& dir) {
    writablePath_ = dir;
}

} // namespace rl
