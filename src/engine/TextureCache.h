#pragma once

#include "engine/Texture.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct SDL_Thread;

namespace rl {

// Decoded images by file name. addImage decodes on the calling (main) thread;
// addImageAsync decodes on one loader thread and runs each callback on the main thread
// from processCompletions(), which the Director calls once a frame. Every async request
// gets exactly one callback, with null when the file is missing or cannot be decoded.
class TextureCache {
public:
    static TextureCache* getInstance();

    // Null when the file is missing or broken (an engine log line says which).
    Texture* addImage(const std::string& file);
    void addImageAsync(const std::string& file, std::function<void(Texture*)> callback);
    Texture* getTextureForKey(const std::string& file) const;
    void removeAllTextures();
    // Forgets the images that nothing but the cache holds (no node shows them, no renderer
    // keeps an upload of them); returns how many. A later request decodes them again.
    int removeUnusedTextures();

    // Main thread: run the callbacks of finished async requests. Returns how many ran.
    int processCompletions();
    // Requests whose callback has not run yet.
    int pendingRequests() const;
    // Blocks until every async request has been decoded (its callback still waits for
    // processCompletions). For tests and shutdown.
    void waitForLoader();
    // Waits for the loader, then drops every pending callback without running it: for
    // tearing down the scenes whose callbacks they are (tests, shutdown).
    void cancelPendingCallbacks();

    ~TextureCache();

private:
    TextureCache();
    struct Request;
    void loaderLoop();
    bool startLoader();
    void finish(std::shared_ptr<Request> request);

    std::map<std::string, Ptr<Texture>> textures_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::shared_ptr<Request>> queue_;
    std::vector<std::shared_ptr<Request>> done_;
    int pending_ = 0;
    int decoding_ = 0;
    bool stopping_ = false;
    // An SDL thread, so that SDL frees the per-thread error text its decoders leave.
    SDL_Thread* loader_ = nullptr;
};

} // namespace rl
