/*
 * Checks the settings model against a real store and a small puzzle database, then the language
 * hint that can change that model. Most tests first open a database in temporary directories,
 * because the number of puzzles decides how many win flags a load creates and which puzzle indexes
 * are valid. Tests of loading and of hints use the shared UserModel instance, which the hint
 * functions act on; the others mostly build a local model, so nothing carries over. Saving,
 * applying and posting are separate steps, and the tests check what each one changes by itself.
 */
#include "DataTestEnv.h"

#include "data/LanguageHint.h"
#include "data/SQLiteHelper.h"
#include "data/UserDataController.h"
#include "data/UserModel.h"
#include "engine/AudioEngine.h"
#include "engine/UserDefault.h"

#include <gtest/gtest.h>

#include <limits>

#include <cstdlib>
#include <thread>

namespace {

using datatest::TempDirs;

// Reads the store and not the model, so a test can tell a value that was saved from one that was
// only set. Before the first save it returns the fallback.
std::string storedDocument() {
    return rl::UserDefault::getInstance()->getStringForKey(UserDataController::STORE_KEY, "");
}

TEST(UserModel, FreshInstallValues) {
    TempDirs dirs;
    datatest::openSmallDatabase(dirs, 32);
    UserModel* model = UserModel::getInstance();
    EXPECT_EQ(model, UserModel::getInstance());
    // The shared instance outlives a single test, so loading replaces whatever an earlier one left
    // in it.
    model->loadSetting();
    EXPECT_TRUE(model->getIsSoundFx());
    EXPECT_FALSE(model->getIsMusic());
    EXPECT_TRUE(model->getIsVibrate());
    EXPECT_TRUE(model->getIsFirstOpen());
    EXPECT_EQ(model->getBoardType(), 1);
    EXPECT_EQ(model->getLanguage(), LANGUAGE_ENGLISH);
    EXPECT_EQ(model->getAIName(), "XQWLight");
    EXPECT_EQ(model->getAILevel(), 0);
    EXPECT_FALSE(model->getIsAIFirst());
    EXPECT_EQ(model->getPuzzle(), 0);
    // One flag per puzzle in the database, hence the 32 passed when it was opened.
    EXPECT_EQ(model->getPuzzles_win(), std::vector<bool>(32, false));
    for (const std::string& s :
         {model->getForgoStr(), model->getGameStr(), model->getTwoPlayerStr(),
          model->getSavePuzzleStr(), model->getForgoGameStr()}) {
        EXPECT_EQ(s, "");
    }
    // A model that was never loaded does not know the puzzle count and starts with a single unwon
    // flag.
    const UserModel created;
    EXPECT_EQ(created.getAudioVolume(), 1.0f);
    EXPECT_FALSE(created.getIsGameSceneWaiting());
    EXPECT_EQ(created.getPuzzles_win(), std::vector<bool>{false});
}

struct WinCase {
    std::vector<bool> before;
    int puzzle;
    std::vector<bool> after;
};

TEST(UserModel, OnPuzzleWinMarksAndExtends) {
    // Puzzle 5 on two flags grows the list to six: indexes 2 to 4 are filled with false and only 5
    // is set. An index already inside the list changes no size, and winning a won puzzle again
    // keeps it won.
    const WinCase cases[] = {
        {{false, false}, 5, {false, false, false, false, false, true}},
        {{false, false}, 1, {false, true}},
        {{true}, 0, {true}},
        {{}, 0, {true}},
    };
    for (const WinCase& c : cases) {
        UserModel model;
        model.setPuzzles_win(c.before);
        model.setPuzzle(c.puzzle);
        model.onPuzzleWin();
        EXPECT_EQ(model.getPuzzles_win(), c.after) << "puzzle " << c.puzzle;
    }
}

// A stored index outside the database's puzzles is shown as the first puzzle, so a win
// marks that one; the largest int grows nothing.
TEST(UserModel, OnPuzzleWinOutsideTheDatabaseMarksTheFirstPuzzle) {
    TempDirs dirs;
    datatest::openSmallDatabase(dirs, 4);
    // Four puzzles have indexes 0 to 3, so 4 is the nearest one out of range. Sizing the list as
    // index plus one would overflow for the largest int.
    for (const int puzzle : {4, -3, std::numeric_limits<int>::max()}) {
        UserModel model;
        model.setPuzzles_win({false, false, false, false});
        model.setPuzzle(puzzle);
        model.onPuzzleWin();
        EXPECT_EQ(model.getPuzzles_win(), (std::vector<bool>{true, false, false, false}))
            << puzzle;
    }
}

TEST(UserModel, GetTextTranslatesOnlyInVietnamese) {
    TempDirs dirs;
    datatest::openSmallDatabase(dirs, 16, {}, {{"Setting", "Cài đặt"}});
    SQLiteHelper::getInstance()->getLanguageData();
    UserModel model;
    EXPECT_EQ(model.getText("Setting"), "Setting");
    EXPECT_EQ(model.getText("No such caption"), "No such caption");
    model.setLanguage(LANGUAGE_VIETNAMESE);
    EXPECT_EQ(model.getText("Setting"), "Cài đặt");
    // A caption without a translation comes back empty in Vietnamese, while English returns the
    // caption itself, listed or not.
    EXPECT_EQ(model.getText("No such caption"), "");
}

TEST(UserModel, CommitStoresAndApplySetsTheEffectsVolume) {
    TempDirs dirs;
    datatest::openSmallDatabase(dirs, 16);
    UserModel model;
    model.setIsSoundFx(false);
    model.commitSetting();
    EXPECT_NE(storedDocument().find("\"isSoundFx\":false"), std::string::npos);
    model.applySetting();
    EXPECT_EQ(model.getAudioVolume(), 0.0f);
    EXPECT_EQ(rl::AudioEngine::getInstance()->getEffectsVolume(), 0.0f);
    // No commit follows this change: applying works from the model's current flag, not from the
    // stored document.
    model.setIsSoundFx(true);
    model.applySetting();
    EXPECT_EQ(model.getAudioVolume(), 1.0f);
    EXPECT_EQ(rl::AudioEngine::getInstance()->getEffectsVolume(), 1.0f);
}

TEST(LanguageHint, ObeyedOnlyBeforeTheTutorialEnds) {
    TempDirs dirs;
    datatest::openSmallDatabase(dirs, 16);
    UserModel* model = UserModel::getInstance();
    model->loadSetting();
    ASSERT_TRUE(model->getIsFirstOpen());

    setLanguage(0);
    EXPECT_EQ(model->getLanguage(), LANGUAGE_ENGLISH);
    EXPECT_EQ(storedDocument(), "") << "English is not stored";

    // Unlike English, which the model already had, this hint changes the language and is saved at
    // once without a separate commit.
    setLanguage(1);
    EXPECT_EQ(model->getLanguage(), LANGUAGE_VIETNAMESE);
    EXPECT_NE(storedDocument().find("\"LANGUAGE_KEY\":1"), std::string::npos);

    // Ending the tutorial and returning to English are both committed, so a hint that was still
    // obeyed would show in the model and in the document.
    model->setIsFirstOpen(false);
    model->setLanguage(LANGUAGE_ENGLISH);
    model->commitSetting();
    const std::string before = storedDocument();
    setLanguage(1);
    EXPECT_EQ(model->getLanguage(), LANGUAGE_ENGLISH);
    EXPECT_EQ(storedDocument(), before);
}

TEST(LanguageHint, PostedFromAnotherThreadAppliedOnTheMainThread) {
    TempDirs dirs;
    datatest::openSmallDatabase(dirs, 16);
    UserModel* model = UserModel::getInstance();
    model->loadSetting();
    std::thread host([] { postLanguageHint(1); });
    // Joining first guarantees that the hint has been posted, so the unchanged language below
    // cannot be a matter of timing.
    host.join();
    EXPECT_EQ(model->getLanguage(), LANGUAGE_ENGLISH)
        << "nothing happens until the main thread runs it";
    runPendingLanguageHint();
    EXPECT_EQ(model->getLanguage(), LANGUAGE_VIETNAMESE);
    // Back to English, so that a hint applied a second time would be noticed.
    model->setLanguage(LANGUAGE_ENGLISH);
    runPendingLanguageHint(); // nothing pending any more
    EXPECT_EQ(model->getLanguage(), LANGUAGE_ENGLISH);
}

TEST(LanguageHint, LocaleDecidesTheDesktopHint) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        int hint;
    };
    // LC_ALL outranks LC_MESSAGES, which outranks LANG, and an empty value counts as unset. The
    // first one set decides alone: "en_GB" or "C" in LC_ALL gives 0 even with vi_VN below it. The
    // language part must be exactly "vi", so "vietnamese" gives 0.
    const Case cases[] = {
        {nullptr, nullptr, "vi_VN.UTF-8", 1}, {nullptr, nullptr, "vi", 1},
        {nullptr, nullptr, "en_US.UTF-8", 0}, {nullptr, "vi_VN", "en_US", 1},
        {"en_GB", "vi_VN", "vi_VN", 0},       {"", "", "vi_VN.UTF-8", 1},
        {nullptr, nullptr, "vietnamese", 0},  {nullptr, nullptr, nullptr, 0},
        {"C", nullptr, "vi_VN", 0},
    };
    // Null removes the variable, otherwise a value from the previous case would still take part in
    // the next.
    auto set = [](const char* name, const char* value) {
        value ? setenv(name, value, 1) : unsetenv(name);
    };
    for (const Case& c : cases) {
        set("LC_ALL", c.all);
        set("LC_MESSAGES", c.messages);
        set("LANG", c.lang);
        EXPECT_EQ(localeLanguageHint(), c.hint) << (c.lang ? c.lang : "-");
    }
}

} // namespace
