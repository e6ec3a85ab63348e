#pragma once

#include "engine/Engine.h"
#include "scenes/GameDelegate.h"
#include "scenes/PopUpDelegate.h"

#include <memory>
#include <string>

class DemoBoard;

// The handicap set-up screen: a back button, a title, the demonstration board with a check
// box over each forgoable piece (see DemoBoard; the pieces of unticked boxes are greyed) and
// a confirm button. Confirm commits the user model and opens the handicap screen, or, with
// nothing forgone, an ordinary game against the computer. When a handicap game is in
// progress (opened from it to choose again), confirm first asks, since the new game
// replaces it. The back button and the back key leave without a change: the choice made on
// entry is put back, and the screen returns to the game in progress, or else to the menu.
// The screen owns its DemoBoard. Main thread only.
class ConfigForgoScene : public rl::LayerGradient, public GameDelegate, public PopUpDelegate {
public:
    static constexpr const char* CONFIRM_NAME = "CONFIRM_FORGO";
    static constexpr const char* BACK_NAME = "BACK_BTN";
    static constexpr const char* QUESTION_NAME = "newGameQuestion";
    // The question before a new game replaces the one in progress.
    static constexpr const char* kReplaceGameText =
        "Start a new game? The game in progress will be lost.";
    static constexpr const char* kCancelText = "Cancel";
    // The tint of a forgone (unticked) piece.
    static constexpr rl::Color3B FORGONE_TINT{140, 140, 140};

    // A scene holding one new configuration screen.
    static rl::Ptr<rl::Scene> createScene();

    ConfigForgoScene();
    bool init() override;

    void onConfirm();
    void goBack();
    DemoBoard* getBoard() const { return board.get(); }
    rl::Button* getConfirmButton() const { return confirmButton; }

    // GameDelegate.
    void onFirstKeyClick() override;
    void onDoubleKey() override {}
    // PopUpDelegate: the answer to the question before a new game.
    void onPopUpClose(POPUP_TYPE type, POPUP_BUTTON_TYPE button) override;

protected:
    ~ConfigForgoScene() override;

private:
    void startChosenGame();
    void greyForgonePieces();
    // Greys the pieces again after every touch, once the board has handled it.
    void followTouches();

    rl::Size visibleSize;
    std::string forgoOnEntry;    // the choice as the screen opened
    bool gameInProgress = false; // a handicap game was stored when the screen opened
    bool leaving = false;
    std::unique_ptr<DemoBoard> board;
    rl::Button* confirmButton = nullptr;
};
