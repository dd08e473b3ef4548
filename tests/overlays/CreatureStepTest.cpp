/*
 * Checks how far, which way and for how long creatures hop, and where an aura is placed. A hop
 * follows from the sum of the clock second's random draw and the creature's tag: the remainder by
 * 5 is the length, the remainder by 4 the direction. The tests search for a tag that gives the hop
 * they want, start the animation, run frames and read the sprite back. The tag must be worked out
 * in the same clock second as the animation call, since another second gives another draw.
 */
#include <string>

#include "OverlayFixture.h"
#include "engine/nodes/Sprite.h"
#include "game/kit/OriginalAnimation.h"

namespace overlaytest {
namespace {

using yomika::CreatureKind;
using yomika::OriginalAnimation;

class CreatureStepTest : public OverlayTest {
protected:
    // A tag near `base` whose sum with this second's draw gives the wanted hop length (0 to 4)
    // and direction (0 to 3).
    int tagFor(int base, int step, int dir) const {
        const long draw = drawAt(clock_.now());
        // 5 and 4 share no factor, so 20 consecutive non-negative sums hold each pair of step and
        // direction exactly once. If the sums start at 100, step 3 with dir 1 is met at k = 13:
        // 113 % 5 is 3 and 113 % 4 is 1.
        for (int k = 0; k < 20; ++k) {
            const long n = draw + base + k;
            if (n % 5 == step && n % 4 == dir) return base + k;
        }
        // Reached when step or dir is out of range. ADD_FAILURE does not end the test, so a tag
        // must still be returned.
        ADD_FAILURE() << "no tag for step " << step << " dir " << dir;
        return base;
    }

    engine::Sprite& addCreature(float fx, float fy, bool flipped) {
        auto creature = engine::Sprite::create("creature.png");
        creature->setPosition(yomika::windowPoint(fx, fy));
        creature->setFlipX(flipped);
        // The scene holds the sprite once the local pointer is gone, so the returned reference
        // lasts while the creature stays in the scene.
        engine::Sprite* shown = creature.get();
        scene_->addChild(creature, 35);
        return *shown;
    }
};

struct HopCase {
    const char* name;
    bool wall;
    CreatureKind kind;
    float startX, startY;  // window fractions
    int step, dir;
    float endX, endY;  // window fractions
    bool flipped;      // after the hop (wall creatures keep theirs)
};

class CreatureHopTest : public CreatureStepTest, public ::testing::WithParamInterface<HopCase> {};

TEST_P(CreatureHopTest, HopsToItsTargetInHalfASecondPerStep) {
    const HopCase& c = GetParam();
    // Floor and back creatures start facing the wrong way, so a hop that never sets the flip is
    // caught. A wall creature must keep this starting value, the inverse of c.flipped.
    engine::Sprite& creature = addCreature(c.startX, c.startY, !c.flipped);
    const int tag = tagFor(10000, c.step, c.dir);
    if (c.wall)
        OriginalAnimation::BlackCreature2Animation(creature, tag);
    else
        OriginalAnimation::BlackCreature1Animation(creature, tag, c.kind);
    EXPECT_EQ(creature.flipX(), c.wall ? !c.flipped : c.flipped);

    const float seconds_ = static_cast<float>(c.step) * 0.5f;
    if (c.step > 0) {
        // The hop is checked 0.1 s either side of its due end: 3 steps take 1.5 s, so it still
        // runs at 1.4 s and is over at 1.6 s.
        seconds(seconds_ - 0.1f);
        EXPECT_EQ(creature.numberOfRunningActions(), 1u);
    }
    seconds(0.2f);
    EXPECT_EQ(creature.numberOfRunningActions(), 0u);
    EXPECT_NEAR(creature.position().x, c.endX * 640, 0.01);
    EXPECT_NEAR(creature.position().y, c.endY * 960, 0.01);
}

// Each step is 0.01 of the window, and the result is then clamped. The cases put the floor band at
// 0.33 to 0.40 of the height, the back band at 0.40 to 0.49 and the wall band at 0.55 to 0.75:
// wallBandTop would reach 0.74 + 0.04 = 0.78 and stops at 0.75.
INSTANTIATE_TEST_SUITE_P(
    Cases, CreatureHopTest,
    ::testing::Values(
        // Directions 0 and 1 mirror the creature and move it right, 2 and 3 left.
        HopCase{"floorRight", false, CreatureKind::floor, 0.5f, 0.35f, 3, 0, 0.53f, 0.35f, true},
        HopCase{"floorRightDir1", false, CreatureKind::floor, 0.5f, 0.35f, 4, 1, 0.54f, 0.35f,
                true},
        HopCase{"floorLeft", false, CreatureKind::floor, 0.5f, 0.35f, 2, 2, 0.48f, 0.35f, false},
        HopCase{"backLeftDir3", false, CreatureKind::back, 0.5f, 0.45f, 1, 3, 0.49f, 0.45f, false},
        // Out of their band, they are brought back into it.
        HopCase{"floorBelowBand", false, CreatureKind::floor, 0.5f, 0.2f, 1, 0, 0.51f, 0.33f, true},
        HopCase{"floorAboveBand", false, CreatureKind::floor, 0.5f, 0.45f, 1, 0, 0.51f, 0.40f,
                true},
        HopCase{"backAboveBand", false, CreatureKind::back, 0.5f, 0.6f, 2, 2, 0.48f, 0.49f, false},
        HopCase{"backBelowBand", false, CreatureKind::back, 0.5f, 0.1f, 2, 2, 0.48f, 0.40f, false},
        // And kept inside the window.
        HopCase{"rightEdge", false, CreatureKind::floor, 0.99f, 0.35f, 4, 0, 1.0f, 0.35f, true},
        HopCase{"leftEdge", false, CreatureKind::back, 0.01f, 0.45f, 4, 3, 0.0f, 0.45f, false},
        // A hop of 0 ends at once where it started.
        HopCase{"noStep", false, CreatureKind::floor, 0.5f, 0.35f, 0, 2, 0.5f, 0.35f, false},
        // Wall creatures: 0 keeps both offsets, 1 turns y, 2 turns x, 3 turns both.
        HopCase{"wallUpRight", true, CreatureKind::floor, 0.5f, 0.6f, 3, 0, 0.53f, 0.63f, true},
        HopCase{"wallDown", true, CreatureKind::floor, 0.5f, 0.7f, 2, 1, 0.52f, 0.68f, true},
        HopCase{"wallLeft", true, CreatureKind::floor, 0.5f, 0.6f, 4, 2, 0.46f, 0.64f, false},
        HopCase{"wallBoth", true, CreatureKind::floor, 0.5f, 0.7f, 1, 3, 0.49f, 0.69f, true},
        HopCase{"wallBandTop", true, CreatureKind::floor, 0.5f, 0.74f, 4, 0, 0.54f, 0.75f, false},
        HopCase{"wallBandBottom", true, CreatureKind::floor, 0.5f, 0.56f, 4, 3, 0.46f, 0.55f,
                true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CreatureStepTest, CreaturesSteppingInTheSameSecondDifferOnlyByTheirTags) {
    engine::Sprite& a = addCreature(0.5f, 0.35f, false);
    engine::Sprite& b = addCreature(0.5f, 0.35f, false);
    engine::Sprite& c = addCreature(0.5f, 0.35f, false);
    const int tag = tagFor(10000, 2, 0);
    OriginalAnimation::BlackCreature1Animation(a, tag, CreatureKind::floor);
    OriginalAnimation::BlackCreature1Animation(b, tag, CreatureKind::floor);
    // Adding 2 to the tag moves both remainders: step 2 becomes 4 and direction 0 becomes 2, so
    // this one goes left to 0.50 - 0.04 = 0.46.
    OriginalAnimation::BlackCreature1Animation(c, tag + 2, CreatureKind::floor);  // 4, dir 2
    seconds(2.2f);
    EXPECT_FLOAT_EQ(a.position().x, b.position().x);
    EXPECT_NEAR(a.position().x, 0.52f * 640, 0.01);
    EXPECT_NEAR(c.position().x, 0.46f * 640, 0.01);
}

TEST_F(CreatureStepTest, ANegativeSumKeepsTheSignOfItsRemainders) {
    // A draw plus a negative tag of -3: step -3 and direction -3, which counts as 0: mirrored,
    // the offset unchanged (so it points left), and the move ends at once.
    engine::Sprite& creature = addCreature(0.5f, 0.35f, false);
    // The draw cancels out and leaves -3. C++ remainders take the sign of the dividend, so -3 % 5
    // is -3, and x ends at 0.50 - 0.03 = 0.47.
    const int tag = static_cast<int>(-drawAt(clock_.now()) - 3);
    OriginalAnimation::BlackCreature1Animation(creature, tag, CreatureKind::floor);
    EXPECT_TRUE(creature.flipX());
    frames(2);
    EXPECT_EQ(creature.numberOfRunningActions(), 0u);
    EXPECT_NEAR(creature.position().x, 0.47f * 640, 0.01);
}

TEST_F(CreatureStepTest, AuraFollowsBelowItsCreature) {
    auto aura = engine::Sprite::create("creature.png");
    scene_->addChild(aura, 36);
    // The aura is placed from plain values, with no creature in the scene: x stays 100 and y drops
    // from 400 to 390.
    OriginalAnimation::BlackCreature1EffectAnimation(*aura, {100, 400}, {40, 50});
    frames(3);
    EXPECT_FLOAT_EQ(aura->position().x, 100);
    EXPECT_FLOAT_EQ(aura->position().y, 390);
}

}  // namespace
}  // namespace overlaytest
