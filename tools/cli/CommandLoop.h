#pragma once

#include <functional>
#include <iosfwd>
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

// The opening book of the assets folder given (or found, when assets is empty).
std::string bookPathUnder(const std::string& assets);

} // namespace cli
