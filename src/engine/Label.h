#pragma once

#include "engine/Node.h"
#include "engine/TextRaster.h"
#include "engine/Texture.h"

#include <string>

namespace rl {

// Text in a TrueType font, rendered to a texture again whenever the text or its layout
// changes. Content size: the text's size, or the dimensions when set (a dimension of 0
// follows the text), with the text placed inside by the two alignments. The text colour
// and the node colour both tint it. Anchor (0.5, 0.5). An unknown font leaves it empty.
class Label : public Node {
public:
    static Ptr<Label> createWithTTF(const std::string& text, const std::string& fontFile,
                                    float fontSize, Size dimensions = Size(0, 0),
                                    TextHAlignment hAlign = TextHAlignment::LEFT,
                                    TextVAlignment vAlign = TextVAlignment::TOP);
    Label();
    virtual bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                             Size dimensions, TextHAlignment hAlign, TextVAlignment vAlign);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const { return style_.fontFile; }
    void setFontSize(float size);
    float getFontSize() const { return style_.fontSize; }
    void setTextColor(Color4B color) { textColor_ = color; }
    Color4B getTextColor() const { return textColor_; }
    void setAlignment(TextHAlignment hAlign);
    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    TextHAlignment getHorizontalAlignment() const { return style_.align; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    // Wraps at word boundaries past this width (0: no wrapping).
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return style_.maxLineWidth; }
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }

    void enableShadow(Color4B color = Color4B{0, 0, 0, 128}, Size offset = Size(2, -2));
    void disableShadow() { shadow_ = false; }
    bool isShadowEnabled() const { return shadow_; }
    Color4B getShadowColor() const { return shadowColor_; }
    Size getShadowOffset() const { return shadowOffset_; }

    // The rendered text (null when empty or the font is unknown). It is rasterised at the
    // view's scale when the view enlarges the design (at least one pixel per design unit),
    // so that text stays sharp in a large window; textSize() is its size in design units.
    Texture* getTexture() const { return texture_.get(); }
    Size textSize() const;

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) override;

private:
    void rebuild();
    // Where the texture sits inside the content rectangle.
    Vec2 textOrigin() const;

    std::string text_;
    TextStyle style_;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    Size dimensions_;
    Color4B textColor_ = Color4B::WHITE;
    bool shadow_ = false;
    Color4B shadowColor_{0, 0, 0, 128};
    Size shadowOffset_{2, -2};
    Ptr<Texture> texture_;
    float rasterScale_ = 1; // texture pixels per design unit
};

} // namespace rl
