#include "scenes/NoticeBanner.h"
#include "SceneTestSupport.h"
#include "data/SQLiteHelper.h"
#include "data/UserDataController.h"
#include "data/UserModel.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "scenes/MenuScene.h"

#include <gtest/gtest.h>

namespace {

void dropNotices() {
    PlayerNotice notice;
    while (UserDataController::getInstace()->takeNotice(notice)) {
    }
}

class NoticeBannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dropNotices();
        UserModel::getInstance()->setLanguage(LANGUAGE_ENGLISH);
        auto first = rl::Scene::create();
        app.runScene(first);
    }
    void TearDown() override {
        UserModel::getInstance()->setLanguage(LANGUAGE_ENGLISH);
        dropNotices();
    }
    // One frame of the app with the banner stepped, as the app delegate does.
    void frame() {
        banner.update(app.frameInterval());
        app.frames(1);
    }
    void runFor(float seconds) {
        for (float t = 0; t < seconds; t += app.frameInterval()) {
            frame();
        }
    }
    std::string shownText() const {
        auto* label = app.findByName<rl::Label>("NOTICE_TEXT");
        return label ? label->getString() : std::string();
    }

    rl::test::HeadlessApp app;
    scenes::NoticeBanner banner;
};

// Notices show one after the other, each for its time, over the running screen, and follow
// the player to the next screen meanwhile.
TEST_F(NoticeBannerTest, NoticesShowInTurnAndFollowTheScreen) {
    auto* notices = UserDataController::getInstace();
    notices->postNotice(UserDataController::NOT_SAVED_NOTICE, "cannot write /x: Read-only file system");
    notices->postNotice(UserDataController::SET_ASIDE_NOTICE);
    frame();
    EXPECT_EQ(shownText(), "Your game could not be saved: cannot write /x: Read-only file system");
    EXPECT_NE(app.findByName(scenes::NoticeBanner::kName), nullptr);
    auto next = rl::Scene::create();
    app.director()->replaceScene(next);
    frame();
    frame();
    EXPECT_EQ(app.scene(), next.get());
    EXPECT_EQ(shownText(), "Your game could not be saved: cannot write /x: Read-only file system");
    runFor(scenes::NoticeBanner::kSeconds);
    EXPECT_EQ(shownText(), "A saved game could not be read and was set aside");
    runFor(scenes::NoticeBanner::kSeconds + 0.1f);
    EXPECT_EQ(app.findByName(scenes::NoticeBanner::kName), nullptr);
}

// In Vietnamese the captions come from the language table when it has them, and from the
// built-in texts when it does not (the content database is what may be missing); a detail
// that is no caption stays as it is.
TEST_F(NoticeBannerTest, VietnameseCaptionsWorkWithoutTheLanguageTable) {
    UserModel::getInstance()->setLanguage(LANGUAGE_VIETNAMESE);
    struct Case {
        PlayerNotice notice;
        const char* shown;
    };
    const Case cases[] = {
        {{MenuScene::PUZZLES_UNAVAILABLE, SQLiteHelper::MISSING},
         "Không dùng được cờ thế: thiếu cơ sở dữ liệu cờ thế"},
        {{MenuScene::PUZZLES_UNAVAILABLE, SQLiteHelper::DAMAGED},
         "Không dùng được cờ thế: cơ sở dữ liệu cờ thế bị hỏng"},
        {{UserDataController::NOT_SAVED_NOTICE, "No space left on device"},
         "Không lưu được ván cờ của bạn: No space left on device"},
        {{UserDataController::SET_ASIDE_NOTICE, ""},
         "Một ván cờ đã lưu không đọc được và đã được cất riêng"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scenes::NoticeBanner::textOf(c.notice), c.shown);
    }
    SQLiteHelper::getInstance()->insertToMap(UserDataController::SET_ASIDE_NOTICE, "từ bảng");
    EXPECT_EQ(scenes::NoticeBanner::textOf({UserDataController::SET_ASIDE_NOTICE, ""}), "từ bảng");
    SQLiteHelper::getInstance()->insertToMap(UserDataController::SET_ASIDE_NOTICE, "");
}

} // namespace
