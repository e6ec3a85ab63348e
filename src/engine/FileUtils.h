#pragma once

#include <string>
#include <vector>

namespace rl {

// Asset lookup and the writable folder. Search folders are tried in order; a relative
// folder is taken under the asset root. Main thread, except the read-only lookups, which
// worker threads may call once the search path is set up.
class FileUtils {
public:
    static FileUtils* getInstance();

    void setAssetRoot(const std::string& dir);
    const std::string& getAssetRoot() const;
    void setSearchPaths(const std::vector<std::string>& dirs);
    void addSearchPath(const std::string& dir);
    const std::vector<std::string>& getSearchPaths() const;

    // Full path of the first search folder that holds the file (an absolute name is
    // taken as it is when it exists); empty when none does.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // Whole file; empty when missing.
    std::string getStringFromFile(const std::string& name) const;
    std::vector<unsigned char> getDataFromFile(const std::string& name) const;

    // Ends with '/'. Created when it does not exist.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& dir);

private:
    FileUtils() = default;
    std::string assetRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

} // namespace rl
