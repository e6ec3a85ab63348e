/*
 * Opens the pop-up panels over a screen filled mostly by one button, taps their buttons by name,
 * and checks what the panels report and whether touches leak through. The fixture is itself the
 * pop-ups' delegate, so a closing panel calls back into it and the choice lands in a list the
 * tests read. A second shared record counts the taps that reached the button behind. A test opens
 * a panel, steps the app far enough for it to open, taps or dismisses it, then steps again before
 * reading the list, since the report can wait for an exit animation.
 */
#include "HeadlessApp.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "scenes/GameFinishPopUp.h"
#include "scenes/PausePopUp.h"
#include "scenes/QuestionPopUp.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// A screen with one big button behind the pop-up, which records what closes the pop-up.
class PopUpTest : public ::testing::Test, public PopUpDelegate {
protected:
    void SetUp() override {
        auto scene = rl::Scene::create();
        screen = scene.get();
        auto behind = rl::Button::create("button_frame_1.png");
        behind->setScale(3.4f, 12.0f); // most of the screen
        behind->setPosition(720, 1280);
        behind->addClickEventListener([this](rl::Ref*) { ++behindTaps; });
        behindButton = behind.get();
        scene->addChild(behind);
        app.runScene(scene);
    }
    void onPopUpClose(POPUP_TYPE type, POPUP_BUTTON_TYPE button) override {
        closes.emplace_back(type, button);
    }
    // The scene's child list keeps the pop-up once the local handle goes, so the returned pointer
    // is good only until the pop-up closes. The fixed child name lets a test ask afterwards
    // whether it is gone.
    template <class T> T* open() {
        auto popUp = T::create();
        popUp->setPopUpDelegate(this);
        T* raw = popUp.get();
        screen->addChild(popUp, 10, "popUp");
        return raw;
    }
    rl::Button* button(const char* name) { return app.findByName<rl::Button>(name); }

    rl::test::HeadlessApp app;
    rl::Scene* screen = nullptr;
    rl::Button* behindButton = nullptr;
    int behindTaps = 0;
    // Reports in order of arrival. Tests check the size before the content, so a choice reported
    // twice fails as surely as one never reported.
    std::vector<std::pair<POPUP_TYPE, POPUP_BUTTON_TYPE>> closes;
};

TEST_F(PopUpTest, PauseButtonsReportTheirChoiceOnceAndClose) {
    const std::pair<const char*, POPUP_BUTTON_TYPE> buttons[] = {
        {"resumeBtn", BTN_RESUME},
        {"newGameBtn", BTN_NEW_GAME},
        {"settingBtn", BTN_SETTING},
        {"menuBtn", BTN_MENU},
    };
    for (auto [name, expected] : buttons) {
        SCOPED_TRACE(name);
        closes.clear();
        open<PausePopUp>();
        app.frames(1);
        ASSERT_NE(button(name), nullptr);
        app.tap(button(name));
        app.frames(2);
        ASSERT_EQ(closes.size(), 1u);
        EXPECT_EQ(closes[0].first, POPUP_COMMON);
        EXPECT_EQ(closes[0].second, expected);
        EXPECT_EQ(app.findByName("popUp"), nullptr);
    }
    // The panel's buttons lie over the big button, so a tap that passed through any of them would
    // have been counted here.
    EXPECT_EQ(behindTaps, 0);
}

TEST_F(PopUpTest, BackKeyCloseReportsNoButton) {
    PausePopUp* popUp = open<PausePopUp>();
    app.frames(1);
    popUp->disappear(); // what the owner does on the back key
    app.frames(1);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].second, BTN_NONE);
    EXPECT_EQ(app.findByName("popUp"), nullptr);
    // The destructor's log line shows that the closed panel was really freed, not just taken off
    // the screen.
    EXPECT_TRUE(app.logs().contains("Enter: virtual PausePopUp::~PausePopUp()"));
}

TEST_F(PopUpTest, NothingBehindAnOpenPopUpIsTouchable) {
    open<PausePopUp>();
    app.frames(1);
    // The dimmed screen, away from the panel's buttons, and the panel's margin.
    for (rl::Vec2 point : {rl::Vec2(100, 300), rl::Vec2(1340, 2400), rl::Vec2(720, 700)}) {
        app.tap(point);
        app.frames(1);
    }
    EXPECT_EQ(behindTaps, 0);
    EXPECT_TRUE(closes.empty());
    EXPECT_TRUE(app.logs().contains("cover btn, swallow touch"));

    // Without the pop-up the same touch reaches the screen.
    dynamic_cast<PopUpLayer*>(app.findByName("popUp"))->disappear();
    app.frames(1);
    // The same point as the first in the loop above. The count going from 0 to 1 proves the big
    // button does lie there, so the earlier zero was the pop-up's doing.
    app.tap({100, 300});
    app.frames(1);
    EXPECT_EQ(behindTaps, 1);
}

TEST_F(PopUpTest, GameOverPanelGrowsInShowsTheMessageAndANewGameOnTwoLines) {
    GameFinishPopUp* popUp = open<GameFinishPopUp>();
    popUp->addInfo("You Win!");
    EXPECT_FLOAT_EQ(popUp->getScale(), 0.0f);
    app.advance(0.3f);
    EXPECT_FLOAT_EQ(popUp->getScale(), 1.0f);
    EXPECT_NE(app.findByText("You Win!"), nullptr);
    rl::Button* newGame = button("newGameBtn");
    ASSERT_NE(newGame, nullptr);
    EXPECT_EQ(newGame->getTitleText(), "New\nGame");

    // Tapped twice during its exit: one report, after the 0.25 s exit animation.
    app.tap(newGame);
    app.tap(newGame);
    // 0.2 s is still inside the exit and 0.2 + 0.1 = 0.3 s is past it, so the two checks bracket
    // the moment of the report.
    app.advance(0.2f);
    EXPECT_TRUE(closes.empty());
    app.advance(0.1f);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].second, BTN_NEW_GAME);
    EXPECT_EQ(app.findByName("popUp"), nullptr);
    EXPECT_EQ(behindTaps, 0);
}

TEST_F(PopUpTest, ResignAndOfferDrawShowOnlyWhenTheGameCanEndSo) {
    const std::pair<const char*, POPUP_BUTTON_TYPE> buttons[] = {
        {"resignBtn", BTN_RESIGN},
        {"drawBtn", BTN_OFFER_DRAW},
    };
    for (auto [name, expected] : buttons) {
        SCOPED_TRACE(name);
        closes.clear();
        // The flag is what adds these two buttons; open() calls create() without it, which gives
        // the panel checked after the loop.
        auto popUp = PausePopUp::create(true);
        popUp->setPopUpDelegate(this);
        screen->addChild(popUp, 10, "popUp");
        app.frames(1);
        ASSERT_NE(button(name), nullptr);
        app.tap(button(name));
        app.frames(2);
        ASSERT_EQ(closes.size(), 1u);
        EXPECT_EQ(closes[0].second, expected);
    }
    open<PausePopUp>();
    app.frames(1);
    // Finding this button first proves the panel is up, so the two nulls below mean left out, not
    // never opened.
    EXPECT_NE(button("menuBtn"), nullptr);
    EXPECT_EQ(button("resignBtn"), nullptr);
    EXPECT_EQ(button("drawBtn"), nullptr);
}

TEST_F(PopUpTest, AResignationQuestionReportsYesAndItsNoOrTheBackKeyNone) {
    struct Answer {
        const char* tap; // nullptr: closed as the back key closes it
        POPUP_BUTTON_TYPE expected;
    };
    for (const Answer& answer : {Answer{"questionYes", BTN_YES}, Answer{"questionNo", BTN_NONE},
                                 Answer{nullptr, BTN_NONE}}) {
        closes.clear();
        // The last argument is the code that Yes reports. No reports BTN_NONE, just as a dismissal
        // does, so the delegate cannot tell those two apart.
        auto popUp = QuestionPopUp::create("Resign this game?", "Yes", "No", BTN_YES);
        popUp->setPopUpDelegate(this);
        screen->addChild(popUp, 10, "popUp");
        app.advance(0.3f);
        EXPECT_NE(app.findByText("Resign this game?"), nullptr);
        ASSERT_NE(button("questionYes"), nullptr);
        EXPECT_EQ(button("questionYes")->getTitleText(), "Yes");
        EXPECT_EQ(button("questionNo")->getTitleText(), "No");
        if (answer.tap != nullptr) {
            app.tap(button(answer.tap));
        } else {
            popUp->disappear();
        }
        app.advance(0.3f);
        ASSERT_EQ(closes.size(), 1u);
        EXPECT_EQ(closes[0].second, answer.expected);
        EXPECT_EQ(app.findByName("popUp"), nullptr);
    }
    EXPECT_EQ(behindTaps, 0);
}

// A tap where a button is about to be, while the panel still grows, chooses that button.
TEST_F(PopUpTest, ATapDuringTheOpeningIsNotLost) {
    // This first panel serves only to measure where the button ends up at full size; the point
    // must be taken before it closes.
    GameFinishPopUp* first = open<GameFinishPopUp>();
    first->addInfo("You Win!");
    app.advance(0.3f);
    const rl::Rect full = button("newGameBtn")->getBoundingBox();
    // A tenth of the way in from the box's lower corner: a box starting at x 100 and 200 wide
    // gives 120. The box is in the parent's coordinates, while a tap needs world ones.
    const rl::Vec2 nearEdge = button("newGameBtn")
                                  ->getParent()
                                  ->convertToWorldSpace({full.getMinX() + 0.1f * full.size.width,
                                                         full.getMinY() + 0.1f * full.size.height});
    first->disappear();
    app.advance(0.3f);
    // Dismissing the measuring panel left a report of its own, which would spoil the count of one
    // below.
    closes.clear();

    GameFinishPopUp* popUp = open<GameFinishPopUp>();
    popUp->addInfo("You Win!");
    app.advance(0.05f); // a fifth of the way
    ASSERT_LT(popUp->getScale(), 0.5f);
    app.tap(nearEdge);
    EXPECT_FLOAT_EQ(popUp->getScale(), 1.0f); // the opening ended with the touch
    app.advance(0.3f);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].second, BTN_NEW_GAME);
    EXPECT_EQ(behindTaps, 0);
}

TEST(GameFinishPopUpTitle, FirstSpaceBecomesALineBreak) {
    EXPECT_EQ(GameFinishPopUp::twoLineTitle("New Game"), "New\nGame");
    // Only the first space changes; the later one stays, and a title without a space comes back as
    // it was.
    EXPECT_EQ(GameFinishPopUp::twoLineTitle("Ván mới nhé"), "Ván\nmới nhé");
    EXPECT_EQ(GameFinishPopUp::twoLineTitle("Replay"), "Replay");
}

} // namespace
