#pragma once

#include <string_view>

#include "game/kit/SceneLayer.h"

namespace yomika {

// Where every story ends: one closing picture for the way it ended, 4 s, and the game starts
// again from the logo (after an ending) or from the restart splash (after game over).
class FinishScene : public engine::Layer {
public:
    static constexpr float kClosingSeconds = 4.0f;

    static engine::RefPtr<FinishScene> create();
    static engine::RefPtr<engine::Scene> scene();
    ~FinishScene() override;
    [[nodiscard]] std::string className() const override { return "FinishScene"; }

    bool init();
    void makeNormalEndingMessage();
    void makeGoodEndingMessage();
    void makeTrueEndingMessage();
    void makeGameOverMessage();
    // Back after an ending: the doll content and her gauge full, from the logo.
    void sceneChange();
    // Back after game over: the restart splash, which starts the game afresh.
    void sceneChange2();

private:
    FinishScene() = default;
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);

    void showClosingPicture(std::string_view file);

    // The true ending was seen; stored with the rest of what sceneChange stores.
    bool trueEndingSeen_ = false;
};

}  // namespace yomika
