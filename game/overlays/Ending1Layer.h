#pragma once

#include "engine/media/PicturePrefetch.h"
#include "game/kit/SceneLayer.h"

namespace yomika {

// The narration of the normal ending, shown when the doll is touched: the doll was not laid to
// rest. Four lines, the closing message, then the finish scene. It cannot be skipped.
class Ending1Layer : public engine::Layer {
public:
    static engine::RefPtr<Ending1Layer> create();
    static engine::RefPtr<engine::Scene> scene();
    [[nodiscard]] std::string className() const override { return "Ending1Layer"; }

    bool init();
    void makeMessage1();
    void makeMessage2();
    void makeEndingSE();
    void makeEndingSE2();
    void makeEndingBGM();
    void returnLayer();

private:
    Ending1Layer() = default;
    engine::PicturePrefetch nextBackground_;  // until makeMessage2 shows it
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);
};

}  // namespace yomika
