#pragma once

#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace rl {

// Sound effects over SDL_mixer. The audio device opens on first use; when it cannot
// (no device, or output switched off for headless runs) the engine stays silent but still
// records every play request, so tests can check what would have been heard.
// Main thread only.
class AudioEngine {
public:
    static AudioEngine* getInstance();

    // False closes the device and keeps it closed (headless runs and tests); true lets the
    // next sound open it again.
    void setOutputEnabled(bool enabled);
    bool isOutputOpen() const { return open_; }

    // Decodes the effect now so the first play does not stall. False when it cannot be
    // loaded (missing or broken file, or no device); the request is remembered either way.
    bool preloadEffect(const std::string& file);
    // Channel it plays on, or -1 when silent.
    int playEffect(const std::string& file);
    void setEffectsVolume(float volume); // 0..1
    float getEffectsVolume() const { return volume_; }
    void pauseAll();
    void resumeAll();
    bool isPaused() const { return paused_; }

    const std::vector<std::string>& getPlayedEffects() const { return played_; }
    void clearPlayedEffects() { played_.clear(); }
    const std::vector<std::string>& getPreloadedEffects() const { return preloaded_; }

    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

private:
    AudioEngine() = default;
    bool ensureOpen();
    Mix_Chunk* chunkFor(const std::string& file);

    bool outputEnabled_ = true;
    bool triedOpen_ = false;
    bool open_ = false;
    bool paused_ = false;
    float volume_ = 1.0f;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<std::string> played_;
    std::vector<std::string> preloaded_;
};

} // namespace rl
