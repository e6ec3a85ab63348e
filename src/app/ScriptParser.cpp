/*
 * Reads a script's text and turns it into commands, one per line. readScriptLine() takes a raw
 * line off the stream with a cap on its length, and parseScriptLine() trims it, splits off the
 * first word and checks the rest against what that word needs. The helpers above them parse keys,
 * numbers and targets. Failures are reported by return value with a message in error, and the
 * command may then be half filled, so it must be used only after a true result with skip false.
 */
#include "app/ScriptParser.h"

#include "engine/EventKeyboard.h"
#include "game/Iccs.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>
#include <utility>

namespace rl::app {

namespace {

// "ctrl+z", "shift+f3", "home": the key's code and the modifier bits before it.
bool parseKeyName(std::string name, int& key, unsigned& modifiers) {
    using rl::EventKeyboard;
    modifiers = 0;
    // Lowercasing makes "Ctrl+Z" and "ctrl+z" the same key. The cast matters because tolower() is
    // undefined for negative char values.
    for (char& c : name) {
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    const std::pair<const char*, unsigned> prefixes[] = {{"ctrl+", EventKeyboard::MOD_CTRL},
                                                         {"shift+", EventKeyboard::MOD_SHIFT},
                                                         {"alt+", EventKeyboard::MOD_ALT}};
    // Prefixes may come in any order, so passes repeat until one strips nothing: "shift+ctrl+z"
    // loses "shift+" in the first pass and "ctrl+" in the second, leaving "z" with both bits set.
    for (bool found = true; found;) {
        found = false;
        for (const auto& [prefix, bit] : prefixes) {
            if (name.rfind(prefix, 0) == 0) {
                modifiers |= bit;
                name = name.substr(std::string(prefix).size());
                found = true;
            }
        }
    }
    using Key = EventKeyboard::KeyCode;
    const std::pair<const char*, Key> named[] = {
        {"left", Key::KEY_LEFT_ARROW}, {"right", Key::KEY_RIGHT_ARROW}, {"up", Key::KEY_UP_ARROW},
        {"down", Key::KEY_DOWN_ARROW}, {"home", Key::KEY_HOME},         {"end", Key::KEY_END}};
    for (const auto& [text, code] : named) {
        if (name == text) {
            key = int(code);
            return true;
        }
    }
    // The length test separates the letter "f" from function keys such as "f3", which are handled
    // below.
    if (name.size() == 1 && EventKeyboard::letter(name[0]) != Key::KEY_NONE) {
        key = int(EventKeyboard::letter(name[0]));
        return true;
    }
    // At most two digits get through, so std::stoi cannot overflow. A number without a function
    // key gives KEY_NONE and is refused.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f' &&
        std::all_of(name.begin() + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        const Key code = EventKeyboard::function(std::stoi(name.substr(1)));
        key = int(code);
        return code != Key::KEY_NONE;
    }
    return false;
}

std::string trim(const std::string& text) {
    // Stripping "\r" as well lets scripts with Windows line endings parse the same.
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
    // from_chars stops at the first character it cannot use, so the end must be reached too: "12x"
    // stops after "12" and is refused. Leading blanks and a plus sign are refused as well.
    return ec == std::errc() && ptr == end && !text.empty();
}

// A finite number within [low, high]; "inf", "nan" and 1e10 seconds are refused.
bool parseBounded(const std::string& text, double low, double high, double& out) {
    return parseNumber(text, out) && std::isfinite(out) && out >= low && out <= high;
}

bool parseCoordinate(const std::string& text, float& out) {
    double value = 0;
    // The range is checked as a double, before the narrowing to float.
    if (!parseBounded(text, -kMaxScriptCoordinate, kMaxScriptCoordinate, value)) {
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

// "text X", "image X" or "name X".
bool parseTarget(const std::string& rest, ScriptCommand& command, std::string& value) {
    size_t space = rest.find_first_of(" \t");
    if (space == std::string::npos) {
        return false;
    }
    const std::string kind = rest.substr(0, space);
    // What follows the kind is kept whole, inner spaces included: "text New game" gives the value
    // "New game".
    value = trim(rest.substr(space));
    using Target = ScriptCommand::Target;
    if (kind == "text") {
        command.target = Target::Text;
    } else if (kind == "image") {
        command.target = Target::Image;
    } else if (kind == "name") {
        command.target = Target::Name;
    } else {
        return false;
    }
    return !value.empty();
}

} // namespace

ScriptLineRead readScriptLine(std::istream& in, std::string& line) {
    line.clear();
    std::istream::int_type c = in.get();
    // End is reported only when nothing was left to read. A last line without a newline still
    // comes back as a Line, and the call after it returns End.
    if (c == std::istream::traits_type::eof()) {
        return ScriptLineRead::End;
    }
    while (c != std::istream::traits_type::eof() && c != '\n') {
        // A line of exactly kMaxScriptLine characters is accepted; one more gives TooLong, with
        // the rest of that line still unread in the stream.
        if (line.size() == kMaxScriptLine) {
            return ScriptLineRead::TooLong;
        }
        line.push_back(static_cast<char>(c));
        c = in.get();
    }
    return ScriptLineRead::Line;
}

bool parseScriptLine(const std::string& raw, ScriptCommand& command, bool& skip,
                     std::string& error) {
    using Kind = ScriptCommand::Kind;
    const std::string line = trim(raw);
    // "#" starts a comment only at the beginning of a line; after a command it is part of the
    // argument. A skipped line returns true with command untouched, so callers must look at skip
    // first.
    skip = line.empty() || line[0] == '#';
    if (skip) {
        return true;
    }
    size_t space = line.find_first_of(" \t");
    // Without a space, find_first_of gives npos and substr takes the whole line as the word.
    const std::string word = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : trim(line.substr(space));
    if (word == "wait") {
        command.kind = Kind::Wait;
        if (!parseBounded(rest, 0, kMaxScriptSeconds, command.seconds)) {
            error = "wait wants SECONDS (0 to 86400), got \"" + rest + "\"";
            return false;
        }
    } else if (word == "frames") {
        command.kind = Kind::Frames;
        if (!parseNumber(rest, command.frames) || command.frames < 0 ||
            command.frames > kMaxScriptFrames) {
            error = "frames wants a count, got \"" + rest + "\"";
            return false;
        }
    } else if (word == "tap") {
        command.kind = Kind::Tap;
        std::istringstream args(rest);
        std::string x, y, extra;
        // Missing numbers leave x or y empty, which parseCoordinate refuses, and a third word
        // lands in extra: "tap 360 640 5" fails.
        args >> x >> y >> extra;
        if (!parseCoordinate(x, command.point.x) || !parseCoordinate(y, command.point.y) ||
            !extra.empty()) {
            error = "tap wants X Y in design coordinates, got \"" + rest + "\"";
            return false;
        }
    } else if (word == "tap-text" || word == "tap-image" || word == "tap-name" || word == "shot") {
        command.kind = word == "tap-text"    ? Kind::TapText
                       : word == "tap-image" ? Kind::TapImage
                       : word == "tap-name"  ? Kind::TapName
                                             : Kind::Shot;
        if (rest.empty()) {
            error = word + " needs an argument";
            return false;
        }
        command.text = rest;
    } else if (word == "clipboard") {
        command.kind = Kind::Clipboard;
        if (rest.empty()) {
            error = "clipboard needs a text";
            return false;
        }
        command.text = rest;
    } else if (word == "move" || word == "drag") {
        command.kind = word == "move" ? Kind::Move : Kind::Drag;
        // The move is parsed here so that a malformed one fails as a script error; the squares are
        // stored beside the original text.
        const std::optional<IccsMove> move = parseIccs(rest);
        if (!move) {
            error = word + " wants an ICCS move such as h2e2, got \"" + rest + "\"";
            return false;
        }
        command.text = rest;
        command.fromCol = move->fromCol;
        command.fromRow = move->fromRow;
        command.toCol = move->toCol;
        command.toRow = move->toRow;
    } else if (word == "expect" || word == "expect-not") {
        command.kind = word == "expect" ? Kind::Expect : Kind::ExpectNot;
        if (!parseTarget(rest, command, command.text)) {
            error = word + " wants text|image|name X, got \"" + rest + "\"";
            return false;
        }
    } else if (word == "wait-until") {
        command.kind = Kind::WaitUntil;
        std::string value;
        if (!parseTarget(rest, command, value)) {
            error = "wait-until wants text|image|name X [SECONDS], got \"" + rest + "\"";
            return false;
        }
        // A last word that is a number is the patience; X itself may hold spaces.
        command.seconds = kDefaultWaitUntilSeconds;
        // "text Game over 5" waits up to 5 seconds for "Game over". A lone "5" has no space before
        // it, so it stays the text and the default patience holds. A text that itself ends in a
        // number needs the seconds spelled out: "text Move 12 10" looks for "Move 12" for 10
        // seconds.
        size_t last = value.find_last_of(" \t");
        double seconds = 0;
        if (last != std::string::npos && parseNumber(value.substr(last + 1), seconds)) {
            // A last word that reads as a number but is out of range is an error, not part of the
            // text; this includes "inf" and "nan", which from_chars accepts.
            if (!std::isfinite(seconds) || seconds <= 0 || seconds > kMaxScriptSeconds) {
                error = "wait-until wants SECONDS above 0 and up to 86400, got \"" +
                        value.substr(last + 1) + "\"";
                return false;
            }
            command.seconds = seconds;
            value = trim(value.substr(0, last));
        }
        command.text = value;
    } else if (word == "key") {
        command.kind = Kind::KeyBack;
        // "back" has to stand alone: parseKeyName has no such name, so "ctrl+back" is refused.
        if (rest != "back" && !parseKeyName(rest, command.key, command.modifiers)) {
            error = "unknown key \"" + rest +
                    "\" (back, or ctrl+, shift+, alt+ before a letter, f1-f12, left, right, up, "
                    "down, home, end)";
            return false;
        }
        if (rest != "back") {
            command.kind = Kind::Key;
        }
    } else if ((word == "background" || word == "foreground" || word == "quit" || word == "fen") &&
               rest.empty()) {
        command.kind = word == "background"   ? Kind::Background
                       : word == "foreground" ? Kind::Foreground
                       : word == "quit"       ? Kind::Quit
                                              : Kind::Fen;
    } else {
        error = "unknown command \"" + line + "\"";
        return false;
    }
    return true;
}

} // namespace rl::app
