#pragma once

#include "engine/Director.h"

#include <SDL.h>

#include <memory>

namespace rl::app {

// The window's system cursor for the pointer shape the screens ask for (the Director's):
// SDL's arrow or hand, set only when the shape changes. Needs SDL's video subsystem.
class PointerCursor {
public:
    PointerCursor();
    void show(Director::PointerShape shape);

private:
    struct Free {
        void operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }
    };
    std::unique_ptr<SDL_Cursor, Free> arrow_;
    std::unique_ptr<SDL_Cursor, Free> hand_;
    Director::PointerShape shown_ = Director::PointerShape::Arrow;
};

} // namespace rl::app
