#include "engine/TextureCache.h"

#include "engine/FileUtils.h"
#include "log/Log.h"

#include <SDL.h>
#include <SDL_image.h>

namespace rl {

// One async request. The path is resolved on the main thread; the loader thread only
// decodes it into `surface` (already RGBA32); everything else happens on the main thread.
struct TextureCache::Request {
    std::string key;
    std::string path;
    std::function<void(Texture*)> callback;
    SDL_Surface* surface = nullptr;
    bool decoded = false;
};

namespace {

// Decodes a file into an RGBA32 surface; null when it cannot be read. Safe on any thread.
SDL_Surface* decode(const std::string& path) {
    SDL_Surface* image = IMG_Load(path.c_str());
    if (!image) {
        return nullptr;
    }
    if (image->format->format == SDL_PIXELFORMAT_RGBA32) {
        return image;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(image);
    return converted;
}

} // namespace

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

TextureCache::TextureCache() {
    // SDL_image initialises its decoders lazily and without a lock; doing it here, on the
    // main thread before the loader exists, keeps the two threads from racing on it.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

TextureCache::~TextureCache() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (loader_) {
        SDL_WaitThread(loader_, nullptr);
    }
    for (auto& request : queue_) {
        SDL_FreeSurface(request->surface);
    }
    for (auto& request : done_) {
        SDL_FreeSurface(request->surface);
    }
}

Texture* TextureCache::addImage(const std::string& file) {
    if (Texture* cached = getTextureForKey(file)) {
        return cached;
    }
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        ENGINE_LOG("TextureCache: image not found: %s", file.c_str());
        return nullptr;
    }
    Ptr<Texture> texture = Texture::createWithSurface(decode(path), file);
    if (!texture) {
        ENGINE_LOG("TextureCache: cannot decode %s: %s", path.c_str(), IMG_GetError());
        return nullptr;
    }
    Texture* raw = texture.get();
    textures_[file] = std::move(texture);
    return raw;
}

void TextureCache::addImageAsync(const std::string& file, std::function<void(Texture*)> callback) {
    auto request = std::make_shared<Request>();
    request->key = file;
    request->callback = std::move(callback);
    // Known or missing files need no decoding; they still complete through
    // processCompletions, like every other request.
    bool known = textures_.count(file) > 0;
    if (!known) {
        request->path = FileUtils::getInstance()->fullPathForFilename(file);
    }
    std::unique_lock lock(mutex_);
    ++pending_;
    if (known || request->path.empty()) {
        done_.push_back(std::move(request));
        return;
    }
    if (startLoader()) {
        queue_.push_back(std::move(request));
        wake_.notify_one();
        return;
    }
    // No loader thread: decode here rather than leave the request unanswered.
    lock.unlock();
    request->surface = decode(request->path);
    request->decoded = true;
    lock.lock();
    done_.push_back(std::move(request));
}

bool TextureCache::startLoader() {
    if (!loader_) {
        loader_ = SDL_CreateThread(
            [](void* self) {
                static_cast<TextureCache*>(self)->loaderLoop();
                return 0;
            },
            "texture-loader", this);
        if (!loader_) {
            ENGINE_LOG("TextureCache: cannot start the loader thread: %s", SDL_GetError());
        }
    }
    return loader_ != nullptr;
}

void TextureCache::loaderLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            return;
        }
        std::shared_ptr<Request> request = std::move(queue_.front());
        queue_.pop_front();
        ++decoding_;
        lock.unlock();
        request->surface = decode(request->path);
        request->decoded = true;
        lock.lock();
        --decoding_;
        done_.push_back(std::move(request));
        if (queue_.empty() && decoding_ == 0) {
            idle_.notify_all();
        }
    }
}

Texture* TextureCache::getTextureForKey(const std::string& file) const {
    auto it = textures_.find(file);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

int TextureCache::removeUnusedTextures() {
    return int(std::erase_if(
        textures_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; }));
}

int TextureCache::processCompletions() {
    std::vector<std::shared_ptr<Request>> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(done_);
    }
    for (auto& request : ready) {
        finish(std::move(request));
    }
    return static_cast<int>(ready.size());
}

// Main thread: turn one finished request into a cached texture (or null) and run its
// callback. The pending count drops first so the callback may start new requests.
void TextureCache::finish(std::shared_ptr<Request> request) {
    Texture* texture = getTextureForKey(request->key);
    if (!texture && request->decoded) {
        SDL_Surface* surface = std::exchange(request->surface, nullptr);
        if (Ptr<Texture> made = Texture::createWithSurface(surface, request->key)) {
            texture = made.get();
            textures_[request->key] = std::move(made);
        } else {
            ENGINE_LOG("TextureCache: cannot decode %s", request->path.c_str());
        }
    } else if (!texture) {
        ENGINE_LOG("TextureCache: image not found: %s", request->key.c_str());
    }
    SDL_FreeSurface(std::exchange(request->surface, nullptr));
    {
        std::lock_guard lock(mutex_);
        --pending_;
    }
    if (request->callback) {
        request->callback(texture);
    }
}

int TextureCache::pendingRequests() const {
    std::lock_guard lock(mutex_);
    return pending_;
}

void TextureCache::waitForLoader() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && decoding_ == 0; });
}

void TextureCache::cancelPendingCallbacks() {
    std::vector<std::shared_ptr<Request>> dropped;
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return queue_.empty() && decoding_ == 0; });
        dropped.swap(done_);
        pending_ = 0;
    }
    for (auto& request : dropped) {
        SDL_FreeSurface(request->surface);
    }
}

} // namespace rl
