#include "Jobs.h"

#include <stdexcept>

namespace assetgen {

// Each font goes to fonts/<name>.ttf with its Debian licence as fonts/<name>-LICENSE.txt.
void addFontJobs(std::vector<Job>& jobs, const std::vector<FontSource>& fonts) {
    for (const FontSource& font : fonts) {
        jobs.push_back([font](AssetWriter& out) {
            if (!std::filesystem::exists(font.file) || !std::filesystem::exists(font.licence))
                throw std::runtime_error("missing font or licence: " + font.file.string());
            out.copy("fonts", font.name + ".ttf", font.file);
            out.copy("fonts", font.name + "-LICENSE.txt", font.licence);
        });
    }
}

} // namespace assetgen
