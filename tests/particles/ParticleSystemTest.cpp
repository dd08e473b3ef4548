/*
 * Runs particle systems frame by frame inside a scene and compares particle counts, positions and
 * lifetimes with values worked out by hand. A system comes either straight from a plist or from a
 * loaded config that a test alters first, and is then added to the scene before frames are run.
 * Most expectations rest on two timings: gravity.plist emits every 0.22 s with a life of 2.2 s,
 * and radius.plist emits every 0.525 s. Changing either file, or the frame length, shifts the
 * frame counts used throughout.
 */
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "engine/particles/ParticleSystem.h"
#include "tests/particles/ParticleFixture.h"

namespace {

using engine::ParticlePositionType;
using engine::ParticleSystem;
using engine::RefPtr;
using engine::Vec2;

// Expected values are computed with this step, so it has to match the time by which one frame
// advances the scene: 60 frames are one second.
constexpr float kDt = 1.0f / 60;

using ParticleSystemTest = ParticleFixture;

TEST_F(ParticleSystemTest, MadeFromAFile) {
    auto system = ParticleSystem::create("gravity.plist");
    ASSERT_TRUE(system);
    EXPECT_EQ(system->kind(), engine::NodeKind::particles);
    EXPECT_EQ(system->plistName(), "gravity.plist");
    EXPECT_EQ(system->textureName(), "missing_spark.png");
    EXPECT_NE(system->texture(), nullptr);
    EXPECT_EQ(system->position(), (Vec2{160, 240}));
    // The rate follows from capacity over lifespan, 10 / 2.2 = about 4.55 per second, which is the
    // 0.22 s interval the timing tests count on.
    EXPECT_FLOAT_EQ(system->emissionRate(), 10 / 2.2f);
    EXPECT_EQ(system->blendDestination(), 1);
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->particleCount(), 0u);
}

TEST_F(ParticleSystemTest, GravityParticlesRiseAndFallBack) {
    auto system = ParticleSystem::create("gravity.plist");
    ASSERT_TRUE(system);
    scene_->addChild(system);
    // One particle every 0.22 s: the first comes on frame 14 (13 frames are 0.217 s).
    runFrames(13);
    EXPECT_EQ(system->particleCount(), 0u);
    runFrames(1);
    EXPECT_EQ(system->particleCount(), 1u);
    runFrames(46);  // one second in all
    ASSERT_EQ(system->particleCount(), 4u);

    // The oldest has moved 47 steps: 100 up per second, slowed by 50 per second squared.
    const auto particles = system->particles();
    // Height identifies the oldest here because 100 up, slowed by 50 per second, keeps a particle
    // rising for 2 s, so within the first second the earliest born is the highest.
    const auto oldest = std::max_element(particles.begin(), particles.end(), [](auto& a, auto& b) {
        return a.position.y < b.position.y;
    });
    // Born on frame 14 and already moved in that frame, it has taken 60 - 14 + 1 = 47 steps by
    // frame 60.
    const int n = 47;
    // Each step changes the velocity before the position, hence n * (n + 1) / 2 instead of the
    // continuous n * n / 2: 78.33 - 15.67 = 62.67. Moving first and slowing afterwards would miss
    // the 0.01 tolerance.
    const float expectedY = 100 * n * kDt - 50 * kDt * kDt * n * (n + 1) / 2;
    EXPECT_NEAR(oldest->position.y, expectedY, 0.01f);
    EXPECT_NEAR(oldest->position.x, 0, 0.01f);
    const float age = n * kDt;
    // Size, rotation and colour run linearly over the life: at age 0.783 s the size has gone 0.356
    // of the way from 32 to 8, about 23.45.
    EXPECT_NEAR(oldest->size, 32 - 24 * age / 2.2f, 0.01f);
    EXPECT_NEAR(oldest->rotation, -90 * age / 2.2f, 0.01f);
    EXPECT_NEAR(oldest->color.a, 1 - age / 2.2f, 0.001f);
    EXPECT_NEAR(oldest->color.g, 0.5f * (1 - age / 2.2f), 0.001f);
}

TEST_F(ParticleSystemTest, CountGrowsAtTheEmissionRateUpToTheMaximum) {
    auto system = ParticleSystem::create("gravity.plist");
    ASSERT_TRUE(system);
    scene_->addChild(system);
    std::size_t most = 0;
    for (int frame = 1; frame <= 240; ++frame) {
        // One frame at a time, so that a count above the maximum in any single frame is noticed.
        runFrames(1);
        most = std::max(most, system->particleCount());
        ASSERT_LE(system->particleCount(), 10u) << "frame " << frame;
        if (frame == 120) {
            EXPECT_EQ(system->particleCount(), 9u);  // 2.0 s ÷ 0.22 s
        }
    }
    EXPECT_EQ(most, 10u);
    EXPECT_TRUE(system->isActive());  // a duration of -1 never ends
}

TEST_F(ParticleSystemTest, DurationEndsTheSystemAndItRemovesItself) {
    engine::WeakRef<ParticleSystem> weak;
    {
        auto system = ParticleSystem::create("gravity.plist");
        ASSERT_TRUE(system);
        system->setDuration(0.5f);
        system->setAutoRemoveOnFinish(true);
        scene_->addChild(system);
        weak = system;
    }
    runFrames(31);  // 0.517 s
    ASSERT_NE(weak.get(), nullptr);
    EXPECT_FALSE(weak.get()->isActive());
    EXPECT_EQ(weak.get()->particleCount(), 2u);  // emitted at 0.22 and 0.44 s
    // Inactive but still in the scene: the end of the duration stops emission, while removal waits
    // for the living particles.
    EXPECT_EQ(weak.get()->parent(), scene_.get());

    // The last particle dies 2.2 s after it was born; then the system leaves the scene and,
    // with nobody holding it, is released at the end of that frame.
    int frames = 0;
    // The bound of 400 frames turns a system that never leaves into a failure instead of an
    // endless loop.
    while (weak.get() && frames < 400) {
        runFrames(1);
        ++frames;
    }
    EXPECT_EQ(weak.get(), nullptr);
    // The second particle lives until about 2.64 s, some 127 frames after frame 31, so a much
    // shorter wait would mean the system left with particles still alive.
    EXPECT_GT(frames, 100);
    EXPECT_TRUE(scene_->children().empty());
}

TEST_F(ParticleSystemTest, AnEmitterWithNothingToEmitStillEnds) {
    auto config = engine::loadParticleConfig("gravity.plist");
    ASSERT_TRUE(config);
    // With no particle ever born, none can die to trigger the removal; the duration running out
    // has to be enough, here 0.25 s within 20 frames (0.333 s).
    config->maxParticles = 0;
    config->duration = 0.25f;
    auto system = ParticleSystem::createWithConfig(std::move(*config), "empty");
    system->setAutoRemoveOnFinish(true);
    scene_->addChild(system);
    runFrames(20);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->parent(), nullptr);
}

TEST_F(ParticleSystemTest, StopAndReset) {
    auto system = ParticleSystem::create("gravity.plist");
    ASSERT_TRUE(system);
    scene_->addChild(system);
    runFrames(60);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    runFrames(60);
    // At 2.0 s the oldest, born at 0.22 s, is 1.78 s old, so all four are still within their 2.2
    // s.
    EXPECT_EQ(system->particleCount(), 4u);  // no new ones; the old ones live on
    runFrames(120);
    // The fourth was born at 0.88 s and is gone by 3.08 s, well before the 4.0 s reached here.
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_EQ(system->parent(), scene_.get());  // not asked to remove itself
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    runFrames(14);
    EXPECT_EQ(system->particleCount(), 1u);
}

TEST_F(ParticleSystemTest, RadiusModeCirclesInwards) {
    auto system = ParticleSystem::create("radius.plist");
    ASSERT_TRUE(system);
    scene_->addChild(system);
    // One particle every 0.525 s: the first on frame 32.
    runFrames(31);
    EXPECT_EQ(system->particleCount(), 0u);
    // Frame 62 is the last with a single particle, as the second is due at 1.05 s, on frame 63.
    runFrames(31);
    ASSERT_EQ(system->particleCount(), 1u);
    const auto p = system->particles().front();
    const int n = 31;  // steps since it was born
    // The radius shrinks from 100 to 0 over a life of 1.05 s: after 31 steps (0.517 s) it is about
    // 50.8.
    const float radius = 100 - 100 / 1.05f * n * kDt;
    const float angle = 90 * n * kDt * std::numbers::pi_v<float> / 180;
    EXPECT_NEAR(std::hypot(p.position.x, p.position.y), radius, 0.01f);
    // Both coordinates are negated, so the path starts at (-100, 0); at 46.5 degrees the particle
    // is near (-35.0, -36.8).
    EXPECT_NEAR(p.position.x, -std::cos(angle) * radius, 0.01f);
    EXPECT_NEAR(p.position.y, -std::sin(angle) * radius, 0.01f);
    EXPECT_EQ(p.size, 10);  // finish size -1 keeps the start size
}

struct PositionCase {
    ParticlePositionType type;
    Vec2 expected;  // in the emitter's space after emitter and parent have moved
};

class PositionTypeTest : public ParticleFixture,
                         public ::testing::WithParamInterface<PositionCase> {};

TEST_P(PositionTypeTest, ParticlesStayWhereTheTypeSays) {
    auto config = engine::loadParticleConfig("gravity.plist");
    ASSERT_TRUE(config);
    // Without speed or gravity the particle rests where it was born, so any later offset comes
    // from moving the nodes.
    config->speed = 0;
    config->gravity = {};
    config->maxParticles = 100;
    config->lifespan = 10;  // one particle every 0.1 s
    // Long enough for the particle at 0.1 s but not for the one at 0.2 s, leaving exactly one to
    // examine.
    config->duration = 0.11f;
    config->positionType = GetParam().type;
    auto system = ParticleSystem::createWithConfig(std::move(*config), "test");
    auto holder = engine::Node::create();
    holder->setPosition(50, 50);
    system->setPosition(100, 100);
    holder->addChild(system);
    scene_->addChild(holder);
    runFrames(8);
    ASSERT_EQ(system->particleCount(), 1u);
    EXPECT_EQ(system->particles().front().position, (Vec2{0, 0}));

    // The emitter moves 30 right within its parent and the parent 20 up. Free: born at (150, 150)
    // in the world, seen from an emitter now at (180, 170), gives (-30, -20). Relative: only the
    // emitter's own 30 counts.
    system->setPosition(130, 100);
    holder->setPosition(50, 70);
    // No frame runs between the moves and this read, so the positions must reflect where the nodes
    // are now, not where they were at the last update.
    const Vec2 at = system->particles().front().position;
    EXPECT_NEAR(at.x, GetParam().expected.x, 1e-3f);
    EXPECT_NEAR(at.y, GetParam().expected.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Types, PositionTypeTest,
                         ::testing::Values(
                             // Free: fixed in the world.
                             PositionCase{ParticlePositionType::free, {-30, -20}},
                             // Relative: fixed in the parent, so the parent carries it.
                             PositionCase{ParticlePositionType::relative, {-30, 0}},
                             // Grouped: moves with the emitter.
                             PositionCase{ParticlePositionType::grouped, {0, 0}}),
                         [](const auto& info) {
                             // The result becomes part of the test's name, which GoogleTest limits
                             // to letters, digits and underscores and requires to be unique.
                             switch (info.param.type) {
                                 case ParticlePositionType::free:
                                     return std::string("free");
                                 case ParticlePositionType::relative:
                                     return std::string("relative");
                                 default:
                                     return std::string("grouped");
                             }
                         });

TEST_F(ParticleSystemTest, LeavesTheGamesRandomSequenceAlone) {
    srand48(42);
    const long expected = lrand48();
    // Taking the expected number advanced the sequence, so it is seeded again; the final draw
    // matches only if nothing drew from it in between.
    srand48(42);
    auto config = engine::loadParticleConfig("gravity.plist");
    ASSERT_TRUE(config);
    // The variances give the emitter a need for random numbers.
    config->angleVariance = 30;
    config->speedVariance = 20;
    auto system = ParticleSystem::createWithConfig(std::move(*config), "test");
    scene_->addChild(system);
    runFrames(120);
    // Guards against passing merely because no particle was emitted.
    ASSERT_GT(system->particleCount(), 0u);
    EXPECT_EQ(lrand48(), expected);
}

TEST_F(ParticleSystemTest, RemovedAndAddedAgainItKeepsRunning) {
    auto system = ParticleSystem::create("gravity.plist");
    ASSERT_TRUE(system);
    scene_->addChild(system);
    runFrames(20);
    // The local reference keeps the system alive while it has no parent.
    system->removeFromParent();
    scene_->addChild(system);
    runFrames(40);
    // The same four as in an unbroken second (20 + 40 frames); starting over on the second add
    // would give only three in 40 frames (0.667 s).
    EXPECT_EQ(system->particleCount(), 4u);
}

}  // namespace
