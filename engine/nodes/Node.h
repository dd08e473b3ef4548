#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/TouchListener.h"
#include "engine/math/Geometry.h"
#include "engine/nodes/NodeKind.h"

namespace engine {

class Action;
class TimerList;
class ActionList;

// The scene-graph node. A node owns its children, which are kept in order of (z-order, then
// order of arrival). It has timers and actions of its own; they advance only while the node is
// part of the running scene, and die with the node.
class Node : public Ref {
public:
    static constexpr int kNoTag = -1;

    static RefPtr<Node> create();
    ~Node() override;

    [[nodiscard]] virtual NodeKind kind() const { return NodeKind::node; }
    // The class name shown in scene dumps; game layers and scenes override it.
    [[nodiscard]] virtual std::string className() const;

    // --- Tree -------------------------------------------------------------------------------
    void addChild(RefPtr<Node> child, int zOrder = 0, int tag = kNoTag);
    [[nodiscard]] Node* childByTag(int tag) const;
    [[nodiscard]] const std::vector<RefPtr<Node>>& children() const { return children_; }
    [[nodiscard]] Node* parent() const { return parent_; }
    // Removal is always safe from the node's own callbacks: the node stays alive until the end
    // of the frame. With clean-up its actions and timers stop.
    void removeFromParent(bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void reorderChild(Node* child, int zOrder);

    // --- Properties -------------------------------------------------------------------------
    [[nodiscard]] int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] int zOrder() const { return zOrder_; }
    [[nodiscard]] Vec2 position() const { return position_; }
    void setPosition(Vec2 position) { position_ = position; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    [[nodiscard]] Vec2 anchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
    // Layers and scenes place their origin at their position whatever their anchor.
    [[nodiscard]] bool ignoresAnchorForPosition() const { return ignoreAnchor_; }
    void setIgnoresAnchorForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    [[nodiscard]] Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size size) { contentSize_ = size; }
    [[nodiscard]] float scaleX() const { return scaleX_; }
    [[nodiscard]] float scaleY() const { return scaleY_; }
    void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    void setScaleX(float scale) { scaleX_ = scale; }
    void setScaleY(float scale) { scaleY_ = scale; }
    // Degrees, clockwise.
    [[nodiscard]] float rotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    [[nodiscard]] bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    [[nodiscard]] std::uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    [[nodiscard]] Color3B color() const { return color_; }
    virtual void setColor(Color3B color) { color_ = color; }
    // When set, children are drawn with this node's opacity multiplied in (menus do this).
    [[nodiscard]] bool cascadesOpacity() const { return cascadeOpacity_; }
    void setCascadesOpacity(bool cascade) { cascadeOpacity_ = cascade; }

    // --- Geometry ---------------------------------------------------------------------------
    [[nodiscard]] Affine nodeToParentTransform() const;
    [[nodiscard]] Affine nodeToWorldTransform() const;
    // Content rectangle after position, anchor, scale and rotation, in the parent's space.
    [[nodiscard]] Rect boundingBox() const;
    // The node's position point in the coordinates of its scene (the root of its tree).
    [[nodiscard]] Vec2 worldPosition() const;
    [[nodiscard]] Vec2 convertToNodeSpace(Vec2 world) const;

    // --- Timers -----------------------------------------------------------------------------
    // A one-shot timer whose key is already pending does nothing: the pending one keeps the
    // time first set. A delay of 0 fires on the next frame.
    void scheduleOnce(std::string key, std::function<void()> callback, float delay);
    // A repeating timer requested again only restates its interval (0: every frame).
    void schedule(std::string key, std::function<void(float)> callback, float interval);
    void unschedule(std::string_view key);
    [[nodiscard]] bool isScheduled(std::string_view key) const;
    void unscheduleAll();
    // The per-frame update runs before every timer of the frame.
    void scheduleUpdate(std::function<void(float)> callback);
    void unscheduleUpdate();

    // --- Actions ----------------------------------------------------------------------------
    Action* runAction(RefPtr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    [[nodiscard]] Action* actionByTag(int tag) const;
    [[nodiscard]] std::size_t numberOfRunningActions() const;

    // --- Touch ------------------------------------------------------------------------------
    // Registers with the touch dispatcher whenever the node enters the running scene (parents
    // before children, so a layer's own buttons are registered after it), unregisters on exit.
    void setTouchListener(TouchListener listener);
    void clearTouchListener();
    [[nodiscard]] bool hasTouchListener() const { return touchListener_.has_value(); }
    // Registers the node's listener again, as if it had just entered: among equal priorities
    // it is then served before every handler registered so far. For a layer whose catch-all
    // was registered anew, to put its own buttons back in front of it.
    void renewTouchListener();
    // Called when the Back key is pressed while the node is in the running scene.
    void setBackKeyHandler(std::function<void()> handler) { backKeyHandler_ = std::move(handler); }
    [[nodiscard]] const std::function<void()>& backKeyHandler() const { return backKeyHandler_; }

    // --- Running state ----------------------------------------------------------------------
    // True while the node is part of the running scene's tree.
    [[nodiscard]] bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // A fade to another scene has passed its middle: this node's scene, still running to the
    // fade's end, is not drawn again unless it comes back. Nodes may let go of what only
    // drawing needs (a large picture, say). Passed on to the children.
    virtual void onFadedOut();
    // Stops actions and timers of this node and its subtree.
    void cleanup();

    // Called by the director once per frame, in this order, for every running node.
    void stepUpdate(float dt);
    void stepTimers(double dt, std::uint64_t frame);
    void stepActions(float dt, std::uint64_t frame);
    // Appends this node and its subtree in drawing order (for the director's frame walk).
    void collectTree(std::vector<RefPtr<Node>>& out);

protected:
    Node();

private:
    void insertChild(RefPtr<Node> child);
    void detachChild(std::size_t index, bool cleanup);

    int tag_ = kNoTag;
    int zOrder_ = 0;
    std::uint64_t arrival_ = 0;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    bool cascadeOpacity_ = false;
    bool running_ = false;
    std::uint8_t opacity_ = 255;
    Color3B color_;

    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;

    std::function<void(float)> update_;
    std::unique_ptr<TimerList> timers_;
    std::unique_ptr<ActionList> actions_;
    std::optional<TouchListener> touchListener_;
    std::function<void()> backKeyHandler_;
};

}  // namespace engine
