// The script parser: any text is either refused with "NAME:LINE: message" or parsed into
// commands that run on a host that only counts frames.
#include "FuzzTarget.h"

#include "app/ScriptRunner.h"

#include <cmath>
#include <string>

namespace {

// Stands in for a real screen: every lookup succeeds at once with the same point and input calls
// do nothing, so how a run goes depends on the script text and not on any scene.
class CountingHost : public rl::app::ScriptHost {
public:
    void runFrames(int n) override {
        fuzzCheck(n >= 0, "a script never runs a negative number of frames");
        frames += n;
    }
    float frameInterval() const override { return 1.0f / 60.0f; }
    void tap(rl::Vec2) override {}
    bool findText(const std::string&, rl::Vec2& design) override {
        design = {10, 10};
        return true;
    }
    bool findImage(const std::string&, rl::Vec2& design) override {
        design = {10, 10};
        return true;
    }
    bool findName(const std::string&, rl::Vec2& design) override {
        design = {10, 10};
        return true;
    }
    // No board on screen: `move` and `fen` fail as they do before a game starts.
    BoardOnScreen* boardOnScreen() override { return nullptr; }
    void printLine(const std::string&) override {}
    void drag(rl::Vec2, rl::Vec2) override {}
    void pressBack() override {}
    void pressKey(int, unsigned) override {}
    void enterBackground() override {}
    void enterForeground() override {}
    bool screenshot(const std::string&) override { return true; }
    // The host never ends the run, so the runner has to stop by itself once its commands are used
    // up.
    bool hasEnded() const override { return false; }

    long long frames = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    rl::app::ScriptRunner runner;
    if (!runner.parse(text, "fuzz")) {
        // rfind with position 0 matches only at the start of the message; "fuzz" is the name
        // handed to parse. The line number after it is not checked.
        fuzzCheck(runner.error().rfind("fuzz:", 0) == 0, "a refused script names FILE:LINE");
        return 0;
    }
    for (const rl::app::ScriptCommand& command : runner.commands()) {
        // Both bounds are needed: a NaN fails either comparison and an infinity fails the upper
        // one, so the range test also proves the value finite.
        fuzzCheck(command.seconds >= 0 && command.seconds <= rl::app::kMaxScriptSeconds,
                  "an accepted time is finite and within the limit");
        fuzzCheck(command.frames >= 0 && command.frames <= rl::app::kMaxScriptFrames,
                  "an accepted frame count is within the limit");
        fuzzCheck(std::abs(command.point.x) <= rl::app::kMaxScriptCoordinate &&
                      std::abs(command.point.y) <= rl::app::kMaxScriptCoordinate,
                  "an accepted point is finite and within the limit");
    }
    CountingHost host;
    // No outcome is checked, since an accepted script may still fail, as `move` does without a
    // board; the run only has to return without breaking a check.
    runner.run(host);
    return 0;
}
