/*
 * Turns queued player notices into a band drawn over the running scene. update() drives it all: it
 * counts the current band down, takes the next notice once none is up, and hangs the band on
 * whichever scene is running. band_ holds its own reference, which keeps the band alive between
 * scenes and marks whether a notice is showing.
 */
#include "scenes/NoticeBanner.h"

#include "data/SQLiteHelper.h"
#include "data/UserDataController.h"
#include "data/UserModel.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "game/StoredRobot.h"
#include "log/Log.h"
#include "scenes/MenuScene.h"

#include <cstring>

namespace scenes {

namespace {

constexpr const char* kFont = "fonts/UTM_Rockwell.ttf";
constexpr int kZOrder = 100000;

// The Vietnamese captions of the notices, for when the content database (and so its
// language table) is what could not be read.
struct BuiltInText {
    const char* english;
    const char* vietnamese;
};
constexpr BuiltInText kBuiltIn[] = {
    {UserDataController::NOT_SAVED_NOTICE, "Không lưu được ván cờ của bạn"},
    {UserDataController::SET_ASIDE_NOTICE, "Một ván cờ đã lưu không đọc được và đã được cất riêng"},
    {MenuScene::PUZZLES_UNAVAILABLE, "Không dùng được cờ thế"},
    {SQLiteHelper::MISSING, "thiếu cơ sở dữ liệu cờ thế"},
    {SQLiteHelper::NOT_COPIED, "không chép được cơ sở dữ liệu cờ thế vào thư mục dữ liệu"},
    {SQLiteHelper::DAMAGED, "cơ sở dữ liệu cờ thế bị hỏng"},
    {SQLiteHelper::NO_PUZZLES, "cơ sở dữ liệu không có thế cờ nào"},
    {ENGINE_FAILED_NOTICE, "Động cơ UCI của bạn gặp lỗi, XQWLight chơi thay"},
};

std::string translated(const std::string& english) {
    if (UserModel::getInstance()->getLanguage() == LANGUAGE_ENGLISH) {
        return english;
    }
    // The database comes first; an empty result sends the search to kBuiltIn. Text found in
    // neither comes back unchanged, which also lets a free-form detail pass through.
    if (std::string text = SQLiteHelper::getInstance()->getText(english); !text.empty()) {
        return text;
    }
    for (const BuiltInText& entry : kBuiltIn) {
        if (english == entry.english) {
            return entry.vietnamese;
        }
    }
    return english;
}

} // namespace

NoticeBanner::~NoticeBanner() {
    hide();
}

std::string NoticeBanner::textOf(const PlayerNotice& notice) {
    std::string text = translated(notice.key);
    if (!notice.detail.empty()) {
        text += ": " + translated(notice.detail);
    }
    return text;
}

void NoticeBanner::update(float dt) {
    // A loading screen lasts a moment: what it raised waits for the screen after it.
    rl::Scene* running = rl::Director::getInstance()->getRunningScene();
    // Returning here also skips the countdown, so a notice loses none of its time during a
    // transition or a loading scene.
    if (running == nullptr || running->isTransition() || running->getChildByName("LoadingScene") ||
        running->getChildByName("ThemeLoadingScene")) {
        return;
    }
    if (band_) {
        left_ -= dt;
        if (left_ <= 0) {
            hide();
        }
    }
    // Tested after the countdown, so when one notice expires the next one can appear in the same
    // frame.
    if (!band_) {
        PlayerNotice notice;
        if (!UserDataController::getInstace()->takeNotice(notice)) {
            return;
        }
        show(textOf(notice));
    }
    // Follows the running screen.
    if (band_->getParent() != running) {
        // Detached without cleanup because the same band is added to the new scene at once.
        band_->removeFromParentAndCleanup(false);
        running->addChild(band_, kZOrder, kName);
    }
}

void NoticeBanner::show(const std::string& text) {
    XQLOG("notice: %s", text.c_str());
    auto* director = rl::Director::getInstance();
    const rl::Size visible = director->getVisibleSize();
    const rl::Vec2 origin = director->getVisibleOrigin();
    auto label = rl::Label::createWithTTF(text, kFont, 56);
    label->setMaxLineWidth(0.88f * visible.width);
    label->setAlignment(rl::TextHAlignment::CENTER, rl::TextVAlignment::CENTER);
    label->setTextColor(rl::Color4B::WHITE);
    const float height = label->getContentSize().height + 80;
    auto band = rl::LayerColor::create(rl::Color4B{30, 20, 10, 220}, visible.width, height);
    // Centres the band at 80% of the visible height: with 2000 visible and a band 200 high, its
    // lower edge is at 1500 and its upper edge at 1700 above the origin.
    band->setPosition(origin.x, origin.y + 0.8f * visible.height - height / 2);
    label->setPosition(visible.width / 2, height / 2);
    band->addChild(label, 1, "NOTICE_TEXT");
    // The band has no parent yet; update() sees that it differs from the running scene and
    // attaches it.
    band_ = band;
    left_ = kSeconds;
}

void NoticeBanner::hide() {
    if (band_) {
        band_->removeFromParent();
        band_ = nullptr;
    }
}

} // namespace scenes
