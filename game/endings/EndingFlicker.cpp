/*
 * Switches the room between dark and lit on timers and uses endingStage to decide what follows
 * each switch. A light-off normally raises the stage and schedules the light-on, whose
 * afterLightOn either schedules the next light-off or hands over to Ending2 or Ending3. In ending
 * 2, light-offs at stages 0 to 3 lead to lit rooms at stages 1 to 4, and the 2a layer follows the
 * last. Each step also loads the full-screen pictures of the next one ahead of time.
 */
#include "game/endings/EndingFlicker.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "game/endings/Ending2.h"
#include "game/endings/Ending3.h"
#include "game/overlays/EndingOverlay.h"
#include "game/room/DollRoom.h"
#include "game/room/EndingState.h"
#include "game/room/LightSwitch.h"
#include "game/room/Room.h"

namespace yomika {
namespace {

// What DollRoom::makeBackGround shows.
constexpr const char* kDarkRoomPicture = "background0.png";

}  // namespace

void EndingFlicker::switchLiteOffAfter(float delay) {
    // The dark picture is requested now so that the delay can be used to decode it.
    prefetch({kDarkRoomPicture});
    room_.startOnce(
        "switchLiteOffEnding2", [this] { switchLiteOffEnding2(); }, delay);
}

void EndingFlicker::switchLiteOnAfter(float delay) {
    room_.startOnce(
        "switchLiteOnEnding2", [this] { switchLiteOnEnding2(); }, delay);
}

void EndingFlicker::switchLiteOffEnding2() {
    room_.light().turnOff();
    engine::audio().playEffect("se_lightoff.mp3");
    // Only ending 2 takes the doll away here, and not at stage 5; Ending3 removes it by its own
    // timer.
    if (state_.ending2Pending && state_.endingStage != 5) room_.remove(slot::doll.tag);
    room_.remove(slot::litRoom.tag);
    room_.dollRoom().makeBackGround();

    switch (state_.endingStage) {
        case 0:
            if (state_.ending3Pending) {
                // The long narration comes in the dark; the stage stays.
                ending3_.narrationInTheDark();
                // Leaving here schedules no light-on. The dark lasts until Ending3::endingEvent3d
                // asks for the light and raises the stage itself.
                return;
            }
            break;
        case 1:
        case 2:
        case 3:
            break;
        case 4:
        case 5:
        case 6:
            // In ending 2 a light-off from stage 4 on is final: the room stays dark and the stage
            // keeps its value.
            if (!state_.ending3Pending) return;
            break;
        default:
            return;
    }
    switchLiteOnAfter(kOffToOnSeconds);
    // Raised now, not when the light returns, so the light-on 2 s later branches on the new stage:
    // a light-off at stage 3 leads to afterLightOn at stage 4.
    ++state_.endingStage;
    prefetch(room_.dollRoom().nextLitRoomPictures());
}

void EndingFlicker::switchLiteOnEnding2() {
    room_.light().turnOn();
    engine::audio().playEffect("se_switch.mp3");
    // The true ending's last room is the picture alone.
    if (!(state_.endingStage == 1 && state_.ending3Pending)) room_.dollRoom().makeDoll();
    room_.remove(slot::darkRoom.tag);
    room_.dollRoom().makeBackGround1();
    afterLightOn();
}

void EndingFlicker::afterLightOn() {
    // The dark room and the overlays (but the flash of 3b) lie on the dark picture.
    const std::vector<std::string> dark{kDarkRoomPicture};
    const bool trueEnding = state_.ending3Pending;
    switch (state_.endingStage) {
        case 1:
            if (trueEnding) {
                // An empty list lets go of the pictures still held, as no further switch is
                // scheduled from here.
                prefetch({});
                ending3_.lastRoom();
            } else {
                prefetch(dark);
                switchLiteOffAfter(kOnToOffSeconds);
            }
            break;
        case 2:
        case 3:
            prefetch(dark);
            // This closes the loop: 2 s lit, then 2 s dark, until stage 4 breaks it with an
            // overlay.
            switchLiteOffAfter(kOnToOffSeconds);
            break;
        case 4:
            prefetch(dark);
            if (trueEnding) {
                ending3_.endingEvent3aLayerOnAfter(kOverlaySeconds);
            } else {
                ending2_.endingEvent2aLayerOnAfter(kOverlaySeconds);
            }
            break;
        case 5:
            prefetch(trueEnding ? std::vector<std::string>{"background_w.png"}
                                : std::vector<std::string>{});
            // From stage 5 on, only the true ending has a follow-up; otherwise the lit room simply
            // stays.
            if (trueEnding) ending3_.endingEvent3bLayerOnAfter(kOverlaySeconds);
            break;
        case 6:
            prefetch(trueEnding ? dark : std::vector<std::string>{});
            if (trueEnding) ending3_.endingEvent3dLayerOnAfter(kOverlaySeconds);
            break;
        default:
            prefetch({});
            break;
    }
}

void EndingFlicker::prefetch(const std::vector<std::string>& pictures) {
    // The new ones first: a picture in both is kept, not let go and decoded again.
    std::vector<engine::PicturePrefetch> coming;
    for (const std::string& picture : pictures)
        coming.push_back(ending::prefetchPicture(picture));
    comingPictures_ = std::move(coming);
}

}  // namespace yomika
