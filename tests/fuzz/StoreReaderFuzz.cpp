// The store reader and the user-data document: the input is loaded as the store file of the
// writable folder and read as the document under SAVE_DATA; the input itself is also read
// as a document. Whatever loads must save as a document that reads back cleanly and the same.
#include "FuzzTarget.h"

#include "data/UserDataController.h"
#include "data/UserModel.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A private writable folder for the whole run, removed at exit. The name lives in a plain
// array, which outlasts the exit handlers.
const char* writableFolder() {
    static char folder[] = "/tmp/riverline-fuzz-store-XXXXXX";
    static const bool made = [] {
        if (mkdtemp(folder) == nullptr) {
            std::abort();
        }
        rl::FileUtils::getInstance()->setWritablePath(folder);
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(folder, error);
        });
        return true;
    }();
    (void)made;
    return folder;
}

void readDocument(const std::string& text) {
    UserDataController* controller = UserDataController::getInstace();
    UserModel model;
    controller->parseUserData(&model, text);
    const std::string saved = controller->buildSavedDocument(&model);
    UserModel reloaded;
    fuzzCheck(controller->parseUserData(&reloaded, saved), "a saved document reads cleanly");
    fuzzCheck(controller->buildSavedDocument(&reloaded) == saved,
              "a saved document reads back the same");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string store = std::string(writableFolder()) + "/UserDefault.store";
    {
        std::ofstream out(store, std::ios::binary | std::ios::trunc);
        out << input;
    }
    rl::UserDefault::destroyInstance();
    const std::string document =
        rl::UserDefault::getInstance()->getStringForKey(UserDataController::STORE_KEY, "");
    readDocument(document);
    readDocument(input);
    return 0;
}
