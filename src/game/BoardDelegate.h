#pragma once

#include <string>

// What a board controller tells its screen. Never owned by the board.
class BoardDelegate {
public:
    // The game is over: message is shown to the player, eventKey names an analytics event.
    virtual void onPlayerWin(const std::string& message, const std::string& eventKey) = 0;
    // A real move was completed; true when the bottom side made it.
    virtual void onPlayerMoved(bool bottomMoved) = 0;
    virtual void updateUndoBtn(bool enabled) = 0;
    // The side to move came into check (true) or is out of it again (false).
    virtual void onCheckChanged(bool) {}
    // The warning one repetition before a ruling ("Repetition: once more is a draw"), or ""
    // when there is none (any more). An English caption, translated by the screen.
    virtual void onRuleWarning(const std::string& caption) { (void)caption; }

protected:
    ~BoardDelegate() = default;
};
