/*
 * Reading copies SDL's buffer into a string and frees it before returning, and empty text counts
 * as no text; writing succeeds when SDL returns 0.
 */
#include "engine/Clipboard.h"

#include <SDL.h>

namespace rl::clipboard {

bool setText(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

std::optional<std::string> text() {
    if (SDL_HasClipboardText() != SDL_TRUE) {
        return std::nullopt;
    }
    char* raw = SDL_GetClipboardText();
    if (raw == nullptr) {
        return std::nullopt;
    }
    std::string copy(raw);
    SDL_free(raw);
    if (copy.empty()) {
        return std::nullopt;
    }
    return copy;
}

} // namespace rl::clipboard
