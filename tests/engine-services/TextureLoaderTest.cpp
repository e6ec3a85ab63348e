/*
 * Tests synchronous and asynchronous loading through TextureCache, using a temporary folder with
 * two good images and two undecodable files. addImageAsync only queues a request; its callback
 * runs later, in processCompletions, and drain repeats waiting and processing until nothing is
 * pending. The cache and FileUtils are shared singletons, so the fixture empties the cache before
 * and after each test and restores FileUtils.
 */
#include "TempDir.h"
#include "TestImages.h"
#include "engine/FileUtils.h"
#include "engine/TextureCache.h"
#include "log/Log.h"

#include <gtest/gtest.h>

#include <map>

namespace rl {
namespace {

class TextureLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = *FileUtils::getInstance();
        FileUtils::getInstance()->setAssetRoot(dir_.path());
        FileUtils::getInstance()->setSearchPaths({"image", "image/ui"});
        // A texture cached earlier under the same name would be returned instead of the file
        // written below.
        cache_->removeAllTextures();
        ASSERT_TRUE(test::writeQuarteredPng(dir_.file("image/a.png"), 6, 4, {0, 0, 255, 255},
                                            {255, 0, 0, 255}));
        ASSERT_TRUE(test::writeSolidPng(dir_.file("image/ui/b.png"), 3, 5, {0, 255, 0, 255}));
        dir_.write("image/broken.png", "this is not a PNG file");
        dir_.write("image/empty.png", "");
    }
    void TearDown() override {
        // A callback still waiting holds references to locals of a test body that has already
        // ended, so it must be dropped.
        cache_->cancelPendingCallbacks();
        cache_->removeAllTextures();
        *FileUtils::getInstance() = saved_;
    }
    // Runs frames until every request has been answered, as the Director would.
    void drain() {
        // A callback may queue another request, so the count is read again after every round.
        while (cache_->pendingRequests() > 0) {
            cache_->waitForLoader();
            cache_->processCompletions();
        }
    }

    test::TempDir dir_;
    FileUtils saved_ = *FileUtils::getInstance();
    TextureCache* cache_ = TextureCache::getInstance();
};

TEST_F(TextureLoaderTest, EveryRequestGetsExactlyOneCallback) {
    struct Case {
        const char* file;
        int width; // 0: the callback gets null
    };
    const Case cases[] = {
        {"a.png", 6},       {"b.png", 3},      {"a.png", 6}, // the same file twice
        {"missing.png", 0}, {"broken.png", 0}, {"empty.png", 0}, {"image/ui/b.png", 3},
    };
    std::map<int, int> calls;
    std::map<int, Texture*> results;
    log::Capture capture;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        // i is captured by value because the callback runs after the loop has ended; calls and
        // results are shared by reference.
        cache_->addImageAsync(cases[i].file, [&, i](Texture* t) {
            ++calls[i];
            results[i] = t;
        });
    }
    EXPECT_EQ(cache_->pendingRequests(), int(std::size(cases)));
    EXPECT_TRUE(calls.empty()); // never from inside addImageAsync
    drain();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        // A missing callback shows up here as 0, since operator[] creates the absent entry.
        EXPECT_EQ(calls[i], 1) << cases[i].file;
        if (cases[i].width == 0) {
            EXPECT_EQ(results[i], nullptr) << cases[i].file;
        } else {
            ASSERT_NE(results[i], nullptr) << cases[i].file;
            EXPECT_EQ(results[i]->getWidth(), cases[i].width);
        }
    }
    EXPECT_EQ(results[0], results[2]); // one cached texture per file
    EXPECT_EQ(cache_->getTextureForKey("a.png"), results[0]);
    // The second colour given to writeQuarteredPng fills the top-left quarter, so (0, 0) is red
    // and the opposite corner of the 6 by 4 image, (5, 3), is blue.
    EXPECT_EQ(results[0]->getPixel(0, 0), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(results[0]->getPixel(5, 3), (Color4B{0, 0, 255, 255}));
    EXPECT_TRUE(capture.contains("missing.png"));
    EXPECT_TRUE(capture.contains("broken.png"));
    EXPECT_EQ(cache_->processCompletions(), 0);
}

TEST_F(TextureLoaderTest, ChainsStartedFromCallbacksRunToTheEnd) {
    // Two chains over one list, each callback starting the request two places on, as the
    // loading screens do; a missing name must not stall its chain.
    std::vector<std::string> names = {"a.png", "b.png", "missing.png", "broken.png",
                                      "a.png", "b.png", "b.png"};
    std::vector<int> seen(names.size(), 0);
    // The lambda calls itself through this variable, which must therefore live until drain has
    // returned.
    std::function<void(size_t)> load = [&](size_t index) {
        cache_->addImageAsync(names[index], [&, index](Texture*) {
            ++seen[index];
            if (index + 2 < names.size()) {
                load(index + 2);
            }
        });
    };
    // The first chain visits 0, 2, 4, 6 and the second 1, 3, 5, so together they cover the seven
    // names once each.
    load(0);
    load(1);
    drain();
    EXPECT_EQ(seen, std::vector<int>(names.size(), 1));
}

TEST_F(TextureLoaderTest, SyncLoadsShareTheCache) {
    Texture* a = cache_->addImage("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache_->addImage("a.png"), a);
    EXPECT_EQ(cache_->addImage("broken.png"), nullptr);
    EXPECT_EQ(cache_->addImage("missing.png"), nullptr);
    Texture* fromAsync = nullptr;
    cache_->addImageAsync("a.png", [&](Texture* t) { fromAsync = t; });
    drain();
    EXPECT_EQ(fromAsync, a);
}

TEST_F(TextureLoaderTest, RemovingUnusedTexturesKeepsTheOnesInUse) {
    // This counted reference is what marks a.png as in use; b.png is held by the cache alone and
    // is the one removed.
    Ptr<Texture> held(cache_->addImage("a.png"));
    ASSERT_TRUE(held);
    ASSERT_NE(cache_->addImage("b.png"), nullptr);
    EXPECT_EQ(cache_->removeUnusedTextures(), 1);
    EXPECT_EQ(cache_->getTextureForKey("a.png"), held.get());
    EXPECT_EQ(cache_->getTextureForKey("b.png"), nullptr);
    EXPECT_NE(cache_->addImage("b.png"), nullptr); // decoded again on request
}

TEST_F(TextureLoaderTest, CancelledCallbacksNeverRun) {
    int calls = 0;
    for (int i = 0; i < 5; ++i) {
        // Odd i asks for a.png and even i for missing.png, so two loads that would succeed and
        // three that would fail are cancelled.
        cache_->addImageAsync(i % 2 ? "a.png" : "missing.png", [&](Texture*) { ++calls; });
    }
    cache_->cancelPendingCallbacks();
    EXPECT_EQ(cache_->pendingRequests(), 0);
    EXPECT_EQ(cache_->processCompletions(), 0);
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace rl
