#pragma once

#include "AssetWriter.h"

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// A free font shipped as fonts/<name>.ttf with its licence beside it.
struct FontSource {
    std::string name;
    std::filesystem::path file;
    std::filesystem::path licence;
};

// Each adds the jobs that write one family of assets.
void addBoardJobs(std::vector<Job>& jobs); // boards, thumbnails, pieces, suggestion dots
void addMarkJobs(std::vector<Job>& jobs);  // move marks and the check burst
void addUiJobs(std::vector<Job>& jobs);    // every interface image
void addSoundJobs(std::vector<Job>& jobs); // the five sound effects
void addIconJobs(std::vector<Job>& jobs);  // the application icon in the desktop's sizes
void addFontJobs(std::vector<Job>& jobs, const std::vector<FontSource>& fonts);

} // namespace assetgen
