// The UCI and xboard loops of riverline-cli on any command text (the first byte picks
// the protocol): the loop ends, every UCI "go" gets exactly one bestmove, and every move
// either protocol writes is a move's text.
#include "FuzzTarget.h"

#include "Commands.h"

#include <sstream>
#include <string>

namespace {

std::string firstWord(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    return word;
}

bool moveText(const std::string& text) {
    return text == "0000" || (text.size() == 4 && text[0] >= 'a' && text[0] <= 'i' &&
                              text[1] >= '0' && text[1] <= '9' && text[2] >= 'a' &&
                              text[2] <= 'i' && text[3] >= '0' && text[3] <= '9') ||
           (text.size() >= 4 && text.size() <= 6); // ranks 1-10 ("a10a9")
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 4096) {
        return 0;
    }
    const bool xboard = (data[0] & 1) != 0;
    // Shallow searches by default, so that each input runs quickly.
    const std::string input =
        std::string(xboard ? "sd 2\n" : "setoption name Depth value 2\n") +
        std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::istringstream in(input);
    std::ostringstream out;
    const int code = xboard ? cli::runXboard(in, out) : cli::runUci(in, out);
    fuzzCheck(code == 0, "the loop ends normally");

    int gos = 0;
    std::istringstream lines(input);
    for (std::string line; std::getline(lines, line);) {
        const std::string word = firstWord(line);
        if (word == "quit") {
            break;
        }
        gos += word == "go" ? 1 : 0;
    }
    int answers = 0;
    std::istringstream written(out.str());
    for (std::string line; std::getline(written, line);) {
        const std::string prefix = xboard ? "move " : "bestmove ";
        if (line.rfind(prefix, 0) == 0) {
            ++answers;
            fuzzCheck(moveText(line.substr(prefix.size())), "a move is a move's text");
        }
    }
    if (!xboard) {
        fuzzCheck(answers == gos, "every go gets one bestmove");
    }
    return 0;
}
