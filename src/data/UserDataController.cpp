#include "data/UserDataController.h"

#include "data/SQLiteHelper.h"
#include "data/SavedStrings.h"
#include "data/UserModel.h"
#include "engine/UserDefault.h"
#include "log/Log.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

constexpr int MAX_SKIN = 6;
// Levels 0-5 search 1-6 plies; anything above would leave the engine thinking for ever.
constexpr int MAX_AI_LEVEL = 5;

void writeString(Writer& writer, const char* key, const std::string& value) {
    writer.Key(key);
    writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

void writeUint(Writer& writer, const char* key, int value) {
    writer.Key(key);
    writer.Uint(static_cast<unsigned>(value));
}

void writeBool(Writer& writer, const char* key, bool value) {
    writer.Key(key);
    writer.Bool(value);
}

std::string noPuzzlesWon() {
    return std::string(SQLiteHelper::getInstance()->getCount(), '0');
}

// Reads one document, key by key, and notes every value it had to replace by a default.
class DocumentReader {
public:
    explicit DocumentReader(const rapidjson::Value& object) : object_(object) {}

    // True exactly for the literal true; absent or anything else is false.
    bool boolean(const char* key) const {
        const auto member = object_.FindMember(key);
        return member != object_.MemberEnd() && member->value.IsTrue();
    }

    // A 32-bit integer inside [low, high]; else the fallback, noted unless the key is absent
    // and may be.
    int integer(const char* key, int fallback, int low, int high, bool absentIsFault = false) {
        const rapidjson::Value* value = find(key, absentIsFault);
        if (value == nullptr) {
            return fallback;
        }
        if (value->IsInt() && value->GetInt() >= low && value->GetInt() <= high) {
            return value->GetInt();
        }
        reject(key);
        return fallback;
    }

    template <typename Valid>
    std::string string(const char* key, const std::string& fallback, Valid valid,
                       bool absentIsFault = false) {
        const rapidjson::Value* value = find(key, absentIsFault);
        if (value == nullptr) {
            return fallback;
        }
        if (value->IsString()) {
            std::string text(value->GetString(), value->GetStringLength());
            if (valid(text)) {
                return text;
            }
        }
        reject(key);
        return fallback;
    }

    void reject(const char* key) {
        XQLOG("user data: unusable \"%s\", default loaded", key);
        clean_ = false;
    }
    bool clean() const { return clean_; }

private:
    // The member's value; null when absent (noted as a fault when the key must be there).
    const rapidjson::Value* find(const char* key, bool absentIsFault) {
        const auto member = object_.FindMember(key);
        if (member == object_.MemberEnd()) {
            if (absentIsFault) {
                reject(key);
            }
            return nullptr;
        }
        return &member->value;
    }

    const rapidjson::Value& object_;
    bool clean_ = true;
};

bool anyText(const std::string&) {
    return true;
}
bool isEngineName(const std::string& name) {
    return name == "XQWLight" || name == "HaQiKiD";
}
bool isSavedGame(const std::string& text) {
    return savedstrings::isSavedGame(text);
}
bool isMoveList(const std::string& text) {
    return savedstrings::isMoveList(text);
}
bool isForgoString(const std::string& text) {
    return savedstrings::isForgoString(text);
}

} // namespace

UserDataController* UserDataController::getInstace() {
    alignas(UserDataController) static unsigned char storage[sizeof(UserDataController)];
    static UserDataController* const instance = ::new (storage) UserDataController();
    return instance;
}

std::string UserDataController::getDefaultUserData() {
    XQLOG("Enter: %s", "std::string UserDataController::getDefaultUserData()");
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writeBool(writer, "isSoundFx", true);
    writeBool(writer, "isMusic", false);
    writeBool(writer, "isVabrate", true);
    writeBool(writer, "isFirstOpen", true);
    writeUint(writer, "skin", 1);
    writeUint(writer, "aiLevel", 0);
    writeString(writer, "aiName", "XQWLight");
    writeUint(writer, "CURRENT_PUZZLE", 0);
    writeString(writer, "puzzlewin", noPuzzlesWon());
    writeBool(writer, "aifirst", false);
    writeUint(writer, "LANGUAGE_KEY", 0);
    for (const char* key :
         {"FORGO_STR", "GAME_STR", "TWOPLAYER_STR", "SAVEPUZZLE_STR", "FORGOGAME_STR"}) {
        writeString(writer, key, "");
    }
    writer.EndObject();
    std::string json(buffer.GetString(), buffer.GetSize());
    XQLOG("***** json is: %s", json.c_str());
    return json;
}

bool UserDataController::parseUserData(UserModel* model, const std::string& text) {
    XQLOG("Enter: %s", "void UserDataController::parseUserData(UserModel*, std::string)");
    XQLOG("user data: %s", text.c_str());
    rapidjson::Document document;
    // Iterative parsing: a deeply nested text must not exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError() || !document.IsObject()) {
        XQLOG("user data: not a JSON object, default document loaded");
        parseUserData(model, getDefaultUserData());
        return false;
    }
    DocumentReader read(document);
    const bool isSoundFx = read.boolean("isSoundFx");
    const bool isMusic = read.boolean("isMusic");
    const bool isVibrate = read.boolean("isVabrate");
    const bool isFirstOpen = read.boolean("isFirstOpen");
    const int skin = read.integer("skin", 1, 1, MAX_SKIN, true);
    const int aiLevel = read.integer("aiLevel", 0, 0, MAX_AI_LEVEL);
    const std::string aiName = read.string("aiName", "XQWLight", isEngineName, true);
    const int puzzle = read.integer("CURRENT_PUZZLE", 0, 0, INT32_MAX);
    const std::string puzzlewin = read.string("puzzlewin", noPuzzlesWon(), anyText);
    const bool isAIFirst = read.boolean("aifirst");
    const int language = read.integer("LANGUAGE_KEY", 0, 0, INT32_MAX);
    const std::string forgoStr = read.string("FORGO_STR", "", isForgoString);
    const std::string gameStr = read.string("GAME_STR", "", isSavedGame);
    const std::string twoPlayerStr = read.string("TWOPLAYER_STR", "", isSavedGame);
    const std::string savePuzzleStr = read.string("SAVEPUZZLE_STR", "", isMoveList);
    const std::string forgoGameStr = read.string("FORGOGAME_STR", "", isMoveList);

    model->setIsSoundFx(isSoundFx);
    model->setIsMusic(isMusic);
    model->setIsVibrate(isVibrate);
    model->setIsFirstOpen(isFirstOpen);
    model->setIsAIFirst(isAIFirst);
    model->setPuzzle(puzzle);
    model->setBoardType(skin);
    model->setAILevel(aiLevel);
    model->setAIName(aiName);
    model->setForgoStr(forgoStr);
    model->setLanguage(static_cast<GAME_LANGUAGE>(language));
    model->setGameStr(gameStr);
    model->setTwoPlayerStr(twoPlayerStr);
    model->setSavePuzzleStr(savePuzzleStr);
    model->setForgoGameStr(forgoGameStr);
    std::vector<bool> won;
    won.reserve(puzzlewin.size());
    for (char c : puzzlewin) {
        won.push_back(c == '1');
    }
    model->setPuzzles_win(std::move(won));
    return read.clean();
}

void UserDataController::loadUserLastGame(UserModel* model) {
    rl::UserDefault* store = rl::UserDefault::getInstance();
    std::string text = store->getStringForKey(STORE_KEY, "");
    if (text.empty()) {
        text = getDefaultUserData();
    }
    if (!parseUserData(model, text)) {
        keepAside(UNREADABLE_KEY, text);
        XQLOG("user data: the stored document was kept under %s", UNREADABLE_KEY);
    }
}

std::string UserDataController::keptCopyKey(const std::string& key, int n) {
    return n == 0 ? key : key + "." + std::to_string(n);
}

bool UserDataController::keepAside(const std::string& key, const std::string& text) {
    rl::UserDefault* store = rl::UserDefault::getInstance();
    std::vector<std::string> kept;
    for (int n = 0; n < KEPT_COPIES; ++n) {
        kept.push_back(store->getStringForKey(keptCopyKey(key, n), ""));
    }
    if (text.empty() || std::find(kept.begin(), kept.end(), text) != kept.end()) {
        return true;
    }
    bool stored = true;
    for (int n = KEPT_COPIES - 1; n > 0; --n) {
        if (!kept[n - 1].empty()) {
            stored = store->setStringForKey(keptCopyKey(key, n), kept[n - 1]) && stored;
        }
    }
    return store->setStringForKey(key, text) && stored;
}

std::string UserDataController::buildSavedDocument(const UserModel* model) const {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writeBool(writer, "isSoundFx", model->getIsSoundFx());
    writeBool(writer, "isMusic", model->getIsMusic());
    writeBool(writer, "isVabrate", model->getIsVibrate());
    writeBool(writer, "isFirstOpen", model->getIsFirstOpen());
    writeBool(writer, "aifirst", model->getIsAIFirst());
    writeUint(writer, "skin", model->getBoardType());
    writeUint(writer, "LANGUAGE_KEY", model->getLanguage());
    writeUint(writer, "aiLevel", model->getAILevel());
    writeString(writer, "aiName", model->getAIName());
    std::string won;
    for (bool solved : model->getPuzzles_win()) {
        won += solved ? '1' : '0';
    }
    writeString(writer, "puzzlewin", won);
    writeUint(writer, "CURRENT_PUZZLE", model->getPuzzle());
    writeString(writer, "FORGO_STR", model->getForgoStr());
    writeString(writer, "GAME_STR", model->getGameStr());
    writeString(writer, "TWOPLAYER_STR", model->getTwoPlayerStr());
    writeString(writer, "SAVEPUZZLE_STR", model->getSavePuzzleStr());
    writeString(writer, "FORGOGAME_STR", model->getForgoGameStr());
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool UserDataController::saveUserGame(UserModel* model) {
    XQLOG(">> start saving data");
    const std::string text = buildSavedDocument(model);
    XQLOG("saved str: %s", text.c_str());
    rl::UserDefault* store = rl::UserDefault::getInstance();
    if (!store->setStringForKey(STORE_KEY, text)) {
        XQLOG("user data: not saved, the previous document stays: %s",
              store->getLastWriteError().c_str());
        return false;
    }
    return true;
}
