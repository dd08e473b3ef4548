// The help-call reward in the dark and in the lit room, the sutra, the error pop-up, and the
// photograph of the room with its file.
#include <SDL2/SDL_image.h>

#include <fstream>
#include <iterator>

#include "engine/particles/ParticleSystem.h"
#include "game/kit/ScreenShot.h"
#include "tests/light/LightFixture.h"

namespace lighttest {
namespace {

class HelpCallTest : public LightTest {
protected:
    // Every button back but the care button, which waits for the light behind its inactive
    // picture.
    bool darkMenuBarShown() {
        for (int k = 2; k <= 4; ++k) {
            if (!node(slot::menuButtonTagBase + k)->isVisible()) return false;
            if (node(slot::inactiveButtonTagBase + k)->isVisible()) return false;
        }
        return !node(slot::menuButtonTagBase + 1)->isVisible() &&
               node(slot::inactiveButtonTagBase + 1)->isVisible();
    }
    bool menuBarHidden() {
        for (int k = 1; k <= 4; ++k) {
            if (node(slot::menuButtonTagBase + k)->isVisible()) return false;
            if (!node(slot::inactiveButtonTagBase + k)->isVisible()) return false;
        }
        return true;
    }
    std::filesystem::path screenShot() const { return dataFolder() / "screenshot.jpg"; }
};

TEST_F(HelpCallTest, RewardInTheDark) {
    // The gauge was last full two hours ago and the doll wants an offering.
    launchReturning(1, 0, 120);
    const int gaugeBefore = savedInt("dollGauge");
    ASSERT_LT(gaugeBefore, 100);
    play("post snsSuccessEvent\n");
    EXPECT_TRUE(gameBool("touchLocked"));
    EXPECT_FALSE(node(slot::lightSwitch.tag)->isVisible());
    EXPECT_TRUE(menuBarHidden());

    play("run 0.05\n");
    EXPECT_TRUE(played(dumpAudio(), "effect", "se_pray.mp3"));
    auto* praise = dynamic_cast<engine::ParticleSystem*>(node(slot::prayParticlesTag));
    ASSERT_NE(praise, nullptr);
    EXPECT_EQ(praise->plistName(), "prayeffect2.plist");
    EXPECT_EQ(praise->zOrder(), 58);
    EXPECT_FLOAT_EQ(praise->scaleX(), 1.4f);

    // 4 s: the gauge is refilled and the help-call experience added.
    play("run 3.9\n");
    EXPECT_EQ(savedInt("dollGauge"), gaugeBefore);
    play("run 0.1\n");
    EXPECT_EQ(savedInt("dollGauge"), 100);
    EXPECT_EQ(savedInt("lastDollGaugeMaxTime"), static_cast<int>(clock_->now()));
    EXPECT_GT(savedInt("exeContent"), 0);
    // 5 s: the doll's reply, her need ended; the light stays off.
    EXPECT_EQ(node(slot::messageLayer.tag), nullptr);
    play("run 1\n");
    EXPECT_NE(node(slot::messageLayer.tag), nullptr);
    EXPECT_EQ(savedInt("dollState"), 0);
    EXPECT_FALSE(gameBool("lightOn"));
    EXPECT_TRUE(gameBool("touchLocked"));
    EXPECT_FALSE(played(dumpAudio(), "effect", "se_snsvoice1.mp3"));
    // 6 s: her voice; touches, the switch and the buttons come back, all but the care button,
    // which is never usable in the dark.
    play("run 1\n");
    EXPECT_TRUE(played(dumpAudio(), "effect", "se_snsvoice1.mp3"));
    EXPECT_FALSE(gameBool("touchLocked"));
    EXPECT_TRUE(darkMenuBarShown());
    EXPECT_TRUE(node(slot::lightSwitch.tag)->isVisible());
    EXPECT_EQ(countTagged(slot::darkRoom.tag), 1);
}

TEST_F(HelpCallTest, RewardWithTheLightOn) {
    launchReturning(1, 0, 120);
    pressSwitch();
    dumpAudio();
    play("post snsSuccessEvent\nrun 4.9\n");
    EXPECT_TRUE(gameBool("lightOn"));
    EXPECT_EQ(savedInt("dollGauge"), 100);
    // 5 s: the light goes off without the reply, and her voice comes with it.
    play("run 0.2\n");
    auto audio = dumpAudio();
    EXPECT_FALSE(gameBool("lightOn"));
    EXPECT_TRUE(played(audio, "effect", "se_lightoff.mp3"));
    EXPECT_TRUE(played(audio, "effect", "se_snsvoice1.mp3"));
    EXPECT_FALSE(gameBool("touchLocked"));
    EXPECT_EQ(node(slot::doll.tag), nullptr);
    EXPECT_EQ(countTagged(slot::darkRoom.tag), 1);
    EXPECT_EQ(countTagged(slot::litRoom.tag), 0);
    EXPECT_TRUE(node(slot::lightSwitch.tag)->isVisible());
    EXPECT_EQ(savedInt("dollState"), 1);
    // 2 s later the reply, which ends her need.
    play("run 1.7\n");
    EXPECT_EQ(node(slot::messageLayer.tag), nullptr);
    play("run 0.3\n");
    EXPECT_NE(node(slot::messageLayer.tag), nullptr);
    EXPECT_EQ(savedInt("dollState"), 0);
}

TEST_F(HelpCallTest, ARewardEndsAHaircutThatWasNotDone) {
    launchReturning(2);
    // At the last level the reward's experience fills no bar, so no level-up follows.
    play("set level 15\n");
    pressSwitch();
    const int cuts = gameInt("hairCutCount");
    ASSERT_GT(cuts, 0);
    play("post snsSuccessEvent\nrun 7.5\n");
    EXPECT_EQ(savedInt("dollState"), 0);
    // The next haircut starts from her hair alone.
    play("post returnLayer\nset dollState 2\nrun 1\n");
    pressSwitch();
    EXPECT_EQ(gameInt("hairCutCount"), cuts);
}

TEST_F(HelpCallTest, TheSutraEndsInTheSameReward) {
    launchReturning(3, 0, 120);
    play("post sutraChantEvent\n");
    auto audio = dumpAudio();
    EXPECT_EQ(countPlayed(audio, "stopMusic", ""), 1);
    EXPECT_TRUE(played(audio, "effect", "se_okyou.mp3"));
    EXPECT_TRUE(gameBool("touchLocked"));
    EXPECT_TRUE(menuBarHidden());
    EXPECT_FALSE(node(slot::lightSwitch.tag)->isVisible());

    play("run 7.9\n");
    EXPECT_FALSE(played(dumpAudio(), "effect", "se_pray.mp3"));
    play("run 0.2\n");
    EXPECT_TRUE(played(dumpAudio(), "effect", "se_pray.mp3"));
    // 13 s: the reply and the music again; 14 s: the voice.
    play("run 4.8\n");
    EXPECT_EQ(savedInt("dollState"), 3);
    play("run 0.2\n");
    audio = dumpAudio();
    EXPECT_EQ(savedInt("dollState"), 0);
    EXPECT_TRUE(played(audio, "music", "bgm_basic.mp3"));
    EXPECT_TRUE(gameBool("touchLocked"));
    play("run 1\n");
    EXPECT_TRUE(played(dumpAudio(), "effect", "se_snsvoice1.mp3"));
    EXPECT_FALSE(gameBool("touchLocked"));
}

TEST_F(HelpCallTest, AFailedCallShowsThePopUp) {
    launchReturning(0);
    play("post snsErrorMessage1\n");
    engine::Node* popUp = node(slot::helpCallPopUp.tag);
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->className(), "PopUpLayer");
    EXPECT_EQ(popUp->zOrder(), slot::helpCallPopUp.z);
}

TEST_F(HelpCallTest, ThePhotographLightsTheRoomOnlyForThePicture) {
    // A doll whose hair wants cutting, in the dark.
    launchReturning(2, 0, 120);
    const int cutsBefore = gameInt("hairCutCount");
    play("dump state\n");
    const std::string stateBefore = lastOutput();
    // An earlier photograph must not survive one that could not be taken.
    std::ofstream(screenShot()) << "an older picture";

    play("post switchLiteOnScreenShot\n");
    EXPECT_FALSE(node(slot::eventBanner.tag)->isVisible());
    EXPECT_NE(node(slot::doll.tag), nullptr);
    EXPECT_EQ(countTagged(slot::darkRoom.tag), 0);
    EXPECT_EQ(countTagged(slot::litRoom.tag), 1);
    EXPECT_FALSE(node(slot::lightSwitch.tag)->isVisible());
    EXPECT_EQ(gameInt("hairCutCount"), cutsBefore);
    EXPECT_FALSE(gameBool("lightOn"));

    // The null renderer draws no pixels.
    EXPECT_FALSE(yomika::saveScreenShot());
    EXPECT_FALSE(std::filesystem::exists(screenShot()));

    play("post switchLiteOffScreenShot\n");
    EXPECT_TRUE(node(slot::eventBanner.tag)->isVisible());
    EXPECT_EQ(node(slot::doll.tag), nullptr);
    EXPECT_EQ(countTagged(slot::hair2.tag), 0);
    EXPECT_EQ(countTagged(slot::darkRoom.tag), 1);
    EXPECT_EQ(countTagged(slot::litRoom.tag), 0);
    EXPECT_TRUE(node(slot::lightSwitch.tag)->isVisible());
    EXPECT_FALSE(node(slot::menuButtonTagBase + 1)->isVisible());
    EXPECT_EQ(gameInt("hairCutCount"), cutsBefore);
    play("dump state\n");
    EXPECT_EQ(lastOutput(), stateBefore);
}

TEST_F(HelpCallTest, ThePhotographInTheLitRoomChangesNothing) {
    launchReturning(1);
    pressSwitch();
    play("post switchLiteOnScreenShot\npost switchLiteOffScreenShot\n");
    EXPECT_TRUE(gameBool("lightOn"));
    EXPECT_EQ(countTagged(slot::doll.tag), 1);
    EXPECT_EQ(countTagged(slot::litRoom.tag), 1);
    EXPECT_EQ(countTagged(slot::darkRoom.tag), 0);
    EXPECT_FALSE(node(slot::lightSwitch.tag)->isVisible());
    EXPECT_TRUE(node(slot::eventBanner.tag)->isVisible());
}

TEST_F(HelpCallTest, ThePhotographIsAJpegOfTheWindow) {
    if (!start(true)) GTEST_SKIP() << "no offscreen GL context on this machine";
    launchReturning(0, 0, 0, true);
    std::ofstream(screenShot()) << "an older picture";
    play("post switchLiteOnScreenShot\n");
    ASSERT_TRUE(yomika::saveScreenShot());
    play("post switchLiteOffScreenShot\n");

    std::ifstream in(screenShot(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GT(bytes.size(), 3u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8);
    SDL_Surface* loaded = IMG_Load(screenShot().c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, static_cast<int>(kWidth));
    EXPECT_EQ(picture->h, static_cast<int>(kHeight));
    // The picture shows the lit room, at a place where only the room is drawn (top row first).
    const auto* pixels = static_cast<const std::uint8_t*>(picture->pixels);
    const int x = static_cast<int>(0.05f * kWidth), y = static_cast<int>(0.5f * kHeight);
    const std::uint8_t* p = pixels + y * picture->pitch + x * 4;
    EXPECT_NEAR(p[0], kLitRoomColour.r, 12);
    EXPECT_NEAR(p[1], kLitRoomColour.g, 12);
    EXPECT_NEAR(p[2], kLitRoomColour.b, 12);
    SDL_FreeSurface(picture);
    // The room on the screen is dark again.
    EXPECT_EQ(countTagged(slot::litRoom.tag), 0);
    EXPECT_EQ(countTagged(slot::darkRoom.tag), 1);
}

}  // namespace
}  // namespace lighttest
