#pragma once

#include "TempDir.h"
#include "engine/Types.h"

namespace rl::test {

// A tiny asset root for shell tests that must not depend on the generated game art:
// fonts/arial.ttf (a system font) and image/ui/button_frame_1.png (a solid 600×200 button).
struct SampleAssets {
    static constexpr Color4B kButtonColor{30, 90, 160, 255};
    SampleAssets();
    TempDir root{"riverline-assets"};
};

} // namespace rl::test
