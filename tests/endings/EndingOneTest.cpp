// The normal ending from a saved game on the ninth day: the calendar card, the narration when
// the doll is touched, the finish scene and the logo again.
#include "engine/core/Ref.h"
#include "engine/nodes/Label.h"
#include "game/main/MainGameScene.h"
#include "game/overlays/Ending1Layer.h"
#include "game/overlays/Ending1aLayer.h"
#include "game/overlays/Narration.h"
#include "game/scenes/FinishScene.h"
#include "game/scenes/SplashScene.h"
#include "tests/endings/EndingsFixture.h"

namespace endingtest {
namespace {

std::string lineText(const engine::Node* layer, int tag) {
    auto* label = dynamic_cast<const engine::Label*>(layer ? layer->childByTag(tag) : nullptr);
    return label ? label->text() : "(no line)";
}

TEST_F(EndingsTest, TheNormalEndingRunsFromTheLightToTheLogo) {
    startOnDayNine(5);
    engine::WeakRef<yomika::MainGameScene> mainScene(&scene());
    (void)host_->takeCalls();
    lightOn();
    EXPECT_TRUE(gameBool("ending1Pending"));
    EXPECT_EQ(savedInt("dollState"), 4);
    EXPECT_EQ(pictureOf(node(slot::calendar.tag)), "calendar8a.png");
    EXPECT_FALSE(host_->adViews().visible);
    auto* card = dynamic_cast<yomika::Ending1aLayer*>(node(slot::ending1aLayer.tag));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    EXPECT_TRUE(played(dumpAudio(), "stopMusic", ""));

    // The card cannot be skipped; it leaves at 4.2 s and the room's music comes back.
    const double lit = gameTime();
    tapEverywhere();
    tapNode(node(slot::doll.tag));
    runUntil(lit, 4.0);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(node(slot::ending1Layer.tag), nullptr) << "a tap on the doll under the card";
    (void)audio_->takeCalls();
    runUntil(lit, 4.3);
    EXPECT_FALSE(card->isVisible());
    EXPECT_TRUE(played(dumpAudio(), "music", "bgm_basic.mp3"));

    // The doll is touched: the narration.
    (void)audio_->takeCalls();
    tapNode(node(slot::doll.tag));
    auto* narration = dynamic_cast<yomika::Ending1Layer*>(node(slot::ending1Layer.tag));
    ASSERT_NE(narration, nullptr);
    EXPECT_TRUE(played(dumpAudio(), "stopMusic", ""));
    EXPECT_EQ(pictureOf(narration->childByTag(2)), "gameover1.png");
    const double touched = gameTime();
    tapEverywhere();
    runUntil(touched, 1.9);
    EXPECT_FALSE(played(dumpAudio(), "effect", "se_ending1.mp3"));
    runUntil(touched, 2.1);
    EXPECT_TRUE(played(dumpAudio(), "effect", "se_ending1.mp3"));
    runUntil(touched, 5.1);
    EXPECT_TRUE(played(dumpAudio(), "music", "bgm_ending1.mp3"));
    runUntil(touched, 6.1);  // the four lines
    EXPECT_EQ(lineText(narration, 5), "ヨミカは成仏できなかった。");
    EXPECT_EQ(lineText(narration, 6), "結末はあと2つ。　");
    EXPECT_EQ(lineText(narration, 7), "別の選択をしていれば、");
    EXPECT_EQ(lineText(narration, 8), "違う道が開けたのかもしれない。");
    // Each line's bottom-left corner at (x·W, 0.65·H − k·s), s the narration size.
    const float s = yomika::narration::fontSize();
    const struct {
        int tag;
        float x;
        int k;
    } places[] = {{5, 0.14f, 0}, {6, 0.3f, 3}, {7, 0.2f, 9}, {8, 0.08f, 12}};
    for (const auto& place : places) {
        const engine::Node* line = narration->childByTag(place.tag);
        ASSERT_NE(line, nullptr) << place.tag;
        EXPECT_EQ(line->anchorPoint(), (engine::Vec2{0, 0}));
        EXPECT_NEAR(line->position().x, place.x * kWidth, 0.01) << place.tag;
        EXPECT_NEAR(line->position().y, 0.65f * kHeight - place.k * s, 0.01) << place.tag;
        EXPECT_EQ(line->zOrder(), 4);
    }
    tapEverywhere();
    runUntil(touched, 16.1);  // the message
    for (int tag = 5; tag <= 8; ++tag)
        EXPECT_EQ(narration->childByTag(tag), nullptr) << tag;
    EXPECT_EQ(pictureOf(narration->childByTag(2)), "background0.png");
    EXPECT_EQ(pictureOf(narration->childByTag(11)), "ending1message.png");
    EXPECT_TRUE(played(dumpAudio(), "effect", "se_snsvoice1.mp3"));
    tapEverywhere();
    runUntil(touched, 24.9);
    EXPECT_EQ(runningClass(), "MainGameScene");

    runUntil(touched, 26.1);  // 25 s and the fade
    auto* finish = runningLayer<yomika::FinishScene>();
    ASSERT_NE(finish, nullptr) << runningClass();
    EXPECT_EQ(pictureOf(finish->childByTag(2)), "endingmessage1.png");
    EXPECT_EQ(posts["makeNormalEndingMessage"], 1);
    EXPECT_FALSE(mainScene.get()) << "the finish scene destroys the main scene";
    const int changeTime = clock_->now() + 3;
    play("run 2.95\n");
    EXPECT_NE(runningLayer<yomika::SplashScene>(), nullptr) << runningClass();
    EXPECT_EQ(savedInt("dollState"), 0);
    EXPECT_NEAR(savedInt("lastDollGaugeMaxTime"), changeTime, 1);
    EXPECT_FALSE(yomika::saved::get(yomika::saved::ending3clearFlag));
    // The saved game goes on, and the ending waits for the next light-on again.
    play("run 1.1\n");
    ASSERT_EQ(runningClass(), "MainGameScene");
    EXPECT_FALSE(gameBool("ending1Pending"));
    EXPECT_EQ(savedInt("level"), 5);
}

}  // namespace
}  // namespace endingtest
