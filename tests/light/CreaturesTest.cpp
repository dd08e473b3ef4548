// The black creatures: made at light-on, gathering while the player is away and every 12.5 s,
// wandering in their bands with their auras, retired at light changes, special periods.
#include <algorithm>
#include <map>

#include "engine/particles/ParticleSystem.h"
#include "engine/time/Random.h"
#include "tests/light/LightFixture.h"

namespace lighttest {
namespace {

enum class Band { floor, back, wall };

Band bandOf(int tag) {
    if (tag >= slot::wallCreatureTagStart) return Band::wall;
    if (tag >= slot::backCreatureTagStart) return Band::back;
    return Band::floor;
}

class CreaturesTest : public LightTest {
protected:
    // A content doll with `creatures` gathered, the light pressed on in a normal period.
    void lightUpWith(int creatures) {
        clock_->set(secondWithSpecialCreatures(false));
        launchReturning(0, creatures);
        pressSwitch();
    }

    std::vector<int> tags() { return gameInts("creatureTags"); }

    // Every creature made stays in the band of its kind, whatever its hops did.
    void expectInBands() {
        for (int tag : tags()) {
            engine::Node* creature = node(tag);
            ASSERT_NE(creature, nullptr) << tag;
            const float x = creature->position().x / kWidth;
            const float y = creature->position().y / kHeight;
            EXPECT_GE(x, 0.0f) << tag;
            EXPECT_LE(x, 1.0f) << tag;
            switch (bandOf(tag)) {
                case Band::floor:
                    EXPECT_GE(y, 0.33f - 1e-4f) << tag;
                    EXPECT_LE(y, 0.40f + 1e-4f) << tag;
                    break;
                case Band::back:
                    EXPECT_GE(y, 0.40f - 1e-4f) << tag;
                    EXPECT_LE(y, 0.49f + 1e-4f) << tag;
                    break;
                case Band::wall:
                    EXPECT_GE(y, 0.55f - 1e-4f) << tag;
                    EXPECT_LE(y, 0.75f + 1e-4f) << tag;
                    break;
            }
        }
    }

    engine::Node* auraOf(int tag) {
        const std::map<int, int> map = gameIntMap("creatureEffectTags");
        const auto it = map.find(tag);
        return it == map.end() ? nullptr : node(it->second);
    }
};

TEST_F(CreaturesTest, LightOnBringsBackTheGatheredCreatures) {
    lightUpWith(4);
    const Json game = dumpGame();
    EXPECT_TRUE(game["lightOn"].boolean);
    EXPECT_TRUE(game["creaturesActive"].boolean);
    EXPECT_FALSE(game["specialCreatures"].boolean);
    EXPECT_EQ(game["creatureCount"].number, 4);
    // Wall, back, floor, then wall again.
    EXPECT_EQ(ints(game["creatureTags"]), (std::vector<int>{30000, 20000, 10000, 30001}));
    const std::map<int, int> auras = intMap(game["creatureEffectTags"]);
    EXPECT_EQ(game["nextWallCreatureTag"].number, 30002);
    EXPECT_EQ(game["nextBackCreatureTag"].number, 20001);
    EXPECT_EQ(game["nextFloorCreatureTag"].number, 10001);
    EXPECT_EQ(game["nextCreatureEffectTag"].number, 40004);

    struct Expected {
        int tag, z;
        const char* picture;
        float scale;
    };
    const Expected creatures[] = {
        {30000, slot::wallCreatureZ, "blackcreature3.png", 1.0f},
        {20000, slot::backCreatureZ, "blackcreature1.png", 0.6f},
        {10000, slot::floorCreatureZ, "blackcreature1.png", 1.0f},
        {30001, slot::wallCreatureZ, "blackcreature3.png", 1.0f},
    };
    int aura = slot::creatureAuraTagStart;
    for (const Expected& e : creatures) {
        engine::Node* creature = node(e.tag);
        ASSERT_NE(creature, nullptr) << e.tag;
        EXPECT_TRUE(creature->isVisible());
        EXPECT_EQ(creature->zOrder(), e.z) << e.tag;
        EXPECT_EQ(pictureOf(creature), e.picture) << e.tag;
        EXPECT_FLOAT_EQ(creature->scaleX(), e.scale) << e.tag;
        EXPECT_EQ(auras.at(e.tag), aura);
        auto* particles = dynamic_cast<engine::ParticleSystem*>(node(aura));
        ASSERT_NE(particles, nullptr) << aura;
        EXPECT_EQ(particles->plistName(), "blackcreaturepart1a.plist");
        EXPECT_EQ(particles->zOrder(), slot::creatureAuraZ);
        ++aura;
    }
    expectInBands();

    // The lit room with the doll replaces the dark one; the switch goes, the care menu opens.
    EXPECT_EQ(countTagged(slot::darkRoom.tag), 0);
    EXPECT_EQ(countTagged(slot::litRoom.tag), 1);
    EXPECT_NE(node(slot::doll.tag), nullptr);
    EXPECT_FALSE(node(slot::lightSwitch.tag)->isVisible());
    EXPECT_TRUE(node(slot::menuButtonTagBase + 1)->isVisible());
    EXPECT_FALSE(node(slot::inactiveButtonTagBase + 1)->isVisible());
    EXPECT_TRUE(played(dumpAudio(), "effect", "se_switch.mp3"));
}

TEST_F(CreaturesTest, NoCreaturesWhileTheDollWantsSomething) {
    launchReturning(1, 5);
    pressSwitch();
    EXPECT_TRUE(tags().empty());
    EXPECT_FALSE(gameBool("creaturesActive"));
    EXPECT_EQ(gameInt("creatureCount"), 5);
    EXPECT_NE(node(slot::doll.tag), nullptr);
    // Nor does the timer bring any.
    play("run 26\n");
    EXPECT_TRUE(tags().empty());
}

TEST_F(CreaturesTest, StartPositionsContinueTheDrawWithoutReseeding) {
    launchReturning(0);
    const std::int32_t second = kStart + 777;
    play("clock " + std::to_string(second) + "\n");
    const long first = engine::randomDraw();
    srand48(second);
    EXPECT_EQ(lrand48(), first);
    const long nextDraw = lrand48();

    struct Case {
        void (*place)(engine::Node&, int);
        int tag;
        long lowest, band;
    };
    const Case cases[] = {
        {&yomika::Creatures::randomBlackCreaturePosition1, 10003, 33, 7},
        {&yomika::Creatures::randomBlackCreaturePosition2, 20007, 40, 9},
        {&yomika::Creatures::randomBlackCreaturePosition3, 30011, 55, 20},
    };
    for (const Case& c : cases) {
        // Each case starts from the same point of the sequence.
        srand48(second);
        (void)lrand48();
        auto creature = engine::Node::create();
        c.place(*creature, c.tag);
        const long b = nextDraw + static_cast<long>(c.tag) * 20;
        EXPECT_FLOAT_EQ(creature->position().x, static_cast<float>(b % 80 + 10) * kWidth / 100.0f);
        EXPECT_FLOAT_EQ(creature->position().y,
                        static_cast<float>(b % c.band + c.lowest) * kHeight / 100.0f);
    }
}

TEST_F(CreaturesTest, OneMoreEvery12AndAHalfSeconds) {
    lightUpWith(0);
    EXPECT_TRUE(tags().empty());
    play("run 12.3\n");
    EXPECT_TRUE(tags().empty());
    play("run 0.4\n");
    EXPECT_EQ(tags().size(), 1u);
    EXPECT_EQ(gameInt("creatureCount"), 1);
    play("run 12.5\n");
    EXPECT_EQ(tags().size(), 2u);
    EXPECT_EQ(gameInt("creatureCount"), 2);
    expectInBands();
}

TEST_F(CreaturesTest, NoMoreComeOnceThereAre24) {
    lightUpWith(23);
    ASSERT_EQ(tags().size(), 23u);
    play("run 12.7\n");
    EXPECT_EQ(tags().size(), 24u);
    EXPECT_EQ(gameInt("creatureCount"), 24);
    // At 24 none comes.
    play("run 25.5\n");
    EXPECT_EQ(tags().size(), 24u);
    EXPECT_EQ(gameInt("creatureCount"), 24);
    expectInBands();
}

TEST_F(CreaturesTest, MakingSeveralCyclesWallBackFloor) {
    launchReturning(0);
    yomika::Creatures& creatures = scene().creatures();
    creatures.makeBlackCreatureContinue(1);
    EXPECT_EQ(tags(), (std::vector<int>{30000}));
    creatures.makeBlackCreatureContinue(0);
    creatures.makeBlackCreatureContinue(-3);
    EXPECT_EQ(tags().size(), 1u);
    creatures.makeBlackCreatureContinue(5);
    EXPECT_EQ(tags(), (std::vector<int>{30000, 30001, 20000, 10000, 30002, 20001}));
    // Making them changes no count.
    EXPECT_EQ(gameInt("creatureCount"), 0);
}

TEST_F(CreaturesTest, CreaturesGatherWhileAway) {
    lightUpWith(2);
    EXPECT_EQ(tags().size(), 2u);
    // 38 s away: three more gathered, made at once on the way back.
    play("away 38\n");
    EXPECT_EQ(gameInt("creatureCount"), 5);
    EXPECT_EQ(tags(), (std::vector<int>{30000, 20000, 30001, 20001, 10000}));
    EXPECT_EQ(savedInt("lastBlackCretureCount"), 2);
    // Five minutes away brings the room to the limit.
    play("away 300\n");
    EXPECT_EQ(gameInt("creatureCount"), 24);
    EXPECT_EQ(tags().size(), 24u);
    expectInBands();
}

TEST_F(CreaturesTest, CreaturesGatheredInTheDarkLieUnderTheDarkRoom) {
    launchReturning(0, 1);
    EXPECT_FALSE(gameBool("creaturesActive"));
    play("away 26\n");
    EXPECT_TRUE(gameBool("creaturesActive"));
    EXPECT_EQ(gameInt("creatureCount"), 3);
    ASSERT_EQ(tags().size(), 2u);
    const int darkZ = node(slot::darkRoom.tag)->zOrder();
    for (int tag : tags()) {
        EXPECT_LT(node(tag)->zOrder(), darkZ);
        EXPECT_LT(auraOf(tag)->zOrder(), darkZ);
    }
}

TEST_F(CreaturesTest, IdleCreaturesWanderInTheirBands) {
    lightUpWith(6);
    std::vector<engine::Vec2> start;
    for (int tag : tags())
        start.push_back(node(tag)->position());
    bool moved = false;
    for (int i = 0; i < 20; ++i) {
        play("run 0.5\n");
        expectInBands();
    }
    for (std::size_t i = 0; i < tags().size(); ++i) {
        const engine::Vec2 now = node(tags()[i])->position();
        moved = moved || now.x != start[i].x || now.y != start[i].y;
    }
    EXPECT_TRUE(moved);
}

TEST_F(CreaturesTest, AurasFollowOnlyOnceAFloorCreatureExists) {
    // Two creatures: a wall and a back one; their auras stay where they were made.
    lightUpWith(2);
    std::vector<engine::Vec2> auraStart;
    for (int tag : tags())
        auraStart.push_back(auraOf(tag)->position());
    play("run 3\n");
    for (std::size_t i = 0; i < tags().size(); ++i) {
        EXPECT_EQ(auraOf(tags()[i])->position().x, auraStart[i].x);
        EXPECT_EQ(auraOf(tags()[i])->position().y, auraStart[i].y);
    }
    // With a floor creature every aura follows, 0.2 of its creature's height below it.
    scene().creatures().makeBlackCreature1();
    play("run 3\n");
    for (int tag : tags()) {
        engine::Node* creature = node(tag);
        engine::Node* aura = auraOf(tag);
        const float below = 0.2f * creature->contentSize().height;
        // The aura trails by at most a frame's hop.
        EXPECT_NEAR(aura->position().x, creature->position().x, 0.05f * kWidth) << tag;
        EXPECT_NEAR(aura->position().y, creature->position().y - below, 0.05f * kHeight) << tag;
    }
}

TEST_F(CreaturesTest, LightChangesRetireEveryCreature) {
    lightUpWith(3);
    // An outbreak with the light on turns it off half a second later; two more creatures
    // have come by then.
    play("set eventOutBreakTime 30\nrun 31\n");
    EXPECT_FALSE(gameBool("lightOn"));
    EXPECT_FALSE(gameBool("creaturesActive"));
    const std::vector<int> first = tags();
    ASSERT_EQ(first.size(), 5u);
    const std::map<int, int> auras = gameIntMap("creatureEffectTags");
    for (int tag : first) {
        // The auras leave at once; a creature stays, hidden and put back, only to the end of
        // the hop it was making.
        EXPECT_EQ(node(auras.at(tag)), nullptr) << tag;
        if (engine::Node* creature = node(tag)) {
            EXPECT_FALSE(creature->isVisible()) << tag;
            EXPECT_EQ(creature->zOrder(), slot::retiredCreatureZ) << tag;
            EXPECT_GT(creature->numberOfRunningActions(), 0u) << tag;
        }
    }
    EXPECT_EQ(gameInts("removedCreatureTags"), first);
    // No hop is longer than 2 s: by then every retired creature has left the room.
    play("run 2.1\n");
    for (int tag : first)
        EXPECT_EQ(node(tag), nullptr) << tag;
    EXPECT_EQ(countTagged(slot::darkRoom.tag), 1);
    EXPECT_EQ(countTagged(slot::litRoom.tag), 0);
    EXPECT_EQ(node(slot::doll.tag), nullptr);
    // The count stays: the next light-on makes as many new ones.
    EXPECT_EQ(gameInt("creatureCount"), 5);

    // The outbreak may have given the doll a need; a content doll brings them back.
    play("set eventOutBreakTime 600\nset dollState 0\nrun 2\n");
    pressSwitch();
    const std::vector<int> all = tags();
    ASSERT_EQ(all.size(), 10u);
    for (int tag : first)
        EXPECT_EQ(node(tag), nullptr) << tag;
    for (std::size_t i = first.size(); i < all.size(); ++i) {
        EXPECT_TRUE(node(all[i])->isVisible()) << all[i];
        EXPECT_EQ(std::count(first.begin(), first.end(), all[i]), 0) << all[i];
    }
    // Light-on retired the old ones again; each is counted once.
    EXPECT_EQ(gameInts("removedCreatureTags"), first);
}

TEST_F(CreaturesTest, SpecialPeriodsUseTheirOwnSheetsAndAura) {
    const std::int32_t second = secondWithSpecialCreatures(true);
    clock_->set(second);
    launchReturning(0, 4);
    pressSwitch();
    ASSERT_TRUE(gameBool("specialCreatures"));
    srand48(second);
    const long draw = lrand48();
    const char* sheets[] = {"hikagemonocleature1.png", "hikagemonocleature2.png",
                            "hikagemonocleature3.png"};
    ASSERT_EQ(tags().size(), 4u);
    for (int tag : tags()) {
        EXPECT_EQ(pictureOf(node(tag)), sheets[(tag + draw) % 3]) << tag;
        auto* aura = dynamic_cast<engine::ParticleSystem*>(auraOf(tag));
        ASSERT_NE(aura, nullptr);
        EXPECT_EQ(aura->plistName(), "blackcreturezero.plist");
    }
}

}  // namespace
}  // namespace lighttest
