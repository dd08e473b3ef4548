#pragma once

#include <string>
#include <string_view>

#include "engine/input/TouchListener.h"
#include "game/kit/SceneLayer.h"

namespace yomika {

// The doll's reply in the novel frame: one line typing itself out and a blinking arrow. The
// main scene adds a fresh layer and posts the event that chooses the text; a tap on the frame
// closes it. A closed layer leaves the room: nothing shows or finds it again, and a later
// broadcast reaches only the layers still open.
class MessageLayer : public engine::Layer {
public:
    static engine::RefPtr<MessageLayer> create();
    static engine::RefPtr<engine::Scene> scene();
    [[nodiscard]] std::string className() const override { return "MessageLayer"; }

    bool init();
    // Types one line of UTF-8 text into the frame on a new label; earlier labels stay.
    void textAnimationMessage(std::string_view text);
    void makeGoodMessage();
    void makeNoGoodMessage();
    void makeNormalMessage();
    void makeContinueMessage();
    void makeMissionclearMessage();
    // Stops taking touches and hides; posts "levelUpEvent" when the experience is full and
    // "tutorialReturning" after the good or continue message.
    void returnLayer();

    // Set once the good or continue message was shown.
    [[nodiscard]] bool tutorialReturnFlag() const { return tutorialReturn_; }

private:
    MessageLayer() = default;
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);

    void touchEnded(const engine::Touch& touch);

    bool tutorialReturn_ = false;
};

}  // namespace yomika
