#include "scenes/AITypeSettingScene.h"

#include "data/UserModel.h"
#include "engine/Label.h"
#include "log/Log.h"
#include "scenes/SettingFrame.h"

using namespace scenes;

namespace {
// The line under an engine's name: the panel's gold, a little paler.
constexpr rl::Color4B kNoteColor{242, 214, 150, 255};
} // namespace

rl::Ptr<rl::Scene> AITypeSettingScene::createScene() {
    return sceneHolding<AITypeSettingScene>();
}

void AITypeSettingScene::loadLayer() {
    const setting::Frame frame = addFrame();
    rl::Sprite* panel = frame.panel;
    const rl::Size size = panel->getContentSize();

    auto title = setting::makeCaption(model->getText(kTitle), 80);
    title->setPosition(0.5f * size.width, 0.9f * size.height);
    panel->addChild(title, 1);

    // The engines' names are the same in every language; the line under each is translated.
    const char* captions[2] = {kXQWLightCaption, kHaQiKiDCaption};
    const char* notes[2] = {kXQWLightNote, kHaQiKiDNote};
    const char* logLines[2] = {"xqlightBtn", "haquikidBtn"};
    const char* names[2] = {"XQWLIGHT_ROW", "HAQIKID_ROW"};
    float top = title->getPositionY() - 2.5f * title->getContentSize().height;
    for (int row = 0; row < 2; ++row) {
        auto caption = setting::makeCaption(captions[row], 70);
        caption->setAnchorPoint({0.0f, 1.0f});
        caption->setPosition(0.175f * size.width, top);
        panel->addChild(caption, 1);
        auto note = setting::makeCaption(model->getText(notes[row]), 48);
        note->setAnchorPoint({0.0f, 1.0f});
        note->setTextColor(kNoteColor);
        note->setPosition(0.175f * size.width, top - 1.1f * caption->getContentSize().height);
        note->setMaxLineWidth(0.6f * size.width);
        panel->addChild(note, 1);
        const rl::Size captionSize = {size.width, 1.1f * caption->getContentSize().height +
                                                      note->getContentSize().height};
        const float middle = top - captionSize.height / 2;
        top -= 1.6f * captionSize.height;

        // A transparent button spanning the row and covering both lines.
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
