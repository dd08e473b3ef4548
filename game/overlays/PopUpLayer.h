#pragma once

#include <string>

#include "engine/input/TouchListener.h"
#include "game/kit/SceneLayer.h"

namespace yomika {

// The small notice dialog of the help calls: a backdrop, a panel with one notice and an OK
// button. Its creator adds it and posts the event that chooses the notice; OK closes it, and
// it reports nothing back. A closed dialog leaves the room.
class PopUpLayer : public engine::Layer {
public:
    static engine::RefPtr<PopUpLayer> create();
    static engine::RefPtr<engine::Scene> scene();
    [[nodiscard]] std::string className() const override { return "PopUpLayer"; }

    bool init();
    void makePopUpMessage1();
    void makePopUpMessage2();
    void makePopUpMessage3();
    void makePopUpMessage4();
    void makePopUpMessage5();
    // Stops taking touches and hides.
    void returnLayer();

private:
    PopUpLayer() = default;
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);

    void addSingleLineNotice(const char* text);
    void addWrappedNotice(const char* text);
    void touchEnded(const engine::Touch& touch);
};

}  // namespace yomika
