/*
 * Holds the shortcut table and reads it in two ways: commandFor() looks up a key press and
 * helpLine() writes the rows out as text, so both follow the same data.
 */
#include "scenes/KeyCommands.h"

namespace keycommands {

namespace {
using Key = rl::EventKeyboard::KeyCode;
using rl::EventKeyboard;
} // namespace

const std::vector<Shortcut>& shortcuts() {
    // Built on the first call and then shared by reference. The row order is the order of the help
    // line.
    static const std::vector<Shortcut> table = {
        {Key::KEY_BACK, EventKeyboard::MOD_NONE, Command::Back, "Esc", "Pause"},
        {EventKeyboard::letter('z'), EventKeyboard::MOD_CTRL, Command::Undo, "Ctrl+Z", "Undo"},
        {EventKeyboard::letter('n'), EventKeyboard::MOD_CTRL, Command::NewGame, "Ctrl+N",
         "New Game"},
        {EventKeyboard::letter('h'), EventKeyboard::MOD_NONE, Command::Hint, "H", "Hint"},
    };
    return table;
}

std::optional<Command> commandFor(Key key, unsigned modifiers) {
    for (const Shortcut& shortcut : shortcuts()) {
        // Modifiers are compared for equality, not as a mask, so Ctrl+Shift+Z gives no command.
        if (shortcut.key == key && shortcut.modifiers == modifiers) {
            return shortcut.command;
        }
    }
    return std::nullopt;
}

std::string helpLine(std::string (*translate)(const std::string&)) {
    std::string line;
    for (const Shortcut& shortcut : shortcuts()) {
        if (!line.empty()) {
            line += "  \xC2\xB7  "; // a middle dot between entries
        }
        line += std::string(shortcut.keyName) + " " + translate(shortcut.help);
    }
    return line;
}

} // namespace keycommands
