/*
 * Checks when timers fire, how a second request under the same key is treated, and what stops a
 * timer. A test adds a node to the running scene, schedules callbacks on it and steps frames by
 * hand, then looks at what the callbacks recorded. Time moves only with these steps, so the
 * expected frame or count can be worked out exactly. The later tests cover nodes that are hidden,
 * outside the running scene, or removed, in one case from inside a timer.
 */
#include "tests/engine/EngineFixture.h"

namespace enginetest {
namespace {

using engine::Node;
using engine::RefPtr;

TEST_F(EngineTest, OneShotRequestedAgainWhilePendingFiresOnceAtTheFirstTime) {
    RefPtr<Node> node = Node::create();
    scene_->addChild(node);
    std::vector<double> fired;
    auto fire = [&] { fired.push_back(director_->gameTime()); };
    node->scheduleOnce("cut", fire, 1.0f);
    seconds(0.5f);
    node->scheduleOnce("cut", fire, 1.0f);  // pending: ignored
    seconds(2.0f);
    ASSERT_EQ(fired.size(), 1u);
    // Had the second request restarted the wait, the time would be 1.5 and not 1.0; the tolerance
    // is one and a half frames.
    EXPECT_NEAR(fired[0], 1.0, kFrame * 1.5);

    node->scheduleOnce("cut", fire, 1.0f);  // no longer pending: a new one
    seconds(1.1f);
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(EngineTest, AOneShotFiresOnTheFrameThatReachesItsDelay) {
    RefPtr<Node> node = Node::create();
    scene_->addChild(node);
    for (float delay : {0.1f, 1.0f, 4.0f, 12.5f}) {
        // Adding 0.5 before the cast rounds to the nearest frame: 0.1 s gives 6, 12.5 s gives 750.
        const auto due = static_cast<int>(delay * 60.0f + 0.5f);
        int firedAt = -1;
        int frame = 0;
        node->scheduleOnce(
            "t", [&] { firedAt = frame; }, delay);
        // The callback reads frame by reference, so it records the step in progress. The two extra
        // steps let a late timer show up as a wrong number instead of -1.
        for (frame = 1; frame <= due + 2 && firedAt < 0; ++frame)
            director_->step(1.0 / 60.0);
        EXPECT_EQ(firedAt, due) << delay;
    }
}

TEST_F(EngineTest, ZeroDelayFiresOnTheNextFrame) {
    RefPtr<Node> node = Node::create();
    scene_->addChild(node);
    int fired = 0;
    node->scheduleOnce(
        "now", [&] { ++fired; }, 0);
    EXPECT_EQ(fired, 0);
    frames(1);
    EXPECT_EQ(fired, 1);
    frames(3);
    EXPECT_EQ(fired, 1);
}

TEST_F(EngineTest, AOneShotThatSchedulesItselfWaitsForTheNextFrame) {
    RefPtr<Node> node = Node::create();
    scene_->addChild(node);
    int fired = 0;
    // Captured by reference because the function names itself; a copy would be taken before it had
    // been assigned.
    std::function<void()> again = [&] {
        ++fired;
        node->scheduleOnce("loop", again, 0);
    };
    node->scheduleOnce("loop", again, 0);
    frames(5);
    EXPECT_EQ(fired, 5);
}

TEST_F(EngineTest, RepeatingTimerRequestedAgainOnlyRestatesItsInterval) {
    RefPtr<Node> node = Node::create();
    scene_->addChild(node);
    int first = 0, second = 0;
    node->schedule(
        "tick", [&](float) { ++first; }, 1.0f);
    node->schedule(
        "tick", [&](float) { ++second; }, 0.5f);
    seconds(3.0f);
    EXPECT_EQ(second, 0);
    // The first callback is kept with the second interval: 3.0 s at 0.5 s each makes 6 calls,
    // where the old interval would make 3.
    EXPECT_EQ(first, 6);
    node->unschedule("tick");
    seconds(2.0f);
    EXPECT_EQ(first, 6);
}

TEST_F(EngineTest, UpdateRunsBeforeTimersEachFrame) {
    RefPtr<Node> node = Node::create();
    scene_->addChild(node);
    std::string order;
    node->scheduleUpdate([&](float) { order += "u"; });
    node->schedule(
        "t", [&](float) { order += "t"; }, 0);
    frames(2);
    EXPECT_EQ(order, "utut");
}

TEST_F(EngineTest, HiddenNodesKeepTheirTimers) {
    RefPtr<Node> node = Node::create();
    node->setVisible(false);
    scene_->addChild(node);
    bool fired = false;
    node->scheduleOnce(
        "x", [&] { fired = true; }, 0.2f);
    seconds(0.3f);
    EXPECT_TRUE(fired);
}

TEST_F(EngineTest, TimersOfANodeOutsideTheRunningSceneDoNotAdvance) {
    RefPtr<Node> loose = Node::create();
    bool looseFired = false;
    loose->scheduleOnce(
        "x", [&] { looseFired = true; }, 0.1f);

    RefPtr<Node> onOld = Node::create();
    scene_->addChild(onOld);
    bool oldFired = false;
    onOld->scheduleOnce(
        "x", [&] { oldFired = true; }, 0.5f);
    director_->pushScene(engine::Scene::create());
    seconds(2.0f);
    EXPECT_FALSE(looseFired);
    EXPECT_FALSE(oldFired);  // the pushed-under scene is paused
    EXPECT_TRUE(onOld->isScheduled("x"));
}

TEST_F(EngineTest, ATimerWhoseNodeWasRemovedWithCleanupNeverFires) {
    const int before = CountedNode::alive;
    bool fired = false;
    {
        RefPtr<CountedNode> node = CountedNode::create();
        scene_->addChild(node);
        node->scheduleOnce(
            "x", [&] { fired = true; }, 0.1f);
        node->removeFromParent(true);
        EXPECT_FALSE(node->isScheduled("x"));
    }
    seconds(0.5f);
    EXPECT_FALSE(fired);
    EXPECT_EQ(CountedNode::alive, before);
}

TEST_F(EngineTest, ANodeRemovedByItsOwnTimerStopsItsOtherTimers) {
    RefPtr<Node> node = Node::create();
    scene_->addChild(node);
    int later = 0;
    // A raw pointer, since a counted one inside the node's own timer would keep the node alive.
    Node* raw = node.get();
    node->scheduleOnce(
        "a", [raw] { raw->removeFromParent(); }, 0.1f);
    // Due on the same frame as "a" but scheduled after it, so the removal has to take effect in
    // the middle of that frame's timers.
    node->scheduleOnce(
        "b", [&] { ++later; }, 0.1f);
    node.reset();  // only the scene holds it now
    seconds(0.5f);
    EXPECT_EQ(later, 0);
    EXPECT_TRUE(scene_->children().empty());
}

}  // namespace
}  // namespace enginetest
