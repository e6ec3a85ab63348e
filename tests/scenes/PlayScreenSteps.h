#pragma once

// Steps the game screens' tests share: the rule warning over the board, and a button of
// the pause panel.
#include "HeadlessApp.h"
#include "engine/Label.h"
#include "scenes/PlayScene.h"

#include <gtest/gtest.h>

namespace rl::test {

// The rule warning when it shows, else null.
inline Label* shownRuleWarning(HeadlessApp& app) {
    auto* label = app.findByName<Label>(PlayScene::kRuleWarningName);
    return label != nullptr && label->isVisible() ? label : nullptr;
}

// Opens the pause panel with the back key and taps one of its buttons. The frames first
// let any earlier press of the back key out of its double-press window.
inline void tapOnPausePanel(HeadlessApp& app, const char* button) {
    app.frames(70);
    app.back();
    app.frames(1);
    ASSERT_NE(app.findByName(button), nullptr) << button;
    app.tap(app.findByName(button));
}

} // namespace rl::test
