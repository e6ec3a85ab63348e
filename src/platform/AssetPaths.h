#pragma once

#include <string>
#include <vector>

namespace rl::platform {

// The folders under the asset root in which bare file names are looked up, in order.
// The piece folders stand in the order 1, 3, 2, 4, 5, 6.
const std::vector<std::string>& assetSearchPaths();

} // namespace rl::platform
