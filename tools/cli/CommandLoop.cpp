/*
 * Feeds protocol lines to a handler one at a time, and writes replies as whole lines.
 */
#include "CommandLoop.h"

#include "platform/AppPaths.h"

#include <istream>
#include <ostream>
#include <sstream>

namespace cli {

std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string word;
    while (in >> word) {
        out.push_back(word);
    }
    return out;
}

void readCommands(std::istream& in, const std::function<void(const std::vector<std::string>& words,
                                                             const std::string& line)>& handle) {
    std::string line;
    while (std::getline(in, line)) {
        // getline removes only the line feed, so input with CRLF endings would otherwise pass the
        // '\r' on in line.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::vector<std::string> words = wordsOf(line);
        if (words.empty()) {
            continue;
        }
        // handle is not called for "quit", so the caller does any shutdown work after this
        // returns.
        if (words[0] == "quit") {
            break;
        }
        handle(words, line);
    }
}

void LineWriter::say(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The flush lets a program reading through a pipe see the reply at once.
    out_ << line << '\n' << std::flush;
}

std::string bookPathUnder(const std::string& assets) {
    return rl::platform::resolveAssetRoot(assets) + "/books/BOOK.DAT";
}

} // namespace cli
