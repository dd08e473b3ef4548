#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/math/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {

class TextureCache;

// Runs the scene stack and the frame. One director exists at a time; it is reachable through
// Director::current() for as long as it lives.
//
// The frame, in order (step): per-frame updates, timers, actions, scene change, release of
// what was removed, drawing. Input is dispatched between frames by the platform or harness.
class Director {
public:
    explicit Director(Size windowSize);
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    [[nodiscard]] static Director* current();

    // --- View -------------------------------------------------------------------------------
    [[nodiscard]] Size windowSize() const { return windowSize_; }
    // A picture's size in window points is its pixel size divided by this factor (art drawn
    // for a window wider than the one shown takes a factor above 1).
    [[nodiscard]] float contentScaleFactor() const { return contentScaleFactor_; }
    void setContentScaleFactor(float factor) { contentScaleFactor_ = factor > 0 ? factor : 1; }
    [[nodiscard]] double frameInterval() const { return frameInterval_; }
    void setFrameInterval(double seconds) { frameInterval_ = seconds; }
    [[nodiscard]] bool displaysStats() const { return displayStats_; }
    void setDisplayStats(bool display) { displayStats_ = display; }

    [[nodiscard]] Renderer* renderer() const { return renderer_; }
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    [[nodiscard]] TouchDispatcher& touchDispatcher() { return touches_; }
    [[nodiscard]] TextureCache& textureCache() { return *textures_; }

    // --- Scenes -----------------------------------------------------------------------------
    void runWithScene(RefPtr<Scene> scene);
    // Push and replace take effect at the end of the current frame (or of the next frame when
    // called between frames); with a fade the change runs through black over `fade` seconds.
    void pushScene(RefPtr<Scene> scene, float fade = 0);
    void replaceScene(RefPtr<Scene> scene, float fade = 0);
    void popScene();
    // Ends the scene runner: every scene is released and the application should close.
    void end();
    [[nodiscard]] bool hasEnded() const { return ended_; }
    // The top of the stack (during a transition, the incoming scene).
    [[nodiscard]] Scene* runningScene() const;
    [[nodiscard]] std::size_t sceneCount() const { return stack_.size(); }
    [[nodiscard]] bool inTransition() const { return transition_.has_value(); }

    // --- Frame ------------------------------------------------------------------------------
    // While stopped (the application is in the background) step() does nothing.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    [[nodiscard]] bool isAnimating() const { return animating_; }
    // dt in double so that game time stays exact over hours of 1/60 s frames.
    void step(double dt);
    [[nodiscard]] std::uint64_t frameNumber() const { return frame_; }
    [[nodiscard]] std::uint64_t framesDrawn() const { return framesDrawn_; }
    // Seconds of frames run since the director began.
    [[nodiscard]] double gameTime() const { return gameTime_; }

    // Runs the Back-key handler of every node of the running scene, in tree order.
    void backKeyPressed();

    // Keeps an object alive until the end of the current frame.
    void releaseLater(RefPtr<Ref> object);

private:
    struct PendingChange {
        enum class Kind { push, replace, pop } kind;
        RefPtr<Scene> scene;
        float fade;
    };
    struct Transition {
        RefPtr<Scene> outgoing;
        RefPtr<Scene> incoming;
        bool replacing;
        float duration;
        float elapsed = 0;
        bool outgoingFadedOut = false;
    };
    void applyPendingChange();
    void finishTransition();
    void draw();

    static Director* current_;

    Size windowSize_;
    float contentScaleFactor_ = 1;
    double frameInterval_ = 1.0 / 60.0;
    bool displayStats_ = false;
    bool animating_ = true;
    bool ended_ = false;
    std::uint64_t frame_ = 0;
    std::uint64_t framesDrawn_ = 0;
    double gameTime_ = 0;

    Renderer* renderer_ = nullptr;
    TouchDispatcher touches_;
    std::unique_ptr<TextureCache> textures_;
    std::vector<RefPtr<Scene>> stack_;
    std::vector<PendingChange> pending_;
    std::optional<Transition> transition_;
    std::vector<RefPtr<Ref>> releasePool_;
};

}  // namespace engine
