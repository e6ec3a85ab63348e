/*
 * Lists the stored games page by page, with the statistics above them, and lets the player open,
 * copy or delete each one. init builds the fixed parts and an empty content node, then reload
 * copies the store's games and statistics into the members and drawPage builds the content node
 * anew from them. The row buttons hold indices into games, so whenever games changes the page has
 * to be drawn again, which reload does. If the store can't be opened, the page shows the reason
 * and nothing else.
 */
#include "scenes/MyGamesScene.h"

#include "data/UserModel.h"
#include "engine/Button.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "notation/Pgn.h"
#include "scenes/ControlActions.h"
#include "scenes/HardKeyLayer.h"
#include "scenes/SceneFlow.h"

#include <algorithm>

namespace {

constexpr rl::Color4B kBackground{235, 234, 212, 255};
constexpr rl::Color4B kTextColor{79, 60, 40, 255};
constexpr rl::Color4B kRowColor{225, 214, 185, 255};
constexpr const char* kFont = "fonts/UTM_Rockwell.ttf";
constexpr const char* kTextFont = "fonts/arial.ttf";
// Indexed by the stored level; the strings are also the keys under which getText looks up the
// translation.
const char* const kLevelNames[6] = {"EASY", "NORMAL", "HARD", "VERY HARD", "MASTER",
                                    "GRAND MASTER"};

// A level outside 0 to 5 is shown as the first name rather than read past the array.
std::string levelName(int level) {
    return UserModel::getInstance()->getText(kLevelNames[level >= 0 && level < 6 ? level : 0]);
}

const char* outcomeKey(GameOutcome outcome) {
    switch (outcome) {
    case GameOutcome::Win:
        return "Won";
    case GameOutcome::Draw:
        return "Drawn";
    case GameOutcome::Loss:
        return "Lost";
    // Leaves the switch for the return below it, which also answers for a value outside the enum.
    case GameOutcome::Abandoned:
        break;
    }
    return "Abandoned";
}

rl::Label* addText(rl::Node* parent, const std::string& text, float size, rl::Vec2 at,
                   rl::Vec2 anchor, const char* name = nullptr) {
    auto label = rl::Label::createWithTTF(text, kTextFont, size);
    label->setTextColor(kTextColor);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    if (name != nullptr) {
        parent->addChild(label, 2, name);
    } else {
        parent->addChild(label, 2);
    }
    return label.get();
}

rl::Button* addButton(rl::Node* parent, const std::string& name, const std::string& title,
                      rl::Vec2 at, float scale, std::function<void()> onTap) {
    auto button = scenes::makeTextButton(title, 70, std::move(onTap), 0.9f);
    button->setScale(scale);
    button->setPosition(at);
    parent->addChild(button, 2, name);
    return button.get();
}

} // namespace

rl::Ptr<rl::Scene> MyGamesScene::createScene() {
    auto scene = rl::Scene::create();
    auto layer = rl::makeRef<MyGamesScene>();
    if (!layer->init()) {
        return nullptr;
    }
    scene->addChild(layer, 0, kLayerName);
    return scene;
}

std::string MyGamesScene::rowText(const StoredGame& game, std::size_t moves) {
    UserModel* model = UserModel::getInstance();
    // Takes the first 10 characters as the date and the 5 from position 11 as the time, dropping
    // the separator between them: "2026-12-25T17:30:00" becomes "2026-12-25 17:30". A text under
    // 16 characters is shown as it stands, as substr throws when it starts past the end.
    std::string when = game.playedAt.size() >= 16
                           ? game.playedAt.substr(0, 10) + " " + game.playedAt.substr(11, 5)
                           : game.playedAt;
    // A game between two players has no engine or level to name, so the mode stands in their
    // place.
    const std::string against = game.mode == MODE_TWO_PLAYER
                                    ? model->getText("Two Players")
                                    : game.engine + " " + levelName(game.level);
    return when + "   " + against + "   " + model->getText(outcomeKey(game.result)) + "   (" +
           std::to_string(moves) + ")";
}

std::string MyGamesScene::statisticsText(const EngineLevelStatistics& line) {
    UserModel* model = UserModel::getInstance();
    return line.engine + " " + levelName(line.level) + ": " + std::to_string(line.wins) + " " +
           model->getText("won") + ", " + std::to_string(line.draws) + " " +
           model->getText("drawn") + ", " + std::to_string(line.losses) + " " +
           model->getText("lost");
}

bool MyGamesScene::init() {
    if (!initWithColor(kBackground)) {
        return false;
    }
    addChild(HardKeyLayer::create(this));
    const rl::Size visible = rl::Director::getInstance()->getVisibleSize();
    // The back button and the title are children of the layer, not of the content node, so they
    // survive each redraw.
    auto back = rl::Button::create("back_btn.png");
    back->setScale(0.8f);
    back->setPosition(0.08f * visible.width, 0.95f * visible.height);
    scenes::onRelease(back.get(), [this] { leave(); });
    addChild(back, 2, "MY_GAMES_BACK");
    auto title = rl::Label::createWithTTF(UserModel::getInstance()->getText("My games"), kFont,
                                          90);
    title->setTextColor(kTextColor);
    title->setPosition(0.5f * visible.width, 0.95f * visible.height);
    addChild(title, 2);
    auto page = rl::Node::create();
    addChild(page, 1);
    // Has to be set before reload, because drawPage starts by clearing this node.
    content = page.get();
    // On failure store stays null and storeError holds the text that drawPage shows; init still
    // succeeds, so the player can read it and go back.
    store = MyGamesStore::openInDataFolder(storeError);
    reload();
    return true;
}

// Reads the store once more when the scene is fully on screen, so that the rows match what is
// stored by then.
void MyGamesScene::onEnterTransitionDidFinish() {
    LayerColor::onEnterTransitionDidFinish();
    reload();
}

void MyGamesScene::reload() {
    if (store) {
        games = store->list();
        statistics = store->statistics();
    }
    // Rounds up, and counts an empty list as one page so that pages - 1 can't wrap around. With 9
    // games there are (9 + 7) / 8 = 2 pages; deleting the ninth while on page 1 leaves one page,
    // and the next line moves back to page 0.
    const std::size_t pages = std::max<std::size_t>(1, (games.size() + kRowsPerPage - 1) / kRowsPerPage);
    page = std::min(page, pages - 1);
    drawPage();
}

void MyGamesScene::drawPage() {
    // Everything drawn below is built from scratch, so no row keeps an index or a text from the
    // page before.
    content->removeAllChildrenWithCleanup(true);
    UserModel* model = UserModel::getInstance();
    const rl::Size visible = rl::Director::getInstance()->getVisibleSize();
    const float left = 0.05f * visible.width;
    if (!store) {
        auto* label = addText(content, model->getText("My games are not available") + ": " + storeError,
                              50, {left, 0.85f * visible.height}, {0.0f, 1.0f});
        label->setMaxLineWidth(0.9f * visible.width);
        return;
    }
    // The statistics against the computer.
    float y = 0.88f * visible.height;
    std::string lines;
    for (const EngineLevelStatistics& line : statistics) {
        lines += (lines.empty() ? "" : "\n") + statisticsText(line);
    }
    if (lines.empty()) {
        lines = model->getText("No games against the computer yet");
    }
    // Anchored at its top left corner, the text grows downwards with each engine and level; its
    // measured height then decides where the rows begin.
    auto* stats = addText(content, lines, 46, {left, y}, {0.0f, 1.0f}, "MY_GAMES_STATS");
    y -= stats->getContentSize().height + 60;

    if (games.empty()) {
        addText(content, model->getText("No games yet"), 56, {left, y}, {0.0f, 1.0f});
        return;
    }
    const float rowHeight = 150;
    const std::size_t first = page * kRowsPerPage;
    for (std::size_t i = 0; i < kRowsPerPage && first + i < games.size(); ++i) {
        const StoredGame& game = games[first + i];
        std::vector<notation::GameRecord> records;
        std::string error;
        // The record is parsed here only to count its moves. One that can't be read counts 0 but
        // keeps its row, so it can still be copied or deleted.
        const std::size_t moves = notation::readPgn(game.record, records, error) && !records.empty()
                                      ? records.front().moves.size()
                                      : 0;
        // The middle of the row, on which the band, the tap area, the text and the buttons are all
        // lined up. With y = 1500 the row i = 1 is centred at 1500 - 150 - 75 = 1275, and its band
        // runs from 1208 to 1342, leaving a gap of 16 between bands.
        const float rowY = y - float(i) * rowHeight - 0.5f * rowHeight;
        auto band = rl::LayerColor::create(kRowColor, 0.9f * visible.width, rowHeight - 16);
        band->setPosition(left, rowY - 0.5f * (rowHeight - 16));
        content->addChild(band, 0);
        // The row's text is the tap area that opens the game.
        auto row = rl::Button::create("empty_btn.png");
        const rl::Size area = row->getContentSize();
        // The image is stretched over the text part of the row. It starts at 0.05 of the width and
        // ends at 0.67, to the left of the centres of Copy (0.77) and Delete (0.88).
        row->setScaleX(0.62f * visible.width / area.width);
        row->setScaleY((rowHeight - 16) / area.height);
        row->setAnchorPoint({0.0f, 0.5f});
        row->setPosition(left, rowY);
        // The callbacks need the place in the whole list, while the names count from the top of
        // the page: on page 1, row 2 is MY_GAME_2 but game 10.
        const std::size_t index = first + i;
        scenes::onRelease(row.get(), [this, index] { open(index); });
        content->addChild(row, 1, "MY_GAME_" + std::to_string(i));
        auto* text = addText(content, rowText(game, moves), 40, {left + 20, rowY}, {0.0f, 0.5f});
        text->setMaxLineWidth(0.6f * visible.width);
        addButton(content, "MY_GAME_COPY_" + std::to_string(i), model->getText("Copy"),
                  {0.77f * visible.width, rowY}, 0.4f, [this, index] { copy(index); });
        addButton(content, "MY_GAME_DELETE_" + std::to_string(i), model->getText("Delete"),
                  {0.88f * visible.width, rowY}, 0.4f, [this, index] { remove(index); });
    }
    // Measured from a full page, so the pager keeps its place when the last page has fewer rows.
    const float pagerY = y - float(kRowsPerPage) * rowHeight - 80;
    // Page 0 holds the newest games, so this button goes down a page. Both pager buttons only
    // redraw from games and don't read the store again.
    if (page > 0) {
        addButton(content, "MY_GAMES_NEWER", model->getText("Newer"), {0.3f * visible.width, pagerY},
                  0.5f, [this] {
                      --page;
                      drawPage();
                  });
    }
    if (first + kRowsPerPage < games.size()) {
        addButton(content, "MY_GAMES_OLDER", model->getText("Older"), {0.7f * visible.width, pagerY},
                  0.5f, [this] {
                      ++page;
                      drawPage();
                  });
    }
}

void MyGamesScene::open(std::size_t index) {
    if (index >= games.size()) {
        return;
    }
    std::vector<notation::GameRecord> records;
    std::string error;
    // A record that can't be read, or holds no game, makes the tap do nothing; it isn't logged as
    // opened either.
    if (!notation::readPgn(games[index].record, records, error) || records.empty()) {
        return;
    }
    scenes::logEvent("my_games_open");
    // Pushed on top, so this scene stays beneath, with its page, for the return. Without a scene
    // nothing is pushed.
    if (auto scene = scenes::createRecordScene(records.front())) {
        rl::Director::getInstance()->pushScene(scene);
    }
}

void MyGamesScene::copy(std::size_t index) {
    if (index < games.size()) {
        scenes::logEvent("my_games_copy");
        // Copies the record as it was stored, without parsing it, so this works for an unreadable
        // one too.
        rl::Application::getInstance()->setClipboardText(games[index].record);
    }
}

void MyGamesScene::remove(std::size_t index) {
    if (index < games.size() && store) {
        scenes::logEvent("my_games_delete");
        // Deletes by the game's own id, not by its place in the list. The reload after it gives
        // the remaining rows new indices and corrects the page if its last row went.
        store->remove(games[index].id);
        reload();
    }
}

void MyGamesScene::onFirstKeyClick() {
    leave();
}

void MyGamesScene::leave() {
    // The back button and the back key both end here. A second call before the scene is gone would
    // pop the one beneath as well, so the flag is set once and not cleared.
    if (leaving) {
        return;
    }
    leaving = true;
    rl::Director::getInstance()->popScene();
}
