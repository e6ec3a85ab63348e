#pragma once

#include "engine/Renderer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct SDL_Color;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace rl {

// The Renderer over SDL_Renderer, on one of two targets: a resizable desktop window or an
// offscreen software surface (no display needed; works under SDL_VIDEODRIVER=dummy).
// Quads go through SDL_RenderGeometry, so rotated, scaled and tinted nodes draw alike.
//
// The renderer keeps a reference to every Texture it has uploaded and drops the upload
// once nothing else holds the texture (checked at the end of each frame); on a software
// target also once the texture has not been drawn for 120 frames, and the full-size upload
// once only the pre-scaled copy is drawn. When it is destroyed it takes its uploads back
// from the textures that outlive it. Main thread only.
class SdlRenderer : public Renderer {
public:
    static constexpr int kDefaultOffscreenWidth = 720;
    static constexpr int kDefaultOffscreenHeight = 1280;

    // Null (with an engine log line) when SDL cannot make the target.
    static std::unique_ptr<SdlRenderer> createOffscreen(int width = kDefaultOffscreenWidth,
                                                        int height = kDefaultOffscreenHeight);
    // A window of width × height at (x, y) on the desktop, or centred when no position is
    // given.
    static std::unique_ptr<SdlRenderer>
    createWindow(const std::string& title, int width, int height,
                 std::optional<std::pair<int, int>> position = std::nullopt);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void setViewTransform(const AffineTransform& designToPixels) override;
    void beginFrame(Color4B clear) override;
    void endFrame() override;
    void drawTexture(const Texture& texture, const AffineTransform& toWorld, Size size,
                     Color3B color, uint8_t opacity) override;
    void drawRect(const AffineTransform& toWorld, Size size, Color4B top, Color4B bottom,
                  uint8_t opacity) override;
    void pushClip(const Rect& world) override;
    void popClip() override;

    // Pixel size of the target (the window's drawable size follows resizing).
    int getOutputWidth() const;
    int getOutputHeight() const;
    bool isOffscreen() const { return window_ == nullptr; }
    SDL_Window* getWindow() const { return window_; }

    // A window's back buffer is gone once presented, so a window keeps a copy of each
    // frame only when asked (scripts and --screenshot ask); the offscreen target always has it.
    void setKeepLastFrame(bool keep) { keepLastFrame_ = keep; }

    // What the last frame drew, pixel (x, y) from the top-left; transparent black when
    // there is no such pixel or no kept frame.
    Color4B readPixel(int x, int y) const;
    // The last frame as a PNG; false (with a log line) when it cannot be written.
    bool saveScreenshot(const std::string& path) const;
    // Textures currently uploaded to this renderer.
    int uploadedTextureCount() const { return static_cast<int>(uploads_.size()); }

private:
    SdlRenderer() = default;
    struct PixelRect {
        int x, y, w, h;
    };
    SDL_Surface* frameSurface() const;
    void applyClip();
    void fillOpaqueRect(const AffineTransform& m, Size size, SDL_Color top, SDL_Color bottom);
    void keepFrame();
    void releaseUnusedUploads();

    SDL_Window* window_ = nullptr;
    SDL_Surface* target_ = nullptr;    // offscreen only
    SDL_Surface* lastFrame_ = nullptr; // window only, with keepLastFrame_
    bool keepLastFrame_ = false;
    SDL_Renderer* renderer_ = nullptr;
    AffineTransform view_;
    std::vector<PixelRect> clips_;
    std::vector<Ptr<Texture>> uploads_;

    // Software targets only: a copy of a texture pre-scaled to the pixel size it has been
    // drawn at for two frames running, so that static sprites are copied 1:1 instead of
    // being scaled on every frame.
    struct Scaled {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;         // of `texture`
        int wantWidth = 0, wantHeight = 0; // size asked for last
        uint64_t wantFrame = 0;
        int streak = 0;
    };
    // When each listed texture was last drawn, and last drawn from its full-size upload.
    struct Use {
        uint64_t drawn = 0;
        uint64_t full = 0;
    };
    // Software targets: an upload not drawn for this many frames goes, and a full-size
    // upload goes this many frames after only its pre-scaled copy is drawn.
    static constexpr uint64_t kIdleFrames = 120;
    static constexpr uint64_t kFullSizeFrames = 2;
    SDL_Texture* upload(const Texture& texture);
    bool isListed(const Texture& texture) const;
    void list(const Texture& texture);
    bool drawFirstScaled(const Texture& texture, const AffineTransform& m, Size size, Color3B color,
                         uint8_t opacity);
    static PixelRect uprightRect(const AffineTransform& m, Size size);
    void copyUpright(SDL_Texture* source, const PixelRect& r, Color3B color, uint8_t opacity);
    bool drawPrescaled(const Texture& texture, const AffineTransform& m, Size size, Color3B color,
                       uint8_t opacity);
    bool drawAxisAligned(const Texture& texture, SDL_Texture* backend, const AffineTransform& m,
                         Size size, Color3B color, uint8_t opacity);
    // A copy at width × height, made once that size has been asked for two frames running
    // (at once when `immediate`); null when not (yet) worth making.
    SDL_Texture* scaledCopy(const Texture& texture, int width, int height, bool immediate = false);
    void dropScaled(const Texture* texture);
    bool software_ = false;
    uint64_t frame_ = 0;
    std::map<const Texture*, Scaled> scaled_;
    std::map<const Texture*, Use> use_;
};

} // namespace rl
