/*
 * Shared steps for the ending and game-over overlays: blocking touches, placing and swapping
 * pictures, timing a fade and leaving for the finish scene. Those that need the current director
 * do nothing, or return an empty prefetch, when there is none.
 */
#include "game/overlays/EndingOverlay.h"

#include "engine/actions/Actions.h"
#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Director.h"
#include "game/WindowGeometry.h"
#include "game/kit/NextScenes.h"
#include "game/overlays/ModalOverlay.h"

namespace yomika::ending {

void claimAllTouches(engine::Node& layer) {
    modal::claimTouches(layer, [](const engine::Touch&) {});
}

engine::Sprite* addPicture(engine::Node& layer, std::string_view file, float x, float y, int z,
                           int tag) {
    auto picture = engine::Sprite::create(file);
    if (!picture) return nullptr;
    picture->setPosition(yomika::windowPoint(x, y));
    // Taken before the move empties the RefPtr; the caller gets a borrowed pointer, not ownership.
    engine::Sprite* added = picture.get();
    layer.addChild(std::move(picture), z, tag);
    return added;
}

engine::PicturePrefetch prefetchPicture(std::string_view file) {
    engine::Director* director = engine::Director::current();
    return director ? director->textureCache().prefetch(file) : engine::PicturePrefetch();
}

void replacePicture(engine::Node& layer, int tag, std::string_view file) {
    engine::Node* node = layer.childByTag(tag);
    // The kind check is what makes the cast below valid.
    if (!node || node->kind() != engine::NodeKind::sprite) return;
    auto* sprite = static_cast<engine::Sprite*>(node);
    engine::Director* director = engine::Director::current();
    if (!director) return;
    auto texture = director->textureCache().load(file);
    // A failed load leaves the old picture in place.
    if (!texture) return;
    const engine::Rect shown = sprite->textureRect();
    sprite->setTexture(std::move(texture));
    sprite->setTextureRect(shown);
}

// Lasts twice the fade plus the hold: 1 and 3 take 5 s.
engine::RefPtr<engine::FiniteTimeAction> fadeInHoldOut(float fade, float hold) {
    return engine::Sequence::create({engine::FadeIn::create(fade), engine::DelayTime::create(hold),
                                     engine::FadeOut::create(fade)});
}

void goToFinishScene(const char* finishEvent) {
    engine::Director* director = engine::Director::current();
    if (!director) return;
    // The finish scene is built before the event is posted, so listeners it registers while being
    // made can hear it.
    director->replaceScene(makeFinishScene(), 1.0f);
    engine::events().post(finishEvent);
}

}  // namespace yomika::ending
