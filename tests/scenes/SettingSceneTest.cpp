/*
 * Drives the settings screen by taps and checks four results of each choice: what the screen
 * shows, what the shared model holds, what the stored document contains and which analytics events
 * were sent. Each test sets the model if it needs other values, opens the screen through the
 * fixture, then taps and compares. Event and commit counts start from zero because opening drains
 * both the events and the logs. Chooser screens are pushed over the settings scene, so the same
 * screen object is checked again after going back.
 */
#include "scenes/SettingScene.h"
#include "SettingTestSupport.h"
#include "engine/AudioEngine.h"
#include "engine/SceneQuery.h"
#include "scenes/AILevelSettingScene.h"
#include "scenes/AITypeSettingScene.h"
#include "scenes/BoardSettingScene.h"
#include "scenes/SceneFlow.h"

namespace settingtest {
namespace {

class SettingSceneTest : public SettingScreenTest {
protected:
    SettingScene* open() {
        auto* screen = run<SettingScene>(scenes::createSettingScene());
        app.frames(1);
        // Drops the events and log lines of opening the screen, so a test counts just what its own
        // taps cause.
        takeEvents();
        return screen;
    }
    rl::Node* onPanel(SettingScene* screen, int tag) {
        return screen->getPanel()->getChildByTag(tag);
    }
    std::string radioImage(SettingScene* screen, int tag) {
        // The cast is unchecked: the tag must belong to a button that is a direct child of the
        // panel.
        return static_cast<rl::Button*>(onPanel(screen, tag))->getNormalFile();
    }
    bool shadowed(SettingScene* screen, int tag) {
        return static_cast<rl::Label*>(onPanel(screen, tag))->isShadowEnabled();
    }
    std::vector<std::string> captionTexts(SettingScene* screen) {
        std::vector<std::string> texts;
        for (rl::Label* caption : screen->getCaptions()) {
            texts.push_back(caption->getString());
        }
        return texts;
    }
    std::string rowValue(const char* name) {
        auto* value = dynamic_cast<rl::Label*>(app.findByName(name));
        // A missing label gives a readable mismatch in the expectation instead of a null access.
        return value != nullptr ? value->getString() : "<none>";
    }
    std::string previewImage(SettingScene* screen) {
        return static_cast<rl::Sprite*>(
                   screen->getPanel()->getChildByName(SettingScene::kDemoBoardName))
            ->getFileName();
    }
};

TEST_F(SettingSceneTest, SoundOffSilencesEffectsAndSurvivesARelaunch) {
    auto* screen = open();
    auto* audio = rl::AudioEngine::getInstance();
    EXPECT_EQ(screen->getSoundButton()->getNormalFile(), "sound_on.png");
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1);

    app.tap(screen->getSoundButton());
    EXPECT_EQ(screen->getSoundButton()->getNormalFile(), "sound_off.png");
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0);
    EXPECT_FALSE(model()->getIsSoundFx());
    app.tap(screen->getSoundButton());
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1);
    // The third tap leaves the sound off, which is the state the relaunch has to bring back.
    app.tap(screen->getSoundButton());
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"sound_off", "sound_on", "sound_off"}));
    // Nothing is stored until the player leaves.
    EXPECT_EQ(app.logs().count("Enter: void UserModel::commitSetting()"), 0);

    // Called directly in place of a tap on the back button; this is the step that writes the
    // setting to storage.
    screen->finishSetting();
    EXPECT_NE(storedDocument().find("\"isSoundFx\":false"), std::string::npos);
    relaunch();
    EXPECT_FALSE(model()->getIsSoundFx());
    // The volume is already 0 before a screen is opened, because relaunching reloads the stored
    // settings and applies them.
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0);
    screen = open();
    EXPECT_EQ(screen->getSoundButton()->getNormalFile(), "sound_off.png");
}

TEST_F(SettingSceneTest, FirstMoverFlipsTheRadioPairAndTheCaptions) {
    auto* screen = open();
    // Checks the whole state for one side: the chosen radio has the small image and the other the
    // empty one, just the chosen caption has a shadow, and the model agrees.
    auto expectFirst = [&](bool aiFirst) {
        EXPECT_EQ(radioImage(screen, SettingScene::kComputerRadioTag),
                  aiFirst ? "ok_btn_small.png" : "ok_btn_empty.png");
        EXPECT_EQ(radioImage(screen, SettingScene::kHumanRadioTag),
                  aiFirst ? "ok_btn_empty.png" : "ok_btn_small.png");
        EXPECT_EQ(shadowed(screen, SettingScene::kComputerCaptionTag), aiFirst);
        EXPECT_EQ(shadowed(screen, SettingScene::kHumanCaptionTag), !aiFirst);
        EXPECT_EQ(model()->getIsAIFirst(), aiFirst);
    };
    expectFirst(false);

    // The caption's tap area acts as its radio; the selected side may be tapped again.
    app.tap(app.findByText("Computer"));
    expectFirst(true);
    EXPECT_NE(storedDocument().find("\"aifirst\":true"), std::string::npos);
    // Tapping the side already chosen changes nothing on screen, yet it commits and sends its
    // event again. That is why three taps give three commits below, with AI_Move_1st twice.
    app.tap(onPanel(screen, SettingScene::kComputerRadioTag));
    expectFirst(true);
    app.tap(onPanel(screen, SettingScene::kHumanRadioTag));
    expectFirst(false);
    EXPECT_NE(storedDocument().find("\"aifirst\":false"), std::string::npos);
    EXPECT_EQ(app.logs().count("Enter: void UserModel::commitSetting()"), 3);
    EXPECT_EQ(takeEvents(),
              (std::vector<std::string>{"AI_Move_1st", "AI_Move_1st", "Human_Move_1st"}));

    // A new screen shows the stored side and sends its event once more.
    model()->setIsAIFirst(true);
    // The fixture's open() is avoided here because it would drain the very event that this step
    // expects.
    run<SettingScene>(scenes::createSettingScene());
    screen = layerOf<SettingScene>();
    expectFirst(true);
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"AI_Move_1st"});
}

TEST_F(SettingSceneTest, LanguageRoundTripRetranslatesTheCaptionsInPlace) {
    auto* screen = open();
    // Both lists follow the order of getCaptions(), since the texts are compared position by
    // position.
    const std::vector<std::string> english = {"Setting",  "LEVEL", "SKIN",     "Moves 1st",
                                              "Computer", "Human", "AI ENGINE"};
    const std::vector<std::string> vietnamese = {"Cài đặt", "CẤP ĐỘ", "GIAO DIỆN", "Đi trước",
                                                 "Máy",     "Người",  "ĐỘNG CƠ AI"};
    // The highlight must sit exactly on the flag's centre; the comparison has no tolerance.
    auto highlightOn = [&](GAME_LANGUAGE language) {
        const rl::Rect flag = screen->getFlag(language)->getBoundingBox();
        const rl::Vec2 at = screen->getLanguageHighlight()->getPosition();
        return at.x == flag.getMidX() && at.y == flag.getMidY();
    };
    EXPECT_EQ(captionTexts(screen), english);
    EXPECT_TRUE(highlightOn(LANGUAGE_ENGLISH));

    app.tap(screen->getFlag(LANGUAGE_VIETNAMESE));
    EXPECT_EQ(captionTexts(screen), vietnamese);
    // The constant holds the English caption, so finding it now would mean that a label was left
    // untranslated.
    EXPECT_EQ(app.findByText(SettingScene::kEngineCaption), nullptr);
    EXPECT_EQ(rowValue("LEVEL_VALUE"), "DỄ"); // the values follow the language too
    EXPECT_TRUE(highlightOn(LANGUAGE_VIETNAMESE));
    EXPECT_EQ(model()->getLanguage(), LANGUAGE_VIETNAMESE);
    EXPECT_NE(storedDocument().find("\"LANGUAGE_KEY\":1"), std::string::npos);

    // The language in use again: nothing moves, nothing is sent or
    // stored.
    app.tap(screen->getFlag(LANGUAGE_VIETNAMESE));
    EXPECT_EQ(captionTexts(screen), vietnamese);

    app.tap(screen->getFlag(LANGUAGE_ENGLISH));
    EXPECT_EQ(captionTexts(screen), english);
    EXPECT_EQ(rowValue("LEVEL_VALUE"), "EASY");
    EXPECT_TRUE(highlightOn(LANGUAGE_ENGLISH));
    // Three flag taps but two commits and two events: the repeated tap on the Vietnamese flag
    // added neither.
    EXPECT_EQ(app.logs().count("Enter: void UserModel::commitSetting()"), 2);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"set_Vietnamese", "set_English"}));
}

TEST_F(SettingSceneTest, OutOfRangeSettingsShowAsDefaults) {
    // Both values are put in the model before the screen opens. Opening it must correct the model
    // as well as the display: language 2 becomes English and theme 9 becomes theme 1.
    model()->setLanguage(static_cast<GAME_LANGUAGE>(2));
    model()->setBoardType(9);
    auto* screen = open();
    EXPECT_EQ(captionTexts(screen)[0], "Setting");
    EXPECT_EQ(model()->getLanguage(), LANGUAGE_ENGLISH);
    const rl::Rect flag = screen->getFlag(LANGUAGE_ENGLISH)->getBoundingBox();
    EXPECT_EQ(screen->getLanguageHighlight()->getPosition().x, flag.getMidX());
    EXPECT_EQ(previewImage(screen), "tuong_do_1.png");
    EXPECT_EQ(model()->getBoardType(), 1);
}

TEST_F(SettingSceneTest, RowsPushTheirChoosersAndThePreviewFollowsTheTheme) {
    auto* screen = open();
    EXPECT_EQ(previewImage(screen), "tuong_do_1.png");
    // Compared after each visit to a chooser, to show that going back uncovers this scene and does
    // not create another.
    rl::Scene* settings = app.scene();

    app.tap(screen->getLevelRow());
    app.frames(1);
    EXPECT_NE(layerOf<AILevelSettingScene>(), nullptr);
    // The log texts are matched letter by letter, so they must stay spelled as the screen writes
    // them.
    EXPECT_TRUE(app.logs().contains("leveFulllBtn"));
    app.tap(app.findByImage("back_btn.png"));
    app.frames(1);
    EXPECT_EQ(app.scene(), settings);

    app.tap(screen->getEngineRow());
    app.frames(1);
    EXPECT_NE(layerOf<AITypeSettingScene>(), nullptr);
    EXPECT_TRUE(app.logs().contains("aiFullBtn"));
    app.tap(app.findByImage("back_btn.png"));
    app.frames(1);
    EXPECT_EQ(app.scene(), settings);

    app.tap(screen->getThemeRow());
    app.frames(1);
    auto* themes = layerOf<BoardSettingScene>();
    ASSERT_NE(themes, nullptr);
    EXPECT_TRUE(app.logs().contains("board btn"));
    // Picks theme 4 by tapping the spot where its thumbnail lies on screen.
    app.tap(rl::scene_query::worldCenter(themes->getThumbnail(4)));
    // A pick starts a timed preview over the chooser; this gives it time to pass before the back
    // button is used.
    app.advance(1);
    // Cleared just before going back, so the onEnterTransitionDidFinish line found below can come
    // only from this return.
    app.logs().clear();
    app.tap(app.findByImage("back_btn.png"));
    app.frames(1);
    EXPECT_EQ(app.scene(), settings);
    EXPECT_EQ(previewImage(screen), "tuong_do_4.png");
    EXPECT_FLOAT_EQ(screen->getPanel()->getChildByName(SettingScene::kDemoBoardName)->getScale(),
                    1.25f);
    EXPECT_TRUE(app.logs().contains("Enter: virtual void "
                                    "SettingScene::onEnterTransitionDidFinish()"));
}

TEST_F(SettingSceneTest, EachRowShowsItsValueBesideItsIcon) {
    // Set before opening, so the rows have to read the stored values while the screen is built
    // rather than show defaults.
    model()->setAILevel(4);
    model()->setAIName("HaQiKiD");
    auto* screen = open();
    EXPECT_EQ(rowValue("LEVEL_VALUE"), "MASTER");
    EXPECT_EQ(rowValue("ENGINE_VALUE"), "HaQiKiD");
    // Each row's icon sits at its row's height (the theme's general beside SKIN, not
    // under the level's icon).
    rl::Node* panel = screen->getPanel();
    // Takes the middle of the bounding box, which does not depend on where the icon's anchor lies.
    const auto middleY = [](rl::Node* node) { return node->getBoundingBox().getMidY(); };
    EXPECT_FLOAT_EQ(middleY(panel->getChildByName(SettingScene::kLevelAvatarName)),
                    screen->getLevelRow()->getPositionY());
    EXPECT_FLOAT_EQ(middleY(panel->getChildByName(SettingScene::kDemoBoardName)),
                    screen->getThemeRow()->getPositionY());

    // A pick on a chooser shows on the row when the screen is back.
    app.tap(screen->getLevelRow());
    app.frames(1);
    // Calls the chooser's handler directly instead of tapping an entry; level 1 is the one shown
    // as NORMAL, so the row must change from MASTER.
    layerOf<AILevelSettingScene>()->onLevelSelected(1);
    app.tap(app.findByImage("back_btn.png"));
    app.frames(1);
    EXPECT_EQ(rowValue("LEVEL_VALUE"), "NORMAL");
    app.tap(screen->getEngineRow());
    app.frames(1);
    // Passing true selects XQWLight, so the row must change from HaQiKiD.
    layerOf<AITypeSettingScene>()->onTypeSelected(true);
    app.tap(app.findByImage("back_btn.png"));
    app.frames(1);
    EXPECT_EQ(rowValue("ENGINE_VALUE"), "XQWLight");
}

} // namespace
} // namespace settingtest
