/*
 * Plays the third ending as a chain of named room timers, overlays and flicker steps that share
 * EndingState. endingEvent3 raises ending3Pending, onLightOn starts the music and the first
 * timers, and the flicker calls back into the layers, the dark narration and the last room
 * according to endingStage. The timers and the letter button hold a bare `this`, so this object
 * must outlive them.
 */
#include "game/endings/Ending3.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "game/Events.h"
#include "game/Host.h"
#include "game/WindowGeometry.h"
#include "game/endings/EndingFlicker.h"
#include "game/kit/RoomNodes.h"
#include "game/model/DollState.h"
#include "game/model/SavedKeys.h"
#include "game/overlays/Ending3aLayer.h"
#include "game/overlays/Ending3bLayer.h"
#include "game/overlays/Ending3dLayer.h"
#include "game/overlays/LetterPopUpLayer.h"
#include "game/room/EndingState.h"
#include "game/room/MenuBar.h"
#include "game/room/Room.h"

namespace yomika {
void Ending3::endingEvent3() {
    host().hideAdViews();
    room_.setVisible(slot::eventBanner.tag, false);
    saved::set(saved::dollState, static_cast<int>(DollState::inEnding));
    state_.ending3Pending = true;
}

void Ending3::onLightOn() {
    engine::audio().stopMusic();
    endingEvent3a();
}

// Counted from this call, the 3b layer comes at 8 s, the particles at 10 s, and the doll goes at
// 11 s, 3 s after its layer.
void Ending3::endingEvent3a() {
    room_.menuBar().makeButtonAlloff();
    room_.setVisible(slot::lightSwitch.tag, false);
    engine::audio().playMusic("bgm_ending3.mp3", false);
    endingEvent3bLayerOnAfter(8.0f);
    room_.startOnce(
        "ending3Effect", [this] { ending3Effect(); }, 10.0f);
}

void Ending3::endingEvent3aLayerOnAfter(float delay) {
    room_.startOnce(
        "endingEvent3aLayerOn", [this] { endingEvent3aLayerOn(); }, delay);
}

void Ending3::endingEvent3bLayerOnAfter(float delay) {
    room_.startOnce(
        "endingEvent3bLayerOn", [this] { endingEvent3bLayerOn(); }, delay);
}

void Ending3::endingEvent3dLayerOnAfter(float delay) {
    room_.startOnce(
        "endingEvent3dLayerOn", [this] { endingEvent3dLayerOn(); }, delay);
}

void Ending3::endingEvent3bLayerOn() {
    room_.showOrPlace(slot::ending3bLayer, [] { return Ending3bLayer::create(); });
    // The doll stays for 3 s under the new layer. The flicker also reaches this method at stage 5,
    // and the same removal follows there.
    room_.startOnce(
        "endingEvent3bCharaOff", [this] { endingEvent3bCharaOff(); }, 3.0f);
}

void Ending3::endingEvent3bCharaOff() {
    room_.remove(slot::doll.tag);
}

void Ending3::ending3Effect() {
    auto particles = engine::ParticleSystem::create("ending3particle.plist");
    // Without the particle file the ending goes on without the effect; endingEvent3c copes with
    // the missing node.
    if (!particles) return;
    particles->setPosition(yomika::windowPoint(0.5f, 0.5f));
    room_.place(particles, slot::ending3Particles);
}

void Ending3::endingEvent3c() {
    if (engine::Node* particles = room_.find(slot::ending3Particles.tag)) {
        // The particles wait 3 s, drift for 10 s to a point beyond the window's edge (1.2 of its
        // height) and then remove themselves, 13 s in all.
        particles->runAction(engine::Sequence::create(
            {engine::DelayTime::create(3.0f),
             engine::MoveTo::create(10.0f, yomika::windowPoint(0.5f, 1.2f)),
             engine::RemoveSelf::create()}));
    }
    // Set outside the check above, so the story moves on even when there are no particles. At 15 s
    // the layer comes 2 s after they have gone.
    endingEvent3aLayerOnAfter(15.0f);
}

void Ending3::endingEvent3aLayerOn() {
    room_.showOrPlace(slot::ending3aLayer, [] { return Ending3aLayer::create(); });
}

void Ending3::endingEvent3b() {
    flicker_.switchLiteOffEnding2();
}

void Ending3::endingEvent3d() {
    flicker_.switchLiteOnAfter(0.5f);
    // The light-on fires 0.5 s later and so sees the raised stage. The dark narration leaves the
    // stage at 0; one call here makes it 1, which the flicker answers with lastRoom.
    ++state_.endingStage;
}

void Ending3::narrationInTheDark() {
    engine::audio().stopMusic();
    engine::audio().playMusic("bgm_basic.mp3", true);
    // Shown at once, with no timer, as the room is already dark; the lit stage 6 uses the delayed
    // call instead.
    endingEvent3dLayerOn();
}

void Ending3::endingEvent3dLayerOn() {
    room_.showOrPlace(slot::ending3dLayer, [] { return Ending3dLayer::create(); });
}

void Ending3::lastRoom() {
    engine::audio().playMusic("bgm_basic.mp3", true);
    endingEvent3makeLetter();
}

void Ending3::endingEvent3makeLetter() {
    // The same picture serves both button states, so the letter does not change while pressed.
    auto letter =
        engine::MenuItem::create("ending3image1.png", "ending3image1.png",
                                 [this](engine::MenuItem&) { endingEvent3makeLetterOn(); });
    room_.place(singleButtonMenu(letter, yomika::windowPoint(0.5f, 0.5f)),
                slot::ending3LetterButton);
}

void Ending3::endingEvent3makeLetterOn() {
    engine::audio().stopMusic();
    engine::audio().playEffect("se_letter.mp3");
    // The letter pop-up of the last letter answers the event with the ending picture and
    // leads on to the finish scene.
    room_.showOrPlace(slot::ending3LetterPopUp, [] { return LetterPopUpLayer::create(); });
    // Posted last, because the pop-up has to exist before it can answer.
    engine::events().post(event::letteralbumPop12);
}

}  // namespace yomika
