// The heartbeat of the main scene: outbreaks, refreshes after care, background and foreground.
#include <algorithm>

#include "engine/nodes/ProgressBar.h"
#include "tests/main/MainSceneFixture.h"

namespace maintest {
namespace {

namespace slot = yomika::slot;

// A returning player whose gauge was last full `secondsAgo` seconds before the launch, with the
// outbreak due 100 s after it and the doll content.
class OutbreakTest : public MainSceneTest {
protected:
    void launchReturning(int secondsAgo) {
        setSaved("member", true);
        setSaved("startTime", kStart);
        setSaved("lastDollGaugeMaxTime", kStart - secondsAgo);
        setSaved("lastLoginTime", kStart);
        setSaved("lastBlackCretureCount", 4);
        setSaved("eventOutBreakTime", 100);
        setSaved("dollState", 0);
        launch();
        dumpAudio();  // the music of the build
    }
};

TEST_F(OutbreakTest, OutbreakInTheDark) {
    launchReturning(50);
    // Back from the background at once: the creatures come, none gathered.
    play("background\nforeground\n");
    ASSERT_TRUE(gameBool("creaturesActive"));
    // 99 s after the gauge was full: nothing yet.
    auto audio = [&] {
        play("run 49\n");
        return dumpAudio();
    }();
    EXPECT_FALSE(played(audio, "effect", "se_outbreaktime1.mp3"));
    EXPECT_TRUE(gameBool("creaturesActive"));

    play("run 1.5\n");
    audio = dumpAudio();
    EXPECT_TRUE(played(audio, "effect", "se_outbreaktime1.mp3"));
    EXPECT_FALSE(gameBool("creaturesActive"));
    EXPECT_LT(gameNumber("secondsSinceStatus"), 2.0);
    // The label and the stored gauge catch up a second later, the meter a second after that.
    EXPECT_EQ(labelText(slot::grudgeLabel.tag), "0％");
    play("run 1\n");
    EXPECT_EQ(labelText(slot::grudgeLabel.tag), "5％");
    EXPECT_EQ(savedInt("dollGauge"), 95);
    const int state = savedInt("dollState");
    EXPECT_TRUE(state == 1 || state == 2) << state;
    EXPECT_NEAR(node(slot::careMeter.tag)->position().x / kWidth, 1.1, 1e-5);
    play("run 1\n");
    EXPECT_NEAR(node(slot::careMeter.tag)->position().x / kWidth, 0.98, 1e-5);

    // With a need pending, no further outbreak comes however long she waits.
    play("run 60\n");
    EXPECT_FALSE(played(dumpAudio(), "effect", "se_outbreaktime1.mp3"));
}

TEST_F(OutbreakTest, NothingBreaksOutWhileBlocked) {
    using Block = void (*)(MainSceneTest&, yomika::MainGameScene&);
    const std::pair<const char*, Block> cases[] = {
        {"tutorial",
         [](MainSceneTest& t, yomika::MainGameScene&) { t.setSaved("tutorialFlag", true); }},
        {"level-up pending",
         [](MainSceneTest&, yomika::MainGameScene& s) { s.status().setLevelUpPending(true); }},
        {"mission cleared",
         [](MainSceneTest&, yomika::MainGameScene& s) { s.setMissionCleared(true); }},
    };
    const auto unblock = [this] {
        scene().status().setLevelUpPending(false);
        scene().setMissionCleared(false);
        setSaved("tutorialFlag", false);
    };
    launchReturning(10);
    // Long overdue, the doll content; back from the background (still in the tutorial, so
    // nothing breaks out yet) the count starts from the last full gauge, so the check is due
    // on every frame.
    setSaved("lastDollGaugeMaxTime", kStart - 1000);
    setSaved("tutorialFlag", true);
    play("background\nforeground\n");
    ASSERT_GE(gameNumber("secondsSinceStatus"), 1000.0);
    for (const auto& [what, block] : cases) {
        SCOPED_TRACE(what);
        unblock();
        block(*this, scene());
        play("run 3\n");
        EXPECT_FALSE(played(dumpAudio(), "effect", "se_outbreaktime1.mp3"));
        EXPECT_EQ(savedInt("dollState"), 0);
    }
    // Unblocked, it comes at once.
    unblock();
    play("run 0.1\n");
    EXPECT_TRUE(played(dumpAudio(), "effect", "se_outbreaktime1.mp3"));
}

TEST_F(OutbreakTest, CareRefillAtGauge60) {
    launchReturning(10);
    setSaved("dollGauge", 60);
    scene().status().makeDollGaugeUpdate2();  // the meter at 0.84 w
    setSaved("level", 3);                     // 300 points to the next level
    setSaved("exeContent", 0);
    setSaved("exe", 0);
    scene().care().setHairCutCount(7);
    scene().status().goodStatusUpdate();
    // Saved at once: a full gauge from now and six times the experience (120 to 174 points).
    EXPECT_EQ(savedInt("dollGauge"), 100);
    EXPECT_EQ(savedInt("lastDollGaugeMaxTime"), clock_->now());
    const int points = savedInt("exeContent");
    EXPECT_GE(points, 120);
    EXPECT_LE(points, 174);
    EXPECT_EQ(points % 6, 0);
    EXPECT_EQ(savedInt("exe"), points * 100 / 300);
    EXPECT_EQ(gameInt("hairCutCount"), 0);

    // The next-level label after 1 s, the meter and the grudge label after 3 s.
    EXPECT_EQ(labelText(slot::nextLevelLabel.tag), "次のレベルまで　後100％");
    play("run 1.1\n");
    EXPECT_EQ(labelText(slot::nextLevelLabel.tag),
              "次のレベルまで　後" + std::to_string(100 - points * 100 / 300) + "％");
    EXPECT_EQ(labelText(slot::grudgeLabel.tag), "0％");
    const float meterX = node(slot::careMeter.tag)->position().x / kWidth;
    EXPECT_GT(meterX, 0.9f);
    EXPECT_LT(meterX, 1.1f);
    play("run 2\n");
    EXPECT_EQ(labelText(slot::grudgeLabel.tag), "0%");
    EXPECT_NEAR(node(slot::careMeter.tag)->position().x / kWidth, 1.1, 1e-5);
    auto* bar = dynamic_cast<engine::ProgressBar*>(node(slot::expBar.tag));
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->percentage(), points * 100 / 300, 1e-3);
}

TEST_F(OutbreakTest, PrayerWhileAHaircutIsStillWantedKeepsTheGauge) {
    launchReturning(10);
    setSaved("dollGauge", 60);
    scene().status().goodStatusUpdate2();
    EXPECT_EQ(savedInt("dollGauge"), 60);
    EXPECT_EQ(savedInt("lastDollGaugeMaxTime"), kStart - 10);
    EXPECT_GT(savedInt("exeContent"), 0);
}

TEST_F(OutbreakTest, CreatureDrivenAwayFillingTheBarBlocksOutbreaks) {
    launchReturning(10);
    setSaved("level", 1);
    setSaved("exeContent", 59);
    setSaved("exe", 98);
    scene().status().goodStatusUpdate3();
    EXPECT_EQ(savedInt("exeContent"), 60);
    EXPECT_EQ(savedInt("exe"), 100);
    EXPECT_TRUE(gameBool("levelUpPending"));
    play("run 0.2\n");
    EXPECT_EQ(labelText(slot::nextLevelLabel.tag), "次のレベルまで　後0％");
}

TEST_F(OutbreakTest, BackgroundAndForegroundWithoutANeed) {
    launchReturning(10);
    setSaved("eventOutBreakTime", 600);
    EXPECT_EQ(gameInt("creatureCount"), 4);
    play("run 1\nbackground\n");
    EXPECT_EQ(savedInt("lastLoginTime"), clock_->now());
    EXPECT_EQ(savedInt("lastBlackCretureCount"), 4);
    // 100 s away: eight more creatures gathered, and the creatures come.
    play("clock +100\nforeground\n");
    EXPECT_TRUE(gameBool("creaturesActive"));
    EXPECT_EQ(gameInt("creatureCount"), 12);
    EXPECT_FLOAT_EQ(static_cast<float>(gameNumber("secondsSinceStatus")),
                    static_cast<float>(clock_->now() - (kStart - 10)));
    EXPECT_FALSE(played(dumpAudio(), "effect", "se_outbreaktime1.mp3"));

    // Away until the outbreak is due: it breaks out on the return, once, and ends the creature
    // period; the outbreak restarts the count.
    play("run 1\naway 600\n");
    EXPECT_EQ(gameInt("creatureCount"), 24);
    EXPECT_FALSE(gameBool("creaturesActive"));
    EXPECT_FLOAT_EQ(static_cast<float>(gameNumber("secondsSinceStatus")), 0.0f);
    play("run 3\n");
    const std::vector<Json> audio = dumpAudio();
    EXPECT_EQ(
        std::count_if(audio.begin(), audio.end(),
                      [](const Json& c) { return c["file"].string == "se_outbreaktime1.mp3"; }),
        1);
}

TEST_F(OutbreakTest, ForegroundWithANeedChangesNoCreatures) {
    launchReturning(10);
    setSaved("dollState", 1);
    play("run 1\nbackground\nclock +100\nforeground\n");
    EXPECT_FALSE(gameBool("creaturesActive"));
    EXPECT_EQ(gameInt("creatureCount"), 4);
    EXPECT_FALSE(played(dumpAudio(), "effect", "se_outbreaktime1.mp3"));
    EXPECT_FLOAT_EQ(static_cast<float>(gameNumber("secondsSinceStatus")),
                    static_cast<float>(clock_->now() - (kStart - 10)));
}

TEST_F(OutbreakTest, ForegroundWithALevelUpPendingAddsNoCreatures) {
    launchReturning(10);
    setSaved("eventOutBreakTime", 600);
    scene().status().setLevelUpPending(true);
    play("run 1\naway 100\n");
    EXPECT_FALSE(gameBool("levelUpPending"));
    EXPECT_TRUE(gameBool("creaturesActive"));
    EXPECT_EQ(gameInt("creatureCount"), 4);
}

TEST_F(OutbreakTest, BackKeyAndTheHostsFinish) {
    launchReturning(10);
    // 38 s away: three more creatures than the four stored when the game went away.
    play("away 38\n");
    ASSERT_EQ(gameInt("creatureCount"), 7);
    play("run 1\n");
    (void)host_->takeCalls();
    play("back\n");
    EXPECT_EQ(savedInt("lastLoginTime"), clock_->now());
    EXPECT_EQ(savedInt("lastBlackCretureCount"), 7);
    auto calls = host_->takeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].call, "originalAd");
    EXPECT_FALSE(runtime_->director().hasEnded());
    play("host finish\n");
    EXPECT_TRUE(runtime_->director().hasEnded());
}

TEST_F(OutbreakTest, EventBanner) {
    launchReturning(10);
    // 63 s away: five more creatures than the four stored when the game went away.
    play("away 63\n");
    ASSERT_EQ(gameInt("creatureCount"), 9);
    play("run 1\n");
    (void)host_->takeCalls();
    play("clock +5\ntap 0.82 0.95\n");
    EXPECT_TRUE(played(dumpAudio(), "effect", "se_button.mp3"));
    EXPECT_EQ(savedInt("lastLoginTime"), kStart + 63 + 6);
    EXPECT_EQ(savedInt("lastBlackCretureCount"), 9);
    auto calls = host_->takeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].call, "originalAd2");
}

}  // namespace
}  // namespace maintest

namespace maintest {
namespace {

TEST_F(OutbreakTest, AurasFollowTheirCreatures) {
    std::filesystem::copy_file(folder_ / "resources" / "lvupeffect.plist",
                               folder_ / "resources" / "blackcreaturepart1a.plist");
    launchReturning(10);
    // Two floor creatures with their auras, made in the dark while the creatures are away.
    scene().creatures().makeBlackCreature1();
    scene().creatures().makeBlackCreature1();
    ASSERT_EQ(gameInts("creatureTags"), (std::vector<int>{10000, 10001}));
    ASSERT_EQ(gameIntMap("creatureEffectTags"),
              (std::map<int, int>{{10000, 40000}, {10001, 40001}}));
    const engine::Vec2 auraStart = node(40000)->position();

    // Not while the creatures are away.
    play("run 0.2\n");
    EXPECT_EQ(node(40000)->position().x, auraStart.x);
    EXPECT_EQ(node(40000)->position().y, auraStart.y);

    // Back from the background the creatures come; the second is driven away at once.
    play("background\nforeground\n");
    ASSERT_TRUE(gameBool("creaturesActive"));
    const std::pair<int, engine::Vec2> holds[] = {{10000, {0.7f * kWidth, 0.35f * kHeight}},
                                                  {10001, {0.3f * kWidth, 0.6f * kHeight}}};
    for (const auto& [tag, at] : holds) {
        node(tag)->stopAllActions();
        node(tag)->setPosition(at);
    }
    play("tap 0.3 0.6\n");
    ASSERT_EQ(gameInts("removedCreatureTags"), (std::vector<int>{10001}));
    const engine::Vec2 removedAura = node(40001)->position();

    play("run 0.2\n");
    const engine::Vec2 creature = node(10000)->position();
    const float below = 0.2f * node(10000)->contentSize().height;
    EXPECT_NEAR(node(40000)->position().x, creature.x, 0.05f * kWidth);
    EXPECT_NEAR(node(40000)->position().y, creature.y - below, 0.05f * kHeight);
    EXPECT_EQ(node(40001)->position().x, removedAura.x);
    EXPECT_EQ(node(40001)->position().y, removedAura.y);
}

}  // namespace
}  // namespace maintest

namespace maintest {
namespace {

// The menu-bar care button, the light switch and the pray button, as window fractions.
constexpr const char* kTapCareButton = "tap 0.171875 0.17\n";  // 0.5 − 2.1 × 100/640
constexpr const char* kTapSwitch = "tap 0.82 0.43\n";
constexpr const char* kTapOffering = "tap 0.5 0.70\n";
constexpr const char* kTapPray = "tap 0.5 0.35\n";
constexpr const char* kTapMessageFrame = "tap 0.5 0.4\n";

TEST_F(OutbreakTest, OutbreakWithTheLightOnTurnsItOff) {
    launchReturning(99);
    play(kTapSwitch);
    ASSERT_TRUE(gameBool("lightOn"));
    ASSERT_TRUE(gameBool("creaturesActive"));
    (void)dumpAudio();
    // The outbreak comes due at 100 s; the light goes off half a second later, with no
    // outbreak sound.
    play("run 1.2\n");
    EXPECT_FALSE(gameBool("creaturesActive"));
    EXPECT_TRUE(gameBool("lightOn"));
    play("run 0.5\n");
    EXPECT_FALSE(gameBool("lightOn"));
    const auto audio = dumpAudio();
    EXPECT_TRUE(played(audio, "effect", "se_lightoff.mp3"));
    EXPECT_FALSE(played(audio, "effect", "se_outbreaktime1.mp3"));
    play("run 2\n");
    EXPECT_EQ(savedInt("dollGauge"), 95);
    EXPECT_EQ(labelText(slot::grudgeLabel.tag), "5％");
    EXPECT_NEAR(node(slot::careMeter.tag)->position().x / kWidth, 0.98, 1e-5);
}

TEST_F(OutbreakTest, CareCycleFromTheOfferingToTheLevelUp) {
    // Gauge 60: last full 15000 s ago; the doll wants an offering.
    launchReturning(15000);
    setSaved("dollState", 1);
    EXPECT_EQ(labelText(slot::grudgeLabel.tag), "40％");
    EXPECT_NEAR(node(slot::careMeter.tag)->position().x / kWidth, 0.84, 1e-5);

    play(std::string(kTapSwitch) + kTapCareButton + kTapOffering);
    ASSERT_TRUE(gameBool("prayMode"));
    std::string prayers;
    for (int i = 0; i < 15; ++i)
        prayers += kTapPray;
    play(prayers);
    EXPECT_FALSE(gameBool("prayMode"));

    // 4 s after the last press the care is counted: the gauge is saved full at once, the
    // experience is six times larger and fills level 1's 60 points.
    play("run 3.8\n");
    EXPECT_EQ(savedInt("dollGauge"), 60);
    play("run 0.3\n");
    EXPECT_EQ(savedInt("dollGauge"), 100);
    EXPECT_EQ(savedInt("lastDollGaugeMaxTime"), clock_->now());
    EXPECT_EQ(savedInt("exe"), 100);
    EXPECT_EQ(savedInt("exeContent"), 60);
    const float sliding = node(slot::careMeter.tag)->position().x / kWidth;
    EXPECT_GT(sliding, 0.84f);
    EXPECT_LT(sliding, 1.1f);
    EXPECT_EQ(labelText(slot::grudgeLabel.tag), "40％");

    // The light goes off a second later and the next-level label follows the bar.
    play("run 1\n");
    EXPECT_FALSE(gameBool("lightOn"));
    EXPECT_EQ(labelText(slot::nextLevelLabel.tag), "次のレベルまで　後0％");
    // The reply opens in the dark a second after that, and she wants nothing more.
    play("run 1\n");
    EXPECT_EQ(savedInt("dollState"), 0);
    ASSERT_NE(node(slot::messageLayer.tag), nullptr);
    // The meter is full and the grudge label reads 0 % 3 s after the care was counted.
    play("run 1\n");
    EXPECT_EQ(labelText(slot::grudgeLabel.tag), "0%");
    EXPECT_NEAR(node(slot::careMeter.tag)->position().x / kWidth, 1.1, 1e-5);

    // Closing the reply with the bar full runs the level-up.
    play(kTapMessageFrame);
    EXPECT_EQ(savedInt("level"), 2);
    EXPECT_EQ(savedInt("exe"), 0);
    ASSERT_NE(node(slot::levelUpLayer.tag), nullptr);
    play("run 6.1\n");
    EXPECT_EQ(labelText(slot::levelLabel.tag), "お世話レベル：2");
}

}  // namespace
}  // namespace maintest

namespace maintest {
namespace {

TEST_F(OutbreakTest, SavedValuesSetThroughTheHarnessCountAtOnce) {
    launchReturning(10);
    setSaved("lastDollGaugeMaxTime", kStart - 1000);
    // Back from the background the count starts from the last full gauge: the check is due on
    // every frame from now.
    play("set eventOutBreakTime 5000\nbackground\nforeground\n");
    ASSERT_GE(gameNumber("secondsSinceStatus"), 1000.0);
    play("run 2\n");
    EXPECT_FALSE(played(dumpAudio(), "effect", "se_outbreaktime1.mp3"));
    play("set eventOutBreakTime 5\nrun 0.1\n");
    EXPECT_TRUE(played(dumpAudio(), "effect", "se_outbreaktime1.mp3"));
    play("set level 9\nset exe 40\n");
    scene().status().makeLvUpdate();
    scene().status().makeExpMesUpdate();
    EXPECT_EQ(labelText(slot::levelLabel.tag), "お世話レベル：9");
    EXPECT_EQ(labelText(slot::nextLevelLabel.tag), "次のレベルまで　後60％");
}

}  // namespace
}  // namespace maintest
