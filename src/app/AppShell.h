#pragma once

#include "notation/GameRecord.h"

#include "app/AppDelegate.h"
#include "app/AppOptions.h"
#include "app/InputMapper.h"
#include "app/PointerCursor.h"
#include "app/ScriptRunner.h"
#include "app/StopSignals.h"
#include "app/WindowPlacement.h"
#include "engine/SdlRenderer.h"
#include "platform/InstanceLock.h"

#include <cstdio>
#include <memory>
#include <optional>

union SDL_Event;

namespace rl::app {

// The desktop host: sets up SDL, the render target, the file and store services and the
// Director, launches the delegate and runs the frame loop, in a window or headless.
// Headless: the 720×1280 offscreen target, dt = the frame interval, no sleeping; each frame
// first lets the image loader finish what it was asked.
// Window: mouse and touch become touches in design coordinates, Escape, Backspace and
// the Android back key the back key, minimise/restore background/foreground.
// One run per data folder (platform::InstanceLock); headless, Ctrl-C, SIGTERM and SIGHUP
// end the run as closing the window does (StopSignals), the game saved first. A frame that
// would draw nothing new is not drawn, and left to itself the loop then sleeps on events
// until a timer is due (IdleWait.h). The window opens where it last was (WindowPlacement.h),
// and F11 toggles full screen.
class AppShell : public ScriptHost {
public:
    explicit AppShell(AppOptions options);
    ~AppShell() override;

    // The process exit code: 0 on a normal end, 1 when start-up fails (another run holds the
    // data folder), a screenshot cannot be written, the game could not be saved or a script's
    // expectation failed, 2 on a bad option, a bad script or an asset root without the
    // game's assets, 128 + the signal for a script a stop signal interrupted.
    int run();

    // ScriptHost.
    void runFrames(int n) override;
    float frameInterval() const override;
    void tap(Vec2 design) override;
    bool findText(const std::string& text, Vec2& design) override;
    bool findImage(const std::string& name, Vec2& design) override;
    bool findName(const std::string& name, Vec2& design) override;
    BoardOnScreen* boardOnScreen() override;
    void printLine(const std::string& line) override;
    void drag(Vec2 from, Vec2 to) override;
    void pressBack() override;
    void pressKey(int key, unsigned modifiers) override;
    void enterBackground() override;
    void enterForeground() override;
    bool screenshot(const std::string& path) override;
    bool hasEnded() const override;

private:
    bool setUp();
    void tearDown();
    void openWindow();
    void noteWindowPlace();
    void rememberWindow();
    void toggleFullscreen();
    // One frame: window events, then the Director's step; paced in a window.
    void frame(float dt);
    void pollEvents();
    void handleEvent(const SDL_Event& event);
    Vec2 windowToDesign(float x, float y) const;
    bool frameLimitReached() const;
    void runUntilEnd();
    // Takes the data folder for this run; false (with the message said) when another run
    // holds it.
    bool lockDataFolder();
    // Runs the script of --script; its exit code.
    int runScript();
    // How long the window may sleep on events before the next frame (0: keep the pace).
    double restSeconds() const;

    AppOptions options_;
    // The record of --open, read before the game starts.
    std::optional<notation::GameRecord> recordToOpen_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<AppDelegate> delegate_;
    bool sdlStarted_ = false;
    bool quit_ = false;
    bool background_ = false;
    InputMapper input_;
    // A window's system cursor (none headless).
    std::unique_ptr<PointerCursor> cursor_;
    std::unique_ptr<platform::InstanceLock> dataLock_;
    // Headless only (a window gets SDL's quit event instead).
    std::unique_ptr<StopSignals> stopSignals_;
    uint64_t lastTicks_ = 0;
    bool restAllowed_ = false;
    // The window's normal rectangle, stored at the end unless --window chose the size.
    ScreenRect normalWindow_;
    bool rememberWindow_ = false;
    // Where a script's answers go while it runs (standard output as the process got it).
    std::FILE* scriptOut_ = nullptr;
};

} // namespace rl::app
