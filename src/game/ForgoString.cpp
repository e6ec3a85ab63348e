/*
 * Turns the stored handicap string into piece codes and board cells into codes. An invalid stored
 * string is logged, cleared in the model and answered as no handicap.
 */
#include "game/ForgoString.h"

#include "data/SavedStrings.h"
#include "data/UserModel.h"
#include "log/Log.h"

#include <iterator>

namespace forgo {

namespace {
// The start cell (row, col in board rows) of the piece of each code, in the order of
// savedstrings::FORGO_CODES.
struct StartCell {
    int row, col;
};
constexpr StartCell CODE_CELLS[] = {
    {0, 0}, {0, 1}, {0, 7}, {0, 8}, {2, 1}, {2, 7}, {3, 4},
    {9, 0}, {9, 1}, {9, 7}, {9, 8}, {7, 1}, {7, 7}, {6, 4},
};
// Only the lengths are compared here; codeAt pairs cell and code by index, so the order must be
// kept by hand.
static_assert(std::size(CODE_CELLS) == std::size(savedstrings::FORGO_CODES));
} // namespace

std::string_view codeAt(int row, int col) {
    for (std::size_t i = 0; i < std::size(CODE_CELLS); ++i) {
        if (CODE_CELLS[i].row == row && CODE_CELLS[i].col == col) {
            return savedstrings::FORGO_CODES[i];
        }
    }
    return {};
}

std::vector<std::string> codesOf(std::string_view forgo) {
    std::vector<std::string> codes;
    // Length 8 gives offsets 0 and 4; a tail of fewer than three characters is dropped.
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
