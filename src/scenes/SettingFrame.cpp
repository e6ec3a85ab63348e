/*
 * Builds the nodes of the shared frame into a layer the caller owns, and gives small helpers for
 * captions and tap areas. The layer holds the panel and the panel holds the back button, so the
 * raw pointers in the returned Frame are good only while those parents keep their children.
 */
#include "scenes/SettingFrame.h"

#include "engine/Director.h"
#include "scenes/HardKeyLayer.h"

namespace scenes::setting {

Frame addFrame(rl::Node* layer, GameDelegate* keyDelegate, std::function<void()> onBack) {
    const rl::Size visible = rl::Director::getInstance()->getVisibleSize();
    layer->addChild(HardKeyLayer::create(keyDelegate));

    auto bamboo = rl::Sprite::create("top_bamboo.png");
    bamboo->setAnchorPoint({0.5f, 1.0f});
    bamboo->setPosition(visible.width / 2, visible.height);
    layer->addChild(bamboo, 1);

    auto panel = rl::Sprite::create(kPanelImage);
    panel->setPosition(visible.width / 2, visible.height / 2);
    layer->addChild(panel, 0);
    const rl::Size size = panel->getContentSize();

    auto back = rl::Button::create("back_btn.png");
    back->setScale(0.75f);
    back->setAnchorPoint({0.0f, 1.0f});
    // With the anchor at the button's own top-left corner, this leaves 275 units on the left and
    // 221 above, in panel coordinates.
    back->setPosition(275, size.height - 221);
    onRelease(back.get(), std::move(onBack));
    panel->addChild(back, 1, "BACK_BTN");

    return {panel.get(), back.get()};
}

rl::Ptr<rl::Label> makeCaption(const std::string& text, float size) {
    return rl::Label::createWithTTF(text, kCaptionFont, size);
}

void stretchTo(rl::Node* node, rl::Size size) {
    const rl::Size own = node->getContentSize();
    // A zero width or height would otherwise be divided by. Content of 50 by 20 stretched to 100
    // by 60 gets scales 2 and 3.
    if (own.width > 0 && own.height > 0) {
        node->setScaleX(size.width / own.width);
        node->setScaleY(size.height / own.height);
    }
}

void markCaption(rl::Label* caption, bool selected) {
    if (selected) {
        caption->enableShadow(rl::Color4B::BLACK, rl::Size(2, -2));
    } else {
        caption->disableShadow();
    }
}

} // namespace scenes::setting
