#include "data/UserDataKeys.h"

#include "data/SavedStrings.h"
#include "data/UserModel.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

namespace {

using Type = UserDataKey::Type;
using Value = UserDataKey::Value;
using M = UserModel;

constexpr int MAX_SKIN = 6;
// Levels 0-5 search 1-6 plies, 6-8 one, five and thirty seconds a move; anything above
// would leave the engine thinking for ever.
constexpr int MAX_AI_LEVEL = 8;
// 0 English, 1 Vietnamese; any other value would show Vietnamese texts while the
// language flags show neither.
constexpr int MAX_LANGUAGE = LANGUAGE_VIETNAMESE;
constexpr bool REQUIRED = true;
constexpr bool OPTIONAL = false;

using savedstrings::isClockList;
using savedstrings::isForgoString;
using savedstrings::isMoveList;
using savedstrings::isSavedGame;
using savedstrings::isSetupGame;

// The move list's notation; empty follows the interface language.
bool isNotationName(std::string_view name) {
    return name.empty() || name == "wxf" || name == "chinese" || name == "vietnamese" ||
           name == "iccs";
}

// The numbers of the game modes whose board is turned round, each once.
bool isModeList(std::string_view modes) {
    for (std::size_t i = 0; i < modes.size(); ++i) {
        if (std::string_view("0134").find(modes[i]) == std::string_view::npos ||
            modes.find(modes[i]) != i) {
            return false;
        }
    }
    return true;
}

// The built-in engines; "aiName" holds one of them.
bool isEngineName(std::string_view name) {
    return name == "XQWLight" || name == "HaQiKiD";
}

// The player's UCI engine is chosen by "aiEngine", not "aiName": a build that knows only
// the built-in engines reads "aiName" as XQWLight, cleanly, and ignores "aiEngine".
constexpr const char* PLAYER_ENGINE = "UCI";
constexpr const char* FALLBACK_ENGINE = "XQWLight";

bool isPlayerEngineChoice(std::string_view name) {
    return name.empty() || name == PLAYER_ENGINE;
}

// A program's path or name, run without a shell: any text of printable characters.
constexpr std::size_t MAX_PROGRAM_PATH = 4096;
bool isProgramPath(std::string_view path) {
    return path.size() <= MAX_PROGRAM_PATH &&
           std::none_of(path.begin(), path.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// "aiName": the model's engine when it is a built-in one, else the engine that plays in its
// place.
UserDataKey engineName(int savedAt) {
    UserDataKey key{.name = "aiName",
                    .type = Type::Text,
                    .byDefault = std::string(FALLBACK_ENGINE),
                    .accepts = isEngineName,
                    .required = true,
                    .savedAt = savedAt};
    key.get = [](const UserModel& model) -> Value {
        const std::string name = model.getAIName();
        return isEngineName(name) ? name : std::string(FALLBACK_ENGINE);
    };
    key.set = [](UserModel& model, const Value& value) {
        model.setAIName(std::get<std::string>(value));
    };
    return key;
}

// "aiEngine": "UCI" when the player's engine is chosen, else "". Read after "aiName".
UserDataKey playerEngineChoice(int savedAt) {
    UserDataKey key{.name = "aiEngine",
                    .type = Type::Text,
                    .byDefault = std::string(),
                    .accepts = isPlayerEngineChoice,
                    .savedAt = savedAt};
    key.get = [](const UserModel& model) -> Value {
        return model.getAIName() == PLAYER_ENGINE ? std::string(PLAYER_ENGINE) : std::string();
    };
    key.set = [](UserModel& model, const Value& value) {
        if (std::get<std::string>(value) == PLAYER_ENGINE) {
            model.setAIName(PLAYER_ENGINE);
        }
    };
    return key;
}

// The table's accessors over a model getter and setter; an enumeration travels as int.
template <class T, class Arg>
void bindProperty(UserDataKey& key, T (UserModel::*get)() const, void (UserModel::*set)(Arg)) {
    using Stored =
        std::conditional_t<std::is_same_v<T, bool>, bool,
                           std::conditional_t<std::is_same_v<T, std::string>, std::string, int>>;
    key.get = [get](const UserModel& model) -> Value {
        return static_cast<Stored>((model.*get)());
    };
    key.set = [set](UserModel& model, const Value& value) {
        (model.*set)(static_cast<std::decay_t<Arg>>(std::get<Stored>(value)));
    };
}

template <class T, class Arg>
UserDataKey flag(const char* name, bool byDefault, int savedAt, T (M::*get)() const,
                 void (M::*set)(Arg)) {
    UserDataKey key{.name = name, .type = Type::Bool, .byDefault = byDefault, .savedAt = savedAt};
    bindProperty(key, get, set);
    return key;
}

template <class T, class Arg>
UserDataKey number(const char* name, int byDefault, int low, int high, bool required, int savedAt,
                   T (M::*get)() const, void (M::*set)(Arg)) {
    UserDataKey key{.name = name,
                    .type = Type::Int,
                    .byDefault = byDefault,
                    .low = low,
                    .high = high,
                    .required = required,
                    .savedAt = savedAt};
    bindProperty(key, get, set);
    return key;
}

template <class T, class Arg>
UserDataKey text(const char* name, const char* byDefault, bool (*accepts)(std::string_view),
                 bool required, int savedAt, T (M::*get)() const, void (M::*set)(Arg)) {
    UserDataKey key{.name = name,
                    .type = Type::Text,
                    .byDefault = std::string(byDefault),
                    .accepts = accepts,
                    .required = required,
                    .savedAt = savedAt};
    bindProperty(key, get, set);
    return key;
}

// "puzzlewin" is the model's puzzles_win written as one '1' (solved) or '0' per element;
// any character other than '1' reads as unsolved.
UserDataKey wins(const char* name, int savedAt) {
    UserDataKey key{
        .name = name, .type = Type::Wins, .byDefault = std::string(), .savedAt = savedAt};
    key.get = [](const UserModel& model) -> Value {
        std::string text;
        for (bool solved : model.getPuzzles_win()) {
            text += solved ? '1' : '0';
        }
        return text;
    };
    key.set = [](UserModel& model, const Value& value) {
        const std::string& text = std::get<std::string>(value);
        std::vector<bool> won;
        won.reserve(text.size());
        for (char c : text) {
            won.push_back(c == '1');
        }
        model.setPuzzles_win(std::move(won));
    };
    return key;
}

} // namespace

const std::vector<UserDataKey>& userDataKeys() {
    // clang-format off
    static const std::vector<UserDataKey> keys = {
        //      key               default     accepts                   absent    saved  model property
        flag(  "isSoundFx",      true,                                            0,  &M::getIsSoundFx,     &M::setIsSoundFx),
        flag(  "isMusic",        false,                                           1,  &M::getIsMusic,       &M::setIsMusic),
        flag(  "isVabrate",      true,                                            2,  &M::getIsVibrate,     &M::setIsVibrate),
        flag(  "isFirstOpen",    true,                                            3,  &M::getIsFirstOpen,   &M::setIsFirstOpen),
        number("skin",           1,          1, MAX_SKIN,              REQUIRED,  5,  &M::getBoardType,     &M::setBoardType),
        number("aiLevel",        0,          0, MAX_AI_LEVEL,          OPTIONAL,  7,  &M::getAILevel,       &M::setAILevel),
        engineName(                                                               8),
        number("CURRENT_PUZZLE", 0,          0, INT32_MAX,             OPTIONAL, 10,  &M::getPuzzle,        &M::setPuzzle),
        wins(  "puzzlewin",                                                       9),
        flag(  "aifirst",        false,                                           4,  &M::getIsAIFirst,     &M::setIsAIFirst),
        number("LANGUAGE_KEY",   0,          0, MAX_LANGUAGE,          OPTIONAL,  6,  &M::getLanguage,      &M::setLanguage),
        text(  "FORGO_STR",      "",         isForgoString,            OPTIONAL, 11,  &M::getForgoStr,      &M::setForgoStr),
        text(  "GAME_STR",       "",         isSavedGame,              OPTIONAL, 12,  &M::getGameStr,       &M::setGameStr),
        text(  "TWOPLAYER_STR",  "",         isSavedGame,              OPTIONAL, 13,  &M::getTwoPlayerStr,  &M::setTwoPlayerStr),
        text(  "SAVEPUZZLE_STR", "",         isMoveList,               OPTIONAL, 14,  &M::getSavePuzzleStr, &M::setSavePuzzleStr),
        text(  "FORGOGAME_STR",  "",         isMoveList,               OPTIONAL, 15,  &M::getForgoGameStr,  &M::setForgoGameStr),
        playerEngineChoice(                                                      16),
        text(  "enginePath",     "",         isProgramPath,            OPTIONAL, 17,  &M::getEnginePath,    &M::setEnginePath),
        text(  "SETUP_GAME",     "",         isSetupGame,              OPTIONAL, 18,  &M::getSetupGameStr,  &M::setSetupGameStr),
        text(  "GAME_CLOCKS",    "",         isClockList,              OPTIONAL, 19,  &M::getGameClocks,    &M::setGameClocks),
        text(  "NOTATION",       "",         isNotationName,           OPTIONAL, 20,  &M::getNotation,      &M::setNotation),
        text(  "FLIPPED_MODES",  "",         isModeList,               OPTIONAL, 21,  &M::getFlippedModes,  &M::setFlippedModes),
    };
    // clang-format on
    return keys;
}

const std::vector<const UserDataKey*>& userDataKeysInSavedOrder() {
    static const std::vector<const UserDataKey*> ordered = [] {
        std::vector<const UserDataKey*> keys;
        for (const UserDataKey& key : userDataKeys()) {
            keys.push_back(&key);
        }
        std::sort(keys.begin(), keys.end(), [](const UserDataKey* a, const UserDataKey* b) {
            return a->savedAt < b->savedAt;
        });
        return keys;
    }();
    return ordered;
}
