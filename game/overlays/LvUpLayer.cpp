/*
 * Keeps the room's touches for kWaitSeconds, then types the level-up line and waits for a tap on
 * the frame. init claims the touches and builds the novel frame with its picture and arrow hidden;
 * the scheduled makeLvUp shows both and sets ready_, which touchEnded checks before it lets
 * returnLayer close the layer.
 */
#include "game/overlays/LvUpLayer.h"

#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "game/Events.h"
#include "game/Texts.h"
#include "game/overlays/ModalOverlay.h"
#include "game/overlays/NovelFrame.h"

namespace yomika {

engine::RefPtr<LvUpLayer> LvUpLayer::create() {
    return createWithSetUp(new LvUpLayer());
}

engine::RefPtr<engine::Scene> LvUpLayer::scene() {
    return wrapInScene(create());
}

bool LvUpLayer::init() {
    // Modal from the start, so the level-up effect beneath plays undisturbed.
    modal::claimTouches(*this, [this](const engine::Touch& touch) { touchEnded(touch); });

    ready_ = false;

    novel::addNovelFrame(*this);
    // A picture that failed to load has no child under its tag, hence the null check.
    for (int tag : {novel::frameTag, novel::arrowTag}) {
        if (engine::Node* node = childByTag(tag)) node->setVisible(false);
    }
    scheduleOnce(
        "makeLvUp", [this] { makeLvUp(); }, kWaitSeconds);
    return true;
}

void LvUpLayer::makeLvUp() {
    ready_ = true;
    for (int tag : {novel::frameTag, novel::arrowTag}) {
        if (engine::Node* node = childByTag(tag)) node->setVisible(true);
    }
    makeLvUpMessage();
}

void LvUpLayer::makeLvUpMessage() {
    textAnimationMessage(text::levelUpMessage);
}

void LvUpLayer::textAnimationMessage(std::string_view text) {
    novel::typeLine(*this, text);
}

void LvUpLayer::returnLayer() {
    modal::dismiss(*this, event::tutorialReturning2);
}

void LvUpLayer::touchEnded(const engine::Touch& touch) {
    // frameContains tests only the frame's box, not whether it is visible, so without ready_ a tap
    // during the wait would close the layer.
    if (ready_ && novel::frameContains(*this, touch.location)) returnLayer();
}

}  // namespace yomika
