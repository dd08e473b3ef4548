// The doll's replies in the message layer, the level-up, the menu bar and the scene's events.
#include "engine/nodes/ProgressBar.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Menu.h"
#include "game/menus/MenuLayer.h"
#include "game/overlays/LvUpLayer.h"
#include "game/overlays/MessageLayer.h"
#include "tests/main/MainSceneFixture.h"
#include "tests/support/CaseNames.h"

namespace maintest {
namespace {

namespace slot = yomika::slot;

// A returning player in the dark room, with a count of every post of the watched events.
class RepliesTest : public MainSceneTest {
protected:
    // The saved values go in before launch(), so the scene is built from them. The watched events
    // are subscribed only afterwards, so nothing posted during the build is counted in posts.
    void SetUp() override {
        MainSceneTest::SetUp();
        setSaved("member", true);
        setSaved("startTime", kStart);
        setSaved("lastDollGaugeMaxTime", kStart);
        // The tests below run for a few seconds each, far short of 600 s, so no outbreak comes in
        // between to change dollState or add sounds.
        setSaved("eventOutBreakTime", 600);
        launch();
        for (const char* name : {"makeGoodMessage", "makeContinueMessage", "missionClearMessage",
                                 "returnLayer", "levelUpEvent", "tutorialReturning",
                                 "tutorialReturning2", "MenuGame2LayerReturnLayer"}) {
            // The lambda copies the pointer in name, which stays valid because it points to a
            // string literal. Passing this as the owner lets TearDown drop all eight subscriptions
            // with one call.
            runtime_->events().subscribe(this, name, [this, name] { ++posts[name]; });
        }
        // Sounds recorded up to here are thrown away, so a later dumpAudio() holds only what the
        // test itself caused.
        play("run 0.1\n");
        (void)audio_->takeCalls();
    }
    // The subscribed lambdas write to posts through a raw this, so they are removed while the
    // runtime is still up, before the base class takes it down.
    void TearDown() override {
        runtime_->events().unsubscribeAll(this);
        MainSceneTest::TearDown();
    }

    // Finds the scene's direct children of type T, in child order; deeper nodes are not searched.
    // The pointers own nothing, so one kept across a play() that closes its layer must not be used
    // again.
    template <class T>
    std::vector<T*> layers() {
        std::vector<T*> found;
        for (const auto& child : scene().children()) {
            if (auto* layer = dynamic_cast<T*>(child.get())) found.push_back(layer);
        }
        return found;
    }
    engine::Menu* lightSwitch() { return dynamic_cast<engine::Menu*>(node(slot::lightSwitch.tag)); }

    // Posts per event name since SetUp or the last clear(). Reading a name that was never posted
    // inserts it with 0, so a check for zero needs no earlier entry.
    std::map<std::string, int> posts;
};

// Each reply is opened directly through a member pointer, and its event, its effect on dollState,
// the light switch and the closing of its layer are then compared with the table.
TEST_F(RepliesTest, TheFourReplies) {
    struct Case {
        const char* what;
        void (yomika::Replies::*open)();
        const char* event;
        // The good reply takes the state from 1 to 0 and the continue reply from 3 to 2; the other
        // two must leave 0 as it is.
        int stateBefore, stateAfter;
        bool enablesSwitch;
    };
    const Case cases[] = {
        {"good", &yomika::Replies::messageLayerOn, "makeGoodMessage", 1, 0, true},
        {"continue", &yomika::Replies::messageLayerOnContinue, "makeContinueMessage", 3, 2, true},
        {"mission clear", &yomika::Replies::messageLayerOnMissionClear, "missionClearMessage", 0, 0,
         false},
        {"light off", &yomika::Replies::messageLayerOnLvUp, "returnLayer", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setSaved("dollState", c.stateBefore);
        // Switched off first, so an enabled switch afterwards can only be the reply's doing. The
        // mission-clear case expects it to stay off.
        lightSwitch()->setEnabled(false);
        // Counts would otherwise add up from case to case, and the check for exactly one post
        // needs a fresh start.
        posts.clear();
        (scene().replies().*c.open)();
        EXPECT_EQ(posts[c.event], 1);
        EXPECT_EQ(savedInt("dollState"), c.stateAfter);
        EXPECT_EQ(lightSwitch()->isEnabled(), c.enablesSwitch);
        auto messages = layers<yomika::MessageLayer>();
        // The light-off reply closes at once and leaves the room; the others wait for a tap.
        if (c.event == std::string("returnLayer")) {
            EXPECT_TRUE(messages.empty());
            continue;
        }
        // Exactly one layer also shows that the previous case's layer has gone. The test stops
        // here on failure, since back() on an empty vector is undefined.
        ASSERT_EQ(messages.size(), 1u);
        yomika::MessageLayer* added = messages.back();
        EXPECT_EQ(added->tag(), slot::messageLayer.tag);
        EXPECT_EQ(added->zOrder(), slot::messageLayer.z);
        EXPECT_TRUE(added->isVisible());
        // A weak reference does not keep the layer alive, so null after the tap means the layer
        // was destroyed and not merely hidden. The raw pointer in added dangles from then on.
        const engine::WeakRef<yomika::MessageLayer> closed(added);
        play("tap 0.5 0.4\n");
        EXPECT_EQ(closed.get(), nullptr);
    }
}

// The voice and the music are first held as pending names, then start on separate timers. The runs
// add up to 0.9, 1.1, 3.8 and 4.1 s, which puts the voice at about 1 s and the music at about 4 s.
TEST_F(RepliesTest, MissionClearBringsTheVoiceAndTheMusicBack) {
    scene().replies().messageLayerOnMissionClear();
    const Json game = dumpGame();
    EXPECT_EQ(game["pendingSound"].string, "se_snsvoice1.mp3");
    EXPECT_EQ(game["pendingBgm"].string, "bgm_basic.mp3");
    play("run 0.9\n");
    EXPECT_FALSE(played(dumpAudio(), "effect", "se_snsvoice1.mp3"));
    play("run 0.2\n");
    EXPECT_TRUE(played(dumpAudio(), "effect", "se_snsvoice1.mp3"));
    play("run 2.7\n");
    EXPECT_FALSE(played(dumpAudio(), "music", "bgm_basic.mp3"));
    play("run 0.3\n");
    // Kept in a variable because dumpAudio() hands out each call once, and both the check for the
    // music and the one for its loop flag need the same calls.
    const auto audio = dumpAudio();
    ASSERT_TRUE(played(audio, "music", "bgm_basic.mp3"));
    for (const Json& call : audio) {
        if (call["op"].string == "music") {
            EXPECT_TRUE(call["loop"].boolean);
        }
    }
}

struct LevelUpCase {
    // The stored level before and after. The level-up adds one but stops at 15, so 14 gives 15, 15
    // stays, and 16 comes down to 15, although the label can show 16.
    int level, next;
    int shown;  // the level the label shows before: the stored one, held to 1 to 16
};

// RepliesTest already is a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class LevelUpTest : public RepliesTest, public ::testing::WithParamInterface<LevelUpCase> {};

// Each timer is checked just before and just after it is due. Counted from the event, the runs end
// at 0.9, 1.1, 5.8, 6.1, 6.8 and 7.3 s, around the effect's start at 1 s, the labels at 6 s and
// the effect's end at 7 s.
TEST_P(LevelUpTest, LevelUpWithItsTimers) {
    const LevelUpCase c = GetParam();
    setSaved("level", c.level);
    // Both experience values start above zero, so the zeros checked below show a real reset.
    setSaved("exeContent", 400);
    setSaved("exe", 100);
    // Setting the saved level does not redraw the label; this does, so that the old text compared
    // below belongs to this case's level.
    scene().status().makeLvUpdate();
    play("post levelUpEvent\n");
    // Stored at once.
    EXPECT_EQ(savedInt("exe"), 0);
    EXPECT_EQ(savedInt("exeContent"), 0);
    EXPECT_EQ(savedInt("level"), c.next);
    auto overlays = layers<yomika::LvUpLayer>();
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(overlays[0]->tag(), slot::levelUpLayer.tag);
    EXPECT_EQ(overlays[0]->zOrder(), slot::levelUpLayer.z);

    // The effect after 1 s, for 6 s.
    play("run 0.9\n");
    EXPECT_FALSE(played(dumpAudio(), "effect", "se_levelup.mp3"));
    EXPECT_EQ(node(slot::levelUpParticles.tag), nullptr);
    play("run 0.2\n");
    EXPECT_TRUE(played(dumpAudio(), "effect", "se_levelup.mp3"));
    auto* particles = dynamic_cast<engine::ParticleSystem*>(node(slot::levelUpParticles.tag));
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->zOrder(), slot::levelUpParticles.z);
    EXPECT_EQ(particles->plistName(), "lvupeffect.plist");
    EXPECT_NEAR(particles->position().x / kWidth, 0.5, 1e-5);
    EXPECT_NEAR(particles->position().y / kHeight, 0.6, 1e-5);

    // The labels and the emptied bar change together 6 s after the level-up.
    const std::string oldLevel = "お世話レベル：" + std::to_string(c.shown);
    // For the stored level 15 the text is the same before and after, so there the next-level label
    // and the bar are what show the update.
    play("run 4.7\n");
    EXPECT_EQ(labelText(slot::levelLabel.tag), oldLevel);
    play("run 0.3\n");
    EXPECT_EQ(labelText(slot::levelLabel.tag), "お世話レベル：" + std::to_string(c.next));
    EXPECT_EQ(labelText(slot::nextLevelLabel.tag), "次のレベルまで　後100％");
    auto* bar = dynamic_cast<engine::ProgressBar*>(node(slot::expBar.tag));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->percentage(), 0);
    play("run 0.7\n");
    EXPECT_NE(node(slot::levelUpParticles.tag), nullptr);
    play("run 0.5\n");
    EXPECT_EQ(node(slot::levelUpParticles.tag), nullptr);
}

// The values cover ordinary steps, both sides of the cap at 15, and the largest int, where adding
// one before applying the cap would overflow.
INSTANTIATE_TEST_SUITE_P(Levels, LevelUpTest,
                         ::testing::Values(LevelUpCase{1, 2, 1}, LevelUpCase{3, 4, 3},
                                           LevelUpCase{14, 15, 14}, LevelUpCase{15, 15, 15},
                                           LevelUpCase{16, 15, 16},
                                           LevelUpCase{2147483647, 15, 16}),
                         [](const auto& info) {
                             // gtest needs a unique name of letters, digits and underscores for
                             // each case; the starting levels are all different.
                             return "level" + yomika::test::numberName(info.param.level);
                         });

// The level-up starts at exactly 100: with 99 the reply leaves level 2 alone, with 100 it posts
// the event once and level 3 is stored.
TEST_F(RepliesTest, LightOffReplyWithAFullBarStartsTheLevelUp) {
    setSaved("level", 2);
    setSaved("exe", 99);
    scene().replies().messageLayerOnLvUp();
    EXPECT_EQ(posts["levelUpEvent"], 0);
    EXPECT_TRUE(layers<yomika::LvUpLayer>().empty());
    EXPECT_EQ(savedInt("level"), 2);

    setSaved("exe", 100);
    scene().replies().messageLayerOnLvUp();
    EXPECT_EQ(posts["levelUpEvent"], 1);
    EXPECT_EQ(layers<yomika::LvUpLayer>().size(), 1u);
    EXPECT_EQ(savedInt("level"), 3);
}

// Outside scripts read which reply is up from the scene dump: each line's label names its text
// while the reveal is still typing it.
TEST_F(RepliesTest, SceneDumpNamesTheReplyShown) {
    scene().replies().messageLayerOn();
    scene().replies().messageLayerOnContinue();
    const auto printed = play("run 0.1\ndump scene\n");
    ASSERT_EQ(printed.size(), 1u);
    std::vector<std::string> shown;
    // The message layers sit two levels down, under the main layer of the dumped scene. Labels are
    // gathered layer by layer in child order, which is the order the expected list relies on.
    for (const Json& main : printed[0]["scene"]["children"].array) {
        for (const Json& layer : main["children"].array) {
            if (layer["class"].string != "MessageLayer") continue;
            for (const Json& child : layer["children"].array) {
                if (child["class"].string == "Label") shown.push_back(child["text"].string);
            }
        }
    }
    // The continue message also reached the first layer, which is still open.
    const std::vector<std::string> expected = {"人形は満足したようだ。",
                                               "人形はまだ満足していないようだ。",
                                               "人形はまだ満足していないようだ。"};
    EXPECT_EQ(shown, expected);
}

TEST_F(RepliesTest, ClosedMessageLayersLeaveAndHearNoLaterBroadcast) {
    // A good message, closed by a tap on its frame.
    scene().replies().messageLayerOn();
    play("run 0.5\ntap 0.5 0.4\n");
    EXPECT_TRUE(layers<yomika::MessageLayer>().empty());
    EXPECT_EQ(posts["tutorialReturning"], 1);

    // The light-off reply's "returnLayer" closes only its own new layer: the good message
    // closed long ago does not continue the tutorial again, and the full bar starts the one
    // level-up.
    setSaved("level", 4);
    setSaved("exe", 100);
    scene().replies().messageLayerOnLvUp();
    EXPECT_TRUE(layers<yomika::MessageLayer>().empty());
    // posts is not cleared in this test, so a total still at 1 means that the second reply added
    // no post.
    EXPECT_EQ(posts["tutorialReturning"], 1);
    EXPECT_EQ(posts["levelUpEvent"], 1);
    EXPECT_EQ(savedInt("level"), 5);
    EXPECT_EQ(layers<yomika::LvUpLayer>().size(), 1u);

    // The next reply opens one layer, which alone shows its line.
    scene().replies().messageLayerOnContinue();
    const auto messages = layers<yomika::MessageLayer>();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0]->isVisible());
}

TEST_F(RepliesTest, MenuBarShowsAndHides) {
    yomika::MenuBar& menuBar = scene().menuBar();
    // The lowest button number on show; lower ones show their inactive picture instead. So 5 means
    // no button is active, 2 all but the care button, and 1 all four.
    const auto expectShown = [&](int firstShown) {
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(node(slot::menuButtonTagBase + k)->isVisible(), k >= firstShown) << k;
            EXPECT_EQ(node(slot::inactiveButtonTagBase + k)->isVisible(), k < firstShown) << k;
        }
    };
    menuBar.makeButtonAlloff();
    expectShown(5);
    // In the dark the care button stays out of reach behind its inactive picture.
    menuBar.makeButtonAllon();
    expectShown(2);
    play("tap 0.82 0.43\n");  // the light switch
    ASSERT_TRUE(gameBool("lightOn"));
    menuBar.makeButtonAlloff();
    expectShown(5);
    menuBar.makeButtonAllon();
    expectShown(1);
    // Buttons 2 to 4 click. A menu they open takes every touch, so it is closed again, as its
    // return button would.
    const float b = 100.0f / 640.0f;
    // Button centres in button widths from the middle of the window. A width is 100/640 = 0.15625,
    // so 0.7 gives 0.5 + 0.109375 = 0.609375. The care button at −2.1 is left out.
    const float offsets[] = {-0.7f, 0.7f, 2.1f};
    for (float m : offsets) {
        play("tap " + std::to_string(0.5f + m * b) + " 0.17\n");
        EXPECT_TRUE(played(dumpAudio(), "effect", "se_button.mp3")) << m;
        for (const yomika::SceneSlot menu : {slot::recordsMenu, slot::helpCallMenu}) {
            // The cast gives null when the slot is empty, so a button that opens neither menu
            // passes through here without any closing.
            if (auto* open = dynamic_cast<yomika::MenuLayer*>(node(menu.tag))) {
                open->stopTouches();
                open->setVisible(false);
            }
        }
    }
}

TEST_F(RepliesTest, ReturningShowsTheAdvertising) {
    // Hidden first, so that the views can only be visible again because of the event.
    host_->hideAdViews();
    EXPECT_FALSE(host_->adViews().visible);
    play("post returning\n");
    EXPECT_TRUE(host_->adViews().visible);
}

TEST_F(RepliesTest, SubscribedToItsEventsUntilDestroyed) {
    // Kept only as the key for the subscription lookups. Once the scene is replaced it may point
    // to a destroyed object and must not be dereferenced.
    const yomika::MainGameScene* subscriber = &scene();
    // The names are looked up as they are spelled here, odd spellings included, so renaming an
    // event means changing the subscriber, the posters and this list together.
    for (const char* name : {"returning",
                             "levelUpEvent",
                             "forGraounding",
                             "backGrounding",
                             "tutorialEvent0",
                             "tutorialEvent1",
                             "tutorialEvent9",
                             "tutorialEvent10",
                             "tutorialReturning",
                             "tutorialReturning2",
                             "openingEvent",
                             "endingEvent1",
                             "endingEvent2aLayerOn",
                             "endingEvent2a",
                             "endingEvent2bLayerOn",
                             "endingEvent2",
                             "endingEvent3",
                             "endingEvent3b",
                             "endingEvent3c",
                             "endingEvent3d",
                             "gameOverEvent",
                             "curseMission7Event",
                             "testDollGauge",
                             "testDollLv"}) {
        EXPECT_TRUE(runtime_->events().isSubscribed(subscriber, name)) << name;
    }
    // A replaced scene takes its subscriptions with it.
    runtime_->director().replaceScene(engine::Scene::create());
    play("run 0.1\n");
    EXPECT_FALSE(runtime_->events().isSubscribed(subscriber, "levelUpEvent"));
    // Counts subscribers of any kind, so it also shows that no other object of the old scene still
    // listens for this event.
    EXPECT_EQ(runtime_->events().subscriberCount("backGrounding"), 0u);
}

}  // namespace
}  // namespace maintest
