#include "game/endings/Ending1.h"

#include "game/main/MenuBar.h"
#include "game/main/Room.h"

namespace yomika {

void Ending1::onLightOn() {
    room_.menuBar().makeButtonAlloff();
    if (engine::Node* overlay = room_.find(slot::ending1aLayer.tag)) {
        overlay->setVisible(true);
    } else {
        makeEnding1aLayer();
    }
}

// The ending's steps come with the endings: its start, the touch on the doll and the overlay.
void Ending1::endingEvent1() {}
void Ending1::endingEvent1LayerOn() {}
void Ending1::makeEnding1aLayer() {}

}  // namespace yomika
