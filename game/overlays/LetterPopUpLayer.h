#pragma once

#include <string>

#include "game/kit/SceneLayer.h"

namespace yomika {

// The doll's letters, read over a dimmed room. The main scene keeps one, shows it again for
// every letter and posts the letter's event; each event lays that letter's picture over the
// earlier ones, with an OK button of its own. OK hides the layer and hands the room back with
// "returning". Only the newest OK answers: the layer, registered again for each letter, takes
// every touch before the older buttons.
class LetterPopUpLayer : public engine::Layer {
public:
    static constexpr int kBackdropTag = 2;
    static constexpr int kOkButtonTag = 13;
    static constexpr int kLetterTag = 16;

    static engine::RefPtr<LetterPopUpLayer> create();
    static engine::RefPtr<engine::Scene> scene();
    [[nodiscard]] std::string className() const override { return "LetterPopUpLayer"; }

    bool init();
    // The letter of the event letteralbumPop<n> (1 to 11) and its OK button; the layer takes
    // the touches again.
    void makeMenulv(int n);
    // The doll's last letter, in the true ending: the ending picture, no button; after 3 s its
    // sound, after 6 s the finish scene with the true ending.
    void makeMenulv12();
    static void makeEndingSE();
    void subMenuButtonOn5a();
    // OK: no more touches, the click, hidden, the room given back.
    void subMenuButtonOn5();

private:
    LetterPopUpLayer() = default;
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);

    void claimTouches();
};

}  // namespace yomika
