/*
 * Shows the board themes as a scrolling grid of thumbnails and writes the picked one into the
 * model. The thumbnail's tag holds its theme number, and onBoardSelected() reads it back to set
 * the model and move the mark. A tap also shows a large preview for a while and is remembered in
 * `pickedTheme`, which onLeaving() logs; the selection made while the screen is built does
 * neither.
 */
#include "scenes/BoardSettingScene.h"

#include "data/UserModel.h"
#include "engine/ActionInterval.h"
#include "engine/Button.h"
#include "engine/CallFunc.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sequence.h"
#include "scenes/SettingFrame.h"

#include <string>

using namespace scenes;

namespace {

// Theme 3 gives "style_board_3.jpg". The grid and the preview use the same picture, the preview at
// twice the size.
std::string thumbnailImage(int theme) {
    return "style_board_" + std::to_string(theme) + ".jpg";
}

} // namespace

rl::Ptr<rl::Scene> BoardSettingScene::createScene() {
    return sceneHolding<BoardSettingScene>();
}

void BoardSettingScene::loadLayer() {
    setting::logEvent("THEME_SETTING_OPEN");
    const setting::Frame frame = addFrame();
    panel = frame.panel;
    const rl::Size size = panel->getContentSize();

    auto title = setting::makeCaption(model->getText("SKIN"), 80);
    title->setPosition(0.5f * size.width, 0.9f * size.height);
    panel->addChild(title, 1);

    // The view hangs from its top centre; its content is taller than the view.
    auto scroll = rl::ScrollView::create();
    const rl::Size view(size.width, 0.685f * size.height);
    scroll->setContentSize(view);
    scroll->setInnerContainerSize({0.8f * size.width, 0.925f * size.height});
    scroll->setBounceEnabled(true);
    scroll->setScrollBarEnabled(false);
    // The view's top edge, measured down from the title's centre; the position set below is the
    // lower left corner, hence the subtracted height.
    const float viewTop = title->getPositionY() - 1.85f * title->getContentSize().height;
    scroll->setPosition(0.5f * size.width - view.width / 2, viewTop - view.height);
    panel->addChild(scroll, 1);
    scrollView = scroll.get();

    // Two columns either side of the middle, the top row at the content's top edge.
    const float contentTop = scroll->getInnerContainerSize().height;
    const float gap = 0.02f * size.width;
    float rowTop = contentTop;
    for (int theme = 1; theme <= setting::kThemeCount; ++theme) {
        // Odd themes go left and even ones right, so 1 and 2 share a row. `rowTop` moves down only
        // after the right one: on a panel 1000 wide with thumbnails 300 high, the next row starts
        // 320 lower.
        const bool left = theme % 2 == 1;
        auto thumbnail = rl::Sprite::create(thumbnailImage(theme));
        thumbnail->setTag(theme);
        // Each thumbnail is anchored by its inner top corner, so the space between the columns
        // stays the same whatever the picture's width.
        thumbnail->setAnchorPoint({left ? 1.0f : 0.0f, 1.0f});
        thumbnail->setPosition(left ? 0.494f * size.width : 0.521f * size.width, rowTop);
        const rl::Size thumbSize = thumbnail->getContentSize();
        if (!left) {
            rowTop -= thumbSize.height + gap;
        }

        // Acts only on a release on the thumbnail: a drag that scrolls the view cancels the
        // touch and picks nothing.
        auto button = rl::Button::create("empty_btn.png");
        setting::stretchTo(button.get(), thumbSize);
        button->setPosition(thumbSize.width / 2, thumbSize.height / 2);
        // A plain pointer is enough: the button that holds the listener is the thumbnail's own
        // child.
        rl::Sprite* target = thumbnail.get();
        button->addTouchEventListener([this, target](rl::Ref*, rl::TouchEventType type) {
            if (type == rl::TouchEventType::ENDED) {
                onBoardSelected(target, true);
            }
        });
        thumbnail->addChild(button);

        scroll->addChild(thumbnail);
        thumbnails[theme - 1] = thumbnail.get();
    }

    // Marks the stored theme without a preview. It has to follow the loop, since onBoardSelected()
    // goes through all the thumbnails.
    onBoardSelected(getThumbnail(setting::validTheme(model->getBoardType())), false);
}

void BoardSettingScene::onBoardSelected(rl::Sprite* thumbnail, bool preview) {
    const int theme = thumbnail->getTag();
    // Set at once, even for a theme that is only being tried; nothing is committed here.
    model->setBoardType(theme);
    if (preview) {
        pickedTheme = theme;
        showBoardPreview(theme, kPreviewSeconds);
    }
    // The old mark is looked for on every thumbnail, so the earlier choice need not be known. This
    // comes before the new mark is added, which has the same name and would be removed too.
    for (rl::Sprite* each : thumbnails) {
        each->removeChildByName(kSelectionMark);
    }
    auto mark = rl::Sprite::create("ok_btn.png");
    mark->setScale(0.5f);
    const rl::Size thumbSize = thumbnail->getContentSize();
    mark->setPosition(thumbSize.width / 2, thumbSize.height / 2);
    thumbnail->addChild(mark, 1, kSelectionMark);
}

// Hides the whole grid, marks included, and puts one enlarged picture in its place; after
// `seconds` the picture removes itself and the grid returns.
void BoardSettingScene::showBoardPreview(int theme, float seconds) {
    for (rl::Sprite* each : thumbnails) {
        each->setVisible(false);
    }
    const rl::Size visible = rl::Director::getInstance()->getVisibleSize();
    auto picture = rl::Sprite::create(thumbnailImage(theme));
    picture->setScale(2);
    // The picture is the panel's child but is centred on the screen, so the screen point is
    // converted into the panel's coordinates.
    picture->setPosition(
        panel->convertToNodeSpace(rl::Vec2(visible.width / 2 + 10, visible.height / 2)));
    rl::Sprite* shown = picture.get();
    picture->runAction(
        rl::Sequence::create(rl::DelayTime::create(seconds), rl::CallFunc::create([this, shown] {
                                 shown->removeFromParent();
                                 for (rl::Sprite* each : thumbnails) {
                                     each->setVisible(true);
                                 }
                             })));
    panel->addChild(picture, 5, kPreviewName);
}

// Logs one event for the visit, with the last theme tapped: taps on 2, 5 and 3 log only
// "select_THEME_3". -1 means that none was tapped, and nothing is logged.
void BoardSettingScene::onLeaving(bool) {
    if (pickedTheme != -1) {
        setting::logEvent("select_THEME_" + std::to_string(pickedTheme));
    }
}
