#include "game/endings/Ending2.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"

namespace yomika {

void Ending2::onLightOn() {
    engine::audio().stopMusic();
    endingEvent2a();
}

// The ending's steps come with the endings.
void Ending2::endingEvent2() {}
void Ending2::endingEvent2a() {}
void Ending2::endingEvent2aLayerOn() {}
void Ending2::endingEvent2bLayerOn() {}

}  // namespace yomika
