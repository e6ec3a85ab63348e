#include "scenes/AITypeSettingScene.h"

#include "data/UserModel.h"
#include "engine/Label.h"
#include "log/Log.h"
#include "scenes/SettingFrame.h"

using namespace scenes;

rl::Ptr<rl::Scene> AITypeSettingScene::createScene() {
    return sceneHolding<AITypeSettingScene>();
}

void AITypeSettingScene::loadLayer() {
    const setting::Frame frame = addFrame();
    rl::Sprite* panel = frame.panel;
    const rl::Size size = panel->getContentSize();

    // The engines' names are the same in every language.
    auto title = setting::makeCaption(kTitle, 80);
    title->setPosition(0.5f * size.width, 0.9f * size.height);
    panel->addChild(title, 1);

    const char* captions[2] = {kXQWLightCaption, kHaQiKiDCaption};
    const char* logLines[2] = {"xqlightBtn", "haquikidBtn"};
    const char* names[2] = {"XQWLIGHT_ROW", "HAQIKID_ROW"};
    float top = title->getPositionY() - 2.5f * title->getContentSize().height;
    for (int row = 0; row < 2; ++row) {
        auto caption = rl::Label::createWithTTF(captions[row], "fonts/arial.ttf", 70);
        caption->setAnchorPoint({0.0f, 1.0f});
        caption->setPosition(0.175f * size.width, top);
        panel->addChild(caption, 1);
        const rl::Size captionSize = caption->getContentSize();
        const float middle = top - captionSize.height / 2;
        top -= 1.5f * captionSize.height;

        // A transparent button spanning the row and covering the caption's three lines.
        auto button = rl::Button::create("clear_level_btn.png");
        button->setAnchorPoint({0.0f, 0.5f});
        button->setPosition(0, middle);
        setting::stretchTo(button.get(), {size.width, captionSize.height});
        const bool xqwlight = row == 0;
        const char* logLine = logLines[row];
        setting::onRelease(button.get(), [this, xqwlight, logLine] {
            XQLOG("%s", logLine);
            onTypeSelected(xqwlight);
        });
        panel->addChild(button, 2, names[row]);

        auto mark = rl::Sprite::create(kOtherMark);
        mark->setPosition(0.85f * size.width, middle);
        panel->addChild(mark, 1);

        rows[row] = button.get();
        marks[row] = mark.get();
    }

    // Anything but "HaQiKiD" is the default engine, as the robot reads it.
    onTypeSelected(model->getAIName() != setting::kHaQiKiD);
}

void AITypeSettingScene::onTypeSelected(bool xqwlight) {
    const std::string name = xqwlight ? setting::kXQWLight : setting::kHaQiKiD;
    model->setAIName(name);
    setting::logEvent("select_" + name);
    marks[0]->setTexture(xqwlight ? kChosenMark : kOtherMark);
    marks[1]->setTexture(xqwlight ? kOtherMark : kChosenMark);
}
