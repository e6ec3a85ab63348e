#pragma once

struct SDL_Window;

namespace rl::app {

// The application icon the asset folder holds (icons/riverline-64.png) shown on the window;
// a missing or unreadable file only leaves the window without one (logged).
void setWindowIcon(SDL_Window* window);

} // namespace rl::app
