/*
 * Puts the engine's shared singletons into a known state for one test and lets the test drive them
 * step by step. The constructor saves the FileUtils paths, start() points them at this object's
 * folders and gives the director an offscreen renderer, and the destructor stops the engine before
 * restoring them. A test sends input through the dispatcher, steps the director with frames() or
 * advance(), then searches the running scene or reads pixels. Because the state is shared, two of
 * these objects alive at once would overwrite each other's set-up.
 */
#include "HeadlessApp.h"

#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/EventKeyboard.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/SceneQuery.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "platform/AssetPaths.h"

#include <cmath>

namespace rl::test {

namespace {
constexpr float kDesignWidth = 1440;
constexpr float kDesignHeight = 2560;
constexpr float kFrameInterval = 1.0f / 60;
} // namespace

HeadlessApp::HeadlessApp() : HeadlessApp(Options{}) {}

HeadlessApp::HeadlessApp(Options options) : options_(std::move(options)), data_("riverline-data") {
    auto* files = FileUtils::getInstance();
    savedAssetRoot_ = files->getAssetRoot();
    savedSearchPaths_ = files->getSearchPaths();
    savedWritable_ = files->getWritablePath();
    assetRoot_ = options_.assetRoot.empty() ? RIVERLINE_ASSET_DIR : options_.assetRoot;
    // Made before start() so that lines logged during start-up are captured too; relaunch() keeps
    // the same capture and its earlier lines.
    capture_ = std::make_unique<log::Capture>();
    start();
}

// The body runs before the members are destroyed, so FileUtils gets its old writable path back
// before data_ removes the temporary folder.
HeadlessApp::~HeadlessApp() {
    stop();
    auto* files = FileUtils::getInstance();
    files->setAssetRoot(savedAssetRoot_);
    files->setSearchPaths(savedSearchPaths_);
    files->setWritablePath(savedWritable_);
}

void HeadlessApp::start() {
    auto* files = FileUtils::getInstance();
    files->setAssetRoot(assetRoot_);
    files->setSearchPaths(platform::assetSearchPaths());
    files->setWritablePath(data_.path());
    // Drops an instance left by earlier code, so that the next one is created with the writable
    // path set just above.
    UserDefault::destroyInstance();
    AudioEngine::getInstance()->setOutputEnabled(false);
    AudioEngine::getInstance()->clearPlayedEffects();
    AudioEngine::getInstance()->resumeAll();
    Application::getInstance()->setRecordOnly(true);
    Application::getInstance()->clearOpenedURLs();

    renderer_ = SdlRenderer::createOffscreen(options_.width, options_.height);
    auto* director = Director::getInstance();
    director->reset();
    director->setAnimationInterval(kFrameInterval);
    director->setFrameSize(float(options_.width), float(options_.height));
    // At the default 720×1280 target the scale is 720 / 1440 = 0.5, and 2560 * 0.5 = 1280 fills
    // the height exactly.
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::FIXED_WIDTH);
    // The director gets a plain pointer while renderer_ keeps ownership, which is why stop()
    // clears it before the renderer is destroyed.
    director->setRenderer(renderer_.get());
}

// Pending image callbacks belong to the scenes being dropped, so they go first; the
// textures go before the renderer that holds their uploads.
void HeadlessApp::stop() {
    auto* director = Director::getInstance();
    TextureCache::getInstance()->cancelPendingCallbacks();
    director->reset();
    director->setRenderer(nullptr);
    TextureCache::getInstance()->removeAllTextures();
    renderer_.reset();
    UserDefault::destroyInstance();
}

// Options, data folder and log capture survive; node and scene pointers taken before the call may
// dangle afterwards.
void HeadlessApp::relaunch() {
    stop();
    start();
}

float HeadlessApp::frameInterval() const {
    return Director::getInstance()->getAnimationInterval();
}

void HeadlessApp::frames(int n) {
    for (int i = 0; i < n; ++i) {
        Director::getInstance()->step(frameInterval());
    }
}

void HeadlessApp::advance(float seconds) {
    if (seconds > 0) {
        // The small subtraction stops rounding noise from adding a frame: 0.5 s at 1/60 is 30
        // frames even if the division gives 30.000002. A part frame counts as whole, so 0.01 s
        // (0.6 of a frame) runs one.
        frames(std::max(1, static_cast<int>(std::ceil(seconds / frameInterval() - 1e-4))));
    }
}

void HeadlessApp::runScene(Scene* scene) {
    auto* director = Director::getInstance();
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    // The director applies a scene change while stepping, so one frame makes the new scene the
    // running one before the caller looks at it.
    frames(1);
}

Scene* HeadlessApp::scene() const {
    return Director::getInstance()->getRunningScene();
}

void HeadlessApp::touchDown(Vec2 design, int id) {
    Director::getInstance()->getEventDispatcher()->dispatchTouchBegan(id, design);
}

void HeadlessApp::touchMove(Vec2 design, int id) {
    Director::getInstance()->getEventDispatcher()->dispatchTouchMoved(id, design);
}

void HeadlessApp::touchUp(Vec2 design, int id) {
    Director::getInstance()->getEventDispatcher()->dispatchTouchEnded(id, design);
}

void HeadlessApp::tap(Vec2 design) {
    touchDown(design);
    touchUp(design);
}

void HeadlessApp::tap(const Node* node) {
    if (!node) {
        // ADD_FAILURE marks the test as failed without ending it, so the statements after the tap
        // still run.
        ADD_FAILURE() << "tap on a node that was not found";
        return;
    }
    tap(scene_query::worldCenter(node));
}

void HeadlessApp::back() {
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchKeyPressed(EventKeyboard::KeyCode::KEY_BACK);
    dispatcher->dispatchKeyReleased(EventKeyboard::KeyCode::KEY_BACK);
}

Node* HeadlessApp::findByName(const std::string& name) const {
    return scene_query::findByName(scene(), name);
}

Node* HeadlessApp::findByTag(int tag) const {
    return scene_query::findByTag(scene(), tag);
}

Node* HeadlessApp::findByText(const std::string& text) const {
    return scene_query::topmostWithText(scene(), text);
}

Node* HeadlessApp::findByImage(const std::string& image) const {
    return scene_query::topmostWithImage(scene(), image);
}

std::vector<std::string> HeadlessApp::shownTexts() const {
    std::vector<std::string> texts;
    scene_query::walk(scene(), [&](Node* node) {
        std::string text = scene_query::shownText(node);
        if (!text.empty() && scene_query::isShown(node)) {
            texts.push_back(text);
        }
    });
    return texts;
}

bool HeadlessApp::screenshot(const std::string& path) const {
    return renderer_->saveScreenshot(path);
}

Color4B HeadlessApp::pixel(int x, int y) const {
    return renderer_->readPixel(x, y);
}

Color4B HeadlessApp::pixelAtDesign(Vec2 design) const {
    // floor picks the pixel that contains the point: at scale 0.5, design x 21 becomes 10.5 and
    // reads column 10. Design x 1440 becomes 720, one past the last column of the default target.
    Vec2 p = Director::getInstance()->designToFrame(design);
    return renderer_->readPixel(static_cast<int>(std::floor(p.x)),
                                static_cast<int>(std::floor(p.y)));
}

} // namespace rl::test
