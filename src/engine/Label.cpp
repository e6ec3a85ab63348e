/*
 * Shows text by rasterising it into a texture when the text or style changes, then drawing that
 * texture each frame. Setters that affect the raster end in rebuild, which makes the texture and
 * sets the content size; draw then places it using textOrigin and textSize. The raster is enlarged
 * by rasterScale_ and its size divided back, so layout stays in design units while the pixels suit
 * an enlarged view.
 */
#include "engine/Label.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

#include <algorithm>

namespace rl {

namespace {
AffineTransform translated(const AffineTransform& t, Vec2 by) {
    return t.concat(AffineTransform{1, 0, 0, 1, by.x, by.y});
}
// Treats `by` as a fraction of 255 and rounds down: 200 by 128 gives 100, and 255 leaves a value
// unchanged.
uint8_t scaled(uint8_t value, uint8_t by) {
    return static_cast<uint8_t>(unsigned(value) * by / 255);
}
// Texture pixels per design unit for text drawn now: the view's scale where it enlarges.
float rasterScaleNow() {
    const Director* director = Director::getInstanceIfAlive();
    // Views that shrink still use 1: a scale of 0.5 gives 1, while 2.5 gives 2.5.
    return director != nullptr ? std::max(1.0f, director->getViewScale()) : 1.0f;
}
} // namespace

Ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, Size dimensions, TextHAlignment hAlign,
                                TextVAlignment vAlign) {
    auto label = makeRef<Label>();
    label->initWithTTF(text, fontFile, fontSize, dimensions, hAlign, vAlign);
    return label;
}

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        Size dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    init();
    text_ = text;
    style_.fontFile = fontFile;
    style_.fontSize = fontSize;
    style_.align = hAlign;
    vAlign_ = vAlign;
    dimensions_ = dimensions;
    rebuild();
    // Empty text counts as success although it has no texture.
    return texture_ != nullptr || text.empty();
}

void Label::setString(const std::string& text) {
    // Equal text skips the costly rasterising; the other setters rebuild even when nothing
    // changed.
    if (text != text_) {
        text_ = text;
        rebuild();
    }
}

void Label::setFontFile(const std::string& fontFile) {
    style_.fontFile = fontFile;
    rebuild();
}

void Label::setFontSize(float size) {
    style_.fontSize = size;
    rebuild();
}

void Label::setAlignment(TextHAlignment hAlign) {
    style_.align = hAlign;
    rebuild();
}

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign) {
    // Set before the other overload is called, so that its single rebuild serves both changes.
    vAlign_ = vAlign;
    setAlignment(hAlign);
}

void Label::setMaxLineWidth(float width) {
    style_.maxLineWidth = width;
    rebuild();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width, height);
    rebuild();
}

// Needs no rebuild, because draw makes the shadow from the same texture.
void Label::enableShadow(Color4B color, Size offset) {
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
}

void Label::rebuild() {
    // Scales a copy so that style_ stays in design units; scaling the member would compound with
    // each rebuild.
    TextStyle style = style_;
    // A width of 0 means no limit, and of two limits the narrower wins: 300 and 200 give 200, as
    // do 0 and 200.
    if (dimensions_.width > 0) {
        style.maxLineWidth = style.maxLineWidth > 0
                                 ? std::min(style.maxLineWidth, dimensions_.width)
                                 : dimensions_.width;
    }
    rasterScale_ = rasterScaleNow();
    // At scale 2, font size 20 and line width 200 become 40 and 400, and textSize reads a texture
    // 300 pixels wide as 150.
    style.fontSize *= rasterScale_;
    style.maxLineWidth *= rasterScale_;
    texture_ = text_.empty() || style.fontFile.empty() ? nullptr : rasterizeText(text_, style);
    Size text = textSize();
    // A fixed dimension wins over the text's own size, separately for width and height.
    setContentSize({dimensions_.width > 0 ? dimensions_.width : text.width,
                    dimensions_.height > 0 ? dimensions_.height : text.height});
}

Size Label::textSize() const {
    if (!texture_) {
        return {};
    }
    const Size pixels = texture_->getContentSize();
    return {pixels.width / rasterScale_, pixels.height / rasterScale_};
}

// Finds the text's lower left corner inside the content box, with y pointing up. A box of 200 by
// 50 and text of 120 by 30, centred and at the top, give (40, 20). Text larger than its box gives
// negative offsets when centred.
Vec2 Label::textOrigin() const {
    if (!texture_) {
        return {};
    }
    Size box = getContentSize();
    Size text = textSize();
    float x = 0, y = 0;
    switch (style_.align) {
    case TextHAlignment::LEFT:
        break;
    case TextHAlignment::CENTER:
        x = (box.width - text.width) / 2;
        break;
    case TextHAlignment::RIGHT:
        x = box.width - text.width;
        break;
    }
    switch (vAlign_) {
    case TextVAlignment::TOP:
        y = box.height - text.height;
        break;
    case TextVAlignment::CENTER:
        y = (box.height - text.height) / 2;
        break;
    case TextVAlignment::BOTTOM:
        break;
    }
    return {x, y};
}

void Label::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) {
    // The window was resized across a scale the text was rasterised for.
    if (texture_ && rasterScaleNow() != rasterScale_) {
        rebuild();
    }
    if (!texture_ || opacity == 0) {
        return;
    }
    Vec2 origin = textOrigin();
    Size size = textSize();
    // Drawn first so that the text covers it. The shadow keeps its own colour, untouched by the
    // node's, but fades with the opacity.
    if (shadow_) {
        Vec2 at = origin + Vec2(shadowOffset_.width, shadowOffset_.height);
        renderer.drawTexture(*texture_, translated(toWorld, at), size,
                             {shadowColor_.r, shadowColor_.g, shadowColor_.b},
                             scaled(shadowColor_.a, opacity));
    }
    Color3B node = getColor();
    // The text colour is multiplied by the node's, so a white node leaves it as it is.
    Color3B tint{scaled(textColor_.r, node.r), scaled(textColor_.g, node.g),
                 scaled(textColor_.b, node.b)};
    renderer.drawTexture(*texture_, translated(toWorld, origin), size, tint,
                         scaled(textColor_.a, opacity));
}

} // namespace rl
