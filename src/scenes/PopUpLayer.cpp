#include "scenes/PopUpLayer.h"

#include "engine/ActionInterval.h"
#include "engine/Button.h"
#include "engine/CallFunc.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "log/Log.h"
#include "scenes/ControlActions.h"

#include <limits>

bool PopUpLayer::init() {
    if (!Node::init()) {
        return false;
    }
    auto* director = rl::Director::getInstance();
    visibleSize = director->getVisibleSize();
    // Centred on the visible area so that the entrance and exit scale about its middle;
    // children still place themselves in visible-area coordinates.
    setContentSize(visibleSize);
    setAnchorPoint({0.5f, 0.5f});
    rl::Vec2 origin = director->getVisibleOrigin();
    setPosition(origin.x + visibleSize.width / 2, origin.y + visibleSize.height / 2);
    loadLayer();
    return true;
}

void PopUpLayer::appear() {
    setScale(0);
    auto grow = rl::Sequence::create(rl::CallFunc::create([] {}), rl::ScaleTo::create(0.25f, 1.0f));
    grow->setTag(kAppearTag);
    runAction(grow);
    finishAppearingOnTouch();
}

// While the panel grows its buttons are drawn, and hit, at a fraction of their size, so a
// tap aimed at one would fall through to the cover and be lost. A touch during the opening
// ends it at once; the touch then goes on (it is not claimed here) to meet the buttons at
// their full size. The guard is the pop-up's topmost child, so it sees every touch first.
void PopUpLayer::finishAppearingOnTouch() {
    if (getChildByName(kAppearGuardName) != nullptr) {
        return;
    }
    auto guard = rl::Node::create();
    addChild(guard, std::numeric_limits<int>::max(), kAppearGuardName);
    auto listener = rl::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](rl::Touch*, rl::Event*) {
        if (getActionByTag(kAppearTag) != nullptr) {
            stopActionByTag(kAppearTag);
            setScale(1);
        }
        return false;
    };
    rl::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, guard.get());
}

void PopUpLayer::disappear(POPUP_BUTTON_TYPE button) {
    if (closing) {
        return;
    }
    setSelectBtnType(button);
    disappear();
}

void PopUpLayer::disappear() {
    if (closing) {
        return;
    }
    closing = true;
    runAction(rl::Sequence::create(rl::ScaleTo::create(0.2f, 1.2f), rl::FadeOut::create(0.05f),
                                   rl::CallFunc::create([this] { finishClosing(); })));
}

void PopUpLayer::finishClosing() {
    closing = true;
    // Keep this alive until the end of the call: removal drops the parent's reference.
    rl::Ptr<PopUpLayer> self(this);
    if (popUpDelegate) {
        popUpDelegate->onPopUpClose(POPUP_COMMON, selectBtnType);
    }
    removeAllChildrenWithCleanup(true);
    removeFromParent();
}

void PopUpLayer::addCoverButton() {
    auto cover = rl::Button::create("empty_btn.png");
    rl::Size size = cover->getContentSize();
    if (size.width > 0 && size.height > 0) {
        cover->setScale(visibleSize.width / size.width, visibleSize.height / size.height);
    }
    cover->setAnchorPoint({0, 0});
    cover->setPosition(0, 0);
    cover->setTouchEnabled(true);
    cover->setPressedActionEnabled(true);
    cover->setSwallowTouches(true);
    scenes::onRelease(cover.get(), [] { XQLOG("cover btn, swallow touch"); });
    addChild(cover, 0, "coverBtn");
}

void PopUpLayer::styleTitle(rl::Button* button, const std::string& text, float fontSize) {
    button->setTitleText(text);
    button->setTitleFontName(kFont);
    button->setTitleFontSize(fontSize);
    button->setTitleColor(rl::Color3B::WHITE);
    button->setTitleMaxWidth(0.9f * button->getContentSize().width);
}
