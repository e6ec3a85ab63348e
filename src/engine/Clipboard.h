#pragma once

#include <optional>
#include <string>

// The system clipboard's text (UTF-8), through SDL. Main thread only.
namespace rl::clipboard {

// False when the text could not be put there (no video subsystem, no clipboard).
bool setText(const std::string& text);
// The text on the clipboard; nullopt when there is none or it cannot be read.
std::optional<std::string> text();

} // namespace rl::clipboard
