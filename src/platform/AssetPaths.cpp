/*
 * Holds the fixed list of asset subfolders, built on the first call and shared by reference
 * afterwards. Its order matters when the same file name exists in several folders.
 */
#include "platform/AssetPaths.h"

namespace rl::platform {

const std::vector<std::string>& assetSearchPaths() {
    static const std::vector<std::string> paths = {
        "sounds",        "image",         "image/chess_boards", "image/demo_img",
        "image/effect",  "image/piece_1", "image/piece_3",      "image/piece_2",
        "image/piece_4", "image/piece_5", "image/piece_6",      "image/ui",
        "fonts",         "books",
    };
    return paths;
}

} // namespace rl::platform
