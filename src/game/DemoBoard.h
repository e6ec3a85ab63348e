#pragma once

#include "engine/Engine.h"
#include "game/BoardGrid.h"
#include "game/HandDelegate.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class Hand;
class Piece;

// Not used: the demonstration board reports to nobody; the screen reads the user model.
class DemoBoardDelegate {
public:
    virtual ~DemoBoardDelegate() = default;
};

// The board on which the player chooses the pieces of a handicap game: only the fourteen
// forgoable pieces (chariots, horses, cannons and the central soldier of each side) stand
// in their start cells, each with a check box named with its code (see ForgoString.h).
// A ticked box (tag 1) keeps its piece; unticking it (tag 0) forgoes the piece and appends
// its code to the user model's forgo string (not committed: the screen's confirm does
// that). Tapping a piece toggles its box.
//
// At most ten pieces are forgone: at ten every ticked box and its piece are locked
// (dimmed, no touch). The two central soldiers are never forgone together, since the two
// generals would then face each other on an open file: forgoing one locks the other until
// it is taken back.
//
// No rules, no moves, no robot. Main thread only.
class DemoBoard : public HandDelegate {
public:
    static constexpr uint8_t LOCKED_OPACITY = 102;
    static constexpr const char* TICKED_IMAGE = "check_box.png";
    static constexpr const char* UNTICKED_IMAGE = "uncheck_box.png";

    // The board of the skin with its pieces and boxes, restored from the user model's forgo
    // string (a string that is no valid choice is cleared first).
    static std::unique_ptr<DemoBoard> createWithSkin(int skin);

    DemoBoard(const DemoBoard&) = delete;
    DemoBoard& operator=(const DemoBoard&) = delete;
    virtual ~DemoBoard();

    void addAllPlayerHands();
    // Leaves the pieces that may be forgone: seven a side.
    void removeUnUsedPieces();
    void addCheckBoxes();
    // The code of the piece's cell, "" for a cell no forgoable piece starts on.
    std::string getPieceName(const Piece* piece) const;
    // Restores the boxes of a stored forgo string.
    void loadCacheForgo(const std::string& forgo);
    // Forgoes the box's piece or takes it back.
    void onBoxTouched(rl::Button* box);
    void lockCheckBox();
    void unlockCheckBox();
    void updateSkin(int skin);
    float getBoardHeight() const;
    void addPieceFromHand(Hand* hand);
    void updatePiecePositionForHand(Hand* hand);

    // The box named with the code, or null.
    rl::Button* findBox(const std::string& code) const;
    int getForgoneCount() const { return forgoneCount; }
    const std::vector<rl::Button*>& getBoxes() const { return boxes; }
    Hand* getRedHand() const { return redHand.get(); }
    Hand* getGreenHand() const { return greenHand.get(); }

    // HandDelegate: only a tapped piece does something.
    void onHandWin(Hand*) override {}
    void onHandLoose(Hand*) override {}
    void onPieceOfHandSelected(Hand* hand, Piece* piece) override;
    void onPieceMoveToPos(Hand*, Piece*, int, int, int, int, bool) override {}
    void onPieceStartToMove() override {}

    virtual const std::string& getImage() const { return image; }
    virtual void setImage(const std::string& value) { image = value; }
    virtual rl::Sprite* getSprite() const { return sprite.get(); }
    virtual void setSprite(rl::Sprite* value) { sprite = rl::Ptr<rl::Sprite>(value); }
    virtual int getSkin() const { return skin; }
    virtual void setSkin(int value) { skin = value; }
    virtual float getPieceOffset() const { return pieceOffset; }
    virtual void setPieceOffset(float value) { pieceOffset = value; }
    virtual DemoBoardDelegate* getDelegate() const { return delegate; }
    virtual void setDelegate(DemoBoardDelegate* value) { delegate = value; }

private:
    DemoBoard() = default;
    // The piece's box: ticked, touchable, or dimmed and locked.
    static void setBoxLocked(rl::Button* box, bool locked);
    static void showBox(rl::Button* box, bool ticked);
    // The other side's central soldier and its box locked (the one given is forgone) or
    // freed (it is taken back).
    void blockOtherSoldier(const std::string& code, bool blocked);
    // A ticked box whose piece may not be forgone because the other central soldier is.
    bool isBlockedSoldierBox(const rl::Button* box) const;
    rl::Button* pieceButtonOf(const rl::Button* box) const;

    std::string image;
    rl::Ptr<rl::Sprite> sprite;
    int skin = 1;
    float pieceOffset = 0.0f;
    DemoBoardDelegate* delegate = nullptr;
    std::unique_ptr<Hand> redHand;
    std::unique_ptr<Hand> greenHand;
    Piece* greenSoldier = nullptr;
    Piece* redSoldier = nullptr;
    rl::Button* greenSoldierBox = nullptr;
    rl::Button* redSoldierBox = nullptr;
    int forgoneCount = 0;
    std::vector<rl::Button*> boxes;
    std::vector<rl::Button*> pieceButtons;
    std::array<std::array<std::string, BOARD_COLS>, BOARD_ROWS> pieceNames;
};
