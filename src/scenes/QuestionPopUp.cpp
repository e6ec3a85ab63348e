/*
 * Builds a yes/no question over a dimmed screen and closes with the result of the button pressed.
 * create() stores the texts and the yes result, loadLayer() lays them out and starts the opening
 * animation, and each button passes its result to disappear().
 */
#include "scenes/QuestionPopUp.h"

#include "data/UserModel.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "scenes/ControlActions.h"

rl::Ptr<QuestionPopUp> QuestionPopUp::create(const std::string& message, const std::string& yes,
                                             const std::string& no, POPUP_BUTTON_TYPE yesButton) {
    // The fields are filled before init(), so they are in place whenever loadLayer() reads them. A
    // failed init() yields null.
    auto popUp = rl::makeRef<QuestionPopUp>();
    popUp->yesButton = yesButton;
    popUp->message = message;
    popUp->yes = yes;
    popUp->no = no;
    return popUp->init() ? popUp : nullptr;
}

void QuestionPopUp::loadLayer() {
    addChild(rl::LayerColor::create({0, 0, 0, 63}, visibleSize.width, visibleSize.height), 0,
             "dimLayer");
    addCoverButton();
    auto frame = rl::Sprite::create(kFrameImage);
    frame->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    frame->setScale(1.25f);
    frameImage = frame.get();
    addChild(frame, 1, "frameImage");
    // This is the unscaled size, as children are placed in the frame's own coordinates. The
    // frame's 1.25 enlarges them too, so buttons at 0.8 appear at their natural size.
    const rl::Size size = frame->getContentSize();

    UserModel* model = UserModel::getInstance();
    auto label = rl::Label::createWithTTF(model->getText(message), kFont, 60);
    label->setAlignment(rl::TextHAlignment::CENTER);
    label->setMaxLineWidth(0.85f * size.width);
    label->setAnchorPoint({0.5f, 1.0f});
    label->setPosition(0.5f * size.width, 0.85f * size.height);
    frameImage->addChild(label, 1, "questionLabel");

    struct Choice {
        const char* name;
        const std::string* title;
        float x;
        POPUP_BUTTON_TYPE button;
    };
    // No reports BTN_NONE, whatever result the caller chose for yes.
    for (const Choice& choice : {Choice{"questionYes", &yes, 0.27f, yesButton},
                                 Choice{"questionNo", &no, 0.73f, BTN_NONE}}) {
        auto button = rl::Button::create(kButtonImage);
        button->setPressedActionEnabled(true);
        button->setScale(0.8f);
        button->setPosition(choice.x * size.width, 0.25f * size.height);
        styleTitle(button.get(), model->getText(*choice.title), 60);
        // Copied for the callback, because the choice itself is gone once the loop ends.
        const POPUP_BUTTON_TYPE result = choice.button;
        scenes::onRelease(button.get(), [this, result] { disappear(result); });
        frameImage->addChild(button, 1, choice.name);
    }
    appear();
}
