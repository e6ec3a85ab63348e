#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class UserModel;

// One key of the user-data document: its JSON type, its value in the default document,
// what reading accepts, and the user-model property it stands for. The table of keys
// (userDataKeys) is the one place the document's shape is written down: the default
// document, the reader with its checks and the writer all walk it.
struct UserDataKey {
    enum class Type {
        Bool, // true/false; reads as true exactly for the literal true, never as unusable
        Int,  // an integer written unsigned, read as a signed 32-bit number in [low, high]
        Text, // a string that `accepts`
        Wins, // "puzzlewin": one '0' or '1' per puzzle; by default one '0' per puzzle of the
              // content database
    };
    using Value = std::variant<bool, int, std::string>;

    const char* name;
    Type type;
    // The default document's value; an absent or unusable Int or Text key reads as it too
    // (an absent or non-true Bool reads as false).
    Value byDefault;
    int low = 0;
    int high = 0;
    bool (*accepts)(std::string_view) = nullptr;
    // An absent key counts as unusable (the document is then kept aside).
    bool required = false;
    // Position of the key in the saved document, whose order differs from the default one.
    int savedAt = 0;
    std::function<Value(const UserModel&)> get = nullptr;
    std::function<void(UserModel&, const Value&)> set = nullptr;
};

// Every key, in the order of the default document.
const std::vector<UserDataKey>& userDataKeys();
// The same keys in the order of the saved document.
const std::vector<const UserDataKey*>& userDataKeysInSavedOrder();
