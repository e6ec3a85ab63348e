#pragma once

#include "engine/Types.h"

#include <istream>
#include <string>

namespace rl::app {

// One line of a script.
struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        Tap,
        TapText,
        TapImage,
        TapName,
        KeyBack,
        Key,
        Background,
        Foreground,
        Shot,
        Quit,
        Move,
        Drag,
        Expect,
        ExpectNot,
        WaitUntil,
        Fen,
        Clipboard
    };
    // What expect, expect-not and wait-until look for.
    enum class Target { Text, Image, Name };

    Kind kind = Kind::Frames;
    int line = 0;
    double seconds = 0; // wait; wait-until's patience
    int frames = 0;
    Vec2 point;
    Target target = Target::Text;
    std::string text; // tap-*, shot, expect's X, move's ICCS text, the clipboard's text
    int fromCol = 0, fromRow = 0, toCol = 0, toRow = 0; // move, board rows
    int key = 0;                                        // key: an EventKeyboard key code
    unsigned modifiers = 0;                             // key: EventKeyboard modifier bits
};

// The limits a script line must keep: longer lines (a binary file, /dev/zero) and numbers
// out of range are refused rather than read or run.
constexpr std::size_t kMaxScriptLine = 4096;
constexpr double kMaxScriptSeconds = 24 * 3600;
constexpr int kMaxScriptFrames = 10'000'000;
constexpr double kMaxScriptCoordinate = 100'000;
constexpr double kDefaultWaitUntilSeconds = 10;

// Parses one line. Returns false with a message (no file or line) for a line that is not a
// command; sets skip for a blank line or a '#' comment.
bool parseScriptLine(const std::string& raw, ScriptCommand& command, bool& skip,
                     std::string& error);

// Reads one line of at most kMaxScriptLine characters (the '\n' dropped). End: nothing
// left to read; TooLong: the line was cut at the limit (the rest stays unread).
enum class ScriptLineRead { Line, End, TooLong };
ScriptLineRead readScriptLine(std::istream& in, std::string& line);

} // namespace rl::app
