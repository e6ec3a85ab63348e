/*
 * Ties an SDL surface to the renderer's copy of it and releases both in the destructor. Creation
 * brings the pixels to RGBA32, the byte order getPixel relies on.
 */
#include "engine/Texture.h"

#include <SDL.h>

namespace rl {

Ptr<Texture> Texture::createWithSurface(SDL_Surface* surface, std::string key) {
    if (!surface) {
        return nullptr;
    }
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        // The caller has already given the surface up, so it is freed even when the conversion
        // failed.
        SDL_FreeSurface(surface);
        if (!converted) {
            return nullptr;
        }
        surface = converted;
    }
    Ptr<Texture> texture(new Texture());
    texture->surface_ = surface;
    texture->width_ = surface->w;
    texture->height_ = surface->h;
    texture->key_ = std::move(key);
    return texture;
}

Texture::~Texture() {
    if (backend_) {
        SDL_DestroyTexture(backend_);
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
}

Color4B Texture::getPixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {0, 0, 0, 0};
    }
    // Rows may be padded, so the step between them is pitch, not width times 4.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const uint8_t* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Texture::setBackendTexture(SDL_Texture* texture, void* owner) {
    // Setting the same pointer again must not destroy it; null drops the current copy.
    if (backend_ && backend_ != texture) {
        SDL_DestroyTexture(backend_);
    }
    backend_ = texture;
    backendOwner_ = owner;
}

} // namespace rl
