#include "game/overlays/MessageLayer.h"

#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "game/model/SavedKeys.h"
#include "game/overlays/ModalOverlay.h"
#include "game/overlays/NovelFrame.h"

namespace yomika {
namespace {

// The replies and notices, by the event that asks for each.
constexpr const char* kGoodText = "人形は満足したようだ。";
constexpr const char* kNoGoodText = "そのお世話では不満のようだ";
constexpr const char* kNormalText = "お世話の必要はないようだ";
constexpr const char* kContinueText = "人形はまだ満足していないようだ。";
constexpr const char* kMissionClearText = "霊障アルバムに追加されたようだ。";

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
    events.subscribe(this, "makeGoodMessage", [this] { makeGoodMessage(); });
    events.subscribe(this, "makeNoGoodMessage", [this] { makeNoGoodMessage(); });
    events.subscribe(this, "makeNormalMessage", [this] { makeNormalMessage(); });
    events.subscribe(this, "makeContinueMessage", [this] { makeContinueMessage(); });
    events.subscribe(this, "missionClearMessage", [this] { makeMissionclearMessage(); });
    events.subscribe(this, "returnLayer", [this] { returnLayer(); });

    novel::addNovelFrame(*this);
    return true;
}

void MessageLayer::textAnimationMessage(std::string_view text) {
    novel::typeLine(*this, text);
}

void MessageLayer::makeGoodMessage() {
    textAnimationMessage(kGoodText);
    tutorialReturn_ = true;
}

void MessageLayer::makeNoGoodMessage() {
    textAnimationMessage(kNoGoodText);
}

void MessageLayer::makeNormalMessage() {
    textAnimationMessage(kNormalText);
}

void MessageLayer::makeContinueMessage() {
    textAnimationMessage(kContinueText);
    tutorialReturn_ = true;
}

void MessageLayer::makeMissionclearMessage() {
    textAnimationMessage(kMissionClearText);
}

void MessageLayer::returnLayer() {
    modal::close(*this);
    if (saved::get(saved::exe) == 100) engine::events().post("levelUpEvent");
    if (tutorialReturn_) engine::events().post("tutorialReturning");
}

void MessageLayer::touchEnded(const engine::Touch& touch) {
    if (novel::frameContains(*this, touch.location)) returnLayer();
}

}  // namespace yomika
