#include "game/endings/Ending3.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"

namespace yomika {

void Ending3::onLightOn() {
    engine::audio().stopMusic();
    endingEvent3a();
}

// The ending's steps come with the endings.
void Ending3::endingEvent3() {}
void Ending3::endingEvent3a() {}
void Ending3::endingEvent3b() {}
void Ending3::endingEvent3c() {}
void Ending3::endingEvent3d() {}

}  // namespace yomika
