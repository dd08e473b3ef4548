/*
 * Plays the second ending in steps passed between the room and the flicker. endingEvent2 saves the
 * doll state and raises ending2Pending; onLightOn then silences the room, locks its controls and
 * starts the flicker, which calls back for the 2a layer at stage 4. The flag has to be up before
 * the flicker runs, because the flicker reads it to decide whether the doll goes out with the
 * light.
 */
#include "game/endings/Ending2.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "game/Host.h"
#include "game/endings/EndingFlicker.h"
#include "game/model/DollState.h"
#include "game/model/SavedKeys.h"
#include "game/overlays/Ending2aLayer.h"
#include "game/overlays/Ending2bLayer.h"
#include "game/room/EndingState.h"
#include "game/room/MenuBar.h"
#include "game/room/Room.h"

namespace yomika {
void Ending2::endingEvent2() {
    host().hideAdViews();
    room_.setVisible(slot::eventBanner.tag, false);
    saved::set(saved::dollState, static_cast<int>(DollState::inEnding));
    state_.ending2Pending = true;
}

void Ending2::onLightOn() {
    engine::audio().stopMusic();
    endingEvent2a();
}

void Ending2::endingEvent2a() {
    room_.menuBar().makeButtonAlloff();
    room_.setVisible(slot::lightSwitch.tag, false);
    // One second of lit room is left before the first light-off.
    flicker_.switchLiteOffAfter(1.0f);
}

void Ending2::endingEvent2aLayerOnAfter(float delay) {
    room_.startOnce(
        "endingEvent2aLayerOn", [this] { endingEvent2aLayerOn(); }, delay);
}

void Ending2::endingEvent2aLayerOn() {
    engine::audio().stopMusic();
    room_.showOrPlace(slot::ending2aLayer, [] { return Ending2aLayer::create(); });
}

void Ending2::endingEvent2bLayerOn() {
    room_.showOrPlace(slot::ending2bLayer, [] { return Ending2bLayer::create(); });
}

}  // namespace yomika
