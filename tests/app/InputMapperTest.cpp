/*
 * Feeds hand-made SDL events to the input mapper and checks what arrives at listeners in a running
 * scene. The fixture attaches a touch and a key listener that write each call as a short text into
 * seen, so a test can compare the whole sequence at once. Tests of modifiers, hovering and the
 * wheel add a listener of their own with a separate list. Events go in through send, which passes
 * them to the mapper together with the director's dispatcher.
 */
#include "app/InputMapper.h"
#include "HeadlessApp.h"
#include "engine/Director.h"
#include "engine/EventKeyboard.h"
#include "engine/EventListener.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rl::app {
namespace {

// Window events reach the scene as touches in design coordinates and as the back key.
// The window is 360×640 points showing the 1440×2560 design: one point is four units,
// with y flipped.
class InputMapperTest : public ::testing::Test {
protected:
    // The scene has to run before the listeners are added, as they are attached to it.
    void SetUp() override {
        auto scene = Scene::create();
        app.runScene(scene);
        auto listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch* t, Event*) {
            record("began", t);
            return true;
        };
        listener->onTouchMoved = [this](Touch* t, Event*) { record("moved", t); };
        listener->onTouchEnded = [this](Touch* t, Event*) { record("ended", t); };
        auto keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](EventKeyboard::KeyCode k, Event*) {
            seen.push_back("press " + std::to_string(int(k)));
        };
        keys->onKeyReleased = [this](EventKeyboard::KeyCode k, Event*) {
            seen.push_back("release " + std::to_string(int(k)));
        };
        auto* dispatcher = Director::getInstance()->getEventDispatcher();
        dispatcher->addEventListenerWithSceneGraphPriority(listener, app.scene());
        dispatcher->addEventListenerWithSceneGraphPriority(keys, app.scene());
    }

    void record(const char* phase, Touch* t) {
        // The text is "phase id x,y", with the coordinates cut to whole numbers, as in "began 0
        // 360,1920".
        seen.push_back(std::string(phase) + " " + std::to_string(t->getID()) + " " +
                       std::to_string(int(t->getLocation().x)) + "," +
                       std::to_string(int(t->getLocation().y)));
    }

    // The result tells whether the mapper took the event. It can be true although no listener was
    // called, as for a mouse move with no button held.
    bool send(const SDL_Event& e) {
        return mapper.handle(e, *Director::getInstance()->getEventDispatcher());
    }
    static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the position has to go into the member that belongs to the
        // event's type; motion and button events lay out their fields differently.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            e.button.which = which;
        }
        return e;
    }
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        // SDL gives finger positions as fractions of the window from 0 to 1, not in points as for
        // the mouse.
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Scancode code, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        // Only the scancode is filled in. The symbol and the modifiers stay zero, and the shortcut
        // test sets them itself.
        e.key.keysym.scancode = code;
        e.key.repeat = repeat;
        return e;
    }

    test::HeadlessApp app;
    // The first function turns window points into design coordinates, and the second gives the
    // window's size, needed to turn a finger's fractions into points. The point 90,160 becomes 90
    // * 4 = 360 and 2560 - 160 * 4 = 1920.
    InputMapper mapper{[](float x, float y) { return Vec2(x * 4, 2560 - y * 4); },
                       [] { return Size(360, 640); }};
    std::vector<std::string> seen;
};

TEST_F(InputMapperTest, LeftMouseButtonIsTouchZeroInDesignCoordinates) {
    EXPECT_TRUE(send(mouse(SDL_MOUSEMOTION, 10, 10))); // no button held: nothing
    // The press starts touch 0, and the move and release continue it: 100,170 gives 400,1880 and
    // 100,180 gives 400,1840.
    send(mouse(SDL_MOUSEBUTTONDOWN, 90, 160));
    send(mouse(SDL_MOUSEMOTION, 100, 170));
    send(mouse(SDL_MOUSEBUTTONUP, 100, 180));
    EXPECT_EQ(seen, (std::vector<std::string>{"began 0 360,1920", "moved 0 400,1880",
                                              "ended 0 400,1840"}));
}

TEST_F(InputMapperTest, FingersGetTheirOwnTouchesAndSynthesizedMouseIsIgnored) {
    // The finger becomes touch 1, since 0 belongs to the mouse. Its fractions 0.25 and 0.5 of a
    // 360x640 window are the point 90,320, which is 360,1280 in the design.
    send(finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
    // SDL can repeat a finger's touch as a mouse event marked with this id. Handling it too would
    // start a second touch for the same finger.
    send(mouse(SDL_MOUSEBUTTONDOWN, 90, 320, SDL_TOUCH_MOUSEID));
    send(finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f));
    send(finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
    send(finger(SDL_FINGERUP, 78, 0.5f, 0.25f)); // never went down
    EXPECT_EQ(seen, (std::vector<std::string>{"began 1 360,1280", "moved 1 720,1280",
                                              "ended 1 720,1920"}));
}

TEST_F(InputMapperTest, EscapeBackspaceAndAndroidBackAreTheBackKey) {
    // All three keys must arrive as the same key code, 6, with one press and one release even
    // though the key repeats in between.
    for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_AC_BACK}) {
        seen.clear();
        send(key(SDL_KEYDOWN, code));
        send(key(SDL_KEYDOWN, code, true)); // auto-repeat: no second press
        send(key(SDL_KEYUP, code));
        EXPECT_EQ(seen, (std::vector<std::string>{"press 6", "release 6"})) << int(code);
    }
    seen.clear();
    // A letter let go without having been pressed reaches no listener.
    send(key(SDL_KEYUP, SDL_SCANCODE_A));
    EXPECT_TRUE(seen.empty());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // False leaves the event to the caller, which has to deal with quitting itself.
    EXPECT_FALSE(send(quit));
}

// Letters go by the symbol the layout prints, the other keys by position; each press
// carries the modifiers held. Only the arrows repeat while held.
TEST_F(InputMapperTest, ShortcutKeysCarryTheirModifiers) {
    // Joins the fixture's key listener instead of replacing it, and notes each press as
    // "key/modifiers".
    std::vector<std::string> presses;
    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&](EventKeyboard::KeyCode k, Event* e) {
        presses.push_back(std::to_string(int(k)) + "/" +
                          std::to_string(static_cast<EventKeyboard*>(e)->getModifiers()));
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        keys, app.scene());
    struct Case {
        SDL_Scancode code;
        SDL_Keycode sym;
        Uint16 mod;
        bool repeat;
        std::vector<std::string> expected;
    };
    const auto code = [](EventKeyboard::KeyCode k, unsigned mods) {
        return std::to_string(int(k)) + "/" + std::to_string(mods);
    };
    // Left and right modifier keys count as the same: right Ctrl with left Shift gives MOD_CTRL |
    // MOD_SHIFT. The held F gives nothing because its event is marked as a repeat, while the held
    // left arrow still gives a press. Caps Lock has no key code here, so it is dropped.
    const Case cases[] = {
        // Ctrl+Z where an AZERTY layout has Z on the W key.
        {SDL_SCANCODE_W, SDLK_z, KMOD_LCTRL, false,
         {code(EventKeyboard::letter('z'), EventKeyboard::MOD_CTRL)}},
        {SDL_SCANCODE_N, SDLK_n, KMOD_RCTRL | KMOD_LSHIFT, false,
         {code(EventKeyboard::letter('n'), EventKeyboard::MOD_CTRL | EventKeyboard::MOD_SHIFT)}},
        {SDL_SCANCODE_F, SDLK_f, KMOD_NONE, true, {}},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, true,
         {code(EventKeyboard::KeyCode::KEY_LEFT_ARROW, 0)}},
        {SDL_SCANCODE_HOME, SDLK_HOME, KMOD_LALT, false,
         {code(EventKeyboard::KeyCode::KEY_HOME, EventKeyboard::MOD_ALT)}},
        {SDL_SCANCODE_F3, SDLK_F3, KMOD_NONE, false, {code(EventKeyboard::function(3), 0)}},
        {SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, KMOD_NONE, false, {}},
    };
    for (const Case& c : cases) {
        presses.clear();
        SDL_Event e = key(SDL_KEYDOWN, c.code, c.repeat);
        // Set apart from the scancode so that the two can disagree: in the first case the key sits
        // at W but prints z, and the shortcut must be the one for z.
        e.key.keysym.sym = c.sym;
        e.key.keysym.mod = c.mod;
        send(e);
        EXPECT_EQ(presses, c.expected) << int(c.code);
    }
}

// The pointer's moves reach mouse listeners with or without a button held (hover).
TEST_F(InputMapperTest, EveryMouseMotionIsAPointerMove) {
    std::vector<std::string> moves;
    auto pointer = EventListenerMouse::create();
    pointer->onMouseMove = [&](Vec2 at) {
        moves.push_back(std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        pointer, app.scene());
    // The first move, without a button, gives 40,2520 and the one with the button held 400,1880.
    // The press between them is no move and adds no entry.
    send(mouse(SDL_MOUSEMOTION, 10, 10));
    send(mouse(SDL_MOUSEBUTTONDOWN, 90, 160));
    send(mouse(SDL_MOUSEMOTION, 100, 170));
    send(mouse(SDL_MOUSEMOTION, 5, 5, SDL_TOUCH_MOUSEID)); // a finger's copy: not the mouse
    EXPECT_EQ(moves, (std::vector<std::string>{"40,2520", "400,1880"}));
}

TEST_F(InputMapperTest, TheWheelScrollsAtThePointer) {
    std::vector<std::string> scrolls;
    auto wheel = EventListenerMouse::create();
    wheel->onMouseScroll = [&](Vec2 at, float notches) {
        scrolls.push_back(std::to_string(int(at.x)) + "," + std::to_string(int(at.y)) + " " +
                          std::to_string(notches));
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        wheel, app.scene());
    const auto turn = [](float notches, Uint32 direction) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        // The whole-number field cuts -0.5 to 0, so the half notch expected below can only come
        // from preciseY.
        e.wheel.y = int(notches);
        e.wheel.preciseY = notches;
        e.wheel.direction = direction;
#if SDL_VERSION_ATLEAST(2, 26, 0)
        // SDL events carry the pointer's place from 2.26 on. With an older SDL the test has no
        // fixed place to compare, so it only counts the scrolls.
        e.wheel.mouseX = 90;
        e.wheel.mouseY = 160;
#endif
        return e;
    };
    EXPECT_TRUE(send(turn(1, SDL_MOUSEWHEEL_NORMAL)));
    send(turn(-0.5f, SDL_MOUSEWHEEL_NORMAL));
    // A flipped direction reverses the sign, so 2 notches are reported as -2.
    send(turn(2, SDL_MOUSEWHEEL_FLIPPED)); // "natural" scrolling: the same turn of the content
    send(turn(0, SDL_MOUSEWHEEL_NORMAL));  // a sideways turn only: nothing
#if SDL_VERSION_ATLEAST(2, 26, 0)
    // The point 90,160 is 360,1920 in the design, and std::to_string writes a float with six
    // decimals. The turn of 0 has no entry, which leaves three.
    EXPECT_EQ(scrolls, (std::vector<std::string>{"360,1920 1.000000", "360,1920 -0.500000",
                                                 "360,1920 -2.000000"}));
#else
    EXPECT_EQ(scrolls.size(), 3u);
#endif
    EXPECT_TRUE(seen.empty()); // no touch, no key
}

} // namespace
} // namespace rl::app
