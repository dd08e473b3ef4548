/*
 * Posts named events through the fixture's event centre and compares what the handlers recorded.
 * Several cases change the subscriptions while they are in use, from inside a running handler or
 * from the destructor of a node that a dropped handler owned. An owner is just an address, so a
 * local int serves as well as a node does.
 */
#include "tests/engine/EngineFixture.h"

namespace enginetest {
namespace {

using engine::RefPtr;

TEST_F(EngineTest, PostRunsHandlersInOrderOfSubscriptionOncePerOwner) {
    std::string calls;
    int a = 0, b = 0;
    events_.subscribe(&a, "ping", [&] { calls += "a"; });
    events_.subscribe(&b, "ping", [&] { calls += "b"; });
    events_.subscribe(&a, "ping", [&] { calls += "A"; });  // second subscription ignored
    events_.post("ping");
    events_.post("nobody");  // no subscriber: dropped
    // Replacing a's handler would put "A" in the result and keeping both would give "abA", so "ab"
    // shows that the first one stays.
    EXPECT_EQ(calls, "ab");
}

TEST_F(EngineTest, ASubscriberDestroyedInsideAPostIsNotCalledAfterwards) {
    std::string calls;
    RefPtr<CountedNode> victim = CountedNode::create();
    scene_->addChild(victim);
    int first = 0;
    events_.subscribe(&first, "go", [&] {
        calls += "1";
        // The scene and `victim` both hold the node, so both handles must go before the frame's
        // release can destroy it.
        victim->removeFromParent();
        victim.reset();
        frames(1);  // the release happens; the node's destructor unsubscribes it
    });
    events_.subscribe(victim.get(), "go", [&] { calls += "victim"; });
    const int before = CountedNode::alive;
    events_.post("go");
    EXPECT_EQ(calls, "1");
    EXPECT_EQ(CountedNode::alive, before - 1);
    EXPECT_EQ(events_.subscriberCount("go"), 1u);
}

TEST_F(EngineTest, ASubscriberAddedInsideAPostWaitsForTheNextPost) {
    std::string calls;
    int first = 0, late = 0;
    events_.subscribe(&first, "go", [&] {
        calls += "f";
        events_.subscribe(&late, "go", [&] { calls += "l"; });
    });
    events_.post("go");
    EXPECT_EQ(calls, "f");
    events_.post("go");
    // The second post gives "fl" after the first "f". The first handler subscribes `late` again
    // then, but as a repeat that is ignored, so "l" comes once.
    EXPECT_EQ(calls, "ffl");
}

TEST_F(EngineTest, AHandlerMayUnsubscribeItselfWhileRunning) {
    int owner = 0, calls = 0;
    events_.subscribe(&owner, "once", [&] {
        events_.unsubscribe(&owner, "once");
        ++calls;  // its captures are still valid: the post runs a copy
    });
    events_.post("once");
    events_.post("once");
    EXPECT_EQ(calls, 1);
}

TEST_F(EngineTest, DroppingAHandlerThatHoldsTheLastHandleOfAnotherSubscriberIsSafe) {
    // The dropped handler frees a node, whose destructor takes its own subscriptions out of
    // the same list while the first removal is still going on.
    enum class Drop { byName, all, ownerFreed };
    for (Drop drop : {Drop::byName, Drop::all, Drop::ownerFreed}) {
        SCOPED_TRACE(static_cast<int>(drop));
        const int before = CountedNode::alive;
        RefPtr<CountedNode> owner = CountedNode::create();
        {
            // After this block the copy captured by owner's handler is the last handle. The node
            // was never in the scene, so dropping that handler destroys it at once, without a
            // frame.
            RefPtr<CountedNode> held = CountedNode::create();
            events_.subscribe(held.get(), "go", [] {});
            events_.subscribe(held.get(), "stop", [] {});
            events_.subscribe(owner.get(), "go", [held] {});
        }
        int bystander = 0, calls = 0;
        events_.subscribe(&bystander, "go", [&] { ++calls; });
        if (drop == Drop::byName) events_.unsubscribe(owner.get(), "go");
        if (drop == Drop::all) events_.unsubscribeAll(owner.get());
        // In the ownerFreed round this drops the handler, through the owner's destructor. In the
        // other rounds the owner has no subscription left by now.
        owner.reset();
        EXPECT_EQ(CountedNode::alive, before);
        EXPECT_EQ(events_.subscriberCount("go"), 1u);
        EXPECT_EQ(events_.subscriberCount("stop"), 0u);
        events_.post("go");
        EXPECT_EQ(calls, 1);
        // The handler refers to this round's `calls`, so it must be gone before the next round
        // posts "go".
        events_.unsubscribeAll(&bystander);
    }
}

}  // namespace
}  // namespace enginetest
