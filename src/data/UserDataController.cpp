/*
 * Carries the user model to JSON and back by walking the key table, and keeps a stored document
 * that could not be read in full. On loading, the text passes key by key through DocumentReader
 * into the model's setters; if a key was rejected, the same text is set aside before a later save
 * can overwrite it. Saving collects the model's getters into one string and hands it to the store
 * in a single call. Failures reach the player through a notice queue guarded by its own mutex.
 */
#include "data/UserDataController.h"

#include "data/SQLiteHelper.h"
#include "data/UserDataKeys.h"
#include "data/UserModel.h"
#include "engine/UserDefault.h"
#include "log/Log.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <new>

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;
using Type = UserDataKey::Type;
using Value = UserDataKey::Value;

std::string noPuzzlesWon() {
    // Counted at each call because the length depends on the content database; the table's own
    // default for this key is an empty string.
    return std::string(SQLiteHelper::getInstance()->getCount(), '0');
}

// The key's value in the default document.
Value defaultOf(const UserDataKey& key) {
    return key.type == Type::Wins ? Value(noPuzzlesWon()) : key.byDefault;
}

// The value an absent or unusable key reads as.
Value fallbackOf(const UserDataKey& key) {
    // A flag falls back to false even where the default document says true: a document without
    // "isSoundFx" loads with sound off, while a fresh install starts with it on.
    return key.type == Type::Bool ? Value(false) : defaultOf(key);
}

void writeValue(Writer& writer, const UserDataKey& key, const Value& value) {
    writer.Key(key.name);
    // std::get throws when the variant holds another alternative, so a key's getter must return
    // the type that `type` names.
    switch (key.type) {
    case Type::Bool:
        writer.Bool(std::get<bool>(value));
        break;
    case Type::Int:
        // The ranges in the key table start at 0 or 1, so the cast changes no number that passed
        // the reader.
        writer.Uint(static_cast<unsigned>(std::get<int>(value)));
        break;
    case Type::Text:
    case Type::Wins: {
        const std::string& text = std::get<std::string>(value);
        writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
        break;
    }
    }
}

// Reads one document key by key with the table's rules, and notes every value it had to
// replace by its fallback.
class DocumentReader {
public:
    explicit DocumentReader(const rapidjson::Value& object) : object_(object) {}

    Value read(const UserDataKey& key) {
        const auto member = object_.FindMember(key.name);
        if (member == object_.MemberEnd()) {
            if (key.required) {
                // An absent optional key takes its fallback silently; an absent required one, such
                // as "skin", takes the same fallback but marks the document as not fully usable.
                reject(key.name);
            }
            return fallbackOf(key);
        }
        const rapidjson::Value& value = member->value;
        switch (key.type) {
        case Type::Bool:
            return value.IsTrue();
        case Type::Int:
            // IsInt comes first because GetInt may be called on nothing else. An "aiLevel" of 9 is
            // above the limit of 8, leaves the switch and loads as 0.
            if (value.IsInt() && value.GetInt() >= key.low && value.GetInt() <= key.high) {
                return value.GetInt();
            }
            break;
        case Type::Text:
        case Type::Wins:
            if (value.IsString()) {
                // Taking the length from the value lets the check see the whole text, even past an
                // embedded zero character.
                std::string text(value.GetString(), value.GetStringLength());
                if (key.accepts == nullptr || key.accepts(text)) {
                    return text;
                }
            }
            break;
        }
        reject(key.name);
        return fallbackOf(key);
    }

    bool clean() const { return clean_; }

private:
    void reject(const char* key) {
        XQLOG("user data: unusable \"%s\", default loaded", key);
        clean_ = false;
    }

    // A reference, not a copy: the parsed document must outlive the reader.
    const rapidjson::Value& object_;
    bool clean_ = true;
};

} // namespace

UserDataController* UserDataController::getInstace() {
    // Placement new into static storage means the destructor never runs, so the object stays
    // usable during program exit.
    alignas(UserDataController) static unsigned char storage[sizeof(UserDataController)];
    static UserDataController* const instance = ::new (storage) UserDataController();
    return instance;
}

std::string UserDataController::getDefaultUserData() {
    XQ_ENTER("std::string UserDataController::getDefaultUserData()");
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    for (const UserDataKey& key : userDataKeys()) {
        writeValue(writer, key, defaultOf(key));
    }
    writer.EndObject();
    std::string json(buffer.GetString(), buffer.GetSize());
    XQLOG("***** json is: %s", json.c_str());
    return json;
}

bool UserDataController::parseUserData(UserModel* model, const std::string& text) {
    XQ_ENTER("void UserDataController::parseUserData(UserModel*, std::string)");
    XQLOG("user data: %s", text.c_str());
    rapidjson::Document document;
    // Iterative parsing: a deeply nested text must not exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError() || !document.IsObject()) {
        XQLOG("user data: not a JSON object, default document loaded");
        // The default document is an object, so this call does not recurse again. Its own result
        // is dropped: the caller must still learn that `text` was unusable.
        parseUserData(model, getDefaultUserData());
        return false;
    }
    DocumentReader reader(document);
    // The table's order matters here, whatever order the document has: "aiName" sets a built-in
    // engine, then "aiEngine" with "UCI" replaces it.
    for (const UserDataKey& key : userDataKeys()) {
        key.set(*model, reader.read(key));
    }
    return reader.clean();
}

void UserDataController::loadUserLastGame(UserModel* model) {
    rl::UserDefault* store = rl::UserDefault::getInstance();
    if (store->takeSetAsideNotice()) {
        postNotice(SET_ASIDE_NOTICE);
    }
    // Stores written before the copies had a size cap may hold large ones.
    capKeptCopies(UNREADABLE_KEY);
    // These names match the keys that UserModel::clearUnreplayableGame sets copies aside under; a
    // game added there needs its name here too.
    for (const char* saved : {"GAME_STR", "TWOPLAYER_STR", "SAVEPUZZLE_STR", "FORGOGAME_STR"}) {
        capKeptCopies(std::string(UNREPLAYABLE_PREFIX) + saved);
    }
    std::string text = store->getStringForKey(STORE_KEY, "");
    if (text.empty()) {
        text = getDefaultUserData();
    }
    if (!parseUserData(model, text)) {
        // The raw text is kept, not the repaired model, so the rejected values stay in it. Loading
        // the same text again adds no second copy, as keepAside finds it.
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
    // Looks at every kept copy, not just the newest, so a damaged text met at each start cannot
    // push the others out.
    if (text.empty() || std::find(kept.begin(), kept.end(), text) != kept.end()) {
        return true;
    }
    postNotice(SET_ASIDE_NOTICE);
    // The newest copy and as many of the earlier ones as fit in KEPT_BYTES.
    kept.insert(kept.begin(), text);
    // The insertion made the list one too long; dropping the last entry brings it back to
    // KEPT_COPIES.
    kept.pop_back();
    std::size_t bytes = 0;
    for (std::size_t n = 0; n < kept.size(); ++n) {
        bytes += kept[n].size();
        // With three copies of 100 KB the third brings the sum to 300 KB, so it and everything
        // older is emptied. The test on n spares the new copy even when it is larger than the
        // limit by itself.
        if (n > 0 && bytes > KEPT_BYTES) {
            std::fill(kept.begin() + static_cast<std::ptrdiff_t>(n), kept.end(), std::string());
            break;
        }
    }
    bool stored = true;
    // Written from the oldest slot to the newest, so each copy has reached its next slot before
    // its old one is overwritten. Stopping halfway leaves a copy twice rather than losing it.
    for (int n = KEPT_COPIES - 1; n >= 0; --n) {
        const std::string copyKey = keptCopyKey(key, n);
        // `stored` stands last so that the store call still runs after an earlier failure; one
        // failure keeps the result false.
        stored = (kept[static_cast<std::size_t>(n)].empty()
                      ? store->removeKey(copyKey)
                      : store->setStringForKey(copyKey, kept[static_cast<std::size_t>(n)])) &&
                 stored;
    }
    return stored;
}

bool UserDataController::capKeptCopies(const std::string& key) {
    rl::UserDefault* store = rl::UserDefault::getInstance();
    std::size_t bytes = 0;
    bool stored = true;
    for (int n = 0; n < KEPT_COPIES; ++n) {
        const std::string copyKey = keptCopyKey(key, n);
        bytes += store->getStringForKey(copyKey, "").size();
        // Removed copies stay in the sum, so once the limit is passed every older copy goes too,
        // as in keepAside. The test for an empty copy avoids removals where nothing is kept.
        if (n > 0 && bytes > KEPT_BYTES && !store->getStringForKey(copyKey, "").empty()) {
            stored = store->removeKey(copyKey) && stored;
        }
    }
    return stored;
}

void UserDataController::postNotice(std::string key, std::string detail) {
    std::lock_guard lock(noticesMutex_);
    notices_.push_back({std::move(key), std::move(detail)});
}

bool UserDataController::takeNotice(PlayerNotice& notice) {
    // The test and the removal share one lock, so a post from another thread cannot fall between
    // them. `notice` is left untouched when the queue is empty.
    std::lock_guard lock(noticesMutex_);
    if (notices_.empty()) {
        return false;
    }
    notice = std::move(notices_.front());
    notices_.pop_front();
    return true;
}

std::string UserDataController::buildSavedDocument(const UserModel* model) const {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    // Values go out as the model holds them; the table's ranges and checks apply when the document
    // is next read.
    for (const UserDataKey* key : userDataKeysInSavedOrder()) {
        writeValue(writer, *key, key->get(*model));
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool UserDataController::saveUserGame(UserModel* model) {
    XQLOG(">> start saving data");
    const std::string text = buildSavedDocument(model);
    XQLOG("saved str: %s", text.c_str());
    rl::UserDefault* store = rl::UserDefault::getInstance();
    if (!store->setStringForKey(STORE_KEY, text)) {
        const std::string& error = store->getLastWriteError();
        XQLOG("user data: not saved, the previous document stays: %s", error.c_str());
        // Compares with the last reason reported, so repeated saves failing for the same reason do
        // not queue the same notice again.
        if (error != reportedSaveError_) {
            reportedSaveError_ = error;
            postNotice(NOT_SAVED_NOTICE, error);
        }
        return false;
    }
    reportedSaveError_.clear();
    return true;
}
