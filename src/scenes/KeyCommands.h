#pragma once

#include "engine/EventKeyboard.h"

#include <optional>
#include <string>
#include <vector>

// The keyboard shortcuts of the play screens, in one table: the key with its modifiers,
// the command it gives and its words in the pause panel's help line. A new shortcut is one
// more row here and one more case where the screen acts on it (PlayScene::onKeyCommand).
namespace keycommands {

enum class Command {
    Back,    // the back key: handled on release by every screen's HardKeyLayer
    Undo,    // take the last move back, as the undo control does
    NewGame, // start a new game, as the replay control does
    Hint,    // show the best move for the side to move, as the hint button does
};

struct Shortcut {
    rl::EventKeyboard::KeyCode key;
    unsigned modifiers; // rl::EventKeyboard::Modifier bits, all of them held
    Command command;
    const char* keyName; // as the help line spells the key
    const char* help;    // the text key of what it does (translated by the user model)
};

const std::vector<Shortcut>& shortcuts();
// The command of a key pressed with exactly these modifiers (Shift and Alt must match too).
std::optional<Command> commandFor(rl::EventKeyboard::KeyCode key, unsigned modifiers);
// "Esc Pause · Ctrl+Z Undo · ..." with each help text passed through `translate`.
std::string helpLine(std::string (*translate)(const std::string&));

} // namespace keycommands
