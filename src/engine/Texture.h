#pragma once

#include "engine/Ref.h"
#include "engine/Types.h"

#include <string>

struct SDL_Surface;
struct SDL_Texture;

namespace rl {

// A decoded image in main memory (RGBA, rows from the top), plus the renderer's copy of
// it, made on first draw. Created by the TextureCache or by text rendering; never shared
// across threads once handed to the main thread.
class Texture : public Ref {
public:
    // Adopts the surface (converted to RGBA32 if needed). Null surface gives null.
    static Ptr<Texture> createWithSurface(SDL_Surface* surface, std::string key);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    Size getContentSize() const { return {float(width_), float(height_)}; }
    // Pixel at column x from the left, row y from the top; transparent black outside.
    Color4B getPixel(int x, int y) const;
    const std::string& getKey() const { return key_; }

    SDL_Surface* getSurface() const { return surface_; }
    // The renderer's copy; created and owned by the renderer that drew it last.
    SDL_Texture* getBackendTexture() const { return backend_; }
    void setBackendTexture(SDL_Texture* texture, void* owner);
    void* getBackendOwner() const { return backendOwner_; }

private:
    Texture() = default;
    ~Texture() override;

    SDL_Surface* surface_ = nullptr;
    SDL_Texture* backend_ = nullptr;
    void* backendOwner_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::string key_;
};

} // namespace rl
