/*
 * Loads and saves the user model and makes the changes that take more than a setter. getInstance
 * fills the model from the store on its first call; later changes stay in memory until
 * commitSetting writes the whole document through UserDataController. clearUnreplayableGame saves
 * by itself, while onPuzzleWin leaves that to its caller.
 */
#include "data/UserModel.h"

#include "data/SQLiteHelper.h"
#include "data/UserDataController.h"
#include "engine/AudioEngine.h"
#include "log/Log.h"

#include <new>

UserModel* UserModel::getInstance() {
    // Never destroyed; recorded before the load so that nothing during the load can
    // create a second model.
    alignas(UserModel) static unsigned char storage[sizeof(UserModel)];
    static UserModel* instance = nullptr;
    // A plain null test, not a static initialiser: a call made during the load gets the partly
    // filled model instead of entering the initialisation again.
    if (!instance) {
        instance = ::new (storage) UserModel();
        UserDataController::getInstace()->loadUserLastGame(instance);
    }
    return instance;
}

void UserModel::loadSetting() {
    UserDataController::getInstace()->loadUserLastGame(this);
}

bool UserModel::commitSetting() {
    XQ_ENTER("void UserModel::commitSetting()");
    return UserDataController::getInstace()->saveUserGame(this);
}

bool UserModel::clearUnreplayableGame(GAME_MODE mode) {
    const char* key = "GAME_STR";
    std::string text;
    switch (mode) {
    case MODE_TWO_PLAYER:
        key = "TWOPLAYER_STR";
        // Each case copies the text before its setter empties it, as the copy is what gets set
        // aside.
        text = getTwoPlayerStr();
        setTwoPlayerStr("");
        break;
    case MODE_PUZZLE:
        key = "SAVEPUZZLE_STR";
        text = getSavePuzzleStr();
        setSavePuzzleStr("");
        break;
    case MODE_FORGO:
        key = "FORGOGAME_STR";
        text = getForgoGameStr();
        setForgoGameStr("");
        break;
    default:
        text = getGameStr();
        setGameStr("");
        break;
    }
    const std::string asideKey = std::string(UserDataController::UNREPLAYABLE_PREFIX) + key;
    const bool kept = UserDataController::getInstace()->keepAside(asideKey, text);
    XQLOG("user data: the saved game under %s does not replay; cleared, kept under %s", key,
          asideKey.c_str());
    // The save stands first so that it runs even if the copy could not be kept. It follows
    // keepAside, so the old document is replaced after the attempt to store the copy.
    return commitSetting() && kept;
}

void UserModel::applySetting() {
    const float volume = isSoundFx ? 1.0f : 0.0f;
    rl::AudioEngine::getInstance()->setEffectsVolume(volume);
    audioVolume = volume;
}

void UserModel::onPuzzleWin() {
    // The puzzle on the board: a stored index outside the content database reads as the
    // first puzzle there, so it is the one marked (and an absurd index grows nothing).
    const int count = SQLiteHelper::getInstance()->getCount();
    // With 50 puzzles, index 50 counts as outside and marks puzzle 0. With a count of 0 the upper
    // bound is not applied.
    const bool outside = puzzle < 0 || (count > 0 && puzzle >= count);
    const auto index = static_cast<std::size_t>(outside ? 0 : puzzle);
    if (index >= puzzles_win.size()) {
        // A stored win list may be shorter than the index: with 3 entries and index 5 it grows to
        // 6, the new ones unsolved.
        puzzles_win.resize(index + 1, false);
    }
    puzzles_win[index] = true;
}

std::string UserModel::getText(const std::string& key) const {
    if (language == LANGUAGE_ENGLISH) {
        // The keys are the English texts themselves, so English needs no lookup.
        return key;
    }
    return SQLiteHelper::getInstance()->getText(key);
}
