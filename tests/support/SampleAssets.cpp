/*
 * Builds a throwaway asset root with one font and one button image.
 */
#include "SampleAssets.h"

#include "TestImages.h"

#include <filesystem>

namespace rl::test {

SampleAssets::SampleAssets() {
    // copy_file creates no folders, whereas writeSolidPng makes its own.
    std::filesystem::create_directories(root.file("fonts"));
    std::filesystem::copy_file(systemFontPath(), root.file("fonts/arial.ttf"));
    writeSolidPng(root.file("image/ui/button_frame_1.png"), 600, 200, kButtonColor);
}

} // namespace rl::test
