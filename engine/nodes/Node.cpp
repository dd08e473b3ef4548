/*
 * Keeps the node tree, its transforms and the running state that timers, actions and touch depend
 * on. A node starts running when it is added to a running parent or when its parent enters;
 * onEnter() and onExit() pass this down the tree and add or remove the touch listener, and the
 * step methods do nothing for a node that is not running. Callbacks may change the tree at any
 * moment, so the walks that call them go over copies of the child list, and a detached node is
 * handed to the director for release later.
 */
#include "engine/nodes/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/ActionList.h"
#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/TimerList.h"

namespace engine {
namespace {

// One counter for all nodes: among children of equal z-order, the one added or reordered last has
// the highest number and sorts last.
std::uint64_t nextArrival = 1;

// The frame that new timers and actions are registered with; 0 when there is no director.
std::uint64_t currentFrame() {
    Director* director = Director::current();
    return director ? director->frameNumber() : 0;
}

}  // namespace

RefPtr<Node> Node::create() {
    return RefPtr<Node>(new Node());
}

Node::Node() : timers_(std::make_unique<TimerList>()), actions_(std::make_unique<ActionList>()) {}

Node::~Node() {
    // Both know this node by its address, which must not stay registered once the node is gone.
    if (EventCenter* events = services().events) events->unsubscribeAll(this);
    if (Director* director = Director::current()) director->touchDispatcher().removeOwner(this);
    // A child may outlive this node if something else holds it, and parent_ is a plain pointer
    // that would dangle.
    for (RefPtr<Node>& child : children_)
        child->parent_ = nullptr;
}

std::string Node::className() const {
    return nodeKindName(kind());
}

// --- Tree ----------------------------------------------------------------------------------

void Node::addChild(RefPtr<Node> child, int zOrder, int tag) {
    if (!child || child.get() == this) return;
    // A move between parents skips cleanup, so the child keeps its timers and actions. The `child`
    // argument keeps it alive meanwhile.
    if (child->parent_) child->removeFromParent(false);
    child->zOrder_ = zOrder;
    // Without a tag given, the child keeps the one it had.
    if (tag != kNoTag) child->tag_ = tag;
    child->arrival_ = nextArrival++;
    child->parent_ = this;
    Node* raw = child.get();
    insertChild(std::move(child));
    // Comes last, so that onEnter() finds the child in the list with its parent set. `raw` is
    // needed because `child` has been moved from.
    if (running_) raw->onEnter();
}

void Node::insertChild(RefPtr<Node> child) {
    // Keeps the list sorted by z-order, then arrival: with children at 0, 0 and 5, a new one at 0
    // goes to index 2. Changing either value of a listed child in place would break the search.
    auto pos = std::upper_bound(children_.begin(), children_.end(), child,
                                [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
                                    if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
                                    return a->arrival_ < b->arrival_;
                                });
    children_.insert(pos, std::move(child));
}

Node* Node::childByTag(int tag) const {
    for (const RefPtr<Node>& child : children_) {
        // If several children share a tag, the first in sorted order is found.
        if (child->tag_ == tag) return child.get();
    }
    return nullptr;
}

void Node::detachChild(std::size_t index, bool cleanupChild) {
    // A reference of its own, as onExit() may take the child out of the list while it is still in
    // use here.
    RefPtr<Node> child = children_[index];
    // The child leaves while still attached, so its onExit() can reach its parent; cleanup
    // follows.
    if (child->running_) child->onExit();
    if (cleanupChild) child->cleanup();
    // onExit may have reshaped the list; find the child again before erasing it.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    // Callbacks of the removed node may still be on the stack: free it after the frame.
    if (Director* director = Director::current()) director->releaseLater(std::move(child));
}

void Node::removeFromParent(bool cleanupNode) {
    if (parent_) parent_->removeChild(this, cleanupNode);
}

void Node::removeChild(Node* child, bool cleanupChild) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end())
        detachChild(static_cast<std::size_t>(it - children_.begin()), cleanupChild);
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    if (Node* child = childByTag(tag)) removeChild(child, cleanupChild);
}

void Node::removeAllChildren(bool cleanupChild) {
    // The list is looked at afresh each time, since onExit() may add or remove children. Taking
    // the last one moves no others.
    while (!children_.empty())
        detachChild(children_.size() - 1, cleanupChild);
}

void Node::reorderChild(Node* child, int zOrder) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Holds the child while it is out of the list. It neither exits nor enters, so its running
    // state is untouched.
    RefPtr<Node> keep = *it;
    children_.erase(it);
    keep->zOrder_ = zOrder;
    // A new arrival number puts the child after its equals, even when the z-order is the one it
    // had.
    keep->arrival_ = nextArrival++;
    insertChild(std::move(keep));
}

// --- Geometry ------------------------------------------------------------------------------

Affine Node::nodeToParentTransform() const {
    // Rotation is in degrees and clockwise with y upwards, hence the minus: 90 turns the x axis to
    // (0, -1).
    const float radians = -rotation_ * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    Affine t{c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_, position_.x, position_.y};
    if (!ignoreAnchor_) {
        const Vec2 anchorInPoints{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
        const Affine shift{1, 0, 0, 1, -anchorInPoints.x, -anchorInPoints.y};
        // The shift works before scale and rotation, so both turn about the anchor, which lands on
        // position_. An anchor of (0.5, 0.5) on a 100 × 40 node shifts by (-50, -20). With the
        // anchor ignored, the content's origin lies there instead.
        t = t * shift;
    }
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each ancestor's transform goes on the left, as it applies after those nearer the node.
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect({{0, 0}, contentSize_});
}

Vec2 Node::worldPosition() const {
    // position_ is already in the parent's coordinates, so the node's own transform, anchor shift
    // included, plays no part.
    return parent_ ? parent_->nodeToWorldTransform().apply(position_) : position_;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return nodeToWorldTransform().inverted().apply(world);
}

// --- Timers --------------------------------------------------------------------------------

void Node::scheduleOnce(std::string key, std::function<void()> callback, float delay) {
    timers_->scheduleOnce(std::move(key), std::move(callback), delay, currentFrame());
}

void Node::schedule(std::string key, std::function<void(float)> callback, float interval) {
    timers_->schedule(std::move(key), std::move(callback), interval, currentFrame());
}

void Node::unschedule(std::string_view key) {
    timers_->unschedule(key);
}

bool Node::isScheduled(std::string_view key) const {
    return timers_->contains(key);
}

void Node::unscheduleAll() {
    timers_->clear();
}

void Node::scheduleUpdate(std::function<void(float)> callback) {
    // A node has one update callback; a new one replaces the last.
    update_ = std::move(callback);
}

void Node::unscheduleUpdate() {
    update_ = nullptr;
}

// --- Actions -------------------------------------------------------------------------------

Action* Node::runAction(RefPtr<Action> action) {
    return actions_->add(std::move(action), this, currentFrame());
}

void Node::stopAllActions() {
    actions_->stopAll();
}
void Node::stopAction(Action* action) {
    actions_->stop(action);
}
Action* Node::actionByTag(int tag) const {
    return actions_->findByTag(tag);
}
std::size_t Node::numberOfRunningActions() const {
    return actions_->size();
}

// --- Touch ---------------------------------------------------------------------------------

void Node::setTouchListener(TouchListener listener) {
    // Takes the old listener off the dispatcher before the new one is stored.
    clearTouchListener();
    touchListener_ = std::move(listener);
    if (running_) {
        if (Director* director = Director::current())
            director->touchDispatcher().add(this, *touchListener_);
    }
}

void Node::renewTouchListener() {
    // A node that is not running needs nothing here: onEnter() registers its listener.
    if (!touchListener_ || !running_) return;
    if (Director* director = Director::current())
        director->touchDispatcher().add(this, *touchListener_);
}

void Node::clearTouchListener() {
    if (!touchListener_) return;
    touchListener_.reset();
    if (Director* director = Director::current()) director->touchDispatcher().removeOwner(this);
}

// --- Running state -------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their callbacks enters at once
    // through addChild().
    running_ = true;
    if (touchListener_) {
        if (Director* director = Director::current())
            director->touchDispatcher().add(this, *touchListener_);
    }
    const std::vector<RefPtr<Node>> snapshot = children_;
    for (const RefPtr<Node>& child : snapshot) {
        // A callback may have removed this child, or removed it and added it again, in which case
        // it has entered already.
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    // Set first, so a child added during the exit does not enter. touchListener_ itself is kept
    // for the next onEnter().
    running_ = false;
    if (touchListener_) {
        if (Director* director = Director::current()) director->touchDispatcher().removeOwner(this);
    }
    const std::vector<RefPtr<Node>> snapshot = children_;
    for (const RefPtr<Node>& child : snapshot) {
        // A child removed by an earlier callback has already exited in detachChild() and is passed
        // over.
        if (child->running_) child->onExit();
    }
}

void Node::onFadedOut() {
    const std::vector<RefPtr<Node>> snapshot = children_;
    for (const RefPtr<Node>& child : snapshot) {
        if (child->parent_ == this) child->onFadedOut();
    }
}

// Ends actions, timers and updates for the whole subtree. The touch listener and event
// subscriptions are left as they are.
void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    unscheduleUpdate();
    const std::vector<RefPtr<Node>> snapshot = children_;
    for (const RefPtr<Node>& child : snapshot)
        child->cleanup();
}

void Node::stepUpdate(float dt) {
    if (!running_ || !update_) return;
    auto update = update_;  // copy: the update may unschedule itself
    update(dt);
}

void Node::stepTimers(double dt, std::uint64_t frame) {
    if (!running_ || timers_->empty()) return;
    // The running test is passed along as a function because a timer's callback can take this node
    // out of the tree during the step.
    timers_->step(dt, frame, [this] { return running_; });
}

void Node::stepActions(float dt, std::uint64_t frame) {
    if (!running_ || actions_->size() == 0) return;
    actions_->step(dt, frame, [this] { return running_; });
}

void Node::collectTree(std::vector<RefPtr<Node>>& out) {
    // Parents come before their children. The strong references keep each node alive for the
    // caller even if it is removed meanwhile; the step methods then skip it as not running.
    out.emplace_back(this);
    for (const RefPtr<Node>& child : children_)
        child->collectTree(out);
}

}  // namespace engine
