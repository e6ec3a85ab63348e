#include "engine/SdlRenderer.h"

#include "log/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace rl {

namespace {

bool initVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ENGINE_LOG("SdlRenderer: SDL video init failed: %s", SDL_GetError());
        return false;
    }
    return true;
}

SDL_Vertex vertex(Vec2 pixel, SDL_Color color, float u, float v) {
    return SDL_Vertex{{pixel.x, pixel.y}, color, {u, v}};
}

uint8_t scaleAlpha(uint8_t alpha, uint8_t opacity) {
    return static_cast<uint8_t>((alpha * opacity + 127) / 255);
}

} // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    std::unique_ptr<SdlRenderer> self(new SdlRenderer());
    self->target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!self->target_) {
        ENGINE_LOG("SdlRenderer: cannot create a %dx%d surface: %s", width, height, SDL_GetError());
        return nullptr;
    }
    self->renderer_ = SDL_CreateSoftwareRenderer(self->target_);
    if (!self->renderer_) {
        ENGINE_LOG("SdlRenderer: cannot create a software renderer: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(self->renderer_, SDL_BLENDMODE_BLEND);
    self->software_ = true;
    return self;
}

std::unique_ptr<SdlRenderer>
SdlRenderer::createWindow(const std::string& title, int width, int height,
                          std::optional<std::pair<int, int>> position) {
    if (!initVideo()) {
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> self(new SdlRenderer());
    self->window_ =
        SDL_CreateWindow(title.c_str(), position ? position->first : int(SDL_WINDOWPOS_CENTERED),
                         position ? position->second : int(SDL_WINDOWPOS_CENTERED), width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!self->window_) {
        ENGINE_LOG("SdlRenderer: cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    self->renderer_ = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_ACCELERATED);
    if (!self->renderer_) {
        self->renderer_ = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!self->renderer_) {
        ENGINE_LOG("SdlRenderer: cannot create a renderer: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(self->renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    self->software_ =
        SDL_GetRendererInfo(self->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    return self;
}

SdlRenderer::~SdlRenderer() {
    // Give the uploads back while the renderer that owns them still exists.
    for (auto& [texture, copy] : scaled_) {
        SDL_DestroyTexture(copy.texture);
    }
    scaled_.clear();
    for (auto& texture : uploads_) {
        if (texture->getBackendOwner() == this) {
            texture->setBackendTexture(nullptr, nullptr);
        }
    }
    uploads_.clear();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    SDL_FreeSurface(target_);
    SDL_FreeSurface(lastFrame_);
    if (window_) {
        SDL_DestroyWindow(window_);
    }
}

int SdlRenderer::getOutputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderer::getOutputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderer::setViewTransform(const AffineTransform& designToPixels) {
    view_ = designToPixels;
}

void SdlRenderer::beginFrame(Color4B clear) {
    ++frame_;
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::endFrame() {
    SDL_RenderFlush(renderer_);
    if (window_) {
        if (keepLastFrame_) {
            keepFrame();
        }
        SDL_RenderPresent(renderer_);
    }
    releaseUnusedUploads();
}

void SdlRenderer::keepFrame() {
    int w = getOutputWidth(), h = getOutputHeight();
    if (!lastFrame_ || lastFrame_->w != w || lastFrame_->h != h) {
        SDL_FreeSurface(lastFrame_);
        lastFrame_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    }
    if (lastFrame_ && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                           lastFrame_->pixels, lastFrame_->pitch) != 0) {
        ENGINE_LOG("SdlRenderer: cannot read the frame back: %s", SDL_GetError());
    }
}

// An upload whose Texture only this renderer still holds can never be drawn again. On a
// software target an upload is a full copy of the image's pixels, so there it also goes
// once the texture has not been drawn for a while (the texture cache keeps every preloaded
// image, and their copies would otherwise stay for good), and a full-size upload goes once
// only its pre-scaled copy is being drawn. Either comes back when needed.
void SdlRenderer::releaseUnusedUploads() {
    std::erase_if(uploads_, [this](const Ptr<Texture>& texture) {
        const Use& use = use_[texture.get()];
        const bool idle = software_ && frame_ > use.drawn + kIdleFrames;
        if (texture->getReferenceCount() > 1 && !idle) {
            if (software_ && texture->getBackendOwner() == this &&
                frame_ > use.full + kFullSizeFrames && scaled_.count(texture.get())) {
                texture->setBackendTexture(nullptr, nullptr);
            }
            return false;
        }
        dropScaled(texture.get());
        use_.erase(texture.get());
        if (texture->getBackendOwner() == this) {
            texture->setBackendTexture(nullptr, nullptr);
        }
        return true;
    });
}

SDL_Texture* SdlRenderer::upload(const Texture& texture) {
    SDL_Texture* backend = texture.getBackendTexture();
    if (backend && texture.getBackendOwner() == this) {
        return backend;
    }
    backend = SDL_CreateTextureFromSurface(renderer_, texture.getSurface());
    if (!backend) {
        ENGINE_LOG("SdlRenderer: cannot upload %s: %s", texture.getKey().c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(backend, SDL_BLENDMODE_BLEND);
    // The upload is a cache of the image, not a change to it.
    auto& mutableTexture = const_cast<Texture&>(texture);
    mutableTexture.setBackendTexture(backend, this);
    // A texture dropped earlier, or taken over by another renderer meanwhile, may still be
    // listed (and keep its pre-scaled copy, made from the same pixels).
    list(texture);
    return backend;
}

bool SdlRenderer::isListed(const Texture& texture) const {
    return std::any_of(uploads_.begin(), uploads_.end(),
                       [&](const Ptr<Texture>& t) { return t.get() == &texture; });
}

void SdlRenderer::list(const Texture& texture) {
    if (!isListed(texture)) {
        uploads_.emplace_back(const_cast<Texture*>(&texture));
    }
}

void SdlRenderer::drawTexture(const Texture& texture, const AffineTransform& toWorld, Size size,
                              Color3B color, uint8_t opacity) {
    if (opacity == 0 || texture.getWidth() == 0 || texture.getHeight() == 0 ||
        !texture.getSurface()) {
        return;
    }
    AffineTransform m = view_.concat(toWorld);
    const bool upright = software_ && m.b == 0 && m.c == 0 && m.a > 0 && m.d < 0;
    if (upright && (drawPrescaled(texture, m, size, color, opacity) ||
                    drawFirstScaled(texture, m, size, color, opacity))) {
        return;
    }
    SDL_Texture* backend = upload(texture);
    if (!backend) {
        return;
    }
    Use& use = use_[&texture];
    use.drawn = frame_;
    if (upright && drawAxisAligned(texture, backend, m, size, color, opacity)) {
        return;
    }
    use.full = frame_;
    SDL_Color tint{color.r, color.g, color.b, opacity};
    // Node space has y upwards; texture rows go downwards, so the node's top edge takes v = 0.
    SDL_Vertex quad[4] = {
        vertex(m.apply({0, size.height}), tint, 0, 0),
        vertex(m.apply({size.width, size.height}), tint, 1, 0),
        vertex(m.apply({size.width, 0}), tint, 1, 1),
        vertex(m.apply({0, 0}), tint, 0, 1),
    };
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, backend, quad, 4, kIndices, 6);
}

// The whole-pixel rectangle an upright quad covers on the target.
SdlRenderer::PixelRect SdlRenderer::uprightRect(const AffineTransform& m, Size size) {
    Vec2 topLeft = m.apply({0, size.height}), bottomRight = m.apply({size.width, 0});
    int x0 = static_cast<int>(std::lround(topLeft.x)),
        y0 = static_cast<int>(std::lround(topLeft.y));
    return {x0, y0, static_cast<int>(std::lround(bottomRight.x)) - x0,
            static_cast<int>(std::lround(bottomRight.y)) - y0};
}

void SdlRenderer::copyUpright(SDL_Texture* source, const PixelRect& r, Color3B color,
                              uint8_t opacity) {
    SDL_SetTextureColorMod(source, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(source, opacity);
    SDL_Rect target{r.x, r.y, r.w, r.h};
    SDL_RenderCopy(renderer_, source, nullptr, &target);
}

// An upright image whose pre-scaled copy has exactly the size asked for: drawn from the copy
// alone, without the full-size upload. False when there is no such copy.
bool SdlRenderer::drawPrescaled(const Texture& texture, const AffineTransform& m, Size size,
                                Color3B color, uint8_t opacity) {
    auto it = scaled_.find(&texture);
    if (it == scaled_.end() || !it->second.texture) {
        return false;
    }
    PixelRect r = uprightRect(m, size);
    if (r.w != it->second.width || r.h != it->second.height) {
        return false;
    }
    use_[&texture].drawn = frame_;
    copyUpright(it->second.texture, r, color, opacity);
    return true;
}

// The first time an image is drawn here, upright at another size than its own: straight
// from a pre-scaled copy, so a large image shown smaller never needs its full-size upload
// (the board, for one, would otherwise hold a second full copy until the scaled one takes
// over). False when it was drawn here before or its size is its own.
bool SdlRenderer::drawFirstScaled(const Texture& texture, const AffineTransform& m, Size size,
                                  Color3B color, uint8_t opacity) {
    if (isListed(texture)) {
        return false;
    }
    PixelRect r = uprightRect(m, size);
    if (r.w <= 0 || r.h <= 0) {
        return true;
    }
    if (r.w == texture.getWidth() && r.h == texture.getHeight()) {
        return false;
    }
    list(texture);
    SDL_Texture* copy = scaledCopy(texture, r.w, r.h, true);
    if (!copy) {
        return false;
    }
    use_[&texture].drawn = frame_;
    copyUpright(copy, r, color, opacity);
    return true;
}

// An upright image on a software target: a 1:1 copy, of the texture itself or of its
// pre-scaled copy. False when the size is still changing (the caller draws it scaled).
bool SdlRenderer::drawAxisAligned(const Texture& texture, SDL_Texture* backend,
                                  const AffineTransform& m, Size size, Color3B color,
                                  uint8_t opacity) {
    PixelRect r = uprightRect(m, size);
    if (r.w <= 0 || r.h <= 0) {
        return true;
    }
    SDL_Texture* source = backend;
    if (r.w != texture.getWidth() || r.h != texture.getHeight()) {
        source = scaledCopy(texture, r.w, r.h);
        if (!source) {
            return false;
        }
    } else {
        use_[&texture].full = frame_;
    }
    copyUpright(source, r, color, opacity);
    return true;
}

SDL_Texture* SdlRenderer::scaledCopy(const Texture& texture, int width, int height,
                                     bool immediate) {
    Scaled& entry = scaled_[&texture];
    if (entry.texture && entry.width == width && entry.height == height) {
        return entry.texture;
    }
    bool sameAsBefore =
        entry.wantWidth == width && entry.wantHeight == height && entry.wantFrame + 1 >= frame_;
    entry.streak = sameAsBefore ? entry.streak + (entry.wantFrame != frame_) : 1;
    entry.wantWidth = width;
    entry.wantHeight = height;
    entry.wantFrame = frame_;
    // Scaled copies of huge sizes are not worth their memory.
    if ((entry.streak < 2 && !immediate) || width > 4096 || height > 4096) {
        return nullptr;
    }
    SDL_Surface* surface = texture.getSurface();
    SDL_Surface* scaled =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, surface->format->format);
    if (!scaled) {
        return nullptr;
    }
    SDL_Texture* made = nullptr;
    if (SDL_SoftStretchLinear(surface, nullptr, scaled, nullptr) == 0) {
        made = SDL_CreateTextureFromSurface(renderer_, scaled);
    }
    SDL_FreeSurface(scaled);
    if (!made) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    SDL_DestroyTexture(entry.texture);
    entry.texture = made;
    entry.width = width;
    entry.height = height;
    return made;
}

void SdlRenderer::dropScaled(const Texture* texture) {
    auto it = scaled_.find(texture);
    if (it != scaled_.end()) {
        SDL_DestroyTexture(it->second.texture);
        scaled_.erase(it);
    }
}

void SdlRenderer::drawRect(const AffineTransform& toWorld, Size size, Color4B top, Color4B bottom,
                           uint8_t opacity) {
    if (opacity == 0) {
        return;
    }
    AffineTransform m = view_.concat(toWorld);
    SDL_Color t{top.r, top.g, top.b, scaleAlpha(top.a, opacity)};
    SDL_Color b{bottom.r, bottom.g, bottom.b, scaleAlpha(bottom.a, opacity)};
    if (t.a == 0 && b.a == 0) {
        return;
    }
    if (m.b == 0 && m.c == 0 && t.a == 255 && b.a == 255) {
        fillOpaqueRect(m, size, t, b);
        return;
    }
    SDL_Vertex quad[4] = {
        vertex(m.apply({0, size.height}), t, 0, 0),
        vertex(m.apply({size.width, size.height}), t, 0, 0),
        vertex(m.apply({size.width, 0}), b, 0, 0),
        vertex(m.apply({0, 0}), b, 0, 0),
    };
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, quad, 4, kIndices, 6);
}

// Opaque and axis-aligned: plain fills, no blending, which the software target does many
// times faster than blended triangles. A gradient goes down in bands of equal colour.
void SdlRenderer::fillOpaqueRect(const AffineTransform& m, Size size, SDL_Color top,
                                 SDL_Color bottom) {
    Vec2 p0 = m.apply({0, size.height}), p1 = m.apply({size.width, 0});
    int x0 = static_cast<int>(std::lround(std::min(p0.x, p1.x)));
    int x1 = static_cast<int>(std::lround(std::max(p0.x, p1.x)));
    int y0 = static_cast<int>(std::lround(std::min(p0.y, p1.y)));
    int y1 = static_cast<int>(std::lround(std::max(p0.y, p1.y)));
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    // Pixel rows from the top of the screen; the "top" colour belongs to the node's top edge,
    // which is the upper one unless the transform flips it.
    bool flipped = p0.y > p1.y;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    int rows = y1 - y0;
    auto colorAt = [&](int row) {
        float f = rows > 1 ? (row + 0.5f) / float(rows) : 0.0f;
        if (flipped) {
            f = 1 - f;
        }
        auto mix = [f](uint8_t a, uint8_t b) {
            return static_cast<uint8_t>(std::lround(a + (b - a) * f));
        };
        return SDL_Color{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), 255};
    };
    int bandStart = 0;
    SDL_Color bandColor = colorAt(0);
    for (int row = 1; row <= rows; ++row) {
        SDL_Color c = row < rows ? colorAt(row) : SDL_Color{};
        if (row < rows && c.r == bandColor.r && c.g == bandColor.g && c.b == bandColor.b) {
            continue;
        }
        SDL_SetRenderDrawColor(renderer_, bandColor.r, bandColor.g, bandColor.b, 255);
        SDL_Rect band{x0, y0 + bandStart, x1 - x0, row - bandStart};
        SDL_RenderFillRect(renderer_, &band);
        bandStart = row;
        bandColor = c;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::pushClip(const Rect& world) {
    const Rect pixels = view_.applyToRect(world);
    const float minX = pixels.getMinX(), maxX = pixels.getMaxX();
    const float minY = pixels.getMinY(), maxY = pixels.getMaxY();
    int x0 = static_cast<int>(std::lround(minX)), y0 = static_cast<int>(std::lround(minY));
    int x1 = static_cast<int>(std::lround(maxX)), y1 = static_cast<int>(std::lround(maxY));
    if (!clips_.empty()) {
        const PixelRect& outer = clips_.back();
        x0 = std::max(x0, outer.x);
        y0 = std::max(y0, outer.y);
        x1 = std::min(x1, outer.x + outer.w);
        y1 = std::min(y1, outer.y + outer.h);
    }
    clips_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    applyClip();
}

void SdlRenderer::popClip() {
    if (!clips_.empty()) {
        clips_.pop_back();
    }
    applyClip();
}

void SdlRenderer::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const PixelRect& c = clips_.back();
    // SDL takes an empty rectangle as "no clipping"; a one-pixel rectangle off the target
    // clips everything instead.
    SDL_Rect rect = c.w > 0 && c.h > 0 ? SDL_Rect{c.x, c.y, c.w, c.h} : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &rect);
}

// The offscreen target is the frame itself; a window has the copy taken in endFrame.
SDL_Surface* SdlRenderer::frameSurface() const {
    SDL_RenderFlush(renderer_);
    return target_ ? target_ : lastFrame_;
}

Color4B SdlRenderer::readPixel(int x, int y) const {
    SDL_Surface* frame = frameSurface();
    if (!frame || x < 0 || y < 0 || x >= frame->w || y >= frame->h) {
        return {0, 0, 0, 0};
    }
    auto* row = static_cast<const uint8_t*>(frame->pixels) + y * frame->pitch;
    Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    Color4B out;
    SDL_GetRGBA(value, frame->format, &out.r, &out.g, &out.b, &out.a);
    return out;
}

namespace {

// An SDL stream that appends to a byte vector, so that the PNG is encoded in memory and
// written to the file in one checked step.
SDL_RWops* openMemoryWriter(std::vector<unsigned char>& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) {
        return nullptr;
    }
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return Sint64(static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        const auto* bytes = static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1);
        // Only "where am I" is answered: the stream only grows.
        return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)
                   ? Sint64(bytes->size())
                   : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* bytes = static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1);
        const auto* begin = static_cast<const unsigned char*>(data);
        bytes->insert(bytes->end(), begin, begin + size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

// Writes every byte and checks the write, the flush and the close: a full device or a
// broken pipe is a failure, not a picture.
bool writeWholeFile(const std::string& path, const std::vector<unsigned char>& bytes,
                    std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fflush(file) == 0 && ok;
    if (!ok) {
        error = std::strerror(errno);
    }
    if (std::fclose(file) != 0 && ok) {
        error = std::strerror(errno);
        ok = false;
    }
    return ok;
}

} // namespace

bool SdlRenderer::saveScreenshot(const std::string& path) const {
    SDL_Surface* frame = frameSurface();
    if (!frame) {
        ENGINE_LOG("SdlRenderer: no frame to save to %s", path.c_str());
        return false;
    }
    std::vector<unsigned char> png;
    SDL_RWops* out = openMemoryWriter(png);
    if (out == nullptr || IMG_SavePNG_RW(frame, out, 1) != 0 || png.empty()) {
        ENGINE_LOG("SdlRenderer: cannot encode %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    std::string error;
    if (!writeWholeFile(path, png, error)) {
        ENGINE_LOG("SdlRenderer: cannot write %s: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

} // namespace rl
