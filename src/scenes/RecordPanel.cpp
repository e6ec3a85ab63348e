/*
 * Shows the moves of a game and lets the user go through them on a second board laid over the live
 * one. refresh() is the hub: it lays the panel out when its area has changed, reads start_ and
 * moves_ off the board, writes the list, cuts reviewPly_ to it, then brings the review board, the
 * buttons, the turning and the score curve in line. Buttons, keys, list taps and curve taps end in
 * review(), which sets reviewPly_ and calls refresh() at once. A fixed record replaces the board's
 * game and stays under review.
 */
#include "scenes/RecordPanel.h"

#include "data/UserModel.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Sprite.h"
#include "game/Board.h"
#include "game/PieceType.h"
#include "notation/PositionMoves.h"
#include "engine/Application.h"
#include "notation/Pgn.h"
#include "notation/RecordText.h"
#include "scenes/ControlActions.h"
#include "scenes/KeptGame.h"
#include "scenes/SceneFlow.h"
#include "scenes/MoveListView.h"
#include "scenes/ReviewBoardView.h"
#include "scenes/ScoreCurve.h"

#include <algorithm>

namespace {

constexpr const char* kButtonImage = "button_frame_1.png";
constexpr const char* kButtonFont = "fonts/UTM_Rockwell.ttf";
constexpr float kButtonScale = 0.45f;
// The step buttons are narrower than the button image, the review's actions wider.
constexpr float kStepNarrow = 0.78f;
constexpr float kActionWide = 1.3f;
// The height of one row of buttons at full size; layOut() multiplies it by the same factor as the
// buttons.
constexpr float kButtonRow = 110.0f;
constexpr float kMargin = 16.0f;
constexpr float kSideMargin = 30.0f;
// Below this the band holds no row of moves over the buttons: nothing is shown.
constexpr float kLowestBand = 200.0f;
// Drawn over the live pieces and marks, which are children of the same board sprite.
constexpr int kReviewBoardZ = 50;
// The score curve takes this share of the band over the buttons, within these heights.
constexpr float kCurveShare = 0.3f;
// Also decides whether there is room at all: the curve needs a list height of at least 2 * 60 + 16
// = 136, which leaves 60 for the list under the lowest curve.
constexpr float kCurveLowest = 60.0f;
constexpr float kCurveHighest = 150.0f;

} // namespace

// The user's own choice wins over the language. A stored name that notationNamed() does not know
// counts as no choice, so the language decides then too.
notation::Notation RecordPanel::notationFor(const UserModel& model) {
    if (const auto chosen = notation::notationNamed(model.getNotation())) {
        return *chosen;
    }
    return model.getLanguage() == LANGUAGE_VIETNAMESE ? notation::Notation::Vietnamese
                                                      : notation::Notation::Wxf;
}

// Both callbacks may be empty: readGame() then counts no setup plies, and layOut() makes no "play
// from here" button. The result is null when the node cannot be initialised.
rl::Ptr<RecordPanel> RecordPanel::create(Board& board, std::function<std::size_t()> setupPlies,
                                         std::function<void(std::size_t)> playFromHere) {
    auto panel = rl::makeRef<RecordPanel>();
    if (!panel->initWith(board, std::move(setupPlies), std::move(playFromHere))) {
        return nullptr;
    }
    return panel;
}

bool RecordPanel::initWith(Board& board, std::function<std::size_t()> setupPlies,
                           std::function<void(std::size_t)> playFromHere) {
    if (!init()) {
        return false;
    }
    board_ = &board;
    setupPlies_ = std::move(setupPlies);
    playFromHere_ = std::move(playFromHere);
    setName(kName);
    // With the anchor in the lower left corner, layOut() can put the panel at the origin of its
    // area and place the children from that corner.
    setAnchorPoint({0.0f, 0.0f});
    auto keys = rl::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](rl::EventKeyboard::KeyCode code, rl::Event* event) {
        const auto* key = dynamic_cast<const rl::EventKeyboard*>(event);
        onKey(code, key != nullptr ? key->getModifiers() : 0);
    };
    rl::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        keys, this);
    return true;
}

void RecordPanel::onKey(rl::EventKeyboard::KeyCode code, unsigned modifiers) {
    using Key = rl::EventKeyboard::KeyCode;
    using rl::EventKeyboard;
    // Modifiers are compared exactly, so a plain key reacts only when nothing else is held: Shift
    // with an arrow does not step, and Ctrl+F does not turn the board.
    if (modifiers == EventKeyboard::MOD_NONE) {
        switch (code) {
        case Key::KEY_LEFT_ARROW:
            step(-1);
            return;
        case Key::KEY_RIGHT_ARROW:
            step(1);
            return;
        case Key::KEY_HOME:
            toFirst();
            return;
        case Key::KEY_END:
            toLast();
            return;
        default:
            break;
        }
        if (code == EventKeyboard::letter('f')) {
            flip();
        }
        return;
    }
    if (code == EventKeyboard::letter('c') && modifiers == EventKeyboard::MOD_CTRL) {
        copyGame();
    } else if (code == EventKeyboard::letter('c') &&
               modifiers == (EventKeyboard::MOD_CTRL | EventKeyboard::MOD_SHIFT)) {
        copyPosition();
    } else if (code == EventKeyboard::letter('v') && modifiers == EventKeyboard::MOD_CTRL) {
        // An empty clipboard is passed over silently; any other text goes to openText(), which
        // says why it cannot be read.
        if (const std::string text = rl::Application::getInstance()->getClipboardText();
            !text.empty()) {
            openText(text);
        }
    }
}

std::size_t RecordPanel::shownPly() const {
    return reviewPly_ >= 0 ? std::size_t(reviewPly_) : moves_.size();
}

// From here on readGame() leaves start_ and moves_ alone, and refresh() keeps the curve. The
// impossible size of -1 makes the next refresh() lay the panel out again, this time without the
// leave, PGN and FEN buttons; nothing changes on screen before that call.
void RecordPanel::setFixedRecord(const FenPosition& start, const std::vector<Move>& moves) {
    fixed_ = true;
    start_ = start;
    moves_ = moves;
    reviewPly_ = 0;
    laidOutFor_ = rl::Rect(0, 0, -1, -1);
}

std::string RecordPanel::pgnText() const {
    // The panel knows only the start and the moves, so the record is written as unfinished and the
    // players as "?", the usual PGN mark for an unknown value.
    notation::GameRecord record = keptgame::recordOf(start_, moves_, MODE_TWO_PLAYER, true, "", 0,
                                                     std::string(notation::UNFINISHED));
    record.setTag("Event", "Riverline");
    record.setTag("Red", "?");
    record.setTag("Black", "?");
    return notation::writePgn(record, notationFor(*UserModel::getInstance()));
}

std::string RecordPanel::fenText() const {
    FenPosition position = start_;
    const std::size_t plies = shownPly();
    // Replays the record on a copy of start_, so the panel's own state stays as it is. With 40
    // moves and 12 plies in review, moves 0 to 11 are played; live, all 40. The second bound keeps
    // the index inside moves_.
    for (std::size_t i = 0; i < plies && i < moves_.size(); ++i) {
        notation::play(position, moves_[i]);
    }
    return toFen(position);
}

void RecordPanel::copyGame() {
    scenes::logEvent("copy_game");
    rl::Application::getInstance()->setClipboardText(pgnText());
    say(UserModel::getInstance()->getText("Game copied"));
}

void RecordPanel::copyPosition() {
    scenes::logEvent("copy_position");
    rl::Application::getInstance()->setClipboardText(fenText());
    say(UserModel::getInstance()->getText("Position copied"));
}

// True means that the text was read, not that a screen opened: createRecordScene() may return
// null, and then nothing is pushed. Of a text with several games only the first is shown, and
// front() relies on a successful read giving at least one.
bool RecordPanel::openText(const std::string& text) {
    std::vector<notation::GameRecord> games;
    std::string error;
    if (!notation::readRecordText(text, games, error)) {
        say(UserModel::getInstance()->getText("Not a game") + ": " + error);
        return false;
    }
    scenes::logEvent("paste_game");
    if (auto scene = scenes::createRecordScene(games.front())) {
        rl::Director::getInstance()->pushScene(scene);
    }
    return true;
}

// The setting is a string with one character for each turned mode, so mode 2 is looked up as '2'.
// This only sets the flag; the board itself turns at the next refresh(). A negative mode starts
// unturned and is not stored.
void RecordPanel::rememberFlipFor(int mode) {
    flipMode_ = mode;
    const std::string modes = UserModel::getInstance()->getFlippedModes();
    flipped_ = mode >= 0 && modes.find(char('0' + mode)) != std::string::npos;
}

void RecordPanel::flip() {
    flipped_ = !flipped_;
    scenes::logEvent(flipped_ ? "flip_board" : "unflip_board");
    if (flipMode_ >= 0) {
        UserModel* model = UserModel::getInstance();
        std::string modes = model->getFlippedModes();
        const char digit = char('0' + flipMode_);
        // Erased before it may be added, so a digit stands in the string at most once. From "13",
        // turning mode 2 gives "132", and turning mode 1 back then gives "32".
        std::erase(modes, digit);
        if (flipped_) {
            modes.push_back(digit);
        }
        model->setFlippedModes(modes);
        model->commitSetting();
    }
    turnBoard();
}

// Every frame: pieces and suggestions made since (an undo, a new selection) stand upright
// on the turned board too.
void RecordPanel::turnBoard() {
    rl::Sprite* image = board_->getSprite();
    if (image == nullptr) {
        return;
    }
    const float rotation = flipped_ ? 180.0f : 0.0f;
    // The usual case each frame: not turned and nothing to undo. A rotation still on the sprite
    // means that the board was turned until now, and the code below puts it back.
    if (!flipped_ && image->getRotation() == 0.0f) {
        return;
    }
    image->setRotation(rotation);
    for (const auto& child : image->getChildren()) {
        if (dynamic_cast<rl::Button*>(child.get()) != nullptr) {
            // The children turn with the sprite, so a button needs another 180 degrees of its own
            // to stand upright: 180 + 180 = 360. Children of other types keep turning with the
            // board.
            child->setRotation(rotation);
        }
    }
    if (reviewBoard_ != nullptr) {
        reviewBoard_->setPiecesTurned(flipped_);
    }
    rl::Node* parent = image->getParent();
    if (!flipped_) {
        if (standIn_ != nullptr) {
            standIn_->removeFromParent();
            standIn_ = nullptr;
            image->setLocalZOrder(boardZ_);
        }
        if (image->getTexture() == nullptr) {
            // The size is read before the texture is set and written back after it, so the
            // children, placed within the board sprite, keep their places whatever size the image
            // has.
            const rl::Size size = image->getContentSize();
            image->setTexture(board_->getImage());
            image->setContentSize(size);
        }
        return;
    }
    if (parent == nullptr) {
        return;
    }
    // A new skin loads a texture into the board sprite again: the stand-in takes it over.
    if (image->getTexture() != nullptr || standIn_ == nullptr) {
        if (standIn_ != nullptr) {
            standIn_->removeFromParent();
        }
        // Drawn before the board: the stand-in takes the board's place in the drawing order
        // and the board goes one step up.
        auto standIn = rl::Sprite::create(board_->getImage());
        if (standIn_ == nullptr) {
            boardZ_ = image->getLocalZOrder();
            image->setLocalZOrder(boardZ_ + 1);
        }
        parent->addChild(standIn, boardZ_);
        standIn_ = standIn.get();
        const rl::Size size = image->getContentSize();
        // The cast tells the compiler which setTexture() is meant, since there is also one that
        // takes an image name.
        image->setTexture(static_cast<rl::Texture*>(nullptr));
        image->setContentSize(size);
    }
    standIn_->setAnchorPoint(image->getAnchorPoint());
    standIn_->setPosition(image->getPosition());
    standIn_->setScaleX(image->getScaleX());
    standIn_->setScaleY(image->getScaleY());
}

// A message is dropped when the band was too low for layOut() to make a label. The text goes when
// refresh() runs after the 3 seconds, or earlier if a new layout replaces the label.
void RecordPanel::say(const std::string& message) {
    if (message_ == nullptr || message.empty()) {
        return;
    }
    message_->setString(message);
    message_->setVisible(true);
    messageUntil_ = rl::Director::getInstance()->getTotalTime() + 3.0;
}

void RecordPanel::readGame() {
    if (fixed_) {
        return;
    }
    const Game& game = board_->getGame();
    const std::vector<Ply>& plies = game.plies();
    // The callback's number is cut to the plies that exist, since the game may hold fewer than the
    // setup, for instance after an undo.
    const std::size_t setup = std::min(setupPlies_ ? setupPlies_() : 0, plies.size());
    start_ = game.start();
    // Folds the setup into the start position: with 12 plies and a setup of 3, start_ stands after
    // the third and moves_ holds the other 9. start_ was just taken afresh from the game, so
    // repeated calls do not add up. A captured piece is simply overwritten.
    for (std::size_t i = 0; i < setup; ++i) {
        const Move move = plies[i].move;
        start_.cells[move.to.row][move.to.col] = start_.cells[move.from.row][move.from.col];
        start_.cells[move.from.row][move.from.col] = EMPTY_GRID;
    }
    if (setup > 0) {
        // Moving the cells does not change the side to move, so it is derived from the last setup
        // ply: if red made it, black is to move. Without a setup the game's own value stands.
        start_.redToMove = colorOfUnique(plies[setup - 1].moved) != COLOR_RED;
    }
    moves_.clear();
    for (std::size_t i = setup; i < plies.size(); ++i) {
        moves_.push_back(plies[i].move);
    }
}

void RecordPanel::refresh() {
    rl::Rect area;
    if (area_) {
        area = area_();
    } else {
        const rl::Node* image = board_->getSprite();
        const rl::Node* parent = getParent();
        // The default area is in the parent's space: its full width, and from 0 up to the lower
        // edge of the board.
        area = rl::Rect(0, 0, parent != nullptr ? parent->getContentSize().width : 0.0f,
                        image != nullptr ? image->getBoundingBox().getMinY() : 0.0f);
    }
    const notation::Notation notation = notationFor(*UserModel::getInstance());
    const bool chinese = notation == notation::Notation::Chinese;
    // Compared exactly, side by side, so any change of the area leads to a new layout. The size of
    // -1 set by setFixedRecord() and showScoreCurve() is meant to match no real area.
    const bool moved = area.origin.x != laidOutFor_.origin.x ||
                       area.origin.y != laidOutFor_.origin.y ||
                       area.size.width != laidOutFor_.size.width ||
                       area.size.height != laidOutFor_.size.height;
    const float floor = listFloor_ ? listFloor_() : 0.0f;
    if (moved || chinese != laidOutChinese_ || floor != laidOutFloor_) {
        laidOutChinese_ = chinese;
        laidOutFloor_ = floor;
        layOut(area);
    }
    readGame();
    // The curve belongs to the review of a finished game: back to the live game, it goes.
    if (curveShown_ && !fixed_ && !isReviewing()) {
        curveShown_ = false;
        unscheduleUpdate();
        if (curve_ != nullptr) {
            curve_->removeFromParent();
            curve_ = nullptr;
            // Laid out a second time, because the list gets back the height that the curve took.
            layOut(area);
        }
    }
    // The curve belongs to one start and one list of moves. When either has changed, it is dropped
    // with its scores and a new one is made for the current record, which is why readGame() must
    // run first.
    if (curveShown_ && (curve_ == nullptr || !curve_->isOf(start_, moves_))) {
        if (curve_ != nullptr) {
            curve_->removeFromParent();
        }
        curve_ = ScoreCurve::create(start_, moves_, [this](std::size_t ply) { review(ply); });
        layOut(area);
    }
    list_.update(start_, moves_, notation);
    // The list holds the moves that could be written; review never goes past them.
    const std::size_t listed = list_.entries().size();
    // An undo in the live game can shorten the record under review: at ply 8 with 6 moves left,
    // review falls back to 6. The cast matters: compared as unsigned, the -1 of the live game
    // would be larger than any count and would start a review.
    if (reviewPly_ > long(listed)) {
        reviewPly_ = long(listed);
    }
    if (listView_ != nullptr) {
        // The view takes the index of the last move played, one less than the plies: after 5 plies
        // entry 4, at the start -1, which is no entry.
        listView_->show(list_.entries(), int(shownPly() > listed ? listed : shownPly()) - 1,
                        notation == notation::Notation::Chinese);
    }
    // The review board comes first and the turning after it, so a review board made in this call
    // is already turned when it is first drawn.
    showReviewBoard();
    showButtons();
    turnBoard();
    if (curve_ != nullptr) {
        curve_->showPly(shownPly());
    }
    if (message_ != nullptr && message_->isVisible() &&
        rl::Director::getInstance()->getTotalTime() > messageUntil_) {
        message_->setVisible(false);
    }
}

void RecordPanel::layOut(rl::Rect area) {
    // Noted before anything can return early, so a band that is too low is not laid out again each
    // frame.
    laidOutFor_ = area;
    if (curve_ != nullptr) {
        // Taken out on its own and without cleanup before the other children are removed with it.
        // curve_ keeps it alive, and it is added again below only if there is room.
        curve_->removeFromParentAndCleanup(false);
    }
    removeAllChildrenWithCleanup(true);
    // These are plain pointers to children that were just removed, so they are cleared here. The
    // rest of the class takes null or an empty vector to mean that the part is not on screen. The
    // review board is a child of the board sprite and is not touched.
    listView_ = nullptr;
    stepButtons_.clear();
    copyButtons_.clear();
    message_ = nullptr;
    leaveButton_ = nullptr;
    playFromHereButton_ = nullptr;
    const float width = area.size.width;
    const float bandHeight = area.size.height;
    setPosition(area.origin);
    setContentSize(rl::Size{std::max(0.0f, width), std::max(0.0f, bandHeight)});
    // A panel narrower than the portrait band puts the review's actions on a second row
    // of buttons under the steps, and shrinks the buttons when even the steps do not fit.
    const float imageWidth = rl::Sprite::create(kButtonImage)->getContentSize().width;
    const float gap = 16.0f;
    // For a button image 400 wide, a step button takes 140.4, an action 234 and the four steps
    // with their gaps 609.6. One row then needs 609.6 + 32 + 484 = 1125.6 between the side
    // margins; a narrower panel gets two rows, and below 609.6 the buttons shrink as well.
    const float fullStep = imageWidth * kButtonScale * kStepNarrow;
    const float fullAction = imageWidth * kButtonScale * kActionWide;
    const float stepsWidth = 4 * fullStep + 3 * gap;
    const float fit = std::min(1.0f, (width - 2 * kSideMargin) / stepsWidth);
    const bool twoRows =
        width - 2 * kSideMargin < stepsWidth + 2 * gap + std::max(2 * fullAction + gap, 3 * fullStep + 2 * gap);
    const float buttonsHeight = (twoRows ? 2 : 1) * kButtonRow * fit;
    if (bandHeight < kLowestBand + (twoRows ? kButtonRow : 0) || width <= 0 || fit <= 0) {
        return;
    }
    // The list starts above the buttons, or higher if the list floor asks for it. The floor is
    // given in the parent's space, so the panel's own origin is taken off.
    const float listBottom = std::max(buttonsHeight + kMargin, laidOutFloor_ - area.origin.y);
    float listHeight = bandHeight - listBottom - kMargin;
    // A band too low for the list under the curve shows no curve (the scores still come).
    if (curve_ != nullptr && listHeight >= 2 * kCurveLowest + kMargin) {
        // In a band of 600 with one full row of buttons, the list could have 600 - 126 - 16 = 458.
        // The curve takes 0.3 of that, 137.4, and a margin, which leaves 304.6 for the list.
        const float curveHeight =
            std::clamp(kCurveShare * listHeight, kCurveLowest, kCurveHighest);
        listHeight -= curveHeight + kMargin;
        curve_->setPosition(kSideMargin, bandHeight - curveHeight);
        curve_->setChartSize(rl::Size{width - 2 * kSideMargin, curveHeight});
        addChild(curve_.get(), 2);
    }
    // Too little room leaves the list out; the buttons still step through the game.
    if (listHeight >= 40) {
        // The Chinese notation's characters are wider: fewer pairs to a row.
        const float pairWidth = laidOutChinese_ ? 690.0f : 460.0f;
        // A width of 1000 leaves 940 between the margins: 940 / 460 gives 2 pairs to a row, and
        // 940 / 690 gives 1 in the Chinese notation. A narrow panel still gets one.
        const int pairs = std::clamp(int((width - 2 * kSideMargin) / pairWidth), 1, 3);
        auto list = MoveListView::create(width - 2 * kSideMargin, listHeight, pairs);
        list->setPosition(kSideMargin, listBottom);
        // An entry counts from 0 and review() counts plies played, so tapping entry 4 shows the
        // position after 5 plies.
        list->setOnMoveTapped([this](int entry) { review(std::size_t(entry) + 1); });
        addChild(list);
        listView_ = list.get();
    }

    UserModel* model = UserModel::getInstance();
    const struct {
        const char* name;
        const char* title;
        std::function<void()> onTap;
    } steps[] = {
        {kFirstName, "\xC2\xAB", [this] { toFirst(); }},     // «
        {kPreviousName, "\xE2\x80\xB9", [this] { step(-1); }}, // ‹
        {kNextName, "\xE2\x80\xBA", [this] { step(1); }},      // ›
        {kLastName, "\xC2\xBB", [this] { toLast(); }},      // »
    };
    for (const auto& s : steps) {
        stepButtons_.push_back(addButton(s.name, s.title, s.onTap));
    }
    if (!fixed_) {
        leaveButton_ =
            addButton(kLeaveName, model->getText("Resume"), [this] { leaveReview(); });
    }
    if (playFromHere_) {
        playFromHereButton_ = addButton(kPlayFromHereName, model->getText("Play from here"), [this] {
            // shownPly() has a value for the live game too, so review is checked before the game
            // is continued from it.
            if (isReviewing()) {
                playFromHere_(shownPly());
            }
        });
    }
    if (!fixed_) {
        copyButtons_.push_back(addButton(kCopyPgnName, "PGN", [this] { copyGame(); }));
        copyButtons_.push_back(addButton(kCopyFenName, "FEN", [this] { copyPosition(); }));
    }
    copyButtons_.push_back(addButton(kFlipName, model->getText("Flip"), [this] { flip(); }));
    auto message = rl::Label::createWithTTF("", kButtonFont, 40);
    message->setTextColor(rl::Color4B{120, 40, 30, 255});
    message->setMaxLineWidth(width - 2 * kSideMargin);
    message->setAnchorPoint({0.5f, 0.0f});
    message->setPosition(0.5f * width, buttonsHeight);
    message->setVisible(false);
    addChild(message, 3, kMessageName);
    message_ = message.get();

    // The step buttons on the left, the review's own actions on the right (or under them).
    const float stepWidth = fullStep * fit;
    const float actionWidth = fullAction * fit;
    // With two rows the steps stand in the upper one: at full size their centres are at 165 and
    // those of the actions at 55. In a single row both are at 55.
    const float stepsY = (twoRows ? 1.5f : 0.5f) * kButtonRow * fit;
    const float actionsY = 0.5f * kButtonRow * fit;
    float x = kSideMargin + 0.5f * stepWidth;
    for (rl::Button* button : stepButtons_) {
        button->setScale(kButtonScale * fit);
        button->setScaleX(kButtonScale * kStepNarrow * fit);
        button->setPosition(x, stepsY);
        x += stepWidth + gap * fit;
    }
    float right = width - kSideMargin - 0.5f * actionWidth;
    for (rl::Button* button : {leaveButton_, playFromHereButton_}) {
        // A missing button takes no room: the next one moves to the outer place on the right.
        if (button == nullptr) {
            continue;
        }
        button->setScale(kButtonScale * fit);
        button->setScaleX(kButtonScale * kActionWide * fit);
        button->setTitleFontSize(62);
        button->setTitleMaxWidth(0.9f * button->getContentSize().width);
        button->setPosition(right, actionsY);
        right -= actionWidth + gap * fit;
    }
    // The copy buttons share the place of the review's actions: they show while the live
    // game does.
    right = width - kSideMargin - 0.5f * stepWidth;
    for (rl::Button* button : copyButtons_) {
        button->setScale(kButtonScale * fit);
        button->setScaleX(kButtonScale * kStepNarrow * fit);
        button->setTitleFontSize(70);
        button->setPosition(right, actionsY);
        right -= stepWidth + gap * fit;
    }
}

rl::Button* RecordPanel::addButton(const char* name, const std::string& title,
                                   std::function<void()> onTap) {
    auto button = scenes::makeTextButton(title, 120, std::move(onTap));
    button->setScale(kButtonScale);
    addChild(button, 1, name);
    return button.get();
}

void RecordPanel::showButtons() {
    const bool any = !list_.entries().empty();
    for (rl::Button* button : stepButtons_) {
        button->setVisible(any);
    }
    if (leaveButton_ != nullptr) {
        leaveButton_->setVisible(isReviewing());
    }
    if (playFromHereButton_ != nullptr) {
        playFromHereButton_->setVisible(isReviewing());
    }
    for (rl::Button* button : copyButtons_) {
        // They share the place of the review's actions: the flip button shows outside review
        // (and on a record), the copy buttons once there is a game to copy.
        const bool flip = button->getName() == kFlipName;
        // On a fixed record the flip button is the only one in copyButtons_, so it always shows
        // there.
        button->setVisible(fixed_ || (!isReviewing() && (flip || any)));
    }
}

void RecordPanel::showReviewBoard() {
    rl::Sprite* image = board_->getSprite();
    if (!isReviewing()) {
        if (reviewBoard_ != nullptr) {
            reviewBoard_->removeFromParent();
            reviewBoard_ = nullptr;
        }
        // The live pieces and marks come back, those still on the board.
        for (const rl::Ptr<rl::Node>& node : hiddenLive_) {
            // hiddenLive_ holds references, so a piece taken off the board during the review still
            // exists here and can be asked for its parent.
            if (node->getParent() == image) {
                node->setVisible(true);
            }
        }
        hiddenLive_.clear();
        return;
    }
    if (reviewBoard_ == nullptr) {
        // As a child of the board sprite, the review board moves, scales and turns with it.
        auto view =
            ReviewBoardView::create(board_->getImage(), board_->getSkin(), image->getContentSize());
        view->setRedAtTop(board_->isRedAtTop());
        image->addChild(view, kReviewBoardZ);
        reviewBoard_ = view.get();
    }
    // The live board's pieces and marks give way to the position under review; one that
    // appears meanwhile (the computer's answer) is hidden too, and all come back on leaving.
    for (const rl::Ptr<rl::Node>& child : image->getChildren()) {
        // Only nodes that are visible now are noted. One that the game itself had hidden is left
        // out and so stays hidden when review ends.
        if (child.get() != reviewBoard_ && child->isVisible()) {
            child->setVisible(false);
            hiddenLive_.push_back(child);
        }
    }
    FenPosition position = start_;
    const std::size_t plies = shownPly();
    for (std::size_t i = 0; i < plies && i < moves_.size(); ++i) {
        notation::play(position, moves_[i]);
    }
    // At 0 plies no move led to the position, so there is none to mark. Otherwise the index relies
    // on refresh() having cut reviewPly_ to the listed moves before this call.
    reviewBoard_->show(position, plies > 0 ? moves_[plies - 1] : Move::none());
}

// Does nothing for a live game without listed moves; a fixed record may still be reviewed at its
// start. The plies are cut to the list, so too large a number means the end.
void RecordPanel::review(std::size_t plies) {
    if (list_.entries().empty() && !fixed_) {
        return;
    }
    reviewPly_ = long(std::min(plies, list_.entries().size()));
    refresh();
}

void RecordPanel::step(int delta) {
    const long from = long(shownPly());
    // From a live game of 30 moves, one step back reviews ply 29, and one forward asks for 31 and
    // is cut to 30. The lower bound is needed before the cast: -1 as an unsigned number would be
    // huge and jump to the end.
    review(std::size_t(std::max(0L, from + delta)));
}

void RecordPanel::toFirst() {
    review(0);
}

void RecordPanel::toLast() {
    review(list_.entries().size());
}

// Over the board's game this needs a review: a refresh() that finds neither a review nor a fixed
// record drops the curve again. The curve itself is made by the next refresh().
void RecordPanel::showScoreCurve() {
    curveShown_ = true;
    laidOutFor_ = rl::Rect(0, 0, -1, -1);
    // The screen may stop refreshing the panel (a finished game): the scores come in all
    // the same.
    scheduleUpdate();
}

void RecordPanel::update(float) {
    if (curve_ != nullptr) {
        curve_->poll();
    }
}

void RecordPanel::leaveReview() {
    if (fixed_) {
        return;
    }
    // With -1 the panel counts as live again, and the refresh() removes the review board and
    // brings the hidden pieces back.
    reviewPly_ = -1;
    refresh();
}
