/*
 * Builds the pause menu of a game and reports the button chosen in it. loadLayer() stacks a dim
 * layer, the cover button and a framed panel, then fills the panel from a table of buttons. Each
 * button closes the pop-up through disappear(button), which the base class provides, and that ends
 * in the disappear() here.
 */
#include "scenes/PausePopUp.h"

#include "data/UserModel.h"
#include "engine/Button.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "log/Log.h"
#include "scenes/ControlActions.h"
#include "scenes/KeyCommands.h"

rl::Ptr<PausePopUp> PausePopUp::create(bool offersGameEnd) {
    auto popUp = rl::makeRef<PausePopUp>();
    // Set before init(), so the flag is in place whenever loadLayer() reads it to decide on the
    // Resign and Offer draw buttons.
    popUp->offersGameEnd = offersGameEnd;
    return popUp->init() ? popUp : nullptr;
}

PausePopUp::PausePopUp() {
    XQ_ENTER("PausePopUp::PausePopUp()");
}

PausePopUp::~PausePopUp() {
    XQ_ENTER("virtual PausePopUp::~PausePopUp()");
}

void PausePopUp::loadLayer() {
    XQ_ENTER("virtual void PausePopUp::loadLayer()");
    addChild(rl::LayerColor::create({0, 0, 0, 63}, visibleSize.width, visibleSize.height), 0,
             "dimLayer");
    addCoverButton();

    auto frame = rl::Sprite::create(kFrameImage);
    frame->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    frameImage = frame.get();
    addChild(frame, 1, "frameImage");

    struct Entry {
        const char* name;
        std::string title;
        rl::Vec2 position; // y measured down from the frame's top
        POPUP_BUTTON_TYPE button;
        const char* logLine;
    };
    UserModel* model = UserModel::getInstance();
    // Positions inside the frame count up from its lower edge, so each row's distance from the top
    // is subtracted from this height. In a frame 1400 high, 389.5 gives y = 1010.5.
    const float hf = frameImage->getContentSize().height;
    const Entry entries[] = {
        {"resumeBtn", model->getText("Resume"), {401.5f, hf - 389.5f}, BTN_RESUME, "resumeBtn"},
        {"newGameBtn",
         model->getText("New Game"),
         {864.5f, hf - 389.5f},
         BTN_NEW_GAME,
         "newGameBtn"},
        {"settingBtn", model->getText("Setting"), {401.5f, hf - 760.5f}, BTN_SETTING, "settingBtn"},
        {"menuBtn", model->getText("Menu"), {864.5f, hf - 760.5f}, BTN_MENU, "menuBtn"},
        {"resignBtn", model->getText("Resign"), {401.5f, hf - 1131.5f}, BTN_RESIGN, "resignBtn"},
        {"drawBtn", model->getText("Offer draw"), {864.5f, hf - 1131.5f}, BTN_OFFER_DRAW,
         "drawBtn"},
    };
    for (const Entry& entry : entries) {
        // Skipping an entry moves none of the others, since every position is fixed in the table.
        if (!offersGameEnd && (entry.button == BTN_RESIGN || entry.button == BTN_OFFER_DRAW)) {
            continue;
        }
        auto button = rl::Button::create(kButtonImage);
        button->setPressedActionEnabled(true);
        button->setTouchEnabled(true);
        button->setPosition(entry.position);
        styleTitle(button.get(), entry.title, 65);
        // Copied out of the entry because the table is gone once loadLayer() returns, while the
        // tap comes later. The log line is a pointer to a string literal, which lives as long as
        // the program.
        POPUP_BUTTON_TYPE choice = entry.button;
        const char* logLine = entry.logLine;
        scenes::onRelease(button.get(), [this, choice, logLine] {
            XQLOG("%s", logLine);
            disappear(choice);
        });
        frameImage->addChild(button, 1, entry.name);
    }

    // One line of the keyboard's shortcuts under the buttons, near the frame's foot.
    auto keys = rl::Label::createWithTTF(
        keycommands::helpLine(
            [](const std::string& text) { return UserModel::getInstance()->getText(text); }),
        kFont, 40, rl::Size{0, 0}, rl::TextHAlignment::CENTER);
    keys->setTextColor(rl::Color4B{92, 58, 30, 255});
    keys->setAnchorPoint({0.5f, 0.5f});
    keys->setMaxLineWidth(0.9f * frameImage->getContentSize().width);
    keys->setPosition(0.5f * frameImage->getContentSize().width, hf - 1320.0f);
    frameImage->addChild(keys, 1, "keysHelp");
    appear();
}

void PausePopUp::appear() {
    setScale(1);
}

void PausePopUp::disappear() {
    // A pop-up that is already closing ignores a further call, so a second tap cannot finish it
    // twice.
    if (closing) {
        return;
    }
    finishClosing();
}
