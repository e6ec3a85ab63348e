#include "app/PointerCursor.h"

namespace rl::app {

PointerCursor::PointerCursor()
    : arrow_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)),
      hand_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)) {}

void PointerCursor::show(Director::PointerShape shape) {
    if (shape == shown_) {
        return;
    }
    SDL_Cursor* cursor = shape == Director::PointerShape::Hand ? hand_.get() : arrow_.get();
    // A cursor the system could not make leaves the current one in place.
    if (cursor != nullptr) {
        SDL_SetCursor(cursor);
        shown_ = shape;
    }
}

} // namespace rl::app
