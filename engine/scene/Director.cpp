/*
 * Drives a stack of scenes one frame at a time. step() walks the nodes, advances a fade, applies
 * at most one queued scene change, empties the release pool and draws. Push, replace and pop
 * requests only join pending_, which is not consumed during a fade, so changes run one after
 * another in the order asked. The stack switches when a change starts, but a fade's outgoing scene
 * exits only when the fade finishes.
 */
#include "engine/scene/Director.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/media/TextureCache.h"

namespace engine {

Director* Director::current_ = nullptr;

Director::Director(Size windowSize)
    : windowSize_(windowSize), textures_(std::make_unique<TextureCache>()) {
    if (current_) YK_LOG_WARN("a second director was created; the first one is replaced");
    current_ = this;
}

Director::~Director() {
    // Scenes go first, while current() still answers for their nodes' destructors.
    end();
    // end() parks the scenes in this pool, so it must be emptied while the texture cache still
    // exists.
    releasePool_.clear();
    textures_.reset();
    // A newer director may have taken over current_ already; its registration must stay.
    if (current_ == this) current_ = nullptr;
}

Director* Director::current() {
    return current_;
}

Scene* Director::runningScene() const {
    return stack_.empty() ? nullptr : stack_.back().get();
}

void Director::runWithScene(RefPtr<Scene> scene) {
    if (!scene) return;
    if (!stack_.empty()) {
        replaceScene(std::move(scene));
        return;
    }
    // The first scene enters at once, not at the end of a frame; it is on the stack first so that
    // runningScene() finds it during onEnter().
    stack_.push_back(scene);
    scene->onEnter();
}

void Director::pushScene(RefPtr<Scene> scene, float fade) {
    if (scene) pending_.push_back({PendingChange::Kind::push, std::move(scene), fade});
}

void Director::replaceScene(RefPtr<Scene> scene, float fade) {
    if (scene) pending_.push_back({PendingChange::Kind::replace, std::move(scene), fade});
}

void Director::popScene() {
    pending_.push_back({PendingChange::Kind::pop, nullptr, 0});
}

void Director::end() {
    ended_ = true;
    pending_.clear();
    transition_.reset();
    while (!stack_.empty()) {
        // This handle keeps the scene alive through onExit() and cleanup() once the stack has let
        // go of it.
        RefPtr<Scene> top = stack_.back();
        stack_.pop_back();
        if (top->isRunning()) top->onExit();
        top->cleanup();
        releaseLater(top);
    }
}

void Director::backKeyPressed() {
    Scene* scene = runningScene();
    if (!scene || transition_) return;
    std::vector<RefPtr<Node>> nodes;
    scene->collectTree(nodes);
    for (const RefPtr<Node>& node : nodes) {
        // An earlier handler may have taken this node out of the running scene.
        if (!node->isRunning() || !node->backKeyHandler()) continue;
        auto handler = node->backKeyHandler();
        handler();
    }
}

void Director::releaseLater(RefPtr<Ref> object) {
    if (object) releasePool_.push_back(std::move(object));
}

void Director::step(double frameSeconds) {
    if (!animating_ || ended_) return;
    ++frame_;
    gameTime_ += frameSeconds;
    const float dt = static_cast<float>(frameSeconds);

    // One walk of the running trees for the whole frame; the handles keep every node alive
    // even if a callback removes it, and nodes that left the tree are skipped.
    std::vector<RefPtr<Node>> nodes;
    if (transition_) {
        transition_->outgoing->collectTree(nodes);
        transition_->incoming->collectTree(nodes);
    } else if (Scene* scene = runningScene()) {
        scene->collectTree(nodes);
    }
    // Three separate passes: every node's update is done before the first timer fires, and every
    // timer before the first action.
    for (const RefPtr<Node>& node : nodes)
        node->stepUpdate(dt);
    for (const RefPtr<Node>& node : nodes)
        node->stepTimers(frameSeconds, frame_);
    for (const RefPtr<Node>& node : nodes)
        node->stepActions(dt, frame_);
    nodes.clear();

    if (transition_) {
        transition_->elapsed += dt;
        // From this frame on the fade draws the incoming scene only (see draw()).
        if (!transition_->outgoingFadedOut && transition_->elapsed >= transition_->duration / 2) {
            transition_->outgoingFadedOut = true;
            transition_->outgoing->onFadedOut();
        }
        if (transition_->elapsed >= transition_->duration) finishTransition();
    }
    // A callback above may have called end(). A fade that finished just now lets the next queued
    // change start in this same frame.
    if (!transition_ && !ended_) applyPendingChange();

    releasePool_.clear();
    draw();
}

void Director::applyPendingChange() {
    if (pending_.empty()) return;
    PendingChange change = std::move(pending_.front());
    pending_.erase(pending_.begin());

    RefPtr<Scene> outgoing = stack_.empty() ? nullptr : stack_.back();
    RefPtr<Scene> incoming = change.scene;
    // A pop counts as replacing: its outgoing scene is cleaned up, while one covered by a push
    // only exits and can be returned to.
    const bool replacing = change.kind != PendingChange::Kind::push;
    if (change.kind == PendingChange::Kind::pop) {
        // With stack [A, B] a pop brings back A, at index 0; with a single scene left there is
        // nothing to return to, so the director ends.
        if (stack_.size() < 2) {
            end();
            return;
        }
        incoming = stack_[stack_.size() - 2];
    }

    if (change.kind == PendingChange::Kind::pop) {
        stack_.pop_back();
    } else if (replacing && !stack_.empty()) {
        stack_.back() = incoming;
    } else {
        stack_.push_back(incoming);
    }

    if (change.fade > 0 && outgoing) {
        // The incoming scene starts at once; the outgoing one keeps running until the end.
        transition_ = Transition{outgoing, incoming, replacing, change.fade};
        touches_.setEnabled(false);
        if (!incoming->isRunning()) incoming->onEnter();
        return;
    }
    if (outgoing) {
        if (outgoing->isRunning()) outgoing->onExit();
        if (replacing) {
            outgoing->cleanup();
            releaseLater(outgoing);
        }
    }
    if (!incoming->isRunning()) incoming->onEnter();
}

void Director::finishTransition() {
    // Moved out and reset first, so inTransition() is already false when the outgoing scene's
    // onExit() runs.
    Transition done = std::move(*transition_);
    transition_.reset();
    touches_.setEnabled(true);
    if (done.outgoing->isRunning()) done.outgoing->onExit();
    if (done.replacing) {
        done.outgoing->cleanup();
        releaseLater(done.outgoing);
    }
}

void Director::draw() {
    if (!renderer_) return;
    FrameContents frame;
    if (transition_) {
        // Fade to black over the first half on the old scene, from black on the new one.
        const float half = transition_->duration / 2;
        const float t = transition_->elapsed;
        // For a 1 s fade, 0.25 s gives the old scene under a veil of 0.5, 0.5 s the new one under
        // a full veil, and 0.75 s the new one at 0.5 again.
        if (t < half) {
            frame.scene = transition_->outgoing.get();
            frame.veilOpacity = half > 0 ? t / half : 1;
        } else {
            frame.scene = transition_->incoming.get();
            frame.veilOpacity = half > 0 ? 1 - (t - half) / half : 0;
        }
    } else {
        // Null once the stack is empty, as in the frame that ended the director.
        frame.scene = runningScene();
    }
    renderer_->prepareAhead(textures_->upcoming());
    renderer_->renderFrame(frame);
    ++framesDrawn_;
}

}  // namespace engine
