/*
 * Lays out the settings panel once and then keeps it in step with the user model. init corrects
 * the stored language and theme first, because loadLayer builds its nodes straight from the model.
 * loadLayer finishes by calling languageSet and onMove1stSelected with isInit true, so the code
 * that answers taps also sets the first picture, but without storing. Taps on the sound button,
 * flags and radios change the model directly; a row pushes a chooser, and the values it may have
 * changed are read again in onEnterTransitionDidFinish. finishSetting is the common way out for
 * the back button and the back key.
 */
#include "scenes/SettingScene.h"

#include "scenes/NotationChooser.h"
#include "ai/AIRobot.h"

#include "data/SQLiteHelper.h"
#include "data/UserModel.h"
#include "engine/Director.h"
#include "log/Log.h"
#include "scenes/AILevelSettingScene.h"
#include "scenes/SceneFlow.h"
#include "scenes/SettingFrame.h"

#include <algorithm>
#include <string>

using namespace scenes;

namespace {

// The current value under a row's caption: the panel's gold, a little paler.
constexpr rl::Color4B kValueColor{242, 214, 150, 255};

// Theme 3 gives "tuong_do_3.png". ThemeLoadingScene::themeImages puts the same name together from
// its stem list, so a renamed image has to change in both places.
std::string generalOfTheme(int theme) {
    return "tuong_do_" + std::to_string(theme) + ".png";
}

// The cast is unchecked: the node must exist and be an rl::Button, which holds for the two radio
// tags once loadLayer has run.
void setRadio(rl::Node* radio, bool selected) {
    static_cast<rl::Button*>(radio)->loadTextureNormal(selected ? SettingScene::kSelectedRadio
                                                                : SettingScene::kEmptyRadio);
}

} // namespace

rl::Ptr<rl::Scene> SettingScene::createScene() {
    auto scene = rl::Scene::create();
    auto layer = rl::makeRef<SettingScene>();
    if (!layer->init()) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

bool SettingScene::init() {
    if (!initWithColor(rl::Color4B::WHITE)) {
        return false;
    }
    visibleSize = rl::Director::getInstance()->getVisibleSize();
    model = UserModel::getInstance();
    // A stored language or theme outside the offered ones is shown, and stored on
    // leaving, as the default.
    model->setLanguage(setting::validLanguage(model->getLanguage()));
    // This has to precede loadLayer, which turns the board type into an image name with no check
    // of its own. A stored 9 becomes 1 here, so the preview loads "tuong_do_1.png".
    model->setBoardType(setting::validTheme(model->getBoardType()));
    isSoundOn = model->getIsSoundFx();
    isAIFirst = model->getIsAIFirst();
    loadLayer();
    return true;
}

// Expects a caption that already has its final position and a left-edge anchor, because the room
// is measured from its x. On a panel 1000 wide with an arrow 60 wide, the arrow's left edge is at
// 820; less the 20 gap and a caption starting at 300, the room is 500.
rl::Button* SettingScene::addRow(float y, rl::Label* caption, const char* name, const char* logLine,
                                 rl::Ptr<rl::Scene> (*chooser)()) {
    const rl::Size size = panel->getContentSize();
    auto arrow = rl::Sprite::create("follow_arrow_btn.png");
    arrow->setPosition(0.85f * size.width, y);
    panel->addChild(arrow, 1);
    rowCaptions.emplace_back(caption, arrow->getBoundingBox().getMinX() - 0.02f * size.width -
                                          caption->getPositionX());
    fitRowCaptions();

    // A transparent button across the whole row.
    auto row = rl::Button::create("clear_level_btn.png");
    row->setAnchorPoint({0.0f, 0.5f});
    row->setPosition(0, y);
    // Both captures are plain pointers, so the log text must outlive the button, as the string
    // literals passed by loadLayer do. The chooser is built at the tap, not with the row, and a
    // null result leaves this screen where it is.
    setting::onRelease(row.get(), [logLine, chooser] {
        XQLOG("%s", logLine);
        if (auto next = chooser()) {
            rl::Director::getInstance()->pushScene(next);
        }
    });
    panel->addChild(row, 3, name);
    return row.get();
}

// A long translation is narrowed to end before its row's arrow.
void SettingScene::fitRowCaptions() {
    // The scale goes back to 1 first, so a caption narrowed in one language regains its full width
    // when the next text is shorter. A caption 600 wide with room for 500 gets 0.83 across, its
    // height unchanged. A room of zero or less would give a useless scale, so such a caption stays
    // at 1.
    for (const auto& [caption, room] : rowCaptions) {
        caption->setScaleX(1);
        const float width = caption->getContentSize().width;
        if (width > room && room > 0) {
            caption->setScaleX(room / width);
        }
    }
}

void SettingScene::loadLayer() {
    // The screen is passed twice, as the node that receives the frame and as the delegate the
    // back-key layer reports to. Later positions depend on the panel's size, so the frame comes
    // first.
    const setting::Frame frame = setting::addFrame(this, this, [this] { finishSetting(); });
    panel = frame.panel;
    const rl::Size size = panel->getContentSize();

    auto title = setting::makeCaption(model->getText(kCaptionKeys[0]), 100);
    title->setPosition(0.5f * size.width, 0.9f * size.height);
    panel->addChild(title, 1);
    const float titleHeight = title->getContentSize().height;

    auto sound = rl::Button::create(isSoundOn ? "sound_on.png" : "sound_off.png");
    sound->setScale(0.75f);
    sound->setAnchorPoint({1.0f, 1.0f});
    sound->setPosition(size.width - 275, size.height - 221);
    setting::onRelease(sound.get(), [this] { onSoundToggled(); });
    panel->addChild(sound, 1, "SOUND_BTN");
    soundButton = sound.get();

    // Three rows, each an icon on the left, its caption (and under it the current value)
    // beside the icon, and the arrow on the right; the rows are evenly spaced.
    auto icon = rl::Sprite::create("computer_icon.png");
    icon->setAnchorPoint({0.0f, 1.0f});
    // The rows start higher than a plain list would, leaving the first-mover block room.
    const float iconTop = title->getPositionY() - 4 * titleHeight;
    icon->setPosition(0.2f * size.width, iconTop);
    panel->addChild(icon, 1, kLevelAvatarName);
    const rl::Size iconSize = icon->getContentSize();
    const float iconCentreX = icon->getPositionX() + iconSize.width / 2;
    // The icon hangs from its top edge, so its middle lies half a height lower. With an icon 200
    // high, the level row is at iconTop - 100 and the next two follow 270 apart.
    const float levelY = iconTop - 0.5f * iconSize.height;
    const float rowStep = 1.35f * iconSize.height;

    auto level = setting::makeCaption(model->getText(kCaptionKeys[1]), 80);
    level->setAnchorPoint({0.0f, 0.5f});
    // Centred as first built, but never over the icons.
    const float captionLeft = std::max(size.width / 2 - level->getContentSize().width / 2,
                                       icon->getPositionX() + iconSize.width + 0.02f * size.width);
    // A caption with a value under it sits a little above the row's middle.
    const float captionLift = 0.17f * iconSize.height;
    // Makes the empty value label of a row; refreshRowValues fills in the text once both labels
    // exist. With an icon 200 high the caption stands 34 above the row's middle and the value 50
    // below it. The returned pointer stays good because the panel holds the label.
    const auto addValue = [&](float rowY) {
        auto value = setting::makeCaption("", 55);
        value->setAnchorPoint({0.0f, 0.5f});
        value->setTextColor(kValueColor);
        value->setPosition(captionLeft, rowY - 0.25f * iconSize.height);
        panel->addChild(value, 1);
        return value.get();
    };
    level->setPosition(captionLeft, levelY + captionLift);
    panel->addChild(level, 1);
    levelValue = addValue(levelY);
    levelValue->setName("LEVEL_VALUE");
    levelRow = addRow(levelY, level.get(), "LEVEL_ROW", "leveFulllBtn", &createAILevelSettingScene);

    // Theme row: the red general of the current theme beside the caption is its value.
    const float skinY = levelY - rowStep;
    auto preview = rl::Sprite::create(generalOfTheme(model->getBoardType()));
    preview->setScale(1.25f);
    preview->setPosition(iconCentreX, skinY);
    panel->addChild(preview, 1, kDemoBoardName);

    auto skin = setting::makeCaption(model->getText(kCaptionKeys[2]), 80);
    skin->setAnchorPoint({0.0f, 0.5f});
    skin->setPosition(captionLeft, skinY);
    panel->addChild(skin, 1);
    themeRow = addRow(skinY, skin.get(), "SKIN_ROW", "board btn", &createBoardSettingScene);

    // Engine row.
    const float engineY = skinY - rowStep;
    auto engineIcon = rl::Sprite::create("computer_icon.png");
    engineIcon->setPosition(iconCentreX, engineY);
    panel->addChild(engineIcon, 1);
    auto engine = setting::makeCaption(model->getText(kEngineCaption), 80);
    engine->setAnchorPoint({0.0f, 0.5f});
    engine->setPosition(captionLeft, engineY + captionLift);
    panel->addChild(engine, 1);
    engineValue = addValue(engineY);
    engineValue->setName("ENGINE_VALUE");
    engineRow = addRow(engineY, engine.get(), "ENGINE_ROW", "aiFullBtn", &createAITypeSettingScene);

    // The flags sit on the bottom rail; the first-mover block shares the space between
    // them and the engine row.
    const float flagBottom = 330;
    auto english = rl::Button::create("uk_flag.png");
    // Anchored by their facing edges at 45% and 55% of the width, the two flags keep a centred gap
    // of a tenth of the panel, however wide their images are.
    english->setAnchorPoint({1.0f, 0.0f});
    english->setPosition(0.45f * size.width, flagBottom);
    setting::onRelease(english.get(), [this] { languageSet(LANGUAGE_ENGLISH, false); });
    panel->addChild(english, 2, "ENGLISH_FLAG");
    englishFlag = english.get();
    auto vietnamese = rl::Button::create("vn_flag.png");
    vietnamese->setAnchorPoint({0.0f, 0.0f});
    vietnamese->setPosition(0.55f * size.width, flagBottom);
    setting::onRelease(vietnamese.get(), [this] { languageSet(LANGUAGE_VIETNAMESE, false); });
    panel->addChild(vietnamese, 2, "VIETNAMESE_FLAG");
    vietnameseFlag = vietnamese.get();
    auto notationRow = NotationChooser::create(model);
    notationRow->setPosition(0.5f * size.width, flagBottom - 120);
    panel->addChild(notationRow, 2);

    auto glow = rl::Sprite::create("popup_bg_50.png");
    // The scale must be set before blockBottom is worked out from the glow's bounding box. Its
    // position is left to languageSet, and its z-order of 1 keeps it behind the flags at 2.
    glow->setScale(0.4f);
    panel->addChild(glow, 1);
    highlight = glow.get();

    // The block runs from the engine icon's lower edge down to the top of the glow, which
    // languageSet centres on a flag. Between 900 and 500, for example, the heading lands at 788
    // and the radios at 596.
    const float blockTop = engineY - engineIcon->getContentSize().height / 2;
    const float blockBottom = flagBottom + english->getContentSize().height / 2 +
                              highlight->getBoundingBox().size.height / 2;
    const float movesY = blockTop - 0.28f * (blockTop - blockBottom);
    const float radioY = blockTop - 0.76f * (blockTop - blockBottom);

    auto moves = setting::makeCaption(model->getText(kCaptionKeys[3]), 80);
    moves->setPosition(0.5f * size.width, movesY);
    panel->addChild(moves, 1);

    // The two sides: radio, caption, and a tap area over the caption, each picking it.
    struct Side {
        bool aiFirst;
        float radioX;
        int radioTag;
        int captionTag;
        const char* key;
    };
    const Side sides[] = {
        {true, 0.15f * size.width, kComputerRadioTag, kComputerCaptionTag, kCaptionKeys[4]},
        {false, 0.625f * size.width, kHumanRadioTag, kHumanCaptionTag, kCaptionKeys[5]},
    };
    rl::Label* sideCaptions[2] = {};
    for (int i = 0; i < 2; ++i) {
        const Side& side = sides[i];
        auto radio = rl::Button::create(kEmptyRadio);
        radio->setScale(0.8f);
        radio->setPosition(side.radioX, radioY);
        // Copied into a local so that the lambdas hold the value itself; `side` refers to an array
        // that is gone by the time of a tap.
        const bool aiFirst = side.aiFirst;
        setting::onRelease(radio.get(), [this, aiFirst] { onMove1stSelected(aiFirst, false); });
        panel->addChild(radio, 1, side.radioTag);

        auto caption = setting::makeCaption(model->getText(side.key), 65);
        caption->setAnchorPoint({0.0f, 0.5f});
        caption->setPosition(radio->getBoundingBox().getMaxX() + 0.02f * size.width, radioY);
        panel->addChild(caption, 1, side.captionTag);
        sideCaptions[i] = caption.get();

        auto tapArea = rl::Button::create("empty_btn.png");
        // The caption is anchored at its left edge, so half its width is added to centre the tap
        // area on it. A caption of 200 by 60 gets an area of 350 by 105.
        const rl::Size captionSize = caption->getContentSize();
        setting::stretchTo(tapArea.get(), {1.75f * captionSize.width, 1.75f * captionSize.height});
        tapArea->setPosition(caption->getPositionX() + captionSize.width / 2, radioY);
        setting::onRelease(tapArea.get(), [this, aiFirst] { onMove1stSelected(aiFirst, false); });
        panel->addChild(tapArea, 2);
    }

    // languageSet retranslates exactly these labels. The two value labels are left out because
    // refreshRowValues writes them afresh from the model.
    captions = {title.get(),     level.get(),     skin.get(),  moves.get(),
                sideCaptions[0], sideCaptions[1], engine.get()};
    refreshRowValues();

    languageSet(model->getLanguage(), true);
    onMove1stSelected(model->getIsAIFirst(), true);
}

void SettingScene::onEnterTransitionDidFinish() {
    rl::LayerColor::onEnterTransitionDidFinish();
    XQ_ENTER("virtual void SettingScene::onEnterTransitionDidFinish()");
    refreshThemePreview();
    refreshRowValues();
}

// The level in the screen's language and the engine's name (the same in every language).
void SettingScene::refreshRowValues() {
    // The level indexes an array, so it is checked on the way: a stored 12 shows the text of level
    // 0. The model itself is not changed here.
    levelValue->setString(
        model->getText(AILevelSettingScene::kLevelKeys[setting::validLevel(model->getAILevel())]));
    // Two engine names are shown as stored; whatever else the model holds, an empty name included,
    // appears as kXQWLight.
    const std::string engine = model->getAIName();
    engineValue->setString(engine == setting::kHaQiKiD || engine == AIRobot::PLAYER_ENGINE_NAME
                               ? engine
                               : setting::kXQWLight);
}

void SettingScene::refreshThemePreview() {
    auto* preview = static_cast<rl::Sprite*>(panel->getChildByName(kDemoBoardName));
    preview->setScale(1);
    preview->setTexture(generalOfTheme(setting::validTheme(model->getBoardType())));
    preview->setScale(1.25f);
}

void SettingScene::onSoundToggled() {
    // The field flips first because the picture, the logged event and the value given to the model
    // are all taken from it.
    isSoundOn = !isSoundOn;
    soundButton->loadTextureNormal(isSoundOn ? "sound_on.png" : "sound_off.png");
    setting::logEvent(isSoundOn ? "sound_on" : "sound_off");
    model->setIsSoundFx(isSoundOn);
    model->applySetting();
}

// Both sides are redrawn from the one flag, so one radio is filled and one caption shadowed at a
// time. With aiFirst true that is the computer's side.
void SettingScene::onMove1stSelected(bool aiFirst, bool isInit) {
    if (!isInit) {
        model->setIsAIFirst(aiFirst);
        model->commitSetting();
    }
    isAIFirst = aiFirst;
    setRadio(panel->getChildByTag(kHumanRadioTag), !aiFirst);
    setRadio(panel->getChildByTag(kComputerRadioTag), aiFirst);
    setting::markCaption(static_cast<rl::Label*>(panel->getChildByTag(kHumanCaptionTag)), !aiFirst);
    setting::markCaption(static_cast<rl::Label*>(panel->getChildByTag(kComputerCaptionTag)),
                         aiFirst);
    setting::logEvent(aiFirst ? "AI_Move_1st" : "Human_Move_1st");
}

void SettingScene::languageSet(GAME_LANGUAGE language, bool isInit) {
    // getFlag answers with the English flag for values it does not know, so other languages are
    // turned away before the highlight moves.
    if (language != LANGUAGE_ENGLISH && language != LANGUAGE_VIETNAMESE) {
        return;
    }
    const rl::Rect flag = getFlag(language)->getBoundingBox();
    highlight->setPosition(flag.getMidX(), flag.getMidY());
    // The comparison must come before setLanguage, or each tap would look like no change and the
    // captions would keep their old text.
    if (isInit || language == model->getLanguage()) {
        return;
    }
    model->setLanguage(language);
    model->commitSetting();
    setting::logEvent(language == LANGUAGE_VIETNAMESE ? "set_Vietnamese" : "set_English");
    // Each caption is translated from the text it shows, as the menu does.
    SQLiteHelper* texts = SQLiteHelper::getInstance();
    for (rl::Label* caption : captions) {
        caption->setString(texts->changeLanguage(caption->getString(), language));
    }
    // New texts have new widths, so the rows are fitted again after the loop. The values are
    // looked up through the model, which already has the new language by now.
    fitRowCaptions();
    refreshRowValues();
}

void SettingScene::finishSetting() {
    if (finishing) {
        return;
    }
    model->commitSetting();
    rl::Ptr<rl::Scene> next =
        model->getIsGameSceneWaiting() ? createSceneForGameMode() : createMenuScene();
    if (!next) {
        XQLOG("SettingScene: no screen to return to yet; staying");
        return;
    }
    // Set only once there is a scene to go to. Were it set earlier, a failed attempt would block
    // later presses and the player could not leave.
    finishing = true;
    rl::Director::getInstance()->replaceScene(next);
}

void SettingScene::onFirstKeyClick() {
    finishSetting();
}
