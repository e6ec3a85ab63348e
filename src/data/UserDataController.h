#pragma once

#include <deque>
#include <mutex>
#include <string>

class UserModel;

// Turns the user model into the compact JSON user-data document and back. The document is
// the player's only persistent state: one string under "SAVE_DATA" in UserDefault,
// rewritten whole on every save. A fresh install has no such string; the default document
// stands in for it until the first save.
//
// Reading is forgiving key by key: a value of the wrong type or out of range loads that
// key's default, and a text that is not a JSON object loads the default document. Whatever
// reading had to discard stays in the store under UNREADABLE_KEY, with a log line, and a
// saved game that a board could not replay stays under UNREPLAYABLE_PREFIX + its key (see
// keepAside: earlier copies are never overwritten). Main thread only, but for the notices.
//
// It also holds the notices for the player that the data layer raises (a save that failed,
// something set aside, puzzles not available): a queue of caption keys with an untranslated
// detail, which the screens show and translate.
struct PlayerNotice {
    std::string key;    // English caption
    std::string detail; // shown after ": " when not empty (a reason, as the system gave it)
};

class UserDataController {
public:
    static constexpr const char* STORE_KEY = "SAVE_DATA";
    static constexpr const char* UNREADABLE_KEY = "SAVE_DATA_UNREADABLE";
    static constexpr const char* UNREPLAYABLE_PREFIX = "SAVE_DATA_UNREPLAYABLE_";
    // Copies kept aside under one key: "KEY", "KEY.1", ... "KEY.4", newest first.
    static constexpr int KEPT_COPIES = 5;
    // The copies kept under one key stay within this many bytes together: the oldest go
    // first. The newest copy is always kept, whatever its size.
    static constexpr std::size_t KEPT_BYTES = 256 * 1024;

    // Captions of the notices.
    static constexpr const char* NOT_SAVED_NOTICE = "Your game could not be saved";
    static constexpr const char* SET_ASIDE_NOTICE =
        "A saved game could not be read and was set aside";

    static UserDataController* getInstace();

    // Default document; its "puzzlewin" has one "0" per puzzle of the content database.
    std::string getDefaultUserData();
    // Reads a document into the model. Returns false when something in it was not usable
    // (the model then holds that key's default, or the default document).
    bool parseUserData(UserModel* model, const std::string& text);
    // The stored document (or the default one) into the model.
    void loadUserLastGame(UserModel* model);
    // The model's document, stored under "SAVE_DATA". False (with a log line) when the store
    // could not be written; the previous document then stays in storage. A failure posts the
    // "not saved" notice once: again only after a save succeeded or the reason changed.
    bool saveUserGame(UserModel* model);
    // The document saveUserGame stores, without storing it.
    std::string buildSavedDocument(const UserModel* model) const;

    // Keeps a text the game had to discard in the store under `key`, shifting the copies
    // already kept there to "key.1" and on (the oldest beyond KEPT_COPIES or KEPT_BYTES
    // goes) and posts the set-aside notice. A text that is already kept, or empty, is not
    // kept again. False when the store could not be written.
    bool keepAside(const std::string& key, const std::string& text);
    // The store key of the n-th newest copy kept under `key` (0: `key` itself).
    static std::string keptCopyKey(const std::string& key, int n);

    // The notice queue has a lock of its own: a robot's worker posts what went wrong with
    // the player's engine, the main thread takes the notices. Everything else here is the
    // main thread's.
    void postNotice(std::string key, std::string detail = "");
    // The oldest notice not yet taken; false when there is none.
    bool takeNotice(PlayerNotice& notice);

private:
    UserDataController() = default;
    // Drops the oldest copies under `key` that do not fit in KEPT_BYTES.
    bool capKeptCopies(const std::string& key);

    std::mutex noticesMutex_;
    std::deque<PlayerNotice> notices_; // under noticesMutex_
    std::string reportedSaveError_;
};
