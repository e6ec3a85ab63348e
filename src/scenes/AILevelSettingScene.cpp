/*
 * Lays out the level rows and keeps the model, the radios and the captions in step. loadLayer()
 * fills `captions` and `radios`, and each tap, on a caption or on its radio, ends in
 * onLevelSelected(). The opening state goes through the same function, so a row is marked in one
 * place only.
 */
#include "scenes/AILevelSettingScene.h"

#include "data/UserModel.h"
#include "log/Log.h"
#include "scenes/SettingFrame.h"

#include <algorithm>
#include <string>

using namespace scenes;

rl::Ptr<rl::Scene> AILevelSettingScene::createScene() {
    return sceneHolding<AILevelSettingScene>();
}

// The member arrays are sized by the keys, the loops below by setting::kLevelCount. A level added
// to just one of them stops the build here instead of running past an array.
static_assert(std::size(AILevelSettingScene::kLevelKeys) == setting::kLevelCount);

void AILevelSettingScene::loadLayer() {
    const setting::Frame frame = addFrame();
    rl::Sprite* panel = frame.panel;
    const rl::Size size = panel->getContentSize();

    // The title sits below the back button's row, so long translations stay clear of it.
    auto title = setting::makeCaption(model->getText("LEVEL"), 150);
    title->setPosition(0.5f * size.width, 0.8f * size.height);
    panel->addChild(title, 1);

    // Each caption hangs from its top-left corner, 1.7 caption heights below the one above
    // (the tallest caption's height, so accents do not make the rows uneven).
    std::array<rl::Ptr<rl::Label>, setting::kLevelCount> labels;
    // Two passes: the row pitch needs the tallest caption, so all the captions are made and
    // measured before the first is placed.
    float captionHeight = 0;
    for (int level = 0; level < setting::kLevelCount; ++level) {
        labels[level] = setting::makeCaption(model->getText(kLevelKeys[level]), 80);
        captionHeight = std::max(captionHeight, labels[level]->getContentSize().height);
    }
    float top = title->getPositionY() - 1.7f * title->getContentSize().height;
    for (int level = 0; level < setting::kLevelCount; ++level) {
        rl::Label* caption = labels[level].get();
        caption->setAnchorPoint({0.0f, 1.0f});
        caption->setPosition(0.35f * size.width, top);
        panel->addChild(caption, 1);
        const rl::Size captionSize = caption->getContentSize();
        top -= 1.7f * captionHeight;

        auto tapArea = rl::Button::create("empty_btn.png");
        setting::stretchTo(tapArea.get(), captionSize);
        // The tap area is the caption's child, so it is centred in the caption's own coordinates,
        // not the panel's.
        tapArea->setPosition(captionSize.width / 2, captionSize.height / 2);
        setting::onRelease(tapArea.get(), [this, level] { onLevelSelected(level); });
        caption->addChild(tapArea);

        auto radio = rl::Button::create(kUnselectedImage);
        radio->setAnchorPoint({1.0f, 0.5f});
        radio->setPosition(caption->getPositionX() - 0.02f * size.width,
                           caption->getPositionY() - captionSize.height / 2);
        setting::onRelease(radio.get(), [this, level] { onLevelSelected(level); });
        panel->addChild(radio, 1);

        captions[level] = caption;
        radios[level] = radio.get();
    }

    // Comes after the loop because it touches every radio and caption. Opening the screen
    // therefore also stores the level and logs a selection.
    onLevelSelected(setting::validLevel(model->getAILevel()));
}

void AILevelSettingScene::onLevelSelected(int level) {
    // Done before storing and comparing, so the stored level and the marked row are the same
    // number.
    level = setting::validLevel(level);
    model->setAILevel(level);
    model->commitSetting();
    for (int row = 0; row < setting::kLevelCount; ++row) {
        radios[row]->loadTextureNormal(row == level ? kSelectedImage : kUnselectedImage);
        setting::markCaption(captions[row], row == level);
    }
    setting::logEvent("select_lv_" + std::to_string(level));
}
