#pragma once

#include "engine/EventListener.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Texture.h"
#include "engine/TouchEventType.h"

#include <functional>
#include <string>

namespace rl {

class ScrollView;

// A tappable image with an optional title. Its content size is the normal image's size;
// it shows the pressed image while pressed (the normal one when there is none) and the
// disabled image when disabled. With zoom on press (the default) the image and title
// shrink to getZoomScale() of their size around the centre while pressed; the node's own
// scale is left alone. Touches land on its content rectangle when it and all its
// ancestors are visible, and inside the view of any clipping ancestor. Anchor (0.5, 0.5).
class Button : public Node {
public:
    using TouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ClickCallback = std::function<void(Ref*)>;

    static Ptr<Button> create();
    static Ptr<Button> create(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "");
    Button();
    bool init() override;
    virtual bool init(const std::string& normal, const std::string& pressed,
                      const std::string& disabled);

    void loadTextureNormal(const std::string& file);
    void loadTexturePressed(const std::string& file);
    void loadTextureDisabled(const std::string& file);
    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled = "");
    const std::string& getNormalFile() const { return normalFile_; }
    const std::string& getPressedFile() const { return pressedFile_; }
    const std::string& getDisabledFile() const { return disabledFile_; }

    // The title, centred on the button (created on first use).
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& fontFile);
    std::string getTitleFontName() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleColor(Color3B color);
    Color3B getTitleColor() const;
    // The title is scaled down to fit this width (0: no limit).
    void setTitleMaxWidth(float width);
    Label* getTitleLabel();

    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return zoomOnPress_; }
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }

    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;
    // Disabled: shows the disabled image and takes no touches.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isHighlighted() const { return highlighted_; }

    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    // Runs on ENDED.
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    // Where the current (or last) touch began, last moved and ended, in design coordinates;
    // read them from the touch callback.
    Vec2 getTouchBeganPosition() const { return touchBegan_; }
    Vec2 getTouchMovePosition() const { return touchMoved_; }
    Vec2 getTouchEndPosition() const { return touchEnded_; }

    // True when the design point lands on the button as described above.
    bool hitTest(Vec2 world) const;

    void onEnter() override;
    void cleanup() override;
    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) override;

protected:
    ~Button() override;

private:
    void ensureListener();
    void ensureTitle();
    void layoutTitle();
    Texture* shownTexture() const;
    // Scale of the image and title now (zoom while pressed).
    float currentZoom() const;
    void notify(TouchEventType type);
    ScrollView* scrollingAncestor() const;

    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);

    std::string normalFile_, pressedFile_, disabledFile_;
    Ptr<Texture> normal_, pressed_, disabled_;
    Ptr<Label> title_; // drawn by the button, not one of its children
    std::string titleFont_ = "fonts/arial.ttf";
    float titleFontSize_ = 24;
    Color3B titleColor_ = Color3B::WHITE;
    float titleMaxWidth_ = 0;
    bool zoomOnPress_ = true;
    float zoomScale_ = 0.9f;
    bool touchEnabled_ = true;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool takenOver_ = false; // a scrolling parent took the current touch
    bool swallow_ = true;
    Vec2 touchBegan_, touchMoved_, touchEnded_;
    Ptr<EventListenerTouchOneByOne> listener_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
};

} // namespace rl
