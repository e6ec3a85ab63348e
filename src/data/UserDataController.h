#pragma once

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
// keepAside: earlier copies are never overwritten). Main thread only.
class UserDataController {
public:
    static constexpr const char* STORE_KEY = "SAVE_DATA";
    static constexpr const char* UNREADABLE_KEY = "SAVE_DATA_UNREADABLE";
    static constexpr const char* UNREPLAYABLE_PREFIX = "SAVE_DATA_UNREPLAYABLE_";
    // Copies kept aside under one key: "KEY", "KEY.1", ... "KEY.4", newest first.
    static constexpr int KEPT_COPIES = 5;

    static UserDataController* getInstace();

    // Default document; its "puzzlewin" has one "0" per puzzle of the content database.
    std::string getDefaultUserData();
    // Reads a document into the model. Returns false when something in it was not usable
    // (the model then holds that key's default, or the default document).
    bool parseUserData(UserModel* model, const std::string& text);
    // The stored document (or the default one) into the model.
    void loadUserLastGame(UserModel* model);
    // The model's document, stored under "SAVE_DATA". False (with a log line) when the store
    // could not be written; the previous document then stays in storage.
    bool saveUserGame(UserModel* model);
    // The document saveUserGame stores, without storing it.
    std::string buildSavedDocument(const UserModel* model) const;

    // Keeps a text the game had to discard in the store under `key`, shifting the copies
    // already kept there to "key.1" and on (the oldest beyond KEPT_COPIES goes). A text
    // that is already kept, or empty, is not kept again. False when the store could not be
    // written.
    bool keepAside(const std::string& key, const std::string& text);
    // The store key of the n-th newest copy kept under `key` (0: `key` itself).
    static std::string keptCopyKey(const std::string& key, int n);

private:
    UserDataController() = default;
};
