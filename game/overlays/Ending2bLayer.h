#pragma once

#include "engine/media/PicturePrefetch.h"
#include "game/kit/SceneLayer.h"

namespace yomika {

// The narration of the good ending over its picture: the player took the doll's place. Eight
// lines, three closing ones, then the finish scene. It cannot be skipped.
class Ending2bLayer : public engine::Layer {
public:
    static engine::RefPtr<Ending2bLayer> create();
    static engine::RefPtr<engine::Scene> scene();
    [[nodiscard]] std::string className() const override { return "Ending2bLayer"; }

    bool init();
    void makeMessage1();
    void makeMessage2();
    void makeBackGround2();
    void makeEndingBGM();
    void returnLayer();

private:
    Ending2bLayer() = default;
    engine::PicturePrefetch endingPicture_;  // until makeMessage1 shows it
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);
};

}  // namespace yomika
