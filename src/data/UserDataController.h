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
// reading had to discard stays in the store under UNREADABLE_KEY, with a log line.
// Main thread only.
class UserDataController {
public:
    static constexpr const char* STORE_KEY = "SAVE_DATA";
    static constexpr const char* UNREADABLE_KEY = "SAVE_DATA_UNREADABLE";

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

private:
    UserDataController() = default;
};
