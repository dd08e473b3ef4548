/*
 * Checks when scene changes take effect: a pushed scene waits for the end of the frame, a timed
 * replacement keeps both scenes updating until the fade is over, and touches are dropped in
 * between. The tests drive the director by hand through frames() and seconds(), with the fixture's
 * scene_ as the scene already running. The last test gives up both scene_ and the director to see
 * what still holds a node.
 */
#include "tests/engine/EngineFixture.h"

namespace enginetest {
namespace {

using engine::RefPtr;
using engine::Scene;

TEST_F(EngineTest, APushedSceneRunsFromTheNextFrameAndTheOldOneStaysPaused) {
    RefPtr<Scene> top = Scene::create();
    int topFrames = 0;
    top->scheduleUpdate([&](float) { ++topFrames; });
    director_->pushScene(top);
    EXPECT_EQ(director_->runningScene(), scene_.get());
    frames(1);  // the change happens at the end of this frame
    EXPECT_EQ(director_->runningScene(), top.get());
    EXPECT_EQ(topFrames, 0);
    frames(1);
    EXPECT_EQ(topFrames, 1);
    EXPECT_FALSE(scene_->isRunning());
    EXPECT_EQ(director_->sceneCount(), 2u);
}

TEST_F(EngineTest, AFadeRunsBothScenesThenReleasesTheReplacedOne) {
    RefPtr<Scene> next = Scene::create();
    int oldFrames = 0, newFrames = 0;
    scene_->scheduleUpdate([&](float) { ++oldFrames; });
    next->scheduleUpdate([&](float) { ++newFrames; });
    director_->replaceScene(next, 1.0f);
    frames(1);
    EXPECT_TRUE(director_->inTransition());
    EXPECT_EQ(director_->runningScene(), next.get());
    seconds(0.5f);
    EXPECT_TRUE(director_->inTransition());
    // Half a second at 60 frames per second is about 30 updates, so more than 25 leaves room for
    // rounding.
    EXPECT_GT(oldFrames, 25);
    EXPECT_GT(newFrames, 25);
    seconds(0.6f);
    EXPECT_FALSE(director_->inTransition());
    EXPECT_FALSE(scene_->isRunning());
    EXPECT_EQ(director_->sceneCount(), 1u);
    // The test still holds scene_, so a counter that stands still shows the scene is no longer
    // updated, not that it was destroyed.
    const int oldAtEnd = oldFrames;
    frames(10);
    EXPECT_EQ(oldFrames, oldAtEnd);
}

TEST_F(EngineTest, TouchesAreDroppedDuringATransition) {
    int touches = 0;
    RefPtr<Scene> next = Scene::create();
    RefPtr<engine::Node> node = engine::Node::create();
    engine::TouchListener l;
    l.began = [&](const engine::Touch&) {
        ++touches;
        return true;
    };
    node->setTouchListener(l);
    next->addChild(node);
    director_->replaceScene(next, 1.0f);
    frames(2);
    tapAt({1, 1});
    EXPECT_EQ(touches, 0);
    seconds(1.1f);
    tapAt({1, 1});
    EXPECT_EQ(touches, 1);
}

TEST_F(EngineTest, StoppedAnimationFreezesTheFrame) {
    bool fired = false;
    scene_->scheduleOnce(
        "x", [&] { fired = true; }, 0.1f);
    director_->stopAnimation();
    seconds(1.0f);
    EXPECT_FALSE(fired);
    EXPECT_EQ(director_->framesDrawn(), 0u);
    director_->startAnimation();
    seconds(0.2f);
    EXPECT_TRUE(fired);
}

TEST_F(EngineTest, EndReleasesEveryScene) {
    // The counter is static, so the test compares against its starting value instead of zero.
    const int before = CountedNode::alive;
    scene_->addChild(CountedNode::create());
    director_->end();
    // While the fixture keeps its own reference the scene and its child stay alive, whatever the
    // director lets go.
    scene_.reset();
    EXPECT_TRUE(director_->hasEnded());
    EXPECT_EQ(director_->runningScene(), nullptr);
    frames(1);                                  // does nothing once ended
    EXPECT_EQ(CountedNode::alive, before + 1);  // still in the release pool...
    director_.reset();
    EXPECT_EQ(CountedNode::alive, before);  // ...which the director empties when it goes
}

}  // namespace
}  // namespace enginetest
