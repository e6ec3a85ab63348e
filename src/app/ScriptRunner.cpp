#include "app/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace rl::app {

namespace {

std::string trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) {
        return {};
    }
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

template <class T> bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

} // namespace

bool ScriptRunner::fail(int line, const std::string& message) {
    error_ = name_ + ":" + std::to_string(line) + ": " + message;
    return false;
}

int ScriptRunner::framesFor(double seconds, float interval) {
    if (seconds <= 0 || interval <= 0) {
        return 0;
    }
    // A small slack keeps 0.5 s at 1/60 s at 30 frames despite rounding.
    return std::max(1, static_cast<int>(std::ceil(seconds / interval - 1e-4)));
}

bool ScriptRunner::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        name_ = path;
        return fail(0, "cannot read the script");
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

bool ScriptRunner::parse(const std::string& text, const std::string& name) {
    name_ = name;
    commands_.clear();
    error_.clear();
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    using Kind = ScriptCommand::Kind;
    while (std::getline(lines, raw)) {
        ++number;
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        size_t space = line.find_first_of(" \t");
        std::string word = line.substr(0, space);
        std::string rest = space == std::string::npos ? "" : trim(line.substr(space));
        ScriptCommand command;
        command.line = number;
        if (word == "wait") {
            command.kind = Kind::Wait;
            if (!parseNumber(rest, command.seconds) || command.seconds < 0) {
                return fail(number, "wait wants SECONDS, got \"" + rest + "\"");
            }
        } else if (word == "frames") {
            command.kind = Kind::Frames;
            if (!parseNumber(rest, command.frames) || command.frames < 0) {
                return fail(number, "frames wants a count, got \"" + rest + "\"");
            }
        } else if (word == "tap") {
            command.kind = Kind::Tap;
            std::istringstream args(rest);
            std::string x, y, extra;
            args >> x >> y >> extra;
            if (!parseNumber(x, command.point.x) || !parseNumber(y, command.point.y) ||
                !extra.empty()) {
                return fail(number, "tap wants X Y in design coordinates, got \"" + rest + "\"");
            }
        } else if (word == "tap-text" || word == "tap-image" || word == "shot") {
            command.kind = word == "tap-text"    ? Kind::TapText
                           : word == "tap-image" ? Kind::TapImage
                                                 : Kind::Shot;
            if (rest.empty()) {
                return fail(number, word + " needs an argument");
            }
            command.text = rest;
        } else if (word == "key") {
            command.kind = Kind::KeyBack;
            if (rest != "back") {
                return fail(number, "unknown key \"" + rest + "\" (only \"back\")");
            }
        } else if ((word == "background" || word == "foreground" || word == "quit") &&
                   rest.empty()) {
            command.kind = word == "background"   ? Kind::Background
                           : word == "foreground" ? Kind::Foreground
                                                  : Kind::Quit;
        } else {
            return fail(number, "unknown command \"" + line + "\"");
        }
        commands_.push_back(std::move(command));
    }
    return true;
}

bool ScriptRunner::run(ScriptHost& host) {
    using Kind = ScriptCommand::Kind;
    quit_ = false;
    for (const ScriptCommand& c : commands_) {
        if (host.hasEnded()) {
            return true;
        }
        Vec2 target = c.point;
        switch (c.kind) {
        case Kind::Wait:
            host.runFrames(framesFor(c.seconds, host.frameInterval()));
            break;
        case Kind::Frames:
            host.runFrames(c.frames);
            break;
        case Kind::TapText:
            if (!host.findText(c.text, target)) {
                return fail(c.line, "no visible label or button shows \"" + c.text + "\"");
            }
            host.tap(target);
            host.runFrames(1);
            break;
        case Kind::TapImage:
            if (!host.findImage(c.text, target)) {
                return fail(c.line, "no visible sprite or button shows image \"" + c.text + "\"");
            }
            host.tap(target);
            host.runFrames(1);
            break;
        case Kind::Tap:
            host.tap(target);
            host.runFrames(1);
            break;
        case Kind::KeyBack:
            host.pressBack();
            host.runFrames(1);
            break;
        case Kind::Background:
            host.enterBackground();
            break;
        case Kind::Foreground:
            host.enterForeground();
            break;
        case Kind::Shot:
            if (!host.screenshot(c.text)) {
                return fail(c.line, "cannot write screenshot \"" + c.text + "\"");
            }
            break;
        case Kind::Quit:
            quit_ = true;
            return true;
        }
    }
    return true;
}

} // namespace rl::app
