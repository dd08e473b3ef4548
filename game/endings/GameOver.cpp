#include "game/endings/GameOver.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "game/Events.h"
#include "game/Host.h"
#include "game/overlays/GameOverLayer.h"
#include "game/room/Room.h"

namespace yomika {

void GameOver::gameOverEvent() {
    engine::audio().stopMusic();
    host().hideAdViews();
    if (engine::Node* overlay = room_.find(slot::gameOverLayer.tag)) {
        overlay->setVisible(true);
        return;
    }
    room_.place(GameOverLayer::create(), slot::gameOverLayer);
    // A records menu built earlier in this scene takes the touches again.
    engine::events().post(event::MenuGame2LayerReturnLayer);
}

}  // namespace yomika
