/*
 * Makes sprites from a file, a texture or a frame, and keeps the texture, the shown pixel
 * rectangle and the node's content size in step. Each factory gives null without its texture.
 * Setting a texture or a frame ends in setTextureRect, which derives the size.
 */
#include "engine/nodes/Sprite.h"

#include "engine/media/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

// Without a current director one pixel counts as one point.
float scaleFactor() {
    Director* director = Director::current();
    return director ? director->contentScaleFactor() : 1.0f;
}

}  // namespace

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<Sprite> Sprite::create(std::string_view file) {
    Director* director = Director::current();
    if (!director) return nullptr;
    RefPtr<Texture> texture = director->textureCache().load(file);
    if (!texture) return nullptr;
    return createWithTexture(std::move(texture));
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture> texture) {
    if (!texture) return nullptr;
    RefPtr<Sprite> sprite(new Sprite());
    sprite->setTexture(std::move(texture));
    return sprite;
}

RefPtr<Sprite> Sprite::createWithFrame(const SpriteFrame& frame) {
    if (!frame.texture) return nullptr;
    RefPtr<Sprite> sprite(new Sprite());
    sprite->setFrame(frame);
    return sprite;
}

const std::string& Sprite::pictureName() const {
    // The function returns a reference, so the empty name needs static storage.
    static const std::string none;
    return texture_ ? texture_->name() : none;
}

void Sprite::setTexture(RefPtr<Texture> texture) {
    texture_ = std::move(texture);
    // Read from texture_, since the parameter has been moved from by now.
    const Size size = texture_ ? texture_->pixelSize() : Size{};
    setTextureRect({{0, 0}, size});
}

void Sprite::setTextureRect(Rect pixels) {
    rect_ = pixels;
    // With a factor of 2, a 100 by 60 pixel rectangle gives a 50 by 30 size. The factor is read
    // now, so a later change does not resize the sprite.
    const float factor = scaleFactor();
    setContentSize({pixels.size.width / factor, pixels.size.height / factor});
}

void Sprite::setTextureRect(Rect pixels, Size contentSize) {
    rect_ = pixels;
    setContentSize(contentSize);
}

void Sprite::setFrame(const SpriteFrame& frame) {
    texture_ = frame.texture;
    setTextureRect(frame.rect);
}

}  // namespace engine
