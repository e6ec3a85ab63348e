/*
 * Builds two or three engine rows and writes the picked engine's name into the model. loadLayer()
 * collects the row texts first, then lays out however many there are, and finally marks the stored
 * choice through onEngineSelected(), which the taps use as well. A row's index doubles as its
 * `Row` value, so the order of the texts and the order of the enum must agree.
 */
#include "scenes/AITypeSettingScene.h"

#include "ai/AIRobot.h"
#include "data/UserModel.h"
#include "engine/Label.h"
#include "game/StoredRobot.h"
#include "log/Log.h"
#include "scenes/SettingFrame.h"

#include <filesystem>

using namespace scenes;

namespace {
// The line under an engine's name: the panel's gold, a little paler.
constexpr rl::Color4B kNoteColor{242, 214, 150, 255};

// What the layout loop needs for one row. The list lives only as long as loadLayer(), so a tap
// handler copies out the `logLine` pointer, which points at a string literal, and keeps no
// reference to the row.
struct RowText {
    std::string caption;
    std::string note; // translated
    const char* logLine;
    const char* name;
};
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
    std::vector<RowText> texts = {
        {kXQWLightCaption, model->getText(kXQWLightNote), "xqlightBtn", "XQWLIGHT_ROW"},
        {kHaQiKiDCaption, model->getText(kHaQiKiDNote), "haquikidBtn", "HAQIKID_ROW"},
    };
    // Used twice: it keeps a third row for a chosen engine whose program is not found, and it
    // picks the row marked at the end.
    const bool playerEngineChosen = model->getAIName() == AIRobot::PLAYER_ENGINE_NAME;
    if (const std::optional<std::string> program = storedEngineProgram()) {
        // Only the file name is shown: a program stored as "/opt/engines/foo" gives the caption
        // "foo".
        playerEngineCaption = std::filesystem::path(*program).filename().string();
        texts.push_back({playerEngineCaption, model->getText(kPlayerEngineNote), "uciBtn", "UCI_ROW"});
    } else if (playerEngineChosen) {
        playerEngineCaption = kMissingEngineCaption;
        texts.push_back(
            {playerEngineCaption, model->getText(kMissingEngineNote), "uciBtn", "UCI_ROW"});
    }
    // Must be set before onEngineSelected(), whose loop over the marks runs up to it. At most one
    // row is added to the two fixed ones, so it stays within kMaxRows.
    rowCount = static_cast<int>(texts.size());
    float top = title->getPositionY() - 2.5f * title->getContentSize().height;
    for (int row = 0; row < rowCount; ++row) {
        const RowText& text = texts[static_cast<std::size_t>(row)];
        auto caption = setting::makeCaption(text.caption, 70);
        caption->setAnchorPoint({0.0f, 1.0f});
        caption->setPosition(0.175f * size.width, top);
        caption->setMaxLineWidth(0.6f * size.width);
        panel->addChild(caption, 1);
        auto note = setting::makeCaption(text.note, 48);
        note->setAnchorPoint({0.0f, 1.0f});
        note->setTextColor(kNoteColor);
        note->setPosition(0.175f * size.width, top - 1.1f * caption->getContentSize().height);
        note->setMaxLineWidth(0.6f * size.width);
        panel->addChild(note, 1);
        // The height from the caption's top to the note's bottom, the note starting 1.1 caption
        // heights down. A caption 70 high over a note 48 high gives 77 + 48 = 125: the button and
        // the mark are centred 62.5 below `top`, and the next row starts 200 below it.
        const rl::Size captionSize = {size.width, 1.1f * caption->getContentSize().height +
                                                      note->getContentSize().height};
        const float middle = top - captionSize.height / 2;
        top -= 1.6f * captionSize.height;

        // A transparent button spanning the row and covering both lines.
        auto button = rl::Button::create("clear_level_btn.png");
        button->setAnchorPoint({0.0f, 0.5f});
        button->setPosition(0, middle);
        setting::stretchTo(button.get(), {size.width, captionSize.height});
        // Holds because the texts were added in the enum's order; a new row has to be added in the
        // same place in both.
        const Row picked = static_cast<Row>(row);
        const char* logLine = text.logLine;
        setting::onRelease(button.get(), [this, picked, logLine] {
            XQLOG("%s", logLine);
            onEngineSelected(picked);
        });
        panel->addChild(button, 2, text.name);

        auto mark = rl::Sprite::create(kOtherMark);
        mark->setPosition(0.85f * size.width, middle);
        panel->addChild(mark, 1);

        rows[row] = button.get();
        marks[row] = mark.get();
    }

    // Anything but the names of the other rows is the default engine, as the robot reads it.
    onEngineSelected(model->getAIName() == setting::kHaQiKiD ? HAQIKID
                     : playerEngineChosen                      ? PLAYER_ENGINE
                                                               : XQWLIGHT);
}

// The two-way form of onEngineSelected(); it cannot choose the player's engine.
void AITypeSettingScene::onTypeSelected(bool xqwlight) {
    onEngineSelected(xqwlight ? XQWLIGHT : HAQIKID);
}

// Changes the model but does not commit it here. Every mark gets its texture anew, so the earlier
// choice is cleared without being remembered.
void AITypeSettingScene::onEngineSelected(Row row) {
    const std::string name = row == HAQIKID         ? setting::kHaQiKiD
                             : row == PLAYER_ENGINE ? AIRobot::PLAYER_ENGINE_NAME
                                                    : setting::kXQWLight;
    model->setAIName(name);
    setting::logEvent("select_" + name);
    for (int other = 0; other < rowCount; ++other) {
        marks[other]->setTexture(other == row ? kChosenMark : kOtherMark);
    }
}
