#include "scenes/GameFinishPopUp.h"

#include "data/UserModel.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "log/Log.h"
#include "scenes/ControlActions.h"

rl::Ptr<GameFinishPopUp> GameFinishPopUp::create() {
    auto popUp = rl::makeRef<GameFinishPopUp>();
    return popUp->init() ? popUp : nullptr;
}

GameFinishPopUp::GameFinishPopUp() {
    XQ_ENTER("GameFinishPopUp::GameFinishPopUp()");
}

GameFinishPopUp::~GameFinishPopUp() {
    XQ_ENTER("virtual GameFinishPopUp::~GameFinishPopUp()");
}

std::string GameFinishPopUp::twoLineTitle(std::string title) {
    size_t space = title.find(' ');
    if (space != std::string::npos) {
        title[space] = '\n';
    }
    return title;
}

void GameFinishPopUp::loadLayer() {
    XQ_ENTER("virtual void GameFinishPopUp::loadLayer()");
    addCoverButton();
    auto frame = rl::Sprite::create(kFrameImage);
    frame->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    frame->setScale(1.25f);
    frameImage = frame.get();
    addChild(frame, 1, "frameImage");
    appear();
}

void GameFinishPopUp::addInfo(const std::string& message) {
    XQ_ENTER("virtual void GameFinishPopUp::addInfo(std::string)");
    UserModel* model = UserModel::getInstance();
    rl::Size frame = frameImage->getContentSize();

    auto label = rl::Label::createWithTTF(model->getText(message), kFont, 75);
    // A ruling's reason may be long ("Draw: 60 moves without a capture"): it wraps.
    label->setMaxLineWidth(0.9f * frame.width);
    label->setAnchorPoint({0.5f, 1.0f});
    label->setPosition(0.5f * frame.width, 0.85f * frame.height);
    frameImage->addChild(label, 1, "messageLabel");

    // New Game in the middle, Home on the left, and on the right a button that closes the
    // panel to look at the final position.
    struct Entry {
        const char* name;
        const char* title;
        float x; // share of the panel's width
        POPUP_BUTTON_TYPE choice;
    };
    // New Game is added last, so that it is the topmost button of the panel's image.
    const Entry entries[] = {
        {"homeBtn", "Home", 0.2f, BTN_MENU},
        {"boardBtn", "Board", 0.8f, BTN_NONE},
        {"newGameBtn", "New Game", 0.5f, BTN_NEW_GAME},
    };
    for (const Entry& entry : entries) {
        auto button = rl::Button::create(kButtonImage);
        button->setPressedActionEnabled(true);
        button->setTouchEnabled(true);
        button->setPosition(entry.x * frame.width,
                            0.15f * frame.height + 0.5f * button->getContentSize().width);
        styleTitle(button.get(), twoLineTitle(model->getText(entry.title)), 70);
        const POPUP_BUTTON_TYPE choice = entry.choice;
        const char* name = entry.name;
        scenes::onRelease(button.get(), [this, choice, name] {
            XQLOG("%s", name);
            disappear(choice);
        });
        frameImage->addChild(button, 1, entry.name);
    }

    // Review: the finished game move by move, under the board.
    auto review = rl::Button::create(kReviewImage);
    review->setPressedActionEnabled(true);
    review->setScale(0.6f);
    review->setPosition(0.5f * frame.width, -0.02f * frame.height);
    styleTitle(review.get(), model->getText("Review"), 80);
    scenes::onRelease(review.get(), [this] {
        XQLOG("reviewBtn");
        disappear(BTN_REVIEW);
    });
    frameImage->addChild(review, 1, kReviewButtonName);
}
