/*
 * Carries the normal ending through its steps: endingEvent1 prepares the room and marks the ending
 * as pending, onLightOn shows the first overlay, and endingEvent1LayerOn stops the music and shows
 * the second. Overlays are looked up by their slot's tag and shown again if present, so repeated
 * calls do not stack copies.
 */
#include "game/endings/Ending1.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/media/TextureCache.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "game/Host.h"
#include "game/model/DollState.h"
#include "game/model/SavedKeys.h"
#include "game/overlays/Ending1Layer.h"
#include "game/overlays/Ending1aLayer.h"
#include "game/room/EndingState.h"
#include "game/room/MenuBar.h"
#include "game/room/Room.h"

namespace yomika {

void Ending1::endingEvent1() {
    host().hideAdViews();
    room_.setVisible(slot::eventBanner.tag, false);
    engine::Node* calendar = room_.find(slot::calendar.tag);
    engine::Director* director = engine::Director::current();
    // The kind check makes the cast below valid, and the texture cache is reached through the
    // director. If the picture does not load, the old card stays.
    if (calendar && calendar->kind() == engine::NodeKind::sprite && director) {
        // The whole of the new card, whatever part of the old one was shown.
        if (auto card = director->textureCache().load("calendar8a.png"))
            static_cast<engine::Sprite*>(calendar)->setTexture(std::move(card));
    }
    // Reached whether or not the card was changed, so a missing calendar or picture does not hold
    // up the ending.
    saved::set(saved::dollState, static_cast<int>(DollState::inEnding));
    state_.ending1Pending = true;
}

void Ending1::onLightOn() {
    room_.menuBar().makeButtonAlloff();
    if (engine::Node* overlay = room_.find(slot::ending1aLayer.tag)) {
        overlay->setVisible(true);
    } else {
        makeEnding1aLayer();
    }
}

void Ending1::endingEvent1LayerOn() {
    engine::audio().stopMusic();
    if (engine::Node* overlay = room_.find(slot::ending1Layer.tag)) {
        overlay->setVisible(true);
    } else {
        room_.place(Ending1Layer::create(), slot::ending1Layer);
    }
}

void Ending1::makeEnding1aLayer() {
    room_.place(Ending1aLayer::create(), slot::ending1aLayer);
}

}  // namespace yomika
