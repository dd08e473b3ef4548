// The light switch: what light-on shows, what light-off does for each state of the doll, and a
// light-off in a room that is already dark.
#include "engine/ui/Menu.h"
#include "tests/light/LightFixture.h"

namespace lighttest {
namespace {

class LightSwitchTest : public LightTest {
protected:
    bool switchEnabled() {
        auto* menu = dynamic_cast<engine::Menu*>(node(slot::lightSwitch.tag));
        return menu && menu->isEnabled();
    }
    int hairPieces() {
        int n = 0;
        for (const yomika::SceneSlot hair : {slot::hair2, slot::hair3, slot::hair4, slot::hair5})
            n += countTagged(hair.tag);
        return n;
    }
};

TEST_F(LightSwitchTest, LightOnShowsTheDollAndHerRoom) {
    launchReturning(1);
    EXPECT_EQ(countTagged(slot::darkRoom.tag), 1);
    EXPECT_EQ(node(slot::doll.tag), nullptr);
    pressSwitch();
    EXPECT_TRUE(scene().lightOn);
    EXPECT_NE(node(slot::doll.tag), nullptr);
    EXPECT_EQ(hairPieces(), 4);
    EXPECT_EQ(countTagged(slot::darkRoom.tag), 0);
    ASSERT_EQ(countTagged(slot::litRoom.tag), 1);
    EXPECT_EQ(node(slot::litRoom.tag)->zOrder(), slot::litRoom.z);
    EXPECT_FALSE(node(slot::lightSwitch.tag)->isVisible());
    EXPECT_TRUE(node(slot::menuButtonTagBase + 1)->isVisible());
    EXPECT_FALSE(node(slot::inactiveButtonTagBase + 1)->isVisible());
    // A hidden switch takes no touch: pressing again changes nothing.
    pressSwitch();
    EXPECT_EQ(countTagged(slot::doll.tag), 1);
    EXPECT_EQ(countPlayed(dumpAudio(), "effect", "se_switch.mp3"), 1);
}

TEST_F(LightSwitchTest, LightOffByTheDollsState) {
    struct Case {
        const char* name;
        int state;
        bool missionCleared;
        int stateAfterReply;
        bool newOutbreakWait;
        int hairLeft;
        bool switchDisabled;
    };
    const Case cases[] = {
        {"offering given", 1, false, 0, true, 4, true},
        {"haircut given", 2, false, 0, true, 4, true},
        {"offering given, haircut still wanted", 3, false, 2, true, 0, true},
        {"content", 0, false, 0, false, 4, true},
        {"curse mission cleared", 1, true, 1, false, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        launchReturning(c.state);
        pressSwitch();
        play("set eventOutBreakTime 7\nrun 1\n");
        scene().missionCleared = c.missionCleared;
        const float secondsBefore = scene().secondsSinceStatus;
        dumpAudio();

        scene().switchLiteOff();
        EXPECT_FALSE(scene().lightOn);
        EXPECT_TRUE(played(dumpAudio(), "effect", "se_lightoff.mp3"));
        EXPECT_EQ(node(slot::doll.tag), nullptr);
        EXPECT_EQ(hairPieces(), c.hairLeft);
        EXPECT_EQ(countTagged(slot::darkRoom.tag), 1);
        EXPECT_EQ(countTagged(slot::litRoom.tag), 0);
        EXPECT_TRUE(node(slot::lightSwitch.tag)->isVisible());
        EXPECT_FALSE(node(slot::menuButtonTagBase + 1)->isVisible());
        EXPECT_TRUE(node(slot::inactiveButtonTagBase + 1)->isVisible());
        for (int k = 2; k <= 4; ++k)
            EXPECT_TRUE(node(slot::menuButtonTagBase + k)->isVisible()) << k;
        EXPECT_EQ(switchEnabled(), !c.switchDisabled);
        EXPECT_FALSE(scene().missionCleared);

        if (c.newOutbreakWait) {
            const int wait = savedInt("eventOutBreakTime");
            EXPECT_TRUE(wait >= 60 && wait <= 600 && wait % 60 == 0) << wait;
            EXPECT_EQ(scene().secondsSinceStatus, 0.0f);
        } else {
            EXPECT_EQ(savedInt("eventOutBreakTime"), 7);
            EXPECT_EQ(scene().secondsSinceStatus, secondsBefore);
        }

        // The reply opens a second later and enables the switch again.
        EXPECT_EQ(node(slot::messageLayer.tag), nullptr);
        play("run 1.1\n");
        EXPECT_NE(node(slot::messageLayer.tag), nullptr);
        EXPECT_EQ(savedInt("dollState"), c.stateAfterReply);
        EXPECT_TRUE(switchEnabled());
    }
}

TEST_F(LightSwitchTest, LightOffInTheDarkLeavesOneDarkRoom) {
    launchReturning(0);
    // A creature driven away in the dark can fill the bar and turn off a light that is off.
    scene().switchLiteOff();
    scene().switchLiteOff();
    EXPECT_EQ(countTagged(slot::darkRoom.tag), 1);
    play("run 1.5\n");
    pressSwitch();
    EXPECT_TRUE(scene().lightOn);
    EXPECT_EQ(countTagged(slot::darkRoom.tag), 0);
    EXPECT_EQ(countTagged(slot::litRoom.tag), 1);
}

TEST_F(LightSwitchTest, AFullBarFromACreatureTurnsTheLightOff) {
    launchReturning(0, 3);
    pressSwitch();
    // One point short of the first level's 60.
    play("set exeContent 59\nset exe 98\n");
    scene().blackCreatureEffect2(*node(scene().creatureTags.front()));
    EXPECT_EQ(savedInt("exe"), 100);
    EXPECT_TRUE(scene().levelUpPending);
    EXPECT_EQ(scene().creatureCount, 2);
    play("run 2.4\n");
    EXPECT_TRUE(scene().lightOn);
    play("run 0.2\n");
    EXPECT_FALSE(scene().lightOn);
    // The level-up overlay opens over the room as the reply closes; the next light-on
    // clears the pending level-up.
    play("run 1.5\n");
    auto* item =
        dynamic_cast<engine::MenuItem*>(node(slot::lightSwitch.tag)->children().front().get());
    ASSERT_NE(item, nullptr);
    scene().switchLiteOn(*item);
    EXPECT_FALSE(scene().levelUpPending);
}

TEST_F(LightSwitchTest, DrivingOneAwayBurstsAndEarnsExperience) {
    struct Case {
        bool special;
        const char* sound;
        int points;
    };
    for (const Case c :
         {Case{false, "se_blackcreture.mp3", 1}, Case{true, "se_hikagemono1.mp3", 2}}) {
        SCOPED_TRACE(c.sound);
        TearDown();
        SetUp();
        clock_->set(secondWithSpecialCreatures(c.special));
        launchReturning(0, 2);
        pressSwitch();
        ASSERT_EQ(scene().specialCreatures, c.special);
        dumpAudio();
        engine::Node* creature = node(scene().creatureTags.front());
        const engine::Vec2 at = creature->position();
        scene().blackCreatureEffect2(*creature);
        EXPECT_TRUE(played(dumpAudio(), "effect", c.sound));
        EXPECT_EQ(scene().creatureCount, 1);
        EXPECT_EQ(savedInt("exeContent"), c.points);
        engine::Node* burst = node(slot::burstParticles.tag);
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(burst->zOrder(), slot::burstParticles.z);
        EXPECT_EQ(burst->position().x, at.x);
        EXPECT_EQ(burst->position().y, at.y);
        // It flies into the bar and is gone after 2.5 s.
        play("run 2.6\n");
        EXPECT_EQ(node(slot::burstParticles.tag), nullptr);
    }
}

}  // namespace
}  // namespace lighttest
