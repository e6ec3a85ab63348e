/*
 * Plays sound effects through SDL_mixer, keeping each decoded chunk by file name. Preloading and
 * playing both record the request first and then go through chunkFor(), which has ensureOpen()
 * open the device before it looks for the chunk. Volume and pause live in fields, so values set
 * before the device opens are applied when it does.
 */
#include "engine/AudioEngine.h"

#include "engine/FileUtils.h"
#include "log/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace rl {

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine instance;
    return &instance;
}

AudioEngine::~AudioEngine() {
    // The chunks are freed while the mixer is still open, so this loop must stay ahead of
    // Mix_CloseAudio().
    for (auto& [name, chunk] : chunks_) {
        Mix_FreeChunk(chunk);
    }
    if (open_) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioEngine::setOutputEnabled(bool enabled) {
    outputEnabled_ = enabled;
}

bool AudioEngine::ensureOpen() {
    // A failed attempt is not repeated: later calls return false without logging again. While
    // output is disabled no attempt is counted, so enabling it later can still open the device.
    if (triedOpen_ || !outputEnabled_) {
        return open_;
    }
    triedOpen_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        ENGINE_LOG("AudioEngine: no audio (%s); staying silent", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        ENGINE_LOG("AudioEngine: cannot open the audio device (%s); staying silent",
                   Mix_GetError());
        // Balances the init above, since the destructor quits the subsystem only when open_ is
        // set.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    open_ = true;
    // Channel -1 means all channels; a volume of 0.5 becomes 64 of MIX_MAX_VOLUME's 128.
    Mix_Volume(-1, static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
    if (paused_) {
        Mix_Pause(-1);
    }
    return true;
}

Mix_Chunk* AudioEngine::chunkFor(const std::string& file) {
    if (!ensureOpen()) {
        return nullptr;
    }
    auto it = chunks_.find(file);
    if (it != chunks_.end()) {
        return it->second;
    }
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    // Failures are not cached, so the next request searches and logs again.
    if (path.empty()) {
        ENGINE_LOG("AudioEngine: sound not found: %s", file.c_str());
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        ENGINE_LOG("AudioEngine: cannot decode %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_[file] = chunk;
    return chunk;
}

bool AudioEngine::preloadEffect(const std::string& file) {
    preloaded_.push_back(file);
    return chunkFor(file) != nullptr;
}

int AudioEngine::playEffect(const std::string& file) {
    played_.push_back(file);
    Mix_Chunk* chunk = chunkFor(file);
    // An effect asked for while paused is dropped, not queued, though its chunk is already decoded
    // for later.
    if (!chunk || paused_) {
        return -1;
    }
    return Mix_PlayChannel(-1, chunk, 0);
}

void AudioEngine::setEffectsVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) {
        Mix_Volume(-1, static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
    }
}

void AudioEngine::pauseAll() {
    paused_ = true;
    if (open_) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    }
}

void AudioEngine::resumeAll() {
    paused_ = false;
    if (open_) {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

} // namespace rl
