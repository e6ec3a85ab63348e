/*
 * Loads the icon image from the asset folder and hands it to the SDL window.
 */
#include "app/WindowIcon.h"

#include "engine/FileUtils.h"
#include "log/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

namespace rl::app {

void setWindowIcon(SDL_Window* window) {
    if (window == nullptr) {
        return;
    }
    const std::string file = FileUtils::getInstance()->getAssetRoot() + "/icons/riverline-64.png";
    SDL_Surface* icon = IMG_Load(file.c_str());
    if (icon == nullptr) {
        ENGINE_LOG("no window icon: %s", IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    // SDL keeps its own copy of the icon, so the surface can go now.
    SDL_FreeSurface(icon);
}

} // namespace rl::app
