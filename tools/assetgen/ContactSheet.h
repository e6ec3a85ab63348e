#pragma once

#include <filesystem>

namespace assetgen {

// Writes one PNG showing every .png and .jpg under `assets` (sorted by path), each scaled
// into a tile with its file name underneath. Returns false when nothing was found.
bool writeContactSheet(const std::filesystem::path& assets, const std::filesystem::path& out);

} // namespace assetgen
