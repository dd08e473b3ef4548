#include "tests/engine/EngineFixture.h"

#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"

namespace enginetest {
namespace {

using engine::Node;
using engine::RefPtr;
using engine::Touch;
using engine::TouchListener;

// A node whose listener records into a shared log under its name.
RefPtr<Node> listeningNode(std::string& log, std::string name, int priority, bool claims,
                           bool swallows = true) {
    // Writes "<" for a beginning, "~" for a move and ">" for an end, each after the name. The log
    // is captured by reference and must outlive the node; name and claims are copied, since they
    // end with this call.
    RefPtr<Node> node = Node::create();
    TouchListener l;
    l.priority = priority;
    l.swallows = swallows;
    l.began = [&log, name, claims](const Touch&) {
        log += name + "<";
        return claims;
    };
    l.moved = [&log, name](const Touch&) { log += name + "~"; };
    l.ended = [&log, name](const Touch&) { log += name + ">"; };
    node->setTouchListener(std::move(l));
    return node;
}

TEST_F(EngineTest, LowerPriorityFirstAndLaterRegisteredFirstAtEqualPriority) {
    std::string log;
    scene_->addChild(listeningNode(log, "a", 0, false));
    scene_->addChild(listeningNode(log, "b", 0, false));
    scene_->addChild(listeningNode(log, "m", -128, false));
    tapAt({10, 10});
    // Priority -128 comes before 0, and b was added after a. Nobody claims the touch, so the log
    // holds no ">" for its end.
    EXPECT_EQ(log, "m<b<a<");
}

TEST_F(EngineTest, ARenewedListenerIsServedFirstAmongItsPriority) {
    std::string log;
    RefPtr<Node> a = listeningNode(log, "a", 0, false);
    scene_->addChild(a);
    scene_->addChild(listeningNode(log, "b", 0, false));
    a->renewTouchListener();
    tapAt({10, 10});
    EXPECT_EQ(log, "a<b<");
    // Not in the running scene, or without a listener: nothing is registered.
    RefPtr<Node> away = listeningNode(log, "away", 0, false);
    away->renewTouchListener();
    Node::create()->renewTouchListener();
    log.clear();
    tapAt({10, 10});
    EXPECT_EQ(log, "a<b<");
}

TEST_F(EngineTest, ASwallowingClaimHidesTheTouchAndGetsItsMovesAndEnd) {
    std::string log;
    scene_->addChild(listeningNode(log, "under", 0, true));
    scene_->addChild(listeningNode(log, "modal", -128, true));
    auto& touches = director_->touchDispatcher();
    touches.touchBegan({1, 1});
    touches.touchMoved({2, 2});
    touches.touchEnded({3, 3});
    // The listener at priority 0 is not even offered the beginning, because the one at -128
    // claimed and swallowed it first.
    EXPECT_EQ(log, "modal<modal~modal>");
}

TEST_F(EngineTest, NonSwallowingClaimsShareTheTouch) {
    std::string log;
    scene_->addChild(listeningNode(log, "a", 0, true, false));
    scene_->addChild(listeningNode(log, "b", 0, true, false));
    tapAt({1, 1});
    // Both claims stand, and the end is delivered in the same order as the beginning.
    EXPECT_EQ(log, "b<a<b>a>");
}

TEST_F(EngineTest, ParentsRegisterBeforeTheirChildrenOnEnter) {
    // A modal layer whose own buttons sit on it: the buttons must be served first.
    std::string log;
    RefPtr<Node> layer = listeningNode(log, "layer", -128, true);
    // Layer and button share priority -128, so only the order of registration decides. The later
    // one is served first, which puts the button ahead only if its parent registered before it.
    layer->addChild(listeningNode(log, "button", -128, true));
    scene_->addChild(layer);
    tapAt({1, 1});
    EXPECT_EQ(log, "button<button>");
}

TEST_F(EngineTest, OnlyTheRunningSceneReceivesTouches) {
    std::string log;
    scene_->addChild(listeningNode(log, "old", 0, true));
    RefPtr<engine::Scene> top = engine::Scene::create();
    top->addChild(listeningNode(log, "new", 0, true));
    director_->pushScene(top);
    frames(1);
    tapAt({1, 1});
    EXPECT_EQ(log, "new<new>");
    // Priority -500 would put this listener ahead of the others if merely having a listener were
    // enough to be registered.
    RefPtr<Node> loose = listeningNode(log, "loose", -500, true);  // never added
    tapAt({1, 1});
    EXPECT_EQ(log, "new<new>new<new>");
}

TEST_F(EngineTest, AHandlerThatUnregistersOthersDuringDispatchIsSafe) {
    std::string log;
    RefPtr<Node> second = listeningNode(log, "second", 0, false);
    scene_->addChild(second);
    RefPtr<Node> first = Node::create();
    TouchListener l;
    // Runs first because its node was added later at equal priority, so "second" is still waiting
    // for this same touch when it is removed. Clearing its own listener means the dispatcher drops
    // a function that is still executing, which must not end it early.
    l.began = [&](const Touch&) {
        log += "first<";
        second->clearTouchListener();
        second->removeFromParent();
        second.reset();
        first->clearTouchListener();  // and itself
        return false;
    };
    first->setTouchListener(l);
    scene_->addChild(first);
    tapAt({1, 1});
    // The second tap finds no listener left, so the log does not grow.
    tapAt({1, 1});
    EXPECT_EQ(log, "first<");
    EXPECT_EQ(director_->touchDispatcher().handlerCount(), 0u);
}

TEST_F(EngineTest, ADestroyedClaimerGetsNoEndAndNothingCrashes) {
    std::string log;
    RefPtr<Node> node = listeningNode(log, "n", 0, true);
    scene_->addChild(node);
    auto& touches = director_->touchDispatcher();
    touches.touchBegan({1, 1});
    node->removeFromParent();
    // After this the dispatcher holds a claim whose node is gone once the frame has released it;
    // the later move and end must not reach it.
    node.reset();
    frames(1);
    touches.touchMoved({2, 2});
    touches.touchEnded({2, 2});
    EXPECT_EQ(log, "n<");
}

TEST_F(EngineTest, ASceneReplacedFromATouchHandlerChangesAtTheEndOfTheFrame) {
    RefPtr<engine::Scene> next = engine::Scene::create();
    const int before = CountedNode::alive;
    RefPtr<CountedNode> owner = CountedNode::create();
    TouchListener l;
    l.began = [&](const Touch&) {
        director_->replaceScene(next);
        return true;
    };
    l.ended = [&](const Touch&) { director_->replaceScene(next); };  // asked twice: harmless
    owner->setTouchListener(l);
    scene_->addChild(owner);
    // Leaves the scene as the node's only owner, so the count at the end can fall only if the old
    // scene is released too.
    owner.reset();
    tapAt({1, 1});
    // The tap is over, with two requests made, and the old scene is still running: the change
    // waits for the frame to end.
    EXPECT_EQ(director_->runningScene(), scene_.get());
    frames(1);
    EXPECT_EQ(director_->runningScene(), next.get());
    // The fixture's reference would otherwise keep the replaced scene alive.
    scene_.reset();
    frames(2);
    EXPECT_EQ(CountedNode::alive, before);  // the old scene and its node are gone
    EXPECT_EQ(director_->sceneCount(), 1u);
}

// Adds two button pictures of 100 by 50 to the engine fixture before each test. The tests rely on
// that size when they choose points on and off a button.
class MenuTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        makePicture("button.png", 100, 50);
        makePicture("button_p.png", 100, 50);
    }
};

TEST_F(MenuTest, AButtonFiresWhenTheTouchEndsOnItOnly) {
    int fired = 0;
    RefPtr<engine::Menu> menu = engine::Menu::create();
    RefPtr<engine::MenuItem> item =
        engine::MenuItem::create("button.png", "button_p.png", [&](engine::MenuItem&) { ++fired; });
    ASSERT_TRUE(item);
    item->setPosition(320, 480);
    menu->addItem(item);
    scene_->addChild(menu);

    tapAt({320, 480});
    EXPECT_EQ(fired, 1);
    auto& touches = director_->touchDispatcher();
    touches.touchBegan({320, 480});
    EXPECT_TRUE(item->isSelected());
    // Sliding off lifts the button while the touch remains claimed, and an end out there does not
    // fire.
    touches.touchMoved({600, 900});
    EXPECT_FALSE(item->isSelected());
    touches.touchEnded({600, 900});
    EXPECT_EQ(fired, 1);
    // The button is centred on x = 320 and 100 wide, so it reaches from 270 to 370, and 371 misses
    // it by one.
    tapAt({371, 480});  // just outside the 100-wide button
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuTest, HiddenParentsAndDisabledMenusOrButtonsTakeNoTouch) {
    int fired = 0;
    RefPtr<engine::Layer> holder = engine::Layer::create();
    RefPtr<engine::Menu> menu = engine::Menu::create();
    RefPtr<engine::MenuItem> item =
        engine::MenuItem::create("button.png", "button_p.png", [&](engine::MenuItem&) { ++fired; });
    item->setPosition(100, 100);
    menu->addItem(item);
    holder->addChild(menu);
    scene_->addChild(holder);

    // Each of the next three taps has one thing switched off: the parent's visibility, the menu,
    // then the button. Each is switched back on before the next, so no tap is blocked by two
    // causes at once.
    holder->setVisible(false);
    tapAt({100, 100});
    holder->setVisible(true);
    menu->setEnabled(false);
    tapAt({100, 100});
    menu->setEnabled(true);
    item->setEnabled(false);
    tapAt({100, 100});
    EXPECT_EQ(fired, 0);
    // With everything on again the same tap fires, which shows the earlier ones missed because of
    // the switches and not because of the position.
    item->setEnabled(true);
    tapAt({100, 100});
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuTest, AButtonMayRemoveItsOwnMenu) {
    const int before = CountedNode::alive;
    RefPtr<CountedNode> layer = CountedNode::create();
    RefPtr<engine::Menu> menu = engine::Menu::create();
    // The callback belongs to a button inside this layer, so a counted pointer here would form a
    // cycle and the layer would never be freed.
    CountedNode* raw = layer.get();
    RefPtr<engine::MenuItem> item = engine::MenuItem::create(
        "button.png", "button_p.png", [raw](engine::MenuItem&) { raw->removeFromParent(); });
    item->setPosition(100, 100);
    menu->addItem(item);
    layer->addChild(menu);
    scene_->addChild(layer);
    // The test drops its own references so that removal in the callback takes away the last owner
    // of the whole tree.
    layer.reset();
    menu.reset();
    item.reset();
    // The callback removes the tree the button lives in while the button is firing.
    tapAt({100, 100});
    frames(1);
    EXPECT_EQ(CountedNode::alive, before);
    EXPECT_TRUE(scene_->children().empty());
    EXPECT_EQ(director_->touchDispatcher().handlerCount(), 0u);
}

TEST_F(MenuTest, AButtonHeldWhenAFadeBeginsIsLetGoAndDoesNotFire) {
    // Released during the fade, the button of the scene going away would change the scene
    // once more as soon as the fade is over.
    RefPtr<engine::Scene> next = engine::Scene::create();
    RefPtr<engine::Scene> extra = engine::Scene::create();
    int fired = 0;
    RefPtr<engine::Menu> menu = engine::Menu::create();
    RefPtr<engine::MenuItem> item =
        engine::MenuItem::create("button.png", "button_p.png", [&](engine::MenuItem&) {
            ++fired;
            director_->pushScene(extra);
        });
    item->setPosition(100, 100);
    menu->addItem(item);
    scene_->addChild(menu);

    auto& touches = director_->touchDispatcher();
    touches.touchBegan({100, 100});
    EXPECT_TRUE(item->isSelected());
    director_->replaceScene(next, 1.0f);
    frames(2);
    ASSERT_TRUE(director_->inTransition());
    // The move and the end arrive during the fade, when touches are dropped, so the button cannot
    // learn from them that it was let go.
    touches.touchMoved({101, 100});
    touches.touchEnded({100, 100});
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(item->isSelected());
    // Outlasts the 1.0 s fade. Had the button fired, the extra scene would have been pushed by now
    // and the count would be 2.
    seconds(1.5f);
    EXPECT_EQ(director_->runningScene(), next.get());
    EXPECT_EQ(director_->sceneCount(), 1u);
}

TEST_F(MenuTest, AButtonHeldWhenItsSceneIsCoveredComesBackUnpressed) {
    int fired = 0;
    RefPtr<engine::Menu> menu = engine::Menu::create();
    RefPtr<engine::MenuItem> item =
        engine::MenuItem::create("button.png", "button_p.png", [&](engine::MenuItem&) { ++fired; });
    item->setPosition(100, 100);
    menu->addItem(item);
    scene_->addChild(menu);

    auto& touches = director_->touchDispatcher();
    touches.touchBegan({100, 100});
    director_->pushScene(engine::Scene::create());
    frames(1);
    touches.touchEnded({100, 100});  // nobody in the covering scene claimed it
    director_->popScene();
    frames(1);
    ASSERT_EQ(director_->runningScene(), scene_.get());
    // The end of the touch came while this scene was covered, so the button must have been let go
    // when the scene was left.
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(fired, 0);
    tapAt({100, 100});
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace enginetest
