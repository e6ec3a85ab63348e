#include "DataTestEnv.h"

#include "data/UserDataController.h"
#include "data/UserDataKeys.h"
#include "data/UserModel.h"
#include "engine/UserDefault.h"
#include "log/Log.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <cstring>
#include <filesystem>
#include <set>

namespace {

using datatest::TempDirs;

UserDataController* controller() {
    return UserDataController::getInstace();
}
std::string stored(const char* key = UserDataController::STORE_KEY) {
    return rl::UserDefault::getInstance()->getStringForKey(key, "");
}

const std::string FORTY(40, '0');

class UserData : public ::testing::Test {
protected:
    void SetUp() override { datatest::openSmallDatabase(dirs, 40); }
    TempDirs dirs;
};

TEST_F(UserData, DefaultDocumentByteForByte) {
    rl::log::Capture log;
    EXPECT_EQ(controller()->getDefaultUserData(),
              "{\"isSoundFx\":true,\"isMusic\":false,\"isVabrate\":true,\"isFirstOpen\":true,"
              "\"skin\":1,\"aiLevel\":0,\"aiName\":\"XQWLight\",\"CURRENT_PUZZLE\":0,"
              "\"puzzlewin\":\"" +
                  FORTY +
                  "\",\"aifirst\":false,\"LANGUAGE_KEY\":0,"
                  "\"FORGO_STR\":\"\",\"GAME_STR\":\"\",\"TWOPLAYER_STR\":\"\","
                  "\"SAVEPUZZLE_STR\":\"\",\"FORGOGAME_STR\":\"\","
                  "\"aiEngine\":\"\",\"enginePath\":\"\",\"SETUP_GAME\":\"\",\"GAME_CLOCKS\":\"\",\"NOTATION\":\"\",\"FLIPPED_MODES\":\"\"}");
    EXPECT_TRUE(log.contains("***** json is: {"));
}

TEST_F(UserData, FreshInstallLoadsDefaultsAndSavesThemInSavedOrder) {
    UserModel model;
    model.setPuzzles_win({true, true});
    controller()->loadUserLastGame(&model);
    EXPECT_EQ(model.getPuzzles_win(), std::vector<bool>(40, false));
    EXPECT_EQ(stored(), ""); // the default document is not written back
    controller()->saveUserGame(&model);
    EXPECT_EQ(stored(),
              "{\"isSoundFx\":true,\"isMusic\":false,\"isVabrate\":true,\"isFirstOpen\":true,"
              "\"aifirst\":false,\"skin\":1,\"LANGUAGE_KEY\":0,\"aiLevel\":0,"
              "\"aiName\":\"XQWLight\",\"puzzlewin\":\"" +
                  FORTY +
                  "\",\"CURRENT_PUZZLE\":0,"
                  "\"FORGO_STR\":\"\",\"GAME_STR\":\"\",\"TWOPLAYER_STR\":\"\","
                  "\"SAVEPUZZLE_STR\":\"\",\"FORGOGAME_STR\":\"\","
                  "\"aiEngine\":\"\",\"enginePath\":\"\",\"SETUP_GAME\":\"\",\"GAME_CLOCKS\":\"\",\"NOTATION\":\"\",\"FLIPPED_MODES\":\"\"}");
}

TEST_F(UserData, SaveAndLoadReproduceEveryStoredProperty) {
    UserModel saved;
    saved.setIsSoundFx(false);
    saved.setIsMusic(true);
    saved.setIsVibrate(false);
    saved.setIsFirstOpen(false);
    saved.setIsAIFirst(true);
    saved.setBoardType(6);
    saved.setLanguage(LANGUAGE_VIETNAMESE);
    saved.setAILevel(5);
    saved.setAIName("HaQiKiD");
    saved.setPuzzles_win({true, false, true});
    saved.setPuzzle(2);
    saved.setForgoStr("XDT_MDP_TXX_");
    saved.setGameStr("177477062");
    saved.setTwoPlayerStr("0");
    saved.setTwoPlayerStr("077477062");
    saved.setSavePuzzleStr("89636026");
    saved.setForgoGameStr("3948030948390903");
    saved.setGameClocks("75,12,0,0,0,0,9,3");
    saved.setNotation("chinese");
    saved.setFlippedModes("10");
    controller()->saveUserGame(&saved);
    UserModel loaded;
    EXPECT_TRUE(controller()->parseUserData(&loaded, stored()));
    EXPECT_EQ(loaded.getNotation(), "chinese");
    EXPECT_EQ(loaded.getFlippedModes(), "10");
    EXPECT_EQ(controller()->buildSavedDocument(&loaded), stored());
    EXPECT_EQ(loaded.getAIName(), "HaQiKiD");
    EXPECT_EQ(loaded.getGameClocks(), "75,12,0,0,0,0,9,3");
    EXPECT_EQ(loaded.getPuzzles_win(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(loaded.getForgoStr(), "XDT_MDP_TXX_");
}

// The player's engine is stored beside a built-in name, so that a build knowing only the
// built-in engines reads the document cleanly (as XQWLight) and this one reads it back.
TEST_F(UserData, ThePlayersEngineIsStoredBesideABuiltInName) {
    struct Case {
        const char* name;
        const char* storedName;
        const char* storedChoice;
    };
    const Case cases[] = {{"UCI", "XQWLight", "UCI"},
                          {"HaQiKiD", "HaQiKiD", ""},
                          {"XQWLight", "XQWLight", ""}};
    for (const Case& c : cases) {
        UserModel saved;
        saved.setAIName(c.name);
        saved.setEnginePath("/opt/my engines/pikafish \"x\"");
        const std::string document = controller()->buildSavedDocument(&saved);
        rapidjson::Document json;
        json.Parse(document.c_str());
        ASSERT_TRUE(json.IsObject()) << document;
        EXPECT_STREQ(json["aiName"].GetString(), c.storedName) << c.name;
        EXPECT_STREQ(json["aiEngine"].GetString(), c.storedChoice) << c.name;
        UserModel loaded;
        EXPECT_TRUE(controller()->parseUserData(&loaded, document)) << c.name;
        EXPECT_EQ(loaded.getAIName(), c.name);
        EXPECT_EQ(loaded.getEnginePath(), "/opt/my engines/pikafish \"x\"");
    }
}

TEST_F(UserData, AnUnknownEngineChoiceOrAControlCharacterInTheProgramFallsBack) {
    UserModel fresh;
    const std::string base = controller()->buildSavedDocument(&fresh);
    struct Case {
        const char* from;
        const char* to;
        const char* name;
        const char* path;
    };
    const Case cases[] = {
        {"\"aiEngine\":\"\"", "\"aiEngine\":\"Stockfish\"", "XQWLight", ""},
        {"\"enginePath\":\"\"", "\"enginePath\":\"a\\nb\"", "XQWLight", ""},
        {"\"aiEngine\":\"\"", "\"aiEngine\":7", "XQWLight", ""},
    };
    for (const Case& c : cases) {
        std::string document = base;
        const std::size_t at = document.find(c.from);
        ASSERT_NE(at, std::string::npos) << document;
        document.replace(at, std::strlen(c.from), c.to);
        UserModel loaded;
        EXPECT_FALSE(controller()->parseUserData(&loaded, document)) << c.to;
        EXPECT_EQ(loaded.getAIName(), c.name) << c.to;
        EXPECT_EQ(loaded.getEnginePath(), c.path) << c.to;
    }
}

// Quotes, backslashes and control characters are escaped as JSON requires; a saved game
// holding them is not a move list, so reading loads the empty game and keeps the text aside.
TEST_F(UserData, StringsWithQuotesAndBackslashesAreEscaped) {
    const std::string odd = "a\"b\\c\n\td/e";
    UserModel saved;
    saved.setGameStr(odd);
    saved.setSavePuzzleStr("\\\"");
    controller()->saveUserGame(&saved);
    const std::string text = stored();
    EXPECT_NE(text.find("\"GAME_STR\":\"a\\\"b\\\\c\\n\\td/e\""), std::string::npos) << text;
    rapidjson::Document document;
    document.Parse(text.c_str());
    ASSERT_TRUE(document.IsObject());
    EXPECT_EQ(document["GAME_STR"].GetString(), odd);
    EXPECT_EQ(document["SAVEPUZZLE_STR"].GetString(), std::string("\\\""));
    UserModel loaded;
    controller()->loadUserLastGame(&loaded);
    EXPECT_EQ(loaded.getGameStr(), "");
    EXPECT_EQ(stored(UserDataController::UNREADABLE_KEY), text);
}

TEST_F(UserData, PuzzleWinStringSetsTheSequenceWhateverTheCount) {
    UserModel model;
    controller()->parseUserData(
        &model, R"({"isSoundFx":true,"skin":2,"aiName":"XQWLight","puzzlewin":"0101"})");
    EXPECT_EQ(model.getPuzzles_win(), (std::vector<bool>{false, true, false, true}));
    model.setPuzzle(9);
    model.onPuzzleWin();
    std::vector<bool> expected{false, true, false, true, false, false, false, false, false, true};
    EXPECT_EQ(model.getPuzzles_win(), expected);
}

TEST_F(UserData, OnlyTheAlwaysKeysLoadWithDefaultsForTheRest) {
    UserModel model;
    model.setGameStr("177477062");
    model.setIsAIFirst(true);
    EXPECT_TRUE(controller()->parseUserData(
        &model, R"({"isSoundFx":true,"isMusic":true,"isVabrate":false,"isFirstOpen":false,)"
                R"("skin":3,"aiLevel":2,"aiName":"HaQiKiD"})"));
    EXPECT_TRUE(model.getIsMusic());
    EXPECT_FALSE(model.getIsVibrate());
    EXPECT_EQ(model.getBoardType(), 3);
    EXPECT_EQ(model.getAILevel(), 2);
    EXPECT_EQ(model.getPuzzle(), 0);
    EXPECT_EQ(model.getPuzzles_win(), std::vector<bool>(40, false));
    EXPECT_FALSE(model.getIsAIFirst());
    EXPECT_EQ(model.getLanguage(), LANGUAGE_ENGLISH);
    EXPECT_EQ(model.getGameStr(), "");
}

struct KeyCase {
    const char* document;
    bool clean;
    bool isSoundFx;
    int skin;
    int aiLevel;
    const char* aiName;
    int puzzle;
    const char* gameStr;
    const char* forgoStr;
};

// Booleans are true only for the literal true; a key of the wrong type or out of range loads
// its own default and leaves the others as stored.
TEST_F(UserData, EachKeyFallsBackOnItsOwn) {
#define BASE R"("skin":2,"aiLevel":3,"aiName":"HaQiKiD","CURRENT_PUZZLE":4)"
    const KeyCase cases[] = {
        {"{\"isSoundFx\":true," BASE "}", true, true, 2, 3, "HaQiKiD", 4, "", ""},
        {"{\"isSoundFx\":1," BASE "}", true, false, 2, 3, "HaQiKiD", 4, "", ""},
        {"{\"isSoundFx\":\"true\"," BASE "}", true, false, 2, 3, "HaQiKiD", 4, "", ""},
        {R"({"skin":"3","aiLevel":3,"aiName":"HaQiKiD"})", false, false, 1, 3, "HaQiKiD", 0, "",
         ""},
        {R"({"skin":7,"aiName":"HaQiKiD"})", false, false, 1, 0, "HaQiKiD", 0, "", ""},
        {R"({"skin":0,"aiName":"HaQiKiD"})", false, false, 1, 0, "HaQiKiD", 0, "", ""},
        {R"({"aiName":"HaQiKiD"})", false, false, 1, 0, "HaQiKiD", 0, "", ""},
        {R"({"skin":2,"aiName":"Stockfish"})", false, false, 2, 0, "XQWLight", 0, "", ""},
        {R"({"skin":2,"aiName":5})", false, false, 2, 0, "XQWLight", 0, "", ""},
        {R"({"skin":2})", false, false, 2, 0, "XQWLight", 0, "", ""},
        {R"({"skin":2,"aiLevel":99,"aiName":"HaQiKiD"})", false, false, 2, 0, "HaQiKiD", 0, "", ""},
        {R"({"skin":2,"aiLevel":1.5,"aiName":"HaQiKiD"})", false, false, 2, 0, "HaQiKiD", 0, "",
         ""},
        {R"({"skin":2,"aiName":"HaQiKiD","CURRENT_PUZZLE":-3})", false, false, 2, 0, "HaQiKiD", 0,
         "", ""},
        {"{" BASE R"(,"GAME_STR":"177477062","FORGO_STR":"XDT_TDD_"})", true, false, 2, 3,
         "HaQiKiD", 4, "177477062", "XDT_TDD_"},
        {"{" BASE R"(,"GAME_STR":"17747706"})", false, false, 2, 3, "HaQiKiD", 4, "", ""},
        {"{" BASE R"(,"GAME_STR":"277477062"})", false, false, 2, 3, "HaQiKiD", 4, "", ""},
        {"{" BASE R"(,"GAME_STR":"197477062"})", false, false, 2, 3, "HaQiKiD", 4, "", ""},
        {"{" BASE R"(,"GAME_STR":["1774"]})", false, false, 2, 3, "HaQiKiD", 4, "", ""},
        {"{" BASE R"(,"FORGO_STR":"TDD_TXX_"})", false, false, 2, 3, "HaQiKiD", 4, "", ""},
        {"{" BASE R"(,"FORGO_STR":"XDT_XDT_"})", false, false, 2, 3, "HaQiKiD", 4, "", ""},
        {"{" BASE R"(,"FORGO_STR":"ABC_"})", false, false, 2, 3, "HaQiKiD", 4, "", ""},
    };
#undef BASE
    for (const KeyCase& c : cases) {
        UserModel model;
        EXPECT_EQ(controller()->parseUserData(&model, c.document), c.clean) << c.document;
        EXPECT_EQ(model.getIsSoundFx(), c.isSoundFx) << c.document;
        EXPECT_EQ(model.getBoardType(), c.skin) << c.document;
        EXPECT_EQ(model.getAILevel(), c.aiLevel) << c.document;
        EXPECT_EQ(model.getAIName(), c.aiName) << c.document;
        EXPECT_EQ(model.getPuzzle(), c.puzzle) << c.document;
        EXPECT_EQ(model.getGameStr(), c.gameStr) << c.document;
        EXPECT_EQ(model.getForgoStr(), c.forgoStr) << c.document;
    }
}

// A game from a set-up position has a key of its own, so a document without it (an older
// build's) reads clean, and older builds never meet it under a key they read. Only its own
// shape is taken; anything else reads as no set-up game.
TEST_F(UserData, ASetUpGameIsReadInItsOwnShapeOnly) {
    const std::string fen = "3k5/9/9/9/9/9/9/9/9/R3K4 w - - 0 1";
    struct Case {
        std::string value;
        bool kept;
    };
    const Case cases[] = {
        {"red|" + fen + "|a0a8 d9e9", true},
        {"black|" + fen + "|", true},
        {"two|rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b - - 0 1|h9g7", true},
        {"", true},
        {"blue|" + fen + "|", false},
        {"red|" + fen, false},
        {"red||", false},
        {"red|" + fen + "|a0a8 ", false},
        {"red|" + fen + "|a0a8  d9e9", false},
        {"red|" + fen + "|a0j8", false},
        {"red|3k5/9/9/9/9/9/9/9/9/R3K4 w \\\"x|", false},
    };
    const std::string base = R"({"skin":2,"aiName":"HaQiKiD","GAME_STR":"177477062")";
    for (const Case& c : cases) {
        const std::string document = base + R"(,"SETUP_GAME":")" + c.value + "\"}";
        UserModel model;
        EXPECT_EQ(controller()->parseUserData(&model, document), c.kept) << document;
        EXPECT_EQ(model.getSetupGameStr(), c.kept ? c.value : "") << document;
        EXPECT_EQ(model.getGameStr(), "177477062") << document;
    }
    UserModel older;
    EXPECT_TRUE(controller()->parseUserData(&older, base + "}"));
    EXPECT_EQ(older.getSetupGameStr(), "");
}

// Only 0 (English) and 1 (Vietnamese) are languages; any other stored number reads as English,
// so the texts and the language flags never disagree.
TEST_F(UserData, ALanguageOtherThanTheTwoReadsAsEnglish) {
    const struct {
        const char* language;
        bool clean;
        GAME_LANGUAGE expected;
    } cases[] = {
        {"0", true, LANGUAGE_ENGLISH},   {"1", true, LANGUAGE_VIETNAMESE},
        {"2", false, LANGUAGE_ENGLISH},  {"7", false, LANGUAGE_ENGLISH},
        {"-1", false, LANGUAGE_ENGLISH}, {"2147483647", false, LANGUAGE_ENGLISH},
    };
    for (const auto& c : cases) {
        const std::string document =
            std::string(R"({"skin":2,"aiName":"HaQiKiD","LANGUAGE_KEY":)") + c.language + "}";
        UserModel model;
        EXPECT_EQ(controller()->parseUserData(&model, document), c.clean) << document;
        EXPECT_EQ(model.getLanguage(), c.expected) << document;
    }
}

// Not JSON, cut short, or not an object: the default document is loaded and the stored text
// is kept under its own key.
TEST_F(UserData, UnreadableDocumentLoadsDefaultsAndIsKeptAside) {
    UserModel good;
    good.setBoardType(4);
    controller()->saveUserGame(&good);
    const std::string whole = stored();
    for (const std::string& text :
         {std::string("not json"), whole.substr(0, whole.size() / 2), std::string("[1,2]"),
          std::string("\"text\""), std::string("{\"skin\":2,}")}) {
        rl::UserDefault::getInstance()->setStringForKey(UserDataController::STORE_KEY, text);
        UserModel model;
        model.setBoardType(5);
        model.setGameStr("177477062");
        rl::log::Capture log;
        controller()->loadUserLastGame(&model);
        EXPECT_EQ(model.getBoardType(), 1) << text;
        EXPECT_EQ(model.getGameStr(), "") << text;
        EXPECT_TRUE(model.getIsSoundFx()) << text;
        EXPECT_EQ(model.getPuzzles_win(), std::vector<bool>(40, false)) << text;
        EXPECT_EQ(stored(UserDataController::UNREADABLE_KEY), text);
        EXPECT_EQ(stored(), text) << "the store itself changes only on save";
        EXPECT_TRUE(log.contains("SAVE_DATA_UNREADABLE")) << text;
    }
}

// A deeply nested text under SAVE_DATA (a damaged or hostile store) must not overflow the
// stack while parsing; it is unreadable like any other: defaults, the text kept aside. A
// nested value inside an otherwise good object leaves the good keys readable.
TEST_F(UserData, DeeplyNestedDocumentsLoadWithoutCrashing) {
    const std::size_t depth = 300000;
    const std::string open(depth, '['), close(depth, ']');
    for (const std::string& text : {open, open + close, "{\"skin\":2,\"x\":" + open}) {
        rl::UserDefault::getInstance()->setStringForKey(UserDataController::STORE_KEY, text);
        UserModel model;
        model.setBoardType(5);
        controller()->loadUserLastGame(&model);
        EXPECT_EQ(model.getBoardType(), 1) << text.substr(0, 12);
        EXPECT_EQ(stored(UserDataController::UNREADABLE_KEY), text) << text.substr(0, 12);
    }
    const std::string good = "{\"skin\":2,\"aiName\":\"HaQiKiD\",\"x\":" + open + close + "}";
    UserModel model;
    EXPECT_TRUE(controller()->parseUserData(&model, good));
    EXPECT_EQ(model.getBoardType(), 2);
    EXPECT_EQ(model.getAIName(), "HaQiKiD");
}

// A save that cannot be written says so (false and a log line) and the stored document is
// still the previous one; the next save that can be written stores the model again.
TEST_F(UserData, AFailedSaveIsReportedAndKeepsThePreviousDocument) {
    UserModel model;
    model.setBoardType(4);
    ASSERT_TRUE(model.commitSetting());
    const std::string previous = stored();
    std::filesystem::create_directories(rl::UserDefault::tempPath() + "/blocked");
    model.setBoardType(6);
    rl::log::Capture log;
    EXPECT_FALSE(model.commitSetting());
    EXPECT_TRUE(log.contains("user data: not saved"));
    rl::UserDefault::destroyInstance();
    EXPECT_EQ(stored(), previous);
    std::filesystem::remove_all(rl::UserDefault::tempPath());
    EXPECT_TRUE(model.commitSetting());
    rl::UserDefault::destroyInstance();
    UserModel loaded;
    controller()->loadUserLastGame(&loaded);
    EXPECT_EQ(loaded.getBoardType(), 6);
}

// Each unreadable document is kept under its own key, newest first; the menu reloading the
// same unreadable document again and again keeps it once, and only the oldest beyond the
// limit goes.
TEST_F(UserData, EveryDiscardedDocumentIsKeptWithoutOverwritingEarlierOnes) {
    const int documents = UserDataController::KEPT_COPIES + 2;
    for (int i = 0; i < documents; ++i) {
        const std::string text = "broken " + std::to_string(i);
        rl::UserDefault::getInstance()->setStringForKey(UserDataController::STORE_KEY, text);
        UserModel model;
        controller()->loadUserLastGame(&model);
        controller()->loadUserLastGame(&model);
    }
    for (int n = 0; n < UserDataController::KEPT_COPIES; ++n) {
        const std::string key =
            UserDataController::keptCopyKey(UserDataController::UNREADABLE_KEY, n);
        EXPECT_EQ(stored(key.c_str()), "broken " + std::to_string(documents - 1 - n)) << key;
    }
    const std::string beyond = UserDataController::keptCopyKey(UserDataController::UNREADABLE_KEY,
                                                               UserDataController::KEPT_COPIES);
    EXPECT_EQ(stored(beyond.c_str()), "");
}

// A saved game a board cannot replay is cleared in the model and the stored document, and
// the old string stays in the store under the mode's own key, each one kept.
TEST_F(UserData, AnUnreplayableGameIsClearedAndKeptAside) {
    struct Case {
        GAME_MODE mode;
        const char* key;
        std::string (UserModel::*get)() const;
        void (UserModel::*set)(std::string);
    };
    const Case cases[] = {
        {MODE_SINGLE_PLAYER, "GAME_STR", &UserModel::getGameStr, &UserModel::setGameStr},
        {MODE_TWO_PLAYER, "TWOPLAYER_STR", &UserModel::getTwoPlayerStr,
         &UserModel::setTwoPlayerStr},
        {MODE_PUZZLE, "SAVEPUZZLE_STR", &UserModel::getSavePuzzleStr, &UserModel::setSavePuzzleStr},
        {MODE_FORGO, "FORGOGAME_STR", &UserModel::getForgoGameStr, &UserModel::setForgoGameStr},
    };
    for (const Case& c : cases) {
        const std::string key = std::string(UserDataController::UNREPLAYABLE_PREFIX) + c.key;
        UserModel model;
        (model.*c.set)("04544");
        model.commitSetting();
        rl::log::Capture log;
        EXPECT_TRUE(model.clearUnreplayableGame(c.mode)) << c.key;
        EXPECT_EQ((model.*c.get)(), "") << c.key;
        EXPECT_NE(stored().find(std::string("\"") + c.key + "\":\"\""), std::string::npos)
            << stored();
        EXPECT_EQ(stored(key.c_str()), "04544");
        EXPECT_TRUE(log.contains(key)) << key;

        (model.*c.set)("07768");
        model.clearUnreplayableGame(c.mode);
        EXPECT_EQ(stored(key.c_str()), "07768");
        EXPECT_EQ(stored(UserDataController::keptCopyKey(key, 1).c_str()), "04544");
    }
}

// The key table names each key once, and its saved-document positions are each used once:
// a key added to one order but not the other would be lost from a document.
TEST(UserDataKeys, EachKeyOnceInBothOrders) {
    const auto& keys = userDataKeys();
    const auto& saved = userDataKeysInSavedOrder();
    ASSERT_EQ(saved.size(), keys.size());
    std::set<std::string> names;
    for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(saved[i]->savedAt, static_cast<int>(i)) << saved[i]->name;
        EXPECT_TRUE(saved[i]->get && saved[i]->set) << saved[i]->name;
        names.insert(keys[i].name);
    }
    EXPECT_EQ(names.size(), keys.size());
}

} // namespace

namespace {

std::vector<std::string> takeNotices() {
    std::vector<std::string> texts;
    PlayerNotice notice;
    while (controller()->takeNotice(notice)) {
        texts.push_back(notice.detail.empty() ? notice.key : notice.key + ": " + notice.detail);
    }
    return texts;
}

// The copies under one key stay within KEPT_BYTES together, the oldest dropped first; the
// newest is kept whatever its size. Sizes in KiB, newest last.
TEST_F(UserData, KeptCopiesAreCappedInSizeTheOldestDroppedFirst) {
    struct Case {
        std::vector<int> kib;  // sizes of the documents set aside, in order
        std::vector<int> kept; // sizes left, newest first
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2}},     // small: the count is the limit
        {{100, 100, 100}, {100, 100}},             // the third would pass 256 KiB
        {{10, 300}, {300}},                        // a big newest copy drops all older ones
        {{1024}, {1024}},                          // the newest is kept however big
        {{1024, 10, 20}, {20, 10}},                // the big one goes once it is not newest
    };
    int round = 0;
    for (const Case& c : cases) {
        const std::string key = "SAVE_DATA_UNREADABLE_TEST" + std::to_string(round++);
        for (std::size_t i = 0; i < c.kib.size(); ++i) {
            const std::string text(static_cast<std::size_t>(c.kib[i]) * 1024,
                                   static_cast<char>('a' + i));
            ASSERT_TRUE(controller()->keepAside(key, text));
        }
        std::vector<int> kept;
        for (int n = 0; n < UserDataController::KEPT_COPIES; ++n) {
            const std::string text =
                stored(UserDataController::keptCopyKey(key, n).c_str());
            if (!text.empty()) {
                kept.push_back(static_cast<int>(text.size() / 1024));
            }
        }
        EXPECT_EQ(kept, c.kept) << key;
    }
    takeNotices();
}

// A store written before the cap (five 100 KiB copies) is brought within it at the next
// load, newest kept first, and stays small from then on.
TEST_F(UserData, OversizedCopiesFromAnEarlierStoreAreCappedAtLoad) {
    rl::UserDefault* store = rl::UserDefault::getInstance();
    for (int n = 0; n < UserDataController::KEPT_COPIES; ++n) {
        store->setStringForKey(
            UserDataController::keptCopyKey(UserDataController::UNREADABLE_KEY, n).c_str(),
            std::string(100 * 1024, static_cast<char>('0' + n)));
    }
    UserModel model;
    controller()->loadUserLastGame(&model);
    EXPECT_EQ(stored(UserDataController::UNREADABLE_KEY), std::string(100 * 1024, '0'));
    EXPECT_EQ(stored(UserDataController::keptCopyKey(UserDataController::UNREADABLE_KEY, 1).c_str()),
              std::string(100 * 1024, '1'));
    for (int n = 2; n < UserDataController::KEPT_COPIES; ++n) {
        EXPECT_EQ(stored(UserDataController::keptCopyKey(UserDataController::UNREADABLE_KEY, n).c_str()), "")
            << n;
    }
    takeNotices();
}

// Something set aside is announced once: an unreadable document on the load that kept it
// (not on the menu's reloads of the same text), an unreplayable game when it is cleared.
TEST_F(UserData, WhatIsSetAsideIsAnnouncedOnce) {
    takeNotices();
    rl::UserDefault::getInstance()->setStringForKey(UserDataController::STORE_KEY, "not json");
    UserModel model;
    controller()->loadUserLastGame(&model);
    EXPECT_EQ(takeNotices(), std::vector<std::string>{UserDataController::SET_ASIDE_NOTICE});
    rl::UserDefault::getInstance()->setStringForKey(UserDataController::STORE_KEY, "not json");
    controller()->loadUserLastGame(&model);
    EXPECT_EQ(takeNotices(), std::vector<std::string>{});
    model.setGameStr("0,bad");
    EXPECT_TRUE(model.clearUnreplayableGame(MODE_SINGLE_PLAYER));
    EXPECT_EQ(takeNotices(), std::vector<std::string>{UserDataController::SET_ASIDE_NOTICE});
}

// A failed save is announced once with its reason; again only after a save succeeded.
TEST_F(UserData, AFailedSaveIsAnnouncedOncePerFailure) {
    takeNotices();
    UserModel model;
    std::filesystem::create_directories(rl::UserDefault::tempPath() + "/blocked");
    EXPECT_FALSE(model.commitSetting());
    EXPECT_FALSE(model.commitSetting());
    const std::vector<std::string> first = takeNotices();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], std::string(UserDataController::NOT_SAVED_NOTICE) + ": " +
                            rl::UserDefault::getInstance()->getLastWriteError());
    EXPECT_NE(first[0].find("UserDefault.store.tmp"), std::string::npos) << first[0];
    std::filesystem::remove_all(rl::UserDefault::tempPath());
    EXPECT_TRUE(model.commitSetting());
    std::filesystem::create_directories(rl::UserDefault::tempPath() + "/blocked");
    EXPECT_FALSE(model.commitSetting());
    EXPECT_EQ(takeNotices().size(), 1u);
    std::filesystem::remove_all(rl::UserDefault::tempPath());
}

} // namespace
