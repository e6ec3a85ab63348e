#include "scenes/RecordScene.h"

#include "data/UserModel.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "game/Board.h"
#include "log/Log.h"
#include "notation/Pgn.h"
#include "notation/PositionMoves.h"
#include "scenes/BoardSkinScale.h"
#include "scenes/ControlActions.h"
#include "scenes/HardKeyLayer.h"
#include "scenes/RecordPanel.h"

namespace {

constexpr rl::Color4B kBackground{235, 234, 212, 255};
constexpr rl::Color4B kTitleColor{79, 60, 40, 255};
constexpr const char* kFont = "fonts/UTM_Rockwell.ttf";

rl::Button* addTextButton(rl::Node* parent, const char* name, const std::string& title, float x,
                          float y, std::function<void()> onTap) {
    auto button = scenes::makeTextButton(title, 70, std::move(onTap), 0.9f);
    button->setScale(0.5f);
    button->setPosition(x, y);
    parent->addChild(button, 2, name);
    return button.get();
}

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

    auto recordPanel = RecordPanel::create(*board, nullptr, nullptr);
    recordPanel->setFixedRecord(record.start, record.moves);
    recordPanel->showScoreCurve();
    addChild(recordPanel, 1);
    panel = recordPanel.get();

    // Above the board: back, the players and the result, the copy buttons.
    const float boardTop = image->getBoundingBox().getMaxY();
    const float bandMiddle = 0.5f * (visible.height + boardTop);
    auto back = rl::Button::create("back_btn.png");
    back->setScale(0.8f);
    back->setPosition(0.08f * visible.width, bandMiddle);
    scenes::onRelease(back.get(), [this] { leave(); });
    addChild(back, 2, kBackName);

    std::string title = record.tag("Red") + " - " + record.tag("Black");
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
    label->setMaxLineWidth(0.5f * visible.width);
    label->setPosition(0.42f * visible.width, bandMiddle);
    addChild(label, 2, kTitleName);

    addTextButton(this, kCopyPgnName, "PGN", 0.76f * visible.width, bandMiddle,
                  [this] { rl::Application::getInstance()->setClipboardText(pgnText()); });
    addTextButton(this, kCopyFenName, "FEN", 0.91f * visible.width, bandMiddle,
                  [this] { rl::Application::getInstance()->setClipboardText(fenText()); });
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
    const std::size_t plies = panel != nullptr ? panel->shownPly() : record.moves.size();
    for (std::size_t i = 0; i < plies && i < record.moves.size(); ++i) {
        notation::play(position, record.moves[i]);
    }
    return toFen(position);
}

void RecordScene::onFirstKeyClick() {
    leave();
}

void RecordScene::leave() {
    if (leaving) {
        return;
    }
    leaving = true;
    scenes::logEvent("record_back");
    rl::Director::getInstance()->popScene();
}
