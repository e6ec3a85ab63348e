/*
 * Shows the puzzles as numbered tiles on a panel and opens the puzzle screen for the one picked.
 * init() works out the page count, loadLayer() builds the fixed parts once, and drawPuzzles()
 * replaces the tagged page contents at every page turn. Choices travel through the user model: the
 * chooser writes the puzzle index there and the new puzzle screen reads it. Pages and tile numbers
 * count from 1, puzzle indexes from 0.
 */
#include "scenes/PuzzleSelectScene.h"

#include "data/SQLiteHelper.h"
#include "data/UserModel.h"
#include "game/PuzzleProgress.h"
#include "log/Log.h"
#include "scenes/ControlActions.h"
#include "scenes/HardKeyLayer.h"
#include "scenes/SceneFlow.h"

#include <algorithm>
#include <string>

namespace {

using scenes::logEvent;
using scenes::onRelease;
constexpr const char* TITLE_FONT = "fonts/UTM_Rockwell.ttf";
constexpr const char* TILE_IMAGE = "puzzle_frame.png";
constexpr const char* CHECK_IMAGE = "single_check.png";
// The confirm button's bottom edge, measured down from the panel's top in panel pixels.
constexpr float CONFIRM_FROM_TOP = 1876.0f;
constexpr float PAGE_LABEL_MARGIN = 24.0f;
// The current puzzle's tile stands on a gold plate a little larger than the tile.
constexpr rl::Color4B CURRENT_MARK_COLOR{242, 196, 90, 255};
constexpr float CURRENT_MARK_MARGIN = 0.09f;

rl::Ptr<rl::Button> makeButton(const std::string& image) {
    auto button = rl::Button::create(image);
    button->setPressedActionEnabled(true);
    return button;
}
} // namespace

rl::Ptr<rl::Scene> PuzzleSelectScene::createScene() {
    auto scene = rl::Scene::create();
    auto layer = rl::makeRef<PuzzleSelectScene>();
    layer->init();
    scene->addChild(layer);
    return scene;
}

bool PuzzleSelectScene::init() {
    if (!initWithColor(rl::Color4B::WHITE)) {
        return false;
    }
    visibleSize = rl::Director::getInstance()->getVisibleSize();
    userModel = UserModel::getInstance();
    puzzleCount = SQLiteHelper::getInstance()->getCount();
    // Rounds up, so a partly filled page counts: 16 puzzles give 1 page, 17 give 2. Zero pages
    // marks an empty database, which drawing and paging test for.
    pageCount = puzzleCount > 0 ? (puzzleCount + TILES_PER_PAGE - 1) / TILES_PER_PAGE : 0;
    // Comes last because it reads the size, model and counts set above.
    loadLayer();
    return true;
}

void PuzzleSelectScene::loadLayer() {
    auto keys = HardKeyLayer::create();
    keys->setKeyDelegate(this);
    addChild(keys);

    const float w = visibleSize.width;
    const float h = visibleSize.height;
    auto border = rl::Sprite::create("top_bamboo.png");
    border->setAnchorPoint(rl::Vec2{0.5f, 1.0f});
    border->setPosition(w / 2, h);
    addChild(border);

    auto background = rl::Sprite::create("setting_bg.png");
    background->setPosition(w / 2, h / 2);
    addChild(background);
    panel = background.get();
    const rl::Size p = panel->getContentSize();

    // Back to the puzzle screen, as it was left.
    // Where the settings screens have theirs: the same panel image, the same corner.
    auto back = makeButton("back_btn.png");
    // Scaled before the title is placed, as the title's height is taken from this button's
    // bounding box.
    back->setScale(0.75f);
    back->setAnchorPoint(rl::Vec2{0.0f, 1.0f});
    back->setPosition(275, p.height - 221);
    onRelease(back.get(), [this] {
        XQLOG("backBtn");
        goBack();
    });
    panel->addChild(back, 1, "BACK_BTN");

    auto title = rl::Label::createWithTTF(userModel->getText("Select An Endgame"), TITLE_FONT, 95);
    title->setAnchorPoint(rl::Vec2{0.5f, 1.0f});
    // Under the back button's row, so a long title stays clear of it.
    title->setPosition(p.width / 2, back->getBoundingBox().getMinY() - 40);
    panel->addChild(title);

    auto confirm = makeButton("ok_circle_btn.png");
    confirm->setAnchorPoint(rl::Vec2{0.5f, 0.0f});
    // Turns a distance from the top into a y measured from the bottom: a panel 2000 high gives
    // 124. The paging buttons share this line.
    const float buttonsY = p.height - CONFIRM_FROM_TOP;
    confirm->setPosition(p.width / 2, buttonsY);
    onRelease(confirm.get(), [this] {
        XQLOG("okBtn");
        logEvent("confirm_btn_setting_scene");
        openPuzzleScreen();
    });
    panel->addChild(confirm);
    confirmButton = confirm.get();
    // The paging buttons stand 1.2 confirm-button widths to either side, so a different confirm
    // image moves them as well.
    const float b = confirmButton->getContentSize().width;

    auto left = makeButton("left_wood_btn.png");
    left->setAnchorPoint(rl::Vec2{0.5f, 0.0f});
    left->setPosition(p.width / 2 - 1.2f * b, buttonsY);
    onRelease(left.get(), [this] { showPreviousPage(); });
    panel->addChild(left);

    auto right = makeButton("right_wood_btn.png");
    right->setAnchorPoint(rl::Vec2{0.5f, 0.0f});
    right->setPosition(p.width / 2 + 1.2f * b, buttonsY);
    onRelease(right.get(), [this] { showNextPage(); });
    panel->addChild(right);
    rightButton = right.get();

    // Opens on the page that holds the current puzzle: index 15 is on page 1, index 16 on page 2.
    page =
        puzzleprogress::currentPuzzle(*userModel, *SQLiteHelper::getInstance()) / TILES_PER_PAGE +
        1;
    // Has to wait until the confirm and right buttons exist, because the page label is placed by
    // them.
    drawPuzzles();
}

void PuzzleSelectScene::drawPuzzles() {
    XQ_ENTER("void PuzzleSelectScene::drawPuzzles()");
    ENGINE_LOG("page = %d", page);
    // The lookup returns one child at a time, so it repeats until none with the tag is left. The
    // title and the buttons lack the tag and survive a page turn; whatever is added for a page
    // must carry it.
    while (rl::Node* old = panel->getChildByTag(PAGE_TAG)) {
        panel->removeChild(old, true);
    }
    // The list holds raw pointers to tiles the panel has just dropped, so it is emptied before
    // anything can return early.
    tileList.clear();
    ENGINE_LOG("active idx: %d",
               puzzleprogress::currentPuzzle(*userModel, *SQLiteHelper::getInstance()));

    const rl::Size p = panel->getContentSize();
    const rl::Vec2 buttonsAt = confirmButton->getPosition();
    if (pageCount == 0) {
        // No page to draw: say so where the grid would be.
        auto notice = rl::Label::createWithTTF(userModel->getText("No puzzles"), TITLE_FONT, 80);
        notice->setTextColor(rl::Color4B::WHITE);
        notice->setPosition(p.width / 2, 0.525f * p.height);
        panel->addChild(notice, 0, PAGE_TAG);
        return;
    }

    // A throwaway button is made just to measure the tile image. Its width serves for rows as well
    // as columns, so the layout takes the tile as square.
    const float d = rl::Button::create(TILE_IMAGE)->getContentSize().width;
    // Four tiles and three gaps fill 0.65 of the panel's width: at width 1000 with tiles of 140,
    // each gap is 30. Starting at 0.175 leaves equal margins left and right.
    const float gap = (0.65f * p.width - 4 * d) / 3;
    const float step = d + gap;
    const float x0 = 0.175f * p.width;
    // Half the grid's height, two tiles and one and a half gaps, lies below 0.525 of the panel's
    // height, which centres the grid there.
    const float y0 = 0.525f * p.height - 2 * d - 1.5f * gap;
    const std::vector<bool> solved = userModel->getPuzzles_win();
    const int current = puzzleprogress::currentPuzzle(*userModel, *SQLiteHelper::getInstance());
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Rows are counted from the bottom, as y grows upwards, yet numbers read from the top:
            // on page 1, r = 3 gives 1 to 4 and r = 0 gives 13 to 16.
            const int number = TILES_PER_PAGE * page - 4 * r + c - 3;
            // Leaves the places after the last puzzle empty; with 18 puzzles, page 2 has just 17
            // and 18.
            if (number <= puzzleCount) {
                const auto index = static_cast<std::size_t>(number - 1);
                // The solved list may be shorter than the puzzle count; a puzzle beyond its end
                // shows as unsolved.
                addTile(number, rl::Vec2{x0 + c * step, y0 + r * step},
                        index < solved.size() && solved[index], number - 1 == current);
            }
        }
    }

    auto label = rl::Label::createWithTTF(std::to_string(page) + "/" + std::to_string(pageCount),
                                          TITLE_FONT, 70);
    label->setTextColor(rl::Color4B::WHITE);
    label->setAnchorPoint(rl::Vec2{1.0f, 0.0f});
    // At 0.85 of the panel's width, or further right when the right button would cover it.
    const float clear = rightButton->getBoundingBox().origin.x +
                        rightButton->getBoundingBox().size.width + PAGE_LABEL_MARGIN +
                        label->getContentSize().width;
    // The label is anchored by its right edge, so its own width is part of the limit. With a panel
    // width of 1000, a button ending at 780 and a label 100 wide, 904 wins over 850.
    label->setPosition(std::max(0.85f * p.width, clear), buttonsAt.y);
    panel->addChild(label, 0, PAGE_TAG);
}

void PuzzleSelectScene::addTile(int number, rl::Vec2 position, bool solved, bool current) {
    auto tile = makeButton(TILE_IMAGE);
    tile->setAnchorPoint(rl::Vec2{0.0f, 0.0f});
    tile->setPosition(position);
    if (current) {
        const rl::Size t = tile->getContentSize();
        const float m = CURRENT_MARK_MARGIN * t.width;
        // The margin is added on both sides: a tile 100 wide gets a plate 118 wide, shifted 9 left
        // and 9 down to stay centred.
        auto plate = rl::LayerColor::create(CURRENT_MARK_COLOR, t.width + 2 * m, t.height + 2 * m);
        plate->setPosition(position.x - m, position.y - m);
        // Added before the tile at the same z-order, so the plate is drawn behind it.
        panel->addChild(plate, 0, PAGE_TAG);
        plate->setName(CURRENT_MARK_NAME);
    }
    // The number is captured by value, since the callback runs long after this call has returned.
    onRelease(tile.get(), [this, number] {
        logEvent("select_pz_" + std::to_string(number));
        onPuzzleSelected(number - 1, nullptr);
    });
    const rl::Size t = tile->getContentSize();
    auto label = rl::Label::createWithTTF(std::to_string(number), TITLE_FONT, 0.35f * t.height);
    label->setPosition(t.width / 2, t.height / 2);
    tile->addChild(label);
    if (solved) {
        auto check = rl::Sprite::create(CHECK_IMAGE);
        check->setAnchorPoint(rl::Vec2{1.0f, 0.0f});
        check->setPosition(0.98f * t.width, 0.01f * t.height);
        tile->addChild(check);
    }
    panel->addChild(tile, 0, PAGE_TAG);
    // The panel owns the tile; this pointer holds until the next drawPuzzles().
    tileList.push_back(tile.get());
}

void PuzzleSelectScene::showPreviousPage() {
    XQLOG("leftBtn");
    logEvent("leftBtn_puzzle_select_scene");
    if (pageCount == 0) {
        return;
    }
    // Wraps from the first page to the last: with 5 pages, 1 goes to 5.
    page = page == 1 ? pageCount : page - 1;
    drawPuzzles();
}

void PuzzleSelectScene::showNextPage() {
    XQLOG("rightBtn");
    logEvent("rightBtn_puzzle_select_scene");
    if (pageCount == 0) {
        return;
    }
    // The wrap the other way, from the last page to 1.
    page = page == pageCount ? 1 : page + 1;
    drawPuzzles();
}

void PuzzleSelectScene::onPuzzleSelected(int index, rl::Node*) {
    puzzleprogress::choosePuzzle(*userModel, index);
    // The stored game belongs to the puzzle left behind, and the puzzle screen would prefer it to
    // the one just chosen.
    userModel->setSavePuzzleStr("");
    userModel->commitSetting();
    openPuzzleScreen();
}

void PuzzleSelectScene::openPuzzleScreen() {
    // When no scene is made, the chooser stays on screen.
    if (auto next = scenes::createPuzzleScene()) {
        rl::Director::getInstance()->replaceScene(next);
    }
}

void PuzzleSelectScene::goBack() {
    // The back button and the back key both end here, so one press after the other must not
    // replace the scene twice.
    if (leaving) {
        return;
    }
    leaving = true;
    userModel->commitSetting();
    openPuzzleScreen();
}

void PuzzleSelectScene::onFirstKeyClick() {
    goBack();
}
