#include "app/AppShell.h"

#include "ai/AIRobot.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventKeyboard.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/SceneQuery.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "game/PuzzleProgress.h"
#include "log/Log.h"
#include "platform/AppPaths.h"
#include "scenes/BoardOnScreen.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace rl::app {

namespace {

// What every start reads first: the interface font and the first screen's button frame. A
// folder without them is not an asset root (a mistyped --assets, an incomplete install).
// Returns the first one missing under `root`, or an empty string.
std::string missingAsset(const std::string& root) {
    for (const char* name : {"fonts/arial.ttf", "image/ui/button_frame_1.png"}) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(std::filesystem::path(root) / name, error)) {
            return name;
        }
    }
    return {};
}

// Portrait 9:16 at 90 % of the display's usable height, narrowed to 90 % of its width on a
// display too narrow for that.
void defaultWindowSize(int& w, int& h) {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0 || usable.w <= 0) {
        usable = {0, 0, 1280, 1024};
    }
    h = static_cast<int>(usable.h * 0.9);
    w = h * 9 / 16;
    if (w > usable.w * 0.9) {
        w = static_cast<int>(usable.w * 0.9);
        h = w * 16 / 9;
    }
}

// The window draws with SDL's software renderer straight into the window's own pixels. A
// 2D board redrawn at 60 frames per second is cheap on the processor, while SDL's default
// (an OpenGL renderer, or a window surface built on one) loads the GL driver, which on a
// machine without a GPU (Mesa's llvmpipe under Xvfb) adds about 80 MB of resident memory.
// Both are defaults only: SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION in the
// environment still choose.
void preferSoftwareWindow() {
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
}

// While a script runs, its answers (fen) own standard output: anything else the process
// writes there (an engine's report line) goes to standard error instead.
class ScriptOutput {
public:
    ScriptOutput() {
        std::fflush(stdout);
        const int answers = dup(STDOUT_FILENO);
        if (answers >= 0) {
            out_ = fdopen(answers, "w");
            dup2(STDERR_FILENO, STDOUT_FILENO);
        }
    }
    ~ScriptOutput() {
        if (out_ != nullptr) {
            std::fflush(stdout);
            std::fflush(out_);
            dup2(fileno(out_), STDOUT_FILENO);
            std::fclose(out_);
        }
    }
    ScriptOutput(const ScriptOutput&) = delete;
    ScriptOutput& operator=(const ScriptOutput&) = delete;
    std::FILE* stream() const { return out_; }

private:
    std::FILE* out_ = nullptr;
};

} // namespace

AppShell::AppShell(AppOptions options)
    : options_(std::move(options)),
      input_([this](float x, float y) { return windowToDesign(x, y); },
             [this] {
                 int w = 1, h = 1;
                 SDL_GetWindowSize(renderer_->getWindow(), &w, &h);
                 return Size(float(w), float(h));
             }) {}

AppShell::~AppShell() {
    tearDown();
}

bool AppShell::setUp() {
    log::setVerbose(options_.verbose);
    if (!options_.headless) {
        preferSoftwareWindow();
    }
    Uint32 subsystems = SDL_INIT_EVENTS | (options_.headless ? 0 : SDL_INIT_VIDEO);
    if (SDL_Init(subsystems) != 0) {
        std::fprintf(stderr, "riverline: SDL start-up failed: %s\n", SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    if (options_.headless) {
        renderer_ = SdlRenderer::createOffscreen();
    } else {
        int w = options_.windowWidth, h = options_.windowHeight;
        if (w == 0) {
            defaultWindowSize(w, h);
        }
        renderer_ = SdlRenderer::createWindow("Riverline", w, h);
    }
    if (!renderer_) {
        std::fprintf(stderr, "riverline: cannot create the %s: %s\n",
                     options_.headless ? "offscreen target" : "window", SDL_GetError());
        return false;
    }
    renderer_->setKeepLastFrame(!options_.script.empty() || !options_.screenshot.empty());

    auto* files = FileUtils::getInstance();
    files->setAssetRoot(platform::resolveAssetRoot(options_.assets));
    files->setWritablePath(platform::resolveDataDir(options_.dataDir));
    ENGINE_LOG("assets: %s, data: %s", files->getAssetRoot().c_str(),
               files->getWritablePath().c_str());
    UserDefault::destroyInstance();
    AudioEngine::getInstance()->setOutputEnabled(!options_.headless);
    Application::getInstance()->setRecordOnly(options_.headless);

    auto* director = Director::getInstance();
    director->setFrameSize(float(renderer_->getOutputWidth()), float(renderer_->getOutputHeight()));
    director->setRenderer(renderer_.get());
    delegate_ = std::make_unique<AppDelegate>();
    if (!delegate_->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "riverline: the game did not start\n");
        return false;
    }
    lastTicks_ = SDL_GetTicks64();
    return true;
}

void AppShell::tearDown() {
    auto* director = Director::getInstance();
    TextureCache::getInstance()->cancelPendingCallbacks();
    director->reset();
    // Dropping the scenes stopped every robot; a worker still finishing its last search, and
    // a puzzle fetched ahead, must be done before the process-wide state is destroyed.
    AIRobot::waitForAllWorkers();
    puzzleprogress::waitForFetchesAhead();
    director->setRenderer(nullptr);
    delegate_.reset();
    renderer_.reset();
    AudioEngine::getInstance()->setOutputEnabled(false);
    if (sdlStarted_) {
        SDL_Quit();
        sdlStarted_ = false;
    }
}

int AppShell::run() {
    // The asset root is checked before anything starts; setUp then uses this very folder.
    options_.assets = platform::resolveAssetRoot(options_.assets);
    if (const std::string missing = missingAsset(options_.assets); !missing.empty()) {
        std::fprintf(stderr, "riverline: no game assets in %s (%s is missing)\n",
                     options_.assets.c_str(), missing.c_str());
        return 2;
    }
    if (!setUp()) {
        return 1;
    }
    int code = 0;
    if (!options_.script.empty()) {
        ScriptOutput output;
        scriptOut_ = output.stream();
        ScriptRunner script;
        const bool ok = options_.script == "-" ? script.runStream(std::cin, "stdin", *this)
                                               : script.load(options_.script) && script.run(*this);
        scriptOut_ = nullptr;
        if (!ok) {
            std::fprintf(stderr, "riverline: %s\n", script.error().c_str());
            code = script.exitCode();
        }
        // Headless, the script is the whole run; in a window the game goes on.
        if (code == 0 && !script.quitRequested() && !options_.headless) {
            runUntilEnd();
        }
    } else {
        runUntilEnd();
    }
    if (!options_.screenshot.empty() && !screenshot(options_.screenshot)) {
        std::fprintf(stderr, "riverline: cannot write the screenshot %s\n",
                     options_.screenshot.c_str());
        code = code == 0 ? 1 : code;
    }
    // Closing the window counts as leaving the game: it saves as on going to the background.
    // (Closing is also what ends the run, so it must not be checked with hasEnded().)
    if (!background_ && delegate_) {
        delegate_->applicationDidEnterBackground();
    }
    return code;
}

void AppShell::runUntilEnd() {
    while (!hasEnded() && !frameLimitReached()) {
        frame(frameInterval());
    }
}

bool AppShell::frameLimitReached() const {
    return options_.frames >= 0 &&
           Director::getInstance()->getTotalFrames() >= uint64_t(options_.frames);
}

bool AppShell::hasEnded() const {
    return quit_ || Director::getInstance()->isEnded();
}

float AppShell::frameInterval() const {
    return Director::getInstance()->getAnimationInterval();
}

void AppShell::runFrames(int n) {
    for (int i = 0; i < n && !hasEnded() && !frameLimitReached(); ++i) {
        frame(frameInterval());
    }
}

void AppShell::frame(float dt) {
    auto* director = Director::getInstance();
    if (options_.headless) {
        // Headless frames run far faster than real time; waiting for the image loader keeps
        // what a frame shows the same on every machine (a window's loader keeps up anyway).
        TextureCache::getInstance()->waitForLoader();
        director->step(dt);
        return;
    }
    pollEvents();
    // A window runs in real time: dt is the time since the last frame (at most 0.1 s,
    // so a stall does not jump the game ahead), and frames are paced to the interval.
    uint64_t now = SDL_GetTicks64();
    float elapsed = std::clamp(float(now - lastTicks_) / 1000.0f, 0.0f, 0.1f);
    float interval = director->getAnimationInterval();
    if (elapsed < interval) {
        SDL_Delay(static_cast<Uint32>(std::lround((interval - elapsed) * 1000)));
        now = SDL_GetTicks64();
        elapsed = std::clamp(float(now - lastTicks_) / 1000.0f, 0.0f, 0.1f);
    }
    lastTicks_ = now;
    if (background_) {
        return;
    }
    director->step(elapsed);
}

void AppShell::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handleEvent(event);
    }
}

Vec2 AppShell::windowToDesign(float x, float y) const {
    // Window points → drawable pixels (they differ on high-density displays).
    int ww = 1, wh = 1;
    SDL_GetWindowSize(renderer_->getWindow(), &ww, &wh);
    float sx = float(renderer_->getOutputWidth()) / float(std::max(ww, 1));
    float sy = float(renderer_->getOutputHeight()) / float(std::max(wh, 1));
    return Director::getInstance()->frameToDesign({x * sx, y * sy});
}

void AppShell::handleEvent(const SDL_Event& event) {
    if (input_.handle(event, *Director::getInstance()->getEventDispatcher())) {
        return;
    }
    switch (event.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        enterBackground();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        enterForeground();
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
            enterForeground();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            delegate_->applicationDidChangeFrameSize(
                {float(renderer_->getOutputWidth()), float(renderer_->getOutputHeight())});
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void AppShell::tap(Vec2 design) {
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouchBegan(InputMapper::kMouseTouch, design);
    dispatcher->dispatchTouchEnded(InputMapper::kMouseTouch, design);
}

bool AppShell::findText(const std::string& text, Vec2& design) {
    Node* node = scene_query::topmostWithText(Director::getInstance()->getRunningScene(), text);
    if (node) {
        design = scene_query::worldCenter(node);
    }
    return node != nullptr;
}

bool AppShell::findName(const std::string& name, Vec2& design) {
    std::vector<Node*> shown =
        scene_query::findAll(Director::getInstance()->getRunningScene(), [&](Node* node) {
            return node->getName() == name && scene_query::isShown(node);
        });
    if (!shown.empty()) {
        design = scene_query::worldCenter(shown.back());
    }
    return !shown.empty();
}

BoardOnScreen* AppShell::boardOnScreen() {
    BoardOnScreen* found = nullptr;
    scene_query::walk(Director::getInstance()->getRunningScene(), [&](Node* node) {
        if (auto* board = dynamic_cast<BoardOnScreen*>(node); board && scene_query::isShown(node)) {
            found = board;
        }
    });
    return found;
}

void AppShell::printLine(const std::string& line) {
    std::FILE* out = scriptOut_ != nullptr ? scriptOut_ : stdout;
    std::fputs(line.c_str(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

bool AppShell::findImage(const std::string& name, Vec2& design) {
    Node* node = scene_query::topmostWithImage(Director::getInstance()->getRunningScene(), name);
    if (node) {
        design = scene_query::worldCenter(node);
    }
    return node != nullptr;
}

void AppShell::pressBack() {
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchKeyPressed(EventKeyboard::KeyCode::KEY_BACK);
    dispatcher->dispatchKeyReleased(EventKeyboard::KeyCode::KEY_BACK);
}

void AppShell::pressHint() {
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchKeyPressed(EventKeyboard::KeyCode::KEY_H);
    dispatcher->dispatchKeyReleased(EventKeyboard::KeyCode::KEY_H);
}

void AppShell::enterBackground() {
    if (!background_) {
        background_ = true;
        delegate_->applicationDidEnterBackground();
    }
}

void AppShell::enterForeground() {
    if (background_) {
        background_ = false;
        delegate_->applicationWillEnterForeground();
    }
}

bool AppShell::screenshot(const std::string& path) {
    if (Director::getInstance()->getTotalFrames() == 0) {
        frame(frameInterval()); // nothing drawn yet
    }
    return renderer_->saveScreenshot(path);
}

} // namespace rl::app
