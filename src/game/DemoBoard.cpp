/*
 * Builds a board of tickable pieces and keeps three records of the choice in step: the forgo
 * string in the user model, the tags of the boxes and forgoneCount. createWithSkin lays out both
 * hands, drops the pieces that cannot be given up, adds boxes to the rest and replays the stored
 * string over them. From then on a tap on a piece or on its box ends in onBoxTouched, which edits
 * the string, redraws the box and locks or frees others. The set-up steps use each other's
 * results, so their order matters.
 */
#include "game/DemoBoard.h"

#include "data/SavedStrings.h"
#include "data/UserModel.h"
#include "game/BoardGeometry.h"
#include "game/ForgoString.h"
#include "game/Hand.h"
#include "game/HandPosition.h"
#include "game/ImageNames.h"
#include "game/Piece.h"
#include "game/PieceType.h"
#include "log/Log.h"

#include <algorithm>
#include <iterator>

namespace {
// Both codes must equal the names the central soldiers' boxes get from pieceNames, because
// blockOtherSoldier recognises a soldier by comparing these strings.
constexpr const char* RED_SOLDIER = "TDD";
constexpr const char* GREEN_SOLDIER = "TXX";
// A box sits this many piece heights from its piece's centre, towards the player's edge.
constexpr float BOX_OFFSET = 0.575f;
constexpr uint8_t SHOWN_OPACITY = 255;
// Only a piece drawn almost fully (not faded) gets a box.
constexpr uint8_t BOXED_OPACITY_ABOVE = 203;
} // namespace

std::unique_ptr<DemoBoard> DemoBoard::createWithSkin(int skin) {
    std::unique_ptr<DemoBoard> board(new DemoBoard());
    board->skin = skin;
    board->image = images::board(skin);
    // The sprite has to exist before the hands are made: getBoardHeight reads its size and the
    // pieces become its children.
    board->sprite = rl::Sprite::create(board->image);
    board->pieceOffset = pieceOffsetFor(skin);
    // Filled before addAllPlayerHands, since addCheckBoxes names the boxes from this table.
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int col = 0; col < BOARD_COLS; ++col) {
            board->pieceNames[row][col] = std::string(forgo::codeAt(row, col));
        }
    }
    board->addAllPlayerHands();
    const std::string stored = forgo::checkedForgoStr(*UserModel::getInstance());
    ENGINE_LOG("cache forgo: %s", stored.c_str());
    board->loadCacheForgo(stored);
    return board;
}

// The boxes and piece buttons are children of the board image, which may outlive this
// board in its scene: their callbacks point here, so they are cut first.
DemoBoard::~DemoBoard() {
    for (rl::Button* box : boxes) {
        box->addTouchEventListener(nullptr);
    }
}

void DemoBoard::addAllPlayerHands() {
    redHand = Hand::initWithInfo(HAND_BOTTOM, COLOR_RED);
    greenHand = Hand::initWithInfo(HAND_TOP, COLOR_GREEN);
    for (Hand* hand : {redHand.get(), greenHand.get()}) {
        hand->setBoardType(skin);
        hand->setBoardHeight(getBoardHeight());
        hand->setDelegate(this);
        hand->initBoardOnGameBegin();
        addPieceFromHand(hand);
    }
    // Must run before addCheckBoxes, which would otherwise box the unwanted pieces and find
    // redSoldier and greenSoldier still null.
    removeUnUsedPieces();
    addCheckBoxes();
}

void DemoBoard::addPieceFromHand(Hand* hand) {
    for (Piece* piece : hand->pieceList()) {
        hand->setPiecePosition(piece, getBoardHeight());
        // Pieces lie at z 1 and their boxes at z 2, so a box is drawn over a piece it overlaps.
        sprite->addChild(piece->getButton(), 1);
    }
}

void DemoBoard::updatePiecePositionForHand(Hand* hand) {
    for (Piece* piece : hand->pieceList()) {
        hand->setPiecePosition(piece, getBoardHeight());
    }
}

float DemoBoard::getBoardHeight() const {
    return sprite->getContentSize().height;
}

void DemoBoard::removeUnUsedPieces() {
    for (Hand* hand : {redHand.get(), greenHand.get()}) {
        for (Piece* piece : hand->getPiece_list()) {
            const int type = piece->getType();
            // Column 4 is the middle of columns 0 to 8. That soldier stays and is remembered for
            // its side, so the two can lock each other later.
            const bool centralSoldier = type == PIECE_TOT && piece->getX() == 4;
            if (type == PIECE_TUONG || type == PIECE_XI || type == PIECE_BO ||
                (type == PIECE_TOT && !centralSoldier)) {
                hand->removePiece(piece, true);
            } else if (centralSoldier) {
                (hand == redHand.get() ? redSoldier : greenSoldier) = piece;
            }
        }
    }
}

void DemoBoard::addCheckBoxes() {
    for (Hand* hand : {redHand.get(), greenHand.get()}) {
        const bool red = hand == redHand.get();
        for (Piece* piece : hand->pieceList()) {
            rl::Button* pieceButton = piece->getButton();
            if (pieceButton->getDisplayedOpacity() <= BOXED_OPACITY_ABOVE) {
                continue;
            }
            auto box = rl::Button::create(TICKED_IMAGE, TICKED_IMAGE);
            box->setPressedActionEnabled(true);
            box->setTouchEnabled(true);
            box->setName(getPieceName(piece));
            box->setTag(1);
            const rl::Vec2 at = pieceButton->getPosition();
            // With a piece button 100 high the lift is 57.5: a red box is anchored by its y = 0
            // edge at y + 57.5, a green one by its y = 1 edge at y - 57.5, mirroring each other.
            const float lift = BOX_OFFSET * pieceButton->getContentSize().height;
            box->setAnchorPoint(rl::Vec2{0.5f, red ? 0.0f : 1.0f});
            box->setPosition(at.x, red ? at.y + lift : at.y - lift);
            rl::Button* raw = box.get();
            box->addTouchEventListener([this, raw](rl::Ref*, rl::TouchEventType type) {
                if (type == rl::TouchEventType::ENDED || type == rl::TouchEventType::CANCELED) {
                    onBoxTouched(raw);
                }
            });
            sprite->addChild(raw, 2);
            // boxes and pieceButtons grow together, so index i names a box and its own piece in
            // both. lockCheckBox and unlockCheckBox rely on that pairing.
            boxes.push_back(raw);
            pieceButtons.push_back(pieceButton);
            if (piece == redSoldier) {
                redSoldierBox = raw;
            } else if (piece == greenSoldier) {
                greenSoldierBox = raw;
            }
        }
    }
}

// The name comes from the piece's current cell. That works as a fixed code because pieces never
// move on this board.
std::string DemoBoard::getPieceName(const Piece* piece) const {
    if (!isOnBoard(piece->getX(), piece->getY())) {
        return "";
    }
    return pieceNames[piece->getY()][piece->getX()];
}

rl::Button* DemoBoard::findBox(const std::string& code) const {
    const auto found = std::find_if(boxes.begin(), boxes.end(),
                                    [&](const rl::Button* box) { return box->getName() == code; });
    return found == boxes.end() ? nullptr : *found;
}

rl::Button* DemoBoard::pieceButtonOf(const rl::Button* box) const {
    const auto found = std::find(boxes.begin(), boxes.end(), box);
    return found == boxes.end() ? nullptr : pieceButtons[std::distance(boxes.begin(), found)];
}

void DemoBoard::onPieceOfHandSelected(Hand*, Piece* piece) {
    XQ_ENTER("virtual void DemoBoard::onPieceOfHandSelected(Hand *, Piece *)");
    // A piece without a box is ignored; the others take the same path as a tap on the box itself.
    if (rl::Button* box = findBox(getPieceName(piece))) {
        onBoxTouched(box);
    }
}

void DemoBoard::showBox(rl::Button* box, bool ticked) {
    const char* file = ticked ? TICKED_IMAGE : UNTICKED_IMAGE;
    box->loadTextures(file, file, "");
    // The tag is the state the locking code reads, so it has to change together with the picture.
    box->setTag(ticked ? 1 : 0);
}

// Leaves the tag alone: a locked box still counts as ticked.
void DemoBoard::setBoxLocked(rl::Button* box, bool locked) {
    box->setPressedActionEnabled(!locked);
    box->setTouchEnabled(!locked);
    box->setOpacity(locked ? LOCKED_OPACITY : SHOWN_OPACITY);
}

void DemoBoard::blockOtherSoldier(const std::string& code, bool blocked) {
    Piece* soldier = nullptr;
    rl::Button* box = nullptr;
    if (code == RED_SOLDIER) {
        soldier = greenSoldier;
        box = greenSoldierBox;
    } else if (code == GREEN_SOLDIER) {
        soldier = redSoldier;
        box = redSoldierBox;
    } else {
        // Other pieces have no counterpart to lock.
        return;
    }
    if (soldier != nullptr) {
        if (blocked) {
            soldier->disable();
        } else {
            soldier->getButton()->setPressedActionEnabled(true);
            soldier->getButton()->setTouchEnabled(true);
        }
    }
    if (box != nullptr) {
        setBoxLocked(box, blocked);
    }
}

bool DemoBoard::isBlockedSoldierBox(const rl::Button* box) const {
    // A missing box does not count as forgone, so it blocks nothing.
    const auto forgone = [](const rl::Button* b) { return b != nullptr && b->getTag() == 0; };
    return (box == greenSoldierBox && forgone(redSoldierBox)) ||
           (box == redSoldierBox && forgone(greenSoldierBox));
}

void DemoBoard::onBoxTouched(rl::Button* box) {
    const std::string code = box->getName();
    ENGINE_LOG("name: %s", code.c_str());
    UserModel* model = UserModel::getInstance();
    std::string forgo = model->getForgoStr();
    bool found = false;
    // Entries are four characters long, a three-letter code and "_", so stepping by 4 compares
    // only at the start of an entry. If the code is the second entry, offset 0 fails, offset 4
    // matches and characters 4 to 7 are erased.
    for (std::size_t at = 0; at < forgo.size(); at += 4) {
        if (forgo.compare(at, 3, code) == 0) {
            forgo.erase(at, 4);
            found = true;
            break;
        }
    }
    if (found) {
        // The tag and the other soldier are updated before unlockCheckBox runs, because it decides
        // from the tags which boxes to free.
        showBox(box, true);
        blockOtherSoldier(code, false);
        // Tested before the decrement: only the step from the maximum to one below it has locked
        // boxes to release.
        if (forgoneCount == savedstrings::MAX_FORGONE) {
            unlockCheckBox();
        }
        --forgoneCount;
    } else {
        showBox(box, false);
        forgo += code + "_";
        blockOtherSoldier(code, true);
        ++forgoneCount;
    }
    model->setForgoStr(forgo);
    XQLOG("forgo str: %s", forgo.c_str());
    XQLOG("forgo piece count: %d", forgoneCount);
    // Tested after the increment, so the choice that reaches the maximum locks the remaining
    // ticked boxes at once.
    if (forgoneCount >= savedstrings::MAX_FORGONE) {
        lockCheckBox();
    }
}

void DemoBoard::loadCacheForgo(const std::string& forgo) {
    for (const std::string& code : forgo::codesOf(forgo)) {
        ENGINE_LOG("piece str: %s", code.c_str());
        if (rl::Button* box = findBox(code)) {
            showBox(box, false);
            blockOtherSoldier(code, true);
        }
        // Counts codes, even one without a box, so the counter matches the entries in the string.
        // It adds to the present count and therefore expects to start from 0.
        ++forgoneCount;
    }
    XQLOG("cache forgo piece: %d", forgoneCount);
    if (forgoneCount == savedstrings::MAX_FORGONE) {
        lockCheckBox();
    }
}

void DemoBoard::lockCheckBox() {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Forgone boxes stay touchable; otherwise nothing could be taken back once the maximum is
        // reached.
        if (boxes[i]->getTag() == 1) {
            setBoxLocked(boxes[i], true);
            pieceButtons[i]->setTouchEnabled(false);
        }
    }
}

// A central soldier whose counterpart is forgone stays locked.
void DemoBoard::unlockCheckBox() {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // If the red soldier is among the forgone and another piece is taken back, the green
        // soldier's box has tag 1 but is still blocked, so it is skipped here.
        if (boxes[i]->getTag() == 1 && !isBlockedSoldierBox(boxes[i])) {
            setBoxLocked(boxes[i], false);
            pieceButtons[i]->setTouchEnabled(true);
        }
    }
}

void DemoBoard::updateSkin(int newSkin) {
    skin = newSkin;
    image = images::board(skin);
    // The new frame comes first because getBoardHeight reads the sprite's size, and the hands
    // place their pieces by that height.
    sprite->setSpriteFrame(image);
    for (Hand* hand : {redHand.get(), greenHand.get()}) {
        hand->setBoardHeight(getBoardHeight());
        hand->updateSkin(skin);
        updatePiecePositionForHand(hand);
    }
    pieceOffset = pieceOffsetFor(skin);
}
