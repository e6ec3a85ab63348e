#pragma once

#include "engine/Types.h"

#include <string>
#include <vector>

namespace rl::app {

// What a script drives: the running app (AppShell) or a test fixture.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // Runs n frames of the animation interval each.
    virtual void runFrames(int n) = 0;
    virtual float frameInterval() const = 0;
    // A touch that begins and ends at one design point, delivered on the next frame.
    virtual void tap(Vec2 design) = 0;
    // Centre of the topmost visible Label or Button title showing the text, or the topmost
    // visible Sprite or Button showing the image; false when there is none.
    virtual bool findText(const std::string& text, Vec2& design) = 0;
    virtual bool findImage(const std::string& name, Vec2& design) = 0;
    virtual void pressBack() = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    virtual bool screenshot(const std::string& path) = 0;
    // True once the app has ended (the last scene was popped); the script stops there.
    virtual bool hasEnded() const = 0;
};

// One line of a script.
struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        Tap,
        TapText,
        TapImage,
        KeyBack,
        Background,
        Foreground,
        Shot,
        Quit
    };
    Kind kind = Kind::Frames;
    int line = 0;
    double seconds = 0;
    int frames = 0;
    Vec2 point;
    std::string text; // tap-text, tap-image, shot
};

// The script language, one command per line; blank lines and '#' comments are skipped:
//   wait SECONDS | frames N | tap X Y | tap-text TEXT | tap-image NAME | key back |
//   background | foreground | shot FILE.png | quit
// A tap is followed by one frame so that it is delivered. An error (unknown command, bad
// argument, target not found, screenshot failure) stops the run with "file:line: message".
class ScriptRunner {
public:
    // Parses the whole script first, so a typo on the last line stops it before it starts.
    bool load(const std::string& path);
    bool parse(const std::string& text, const std::string& name);
    // Runs the loaded commands. True when they all ran (or `quit` was reached).
    bool run(ScriptHost& host);

    bool quitRequested() const { return quit_; }
    const std::string& error() const { return error_; }
    const std::vector<ScriptCommand>& commands() const { return commands_; }

    // Frames that `wait SECONDS` runs at the given interval (at least one for seconds > 0).
    static int framesFor(double seconds, float interval);

private:
    bool fail(int line, const std::string& message);

    std::string name_;
    std::vector<ScriptCommand> commands_;
    std::string error_;
    bool quit_ = false;
};

} // namespace rl::app
