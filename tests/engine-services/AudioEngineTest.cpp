/*
 * Exercises the shared AudioEngine with output off and with output on. The fixture points
 * FileUtils at a temporary folder holding one silent WAV; both objects are singletons, so TearDown
 * puts their settings back for the next test. Play requests are recorded whether or not a sound
 * comes out, so the tests check both the returned ids and the recorded list.
 */
#include "engine/AudioEngine.h"
#include "TempDir.h"
#include "TestImages.h"
#include "engine/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace rl {
namespace {

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = *FileUtils::getInstance();
        FileUtils::getInstance()->setAssetRoot(dir_.path());
        FileUtils::getInstance()->setSearchPaths({"sounds"});
        ASSERT_TRUE(test::writeSilentWav(dir_.file("sounds/click.wav")));
        audio_->clearPlayedEffects();
    }
    void TearDown() override {
        audio_->setOutputEnabled(false);
        audio_->resumeAll();
        audio_->setEffectsVolume(1);
        *FileUtils::getInstance() = saved_;
    }

    test::TempDir dir_;
    FileUtils saved_ = *FileUtils::getInstance();
    AudioEngine* audio_ = AudioEngine::getInstance();
};

TEST_F(AudioEngineTest, WithoutOutputItIsSilentButRecordsEveryRequest) {
    audio_->setOutputEnabled(false);
    EXPECT_FALSE(audio_->preloadEffect("click.wav"));
    EXPECT_EQ(audio_->playEffect("click.wav"), -1);
    EXPECT_EQ(audio_->playEffect("missing.mp3"), -1);
    audio_->pauseAll();
    EXPECT_TRUE(audio_->isPaused());
    EXPECT_EQ(audio_->playEffect("click.wav"), -1);
    EXPECT_FALSE(audio_->isOutputOpen());
    EXPECT_EQ(audio_->getPlayedEffects(),
              (std::vector<std::string>{"click.wav", "missing.mp3", "click.wav"}));
    audio_->clearPlayedEffects();
    EXPECT_TRUE(audio_->getPlayedEffects().empty());
}

TEST_F(AudioEngineTest, DummyDevicePlaysDecodedEffects) {
    // The last argument 0 keeps a driver already chosen in the environment; otherwise SDL's dummy
    // driver lets the device open without sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    audio_->setOutputEnabled(true);
    ASSERT_TRUE(audio_->preloadEffect("click.wav"));
    EXPECT_TRUE(audio_->isOutputOpen());
    EXPECT_FALSE(audio_->preloadEffect("missing.mp3"));
    EXPECT_GE(audio_->playEffect("click.wav"), 0);
    // Volume is capped at 1, so 1.5 reads back as 1.0.
    audio_->setEffectsVolume(1.5f);
    EXPECT_FLOAT_EQ(audio_->getEffectsVolume(), 1.0f);
    audio_->setEffectsVolume(0.25f);
    EXPECT_FLOAT_EQ(audio_->getEffectsVolume(), 0.25f);
    audio_->pauseAll();
    EXPECT_EQ(audio_->playEffect("click.wav"), -1); // paused: recorded, not played
    audio_->resumeAll();
    // Only the two playEffect calls count; the preloads of click.wav and missing.mp3 are not
    // recorded.
    EXPECT_EQ(audio_->getPlayedEffects().size(), 2u);
}

} // namespace
} // namespace rl
