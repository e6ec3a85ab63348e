/*
 * Shows one given record on a screen of its own, with the board, the players and result, the move
 * list, the score curve and an analysis. The board supplies the image and its place; the moves
 * come from the record, which is handed to the RecordPanel as fixed. The panel holds the ply
 * shown, and fenText() builds the position from it for both the analysis and the FEN button.
 * update() refreshes the panel each frame, and the layout is chosen once, in initWith(), by
 * whether the screen is wider than high.
 */
#include "scenes/RecordScene.h"

#include "data/UserModel.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "game/Board.h"
#include "log/Log.h"
#include "notation/Pgn.h"
#include "notation/PositionMoves.h"
#include "scenes/AnalysisPanel.h"
#include "scenes/BoardSkinScale.h"
#include "scenes/ControlActions.h"
#include "scenes/HardKeyLayer.h"
#include "scenes/RecordPanel.h"

namespace {

constexpr rl::Color4B kBackground{235, 234, 212, 255};
constexpr rl::Color4B kTitleColor{79, 60, 40, 255};
constexpr const char* kFont = "fonts/UTM_Rockwell.ttf";

// The parent owns the button; the pointer returned serves to place it and stays valid only while
// the button is its child.
rl::Button* addTextButton(rl::Node* parent, const char* name, const std::string& title,
                          std::function<void()> onTap) {
    auto button = scenes::makeTextButton(title, 70, std::move(onTap), 0.9f);
    button->setScale(0.5f);
    parent->addChild(button, 2, name);
    return button.get();
}

// Gives the English text that initWith() passes to getText(). The side the record calls black is
// captioned as green. A result other than these three gives an empty string, and the title then
// has no second line.
std::string resultCaption(const std::string& result) {
    if (result == notation::RED_WON) {
        return "Red Win!";
    }
    if (result == notation::BLACK_WON) {
        return "Green Win!";
    }
    if (result == notation::DRAWN) {
        return "Draw!";
    }
    return "";
}

} // namespace

rl::Ptr<rl::Scene> RecordScene::createScene(const notation::GameRecord& record) {
    auto scene = rl::Scene::create();
    auto layer = rl::makeRef<RecordScene>();
    if (!layer->initWith(record)) {
        return nullptr;
    }
    scene->addChild(layer, 0, kLayerName);
    return scene;
}

RecordScene::RecordScene() = default;
RecordScene::~RecordScene() = default;

bool RecordScene::initWith(const notation::GameRecord& shown) {
    if (!initWithColor(kBackground)) {
        return false;
    }
    // Copied, because the caller's record may be gone soon: openText() passes one from a local
    // vector, while pgnText() and fenText() read it for as long as the scene lives.
    record = shown;
    UserModel* model = UserModel::getInstance();
    const rl::Size visible = rl::Director::getInstance()->getVisibleSize();
    addChild(HardKeyLayer::create(this));

    board = Board::createWithSkin(model->getBoardType());
    rl::Sprite* image = board->getSprite();
    image->setAnchorPoint({0.5f, 0.5f});
    image->setPosition(visible.width / 2, visible.height / 2);
    addChild(image);
    boardskin::apply(this, image, board->getSkin(), visible, board->getBoardHeight());
    const bool landscape = visible.width > visible.height;
    if (landscape) {
        boardskin::placeAtLeft(this, image, visible);
    }
    // Read only after the board was scaled and, in landscape, moved to the left: everything below
    // is placed from these edges.
    const rl::Rect boardBox = image->getBoundingBox();

    // No setup plies and no "play from here": the record is complete as it is, and the board's own
    // game is not read once the record is fixed.
    auto recordPanel = RecordPanel::create(*board, nullptr, nullptr);
    recordPanel->setFixedRecord(record.start, record.moves);
    recordPanel->showScoreCurve();
    addChild(recordPanel, 1);
    panel = recordPanel.get();

    // The analysis of the position shown.
    auto analysisPanel = AnalysisPanel::create(*board, visible, boardBox.getMinY());
    // Asked through a function and not given once, since the position changes as the user steps
    // through the record.
    analysisPanel->setPositionShown([this] { return fenText(); });
    addChild(analysisPanel, 1);
    analysis = analysisPanel.get();

    std::string title = record.tag("Red") + " - " + record.tag("Black");
    // The word for a review replaces the names only when both are missing.
    if (record.tag("Red").empty() && record.tag("Black").empty()) {
        title = model->getText("Review");
    }
    const std::string result = resultCaption(record.result);
    if (!result.empty()) {
        title += "\n" + model->getText(result);
    }
    auto label = rl::Label::createWithTTF(title, kFont, 48, rl::Size{0, 0},
                                          rl::TextHAlignment::CENTER);
    label->setTextColor(kTitleColor);
    addChild(label, 2, kTitleName);
    auto back = rl::Button::create("back_btn.png");
    back->setScale(0.8f);
    scenes::onRelease(back.get(), [this] { leave(); });
    addChild(back, 2, kBackName);
    // These copy the record as it was given, with its own tags and result. The panel makes no PGN
    // and FEN buttons for a fixed record, so they do not appear twice.
    rl::Button* copyPgn =
        addTextButton(this, kCopyPgnName, "PGN",
                      [this] { rl::Application::getInstance()->setClipboardText(pgnText()); });
    rl::Button* copyFen =
        addTextButton(this, kCopyFenName, "FEN",
                      [this] { rl::Application::getInstance()->setClipboardText(fenText()); });

    if (landscape) {
        // The side panel right of the board: back, players and result, the copy buttons at
        // the top; the analysis under them; the score curve, the list and its buttons below.
        const float left = boardBox.getMaxX();
        const float width = visible.width - left;
        const float centreX = left + 0.5f * width;
        const float topRow = 0.92f * visible.height;
        back->setPosition(left + 0.08f * width, topRow);
        label->setMaxLineWidth(0.45f * width);
        label->setPosition(left + 0.4f * width, topRow);
        for (rl::Button* copy : {copyPgn, copyFen}) {
            copy->setScale(0.8f);
        }
        copyPgn->setPosition(left + 0.72f * width, topRow);
        copyFen->setPosition(left + 0.88f * width, topRow);
        // No hint here: the toggle stands in the middle, over its bar.
        analysis->placeInPanel(centreX, width, 0.8f * visible.height);
        if (rl::Node* toggle = analysis->getChildByName(AnalysisPanel::kToggleName)) {
            toggle->setPositionX(centreX);
        }
        constexpr float kMargin = 24.0f;
        // The panel calls this at each refresh, long after initWith() has returned, so the numbers
        // are captured by value. With left 1080, width 840 and height 1080 the area starts at
        // (1104, 24) and is 792 wide and 645.6 high, with its upper edge at 669.6.
        panel->setArea([left, width, top = 0.62f * visible.height] {
            return rl::Rect(left + kMargin, kMargin, width - 2 * kMargin, top - kMargin);
        });
    } else {
        // Above the board: back, the players and the result, the copy buttons; under them
        // the analysis.
        const float boardTop = boardBox.getMaxY();
        const float band = visible.height - boardTop;
        const float topRow = boardTop + 0.7f * band;
        back->setPosition(0.08f * visible.width, topRow);
        label->setMaxLineWidth(0.5f * visible.width);
        label->setPosition(0.42f * visible.width, topRow);
        copyPgn->setPosition(0.76f * visible.width, topRow);
        copyFen->setPosition(0.91f * visible.width, topRow);
        analysis->placeInBand(visible.width, boardTop + 0.3f * band);
    }
    scheduleUpdate();
    return true;
}

void RecordScene::update(float) {
    if (panel != nullptr) {
        panel->refresh();
    }
}

std::string RecordScene::pgnText() const {
    return notation::writePgn(record, RecordPanel::notationFor(*UserModel::getInstance()));
}

std::string RecordScene::fenText() const {
    FenPosition position = record.start;
    // Without a panel the whole record is played. With one, only the plies it shows: at ply 12 of
    // 40 the first 12 moves, and at ply 0 the start position itself.
    const std::size_t plies = panel != nullptr ? panel->shownPly() : record.moves.size();
    for (std::size_t i = 0; i < plies && i < record.moves.size(); ++i) {
        notation::play(position, record.moves[i]);
    }
    return toFen(position);
}

void RecordScene::onFirstKeyClick() {
    leave();
}

// The back button and the back key both end here. The flag lets only the first call through: a
// second pop would also take away the scene underneath.
void RecordScene::leave() {
    if (leaving) {
        return;
    }
    leaving = true;
    scenes::logEvent("record_back");
    rl::Director::getInstance()->popScene();
}
