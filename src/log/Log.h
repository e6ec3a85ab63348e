#pragma once

#include <string>
#include <string_view>
#include <vector>

// Two debug channels: the game's own lines (tag "xqTag") and the engine layer's lines.
// Both are silent unless verbose output is switched on (the game's --verbose) or a
// Capture is alive (tests). Writing is thread-safe; a silent write costs one atomic load
// and never formats, so hot rule code may log freely.
namespace rl::log {

enum class Channel { Game, Engine };

void write(Channel channel, const char* format, ...) __attribute__((format(printf, 2, 3)));

// True when a write on any channel would be formatted (verbose on or a capture alive).
bool enabled();

void setVerbose(bool verbose);
bool isVerbose();

// Collects every line written while it lives (all threads), verbose or not.
// Captures nest: each sees the lines written during its own lifetime.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::vector<std::string> lines() const;
    // True when some captured line contains the text.
    bool contains(std::string_view text) const;
    // Number of captured lines that contain the text.
    int count(std::string_view text) const;
    void clear();

private:
    friend void deliver(const std::string& line);
    std::vector<std::string> lines_;
};

} // namespace rl::log

#define XQLOG(...) ::rl::log::write(::rl::log::Channel::Game, __VA_ARGS__)
#define ENGINE_LOG(...) ::rl::log::write(::rl::log::Channel::Engine, __VA_ARGS__)

// The entry trace many operations write: "Enter: " and the operation's own signature, as
// text (the compiler's spelling of a signature differs between compilers).
#define XQ_ENTER(signature) XQLOG("Enter: %s", signature)
