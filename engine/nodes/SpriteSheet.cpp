/*
 * Loads a sheet's picture through the current director's texture cache, giving null without a
 * director or a picture; the capacity is only stored and limits nothing here.
 */
#include "engine/nodes/SpriteSheet.h"

#include "engine/media/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

RefPtr<SpriteSheet> SpriteSheet::create(std::string_view file, std::size_t capacity) {
    Director* director = Director::current();
    if (!director) return nullptr;
    RefPtr<Texture> texture = director->textureCache().load(file);
    if (!texture) return nullptr;
    RefPtr<SpriteSheet> sheet(new SpriteSheet());
    sheet->texture_ = std::move(texture);
    sheet->capacity_ = capacity;
    return sheet;
}

}  // namespace engine
