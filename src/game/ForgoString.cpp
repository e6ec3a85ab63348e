#include "game/ForgoString.h"

#include "data/SavedStrings.h"
#include "data/UserModel.h"
#include "log/Log.h"

namespace forgo {

namespace {
struct CodeCell {
    std::string_view code;
    int row, col;
};
constexpr CodeCell CODE_CELLS[] = {
    {"XDT", 0, 0}, {"MDT", 0, 1}, {"MDP", 0, 7}, {"XDP", 0, 8}, {"PDT", 2, 1},
    {"PDP", 2, 7}, {"TDD", 3, 4}, {"XXT", 9, 0}, {"MXT", 9, 1}, {"MXP", 9, 7},
    {"XXP", 9, 8}, {"PXT", 7, 1}, {"PXP", 7, 7}, {"TXX", 6, 4},
};
} // namespace

std::string_view codeAt(int row, int col) {
    for (const CodeCell& cell : CODE_CELLS) {
        if (cell.row == row && cell.col == col) {
            return cell.code;
        }
    }
    return {};
}

std::vector<std::string> codesOf(std::string_view forgo) {
    std::vector<std::string> codes;
    for (std::size_t at = 0; at + 2 < forgo.size(); at += 4) {
        codes.emplace_back(forgo.substr(at, 3));
    }
    return codes;
}

std::string checkedForgoStr(UserModel& model) {
    const std::string forgo = model.getForgoStr();
    if (savedstrings::isForgoString(forgo)) {
        return forgo;
    }
    XQLOG("forgo string is not a handicap, cleared: %s", forgo.c_str());
    model.setForgoStr("");
    return "";
}

} // namespace forgo
