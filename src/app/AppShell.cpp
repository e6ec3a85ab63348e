#include "app/AppShell.h"

#include "app/RecordFile.h"
#include "data/UserModel.h"

#include "app/ScriptInput.h"

#include "ai/AIRobot.h"
#include "app/IdleWait.h"
#include "app/PointerCursor.h"
#include "app/WindowIcon.h"
#include "app/WindowPlacement.h"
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
#include <optional>
#include <unistd.h>
#include <vector>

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

// Each display's usable area (without panels and docks), for putting a remembered window back.
std::vector<ScreenRect> usableDisplays() {
    std::vector<ScreenRect> displays;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) {
            displays.push_back({r.x, r.y, r.w, r.h});
        }
    }
    return displays;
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
    // The store comes first: it remembers where the window was.
    auto* files = FileUtils::getInstance();
    files->setAssetRoot(platform::resolveAssetRoot(options_.assets));
    files->setWritablePath(options_.dataDir);
    ENGINE_LOG("assets: %s, data: %s", files->getAssetRoot().c_str(),
               files->getWritablePath().c_str());
    UserDefault::destroyInstance();

    if (options_.headless) {
        // --window picks the target's size, and with it the layout.
        renderer_ = options_.windowWidth > 0 && options_.windowHeight > 0
                        ? SdlRenderer::createOffscreen(options_.windowWidth, options_.windowHeight)
                        : SdlRenderer::createOffscreen();
    } else {
        openWindow();
    }
    if (!renderer_) {
        std::fprintf(stderr, "riverline: cannot create the %s: %s\n",
                     options_.headless ? "offscreen target" : "window", SDL_GetError());
        return false;
    }
    renderer_->setKeepLastFrame(!options_.script.empty() || !options_.screenshot.empty());
    AudioEngine::getInstance()->setOutputEnabled(!options_.headless);
    Application::getInstance()->setRecordOnly(options_.headless);

    auto* director = Director::getInstance();
    director->setFrameSize(float(renderer_->getOutputWidth()), float(renderer_->getOutputHeight()));
    director->setRenderer(renderer_.get());
    // A window keeps showing its last frame, so an unchanged frame is not drawn again.
    director->setSkipUnchangedFrames(!options_.headless);
    delegate_ = std::make_unique<AppDelegate>();
    if (recordToOpen_) {
        delegate_->openRecordOnMenu(*recordToOpen_);
    }
    if (!delegate_->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "riverline: the game did not start\n");
        return false;
    }
    if (options_.enginePath) {
        // Kept with the settings, as a choice made on the settings screen would be.
        UserModel* model = UserModel::getInstance();
        model->setEnginePath(*options_.enginePath);
        model->commitSetting();
    }
    lastTicks_ = SDL_GetTicks64();
    return true;
}

// The window opens where it was when the game last closed, fitted to the displays there are
// now, unless --window asks for a size (then it opens centred and is not remembered).
void AppShell::openWindow() {
    int w = options_.windowWidth, h = options_.windowHeight;
    std::optional<WindowGeometry> stored;
    rememberWindow_ = w == 0;
    if (rememberWindow_) {
        stored = window_placement::load(*UserDefault::getInstance());
    }
    std::optional<std::pair<int, int>> position;
    if (stored) {
        *stored = window_placement::fitToDisplays(*stored, usableDisplays());
        w = stored->rect.w;
        h = stored->rect.h;
        position = std::make_pair(stored->rect.x, stored->rect.y);
    } else if (w == 0) {
        defaultWindowSize(w, h);
    }
    renderer_ = SdlRenderer::createWindow("Riverline", w, h, position);
    if (!renderer_) {
        return;
    }
    SDL_Window* window = renderer_->getWindow();
    setWindowIcon(window);
    cursor_ = std::make_unique<PointerCursor>();
    noteWindowPlace();
    if (stored && stored->fullscreen) {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else if (stored && stored->maximized) {
        SDL_MaximizeWindow(window);
    }
}

// The normal rectangle is what is remembered: a maximised or full-screen window keeps the
// one it had before.
void AppShell::noteWindowPlace() {
    SDL_Window* window = renderer_ ? renderer_->getWindow() : nullptr;
    if (window == nullptr) {
        return;
    }
    const Uint32 flags = SDL_GetWindowFlags(window);
    if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0) {
        return;
    }
    ScreenRect& r = normalWindow_;
    SDL_GetWindowPosition(window, &r.x, &r.y);
    SDL_GetWindowSize(window, &r.w, &r.h);
}

void AppShell::rememberWindow() {
    SDL_Window* window = renderer_ ? renderer_->getWindow() : nullptr;
    if (window == nullptr || !rememberWindow_ || normalWindow_.w <= 0) {
        return;
    }
    const Uint32 flags = SDL_GetWindowFlags(window);
    const WindowGeometry geometry{normalWindow_, (flags & SDL_WINDOW_MAXIMIZED) != 0,
                                  (flags & SDL_WINDOW_FULLSCREEN) != 0};
    if (!window_placement::save(*UserDefault::getInstance(), geometry)) {
        ENGINE_LOG("the window's place could not be stored: %s",
                   UserDefault::getInstance()->getLastWriteError().c_str());
    }
}

void AppShell::toggleFullscreen() {
    SDL_Window* window = renderer_ ? renderer_->getWindow() : nullptr;
    if (window == nullptr) {
        return;
    }
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        ENGINE_LOG("full screen could not be toggled: %s", SDL_GetError());
    }
}

void AppShell::tearDown() {
    rememberWindow();
    auto* director = Director::getInstance();
    TextureCache::getInstance()->cancelPendingCallbacks();
    director->reset();
    // Dropping the scenes stopped every robot; a worker still finishing its last search, and
    // a puzzle fetched ahead, must be done before the process-wide state is destroyed.
    AIRobot::waitForAllWorkers();
    puzzleprogress::waitForFetchesAhead();
    director->setRenderer(nullptr);
    delegate_.reset();
    cursor_.reset();
    renderer_.reset();
    AudioEngine::getInstance()->setOutputEnabled(false);
    if (sdlStarted_) {
        SDL_Quit();
        sdlStarted_ = false;
    }
}

bool AppShell::lockDataFolder() {
    dataLock_ = std::make_unique<platform::InstanceLock>(options_.dataDir);
    switch (dataLock_->state()) {
    case platform::InstanceLock::State::Held:
        return true;
    case platform::InstanceLock::State::Unavailable:
        // Nothing can be kept there anyway; the saves say so when they fail.
        ENGINE_LOG("no lock in the data folder %s", options_.dataDir.c_str());
        return true;
    case platform::InstanceLock::State::HeldByOther:
        break;
    }
    const std::string message = dataLock_->inUseMessage();
    std::fprintf(stderr, "riverline: %s\n", message.c_str());
    if (!options_.headless) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Riverline",
                                 ("Riverline is already running: " + message + ".").c_str(),
                                 nullptr);
    }
    return false;
}

int AppShell::runScript() {
    ScriptOutput output;
    scriptOut_ = output.stream();
    ScriptRunner script;
    bool ok = false;
    if (options_.script == "-") {
        ScriptInput input(STDIN_FILENO, stopSignals_ ? stopSignals_->fd() : -1);
        ok = script.runStream(input, "stdin", *this);
    } else {
        ok = script.load(options_.script) && script.run(*this);
    }
    scriptOut_ = nullptr;
    if (stopSignals_ && stopSignals_->caught() != 0) {
        const int signal = stopSignals_->caught();
        std::fprintf(stderr, "riverline: the script was interrupted by %s\n",
                     stopSignalName(signal));
        return 128 + signal;
    }
    if (!ok) {
        std::fprintf(stderr, "riverline: %s\n", script.error().c_str());
        return script.exitCode();
    }
    // Headless, the script is the whole run; in a window the game goes on.
    if (!script.quitRequested() && !options_.headless) {
        runUntilEnd();
    }
    return 0;
}

int AppShell::run() {
    // The asset root is checked before anything starts; setUp then uses this very folder.
    options_.assets = platform::resolveAssetRoot(options_.assets);
    if (const std::string missing = missingAsset(options_.assets); !missing.empty()) {
        std::fprintf(stderr, "riverline: no game assets in %s (%s is missing)\n",
                     options_.assets.c_str(), missing.c_str());
        return 2;
    }
    if (options_.headless) {
        // Before any thread starts, so that every thread leaves the stop signals to it; SDL
        // must not catch them either. From here on a stop signal ends the run cleanly.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        stopSignals_ = std::make_unique<StopSignals>();
    }
    // A record to open is read before anything starts: a bad one ends the run at once.
    std::optional<notation::GameRecord> record;
    if (!options_.open.empty()) {
        std::string error;
        record.emplace();
        if (!readRecordFile(options_.open, *record, error)) {
            std::fprintf(stderr, "riverline: %s\n", error.c_str());
            return 2;
        }
    }
    options_.dataDir = platform::resolveDataDir(options_.dataDir);
    if (!lockDataFolder()) {
        return 1;
    }
    recordToOpen_ = std::move(record);
    if (!setUp()) {
        return 1;
    }
    int code = options_.script.empty() ? (runUntilEnd(), 0) : runScript();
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
    // A save that failed (and was not made good by a later one) is not a clean end.
    if (const std::string& error = UserDefault::getInstance()->getLastWriteError();
        !error.empty()) {
        std::fprintf(stderr, "riverline: the game could not be saved: %s\n", error.c_str());
        code = code == 0 ? 1 : code;
    }
    return code;
}

void AppShell::runUntilEnd() {
    // Left to itself (no script pacing it), a window sleeps while nothing changes.
    restAllowed_ = !options_.headless;
    while (!hasEnded() && !frameLimitReached()) {
        frame(frameInterval());
    }
    restAllowed_ = false;
}

double AppShell::restSeconds() const {
    if (!restAllowed_) {
        return 0;
    }
    if (background_) {
        return kLongestRestSeconds;
    }
    auto* director = Director::getInstance();
    FrameActivity activity;
    activity.drew = director->didDrawLastFrame() || director->getTotalFrames() == 0;
    activity.perFrameWork = director->getScheduler()->hasPerFrameWork();
    activity.nextTimer = director->getScheduler()->timeUntilNextTimer();
    activity.pendingLoads = TextureCache::getInstance()->pendingRequests();
    return idleWait(activity);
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
        if (stopSignals_ && stopSignals_->caught() != 0) {
            quit_ = true;
            return;
        }
        // Headless frames run far faster than real time; waiting for the image loader keeps
        // what a frame shows the same on every machine (a window's loader keeps up anyway).
        TextureCache::getInstance()->waitForLoader();
        director->step(dt);
        return;
    }
    // At rest (the last frame drew nothing new) the window sleeps on its events until the
    // next timer is due; see IdleWait.h.
    const double rest = restSeconds();
    if (rest > 0) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(rest * 1000))) != 0) {
            handleEvent(event);
        }
    }
    pollEvents();
    // A window runs in real time: dt is the time since the last frame (at most 0.1 s, or
    // the rest just slept, so a stall does not jump the game ahead), and frames are paced
    // to the interval.
    const float longest = std::max(0.1f, float(rest) + 0.1f);
    uint64_t now = SDL_GetTicks64();
    float elapsed = std::clamp(float(now - lastTicks_) / 1000.0f, 0.0f, longest);
    float interval = director->getAnimationInterval();
    if (elapsed < interval) {
        SDL_Delay(static_cast<Uint32>(std::lround((interval - elapsed) * 1000)));
        now = SDL_GetTicks64();
        elapsed = std::clamp(float(now - lastTicks_) / 1000.0f, 0.0f, longest);
    }
    lastTicks_ = now;
    if (background_) {
        return;
    }
    director->step(elapsed);
    if (cursor_) {
        cursor_->show(director->getPointerShape());
    }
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
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) {
        if (event.key.repeat == 0) {
            toggleFullscreen();
        }
        return;
    }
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
        case SDL_WINDOWEVENT_MOVED:
            noteWindowPlace();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            noteWindowPlace();
            delegate_->applicationDidChangeFrameSize(
                {float(renderer_->getOutputWidth()), float(renderer_->getOutputHeight())});
            Director::getInstance()->requestRedraw();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            Director::getInstance()->requestRedraw();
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

void AppShell::drag(Vec2 from, Vec2 to) {
    constexpr int kSteps = 8;
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouchBegan(InputMapper::kMouseTouch, from);
    for (int step = 1; step <= kSteps; ++step) {
        const Vec2 at = from + (to - from) * (float(step) / kSteps);
        dispatcher->dispatchMouseMove(at);
        dispatcher->dispatchTouchMoved(InputMapper::kMouseTouch, at);
        runFrames(1);
    }
    dispatcher->dispatchTouchEnded(InputMapper::kMouseTouch, to);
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

void AppShell::pressKey(int key, unsigned modifiers) {
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchKeyPressed(EventKeyboard::KeyCode(key), modifiers);
    dispatcher->dispatchKeyReleased(EventKeyboard::KeyCode(key), modifiers);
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
