/*
 * Turns back-key releases into single or double clicks by comparing readings of the game clock,
 * with no timer running. The listener set up in init() calls onBackReleased(), which stores the
 * time of a first press and measures later releases against it.
 */
#include "scenes/HardKeyLayer.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventKeyboard.h"
#include "engine/EventListener.h"

namespace {
constexpr double kDoubleKeySeconds = 1.0;
// Sixty frame steps of 1/60 s add up to one second only within rounding.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

rl::Ptr<HardKeyLayer> HardKeyLayer::create() {
    auto layer = rl::makeRef<HardKeyLayer>();
    return layer->init() ? layer : nullptr;
}

rl::Ptr<HardKeyLayer> HardKeyLayer::create(GameDelegate* delegate) {
    auto layer = create();
    if (layer) {
        layer->setKeyDelegate(delegate);
    }
    return layer;
}

bool HardKeyLayer::init() {
    if (!Node::init()) {
        return false;
    }
    firstPressTime = 0;
    ready = true;
    isEnabledDoubleKey = false;
    auto listener = rl::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](rl::EventKeyboard::KeyCode code, rl::Event*) {
        if (code == rl::EventKeyboard::KeyCode::KEY_BACK) {
            onBackReleased();
        }
    };
    rl::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
    return true;
}

double HardKeyLayer::sinceFirstPress() const {
    return rl::Director::getInstance()->getTotalTime() - firstPressTime;
}

bool HardKeyLayer::isReady() const {
    // The tolerance keeps a gap of exactly one second out of both this test and the double-click
    // test: 1.0 s falls to the last branch of onBackReleased(), 1.5 s is a first press.
    return ready || sinceFirstPress() > kDoubleKeySeconds + kTimeEpsilon;
}

void HardKeyLayer::onBackReleased() {
    if (isReady()) {
        // A double click does not move firstPressTime, so releases at 0, 0.6 and 1.2 s count as
        // first, double, first.
        ready = false;
        firstPressTime = rl::Director::getInstance()->getTotalTime();
        if (keyDelegate) {
            keyDelegate->onFirstKeyClick();
        }
    } else if (sinceFirstPress() < kDoubleKeySeconds - kTimeEpsilon) {
        if (keyDelegate) {
            keyDelegate->onDoubleKey();
        }
    } else {
        ready = true;
    }
}
