// Creatures driven away by the player's taps: once each, several under one finger, in the
// dark as in the light, and never while the room is locked.
#include <algorithm>
#include <cstdio>

#include "tests/light/LightFixture.h"

namespace lighttest {
namespace {

class DriveAwayTest : public LightTest {
protected:
    void lightUpWith(int creatures) {
        clock_->set(secondWithSpecialCreatures(false));
        launchReturning(0, creatures);
        pressSwitch();
    }
    // Puts the creature (still) at a window fraction away from every button.
    void placeAt(int tag, float x, float y) {
        engine::Node* creature = node(tag);
        creature->stopAllActions();
        creature->setPosition(x * kWidth, y * kHeight);
    }
    void tapAt(float x, float y) {
        char line[64];
        std::snprintf(line, sizeof line, "tap %.4f %.4f\n", x, y);
        play(line);
    }
    bool removed(int tag) {
        const std::vector<int> tags = gameInts("removedCreatureTags");
        return std::find(tags.begin(), tags.end(), tag) != tags.end();
    }
};

TEST_F(DriveAwayTest, ATapDrivesACreatureAwayOnce) {
    lightUpWith(3);
    const int tag = gameInts("creatureTags").front();
    placeAt(tag, 0.3f, 0.6f);
    dumpAudio();
    tapAt(0.3f, 0.6f);
    EXPECT_TRUE(removed(tag));
    // It stood still, so it left the room in the frame after the touch; its aura stays,
    // hidden, until the light changes.
    EXPECT_EQ(node(tag), nullptr);
    engine::Node* aura = node(gameIntMap("creatureEffectTags").at(tag));
    EXPECT_FALSE(aura->isVisible());
    EXPECT_EQ(aura->zOrder(), slot::retiredCreatureZ);
    EXPECT_EQ(countPlayed(dumpAudio(), "effect", "se_blackcreture.mp3"), 1);
    EXPECT_EQ(gameInt("creatureCount"), 2);
    EXPECT_EQ(savedInt("exeContent"), 1);
    EXPECT_NE(node(slot::burstParticles.tag), nullptr);

    // The same finger again where it was: nothing happens again.
    tapAt(0.3f, 0.6f);
    EXPECT_EQ(countPlayed(dumpAudio(), "effect", "se_blackcreture.mp3"), 0);
    EXPECT_EQ(gameInt("creatureCount"), 2);
    EXPECT_EQ(savedInt("exeContent"), 1);
    const std::vector<int> removedTags = gameInts("removedCreatureTags");
    EXPECT_EQ(std::count(removedTags.begin(), removedTags.end(), tag), 1);
}

TEST_F(DriveAwayTest, OneTapDrivesAwayEveryCreatureUnderIt) {
    lightUpWith(4);
    const std::vector<int> tags = gameInts("creatureTags");
    placeAt(tags[3], 0.3f, 0.6f);
    placeAt(tags[1], 0.3f, 0.6f);
    tapAt(0.3f, 0.6f);
    // In the order they were made.
    EXPECT_EQ(gameInts("removedCreatureTags"), (std::vector<int>{tags[1], tags[3]}));
    EXPECT_EQ(gameInt("creatureCount"), 2);
    EXPECT_EQ(countPlayed(dumpAudio(), "effect", "se_blackcreture.mp3"), 2);
}

TEST_F(DriveAwayTest, CreaturesInTheDarkCanBeDrivenAway) {
    launchReturning(0, 0);
    play("away 13\n");
    const std::vector<int> tags = gameInts("creatureTags");
    ASSERT_EQ(tags.size(), 1u);
    const int tag = tags.front();
    placeAt(tag, 0.3f, 0.6f);
    dumpAudio();
    tapAt(0.3f, 0.6f);
    EXPECT_TRUE(removed(tag));
    EXPECT_TRUE(played(dumpAudio(), "effect", "se_blackcreture.mp3"));
    EXPECT_EQ(gameInt("creatureCount"), 0);
}

TEST_F(DriveAwayTest, NothingIsDrivenAwayWhileTheRoomIsLocked) {
    lightUpWith(3);
    const int tag = gameInts("creatureTags").front();
    // During a help-call reward.
    play("post snsSuccessEvent\n");
    placeAt(tag, 0.3f, 0.6f);
    tapAt(0.3f, 0.6f);
    EXPECT_FALSE(removed(tag));
    EXPECT_EQ(gameInt("creatureCount"), 3);
}

TEST_F(DriveAwayTest, TheLastPointOfALevelTurnsTheLightOff) {
    lightUpWith(3);
    play("set exeContent 59\nset exe 98\n");
    const int tag = gameInts("creatureTags").front();
    placeAt(tag, 0.3f, 0.6f);
    tapAt(0.3f, 0.6f);
    EXPECT_EQ(savedInt("exe"), 100);
    EXPECT_TRUE(gameBool("levelUpPending"));
    // A level-up is due: the room takes no more touches.
    const int other = gameInts("creatureTags")[1];
    placeAt(other, 0.6f, 0.6f);
    tapAt(0.6f, 0.6f);
    EXPECT_FALSE(removed(other));
    play("run 2.5\n");
    EXPECT_FALSE(gameBool("lightOn"));
    EXPECT_TRUE(removed(other));  // retired with the light
}

}  // namespace
}  // namespace lighttest
