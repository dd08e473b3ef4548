/*
 * Places a new message overlay in the room, then posts the event that picks its text. The replies
 * differ in the doll state they set beforehand, the event, and what follows: the light switch
 * enabled or, after a mission clear, sounds queued through the room.
 */
#include "game/room/Replies.h"

#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "game/Events.h"
#include "game/model/DollState.h"
#include "game/overlays/MessageLayer.h"
#include "game/room/LightSwitch.h"
#include "game/room/Room.h"

namespace yomika {

void Replies::openMessageLayer(SceneSlot where, const char* contentEvent) {
    room_.place(MessageLayer::create(), where);
    engine::events().post(contentEvent);
}

void Replies::messageLayerOn() {
    setDollState(DollState::content);
    openMessageLayer(slot::messageLayer, event::makeGoodMessage);
    room_.light().setSwitchEnabled(true);
}

void Replies::messageLayerOnContinue() {
    setDollState(DollState::wantsHairCut);
    openMessageLayer(slot::messageLayer, event::makeContinueMessage);
    room_.light().setSwitchEnabled(true);
}

void Replies::messageLayerOnLvUp() {
    openMessageLayer(slot::messageLayer, event::returnLayer);
    room_.light().setSwitchEnabled(true);
}

// Leaves the doll state and the light switch as they are.
void Replies::messageLayerOnMissionClear() {
    openMessageLayer(slot::messageLayer, event::missionClearMessage);
    // A sound requested elsewhere within this 1 s replaces the file.
    room_.playSoundLater("se_snsvoice1.mp3", 1.0f);
    // The mission stopped the music; it comes back after the message.
    room_.playMusicLater("bgm_basic.mp3", 4.0f);
}

}  // namespace yomika
