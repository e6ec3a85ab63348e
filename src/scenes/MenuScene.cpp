/*
 * Builds the main menu and turns its buttons into a stored game mode and a scene change. init()
 * loads and applies the settings before loadLayer() creates the controls, because titles and the
 * selected flag come from the user model. The play buttons store a mode there and open the theme
 * loading screen; endgame and forgo first check that the puzzle data is available. A tap on a flag
 * goes through languageSet(), which moves the ring, saves the choice and retitles the existing
 * buttons through titleLabels.
 */
#include "scenes/MenuScene.h"

#include "data/SQLiteHelper.h"
#include "data/UserDataController.h"
#include "data/UserModel.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "game/PuzzleProgress.h"
#include "log/Log.h"
#include "platform/PluginHelper.h"
#include "scenes/ControlActions.h"
#include "scenes/HardKeyLayer.h"
#include "scenes/SceneFlow.h"

#include <algorithm>

using scenes::logEvent;
using scenes::onRelease;

rl::Ptr<rl::Scene> MenuScene::createScene() {
    auto scene = rl::Scene::create();
    auto layer = rl::makeRef<MenuScene>();
    if (!layer->init()) {
        return nullptr;
    }
    scene->addChild(layer, 0, "MenuScene");
    return scene;
}

bool MenuScene::init() {
    if (!initWithColor(rl::Color4B::WHITE)) {
        return false;
    }
    visibleSize = rl::Director::getInstance()->getVisibleSize();
    userModel = UserModel::getInstance();
    userModel->loadSetting();
    // Cleared whenever a menu is built, so values left by an earlier screen do not carry over into
    // the next game.
    userModel->setIsGameSceneWaiting(false);
    userModel->setIsSetupGameOn(false);
    userModel->applySetting();
    loadLayer();
    return true;
}

void MenuScene::loadLayer() {
    XQ_ENTER("virtual void MenuScene::loadLayer()");
    addChild(HardKeyLayer::create(this), 0, "hardKeyLayer");

    auto frame = rl::Sprite::create("menu_frame_tall.png");
    frame->setPosition(0.5f * visibleSize.width, 0.45f * visibleSize.height);
    menuFrame = frame.get();
    addChild(frame, 1, "menuFrame");
    // Buttons and flags are children of the frame and use its coordinates, with y growing upwards:
    // H - 300 lies 300 below the top edge, and a negative y lies under the frame.
    const float H = menuFrame->getContentSize().height;
    const float W = menuFrame->getContentSize().width;

    auto uk = rl::Button::create("uk_circle.png");
    rl::Size flag = uk->getContentSize();
    uk->setPosition(0.1f * W + flag.width / 2, 0.03f * H + flag.height / 2);
    onRelease(uk.get(), [this] {
        logEvent("UK_menu");
        languageSet(LANGUAGE_ENGLISH, false);
    });
    ukFlag = uk.get();
    menuFrame->addChild(uk, 2, "ukFlag");

    auto vn = rl::Button::create("vn_circle.png");
    // Centres are 1.25 flag widths apart, which leaves a gap of a quarter width if both images are
    // equally wide.
    vn->setPosition(ukFlag->getPositionX() + 1.25f * flag.width, ukFlag->getPositionY());
    onRelease(vn.get(), [this] {
        logEvent("Vietnam_menu");
        languageSet(LANGUAGE_VIETNAMESE, false);
    });
    vnFlag = vn.get();
    menuFrame->addChild(vn, 2, "vnFlag");

    auto ring = rl::Sprite::create("new_game_frame.png");
    ring->setScale(0.75f);
    // A provisional place; languageSet() at the end of this method moves the ring to the flag in
    // use.
    ring->setPosition(vnFlag->getPosition());
    selectionRing = ring.get();
    menuFrame->addChild(ring, 1, "selectionRing"); // under the flags, around them

    auto bamboo = rl::Sprite::create("top_bamboo.png");
    bamboo->setAnchorPoint({0.5f, 1.0f});
    bamboo->setPosition(0.5f * visibleSize.width, 1.05f * visibleSize.height);
    addChild(bamboo, 2, "topBamboo");

    auto crane = rl::Sprite::create("crane_1.png");
    crane->setScale(0.5f);
    crane->setAnchorPoint({0.5f, 1.0f});
    crane->setPosition(0.35f * visibleSize.width, 0.99f * visibleSize.height);
    addChild(crane, 3, "crane");

    onRelease(addMenuButton("singlePlayerBtn", "Single Player", {401.5f, H - 300}, "hot_red.png"),
              [this] { onSinglePlayer(); });
    onRelease(addMenuButton("twoPlayerBtn", "Two Players", {864.5f, H - 300}, nullptr),
              [this] { onTwoPlayers(); });
    onRelease(addMenuButton("puzzleBtn", "Endgame", {401.5f, H - 700}, nullptr),
              [this] { onEndgame(); });
    onRelease(addMenuButton("forgoBtn", "Forgo Pieces", {864.5f, H - 700}, "new_red.png"),
              [this] { onForgo(); });
    onRelease(addMenuButton("settingBtn", "Setting", {401.5f, H - 1100}, nullptr),
              [this] { onSetting(); });
    onRelease(addMenuButton("rateBtn", "Rate", {864.5f, H - 1100}, nullptr), [this] { onRate(); });
    // Under the frame, in the frame's two columns: the board editor and the kept games.
    rl::Button* myGames = addMenuButton("myGamesBtn", "My games", {864.5f, -0.09f * H}, nullptr);
    onRelease(myGames, [] {
        logEvent("myGamesBtn");
        if (auto next = scenes::createMyGamesScene()) {
            // Pushed, not replaced, so this menu stays on the stack and returns when the kept
            // games are closed.
            rl::Director::getInstance()->pushScene(next);
        }
    });
    onRelease(addMenuButton("setUpBtn", "Set Up", {401.5f, -0.09f * H}, nullptr),
              [this] { onSetUp(); });

    // Comes last because it needs both flags and the ring. With isInit true it only places the
    // ring, as the titles were already made from the current language's texts.
    languageSet(userModel->getLanguage(), true);
}

// Creates one titled button in the frame and returns a raw pointer, which stays valid as long as
// the frame holds the button. The badge is placed after the title has been wrapped, since
// placeBadge() reads the title's final box.
rl::Button* MenuScene::addMenuButton(const char* name, const char* titleKey, rl::Vec2 centre,
                                     const char* badge) {
    auto button = rl::Button::create(kButtonImage);
    button->setPosition(centre);
    const float width = button->getContentSize().width;
    button->setTitleFontName(kFont);
    button->setTitleFontSize(65);
    button->setTitleColor(rl::Color3B::WHITE);
    button->setTitleText(userModel->getText(titleKey));
    rl::Label* title = button->getTitleLabel();
    title->setAlignment(rl::TextHAlignment::CENTER, rl::TextVAlignment::CENTER);
    title->setMaxLineWidth(0.9f * width);
    // Wrapping changes the title's size; the button centres it again.
    button->setTitleText(title->getString());
    // languageSet() gets back to the button by casting this label's parent, so only labels that
    // are direct children of a button may go into the list.
    titleLabels.push_back(title);
    if (badge) {
        auto sprite = rl::Sprite::create(badge);
        sprite->setAnchorPoint({1.0f, 0.0f});
        button->addChild(sprite, 1, "badge");
        placeBadge(button.get());
    }
    rl::Button* raw = button.get();
    menuFrame->addChild(button, 1, name);
    return raw;
}

// A badge ribbon rides on the button's top edge, but never lower than the top of the title,
// so it covers no accent of a title that wraps to two lines.
void MenuScene::placeBadge(rl::Button* button) {
    rl::Node* badge = button->getChildByName("badge");
    if (badge == nullptr) {
        return;
    }
    const rl::Size size = button->getContentSize();
    // Measured in the button's coordinates, as is the badge, whose anchor is its lower right
    // corner. On a button 200 high the badge's lower edge sits at 186, or at 190 if the title
    // reaches up to 190.
    const float titleTop = button->getTitleLabel()->getBoundingBox().getMaxY();
    badge->setPosition(0.99f * size.width, std::max(0.93f * size.height, titleTop));
}

// Serves both the first display and the taps on the flags. The ring moves in either case; a
// language other than these two leaves it where it is.
void MenuScene::languageSet(GAME_LANGUAGE language, bool isInit) {
    if (language == LANGUAGE_VIETNAMESE) {
        selectionRing->setPosition(vnFlag->getPosition());
    } else if (language == LANGUAGE_ENGLISH) {
        selectionRing->setPosition(ukFlag->getPosition());
    }
    // A tap on the flag already in use stops here, so nothing is saved or translated again. The
    // test must come before setLanguage(), after which the two would always be equal.
    if (isInit || language == userModel->getLanguage()) {
        return;
    }
    userModel->setLanguage(language);
    userModel->commitSetting();
    // Translates what is on screen, not the keys the titles were built from.
    SQLiteHelper* texts = SQLiteHelper::getInstance();
    for (rl::Label* label : titleLabels) {
        auto* button = static_cast<rl::Button*>(label->getParent());
        // Without a translation (no language table) the caption stays as it is.
        if (std::string text = texts->changeLanguage(label->getString(), language);
            !text.empty()) {
            button->setTitleText(text);
        }
        // The new title may wrap to another number of lines, so the badge is placed again. Buttons
        // without a badge return from the call at once.
        placeBadge(button);
    }
}

void MenuScene::onDoubleKey() {
    rl::Director::getInstance()->end();
}

// Callers store the game mode first. If no scene can be created the menu stays open, with the new
// mode already set.
void MenuScene::openThemeLoading() {
    if (auto next = scenes::createThemeLoadingScene()) {
        rl::Director::getInstance()->replaceScene(next);
    }
}

void MenuScene::onSinglePlayer() {
    logEvent("singlePlayerBtn");
    XQLOG("singlePlayerBtn");
    userModel->setGameMode(MODE_SINGLE_PLAYER);
    openThemeLoading();
}

void MenuScene::onTwoPlayers() {
    logEvent("twoPlayerBtn");
    XQLOG("twoPlayerBtn");
    userModel->setGameMode(MODE_TWO_PLAYER);
    openThemeLoading();
}

// An empty reason means the puzzles can be used. Otherwise the reason is posted as a notice here,
// so callers only have to return.
bool MenuScene::puzzlesAvailable() {
    const std::string reason = SQLiteHelper::getInstance()->unavailableReason();
    if (!reason.empty()) {
        UserDataController::getInstace()->postNotice(PUZZLES_UNAVAILABLE, reason);
    }
    return reason.empty();
}

void MenuScene::onEndgame() {
    if (!puzzlesAvailable()) {
        return;
    }
    // Looked up now and captured by value: the fetch then needs neither the user model nor this
    // scene, which is about to be replaced. The availability check above comes first because the
    // lookup works on the database helper.
    const int index = puzzleprogress::currentPuzzle(*userModel, *SQLiteHelper::getInstance());
    puzzleprogress::fetchAhead([index] { cachePuzzle(index); });
    logEvent("puzzleBtn");
    userModel->setGameMode(MODE_PUZZLE);
    openThemeLoading();
}

void MenuScene::onForgo() {
    if (!puzzlesAvailable()) {
        return;
    }
    logEvent("Forgo_Btn");
    userModel->setGameMode(MODE_FORGO);
    openThemeLoading();
}

// Goes straight to the editor, without theme loading, and leaves the stored game mode unchanged.
void MenuScene::onSetUp() {
    logEvent("setUpBtn");
    if (auto next = scenes::createEditorScene()) {
        rl::Director::getInstance()->replaceScene(next);
    }
}

void MenuScene::onSetting() {
    logEvent("settingBtn_from_menu_scene");
    if (auto next = scenes::createSettingScene()) {
        rl::Director::getInstance()->replaceScene(next);
    }
}

void MenuScene::onRate() {
    logEvent("Like_btn");
    PluginHelper::getInstance()->openRatePage();
}

void MenuScene::cachePuzzle(int puzzleIndex) {
    XQ_ENTER("static void MenuScene::cachePuzzle(int)");
    // The helper is asked for one more than the index, so index 0 requests puzzle 1. The returned
    // text is not used here.
    SQLiteHelper::getInstance()->getPuzzleStr(puzzleIndex + 1);
}
