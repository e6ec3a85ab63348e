#include "game/PuzzleProgress.h"

#include "data/SQLiteHelper.h"
#include "data/UserModel.h"

#include <thread>

namespace puzzleprogress {

int currentPuzzle(const UserModel& model, const SQLiteHelper& content) {
    const int index = model.getPuzzle();
    return index >= 0 && index < content.getCount() ? index : 0;
}

int nextPuzzle(const UserModel& model, const SQLiteHelper& content) {
    const int index = currentPuzzle(model, content);
    return index < content.getCount() - 1 ? index + 1 : 0;
}

std::string currentSetup(const UserModel& model, SQLiteHelper& content) {
    if (content.getCount() <= 0) {
        return "";
    }
    return content.getPuzzleStr(currentPuzzle(model, content) + 1);
}

void fetchPuzzleAhead(int index) {
    std::thread([id = index + 1] { SQLiteHelper::getInstance()->getPuzzleStr(id); }).detach();
}

} // namespace puzzleprogress
