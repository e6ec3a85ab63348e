#pragma once

#include "engine/Node.h"
#include "engine/Texture.h"

#include <string>

namespace rl {

// An image node. Its content size follows the image it shows; a missing image leaves it
// empty (content size 0, an engine log line names the file). Anchor (0.5, 0.5).
class Sprite : public Node {
public:
    static Ptr<Sprite> create();
    static Ptr<Sprite> create(const std::string& file);
    static Ptr<Sprite> createWithTexture(Texture* texture);
    Sprite();
    virtual bool initWithFile(const std::string& file);

    // Loads through the TextureCache; the file name is remembered even when it is missing.
    void setTexture(const std::string& file);
    void setTexture(Texture* texture);
    // Replaces the shown image (same as setTexture(file)).
    void setSpriteFrame(const std::string& file) { setTexture(file); }
    Texture* getTexture() const { return texture_.get(); }
    // The file last shown (empty for a texture given directly).
    const std::string& getFileName() const { return fileName_; }

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) override;

private:
    Ptr<Texture> texture_;
    std::string fileName_;
};

} // namespace rl
