#include "scenes/HardKeyLayer.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventKeyboard.h"
#include "engine/EventListener.h"

namespace {
constexpr uint64_t kDoubleKeyFrames = 60;
}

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
    frameCount = 0;
    ready = true;
    isEnabledDoubleKey = false;
    scheduleUpdate();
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

void HardKeyLayer::update(float) {
    if (++frameCount > kDoubleKeyFrames) {
        frameCount = 0;
        ready = true;
    }
}

void HardKeyLayer::onBackReleased() {
    if (ready) {
        ready = false;
        frameCount = 0;
        if (keyDelegate) {
            keyDelegate->onFirstKeyClick();
        }
    } else if (frameCount < kDoubleKeyFrames) {
        if (keyDelegate) {
            keyDelegate->onDoubleKey();
        }
    } else {
        ready = true;
    }
}
