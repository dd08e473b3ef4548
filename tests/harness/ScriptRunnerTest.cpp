/*
 * Runs small scripts through the harness and checks what comes out: the JSON lines of the `dump`
 * commands, the error text, and the state of the director, stores and recording host. A test first
 * sets up what the script will meet, such as `application_.makeScene` or picture files, because
 * the scene is built during the first `run` call. `lines()` parses the output into `Json` values,
 * whose lookup throws on a missing member, so a wrong shape fails the test. Output and game carry
 * over from one `run` to the next within a test. The numbers assume 60 frames a second and a
 * window of 540 by 960 points.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/actions/DelayTime.h"
#include "engine/core/Services.h"
#include "engine/debug/Inspectable.h"
#include "engine/events/EventCenter.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "game/HostCallbacks.h"
#include "tests/harness/HarnessFixture.h"
#include "tests/support/BuiltResources.h"
#include "tests/support/CaseNames.h"

namespace yomika::harness::test {
namespace {

using engine::RefPtr;
using engine::Vec2;

// A scene or layer that names itself in dumps, as the game's own classes do.
template <class Base>
class Named : public Base {
public:
    // Takes the name by value and moves it in before anyone else sees the node, so `className`
    // gives the same answer for the node's whole life.
    static RefPtr<Named> create(std::string name) {
        RefPtr<Named> node(new Named());
        node->name_ = std::move(name);
        return node;
    }
    // `dump scene` prints this under "class", which is how the tests tell two otherwise equal
    // scenes apart.
    [[nodiscard]] std::string className() const override { return name_; }

private:
    std::string name_;
};
using NamedScene = Named<engine::Scene>;
using NamedLayer = Named<engine::Layer>;

// A layer that says what it holds, as the main scene does for `dump game`.
class InspectableLayer final : public engine::Layer, public engine::Inspectable {
public:
    static RefPtr<InspectableLayer> create() {
        return RefPtr<InspectableLayer>(new InspectableLayer());
    }
    [[nodiscard]] std::string className() const override { return "MainGameScene"; }
    // Writes members only: the caller opens and closes the object around them. The three values
    // cover a number, a boolean and text outside ASCII.
    void describeMembers(engine::JsonWriter& out) const override {
        out.member("blackCount", 3).member("lightOn", false).member("name", "ヨミカ");
    }
};

// The two vectors grow together, one entry in each per touch event, so `points[i]` is where
// `phases[i]` happened.
struct TouchLog {
    std::vector<std::string> phases;
    std::vector<Vec2> points;
};

// A layer at the back of the scene that claims every touch and notes it.
RefPtr<engine::Layer> touchRecorder(TouchLog& log) {
    // The three listeners hold a reference to the log, not a copy, so it has to stay alive for as
    // long as touches can reach the layer.
    RefPtr<engine::Layer> layer = engine::Layer::create();
    engine::TouchListener listener;
    listener.began = [&log](const engine::Touch& t) {
        log.phases.push_back("began");
        log.points.push_back(t.location);
        return true;
    };
    listener.moved = [&log](const engine::Touch& t) {
        log.phases.push_back("moved");
        log.points.push_back(t.location);
    };
    listener.ended = [&log](const engine::Touch& t) {
        log.phases.push_back("ended");
        log.points.push_back(t.location);
    };
    layer->setTouchListener(listener);
    return layer;
}

using HarnessRunner = HarnessFixture;

// The wall clock moves in whole seconds while frames carry the remainder. After `run 1` and `run
// 0.5` there are 90 frames but only one second has passed; the next `run 0.5` completes the second
// one. Four runs of 0.25 are 15 frames each, and together they make the third second, so the
// remainder must survive from one command to the next. `run 0` changes nothing.
TEST_F(HarnessRunner, RunAdvancesGameTimeAndWholeSecondsOfWallClock) {
    ASSERT_EQ(run("run 1\n"
                  "dump clock\n"
                  "run 0.5\n"
                  "dump clock\n"
                  "run 0.5\n"
                  "dump clock\n"
                  "run 0.25\nrun 0.25\nrun 0.25\nrun 0.25\n"
                  "dump clock\n"
                  "run 0\n"
                  "dump clock\n"),
              kScriptDone)
        << errors();
    const auto out = lines();
    ASSERT_EQ(out.size(), 5u);
    const double now[] = {kStart + 1, kStart + 1, kStart + 2, kStart + 3, kStart + 3};
    const double frames[] = {60, 90, 120, 180, 180};
    for (std::size_t i = 0; i < 5; ++i) {
        // Exact comparison works here although the numbers are doubles, since whole numbers of
        // this size have an exact double. Game time is a sum of sixtieths, hence the tolerance
        // below.
        EXPECT_EQ(out[i]["clock"]["now"].number, now[i]) << i;
        EXPECT_EQ(out[i]["clock"]["frames"].number, frames[i]) << i;
        EXPECT_NEAR(out[i]["clock"]["gameTime"].number, frames[i] / 60.0, 1e-4) << i;
    }
    EXPECT_EQ(director().framesDrawn(), 180u);
}

// Setting the clock is absolute and a sign makes it relative: 1000, then 4600, then 4000. The
// frame count stays at the 30 of the first run throughout. The first half second after that leaves
// 4000 in place and the second one gives 4001; had the half second before `clock 1000` been kept,
// 4001 would have come one dump earlier.
TEST_F(HarnessRunner, ClockSetsAndMovesTheWallClockWithoutFrames) {
    ASSERT_EQ(run("run 0.5\n"
                  "clock 1000\n"
                  "dump clock\n"
                  "clock +3600\n"
                  "dump clock\n"
                  "clock -600\n"
                  "dump clock\n"
                  // The half second before `clock 1000` does not count towards the next second.
                  "run 0.5\n"
                  "dump clock\n"
                  "run 0.5\n"
                  "dump clock\n"),
              kScriptDone)
        << errors();
    const auto out = lines();
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0]["clock"]["now"].number, 1000);
    EXPECT_EQ(out[1]["clock"]["now"].number, 4600);
    EXPECT_EQ(out[2]["clock"]["now"].number, 4000);
    EXPECT_EQ(out[2]["clock"]["frames"].number, 30);
    EXPECT_EQ(out[3]["clock"]["now"].number, 4000);
    EXPECT_EQ(out[4]["clock"]["now"].number, 4001);
}

// The wall clock never stops silently at an end of its 32 bits: a line that would take it
// beyond is refused, whichever command moves it.
struct ClockEnd {
    const char* script;
    std::int64_t now;   // the clock after the script, when it is accepted
    const char* error;  // the start of the error line, when it is refused
};

// gtest finds this by the argument's type, so it must stay in the same namespace as `ClockEnd`.
// Without it a failing case would be shown as the raw bytes of the struct. Line breaks become " /
// " to keep a script on one line.
void PrintTo(const ClockEnd& c, std::ostream* out) {
    for (const char* p = c.script; *p; ++p)
        *out << (*p == '\n' ? std::string(" / ") : std::string(1, *p));
}

class HarnessClockEnd : public HarnessFixture, public ::testing::WithParamInterface<ClockEnd> {};

// The trailing `dump clock` serves both outcomes: an accepted script prints exactly one line, and
// a refused one prints none, because the script stops before reaching it.
TEST_P(HarnessClockEnd, IsReachedExactlyOrRefused) {
    const ClockEnd& c = GetParam();
    const int status = run(std::string(c.script) + "\ndump clock\n");
    // An empty `error` selects the accepted case. For refused cases `now` is not read, which is
    // why they all carry 0.
    if (!*c.error) {
        ASSERT_EQ(status, kScriptDone) << errors();
        ASSERT_EQ(lines().size(), 1u);
        EXPECT_EQ(lines()[0]["clock"]["now"].number, static_cast<double>(c.now));
        return;
    }
    EXPECT_EQ(status, kScriptFailed);
    EXPECT_TRUE(lines().empty());
    // The prefix holds the line number, so it also proves that the lines before it were accepted.
    EXPECT_TRUE(errors().starts_with(c.error)) << errors();
    EXPECT_NE(errors().find("32-bit clock"), std::string::npos) << errors();
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, HarnessClockEnd,
    ::testing::Values(ClockEnd{"clock 2147483600\nclock +47", 2147483647, ""},
                      ClockEnd{"clock 2147483600\nclock +48", 0, "script:2: "},
                      ClockEnd{"clock 2147483647\nclock +2147483647", 0, "script:2: "},
                      ClockEnd{"clock 0\nclock -2147483648", -2147483648LL, ""},
                      ClockEnd{"clock 0\nclock -2147483649", 0, "script:2: "},
                      ClockEnd{"clock 1\nclock -4294967295", 0, "script:2: "},
                      ClockEnd{"clock 2147483000\naway 647", 2147483647, ""},
                      ClockEnd{"clock 2147483000\naway 648", 0, "script:2: "},
                      ClockEnd{"clock 2147483000\naway 999999999999", 0, "script:2: "},
                      ClockEnd{"clock 2147483646\nrun 1.5", 2147483647, ""},
                      ClockEnd{"clock 2147483647\nrun 1", 0, "script:2: "},
                      ClockEnd{"clock 2147483647\nbackground\nrun 1", 0, "script:3: "},
                      ClockEnd{"clock 2147483647\ntap 0.5 0.5", 2147483647, ""},
                      ClockEnd{"clock 2147483647\nrun 0.98\ntap 0.5 0.5", 0, "script:3: "},
                      ClockEnd{"clock 2147483647\ndrag 0 0 1 1 1", 0, "script:2: "}),
    [](const auto& info) { return yomika::test::caseName(info.param.script); });

// Half of 540 is 270 and a quarter of 960 is 240, so script fractions become window points without
// turning y over. The two frames are one after the touch goes down and one after it goes up.
TEST_F(HarnessRunner, TapIsDownFrameUpFrameAtWindowPoints) {
    TouchLog log;
    application_.makeScene = [&log] {
        RefPtr<engine::Scene> scene = engine::Scene::create();
        scene->addChild(touchRecorder(log));
        return scene;
    };
    ASSERT_EQ(run("tap 0.5 0.25\n"), kScriptDone) << errors();
    EXPECT_EQ(log.phases, (std::vector<std::string>{"began", "ended"}));
    ASSERT_EQ(log.points.size(), 2u);
    EXPECT_EQ(log.points[0], (Vec2{270, 240}));
    EXPECT_EQ(director().frameNumber(), 2u);
}

// These commands only deliver touches, which lets a script place its own `run` between them.
// `points[2]` is the second move, at the far corner of the window.
TEST_F(HarnessRunner, DownMoveUpRunNoFrames) {
    TouchLog log;
    application_.makeScene = [&log] {
        RefPtr<engine::Scene> scene = engine::Scene::create();
        scene->addChild(touchRecorder(log));
        return scene;
    };
    ASSERT_EQ(run("down 0 0\nmove 0.1 0.1\nmove 1 1\nup 1 1\n"), kScriptDone) << errors();
    EXPECT_EQ(log.phases, (std::vector<std::string>{"began", "moved", "moved", "ended"}));
    EXPECT_EQ(log.points[2], (Vec2{540, 960}));
    EXPECT_EQ(director().frameNumber(), 0u);
}

// Half a second is 30 frames, so each move covers 540 / 30 = 18 points: the first lands at 18 and
// the fifteenth at 270. The touch goes up where the last move ended, and one more frame follows,
// making 31.
TEST_F(HarnessRunner, DragMovesOncePerFrameAlongTheLine) {
    TouchLog log;
    application_.makeScene = [&log] {
        RefPtr<engine::Scene> scene = engine::Scene::create();
        scene->addChild(touchRecorder(log));
        return scene;
    };
    ASSERT_EQ(run("drag 0 0.5 1 0.5 0.5\n"), kScriptDone) << errors();
    ASSERT_EQ(log.phases.size(), 32u);  // down, 30 moves, up
    EXPECT_EQ(log.phases.front(), "began");
    EXPECT_EQ(log.phases.back(), "ended");
    EXPECT_EQ(log.points.front(), (Vec2{0, 480}));
    EXPECT_NEAR(log.points[1].x, 18, 1e-3);  // 1/30 of the way
    EXPECT_NEAR(log.points[15].x, 270, 1e-3);
    // The last move has to land exactly on the end point, so rounding gathered along the way is
    // not tolerated here as it is for the points in between.
    EXPECT_EQ(log.points[30], (Vec2{540, 480}));
    EXPECT_EQ(log.points.back(), (Vec2{540, 480}));
    EXPECT_EQ(director().frameNumber(), 31u);
}

// The handler replaces the scene while a touch on that same scene's layer is still being
// delivered. The dump right after the tap already shows the new scene. The second tap then meets a
// scene without children, where nothing handles it, and must pass without an error.
TEST_F(HarnessRunner, ATouchHandlerThatReplacesTheScene) {
    application_.makeScene = [] {
        RefPtr<NamedScene> first = NamedScene::create("FirstScene");
        RefPtr<engine::Layer> layer = engine::Layer::create();
        engine::TouchListener listener;
        listener.began = [](const engine::Touch&) { return true; };
        listener.ended = [](const engine::Touch&) {
            engine::Director::current()->replaceScene(NamedScene::create("SecondScene"));
        };
        layer->setTouchListener(listener);
        first->addChild(layer);
        return first;
    };
    ASSERT_EQ(run("dump scene\ntap 0.5 0.5\ndump scene\ntap 0.5 0.5\nrun 0.1\ndump scene\n"),
              kScriptDone)
        << errors();
    const auto out = lines();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0]["scene"]["class"].string, "FirstScene");
    EXPECT_EQ(out[1]["scene"]["class"].string, "SecondScene");
    EXPECT_EQ(out[2]["scene"]["class"].string, "SecondScene");
    EXPECT_TRUE(out[2]["scene"]["children"].array.empty());
}

// Each recorded call carries the wall clock at that moment. `run 2` in the background moves the
// clock by two seconds without a frame, and `away 600` is a background, 600 seconds and a
// foreground in one command: 1700000002 becomes 1700000602.
TEST_F(HarnessRunner, BackgroundForegroundAndAway) {
    ASSERT_EQ(run("background\ndump clock\nrun 2\nforeground\naway 600\ndump clock\n"), kScriptDone)
        << errors();
    EXPECT_EQ(application_.calls,
              (std::vector<std::string>{"background@1700000000", "foreground@1700000002",
                                        "background@1700000002", "foreground@1700000602"}));
    const auto out = lines();
    ASSERT_EQ(out.size(), 2u);
    // The application stops the director in the background and starts it again.
    EXPECT_FALSE(out[0]["clock"]["animating"].boolean);
    // No frames ran while in the background, but the wall clock moved on.
    EXPECT_EQ(out[1]["clock"]["frames"].number, 0);
    EXPECT_EQ(out[1]["clock"]["now"].number, kStart + 602);
    EXPECT_TRUE(out[1]["clock"]["animating"].boolean);
}

// Posting an event that nobody subscribed to is not an error: the script goes on to the second
// `back`.
TEST_F(HarnessRunner, BackAndPostReachTheGame) {
    int backs = 0;
    int posts = 0;
    application_.makeScene = [&backs] {
        RefPtr<engine::Scene> scene = engine::Scene::create();
        scene->setBackKeyHandler([&backs] { ++backs; });
        return scene;
    };
    // Only the address of this variable matters; it is the key under which the subscription is
    // made and later removed.
    const int owner = 0;
    engine::events().subscribe(&owner, "forGraounding", [&posts] { ++posts; });
    ASSERT_EQ(run("back\npost forGraounding\npost nobodyListens\nback\n"), kScriptDone);
    EXPECT_EQ(backs, 2);
    EXPECT_EQ(posts, 1);
    // The handler refers to the local `posts`, so it is taken out before that variable goes away.
    engine::events().unsubscribeAll(&owner);
}

// The form of the value decides its type: `true` is stored as a boolean, bare digits as an
// integer, and quoted text as a string with its `\"` escapes undone. The token goes to the
// credential store and not to the settings, and the dump says only whether it is present, never
// its value.
TEST_F(HarnessRunner, SetWritesTypedValuesAndDumpStateShowsThem) {
    ASSERT_EQ(run("set member true\n"
                  "set lv 15\n"
                  "set neg -3\n"
                  "set name \"ヨミカ \\\"doll\\\"\"\n"
                  "set twitterToken \"tok-VALUE-1\"\n"
                  "dump state\n"),
              kScriptDone)
        << errors();
    EXPECT_TRUE(engine::settings().getBool("member", false));
    EXPECT_EQ(engine::settings().getInt("lv", 0), 15);
    EXPECT_EQ(engine::credentials().get("twitterToken"), "tok-VALUE-1");
    EXPECT_FALSE(engine::settings().has("twitterToken"));
    const auto out = lines();
    ASSERT_EQ(out.size(), 1u);
    const Json& state = out[0]["state"];
    EXPECT_EQ(state["member"].type, Json::Type::boolean);
    EXPECT_TRUE(state["member"].boolean);
    EXPECT_EQ(state["lv"].type, Json::Type::number);
    EXPECT_EQ(state["lv"].number, 15);
    EXPECT_EQ(state["neg"].number, -3);
    EXPECT_EQ(state["name"].string, "ヨミカ \"doll\"");
    EXPECT_EQ(state["twitterToken"].string, "present");
    EXPECT_EQ(state["twitterTokenSecret"].string, "absent");
    // Four settings and the two credentials, so nothing else slips into the dump.
    EXPECT_EQ(state.object.size(), 6u);
}

TEST_F(HarnessRunner, ACredentialTakesOnlyAString) {
    EXPECT_EQ(run("set twitterTokenSecret 5\n"), kScriptFailed);
    EXPECT_NE(errors().find("script:1: twitterTokenSecret holds a string"), std::string::npos)
        << errors();
}

// A later answer replaces an earlier one, so facebookLogin ends at no, and an answer that was
// never set reads as no. Quotes keep "a b" together as one argument.
TEST_F(HarnessRunner, HostAnswersAndCallbacks) {
    std::vector<std::string> tokens;
    hostCallbacks().setTwitterTokenSave(
        [&tokens](const std::string& token, const std::string& secret) {
            tokens.push_back(token + "/" + secret);
        });
    ASSERT_EQ(run("host twitterWrite yes\nhost facebookLogin yes\nhost facebookLogin no\n"
                  "host token \"a b\" c\n"),
              kScriptDone)
        << errors();
    EXPECT_TRUE(host_.answer(RecordingHost::Answer::twitterWrite));
    EXPECT_FALSE(host_.answer(RecordingHost::Answer::facebookWrite));
    EXPECT_FALSE(host_.answer(RecordingHost::Answer::facebookLogin));
    EXPECT_EQ(tokens, (std::vector<std::string>{"a b/c"}));
}

// The last line is no command, so the script could not finish as done if lines after the end of
// the game were still carried out. The single output line is the first dump.
TEST_F(HarnessRunner, HostFinishThatEndsTheGameEndsTheScript) {
    hostCallbacks().setFinishGame([] { engine::Director::current()->end(); });
    ASSERT_EQ(run("dump clock\nhost finish\ndump clock\nbogus line\n"), kScriptDone) << errors();
    EXPECT_EQ(lines().size(), 1u);
    EXPECT_TRUE(director().hasEnded());
}

TEST_F(HarnessRunner, DumpAudioAndHostGiveTheCallsSinceTheLastDump) {
    application_.makeScene = [] {
        RefPtr<engine::Scene> scene = engine::Scene::create();
        // Making the calls half a second into the run gives them a `t` of 0.5, measured in game
        // time.
        scene->scheduleOnce(
            "sounds",
            [] {
                engine::audio().playMusic("bgm.mp3", true);
                engine::audio().preloadEffect("se_button.mp3");
                engine::audio().playEffect("se_button.mp3");
                yomika::host().twitterCerf();
                (void)yomika::host().facebookWrite("/tmp/screenshot.jpg");
                engine::audio().stopMusic();
            },
            0.5f);
        return scene;
    };
    ASSERT_EQ(run("run 1\ndump audio\ndump host\ndump audio\ndump host\n"), kScriptDone);
    const auto out = lines();
    ASSERT_EQ(out.size(), 4u);
    const Json& audio = out[0]["audio"];
    // Four audio calls give three entries: the preload is not recorded.
    ASSERT_EQ(audio.array.size(), 3u);
    EXPECT_EQ(audio[0]["op"].string, "music");
    EXPECT_EQ(audio[0]["file"].string, "bgm.mp3");
    EXPECT_TRUE(audio[0]["loop"].boolean);
    EXPECT_NEAR(audio[0]["t"].number, 0.5, 1e-4);
    EXPECT_EQ(audio[1]["op"].string, "effect");
    EXPECT_EQ(audio[1]["file"].string, "se_button.mp3");
    EXPECT_FALSE(audio[1]["loop"].boolean);
    EXPECT_EQ(audio[2]["op"].string, "stopMusic");
    const Json& calls = out[1]["host"];
    ASSERT_EQ(calls.array.size(), 2u);
    EXPECT_EQ(calls[0]["call"].string, "twitterCerf");
    EXPECT_NEAR(calls[0]["t"].number, 0.5, 1e-4);
    EXPECT_EQ(calls[1]["call"].string, "facebookWrite");
    // Each dump empties its own list only. The host calls were still there after the first audio
    // dump, and both lists are empty the second time.
    EXPECT_TRUE(out[2]["audio"].array.empty());
    EXPECT_TRUE(out[3]["host"].array.empty());
}

// Positions in the dump are those on the window, with the parents' included. The layer at (54, 96)
// gives 0.1 and 0.1; the sprite inside it at (270, 480) stands at (324, 576), which gives 0.6 and
// 0.6.
TEST_F(HarnessRunner, DumpSceneShowsTheTreeInWindowFractions) {
    writePicture("room.png", 64, 32);
    writePicture("button.png", 20, 20);
    writePicture("button_on.png", 20, 20);
    application_.makeScene = [] {
        RefPtr<NamedScene> scene = NamedScene::create("TestScene");
        RefPtr<NamedLayer> layer = NamedLayer::create("TestLayer");
        layer->setPosition(54, 96);
        scene->addChild(layer, 3, 7);
        RefPtr<engine::Sprite> sprite = engine::Sprite::create("room.png");
        sprite->setPosition(270, 480);
        sprite->setScaleX(2);
        sprite->setRotation(90);
        sprite->setOpacity(128);
        sprite->setVisible(false);
        // Ten seconds outlast the `run 0.1` of the script, so the action still counts as running
        // when the scene is dumped.
        sprite->runAction(engine::DelayTime::create(10));
        layer->addChild(sprite, -1, 12);
        RefPtr<engine::Menu> menu = engine::Menu::create();
        RefPtr<engine::MenuItem> item =
            engine::MenuItem::create("button.png", "button_on.png", [](engine::MenuItem&) {});
        // Only the item is disabled. The menu around it must still be dumped as enabled.
        item->setEnabled(false);
        menu->addItem(item, 0, 2);
        scene->addChild(menu, 10);
        return scene;
    };
    ASSERT_EQ(run("run 0.1\ndump scene\n"), kScriptDone) << errors();
    const auto out = lines();
    ASSERT_EQ(out.size(), 1u);
    const Json& scene = out[0]["scene"];
    EXPECT_EQ(scene["class"].string, "TestScene");
    for (const char* key : {"class", "tag", "z", "visible", "x", "y", "scaleX", "scaleY",
                            "rotation", "opacity", "actions", "children"}) {
        EXPECT_TRUE(scene.has(key)) << key;
    }
    ASSERT_EQ(scene["children"].array.size(), 2u);
    const Json& layer = scene["children"][0];
    EXPECT_EQ(layer["class"].string, "TestLayer");
    EXPECT_EQ(layer["tag"].number, 7);
    EXPECT_EQ(layer["z"].number, 3);
    EXPECT_NEAR(layer["x"].number, 0.1, 1e-6);
    EXPECT_NEAR(layer["y"].number, 0.1, 1e-6);
    const Json& sprite = layer["children"][0];
    EXPECT_EQ(sprite["class"].string, "Sprite");
    EXPECT_EQ(sprite["picture"].string, "room.png");
    EXPECT_EQ(sprite["tag"].number, 12);
    EXPECT_EQ(sprite["z"].number, -1);
    EXPECT_FALSE(sprite["visible"].boolean);
    EXPECT_NEAR(sprite["x"].number, 0.6, 1e-6);
    EXPECT_NEAR(sprite["y"].number, 0.6, 1e-6);
    EXPECT_EQ(sprite["scaleX"].number, 2);
    EXPECT_EQ(sprite["scaleY"].number, 1);
    EXPECT_EQ(sprite["rotation"].number, 90);
    EXPECT_EQ(sprite["opacity"].number, 128);
    EXPECT_EQ(sprite["actions"].number, 1);
    const Json& menu = scene["children"][1];
    EXPECT_EQ(menu["class"].string, "Menu");
    EXPECT_TRUE(menu["enabled"].boolean);
    const Json& item = menu["children"][0];
    EXPECT_EQ(item["class"].string, "MenuItem");
    EXPECT_EQ(item["picture"].string, "button.png");
    EXPECT_EQ(item["pressedPicture"].string, "button_on.png");
    EXPECT_FALSE(item["enabled"].boolean);
    EXPECT_EQ(item["tag"].number, 2);
}

// A label is described by its text, font and size and has no picture. The fonts are linked into
// the resource directory before the run, since the label names its font by a path relative to it.
TEST_F(HarnessRunner, DumpSceneShowsLabels) {
    yomika::test::linkFonts(resources_.path());
    application_.makeScene = [] {
        RefPtr<engine::Scene> scene = engine::Scene::create();
        scene->addChild(engine::Label::create("呪いの人形", "fonts/ipamp.ttf", 27));
        return scene;
    };
    ASSERT_EQ(run("dump scene\n"), kScriptDone) << errors();
    const auto out = lines();
    ASSERT_EQ(out.size(), 1u);
    const Json& label = out[0]["scene"]["children"][0];
    EXPECT_EQ(label["class"].string, "Label");
    EXPECT_EQ(label["text"].string, "呪いの人形");
    EXPECT_EQ(label["font"].string, "fonts/ipamp.ttf");
    EXPECT_EQ(label["fontSize"].number, 27);
    EXPECT_FALSE(label.has("picture"));
}

// The plain layer comes first in both scenes, so the dump has to look past it to find the one that
// describes itself.
TEST_F(HarnessRunner, DumpGameShowsTheInspectableMainLayerOrNull) {
    bool withGame = false;
    // The flag is held by reference, so calling the same function again after setting it builds
    // the scene with the game layer.
    application_.makeScene = [&withGame] {
        RefPtr<engine::Scene> scene = engine::Scene::create();
        scene->addChild(engine::Layer::create());
        if (withGame) scene->addChild(InspectableLayer::create());
        return scene;
    };
    ASSERT_EQ(run("dump game\n"), kScriptDone);
    withGame = true;
    // The second `run` call does not build a scene anew, so the test puts it in by hand; the
    // frames of `run 0.1` come before the dump so that the replacement has taken effect.
    director().replaceScene(application_.makeScene());
    ASSERT_EQ(run("run 0.1\ndump game\n"), kScriptDone);
    const auto out = lines();
    ASSERT_EQ(out.size(), 2u);
    // The member must be there and hold null, because looking up a missing member would throw.
    EXPECT_TRUE(out[0]["game"].isNull());
    const Json& game = out[1]["game"];
    EXPECT_EQ(game["blackCount"].number, 3);
    EXPECT_FALSE(game["lightOn"].boolean);
    EXPECT_EQ(game["name"].string, "ヨミカ");
}

TEST_F(HarnessRunner, AFailingLineStopsTheScriptWithItsNumber) {
    ASSERT_EQ(run("# comment\n\nrun 0.5\nscreenshot shot.png\ndump clock\n"), kScriptFailed);
    EXPECT_EQ(errors(), "script:4: screenshot needs --render gl\n");
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(director().frameNumber(), 30u);
}

}  // namespace
}  // namespace yomika::harness::test
