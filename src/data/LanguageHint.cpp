/*
 * Carries a language hint from the thread that posts it to the user model through one atomic slot,
 * where NONE_PENDING means empty. Taking the hint empties the slot, so a post is applied at most
 * once. Once the model's first-open state is over, a hint is taken but changes nothing.
 */
#include "data/LanguageHint.h"

#include "data/UserModel.h"
#include "log/Log.h"

#include <atomic>
#include <cstdlib>
#include <string_view>

namespace {

constexpr int NONE_PENDING = -1;
std::atomic<int> pendingHint{NONE_PENDING};

} // namespace

void setLanguage(int language) {
    XQ_ENTER("void setLanguage(int)");
    UserModel* model = UserModel::getInstance();
    if (!model->getIsFirstOpen()) {
        return;
    }
    if (language == LANGUAGE_VIETNAMESE) {
        model->setLanguage(LANGUAGE_VIETNAMESE);
        model->commitSetting();
    } else {
        model->setLanguage(LANGUAGE_ENGLISH);
    }
}

void postLanguageHint(int language) {
    // A posted -1 would look like an empty slot, so it is stored as 0, which setLanguage takes as
    // English.
    pendingHint.store(language == NONE_PENDING ? 0 : language, std::memory_order_release);
}

void runPendingLanguageHint() {
    const int hint = pendingHint.exchange(NONE_PENDING, std::memory_order_acq_rel);
    if (hint != NONE_PENDING) {
        setLanguage(hint);
    }
}

int localeLanguageHint() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            const std::string_view locale(value);
            // The third character keeps longer codes out: "vi_VN" passes, "vie" does not.
            const bool vietnamese =
                locale.substr(0, 2) == "vi" &&
                (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@');
            return vietnamese ? 1 : 0;
        }
    }
    return 0;
}
