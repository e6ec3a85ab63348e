#pragma once

#include <string>

namespace rl::test {

// A fresh folder under the system temp folder, removed with everything in it when the
// object goes.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "riverline-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Ends without '/'.
    const std::string& path() const { return path_; }
    std::string file(const std::string& relative) const { return path_ + "/" + relative; }
    // Writes a file (creating its folders) and returns its full path.
    std::string write(const std::string& relative, const std::string& contents) const;

private:
    std::string path_;
};

} // namespace rl::test
