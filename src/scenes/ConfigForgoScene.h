#pragma once

#include "engine/Engine.h"
#include "scenes/GameDelegate.h"

#include <memory>

class DemoBoard;

// The handicap set-up screen: a title, the demonstration board with a check box over each
// forgoable piece (see DemoBoard) and a confirm button. Confirm commits the user model and
// opens the handicap screen, or, with nothing forgone, an ordinary game against the
// computer. The screen owns its DemoBoard.
//
// No back-key layer is added, so the back key does nothing here; the GameDelegate
// operations exist but nothing delivers keys to them. Main thread only.
class ConfigForgoScene : public rl::LayerGradient, public GameDelegate {
public:
    static constexpr const char* CONFIRM_NAME = "CONFIRM_FORGO";

    // A scene holding one new configuration screen.
    static rl::Ptr<rl::Scene> createScene();

    ConfigForgoScene();
    bool init() override;

    void onConfirm();
    DemoBoard* getBoard() const { return board.get(); }
    rl::Button* getConfirmButton() const { return confirmButton; }

    // GameDelegate.
    void onFirstKeyClick() override;
    void onDoubleKey() override {}

protected:
    ~ConfigForgoScene() override;

private:
    rl::Size visibleSize;
    std::unique_ptr<DemoBoard> board;
    rl::Button* confirmButton = nullptr;
};
