#pragma once

#include <functional>
#include <iosfwd>
#include <mutex>
#include <string>
#include <vector>

// The reading side of the line protocols the engine speaks (UCI, xboard).
namespace cli {

// The words of a line, split at white space.
std::vector<std::string> wordsOf(const std::string& line);

// Reads lines until the end of input or a line whose first word is "quit", handing each line
// that has a word to handle with its words; a line's trailing carriage return is dropped.
void readCommands(std::istream& in, const std::function<void(const std::vector<std::string>& words,
                                                             const std::string& line)>& handle);

// Whole lines to one stream from the command loop and its search worker: each line goes out
// under the writer's lock, flushed, so that lines never interleave.
class LineWriter {
public:
    explicit LineWriter(std::ostream& out) : out_(out) {}
    void say(const std::string& line);

private:
    std::ostream& out_;
    std::mutex mutex_;
};

// The opening book of the assets folder given (or found, when assets is empty).
std::string bookPathUnder(const std::string& assets);

} // namespace cli
