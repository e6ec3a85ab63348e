/*
 * The factories and initWithFile feed an image to one of the two setTexture overloads, which keep
 * the texture reference, the remembered file name and the content size in step. draw then passes
 * that texture and size, with the node's color, to the renderer.
 */
#include "engine/Sprite.h"

#include "engine/Renderer.h"
#include "engine/TextureCache.h"

namespace rl {

Ptr<Sprite> Sprite::create() {
    auto sprite = makeRef<Sprite>();
    sprite->init();
    return sprite;
}

Ptr<Sprite> Sprite::create(const std::string& file) {
    auto sprite = makeRef<Sprite>();
    sprite->initWithFile(file);
    return sprite;
}

Ptr<Sprite> Sprite::createWithTexture(Texture* texture) {
    auto sprite = makeRef<Sprite>();
    sprite->init();
    sprite->setTexture(texture);
    return sprite;
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

// The result only tells whether an image is showing. create(file) ignores it, so a missing file
// still gives a sprite, just an empty one.
bool Sprite::initWithFile(const std::string& file) {
    init();
    setTexture(file);
    return texture_ != nullptr;
}

void Sprite::setTexture(const std::string& file) {
    fileName_ = file;
    // The cache logs a missing or broken file; the sprite then shows nothing.
    texture_ = Ptr<Texture>(file.empty() ? nullptr : TextureCache::getInstance()->addImage(file));
    setContentSize(texture_ ? texture_->getContentSize() : Size());
}

void Sprite::setTexture(Texture* texture) {
    // Otherwise getFileName would go on naming the earlier file.
    fileName_.clear();
    texture_ = Ptr<Texture>(texture);
    setContentSize(texture_ ? texture_->getContentSize() : Size());
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) {
    if (texture_ && opacity > 0) {
        renderer.drawTexture(*texture_, toWorld, getContentSize(), getColor(), opacity);
    }
}

} // namespace rl
