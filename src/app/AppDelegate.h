#pragma once

#include "notation/GameRecord.h"

#include <optional>

#include "engine/Director.h"
#include "scenes/NoticeBanner.h"

namespace rl::app {

// The application delegate the shell calls at launch and on every trip to the background.
// The shell has set the frame size and the asset root before launch.
class AppDelegate {
public:
    static constexpr float kDesignWidth = 1440;
    static constexpr float kDesignHeight = 2560;
    static constexpr float kFrameInterval = 1.0f / 60;
    // Seconds a resized window rests before its board screen is laid out again.
    static constexpr float kRelayoutDelay = 0.3f;

    AppDelegate() = default;
    // Stops stepping the notices it owns.
    virtual ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // Frame interval, view policy, asset lookup folders (the opening book's too), the
    // locale's language hint (applied at the first frame), the notices for the player
    // (stepped every frame), then the loading screen.
    virtual bool applicationDidFinishLaunching();
    // Stops the frame loop, pauses all sound and has the running game screen (the layer
    // named "MAIN_SCENE_LAYER", when it is one) save its game.
    virtual void applicationDidEnterBackground();
    // Restarts the frame loop and resumes the sound.
    virtual void applicationWillEnterForeground();

    // Opens the record in review over the menu the first time the menu shows (--open).
    // Called before applicationDidFinishLaunching.
    void openRecordOnMenu(const notation::GameRecord& record) { recordToOpen_ = record; }

    // The window was resized: the view follows the new frame with the policy chosen again.
    virtual void applicationDidChangeFrameSize(Size frame);

    // Fixed width for frames at least as tall as 9:16 (1080×1920 included), show-all for
    // wider ones.
    static ResolutionPolicy choosePolicy(Size frame);

private:
    scenes::NoticeBanner notices_;
    std::optional<notation::GameRecord> recordToOpen_;
};

} // namespace rl::app
