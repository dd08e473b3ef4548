/*
 * Checks how actions made of other actions spend a frame's time: in a row, side by side, for a
 * fixed number of rounds or without end. A test builds a composite, runs it on a node of the
 * scene, steps the director by hand and then compares the node's state, the words logged by
 * call-backs and the number of running actions. Time adds up over the steps of a test, so a
 * changed or inserted step shifts the expectations after it. The recurring concern is leftover
 * time: what one member or round doesn't use must go to the next within the same frame.
 */
#include <string>
#include <vector>

#include "tests/actions/ActionFixture.h"

namespace actiontest {
namespace {

using namespace engine;

class CompositeTest : public ActionTest {
protected:
    // The call-back holds a bare pointer to the fixture, so the action must not run after the test
    // object is gone. It appends on each run, so repeated rounds show up as repeated words and the
    // log gives both order and count.
    RefPtr<CallFunc> note(std::string word) {
        return CallFunc::create([this, word] { log_.push_back(word); });
    }
    // A sprite on the scene and a two-picture animation of its texture that puts back the
    // sprite's own picture when it is stopped: the picture shows whether stop was called.
    struct RestoringAnimation {
        RefPtr<Sprite> sprite;
        Rect original;
        std::vector<SpriteFrame> frames;
    };
    // The picture's rectangle is read here, before an animation has touched it, so a test can
    // later tell a restored sprite from an animated one. The two pictures lie side by side in the
    // 200 by 100 texture; a rectangle origin at x = 100 therefore means the second one is showing.
    RestoringAnimation restoringAnimation() {
        RefPtr<Texture> texture = Texture::fromFile("strip.png", "strip.png", {200, 100});
        RefPtr<Sprite> sprite = Sprite::createWithTexture(texture);
        scene_->addChild(sprite);
        return {sprite,
                sprite->textureRect(),
                {{texture, {{0, 0}, {100, 100}}}, {texture, {{100, 0}, {100, 100}}}}};
    }

    // Words in the order the call-backs ran. Nothing here clears it between steps, so each
    // expectation lists what has run since the test began.
    std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

TEST_F(CompositeTest, SequenceRunsMembersOfNoDurationInOrderAndCarriesTimeOver) {
    RefPtr<Node> node = addNode();
    RefPtr<Sequence> sequence = Sequence::create({
        note("a"),
        note("b"),
        MoveBy::create(0.5f, {100, 0}),
        note("c"),
        note("d"),
        MoveBy::create(0.5f, {0, 100}),
        note("e"),
    });
    EXPECT_FLOAT_EQ(sequence->duration(), 1.0f);
    EXPECT_EQ(sequence->size(), 7u);
    node->runAction(sequence);
    EXPECT_TRUE(log_.empty());  // nothing runs before the first frame

    // The two notes take no time, so the whole 0.25 s reaches the first move: 100 * 0.25 / 0.5 =
    // 50. The notes "c" and "d" wait for that move to end.
    director_->step(0.25f);
    EXPECT_EQ(log_, (Log{"a", "b"}));
    EXPECT_FLOAT_EQ(node->position().x, 50);

    // One long frame ends the first move; the 0.125 s left over goes into the second.
    director_->step(0.375f);
    EXPECT_EQ(log_, (Log{"a", "b", "c", "d"}));
    EXPECT_FLOAT_EQ(node->position().x, 100);
    EXPECT_FLOAT_EQ(node->position().y, 25);

    // 0.875 s in all, so the second move has had 0.375 of its 0.5 s and y is 75. The closing note
    // must not run early, although it is next in line.
    director_->step(0.25f);
    EXPECT_EQ(log_, (Log{"a", "b", "c", "d"}));
    EXPECT_FLOAT_EQ(node->position().y, 75);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    director_->step(0.25f);  // 1.125 s in all: past the end
    EXPECT_EQ(log_, (Log{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(node->position(), (Vec2{100, 100}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CompositeTest, ASequenceEndsExactlyAfterTheSumOfItsDurations) {
    RefPtr<Node> node = addNode();
    node->runAction(
        Sequence::create({DelayTime::create(0.25f), note("quarter"), DelayTime::create(0.5f),
                          note("three quarters"), DelayTime::create(0.25f), note("end")}));
    // Steps of 0.125 s are exact in binary, so eight of them add up to 1.0 without rounding. That
    // lets the test demand that a note runs in the very step that reaches its time, neither one
    // step early nor one late.
    exactSteps(1, 0.125f);
    EXPECT_TRUE(log_.empty());
    exactSteps(1, 0.125f);
    EXPECT_EQ(log_, (Log{"quarter"}));
    exactSteps(3, 0.125f);
    EXPECT_EQ(log_, (Log{"quarter"}));
    exactSteps(1, 0.125f);
    EXPECT_EQ(log_, (Log{"quarter", "three quarters"}));
    // 0.875 s: the last delay is still running and keeps the sequence alive. The next step reaches
    // 1.0 s, runs the final note and removes the sequence together.
    exactSteps(1, 0.125f);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    exactSteps(1, 0.125f);
    EXPECT_EQ(log_, (Log{"quarter", "three quarters", "end"}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CompositeTest, OneFramePassingSeveralMembersRunsThemAllInOrder) {
    RefPtr<Node> node = addNode();
    node->runAction(Sequence::create({MoveBy::create(0.1f, {10, 0}), note("after first"),
                                      MoveTo::create(0.1f, {0, 50}), note("after second"),
                                      Place::create({7, 7}), note("placed")}));
    // One frame far longer than the 0.2 s of the sequence. Each move still has to reach its end
    // before the next member starts, and the instant members between them may not be skipped. The
    // position ends at the last member's place, so the log is what shows that the earlier ones
    // were passed in order.
    director_->step(5.0f);
    EXPECT_EQ(log_, (Log{"after first", "after second", "placed"}));
    EXPECT_EQ(node->position(), (Vec2{7, 7}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CompositeTest, SequenceOfOnlyInstantMembersRunsOnTheFirstFrame) {
    RefPtr<Node> node = addNode();
    node->runAction(Sequence::create({note("1"), Hide::create(), note("2"), note("3")}));
    frames(1);
    EXPECT_EQ(log_, (Log{"1", "2", "3"}));
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CompositeTest, EachMemberOfASequenceStartsFromWhereThePreviousEnded) {
    RefPtr<Node> node = addNode();
    node->runAction(
        Sequence::create({MoveTo::create(0.5f, {100, 0}), MoveTo::create(0.5f, {100, 100}),
                          ScaleBy::create(0.5f, 2.0f)}));
    // 0.75 s: the first move is done and the second is halfway, from (100, 0) to (100, 100).
    exactSteps(3, 0.25f);
    EXPECT_EQ(node->position(), (Vec2{100, 50}));
    node->setScale(3);  // the scale member has not started: it reads this
    exactSteps(3, 0.25f);
    // 3 * 2 = 6. Had the scale been read when the sequence was started, at the node's initial
    // scale of 1, the result would be 2.
    EXPECT_FLOAT_EQ(node->scaleX(), 6);
}

TEST_F(CompositeTest, EmptyAndNullMembersAreHarmless) {
    RefPtr<Node> node = addNode();
    // A composite with nothing in it has no duration, but it can still be run and must go away on
    // its first frame. Null members are passed over without disturbing their neighbours, so "only"
    // is still logged once.
    RefPtr<Sequence> empty = Sequence::create({});
    EXPECT_FLOAT_EQ(empty->duration(), 0);
    node->runAction(empty);
    node->runAction(Sequence::create({nullptr, note("only"), nullptr}));
    node->runAction(Spawn::create({nullptr}));
    frames(1);
    EXPECT_EQ(log_, (Log{"only"}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CompositeTest, SpawnRunsTogetherAndLastsAsLongAsItsLongestMember) {
    RefPtr<Node> node = addNode();
    RefPtr<Spawn> spawn = Spawn::create({MoveTo::create(1.0f, {100, 0}), FadeOut::create(0.5f),
                                         note("at once"), RotateBy::create(0.25f, 90)});
    EXPECT_FLOAT_EQ(spawn->duration(), 1.0f);
    node->runAction(spawn);
    // At 0.25 s the members stand at different points of their own durations: the move at a
    // quarter, the fade at half (255 / 2 = 127.5, rounded to 128) and the rotation at its end.
    exactSteps(1, 0.25f);
    EXPECT_EQ(log_, (Log{"at once"}));
    EXPECT_FLOAT_EQ(node->position().x, 25);
    EXPECT_EQ(node->opacity(), 128);
    EXPECT_FLOAT_EQ(node->rotation(), 90);
    // At 0.75 s the fade and the rotation are over. Their end values must hold, not run on past
    // the end, while the longer move keeps the spawn alive.
    exactSteps(1, 0.5f);
    EXPECT_FLOAT_EQ(node->position().x, 75);
    EXPECT_EQ(node->opacity(), 0);
    EXPECT_FLOAT_EQ(node->rotation(), 90);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    exactSteps(1, 0.25f);
    EXPECT_FLOAT_EQ(node->position().x, 100);
    EXPECT_EQ(log_, (Log{"at once"}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CompositeTest, EachSpawnMemberIsStoppedWhenItsOwnTimeIsUp) {
    const auto [sprite, original, frames] = restoringAnimation();
    // Two pictures of 0.25 s each make the animation last 0.5 s, half as long as the move beside
    // it. At 0.375 s the second picture shows; at 0.5 s the original is back although the spawn
    // still runs, so the stop cannot have waited for the longest member.
    sprite->runAction(
        Spawn::create({Animate::create(frames, 0.25f, true), MoveBy::create(1.0f, {10, 0})}));
    exactSteps(3, 0.125f);
    EXPECT_EQ(sprite->textureRect().origin.x, 100);
    exactSteps(1, 0.125f);
    EXPECT_EQ(sprite->textureRect(), original);
    EXPECT_EQ(sprite->numberOfRunningActions(), 1u);
}

TEST_F(CompositeTest, SpawnInsideASequenceWaitsItsTurn) {
    // Wait, fly, then fade while waiting: the shape of the praise effect.
    RefPtr<Node> node = addNode();
    node->setPosition(320, 480);
    // The delay covers 0 to 2 s, the flight 2 to 3 s and the spawn 3 to 4 s. At 2.5 s x is 320 +
    // 192 / 2 = 416; at 3.5 s the fade is halfway. The note must wait for the whole spawn, not for
    // the first of its members.
    node->runAction(Sequence::create({
        DelayTime::create(2.0f),
        MoveTo::create(1.0f, {512, 758.4f}),
        Spawn::create({DelayTime::create(1.0f), FadeOut::create(1.0f)}),
        note("gone"),
    }));
    exactSteps(4, 0.5f);
    EXPECT_EQ(node->position(), (Vec2{320, 480}));
    EXPECT_EQ(node->opacity(), 255);
    exactSteps(1, 0.5f);
    EXPECT_FLOAT_EQ(node->position().x, 416);
    exactSteps(2, 0.5f);
    EXPECT_FLOAT_EQ(node->position().x, 512);
    EXPECT_EQ(node->opacity(), 128);
    EXPECT_TRUE(log_.empty());
    exactSteps(1, 0.5f);
    EXPECT_EQ(node->opacity(), 0);
    EXPECT_EQ(log_, (Log{"gone"}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CompositeTest, RepeatRestartsAToActionFromWhereTheLastRoundEnded) {
    RefPtr<Node> node = addNode();
    RefPtr<Repeat> repeat = Repeat::create(MoveTo::create(0.5f, {100, 0}), 2);
    EXPECT_FLOAT_EQ(repeat->duration(), 1.0f);
    node->runAction(repeat);
    exactSteps(1, 0.25f);
    EXPECT_FLOAT_EQ(node->position().x, 50);
    exactSteps(1, 0.25f);
    EXPECT_FLOAT_EQ(node->position().x, 100);
    // The second round starts where the first ended, so it stays put (a round that restarted
    // from the original start would be back at 50 now).
    exactSteps(1, 0.25f);
    EXPECT_FLOAT_EQ(node->position().x, 100);
    exactSteps(1, 0.25f);
    EXPECT_FLOAT_EQ(node->position().x, 100);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CompositeTest, RepeatOfASequenceOfToActionsGoesBackAndForth) {
    RefPtr<Node> node = addNode();
    node->runAction(Repeat::create(
        Sequence::create({MoveTo::create(0.25f, {100, 0}), MoveTo::create(0.25f, {0, 0})}), 2));
    // A round lasts 0.5 s, so 0.625 s is 0.125 s into the second one: half of its first move, from
    // 0 towards 100.
    exactSteps(5, 0.125f);  // second round, halfway to the first point
    EXPECT_FLOAT_EQ(node->position().x, 50);
    exactSteps(3, 0.125f);
    EXPECT_FLOAT_EQ(node->position().x, 0);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CompositeTest, RepeatOfAByActionAddsUpAndCarriesTimeOver) {
    RefPtr<Node> node = addNode();
    node->runAction(Repeat::create(MoveBy::create(0.25f, {10, 0}), 4));
    // Each round adds 10 to x from where the last one ended. After 0.375 s that is 1.5 rounds, or
    // 15; after 0.875 s it is 3.5 rounds, or 35. The last step goes past the total of 1.0 s, and
    // the count of 4 caps x at 40.
    director_->step(0.375f);  // one round and a half in a single frame
    EXPECT_FLOAT_EQ(node->position().x, 15);
    director_->step(0.5f);
    EXPECT_FLOAT_EQ(node->position().x, 35);
    director_->step(0.5f);
    EXPECT_FLOAT_EQ(node->position().x, 40);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CompositeTest, RepeatOfAnInstantRunsAllItsRoundsAtOnce) {
    RefPtr<Node> node = addNode();
    // Rounds without duration are not spread over frames: three of them fit into one. A count of
    // zero must not run its action even once, yet the repeat itself still has to finish and leave
    // the node.
    node->runAction(Repeat::create(note("x"), 3));
    node->runAction(Repeat::create(note("never"), 0));
    frames(1);
    EXPECT_EQ(log_, (Log{"x", "x", "x"}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CompositeTest, ShakeRepeatedEightTimesLastsThreePointTwoSeconds) {
    const float w = 640, h = 960;
    RefPtr<Node> node = addNode();
    // A round is four moves of 0.1 s, so eight rounds make 8 * 0.4 = 3.2 s. The lambda refers to w
    // and h of this test and must not outlive it.
    auto to = [&](float x) { return MoveTo::create(0.1f, {x * w, 0.78f * h}); };
    RefPtr<Repeat> shake =
        Repeat::create(Sequence::create({to(0.16f), to(0.17f), to(0.18f), to(0.17f)}), 8);
    EXPECT_NEAR(shake->duration(), 3.2f, 1e-5f);
    node->runAction(shake);
    frames(189);  // 3.15 s
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    // 195 frames make 3.25 s. The checks lie 0.05 s on either side of the end because 0.1 and a
    // sixtieth have no exact float value, so the very frame of the end may vary.
    frames(6);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_NEAR(node->position().x, 0.17f * w, 1e-3f);
    EXPECT_NEAR(node->position().y, 0.78f * h, 1e-3f);
}

TEST_F(CompositeTest, RepeatForeverIsNeverDoneAndKeepsItsRhythm) {
    RefPtr<Node> node = addNode();
    RefPtr<RepeatForever> blink =
        RepeatForever::create(Sequence::create({FadeOut::create(1.0f), FadeIn::create(1.0f)}));
    node->runAction(blink);
    exactSteps(5, 0.5f);  // 2.5 s: halfway through the second fade-out
    EXPECT_EQ(node->opacity(), 128);
    exactSteps(2, 0.5f);  // 3.5 s: halfway through the second fade-in
    EXPECT_EQ(node->opacity(), 128);
    // About ten more seconds, or five more rounds of 2 s, in ordinary frames. The action must
    // still be there afterwards; it has no end of its own, so only the explicit stop below takes
    // it off the node.
    for (int i = 0; i < 600; ++i)
        director_->step(kFrame);
    EXPECT_FALSE(blink->isDone());
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->stopAction(blink.get());
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CompositeTest, RepeatForeverCarriesTimeOverBetweenRounds) {
    RefPtr<Node> node = addNode();
    node->runAction(
        RepeatForever::create(Sequence::create({DelayTime::create(0.25f), note("tick")})));
    // 0.625 s holds two rounds of 0.25 s and leaves 0.125 s. With the next 0.375 s that makes two
    // more rounds, which come out right only if the remainder is kept. Another full second then
    // adds four ticks.
    director_->step(0.625f);
    EXPECT_EQ(log_.size(), 2u);
    director_->step(0.375f);  // 1.0 s in all
    EXPECT_EQ(log_.size(), 4u);
    exactSteps(8, 0.125f);
    EXPECT_EQ(log_.size(), 8u);
}

TEST_F(CompositeTest, RepeatForeverOfAnInstantRunsOnceAFrame) {
    RefPtr<Node> node = addNode();
    // A round that takes no time never uses up the frame, so repeating until the time is spent
    // would not end. One round a frame is the rule here, unlike a counted repeat, which runs its
    // instant rounds together.
    node->runAction(RepeatForever::create(note("frame")));
    frames(3);
    EXPECT_EQ(log_.size(), 3u);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(CompositeTest, StoppingACompositeStopsOnlyItsRunningMember) {
    const auto [sprite, original, frames] = restoringAnimation();
    // A round is 0.5 s of delay and two pictures of 0.5 s, 1.5 s in all. At 2.75 s the second
    // round is 1.25 s old and its animation 0.75 s, so the second picture shows. The stop has to
    // pass through the repeat and the sequence to the animation for the original picture to
    // return.
    RefPtr<Action> action = sprite->runAction(Repeat::create(
        Sequence::create({DelayTime::create(0.5f), Animate::create(frames, 0.5f, true)}), 3));
    exactSteps(11, 0.25f);  // 2.75 s: second round, second picture
    EXPECT_EQ(sprite->textureRect().origin.x, 100);
    sprite->stopAction(action.get());
    EXPECT_EQ(sprite->textureRect(), original);
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace actiontest
