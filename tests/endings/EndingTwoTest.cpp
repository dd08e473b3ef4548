// The good ending: the light flickers with the doll nearer at each light-on, then the card and
// the narration, the finish scene and the logo.
#include <tuple>
#include <vector>

#include "engine/nodes/Label.h"
#include "game/overlays/Ending2aLayer.h"
#include "game/overlays/Ending2bLayer.h"
#include "game/scenes/FinishScene.h"
#include "game/scenes/SplashScene.h"
#include "tests/endings/EndingsFixture.h"

namespace endingtest {
namespace {

struct Look {
    bool lightOn;
    int stage;
    std::string doll;  // the doll's picture (inside the close-up's clipping), "" when none
    bool operator==(const Look&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Look& look) {
    return out << (look.lightOn ? "on" : "off") << " stage " << look.stage << " doll '" << look.doll
               << "'";
}

class EndingTwoTest : public EndingsTest {
protected:
    // The picture of a sprite, or of the first sprite beneath a clipping node.
    static std::string pictureIn(const engine::Node* node) {
        if (dynamic_cast<const engine::Sprite*>(node)) return pictureOf(node);
        for (const auto& child : node->children()) {
            const std::string inner = pictureIn(child.get());
            if (!inner.empty()) return inner;
        }
        return "";
    }
    Look look() {
        const engine::Node* doll = node(slot::doll.tag);
        return {gameBool("lightOn"), gameInt("endingStage"), doll ? pictureIn(doll) : ""};
    }
    // How large the doll is drawn: the nearer she comes, the larger.
    float dollScale() {
        const engine::Node* doll = node(slot::doll.tag);
        return doll ? doll->scaleX() : 0.0f;
    }
};

TEST_F(EndingTwoTest, TheLightFlickersOnItsTimelineAndTheDollComesNearer) {
    startOnDayNine(13);
    lightOn();
    EXPECT_TRUE(gameBool("ending2Pending"));
    EXPECT_EQ(savedInt("dollState"), 4);
    EXPECT_FALSE(visible(slot::lightSwitch.tag));
    const std::string doll = "doll13.png";
    // Half a second after each second, from the light-on that started it.
    const std::vector<Look> expected = {
        {true, 0, doll},                 // 0.5
        {false, 1, ""},                  // 1.5: off at 1
        {false, 1, ""},                  // 2.5
        {true, 1, doll},                 // 3.5: on at 3, distance 2
        {true, 1, doll},                 // 4.5
        {false, 2, ""},                  // 5.5: off at 5
        {false, 2, ""},                  // 6.5
        {true, 2, doll},                 // 7.5: on at 7, distance 3
        {true, 2, doll},                 // 8.5
        {false, 3, ""},                  // 9.5: off at 9
        {false, 3, ""},                  // 10.5
        {true, 3, doll},                 // 11.5: on at 11, distance 4
        {true, 3, doll},                 // 12.5
        {false, 4, ""},                  // 13.5: off at 13
        {false, 4, ""},                  // 14.5
        {true, 4, "ending2image1.png"},  // 15.5: on at 15, the full-screen picture
        {true, 4, "ending2image1.png"},  // 16.5
        {true, 4, "ending2image1.png"},  // 17.5
        {true, 4, "ending2image1.png"},  // 18.5
    };
    std::vector<float> scales;
    // Taps take their own moments of game time: each sample waits for its time.
    const double lit = gameTime();
    for (std::size_t k = 0; k < expected.size(); ++k) {
        runUntil(lit, static_cast<double>(k) + 0.5);
        EXPECT_EQ(look(), expected[k]) << "at " << k << ".5 s";
        if (k == 3 || k == 7 || k == 11) scales.push_back(dollScale());
        EXPECT_EQ(node(slot::ending2aLayer.tag), nullptr) << "at " << k << ".5 s";
        tapEverywhere();
    }
    runUntil(lit, 19.5);
    // Each light-on brings the doll nearer than before, and nearer than she stands every day.
    ASSERT_EQ(scales.size(), 3u);
    EXPECT_GT(scales[0], 1.0f);
    EXPECT_LT(scales[0], scales[1]);
    EXPECT_LT(scales[1], scales[2]);
    // 19.5 s: the card.
    EXPECT_TRUE(visible(slot::ending2aLayer.tag));
    EXPECT_EQ(look(), (Look{true, 4, "ending2image1.png"})) << "the light stays on";
}

TEST_F(EndingTwoTest, TheGoodEndingRunsFromTheCardToTheLogo) {
    startOnDayNine(14);
    lightOn();
    const double lit = gameTime();
    runUntil(lit, 19.1);
    auto* card = dynamic_cast<yomika::Ending2aLayer*>(node(slot::ending2aLayer.tag));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(played(dumpAudio(), "stopMusic", ""));
    (void)audio_->takeCalls();
    const double shown = lit + 19.0;  // the card's own times from here
    tapEverywhere();
    runUntil(shown, 2.1);
    EXPECT_EQ(pictureOf(card->childByTag(5)), "ending2message.png");
    runUntil(shown, 4.1);
    EXPECT_TRUE(played(dumpAudio(), "effect", "se_gameover2.mp3"));
    tapEverywhere();
    runUntil(shown, 8.9);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(posts["endingEvent2bLayerOn"], 0);
    runUntil(shown, 9.1);
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(posts["endingEvent2bLayerOn"], 1);

    auto* narration = dynamic_cast<yomika::Ending2bLayer*>(node(slot::ending2bLayer.tag));
    ASSERT_NE(narration, nullptr);
    EXPECT_TRUE(narration->isVisible());
    const double told = shown + 9.0;  // the narration's own times from here
    EXPECT_EQ(pictureOf(narration->childByTag(1)), "background0.png");
    tapEverywhere();
    runUntil(told, 4.1);
    EXPECT_EQ(pictureOf(narration->childByTag(1)), "ending2image.png");
    EXPECT_EQ(narration->childByTag(2), nullptr);
    tapEverywhere();
    runUntil(told, 7.1);  // the second backdrop, before the first line types (9 s)
    ASSERT_NE(narration->childByTag(2), nullptr);
    EXPECT_EQ(narration->childByTag(2)->opacity(), 160);
    runUntil(told, 7.6);
    EXPECT_TRUE(played(dumpAudio(), "music", "bgm_ending1.mp3"));
    const auto text = [&](int tag) {
        auto* label = dynamic_cast<const engine::Label*>(narration->childByTag(tag));
        return label ? label->text() : "(no line)";
    };
    EXPECT_EQ(text(5), "君のおかげで");
    EXPECT_EQ(text(12), "籠の中の鳥は、君だ。");
    tapEverywhere();
    runUntil(told, 26.1);  // the closing lines take tags 5 to 7 again
    EXPECT_EQ(text(5), "結末はあと2つ。　");
    EXPECT_EQ(text(7), "違う道が開けたのかもしれない。");
    for (int tag = 8; tag <= 12; ++tag)
        EXPECT_EQ(narration->childByTag(tag), nullptr) << tag;
    int lines = 0;
    for (const auto& child : narration->children())
        lines += child->tag() >= 5 && child->tag() <= 7;
    EXPECT_EQ(lines, 3);
    tapEverywhere();
    runUntil(told, 35.9);
    EXPECT_EQ(runningClass(), "MainGameScene");

    runUntil(told, 37.1);  // 36 s and the fade
    auto* finish = runningLayer<yomika::FinishScene>();
    ASSERT_NE(finish, nullptr) << runningClass();
    EXPECT_EQ(pictureOf(finish->childByTag(2)), "endingmessage2.png");
    EXPECT_EQ(posts["makeGoodEndingMessage"], 1);
    runUntil(told, 40.05);
    EXPECT_NE(runningLayer<yomika::SplashScene>(), nullptr) << runningClass();
    EXPECT_EQ(savedInt("dollState"), 0);
    EXPECT_FALSE(yomika::saved::get(yomika::saved::ending3clearFlag));
    runUntil(told, 41.2);
    EXPECT_EQ(runningClass(), "MainGameScene");
    EXPECT_EQ(savedInt("level"), 14);
}

}  // namespace
}  // namespace endingtest
