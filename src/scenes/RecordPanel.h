#pragma once

#include "engine/Button.h"
#include "engine/EventKeyboard.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "notation/MoveList.h"
#include "notation/Notation.h"

#include <cstddef>
#include <functional>
#include <vector>

class Board;
class MoveListView;
class ReviewBoardView;
class ScoreCurve;
class UserModel;

// The game record under the board: the move list of the game on the board and the review
// of it. Review shows a position of the game (after some of its plies) over the live board
// and steps through them with the buttons under the list; leaving it shows the live game
// again, which went on unchanged. With a "play from here" action (two players), the game
// may continue from the position shown.
//
// The panel fills the band between the bottom of the screen and the board's lower edge and
// follows the board each frame (refresh): it lays itself out again when the board moves or
// is scaled, and writes the list again only when the game or the notation changed. A band
// too low for a row of moves and the buttons shows nothing.
//
// Names for scripts: REVIEW_FIRST, REVIEW_PREVIOUS, REVIEW_NEXT, REVIEW_LAST, REVIEW_LEAVE,
// REVIEW_PLAY_FROM_HERE; the list, the review board and the score curve name their own
// parts.
//
// Main thread only.
class RecordPanel : public rl::Node {
public:
    static constexpr const char* kName = "RECORD_PANEL";
    static constexpr const char* kFirstName = "REVIEW_FIRST";
    static constexpr const char* kPreviousName = "REVIEW_PREVIOUS";
    static constexpr const char* kNextName = "REVIEW_NEXT";
    static constexpr const char* kLastName = "REVIEW_LAST";
    static constexpr const char* kLeaveName = "REVIEW_LEAVE";
    static constexpr const char* kPlayFromHereName = "REVIEW_PLAY_FROM_HERE";
    static constexpr const char* kCopyPgnName = "COPY_PGN";
    static constexpr const char* kCopyFenName = "COPY_FEN";
    static constexpr const char* kMessageName = "RECORD_MESSAGE";
    static constexpr const char* kFlipName = "FLIP_BOARD";

    // The notation of the move list: the setting, or by default the one of the interface
    // language (English: WXF, Vietnamese: Vietnamese).
    static notation::Notation notationFor(const UserModel& model);

    // Over the board controller (which must outlive the panel). `setupPlies` tells how many
    // of the game's first plies set the position up rather than play (a puzzle's setup);
    // `playFromHere` (may be empty) continues the game from the first `plies` moves of the
    // record.
    static rl::Ptr<RecordPanel> create(Board& board, std::function<std::size_t()> setupPlies,
                                       std::function<void(std::size_t)> playFromHere);

    // The part of the screen the panel fills, asked each frame; by default the band under
    // the board, from the screen's lower edge to the board's.
    void setArea(std::function<rl::Rect()> area) { area_ = std::move(area); }
    // The height (in the parent's space) the list keeps above: something else stands
    // between the list and the buttons.
    void setListFloor(std::function<float()> floor) { listFloor_ = std::move(floor); }

    // Shows a record instead of the board's game: always under review, from its start, with
    // nothing to leave for.
    void setFixedRecord(const FenPosition& start, const std::vector<Move>& moves);

    // Follows the board: layout, list and the review board.
    void refresh();

    bool isReviewing() const { return reviewPly_ >= 0; }
    // The plies shown in review (the position after them); the number of moves when live.
    std::size_t shownPly() const;
    // Review at the position after `plies` moves (clamped to the game).
    void review(std::size_t plies);
    // One move back or forward (entering review from the live game); to the start; to the
    // end. Nothing for a game without moves.
    void step(int delta);
    void toFirst();
    void toLast();
    void leaveReview();
    // The arrow keys step, Home and End go to the start and the end, F turns the board;
    // Ctrl+C copies the game as PGN, Ctrl+Shift+C the position shown as FEN, Ctrl+V opens
    // the game on the clipboard in review.
    void onKey(rl::EventKeyboard::KeyCode code, unsigned modifiers);

    // The game as PGN (in the move list's notation) and the position shown as FEN.
    std::string pgnText() const;
    std::string fenText() const;
    // Puts them on the clipboard and says so.
    void copyGame();
    void copyPosition();
    // Opens a pasted text (PGN, move list or FEN) in review on a screen of its own; a text
    // that is no game is said under the list instead. False for such a text.
    bool openText(const std::string& text);
    // Turns the board round (pieces upright, marks with it; the list stays as it is). With a
    // mode to remember it for, the choice is stored and the next board of the mode turns
    // the same way.
    void flip();
    bool isFlipped() const { return flipped_; }
    void rememberFlipFor(int mode);

    // Shows the game's score curve with its marks at the top of the panel (filled in as
    // the positions are searched); a mark's tap reviews the position after its move. Over a
    // game, the curve goes when review is left.
    void showScoreCurve();
    ScoreCurve* scoreCurve() const { return curve_.get(); }
    // Takes the curve's scores as they come.
    void update(float dt) override;

    // A short message under the list for a few seconds.
    void say(const std::string& message);

    // The record's start and moves (the setup left out).
    const FenPosition& recordStart() const { return start_; }
    const std::vector<Move>& recordMoves() const { return moves_; }

private:
    bool initWith(Board& board, std::function<std::size_t()> setupPlies,
                  std::function<void(std::size_t)> playFromHere);
    void readGame();
    void layOut(rl::Rect area);
    rl::Button* addButton(const char* name, const std::string& title, std::function<void()> onTap);
    void showReviewBoard();
    void showButtons();
    void turnBoard();

    Board* board_ = nullptr;
    std::function<std::size_t()> setupPlies_;
    std::function<void(std::size_t)> playFromHere_;
    std::function<rl::Rect()> area_;
    std::function<float()> listFloor_;
    float laidOutFloor_ = 0;

    FenPosition start_{};
    std::vector<Move> moves_;
    notation::MoveList list_;
    // The plies of the position under review; -1 for the live game.
    long reviewPly_ = -1;
    bool fixed_ = false;
    bool flipped_ = false;
    int flipMode_ = -1; // the game mode the flip is remembered for; -1: none
    // While the board is turned, its image is drawn by an upright stand-in under it (the
    // image is the same turned round, and an upright image draws several times faster);
    // the board's own sprite keeps its size but draws no texture.
    rl::Sprite* standIn_ = nullptr;
    int boardZ_ = 0;

    // The area laid out for (a size of -1: none yet).
    rl::Rect laidOutFor_{0, 0, -1, -1};
    bool laidOutChinese_ = false;
    MoveListView* listView_ = nullptr;
    ReviewBoardView* reviewBoard_ = nullptr;
    // The live board's nodes hidden under review, to be shown again.
    std::vector<rl::Ptr<rl::Node>> hiddenLive_;
    std::vector<rl::Button*> stepButtons_;
    std::vector<rl::Button*> copyButtons_;
    rl::Label* message_ = nullptr;
    double messageUntil_ = 0;
    rl::Button* leaveButton_ = nullptr;
    rl::Button* playFromHereButton_ = nullptr;
    // Kept over layouts (which remove the children), so its scores survive them.
    bool curveShown_ = false;
    rl::Ptr<ScoreCurve> curve_;
};
