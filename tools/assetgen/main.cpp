// riverline-assets: generates the game's images, sounds and fonts from code.
//
//   riverline-assets --out DIR [--font NAME FILE LICENCE]...   write every asset under DIR
//   riverline-assets --contact-sheet OUT.png [--assets DIR]      one sheet of every image
//
// The output depends only on this program and the Debian fonts it is given: two runs write
// the same bytes.
#include "ContactSheet.h"
#include "Jobs.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#ifndef RIVERLINE_DEFAULT_ASSET_DIR
#define RIVERLINE_DEFAULT_ASSET_DIR "assets"
#endif

namespace {

int usage() {
    std::fprintf(stderr, "usage: riverline-assets --out DIR [--font NAME FILE LICENCE]...\n"
                         "       riverline-assets --contact-sheet OUT.png [--assets DIR]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    using namespace assetgen;
    std::string out, sheet, assets = RIVERLINE_DEFAULT_ASSET_DIR;
    std::vector<FontSource> fonts;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--contact-sheet" && i + 1 < argc) {
            sheet = argv[++i];
        } else if (arg == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (arg == "--font" && i + 3 < argc) {
            fonts.push_back({argv[i + 1], argv[i + 2], argv[i + 3]});
            i += 3;
        } else {
            return usage();
        }
    }
    try {
        if (!sheet.empty())
            return writeContactSheet(assets, sheet) ? 0 : 1;
        if (out.empty())
            return usage();
        std::vector<Job> jobs;
        addBoardJobs(jobs);
        addMarkJobs(jobs);
        addUiJobs(jobs);
        addSoundJobs(jobs);
        addIconJobs(jobs);
        addFontJobs(jobs, fonts);
        AssetWriter writer(out);
        // The books folder is filled by the opening-book tool.
        std::filesystem::create_directories(std::filesystem::path(out) / "books");
        runJobs(jobs, writer, 4);
        std::printf("riverline-assets: %zu files in %s\n", writer.count(), out.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "riverline-assets: %s\n", e.what());
        return 1;
    }
    return 0;
}
