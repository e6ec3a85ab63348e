#pragma once

#include "scenes/PuzzleScene.h"

class ForgoBoard;

// The screen of a handicap game against the computer. It is the puzzle screen with a
// ForgoBoard and these differences:
// - left of undo a settings control (stores the game, opens the settings screen) and a
//   reconfigure control (discards the stored game, opens the configuration screen) in
//   place of next puzzle and chooser; no puzzle counter;
// - the computer's avatar opens the AI level chooser on top of this screen, and each time
//   the screen becomes active the robot takes the player's current level;
// - the game is stored every time the screen saves (the board stores the empty string
//   until a move was made on it); replay, new game, reconfigure and the end of a game
//   discard it;
// - the game ends by the rules of a game: the repetition warning under the board, the
//   ruling on the game-over panel, Resign and Offer draw on the pause pop-up.
// Main thread only.
class ForgoScene : public PuzzleScene {
public:
    // A scene holding one new handicap screen named "MAIN_SCENE_LAYER".
    static rl::Ptr<rl::Scene> createScene();

    // As the puzzle screen, then the repetition warning of a resumed game moves under the
    // board as the skin has scaled it.
    void onEnterTransitionDidFinish() override;
    void saveGame() override;
    void onPlayerWin(const std::string& message, const std::string& eventName) override;
    void onReplay() override;
    void onSetting();
    void onConfigure();

    ForgoBoard* getForgoBoard() const;

protected:
    // Stops the robot before the puzzle screen's part is destroyed: the robot's worker calls
    // this screen as its delegate, and from the stop on it never does again.
    ~ForgoScene() override;

    std::unique_ptr<PuzzleBoard> createBoard(int skin) const override;
    rl::Ptr<rl::Scene> createFreshScreen() const override;
    void sendStartEvent() override;
    ControlSlot outerControl() override;
    ControlSlot innerControl() override;
    bool showsPuzzleCounter() const override { return false; }
    // The robot takes the player's current level; the banner is shown.
    void onBecameActive() override;
    void onRightAvatar() override;
    bool offersGameEnd() const override { return true; }
    // Before move 20 of the handicap game (the setup not counted) the computer declines at
    // once; later its search of the position decides.
    void offerComputerDraw() override;
};
