/*
 * Lets the user arrange pieces between a board and a tray, by tapping or dragging, and starts a
 * game from the result. The position lives in `editor`; touches and controls change it there and
 * then call refresh(), which redraws pieces, marks, captions and the verdict from it. Play goes
 * through play() and startNewGame(), resuming through resume(), and both end in openGame(). The
 * next scene receives its game through UserModel, so the model is filled before the scene is
 * replaced.
 */
#include "scenes/EditorScene.h"

#include "data/UserModel.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "game/BoardGeometry.h"
#include "game/ImageNames.h"
#include "game/PieceType.h"
#include "log/Log.h"
#include "platform/PluginHelper.h"
#include "scenes/ControlActions.h"
#include "scenes/EditorTray.h"
#include "scenes/HardKeyLayer.h"
#include "scenes/QuestionPopUp.h"
#include "scenes/SceneFlow.h"

#include <cmath>

using scenes::logEvent;
using scenes::onRelease;

namespace {

const rl::Color4B BACKGROUND_TOP{235, 234, 212, 255};
const rl::Color4B BACKGROUND_BOTTOM{214, 200, 168, 255};
const rl::Color4B STATUS_OK{40, 90, 40, 255};
const rl::Color4B STATUS_FAULT{160, 30, 30, 255};
constexpr const char* FONT = "fonts/UTM_Rockwell.ttf";
constexpr const char* BUTTON_IMAGE = "button_frame_1.png";
constexpr float BOARD_SCALE = 0.78f;
constexpr float BUTTON_SCALE = 0.78f;
constexpr uint8_t OFF_OPACITY = 110;

void openScreen(rl::Ptr<rl::Scene> next) {
    if (next) {
        rl::Director::getInstance()->replaceScene(next);
    }
}

// The caption is the key for getText() and also, untranslated, part of the event name in
// startNewGame(), so rewording it renames the event as well.
const char* playersCaption(SetupPlayers players) {
    switch (players) {
    case SetupPlayers::HumanRed:
        return "Play Red";
    case SetupPlayers::HumanBlack:
        return "Play Black";
    case SetupPlayers::TwoPlayers:
        break;
    }
    return "Two Players";
}

} // namespace

rl::Ptr<rl::Scene> EditorScene::createScene() {
    auto scene = rl::Scene::create();
    auto layer = rl::makeRef<EditorScene>();
    if (!layer->init()) {
        return nullptr;
    }
    scene->addChild(layer, 0, kLayerName);
    return scene;
}

// Column 4, row 9 gives "CELL_e9". One digit is enough because rows run from 0 to 9.
std::string EditorScene::cellName(Cell cell) {
    return std::string("CELL_") + static_cast<char>('a' + cell.col) +
           static_cast<char>('0' + cell.row);
}

bool EditorScene::init() {
    if (!initWithColor(BACKGROUND_TOP, BACKGROUND_BOTTOM)) {
        return false;
    }
    visibleSize = rl::Director::getInstance()->getVisibleSize();
    UserModel* model = UserModel::getInstance();
    skin = model->getBoardType();
    PluginHelper::getInstance()->hideAdmobBanner();
    logEvent("Start_Editor");
    addChild(HardKeyLayer::create(this));

    // The start of the stored set-up game, when there is one.
    std::string error;
    // Only the starting position is loaded, not the moves played since. A text that does not parse
    // is passed over, and its error is not shown: refresh() writes the status from its own check.
    if (const auto stored = parseSetupGame(model->getSetupGameStr(), error)) {
        editor.load(toFen(stored->start), error);
    }
    // The order matters: buildControls() places its rows from the status label made in
    // buildBoard(), and refresh() uses the tray, marks and buttons that the two create.
    buildBoard();
    buildControls();
    listenForTouches();
    refresh();
    return true;
}

void EditorScene::buildBoard() {
    const float W = visibleSize.width;
    const float H = visibleSize.height;
    auto image = rl::Sprite::create(images::board(skin));
    image->setScale(BOARD_SCALE);
    const float boardHeight = BOARD_SCALE * image->getContentSize().height;
    // The layout runs downwards from here. With H = 2560 and an image 1400 tall, the scaled board
    // is 1092 high, its centre is at 1984 and its bottom at 1438; the tray then sits at 1078, the
    // status at 1018 and the first row of controls at 868.
    image->setPosition(0.5f * W, H - 30.0f - 0.5f * boardHeight);
    board = image.get();
    addChild(image, 1, "EDITOR_BOARD");

    const int g = geometrySkin(skin);
    // The spacing is in the image's own pixels. The cells are children of the board, so the
    // board's scale applies to them without further sums. They draw nothing, and targetAt() does
    // not use them; they give each point a named box.
    const float spacing = static_cast<float>(COLUMN_X[g][1] - COLUMN_X[g][0]);
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 9; ++col) {
            auto cell = rl::Node::create();
            cell->setContentSize(rl::Size{spacing, spacing});
            cell->setAnchorPoint(rl::Vec2{0.5f, 0.5f});
            cell->setPosition(cellLocal(Cell{col, row}));
            board->addChild(cell, 0, cellName(Cell{col, row}));
        }
    }
    // The pieces have a node of their own so that refresh() can drop them all at once and leave
    // the cells and the mark in place.
    auto layer = rl::Node::create();
    pieces = layer.get();
    board->addChild(layer, 2);

    auto mark = rl::Sprite::create(images::CURRENT_MARK);
    mark->setVisible(false);
    cellMark = mark.get();
    board->addChild(mark, 3);

    const float trayRow = 170.0f;
    auto shelf = EditorTray::create(skin, 0.92f * W, trayRow);
    shelf->setPosition(0.04f * W, image->getPositionY() - 0.5f * boardHeight - 20.0f - 2 * trayRow);
    tray = shelf.get();
    addChild(shelf, 1, "EDITOR_TRAY");

    auto trayMark = rl::Sprite::create(images::CURRENT_MARK);
    trayMark->setScale(0.9f);
    trayMark->setVisible(false);
    slotMark = trayMark.get();
    addChild(trayMark, 3);

    auto reason =
        rl::Label::createWithTTF("", FONT, 46, rl::Size{0, 0}, rl::TextHAlignment::CENTER);
    reason->setAnchorPoint(rl::Vec2{0.5f, 0.5f});
    reason->setMaxLineWidth(0.92f * W);
    reason->setPosition(0.5f * W, tray->getPositionY() - 60.0f);
    status = reason.get();
    addChild(reason, 1, "EDITOR_STATUS");
}

// Takes the English title, translates it and adds the button to this layer, which keeps it alive.
// The returned pointer does not own it and is good only while the button stays a child.
rl::Button* EditorScene::addControl(const char* name, const std::string& title, rl::Vec2 centre) {
    auto button = rl::Button::create(BUTTON_IMAGE);
    button->setScale(BUTTON_SCALE);
    button->setPosition(centre);
    button->setTitleFontName(FONT);
    button->setTitleFontSize(56);
    button->setTitleColor(rl::Color3B::WHITE);
    button->setTitleMaxWidth(0.86f * button->getContentSize().width);
    button->setTitleText(UserModel::getInstance()->getText(title));
    rl::Button* raw = button.get();
    addChild(button, 2, name);
    return raw;
}

void EditorScene::buildControls() {
    const float W = visibleSize.width;
    const float top = status->getPositionY() - 150.0f;
    const float gap = 185.0f;
    const float quarter = W / 4;
    const float third = W / 3;

    onRelease(addControl("EDITOR_CLEAR", "Clear", {0.5f * quarter, top}), [this] {
        logEvent("editor_clear");
        editor.clear();
        // A selection refers to a cell or slot of the position just replaced, so it goes before
        // refresh() draws the marks. Start and Flip do the same.
        clearSelection();
        refresh();
    });
    onRelease(addControl("EDITOR_START", "Start", {1.5f * quarter, top}), [this] {
        logEvent("editor_start");
        editor.startPosition();
        clearSelection();
        refresh();
    });
    onRelease(addControl("EDITOR_FLIP", "Flip", {2.5f * quarter, top}), [this] {
        logEvent("editor_flip");
        editor.flip();
        clearSelection();
        refresh();
    });
    sideButton = addControl("EDITOR_SIDE", "Red to move", {3.5f * quarter, top});
    onRelease(sideButton, [this] {
        // The pieces stay where they are, so a selection may stay too.
        editor.setRedToMove(!editor.redToMove());
        refresh();
    });

    onRelease(addControl("EDITOR_PASTE", "Paste FEN", {0.5f * third, top - gap}),
              [this] { paste(); });
    onRelease(addControl("EDITOR_COPY", "Copy FEN", {1.5f * third, top - gap}), [this] {
        logEvent("editor_copy");
        rl::Application::getInstance()->setClipboardText(editor.fen());
        // This message stands until the next refresh() writes the verdict over it.
        status->setString(UserModel::getInstance()->getText("FEN copied"));
    });
    resumeButton = addControl("EDITOR_RESUME", "Resume", {2.5f * third, top - gap});
    onRelease(resumeButton, [this] { resume(); });
    // Decided once, as the screen is built, and only by whether a text is stored; whether that
    // text can be read is left to resume().
    resumeButton->setVisible(!UserModel::getInstance()->getSetupGameStr().empty());

    // These three fill playButtons[0] to [2] and Analyse takes [3]. refresh() walks the whole
    // array without a null check, so each entry must be set before it runs.
    const std::array<SetupPlayers, 3> players = {SetupPlayers::HumanRed, SetupPlayers::HumanBlack,
                                                 SetupPlayers::TwoPlayers};
    const std::array<const char*, 3> names = {"PLAY_RED", "PLAY_BLACK", "PLAY_TWO"};
    for (int i = 0; i < 3; ++i) {
        rl::Button* button =
            addControl(names[i], playersCaption(players[i]), {(i + 0.5f) * third, top - 2 * gap});
        // `who` is a copy, since the array and the index are gone by the time the button is
        // released.
        onRelease(button, [this, who = players[i]] { play(who); });
        playButtons[i] = button;
    }
    // Analyse: two players from the position, the analysis shown from the start.
    playButtons[3] = addControl("EDITOR_ANALYSE", "Analyse", {2.5f * third, top - 3 * gap});
    onRelease(playButtons[3], [this] { play(SetupPlayers::TwoPlayers, true); });

    auto home = rl::Button::create("home_btn.png");
    home->setPressedActionEnabled(true);
    home->setPosition(0.5f * W, top - 3 * gap);
    onRelease(home.get(), [this] { onFirstKeyClick(); });
    addChild(home, 2, "EDITOR_HOME");
}

// The row table counts down from the image's top while node coordinates count up from the bottom,
// hence the subtraction: a row at 100 in an image 1200 tall lies at y = 1100.
rl::Vec2 EditorScene::cellLocal(Cell cell) const {
    const int g = geometrySkin(skin);
    return rl::Vec2{static_cast<float>(COLUMN_X[g][cell.col]),
                    board->getContentSize().height - static_cast<float>(ROW_Y[g][cell.row])};
}

rl::Vec2 EditorScene::getCellPoint(int col, int row) const {
    return board->convertToWorldSpace(cellLocal(Cell{col, row}));
}

// Without a selected cell it returns false and leaves col and row untouched.
bool EditorScene::getSelectedCell(int& col, int& row) const {
    if (!selectedCell) {
        return false;
    }
    col = selectedCell->col;
    row = selectedCell->row;
    return true;
}

// Finds the cell or the tray slot under a world point; the board is tried first and a cell always
// comes with slot -1. Each cell is a square reaching half a column spacing from its centre: with a
// spacing of 120, a point 50 away on both axes hits and one 61 away on either axis misses. On an
// edge shared by two squares the first in row order wins.
EditorScene::Target EditorScene::targetAt(rl::Vec2 point) const {
    const rl::Vec2 local = board->convertToNodeSpace(point);
    const int g = geometrySkin(skin);
    const float reach = 0.5f * static_cast<float>(COLUMN_X[g][1] - COLUMN_X[g][0]);
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 9; ++col) {
            const rl::Vec2 centre = cellLocal(Cell{col, row});
            if (std::fabs(local.x - centre.x) <= reach && std::fabs(local.y - centre.y) <= reach) {
                return Target{Cell{col, row}, -1};
            }
        }
    }
    // The tray reads points in the screen's own space, which a centred column shifts.
    return Target{std::nullopt, tray->slotAt(convertToNodeSpace(point))};
}

// The editor's own touches: buttons are drawn above the layer and take theirs first.
void EditorScene::listenForTouches() {
    touchListener = rl::EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](rl::Touch* touch, rl::Event*) {
        touchStart = targetAt(touch->getLocation());
        int shown = EMPTY_GRID;
        if (touchStart.cell) {
            shown = editor.at(*touchStart.cell);
        } else if (touchStart.slot >= 0 && editor.left(touchStart.slot) > 0) {
            // A slot's number doubles as a piece id, which is why it can go to typeOfUnique() and
            // editor.place(). An empty slot gives no ghost.
            shown = touchStart.slot;
        }
        if (shown != EMPTY_GRID) {
            auto sprite =
                rl::Sprite::create(images::piece(typeOfUnique(shown), colorOfUnique(shown), skin));
            // The ghost is a child of this layer and not of the board, so it needs the board's
            // scale itself to match the pieces.
            sprite->setScale(BOARD_SCALE);
            // Hidden until the first move event, so a tap without movement does not flash a second
            // piece.
            sprite->setVisible(false);
            ghost = sprite.get();
            addChild(sprite, 5);
        }
        // Every touch is claimed, even one on empty ground: otherwise its end would not arrive,
        // and a tap beside the board could not clear the selection.
        return true;
    };
    touchListener->onTouchMoved = [this](rl::Touch* touch, rl::Event*) {
        if (ghost != nullptr) {
            ghost->setPosition(convertToNodeSpace(touch->getLocation()));
            ghost->setVisible(true);
        }
    };
    // Shared ending of a touch. The ghost goes in either case, and its pointer is reset because
    // the parent may have held the last reference. A cancelled touch then changes nothing in the
    // position.
    const auto finish = [this](rl::Touch* touch, bool ended) {
        if (ghost != nullptr) {
            ghost->removeFromParent();
            ghost = nullptr;
        }
        const Target end = targetAt(touch->getLocation());
        if (!ended) {
            return;
        }
        // What counts is the target, not the distance: a finger that slides within one cell still
        // makes a tap.
        if (end == touchStart) {
            onTap(end);
        } else {
            onDrop(touchStart, end);
        }
        refresh();
    };
    // Both listeners hold their own copy of `finish`, which is local to this method.
    touchListener->onTouchEnded = [finish](rl::Touch* touch, rl::Event*) { finish(touch, true); };
    touchListener->onTouchCancelled = [finish](rl::Touch* touch, rl::Event*) {
        finish(touch, false);
    };
    rl::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touchListener, this);
}

// At most one of selectedSlot and selectedCell is set at a time, and the branches rely on it. A
// tap first acts on an existing selection and makes a new one only when there is nothing to act
// on, except that another filled slot takes over from the chosen one.
void EditorScene::onTap(const Target& target) {
    if (target.slot >= 0) {
        if (selectedCell) {
            editor.remove(*selectedCell); // a chosen board piece goes back to the tray
            // Tapping the chosen slot again, or one with nothing left, only drops the selection.
            clearSelection();
        } else if (selectedSlot == target.slot || editor.left(target.slot) == 0) {
            clearSelection();
        } else {
            clearSelection();
            selectedSlot = target.slot;
        }
        return;
    }
    if (!target.cell) {
        clearSelection();
        return;
    }
    const Cell cell = *target.cell;
    // The slot stays chosen after placing, so several equal pieces can be set one after another.
    // With two left, the selection ends once the second is on the board.
    if (selectedSlot >= 0) {
        editor.place(selectedSlot, cell);
        if (editor.left(selectedSlot) == 0) {
            clearSelection();
        }
    } else if (selectedCell) {
        // A second tap on the chosen cell just releases it; a tap on another cell moves the piece
        // there.
        if (*selectedCell != cell) {
            editor.move(*selectedCell, cell);
        }
        clearSelection();
    } else if (editor.at(cell) != EMPTY_GRID) {
        selectedCell = cell;
    }
}

// A drag ignores any selection made by tapping and drops it. Tray to board places, board to board
// moves, and board to anywhere else, the tray included, removes; a tray piece let go off the board
// changes nothing.
void EditorScene::onDrop(const Target& from, const Target& to) {
    clearSelection();
    if (from.slot >= 0 && to.cell) {
        editor.place(from.slot, *to.cell);
    } else if (from.cell && to.cell) {
        editor.move(*from.cell, *to.cell);
    } else if (from.cell) {
        editor.remove(*from.cell); // dragged off the board
    }
}

void EditorScene::clearSelection() {
    selectedSlot = -1;
    selectedCell.reset();
}

// Rebuilds the whole view from `editor` and the selection, so callers need not say what changed.
// It also rewrites the status line, so a message meant to stay must be set after it or without it.
void EditorScene::refresh() {
    pieces->removeAllChildren();
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 9; ++col) {
            const int unique = editor.at(Cell{col, row});
            if (unique == EMPTY_GRID) {
                continue;
            }
            auto sprite = rl::Sprite::create(
                images::piece(typeOfUnique(unique), colorOfUnique(unique), skin));
            sprite->setPosition(cellLocal(Cell{col, row}));
            pieces->addChild(sprite, 0);
        }
    }
    tray->refresh(editor);
    cellMark->setVisible(selectedCell.has_value());
    if (selectedCell) {
        cellMark->setPosition(cellLocal(*selectedCell));
    }
    slotMark->setVisible(selectedSlot >= 0);
    if (selectedSlot >= 0) {
        const rl::Vec2 centre = tray->slotCentre(selectedSlot);
        // slotCentre() is in the tray's space while the mark is a child of this layer, so the
        // tray's position is added.
        slotMark->setPosition(tray->getPositionX() + centre.x, tray->getPositionY() + centre.y);
    }
    UserModel* model = UserModel::getInstance();
    sideButton->setTitleText(model->getText(editor.redToMove() ? "Red to move" : "Black to move"));

    const bool playable = editor.check(fault);
    if (playable) {
        // Keeps no old reason once the position can be played.
        fault.clear();
    }
    status->setTextColor(playable ? STATUS_OK : STATUS_FAULT);
    status->setString(playable ? model->getText("Ready to play") : fault);
    for (rl::Button* button : playButtons) {
        button->setEnabled(playable);
        button->setOpacity(playable ? 255 : OFF_OPACITY);
    }
}

void EditorScene::paste() {
    logEvent("editor_paste");
    std::string text = rl::Application::getInstance()->getClipboardText();
    // One line of outside text: surrounding blanks go, anything longer than a FEN is refused.
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    // For "  abc " first is 2 and last is 4, so substr(2, 3) leaves "abc". Text made of blanks
    // alone has no first character and becomes empty.
    text = first == std::string::npos ? "" : text.substr(first, last - first + 1);
    std::string error;
    // After trimming, a line break can only be inside the text, so several lines are refused. A
    // text of 200 bytes still goes to the editor, one of 201 does not.
    if (text.size() > 200 || text.find('\n') != std::string::npos) {
        error = "not a FEN";
    } else if (editor.load(text, error)) {
        clearSelection();
        refresh();
        return;
    }
    // No refresh() here: it would replace the error with the verdict on the position.
    status->setTextColor(STATUS_FAULT);
    status->setString(UserModel::getInstance()->getText("Cannot paste:") + " " + error);
}

void EditorScene::play(SetupPlayers players, bool analyse) {
    askedAnalysis = analyse;
    std::string reason;
    // The check is repeated here so that a start does not depend on the buttons being disabled. It
    // writes to a local string and leaves `fault` as refresh() set it.
    if (!editor.check(reason)) {
        return;
    }
    if (getChildByName(kQuestionName) != nullptr) {
        return;
    }
    const auto stored = parseSetupGame(UserModel::getInstance()->getSetupGameStr(), reason);
    // Only a stored game with moves is worth a question; one without moves, or one that does not
    // parse, is replaced at once.
    if (stored && !stored->moves.empty()) {
        // The answer comes later through onPopUpClose(), so the choice of players waits in a
        // member until then, as askedAnalysis does.
        askedFor = players;
        auto question = QuestionPopUp::create(kReplaceGameText, "New Game", "Cancel");
        question->setPopUpDelegate(this);
        addChild(question, 10, kQuestionName);
        return;
    }
    startNewGame(players);
}

void EditorScene::onPopUpClose(POPUP_TYPE, POPUP_BUTTON_TYPE button) {
    // Any other answer leaves the stored game and the edited position as they are.
    if (button == BTN_NEW_GAME) {
        startNewGame(askedFor);
    }
}

void EditorScene::startNewGame(SetupPlayers players) {
    logEvent(std::string("editor_") + playersCaption(players));
    SetupGame game;
    game.players = players;
    game.start = editor.position();
    UserModel::getInstance()->setSetupGameStr(toText(game));
    // Written at every new start, false included, so a request from an earlier game does not carry
    // over.
    UserModel::getInstance()->setIsAnalysisAsked(askedAnalysis);
    openGame(players);
}

// Goes on with the stored game and its own players; whatever is on the board now is ignored. The
// text is parsed first because the button only shows that one exists, and a failure is reported in
// the status line.
void EditorScene::resume() {
    std::string error;
    const auto stored = parseSetupGame(UserModel::getInstance()->getSetupGameStr(), error);
    if (!stored) {
        status->setTextColor(STATUS_FAULT);
        status->setString(error);
        return;
    }
    logEvent("editor_resume");
    openGame(stored->players);
}

void EditorScene::openGame(SetupPlayers players) {
    UserModel* model = UserModel::getInstance();
    // Red and Black both map to the single-player mode; which side the human has is recorded only
    // in the stored game's `players`.
    model->setGameMode(players == SetupPlayers::TwoPlayers ? MODE_TWO_PLAYER : MODE_SINGLE_PLAYER);
    model->setIsSetupGameOn(true);
    // A failed commit is logged but does not stop the game, which opens with the values already
    // set in the model.
    if (!model->commitSetting()) {
        XQLOG("set-up game not stored");
    }
    openScreen(scenes::createThemeLoadingScene());
}

// The back key closes an open question (as its no), or returns to the menu.
void EditorScene::onFirstKeyClick() {
    if (auto* question = dynamic_cast<PopUpLayer*>(getChildByName(kQuestionName))) {
        question->disappear();
        return;
    }
    // Nothing is stored on this way out; an edited position is written to the model only by
    // startNewGame().
    openScreen(scenes::createMenuScene());
}
