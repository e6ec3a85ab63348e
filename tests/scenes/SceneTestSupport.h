#pragma once

#include "HeadlessApp.h"
#include "TempDir.h"

#include <functional>
#include <string>
#include <vector>

namespace scenetest {

// Runs frames, letting the image loader finish between them, until `done` holds (true) or
// `maxFrames` have run (false). The loader decodes in real time; waiting for it keeps the
// frame count independent of the machine's speed.
bool runUntil(rl::test::HeadlessApp& app, const std::function<bool()>& done, int maxFrames = 600);

// A copy of the build's asset tree made of links, without the named files.
class AssetsWithout {
public:
    explicit AssetsWithout(const std::vector<std::string>& missing);
    const std::string& root() const { return dir_.path(); }

private:
    rl::test::TempDir dir_{"riverline-assets"};
};

} // namespace scenetest
