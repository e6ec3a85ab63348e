/*
 * Builds a small scene with a background, a title and a button. create() hands out the scene only
 * after init() has added its children, and a press then counts up and rewrites the title.
 */
#include "app/SampleScene.h"

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "log/Log.h"

namespace rl::app {

Ptr<SampleScene> SampleScene::create() {
    auto scene = makeRef<SampleScene>();
    return scene->init() ? scene : nullptr;
}

bool SampleScene::init() {
    if (!Scene::init()) {
        return false;
    }
    auto* director = Director::getInstance();
    Size visible = director->getVisibleSize();
    Vec2 origin = director->getVisibleOrigin();

    auto background = LayerColor::create(kBackground);
    // The z-order of -1 keeps the background behind the title and button, which use 1.
    addChild(background, -1, "background");

    auto title = Label::createWithTTF(kTitle, kFont, 140);
    title->setTextColor({40, 60, 90, 255});
    // Heights are fractions of the visible area: 1280 high from origin 0 puts the title at 832.
    title->setPosition(origin.x + visible.width / 2, origin.y + visible.height * 0.65f);
    addChild(title, 1, "title");

    auto button = Button::create(kButtonImage);
    button->setTitleText(kButtonTitle);
    button->setTitleFontName(kFont);
    button->setTitleFontSize(72);
    button->setPosition(origin.x + visible.width / 2, origin.y + visible.height * 0.4f);
    Label* titleLabel = title.get();
    button->addClickEventListener([this, titleLabel](Ref*) {
        ++presses_;
        XQLOG("sample button pressed %d", presses_);
        titleLabel->setString(kPressedTitle);
    });
    addChild(button, 1, "button");
    return true;
}

} // namespace rl::app
