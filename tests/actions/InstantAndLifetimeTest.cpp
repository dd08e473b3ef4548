/*
 * Checks actions that take no time and what happens to running actions when their node is hidden,
 * taken out, covered by another scene or freed, often from inside a call-back of one of those
 * actions. The tests put nodes on the fixture's scene, step the director and look at the node, its
 * count of running actions and flags set by the call-backs. Several drop their own reference to a
 * node and keep a weak one, to see when it is really freed. Two rules recur: stopping takes hold
 * at once, even in the middle of a frame, and an action started during a frame waits for the next.
 */
#include <functional>
#include <string>
#include <vector>

#include "tests/actions/ActionFixture.h"

namespace actiontest {
namespace {

using namespace engine;

// One row of the table below. The preparation must leave the node in a state where the check is
// false: the test asserts that before the first frame, which shows that the action, not the
// preparation, made it true.
struct InstantCase {
    std::string name;
    std::function<void(Node&)> prepare;
    // A maker instead of a finished action, so each case builds its own after the node has been
    // prepared.
    std::function<RefPtr<FiniteTimeAction>()> make;
    std::function<bool(const Node&)> applied;
};

TEST_F(ActionTest, InstantActionsApplyOnTheirFirstFrame) {
    // Toggling has two rows, one from each starting state, because an action that merely hid or
    // merely showed the node would pass one of them.
    const std::vector<InstantCase> cases{
        {"Show", [](Node& n) { n.setVisible(false); }, [] { return Show::create(); },
         [](const Node& n) { return n.isVisible(); }},
        {"Hide", [](Node& n) { n.setVisible(true); }, [] { return Hide::create(); },
         [](const Node& n) { return !n.isVisible(); }},
        {"ToggleVisibility of a shown node", [](Node& n) { n.setVisible(true); },
         [] { return ToggleVisibility::create(); }, [](const Node& n) { return !n.isVisible(); }},
        {"ToggleVisibility of a hidden node", [](Node& n) { n.setVisible(false); },
         [] { return ToggleVisibility::create(); }, [](const Node& n) { return n.isVisible(); }},
        {"Place", [](Node& n) { n.setPosition(1, 2); },
         [] {
             return Place::create({30, 40});
         },
         [](const Node& n) {
             return n.position() == Vec2{30, 40};
         }},
    };
    for (const InstantCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> node = addNode();
        c.prepare(*node);
        RefPtr<FiniteTimeAction> action = c.make();
        EXPECT_FLOAT_EQ(action->duration(), 0);
        node->runAction(action);
        // Starting the action must change nothing yet: even an instant waits for the next step of
        // the director.
        EXPECT_FALSE(c.applied(*node));
        frames(1);
        EXPECT_TRUE(c.applied(*node));
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
        node->removeFromParent();
    }
}

TEST_F(ActionTest, NumberOfRunningActionsCountsUntilEachEnds) {
    RefPtr<Node> node = addNode();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    node->runAction(MoveBy::create(0.5f, {10, 0}));
    // A plain pointer to an action the test doesn't own. It may be used while the action runs;
    // after the end only the node is asked, through the tag.
    Action* longer = node->runAction(FadeOut::create(1.0f));
    longer->setTag(7);
    EXPECT_EQ(node->numberOfRunningActions(), 2u);
    EXPECT_EQ(node->actionByTag(7), longer);
    // 0.75 s is past the move's 0.5 s but short of the fade's 1 s, so one action is left. Its tag
    // must stop finding it once it has ended.
    exactSteps(3, 0.25f);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    exactSteps(1, 0.25f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(node->actionByTag(7), nullptr);
}

TEST_F(ActionTest, HiddenNodeStillRunsItsActions) {
    RefPtr<Node> node = addNode();
    node->setVisible(false);
    node->runAction(Sequence::create({MoveTo::create(0.5f, {100, 0}), Show::create()}));
    exactSteps(1, 0.25f);
    EXPECT_FLOAT_EQ(node->position().x, 50);
    exactSteps(1, 0.25f);
    EXPECT_TRUE(node->isVisible());

    // Hiding takes no time, so the full 0.25 s goes into the move: 80 * 0.25 / 0.5 = 40. Being
    // invisible must not hold it back.
    node->runAction(Sequence::create({Hide::create(), MoveBy::create(0.5f, {0, 80})}));
    exactSteps(1, 0.25f);
    EXPECT_FALSE(node->isVisible());
    EXPECT_FLOAT_EQ(node->position().y, 40);
}

TEST_F(ActionTest, ActionsOfANodeOutsideTheRunningSceneDoNotAdvance) {
    RefPtr<Node> loose = Node::create();
    loose->runAction(MoveTo::create(1.0f, {100, 0}));
    // As much time as the move needs, but none of it counts while the node is outside the scene.
    // Once added, the node moves a quarter of the way in one step, to 25, so the missed second is
    // not made up.
    exactSteps(4, 0.25f);
    EXPECT_EQ(loose->position(), (Vec2{0, 0}));
    EXPECT_EQ(loose->numberOfRunningActions(), 1u);

    scene_->addChild(loose);
    exactSteps(1, 0.25f);
    EXPECT_FLOAT_EQ(loose->position().x, 25);

    // Taken out without clean-up, it keeps its action paused and goes on where it stopped.
    loose->removeFromParent(false);
    exactSteps(2, 0.25f);
    EXPECT_FLOAT_EQ(loose->position().x, 25);
    scene_->addChild(loose);
    exactSteps(1, 0.25f);
    EXPECT_FLOAT_EQ(loose->position().x, 50);
}

TEST_F(ActionTest, ActionsOfACoveredSceneDoNotAdvance) {
    RefPtr<Node> node = addNode();
    node->runAction(MoveTo::create(1.0f, {100, 0}));
    director_->pushScene(Scene::create());
    exactSteps(1, 0.25f);  // the push takes effect at the end of this frame
    // Read after the frame in which the scenes change, so the test doesn't depend on how far the
    // node moved in that frame. Later steps must leave this value alone.
    const float before = node->position().x;
    exactSteps(3, 0.25f);
    EXPECT_FLOAT_EQ(node->position().x, before);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionTest, ActionStartedDuringAFrameBeginsOnTheNextFrame) {
    RefPtr<Node> node = addNode();
    Node* raw = node.get();
    // The call-back captures a plain pointer. A counted reference would let the node and its own
    // action keep each other alive while the action runs.
    node->runAction(CallFunc::create([raw] { raw->runAction(MoveBy::create(1.0f, {100, 0})); }));
    exactSteps(1, 0.25f);
    // The call-back has ended and the new move has taken its place in the count, but it gets
    // nothing of the current frame. Its first quarter comes with the next step.
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    EXPECT_FLOAT_EQ(node->position().x, 0);
    exactSteps(1, 0.25f);
    EXPECT_FLOAT_EQ(node->position().x, 25);
}

TEST_F(ActionTest, RemoveSelfTakesTheNodeOutAndFreesItAfterTheFrame) {
    RefPtr<CountedNode> node = CountedNode::create();
    scene_->addChild(node);
    // Taken after the node was made, so the node is part of the count and its end shows as exactly
    // one less.
    const int aliveBefore = CountedNode::alive;
    // The test keeps its own reference to the child, so the child outlives its parent and can be
    // examined afterwards.
    RefPtr<Node> child = Node::create();
    node->addChild(child);
    child->runAction(MoveBy::create(1.0f, {10, 0}));
    bool after = false;
    node->runAction(Sequence::create(
        {DelayTime::create(0.25f), RemoveSelf::create(), CallFunc::create([&] { after = true; })}));
    WeakRef<CountedNode> weak(node);
    node.reset();  // the scene is now its only owner

    // Halfway through the delay the node must still be alive; this rules out that dropping the
    // test's reference freed it. The next step reaches 0.25 s and runs the removal.
    exactSteps(1, 0.125f);
    EXPECT_FALSE(weak.expired());
    exactSteps(1, 0.125f);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(CountedNode::alive, aliveBefore - 1);
    EXPECT_TRUE(scene_->children().empty());
    EXPECT_FALSE(after);  // clean-up stopped the rest of the sequence
    // The child we still hold was cleaned up with it.
    EXPECT_EQ(child->numberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isRunning());
}

TEST_F(ActionTest, CallFuncThatRemovesItsOwnNodeIsSafe) {
    RefPtr<CountedNode> node = CountedNode::create();
    scene_->addChild(node);
    Node* raw = node.get();
    int laterActionSteps = 0;
    node->runAction(Sequence::create({
        CallFunc::create([raw] { raw->removeFromParent(); }),
        MoveBy::create(1.0f, {100, 0}),
    }));
    // A second action on the same node, due in the same frame after the sequence. It must not run
    // once the first has removed the node.
    node->runAction(CallFunc::create([&] { ++laterActionSteps; }));
    WeakRef<CountedNode> weak(node);
    // From here the removal inside the call-back gives up the scene's hold on the node while that
    // node's actions are being stepped. The node has to last until that work is over and be gone
    // by the end of the frame.
    node.reset();

    frames(1);
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(scene_->children().empty());
    EXPECT_EQ(laterActionSteps, 0);  // the walk of its actions ended with the removal
    // Further frames with the node gone, to bring out anything that still refers to it.
    frames(3);
}

TEST_F(ActionTest, CallFuncThatRemovesItsNodeWithoutCleanUpKeepsTheRestPaused) {
    RefPtr<Node> node = addNode();
    Node* raw = node.get();
    node->runAction(Sequence::create({
        CallFunc::create([raw] { raw->removeFromParent(false); }),
        MoveBy::create(0.5f, {100, 0}),
    }));
    // The frame's time is spent in full; after that the node is out of the scene and waits.
    exactSteps(1, 0.25f);
    EXPECT_EQ(node->parent(), nullptr);
    EXPECT_FLOAT_EQ(node->position().x, 50);
    exactSteps(2, 0.25f);
    EXPECT_FLOAT_EQ(node->position().x, 50);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    // Back in the scene, the move goes on from 50 and needs just the remaining 0.25 s to reach 100
    // and end.
    scene_->addChild(node);
    exactSteps(1, 0.25f);
    EXPECT_FLOAT_EQ(node->position().x, 100);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, StopAllActionsFromACallFuncOfTheSameNode) {
    RefPtr<Node> node = addNode();
    Node* raw = node.get();
    bool after = false;
    bool replacementRan = false;
    // The call-back stops everything and then starts something new. The stop must end the rest of
    // this sequence and the other move, but must not sweep away the replacement, which was added
    // after it.
    node->runAction(Sequence::create({
        CallFunc::create([raw, &replacementRan] {
            raw->stopAllActions();
            raw->runAction(CallFunc::create([&replacementRan] { replacementRan = true; }));
        }),
        CallFunc::create([&] { after = true; }),
        MoveBy::create(1.0f, {100, 0}),
    }));
    node->runAction(MoveBy::create(1.0f, {0, 100}));  // stepped after the sequence, if at all

    exactSteps(1, 0.25f);
    EXPECT_FALSE(after);
    EXPECT_EQ(node->position(), (Vec2{0, 0}));
    EXPECT_EQ(node->numberOfRunningActions(), 1u);  // only the one started in the call-back
    EXPECT_FALSE(replacementRan);
    exactSteps(1, 0.25f);
    EXPECT_TRUE(replacementRan);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(node->position(), (Vec2{0, 0}));
}

TEST_F(ActionTest, StopAllActionsFromACallFuncInsideARepeat) {
    RefPtr<Node> node = addNode();
    Node* raw = node.get();
    int calls = 0;
    node->runAction(RepeatForever::create(Sequence::create({
        DelayTime::create(0.25f),
        CallFunc::create([raw, &calls] {
            if (++calls == 2) raw->stopAllActions();
        }),
    })));
    // After 0.125 s the first action is still in its delay, so its count stays at zero. The stop
    // comes from the first of five instant rounds, inside a repeat that has more to do.
    node->runAction(Repeat::create(CallFunc::create([raw] { raw->stopAllActions(); }), 5));
    exactSteps(1, 0.125f);  // the second action stops everything on its first frame
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(calls, 0);

    node->runAction(RepeatForever::create(Sequence::create({
        DelayTime::create(0.25f),
        CallFunc::create([raw, &calls] {
            if (++calls == 2) raw->stopAllActions();
        }),
    })));
    // Eight rounds of 0.25 s fit into this frame. The second one stops the action, so the
    // carried-over time must not start a third.
    director_->step(2.0f);  // several rounds due at once: the stop ends them
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, StopAllActionsFromACallFuncEndsRepeatsAndSpawnsAtOnce) {
    RefPtr<Node> node = addNode();
    Node* raw = node.get();
    int rounds = 0;
    // Five rounds would run in one frame, as they take no time. The count of 2 shows that the
    // repeat looks for a stop between rounds, not just between frames.
    node->runAction(Repeat::create(CallFunc::create([raw, &rounds] {
                                       if (++rounds == 2) raw->stopAllActions();
                                   }),
                                   5));
    frames(1);
    EXPECT_EQ(rounds, 2);

    bool later = false;
    // The members run in the given order, so the first stops the spawn before the second has had
    // its turn.
    node->runAction(Spawn::create({CallFunc::create([raw] { raw->stopAllActions(); }),
                                   CallFunc::create([&later] { later = true; })}));
    frames(1);
    EXPECT_FALSE(later);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, DestroyingTheDirectorWithActionsRunningFreesEverything) {
    RefPtr<Node> node = addNode();
    node->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
    // Two frames are far less than 10 s, so both actions are still running when the references
    // below are dropped.
    node->runAction(Sequence::create({DelayTime::create(10), RemoveSelf::create()}));
    frames(2);
    node.reset();
    scene_.reset();
    director_.reset();  // LeakSanitizer checks that nothing is left
}

}  // namespace
}  // namespace actiontest
