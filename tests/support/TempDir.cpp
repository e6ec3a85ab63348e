/*
 * Creates a uniquely named folder on construction and deletes it on destruction.
 */
#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace rl::test {

TempDir::TempDir(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        throw std::runtime_error("mkdtemp failed for " + pattern);
    }
    path_ = buffer.data();
}

TempDir::~TempDir() {
    // Taking an error_code keeps a failed removal from throwing out of the destructor.
    std::error_code error;
    fs::remove_all(path_, error);
}

std::string TempDir::write(const std::string& relative, const std::string& contents) const {
    fs::path full = fs::path(path_) / relative;
    fs::create_directories(full.parent_path());
    // The temporary stream closes at the end of this statement, before the path is returned.
    std::ofstream(full, std::ios::binary) << contents;
    return full.string();
}

} // namespace rl::test
