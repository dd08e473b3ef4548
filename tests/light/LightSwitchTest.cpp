// The light switch: what light-on shows, what light-off does for each state of the doll, and a
// light-off in a room that is already dark.
#include "engine/ui/Menu.h"
#include "tests/light/LightFixture.h"

namespace lighttest {
namespace {

// Adds two probes to the light fixture. A switch can be visible yet disabled, and hair can stay
// after the doll has gone, so both are read separately from the plain node checks.
class LightSwitchTest : public LightTest {
protected:
    // Reads the menu's own enabled flag, not its visibility. A missing node, or one that is not a
    // Menu, also counts as disabled.
    bool switchEnabled() {
        auto* menu = dynamic_cast<engine::Menu*>(node(slot::lightSwitch.tag));
        return menu && menu->isEnabled();
    }
    // Adds up nodes rather than tags found, so a piece left over from an earlier light-on would
    // push the sum above 4.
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
    EXPECT_TRUE(gameBool("lightOn"));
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
    // Nothing has dumped the audio since launch, so this count covers both taps; a second tap that
    // got through would make it 2.
    EXPECT_EQ(countPlayed(dumpAudio(), "effect", "se_switch.mp3"), 1);
}

TEST_F(LightSwitchTest, LightOffByTheDollsState) {
    struct Case {
        const char* name;
        int state;
        bool missionCleared;
        // The saved dollState once the reply is due. State 3 wants both offering and haircut, so
        // one light-off takes it only to 2.
        int stateAfterReply;
        bool newOutbreakWait;
        // Hair nodes still in the room straight after the light-off, before any time runs.
        int hairLeft;
        bool switchDisabled;
    };
    // The last row has a doll in state 1, as the first has, but the cleared mission takes
    // precedence: her need, the outbreak wait and the enabled switch all stay as they were.
    const Case cases[] = {
        {"offering given", 1, false, 0, true, 4, true},
        {"haircut given", 2, false, 0, true, 4, true},
        {"offering given, haircut still wanted", 3, false, 2, true, 0, true},
        {"content", 0, false, 0, false, 4, true},
        {"curse mission cleared", 1, true, 1, false, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new game, because launchReturning keeps a runtime that already exists.
        // Tearing down first pairs with the SetUp before it, and the framework's final TearDown
        // closes the last one.
        TearDown();
        SetUp();
        launchReturning(c.state);
        pressSwitch();
        // A wait of 7 can't be mistaken for a new one, which is a multiple of 60 from 60 to 600.
        // The second of running lets a reset of secondsSinceStatus to 0 show.
        play("set eventOutBreakTime 7\nrun 1\n");
        scene().setMissionCleared(c.missionCleared);
        // Read after the run, with no game time passing before the later checks, so an untouched
        // counter can be compared exactly.
        const double secondsBefore = gameNumber("secondsSinceStatus");
        dumpAudio();

        scene().light().switchLiteOff();
        EXPECT_FALSE(gameBool("lightOn"));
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
        EXPECT_FALSE(gameBool("missionCleared"));

        if (c.newOutbreakWait) {
            const int wait = savedInt("eventOutBreakTime");
            EXPECT_TRUE(wait >= 60 && wait <= 600 && wait % 60 == 0) << wait;
            EXPECT_EQ(gameNumber("secondsSinceStatus"), 0.0);
        } else {
            EXPECT_EQ(savedInt("eventOutBreakTime"), 7);
            EXPECT_EQ(gameNumber("secondsSinceStatus"), secondsBefore);
        }

        // The reply opens a second later and enables the switch again.
        EXPECT_EQ(node(slot::messageLayer.tag), nullptr);
        play("run 1.1\n");
        // The content doll's reply closes at once and leaves the room; the others wait.
        const bool replyWaits = c.state != 0 || c.missionCleared;
        EXPECT_EQ(node(slot::messageLayer.tag) != nullptr, replyWaits);
        EXPECT_EQ(savedInt("dollState"), c.stateAfterReply);
        EXPECT_TRUE(switchEnabled());
    }
}

TEST_F(LightSwitchTest, LightOffInTheDarkLeavesOneDarkRoom) {
    launchReturning(0);
    // A creature driven away in the dark can fill the bar and turn off a light that is off.
    scene().light().switchLiteOff();
    // No time runs between the two calls, so this one arrives before the first one's reply is due.
    scene().light().switchLiteOff();
    EXPECT_EQ(countTagged(slot::darkRoom.tag), 1);
    // Gives the reply, due after a second, time to open and close, so that the tap below reaches
    // an enabled switch.
    play("run 1.5\n");
    pressSwitch();
    EXPECT_TRUE(gameBool("lightOn"));
    EXPECT_EQ(countTagged(slot::darkRoom.tag), 0);
    EXPECT_EQ(countTagged(slot::litRoom.tag), 1);
}

TEST_F(LightSwitchTest, AFullBarFromACreatureTurnsTheLightOff) {
    launchReturning(0, 3);
    pressSwitch();
    // One point short of the first level's 60.
    play("set exeContent 59\nset exe 98\n");
    // 59 of 60 points is 98 percent, which is why exe is set to 98. One creature earns 1 or 2
    // points, enough to fill the bar, and exe stops at 100.
    scene().creatures().blackCreatureEffect2(*node(gameInts("creatureTags").front()));
    EXPECT_EQ(savedInt("exe"), 100);
    EXPECT_TRUE(gameBool("levelUpPending"));
    EXPECT_EQ(gameInt("creatureCount"), 2);
    // The two runs bracket the delay: the light is still on after 2.4 s and off by 2.6 s, about
    // when the burst has reached the bar.
    play("run 2.4\n");
    EXPECT_TRUE(gameBool("lightOn"));
    play("run 0.2\n");
    EXPECT_FALSE(gameBool("lightOn"));
    // The level-up overlay opens over the room as the reply closes; the next light-on
    // clears the pending level-up.
    play("run 1.5\n");
    // Called directly, so the result does not depend on a tap getting past the overlay.
    scene().switchLiteOn();
    EXPECT_FALSE(gameBool("levelUpPending"));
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
        // The light-on's draw depends on the clock's second, so the clock is set before launching,
        // which itself runs only 0.05 s.
        clock_->set(secondWithSpecialCreatures(c.special));
        launchReturning(0, 2);
        pressSwitch();
        // Stops here if the draw went the other way, since the expected sound and points below
        // would then belong to the wrong kind of creature.
        ASSERT_EQ(gameBool("specialCreatures"), c.special);
        dumpAudio();
        engine::Node* creature = node(gameInts("creatureTags").front());
        // Copied before the creature is driven away, because the burst must start where it stood.
        const engine::Vec2 at = creature->position();
        scene().creatures().blackCreatureEffect2(*creature);
        EXPECT_TRUE(played(dumpAudio(), "effect", c.sound));
        EXPECT_EQ(gameInt("creatureCount"), 1);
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
