/*
 * Checks actions that change a node over time: where they stand halfway, where they end and when
 * they read their starting value. A table of cases pairs a starting state with an action and the
 * expected numbers, and two tests walk it, one with exact binary steps and one at sixty frames a
 * second. The curve tests compare the node with a separate evaluation of the cubic formula. Each
 * action runs on a node in the scene and advances as the director is stepped.
 */
#include <functional>
#include <string>
#include <vector>

#include "tests/actions/ActionFixture.h"

namespace actiontest {
namespace {

using namespace engine;

// What an interval action changes, read back from the node as plain numbers.
struct IntervalCase {
    std::string name;
    // Sets the starting state. It runs before the action is made and started, and the expected
    // numbers below depend on it.
    std::function<void(Node&)> prepare;
    std::function<RefPtr<FiniteTimeAction>()> make;  // lasts 1 s
    // Has to return as many numbers, in the same order, as the two expected lists.
    std::function<std::vector<float>(const Node&)> observe;
    // For a straight change this is the mean of start and end. It catches a wrong starting value
    // that the end state alone would hide.
    std::vector<float> half;  // after 0.5 s
    std::vector<float> end;
};

std::vector<float> position(const Node& n) {
    return {n.position().x, n.position().y};
}
std::vector<float> scale(const Node& n) {
    return {n.scaleX(), n.scaleY()};
}
std::vector<float> rotation(const Node& n) {
    return {n.rotation()};
}
// Opacity is a whole number on the node; as a float it can share the comparison with the other
// properties. A half such as 127.5 has already been rounded when it gets here.
std::vector<float> opacity(const Node& n) {
    return {static_cast<float>(n.opacity())};
}
std::vector<float> color(const Node& n) {
    return {static_cast<float>(n.color().r), static_cast<float>(n.color().g),
            static_cast<float>(n.color().b)};
}

// Several rows start from values chosen to expose a wrong rule. Turning from 30 to 270 passes 150,
// while the short way would go backwards. The fade-out starts at an opacity of 40 but must pass
// 128, not 20, because it begins from opaque. Scaling by 3 from 2 multiplies, giving 6, and passes
// 4 on the way.
std::vector<IntervalCase> intervalCases() {
    return {
        {"MoveTo",
         [](Node& n) { n.setPosition(10, 20); },
         [] {
             return MoveTo::create(1.0f, {110, 220});
         },
         position,
         {60, 120},
         {110, 220}},
        {"MoveBy",
         [](Node& n) { n.setPosition(10, 20); },
         [] {
             // The values are offsets from the start: halfway is (10 + 50, 20 - 10) and the end is
             // (10 + 100, 20 - 20).
             return MoveBy::create(1.0f, {100, -20});
         },
         position,
         {60, 10},
         {110, 0}},
        {"ScaleTo both",
         [](Node& n) { n.setScale(1); },
         [] { return ScaleTo::create(1.0f, 3.0f); },
         scale,
         {2, 2},
         {3, 3}},
        {"ScaleTo x and y",
         [](Node& n) { n.setScale(1); },
         [] { return ScaleTo::create(1.0f, 3.0f, 5.0f); },
         scale,
         {2, 3},
         {3, 5}},
        {"ScaleBy",
         [](Node& n) { n.setScale(2); },
         [] { return ScaleBy::create(1.0f, 3.0f); },
         scale,
         {4, 4},
         {6, 6}},
        {"ScaleBy x and y",
         [](Node& n) { n.setScale(2); },
         [] { return ScaleBy::create(1.0f, 0.5f, 2.0f); },
         scale,
         {1.5f, 3},
         {1, 4}},
        {"RotateTo turns straight, not the short way",
         [](Node& n) { n.setRotation(30); },
         [] { return RotateTo::create(1.0f, 270.0f); },
         rotation,
         {150},
         {270}},
        {"RotateTo negative",
         [](Node& n) { n.setRotation(0); },
         [] { return RotateTo::create(1.0f, -90.0f); },
         rotation,
         {-45},
         {-90}},
        {"RotateBy",
         [](Node& n) { n.setRotation(30); },
         [] { return RotateBy::create(1.0f, 90.0f); },
         rotation,
         {75},
         {120}},
        {"FadeIn starts from transparent",
         [](Node& n) { n.setOpacity(255); },
         [] { return FadeIn::create(1.0f); },
         opacity,
         {128},
         {255}},
        {"FadeOut starts from opaque",
         [](Node& n) { n.setOpacity(40); },
         [] { return FadeOut::create(1.0f); },
         opacity,
         {128},
         {0}},
        {"FadeTo",
         [](Node& n) { n.setOpacity(200); },
         [] { return FadeTo::create(1.0f, 100); },
         opacity,
         {150},
         {100}},
        {"TintTo",
         [](Node& n) {
             n.setColor({255, 255, 255});
         },
         [] {
             // Each channel moves on its own: red passes (255 + 55) / 2 = 155 and green (255 +
             // 155) / 2 = 205, while blue is already at its target and stays.
             return TintTo::create(1.0f, {55, 155, 255});
         },
         color,
         {155, 205, 255},
         {55, 155, 255}},
        {"TintBy stays within a byte",
         [](Node& n) {
             // Red heads for 100 + 200 = 300 and blue for 100 - 150 = -50, so the end is held at
             // 255 and 0. Halfway they are at 200 and 25, which shows that the limit applies to
             // the current value, not to the target: a red target cut to 255 would give about 178.
             n.setColor({100, 100, 100});
         },
         [] { return TintBy::create(1.0f, 200, -50, -150); },
         color,
         {200, 75, 25},
         {255, 50, 0}},
        {"DelayTime changes nothing",
         [](Node& n) { n.setPosition(5, 5); },
         [] { return DelayTime::create(1.0f); },
         position,
         {5, 5},
         {5, 5}},
    };
}

void expectNear(const std::vector<float>& actual, const std::vector<float>& expected,
                float tolerance) {
    // A fatal check, because the loop reads both lists by the same index. It leaves just this
    // function; the calling test goes on with its remaining checks.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "value " << i;
    }
}

TEST_F(ActionTest, IntervalActionsReachTheirMidpointAndEndState) {
    for (const IntervalCase& c : intervalCases()) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> node = addNode();
        c.prepare(*node);
        RefPtr<FiniteTimeAction> action = c.make();
        EXPECT_FLOAT_EQ(action->duration(), 1.0f);
        node->runAction(action);
        // Four steps of 0.125 s are exactly 0.5 s, and four more are exactly 1 s, so the action
        // must be finished in the eighth step and not a frame later.
        exactSteps(4, 0.125f);
        // Colours and opacity are whole steps: allow the rounding of a half.
        expectNear(c.observe(*node), c.half, 0.51f);
        exactSteps(4, 0.125f);
        expectNear(c.observe(*node), c.end, 1e-4f);
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
        frames(5);  // nothing moves once done
        expectNear(c.observe(*node), c.end, 1e-4f);
        // Takes the node of this case out, so that it is not stepped along with those of later
        // cases.
        node->removeFromParent();
    }
}

TEST_F(ActionTest, IntervalActionsAtSixtyFramesASecond) {
    for (const IntervalCase& c : intervalCases()) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> node = addNode();
        c.prepare(*node);
        node->runAction(c.make());
        // A quarter of a second, well before the end, so the action must still be there.
        frames(15);
        EXPECT_EQ(node->numberOfRunningActions(), 1u);
        // 61 frames in all, one more than a second needs. A sixtieth is not exact as a float, so
        // sixty of them may add up to slightly less than 1; the end value must still be met
        // closely, without overshooting by the extra frame.
        frames(46);
        expectNear(c.observe(*node), c.end, 1e-4f);
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
        node->removeFromParent();
    }
}

TEST_F(ActionTest, ToActionsReadTheirStartWhenTheyStartNotWhenMade) {
    RefPtr<Node> node = addNode();
    RefPtr<MoveTo> move = MoveTo::create(1.0f, {100, 0});
    node->setPosition(50, 0);  // after making, before running
    node->runAction(move);
    // Halfway from 50 to 100 is 75. A start remembered from the making of the action, when the
    // node was at 0, would give 50.
    exactSteps(1, 0.5f);
    EXPECT_FLOAT_EQ(node->position().x, 75);
}

TEST_F(ActionTest, ActionOfNoDurationEndsOnItsFirstFrame) {
    RefPtr<Node> node = addNode();
    node->runAction(MoveTo::create(0, {30, 40}));
    node->runAction(FadeTo::create(-1, 7));  // a negative duration counts as none
    // Even without a duration the change waits for a frame. After that one frame both targets are
    // reached in full and both actions are gone, so neither zero nor a negative length may spoil
    // the computed progress.
    EXPECT_EQ(node->position(), (Vec2{0, 0}));
    frames(1);
    EXPECT_EQ(node->position(), (Vec2{30, 40}));
    EXPECT_EQ(node->opacity(), 7);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// B(t) = (1-t)^3 P0 + 3 (1-t)^2 t P1 + 3 (1-t) t^2 P2 + t^3 P3.
Vec2 bezierPoint(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    // The four weights add up to 1, so t = 0 gives p0 and t = 1 gives p3. At t = 0.5 they are 1/8,
    // 3/8, 3/8 and 1/8.
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

TEST_F(ActionTest, BezierToFollowsTheCubicCurveToItsEndPoint) {
    const Vec2 start{320, 720}, c1{432, 720}, c2{480, 648}, end{480, 576};
    RefPtr<Node> node = addNode();
    node->setPosition(start);
    node->runAction(BezierTo::create(1.0f, c1, c2, end));
    // The values of t must keep pace with the steps of 0.25 s, since the curve lasts 1 s. At t =
    // 0.5 x is (320 + 3 * 432 + 3 * 480 + 480) / 8 = 442 and y is 675.
    for (float t : {0.25f, 0.5f, 0.75f}) {
        exactSteps(1, 0.25f);
        const Vec2 expected = bezierPoint(start, c1, c2, end, t);
        EXPECT_NEAR(node->position().x, expected.x, 1e-3f) << "t " << t;
        EXPECT_NEAR(node->position().y, expected.y, 1e-3f) << "t " << t;
    }
    exactSteps(1, 0.25f);
    EXPECT_NEAR(node->position().x, end.x, 1e-3f);
    EXPECT_NEAR(node->position().y, end.y, 1e-3f);
}

TEST_F(ActionTest, BezierByIsRelativeToTheStart) {
    const Vec2 start{100, 100}, c1{0, 50}, c2{50, 100}, end{100, 0};
    RefPtr<Node> node = addNode();
    node->setPosition(start);
    node->runAction(BezierBy::create(1.0f, c1, c2, end));
    exactSteps(1, 0.5f);
    // The curve is evaluated from the origin and then shifted by the start, since both control
    // points and the end are offsets. Halfway the offset is (31.25, 56.25), which puts the node at
    // (131.25, 156.25).
    const Vec2 expected = start + bezierPoint({0, 0}, c1, c2, end, 0.5f);
    EXPECT_NEAR(node->position().x, expected.x, 1e-3f);
    EXPECT_NEAR(node->position().y, expected.y, 1e-3f);
    exactSteps(1, 0.5f);
    EXPECT_NEAR(node->position().x, 200, 1e-3f);
    EXPECT_NEAR(node->position().y, 100, 1e-3f);
}

TEST_F(ActionTest, FourBezierMovesMakeOneClosedLoop) {
    const float w = 640, h = 960;
    const Vec2 top{0.5f * w, 0.75f * h};
    // Takes two control points and an end but no start: each curve begins where the node is when
    // its turn comes. The loop closes only because the curves follow one another in order and the
    // last one ends at the top.
    auto curve = [&](Vec2 a, Vec2 b, Vec2 c) { return BezierTo::create(0.6f, a, b, c); };
    RefPtr<Node> node = addNode();
    node->setPosition(top);
    RefPtr<Sequence> loop = Sequence::create({
        curve({0.675f * w, 0.75f * h}, {0.75f * w, 0.675f * h}, {0.75f * w, 0.6f * h}),
        curve({0.75f * w, 0.525f * h}, {0.675f * w, 0.45f * h}, {0.5f * w, 0.45f * h}),
        curve({0.325f * w, 0.45f * h}, {0.25f * w, 0.525f * h}, {0.25f * w, 0.6f * h}),
        curve({0.25f * w, 0.675f * h}, {0.32f * w, 0.75f * h}, top),
    });
    EXPECT_NEAR(loop->duration(), 2.4f, 1e-5f);
    node->runAction(loop);
    frames(54);  // 0.9 s: halfway along the second curve
    // The first point is the end of the first curve, which is where the second must have started.
    // The tolerance is wider here than at the end because 54 frames only approximate 0.9 s and the
    // node is in motion.
    const Vec2 mid = bezierPoint({0.75f * w, 0.6f * h}, {0.75f * w, 0.525f * h},
                                 {0.675f * w, 0.45f * h}, {0.5f * w, 0.45f * h}, 0.5f);
    EXPECT_NEAR(node->position().x, mid.x, 0.5f);
    EXPECT_NEAR(node->position().y, mid.y, 0.5f);
    // 145 frames in all, one more than the 144 that make 2.4 s, so rounding in the frame times
    // can't leave the loop unfinished.
    frames(91);
    EXPECT_NEAR(node->position().x, top.x, 1e-3f);
    EXPECT_NEAR(node->position().y, top.y, 1e-3f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace actiontest
