/*
 * Turns the argument list into an AppOptions in one pass from left to right, and holds the help
 * text. Options that take a value consume the following argument, so the loop index moves by two
 * for them. The first bad argument ends the parse with a message in error and no options, so a
 * half-filled result never reaches the caller. When an option is repeated, the later value
 * replaces the earlier one.
 */
#include "app/AppOptions.h"

#include <algorithm>
#include <charconv>

namespace rl::app {

namespace {

// The whole text must be a number: for "12a" from_chars stops at the a, so ptr is not end and the
// result is false, though out already holds 12. Empty text, a leading space or a plus sign fail
// too.
bool parseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Splits at the first x: "720x1280" gives 720 and 1280, while "720x1280x2" fails because "1280x2"
// is not a whole number. w and h may be changed even on failure.
bool parseWindowSize(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    return x != std::string::npos && parseInt(text.substr(0, x), w) &&
           parseInt(text.substr(x + 1), h) && w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

} // namespace

std::optional<AppOptions> parseOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The next argument is taken as it stands, even when it looks like an option: "--script
        // --headless" names a script "--headless". arg stays bound to the option itself after i
        // moves on, so later messages still name the option.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad option later in the list still fails.
            options.help = true;
        } else if (arg == "--data-dir" || arg == "--assets" || arg == "--script" ||
                   arg == "--screenshot" || arg == "--open") {
            const std::string* v = value();
            if (!v) {
                return std::nullopt;
            }
            // An empty string in these fields means the option was not given, so an empty value
            // would be silently ignored.
            if (v->empty()) {
                error = arg + " needs a non-empty value";
                return std::nullopt;
            }
            // The last arm catches whatever is not named before it: an option added to the
            // condition above needs its own arm here, or its value lands in screenshot.
            std::string& slot = arg == "--data-dir" ? options.dataDir
                                : arg == "--assets" ? options.assets
                                : arg == "--script" ? options.script
                                : arg == "--open"   ? options.open
                                                    : options.screenshot;
            slot = *v;
        } else if (arg == "--engine-path") {
            const std::string* v = value();
            if (!v) {
                return std::nullopt;
            }
            // Without the cast, bytes of a UTF-8 path would be negative where char is signed and
            // count as control characters. An empty value passes and is stored as a set but empty
            // optional.
            if (std::any_of(v->begin(), v->end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
                error = "--engine-path wants a program's path or name";
                return std::nullopt;
            }
            options.enginePath = *v;
        } else if (arg == "--window") {
            const std::string* v = value();
            if (!v) {
                return std::nullopt;
            }
            if (!parseWindowSize(*v, options.windowWidth, options.windowHeight)) {
                error = "--window wants WIDTHxHEIGHT, got \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (arg == "--frames") {
            const std::string* v = value();
            if (!v) {
                return std::nullopt;
            }
            // Zero is accepted; a negative count is refused, so -1 can only come from the default.
            if (!parseInt(*v, options.frames) || options.frames < 0) {
                error = "--frames wants a count, got \"" + *v + "\"";
                return std::nullopt;
            }
        } else {
            error = "unknown option \"" + arg + "\"";
            return std::nullopt;
        }
    }
    return options;
}

std::string usage(const std::string& program) {
    // This text is kept by hand: an option added to parseOptions does not appear here by itself.
    return "Usage: " + program + R"( [options]

Riverline, a xiangqi game.

  --headless            run without a window, on the offscreen 720x1280 target
  --data-dir DIR        where settings and saved games live
                        (default: $RIVERLINE_DATA_DIR, else $XDG_DATA_HOME/riverline,
                        else ~/.local/share/riverline)
  --assets DIR          the folder of the game's images, sounds, fonts, opening book and
                        content database (default: $RIVERLINE_ASSET_DIR, else
                        ../share/riverline beside the program's folder, else the
                        build tree's assets folder)
  --window WxH          window size in pixels (default: 90 % of the display height, 9:16)
  --frames N            stop after N frames
  --script FILE         drive the game from a script of commands (- reads standard
                        input, one command at a time)
  --screenshot FILE.png write the last frame to a PNG on exit
  --open FILE.pgn       open a game record (PGN, move list or FEN) in review
  --engine-path PROGRAM the player's UCI engine (a path, or a name looked for on the
                        PATH), kept in the settings and offered in the engine chooser
                        ("" forgets it; without one, fairy-stockfish when installed)
  --verbose             print the debug log
  --help                show this text

Exit status: 0 when the game ends normally, 1 when it cannot start, a screenshot cannot
be written or a script expectation failed, 2 on a bad option, a record that cannot be
read, a script error or an asset folder without the game's assets.
)";
}

} // namespace rl::app
