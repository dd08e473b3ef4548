/*
 * Types a reply chosen by an event into the novel frame and closes on a tap inside it. init
 * subscribes the handlers, so the layer must exist before the choosing event is posted. Each
 * message handler passes its text to textAnimationMessage, and two of them also set
 * tutorialReturn_, which returnLayer reads when it decides what to post.
 */
#include "game/overlays/MessageLayer.h"

#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "game/Events.h"
#include "game/Texts.h"
#include "game/model/SavedKeys.h"
#include "game/overlays/ModalOverlay.h"
#include "game/overlays/NovelFrame.h"

namespace yomika {
namespace {

// The replies and notices, by the event that asks for each.

}  // namespace

engine::RefPtr<MessageLayer> MessageLayer::create() {
    return createWithSetUp(new MessageLayer());
}

engine::RefPtr<engine::Scene> MessageLayer::scene() {
    return wrapInScene(create());
}

bool MessageLayer::init() {
    modal::claimTouches(*this, [this](const engine::Touch& touch) { touchEnded(touch); });

    tutorialReturn_ = false;

    engine::EventCenter& events = engine::events();
    events.subscribe(this, event::makeGoodMessage, [this] { makeGoodMessage(); });
    events.subscribe(this, event::makeNoGoodMessage, [this] { makeNoGoodMessage(); });
    events.subscribe(this, event::makeNormalMessage, [this] { makeNormalMessage(); });
    events.subscribe(this, event::makeContinueMessage, [this] { makeContinueMessage(); });
    events.subscribe(this, event::missionClearMessage, [this] { makeMissionclearMessage(); });
    events.subscribe(this, event::returnLayer, [this] { returnLayer(); });

    novel::addNovelFrame(*this);
    return true;
}

void MessageLayer::textAnimationMessage(std::string_view text) {
    novel::typeLine(*this, text);
}

void MessageLayer::makeGoodMessage() {
    textAnimationMessage(text::goodMessage);
    // Stays set for the rest of the layer's life: a normal message typed afterwards does not clear
    // it, so closing still posts tutorialReturning.
    tutorialReturn_ = true;
}

void MessageLayer::makeNoGoodMessage() {
    textAnimationMessage(text::noGoodMessage);
}

void MessageLayer::makeNormalMessage() {
    textAnimationMessage(text::normalMessage);
}

void MessageLayer::makeContinueMessage() {
    textAnimationMessage(text::continueMessage);
    tutorialReturn_ = true;
}

void MessageLayer::makeMissionclearMessage() {
    textAnimationMessage(text::missionClearMessage);
}

void MessageLayer::returnLayer() {
    // This takes the layer out of its parent, but it is freed only after the frame, so
    // tutorialReturn_ can still be read below.
    modal::dismiss(*this);
    // The two checks are independent: with exe at 100 after a good message, levelUpEvent is posted
    // first and tutorialReturning second; at 99 only the second goes out.
    if (saved::get(saved::exe) == 100) engine::events().post(event::levelUpEvent);
    if (tutorialReturn_) engine::events().post(event::tutorialReturning);
}

void MessageLayer::touchEnded(const engine::Touch& touch) {
    if (novel::frameContains(*this, touch.location)) returnLayer();
}

}  // namespace yomika
