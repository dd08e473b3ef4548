// The true ending: the flash, the congratulation, the long narration in the dark, the last lit
// room with the doll's last letter, and the finish scene that remembers the ending was seen.
#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "engine/nodes/Label.h"
#include "engine/particles/ParticleSystem.h"
#include "game/Events.h"
#include "game/overlays/Ending3aLayer.h"
#include "game/overlays/Ending3bLayer.h"
#include "game/overlays/Ending3dLayer.h"
#include "game/overlays/LetterPopUpLayer.h"
#include "game/scenes/FinishScene.h"
#include "game/scenes/SplashScene.h"
#include "tests/endings/EndingsFixture.h"

namespace endingtest {
namespace {

std::string lineText(const engine::Node* layer, int tag) {
    auto* label = dynamic_cast<const engine::Label*>(layer ? layer->childByTag(tag) : nullptr);
    return label ? label->text() : "(no line)";
}

TEST_F(EndingsTest, TheTrueEndingRunsToTheLastLetterAndTheFinishScene) {
    startOnDayNine(15, true);
    (void)audio_->takeCalls();
    lightOn();
    const double lit = gameTime();
    EXPECT_TRUE(gameBool("ending3Pending"));
    EXPECT_EQ(savedInt("dollState"), 4);
    EXPECT_EQ(pictureOf(node(slot::doll.tag)), "doll16.png");
    EXPECT_FALSE(visible(slot::lightSwitch.tag));
    std::vector<Json> audio = dumpAudio();
    ASSERT_TRUE(played(audio, "music", "bgm_ending3.mp3"));
    for (const Json& call : audio) {
        if (call["op"].string == "music" && call["file"].string == "bgm_ending3.mp3") {
            EXPECT_FALSE(call["loop"].boolean) << "played once";
        }
    }

    // 8 s the flash; 10 s the particles; 11 s the doll is gone; 14 s the flash posts.
    tapEverywhere();
    runUntil(lit, 7.9);
    EXPECT_EQ(node(slot::ending3bLayer.tag), nullptr);
    runUntil(lit, 8.1);
    auto* flash = dynamic_cast<yomika::Ending3bLayer*>(node(slot::ending3bLayer.tag));
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(pictureOf(flash->childByTag(1)), "background_w.png");
    tapEverywhere();
    runUntil(lit, 10.1);
    auto* particles = dynamic_cast<engine::ParticleSystem*>(node(slot::ending3Particles.tag));
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->plistName(), "ending3particle.plist");
    EXPECT_EQ(particles->zOrder(), slot::ending3Particles.z);
    runUntil(lit, 11.1);
    EXPECT_EQ(node(slot::doll.tag), nullptr);
    tapEverywhere();
    runUntil(lit, 13.9);
    EXPECT_TRUE(flash->isVisible());
    EXPECT_EQ(posts["endingEvent3c"], 0);
    runUntil(lit, 14.1);
    EXPECT_FALSE(flash->isVisible());
    EXPECT_EQ(posts["endingEvent3c"], 1);

    // The particles rise and go; 15 s later the congratulation, in black.
    runUntil(lit, 28.0);
    EXPECT_EQ(node(slot::ending3Particles.tag), nullptr);
    EXPECT_EQ(node(slot::ending3aLayer.tag), nullptr);
    runUntil(lit, 29.1);
    auto* congratulation = dynamic_cast<yomika::Ending3aLayer*>(node(slot::ending3aLayer.tag));
    ASSERT_NE(congratulation, nullptr);
    EXPECT_EQ(congratulation->childByTag(1)->opacity(), 0) << "the room stays in sight";
    runUntil(lit, 31.1);
    EXPECT_EQ(lineText(congratulation, 5), "おめでとう");
    EXPECT_EQ(lineText(congratulation, 6), "ヨミカは成仏したようだ");
    EXPECT_EQ(congratulation->childByTag(5)->color(), (engine::Color3B{0, 0, 0}));
    tapEverywhere();
    runUntil(lit, 39.9);
    EXPECT_TRUE(congratulation->isVisible());

    // 40 s: the light goes off at once and the long narration starts in the dark.
    (void)audio_->takeCalls();
    runUntil(lit, 40.1);
    EXPECT_FALSE(congratulation->isVisible());
    EXPECT_EQ(posts["endingEvent3b"], 1);
    EXPECT_FALSE(gameBool("lightOn"));
    EXPECT_EQ(gameInt("endingStage"), 0);
    audio = dumpAudio();
    EXPECT_TRUE(played(audio, "effect", "se_lightoff.mp3"));
    EXPECT_TRUE(played(audio, "music", "bgm_basic.mp3"));
    auto* narration = dynamic_cast<yomika::Ending3dLayer*>(node(slot::ending3dLayer.tag));
    ASSERT_NE(narration, nullptr);
    const double told = lit + 40.0;
    tapEverywhere();
    runUntil(told, 3.1);
    EXPECT_EQ(lineText(narration, 5), "・・・しかし、君が成仏させたのは");
    EXPECT_EQ(lineText(narration, 11), "いつでもヨミカはそこにいる。");
    EXPECT_EQ(narration->childByTag(11)->color(), (engine::Color3B{255, 255, 255}));
    runUntil(told, 24.1);  // tag 11 taken by the second narration's first line
    EXPECT_EQ(lineText(narration, 11), "怖いだろうか？");
    EXPECT_EQ(lineText(narration, 14), "だからワタシは");
    EXPECT_EQ(narration->childByTag(5), nullptr);
    int elevens = 0;
    for (const auto& child : narration->children())
        elevens += child->tag() == 11;
    EXPECT_EQ(elevens, 1);
    (void)audio_->takeCalls();
    tapEverywhere();
    runUntil(told, 44.1);
    EXPECT_TRUE(played(dumpAudio(), "stopMusic", ""));
    EXPECT_EQ(narration->childByTag(11), nullptr);
    EXPECT_EQ(pictureOf(narration->childByTag(15)), "ending3message1.png");
    runUntil(told, 50.1);
    EXPECT_EQ(pictureOf(narration->childByTag(16)), "ending3message2.png");
    runUntil(told, 55.9);
    EXPECT_TRUE(narration->isVisible());
    EXPECT_EQ(posts["endingEvent3d"], 0);

    // 56 s: the narration posts; half a second later the last lit room, without the doll.
    runUntil(told, 56.1);
    EXPECT_FALSE(narration->isVisible());
    EXPECT_EQ(posts["endingEvent3d"], 1);
    EXPECT_EQ(gameInt("endingStage"), 1);
    (void)audio_->takeCalls();
    runUntil(told, 56.6);
    EXPECT_TRUE(gameBool("lightOn"));
    EXPECT_EQ(node(slot::doll.tag), nullptr);
    EXPECT_TRUE(played(dumpAudio(), "music", "bgm_basic.mp3"));
    engine::MenuItem* letter = buttonOf(slot::ending3LetterButton.tag);
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->pictureName(), "ending3image1.png");
    // The light stays on: nothing more comes on its own.
    play("run 10\n");
    EXPECT_TRUE(gameBool("lightOn"));
    EXPECT_EQ(posts["letteralbumPop12"], 0);

    // The last letter: its pop-up shows the ending picture with no button, takes every tap,
    // plays the ending's sound after 3 s and leads on to the finish scene after 6 s.
    (void)audio_->takeCalls();
    const engine::Vec2 letterAt = letter->worldPosition();
    tapNode(letter);
    EXPECT_EQ(posts["letteralbumPop12"], 1);
    audio = dumpAudio();
    EXPECT_TRUE(played(audio, "stopMusic", ""));
    EXPECT_TRUE(played(audio, "effect", "se_letter.mp3"));
    engine::Node* popUp = node(slot::ending3LetterPopUp.tag);
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->zOrder(), slot::ending3LetterPopUp.z);
    EXPECT_EQ(pictureOf(popUp->childByTag(yomika::LetterPopUpLayer::kLetterTag)),
              "ending3image2.png");
    tapPoint(letterAt);
    tapPoint({0.5f * kWidth, 0.35f * kHeight});
    EXPECT_EQ(posts["letteralbumPop12"], 1);
    play("run 3\n");
    EXPECT_TRUE(played(dumpAudio(), "effect", "se_ending3a.mp3"));
    EXPECT_EQ(runningClass(), "MainGameScene");
    play("run 4.1\n");
    auto* finish = runningLayer<yomika::FinishScene>();
    ASSERT_NE(finish, nullptr) << runningClass();
    EXPECT_EQ(pictureOf(finish->childByTag(2)), "endingmessage3.png");
    EXPECT_FALSE(yomika::saved::get(yomika::saved::ending3clearFlag))
        << "stored with the rest, when the scene changes";
    play("run 2.9\n");
    EXPECT_NE(runningLayer<yomika::SplashScene>(), nullptr) << runningClass();
    EXPECT_TRUE(yomika::saved::get(yomika::saved::ending3clearFlag));
    EXPECT_EQ(savedInt("dollState"), 0);
    play("run 1.1\n");
    EXPECT_EQ(runningClass(), "MainGameScene");
}

}  // namespace
}  // namespace endingtest
