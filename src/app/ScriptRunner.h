#pragma once

#include "app/ScriptParser.h"
#include "engine/Types.h"

#include <istream>
#include <string>
#include <vector>

class BoardOnScreen;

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
    // Centre of the topmost visible Label or Button title showing the text, the topmost
    // visible Sprite or Button showing the image, or the topmost visible node of the name;
    // false when there is none.
    virtual bool findText(const std::string& text, Vec2& design) = 0;
    virtual bool findImage(const std::string& name, Vec2& design) = 0;
    virtual bool findName(const std::string& name, Vec2& design) = 0;
    // The board of the running screen, or null when it shows none.
    virtual BoardOnScreen* boardOnScreen() = 0;
    // One line of the script's answers (fen) on standard output.
    virtual void printLine(const std::string& line) = 0;
    // Presses at `from`, moves the pointer to `to` in steps, one frame after each, and lets
    // go there, as a mouse drag would.
    virtual void drag(Vec2 from, Vec2 to) = 0;
    virtual void pressBack() = 0;
    // Presses and releases a key (an EventKeyboard key code) with the modifier bits held.
    virtual void pressKey(int key, unsigned modifiers) = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    virtual bool screenshot(const std::string& path) = 0;
    // True once the app has ended (the last scene was popped); the script stops there.
    virtual bool hasEnded() const = 0;
};

// The script language, one command per line; blank lines and '#' comments are skipped:
//   wait SECONDS | frames N | tap X Y | tap-text TEXT | tap-image NAME | tap-name NAME |
//   key back | key [ctrl+|shift+|alt+]NAME | drag ICCS | background | foreground | shot FILE.png | quit | move ICCS |
//   expect text|image|name X | expect-not text|image|name X |
//   wait-until text|image|name X [SECONDS] | fen
// A tap is followed by one frame so that it is delivered. A failure stops the run with
// "file:line: message" and an exit code: 2 for a bad script (a line that is not a command,
// a tap target that is not on screen), 1 for a failed expectation (expect, expect-not,
// wait-until, move) or a picture that could not be written.
class ScriptRunner {
public:
    static constexpr int kDone = 0;
    static constexpr int kExpectationFailed = 1;
    static constexpr int kBadScript = 2;

    // Reads and parses the whole script first, so a typo on the last line stops it before
    // it starts. Refuses a folder, an unreadable file and over-long lines.
    bool load(const std::string& path);
    bool parse(const std::string& text, const std::string& name);
    // Runs the loaded commands. True when they all ran (or `quit` was reached).
    bool run(ScriptHost& host);
    // Parses and runs each line as it arrives (standard input driven by another program).
    // When the game ends under it, a command that was already sent fails the run as in
    // run(); input not yet sent is not waited for.
    bool runStream(std::istream& in, const std::string& name, ScriptHost& host);

    bool quitRequested() const { return quit_; }
    const std::string& error() const { return error_; }
    // The process exit code of the last load, parse or run.
    int exitCode() const { return exitCode_; }
    const std::vector<ScriptCommand>& commands() const { return commands_; }

    // Frames that `wait SECONDS` runs at the given interval (at least one for seconds > 0).
    static int framesFor(double seconds, float interval);

private:
    bool fail(int line, const std::string& message, int code = kBadScript);
    // A new script under `name`: no commands, no error.
    void start(const std::string& name);
    bool parseLines(std::istream& in);
    bool parseLine(ScriptLineRead read, const std::string& line, int number, ScriptCommand& command,
                   bool& skip);
    // Runs one command; false (with the error set) when it failed.
    bool execute(const ScriptCommand& command, ScriptHost& host);
    bool isVisible(ScriptHost& host, ScriptCommand::Target target, const std::string& text);
    bool waitUntil(const ScriptCommand& command, ScriptHost& host);
    bool move(const ScriptCommand& command, ScriptHost& host);
    bool dragMove(const ScriptCommand& command, ScriptHost& host);
    // Runs frames until the board on screen shows another placement than `before`.
    bool framesUntilShown(const ScriptCommand& command, ScriptHost& host,
                          const std::string& before);

    std::string name_;
    std::vector<ScriptCommand> commands_;
    std::string error_;
    int exitCode_ = kDone;
    bool quit_ = false;
};

} // namespace rl::app
