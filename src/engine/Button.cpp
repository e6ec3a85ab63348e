/*
 * Turns touches on an image into began, moved, ended and cancelled notices and draws the image and
 * title to match. Loading the normal image sets the content size, which centres the title, bounds
 * the touch area and sizes whichever image is drawn. The touch handlers keep highlighted_ and
 * takenOver_ up to date and tell the nearest scrolling ancestor about the touch before they run
 * the callbacks. draw() reads that state afresh to pick the texture and the zoom, so a state
 * change needs no further call to show.
 */
#include "engine/Button.h"

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/ScrollView.h"
#include "engine/TextureCache.h"

#include <algorithm>

namespace rl {

namespace {

// An empty name gives a null texture without asking the cache, which is how a button goes without
// one of its images.
Ptr<Texture> load(const std::string& file) {
    return Ptr<Texture>(file.empty() ? nullptr : TextureCache::getInstance()->addImage(file));
}

// Scales by `zoom` around the centre of a content rectangle.
AffineTransform zoomed(const AffineTransform& toWorld, Size size, float zoom) {
    if (zoom == 1) {
        return toWorld;
    }
    // The offset keeps the centre in place: with width 100 and zoom 0.9, cx is 50 and the offset
    // 5, so the edges 0 and 100 land on 5 and 95 while 50 stays at 50.
    float cx = size.width / 2, cy = size.height / 2;
    return toWorld.concat(AffineTransform{zoom, 0, 0, zoom, cx - zoom * cx, cy - zoom * cy});
}

} // namespace

Ptr<Button> Button::create() {
    auto button = makeRef<Button>();
    button->init();
    return button;
}

Ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                           const std::string& disabled) {
    auto button = makeRef<Button>();
    button->init(normal, pressed, disabled);
    return button;
}

Button::Button() {
    setAnchorPoint({0.5f, 0.5f});
}

// The label is reference counted and may outlive the button, so its link back to the button is
// cleared here.
Button::~Button() {
    if (title_) {
        linkPartOf(title_.get(), nullptr);
    }
}

bool Button::init() {
    return init("", "", "");
}

bool Button::init(const std::string& normal, const std::string& pressed,
                  const std::string& disabled) {
    Node::init();
    loadTextures(normal, pressed, disabled);
    ensureListener();
    return true;
}

// Does nothing while the listener is registered, so init() and onEnter() can both call it without
// adding a second one. Otherwise it builds a new listener and gives it the stored swallow setting.
void Button::ensureListener() {
    if (listener_ && listener_->isRegistered()) {
        return;
    }
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(swallow_);
    // The dispatcher keeps the button alive while it calls these.
    listener_->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    listener_->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener_.get(), this);
}

void Button::onEnter() {
    // Cleanup drops the listener; a button added back after it takes touches again.
    ensureListener();
    Node::onEnter();
}

void Button::cleanup() {
    // A touch in progress may get no end once the listener is gone, so the pressed look is cleared
    // here.
    highlighted_ = false;
    Node::cleanup();
}

void Button::loadTextureNormal(const std::string& file) {
    normalFile_ = file;
    normal_ = load(file);
    // Without a normal image the size becomes zero, even when a pressed or disabled image is
    // loaded. The title is laid out again because its centre depends on this size.
    setContentSize(normal_ ? normal_->getContentSize() : Size());
    layoutTitle();
}

void Button::loadTexturePressed(const std::string& file) {
    pressedFile_ = file;
    pressed_ = load(file);
}

void Button::loadTextureDisabled(const std::string& file) {
    disabledFile_ = file;
    disabled_ = load(file);
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

void Button::ensureTitle() {
    if (!title_) {
        title_ = Label::createWithTTF("", titleFont_, titleFontSize_, Size(0, 0),
                                      TextHAlignment::CENTER, TextVAlignment::CENTER);
        title_->setTextColor({titleColor_.r, titleColor_.g, titleColor_.b, 255});
        linkPartOf(title_.get(), this);
    }
}

// Must run after any change to the button's size, the text, the font or the width limit. The title
// only ever shrinks: a limit of 120 and a label 160 wide give a scale of 0.75, while a label 100
// wide stays at 1.
void Button::layoutTitle() {
    if (!title_) {
        return;
    }
    Size size = getContentSize();
    title_->setPosition(size.width / 2, size.height / 2);
    float width = title_->getContentSize().width;
    float scale = 1;
    if (titleMaxWidth_ > 0 && width > titleMaxWidth_) {
        scale = titleMaxWidth_ / width;
    }
    title_->setScale(scale);
}

void Button::setTitleText(const std::string& text) {
    ensureTitle();
    title_->setString(text);
    layoutTitle();
}

std::string Button::getTitleText() const {
    return title_ ? title_->getString() : std::string();
}

void Button::setTitleFontName(const std::string& fontFile) {
    // Stored before ensureTitle() so that a title created by this call already starts with the new
    // font.
    titleFont_ = fontFile;
    ensureTitle();
    title_->setFontFile(fontFile);
    layoutTitle();
}

std::string Button::getTitleFontName() const {
    return titleFont_;
}

void Button::setTitleFontSize(float size) {
    titleFontSize_ = size;
    ensureTitle();
    title_->setFontSize(size);
    layoutTitle();
}

float Button::getTitleFontSize() const {
    return titleFontSize_;
}

void Button::setTitleColor(Color3B color) {
    titleColor_ = color;
    ensureTitle();
    title_->setTextColor({color.r, color.g, color.b, 255});
}

Color3B Button::getTitleColor() const {
    return titleColor_;
}

void Button::setTitleMaxWidth(float width) {
    titleMaxWidth_ = width;
    layoutTitle();
}

Label* Button::getTitleLabel() {
    ensureTitle();
    return title_.get();
}

void Button::setPressedActionEnabled(bool enabled) {
    zoomOnPress_ = enabled;
}

void Button::setSwallowTouches(bool swallow) {
    // Kept in the field as well, since ensureListener() may later build a new listener that has to
    // be given the same setting.
    swallow_ = swallow;
    if (listener_) {
        listener_->setSwallowTouches(swallow);
    }
}

bool Button::isSwallowTouches() const {
    return swallow_;
}

void Button::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        // A later move of the same touch can set this again, which is why shownTexture() and
        // currentZoom() test enabled_ too.
        highlighted_ = false;
    }
}

bool Button::hitTest(Vec2 world) const {
    // Visibility is checked on the button and each ancestor, but clipping only on ancestors. Each
    // clip test converts the point to that ancestor's own space, so scaled or moved parents are
    // accounted for.
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
        if (n != this && n->clipsChildren()) {
            Vec2 p = n->convertToNodeSpace(world);
            Size s = n->getContentSize();
            if (!Rect(0, 0, s.width, s.height).containsPoint(p)) {
                return false;
            }
        }
    }
    Vec2 local = convertToNodeSpace(world);
    Size size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

ScrollView* Button::scrollingAncestor() const {
    for (Node* n = getParent(); n; n = n->getParent()) {
        if (auto* scroll = dynamic_cast<ScrollView*>(n)) {
            return scroll;
        }
    }
    return nullptr;
}

// The touch callback runs first, and ENDED then also runs the click callback, which is read only
// afterwards, so a click callback set by the touch callback takes effect at once.
void Button::notify(TouchEventType type) {
    if (touchCallback_) {
        auto callback = touchCallback_; // the callback may replace itself
        callback(this, type);
    }
    if (type == TouchEventType::ENDED && clickCallback_) {
        auto callback = clickCallback_;
        callback(this);
    }
}

bool Button::onTouchBegan(Touch* touch) {
    if (!enabled_ || !touchEnabled_ || !isRunning() || !hitTest(touch->getLocation())) {
        return false;
    }
    highlighted_ = true;
    takenOver_ = false;
    touchBegan_ = touchMoved_ = touch->getLocation();
    // The scroll view hears of the touch from its start although the button claims it, so that it
    // can take it over during a later move.
    if (ScrollView* scroll = scrollingAncestor()) {
        scroll->interceptTouch(TouchEventType::BEGAN, touch);
    }
    notify(TouchEventType::BEGAN);
    return true;
}

void Button::onTouchMoved(Touch* touch) {
    if (ScrollView* scroll = scrollingAncestor();
        scroll && scroll->interceptTouch(TouchEventType::MOVED, touch)) {
        // Stays set until the touch ends or is cancelled, so the button does not light up again
        // when the finger returns to it after scrolling began.
        takenOver_ = true;
    }
    touchMoved_ = touch->getLocation();
    highlighted_ = !takenOver_ && hitTest(touch->getLocation());
    notify(TouchEventType::MOVED);
}

void Button::onTouchEnded(Touch* touch) {
    if (ScrollView* scroll = scrollingAncestor()) {
        scroll->interceptTouch(TouchEventType::ENDED, touch);
    }
    touchEnded_ = touch->getLocation();
    // Worked out before takenOver_ is reset: a touch that became a scroll ends as CANCELED even
    // over the button, and so never counts as a click.
    bool inside = !takenOver_ && hitTest(touch->getLocation());
    highlighted_ = false;
    takenOver_ = false;
    notify(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Button::onTouchCancelled(Touch* touch) {
    if (ScrollView* scroll = scrollingAncestor()) {
        scroll->interceptTouch(TouchEventType::CANCELED, touch);
    }
    touchEnded_ = touch->getLocation();
    highlighted_ = false;
    takenOver_ = false;
    notify(TouchEventType::CANCELED);
}

// A disabled button without a disabled image falls back to the normal one, never to the pressed
// one. The result is null when the normal image is missing too.
Texture* Button::shownTexture() const {
    if (!enabled_ && disabled_) {
        return disabled_.get();
    }
    if (enabled_ && highlighted_ && pressed_) {
        return pressed_.get();
    }
    return normal_.get();
}

float Button::currentZoom() const {
    return enabled_ && highlighted_ && zoomOnPress_ ? zoomScale_ : 1.0f;
}

void Button::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) {
    if (opacity == 0) {
        return;
    }
    AffineTransform world = zoomed(toWorld, getContentSize(), currentZoom());
    if (Texture* texture = shownTexture()) {
        // The pressed and disabled images are stretched to the content size, so they fill the same
        // area as the normal image.
        renderer.drawTexture(*texture, world, getContentSize(), getColor(), opacity);
    }
    if (title_) {
        title_->visit(renderer, world, passedOpacity(opacity));
    }
}

} // namespace rl
