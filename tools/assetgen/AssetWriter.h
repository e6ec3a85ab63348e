#pragma once

#include "Canvas.h"

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace assetgen {

// Writes generated files under the asset root, into the lookup folders ("image/ui",
// "sounds", ...). Safe to call from several threads.
class AssetWriter {
public:
    explicit AssetWriter(std::filesystem::path root);

    void png(const std::string& folder, const std::string& name, const Canvas& canvas);
    void jpeg(const std::string& folder, const std::string& name, const Canvas& canvas);
    void bytes(const std::string& folder, const std::string& name,
               const std::vector<unsigned char>& data);
    void copy(const std::string& folder, const std::string& name,
              const std::filesystem::path& from);

    // Number of files written so far.
    size_t count() const;

private:
    std::filesystem::path prepare(const std::string& folder, const std::string& name);

    std::filesystem::path root_;
    mutable std::mutex mutex_;
    size_t count_ = 0;
};

// One unit of generation work; units are independent and may run in any order.
using Job = std::function<void(AssetWriter&)>;

// Runs the jobs on `threads` threads; the first exception is rethrown after all have ended.
void runJobs(const std::vector<Job>& jobs, AssetWriter& writer, unsigned threads);

} // namespace assetgen
