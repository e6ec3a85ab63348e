/*
 * Builds a yes/no question panel over a dimmed screen. create() stores the three texts before
 * init(), because loadLayer() reads them while it builds the label and buttons. Each button closes
 * the pop-up through disappear() with its own answer.
 */
#include "scenes/ConfirmPopUp.h"

#include "data/UserModel.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "log/Log.h"
#include "scenes/ControlActions.h"

rl::Ptr<ConfirmPopUp> ConfirmPopUp::create(const std::string& question, const std::string& yes,
                                           const std::string& no) {
    auto popUp = rl::makeRef<ConfirmPopUp>();
    popUp->question = question;
    popUp->yes = yes;
    popUp->no = no;
    // A failed init() gives null, so the caller has to check before showing the pop-up.
    return popUp->init() ? popUp : nullptr;
}

void ConfirmPopUp::loadLayer() {
    addChild(rl::LayerColor::create({0, 0, 0, 63}, visibleSize.width, visibleSize.height), 0,
             "dimLayer");
    addCoverButton();
    auto frame = rl::Sprite::create(kFrameImage);
    frame->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    frame->setScale(1.25f);
    frameImage = frame.get();
    addChild(frame, 1, "frameImage");

    UserModel* model = UserModel::getInstance();
    // The content size is the frame's own, before scaling. The label and buttons are children of
    // the frame and placed in that space, so its 1.25 scale reaches them too: a button at 0.9
    // shows at 1.125.
    const rl::Size size = frameImage->getContentSize();
    auto label = rl::Label::createWithTTF(model->getText(question), kFont, 60);
    label->setMaxLineWidth(0.9f * size.width);
    label->setAnchorPoint({0.5f, 1.0f});
    label->setPosition(0.5f * size.width, 0.85f * size.height);
    frameImage->addChild(label, 1, "questionLabel");

    struct Choice {
        const char* name;
        const std::string& title;
        float x;
        POPUP_BUTTON_TYPE button;
    };
    for (const Choice& choice :
         {Choice{"yesBtn", yes, 0.27f, BTN_YES}, Choice{"noBtn", no, 0.73f, BTN_NO}}) {
        auto button = rl::Button::create(kButtonImage);
        button->setPressedActionEnabled(true);
        button->setTouchEnabled(true);
        button->setScale(0.9f);
        button->setPosition(choice.x * size.width, 0.28f * size.height);
        styleTitle(button.get(), model->getText(choice.title), 60);
        // The Choice objects last only for the loop, while the callback runs at a later tap. It
        // therefore captures copies: the enum value and a pointer to a string literal.
        const POPUP_BUTTON_TYPE reported = choice.button;
        const char* name = choice.name;
        scenes::onRelease(button.get(), [this, reported, name] {
            XQLOG("%s", name);
            disappear(reported);
        });
        frameImage->addChild(button, 1, choice.name);
    }
    appear();
}
