// The main scene as it stands when it is built: members, the HUD and the room.
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "tests/main/MainSceneFixture.h"
#include "tests/support/CaseNames.h"

namespace maintest {
namespace {

using yomika::MainGameScene;
namespace slot = yomika::slot;

// The picture inside a full-screen curse picture, or "" when the node is not one.
std::string cursePicture(engine::Node* node) {
    // A dynamic_cast of a null pointer gives null, so an absent node, a node of another kind and a
    // clip without children end alike as "". Comparing that with a picture name then fails the
    // test without a crash.
    auto* clip = dynamic_cast<engine::ClippingNode*>(node);
    if (!clip || clip->children().empty()) return "";
    // The first child is the one examined. The stencil is held apart from it and has to be read
    // through stencil().
    auto* sprite = dynamic_cast<engine::Sprite*>(clip->children().front().get());
    return sprite ? sprite->pictureName() : "";
}

std::string pictureOf(engine::Node* node) {
    // The marker text keeps a missing or wrong node apart from a sprite whose picture name is
    // empty, and it shows up readably in a failure message.
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    return sprite ? sprite->pictureName() : "(no sprite)";
}

// Nothing is saved before launch(), so the values here are the game's own starting values.
TEST_F(MainSceneTest, FirstSceneAfterFirstLaunch) {
    launch();
    // Before the first frame: a new player's scene.
    const Json game = dumpGame();
    EXPECT_FALSE(game["isMember"].boolean);
    EXPECT_TRUE(game["openingPending"].boolean);
    // The failing step number goes into the message, since the loop would otherwise report the
    // same source line for each of the nine steps.
    for (int n = 2; n <= 10; ++n)
        EXPECT_TRUE(game["tutorialStep" + std::to_string(n)].boolean) << n;
    for (int n = 2; n <= 12; ++n)
        EXPECT_FALSE(game["mission" + std::to_string(n) + "Active"].boolean);
    EXPECT_EQ(game["creatureCount"].number, 24);
    EXPECT_EQ(game["mission6Step"].number, 1);
    // Each kind of tag starts 10000 above the one before, so numbers handed out one by one stay
    // distinct until a kind has used 10000 of them: floor creatures would reach 20000 only after
    // 10000 tags.
    EXPECT_EQ(game["nextFloorCreatureTag"].number, 10000);
    EXPECT_EQ(game["nextBackCreatureTag"].number, 20000);
    EXPECT_EQ(game["nextWallCreatureTag"].number, 30000);
    EXPECT_EQ(game["nextCreatureEffectTag"].number, 40000);
    EXPECT_EQ(game["creatureTags"].type, Json::Type::array);
    EXPECT_EQ(game["creatureEffectTags"].type, Json::Type::object);
    EXPECT_EQ(game["creatureSheetFloor"].string, "blackcreature1.png");
    EXPECT_EQ(game["creatureSheetWall"].string, "blackcreature3.png");
    // An ASSERT, because the next line reads index 2 and needs three entries.
    ASSERT_EQ(game["variantCreatureSheets"].array.size(), 3u);
    EXPECT_EQ(game["variantCreatureSheets"][2].string, "hikagemonocleature3.png");
    EXPECT_TRUE(game["mission2Item"].isNull());
    // The gauge was last full two hours ago.
    EXPECT_FLOAT_EQ(static_cast<float>(game["secondsSinceStatus"].number), 7200);

    // The head-up display of gauge 80, level 1, no experience.
    EXPECT_EQ(labelText(slot::grudgeLabel.tag), "20％");
    EXPECT_EQ(labelText(slot::levelLabel.tag), "お世話レベル：1");
    EXPECT_EQ(labelText(slot::nextLevelLabel.tag), "次のレベルまで　後100％");
    engine::Node* meter = node(slot::careMeter.tag);
    ASSERT_NE(meter, nullptr);
    // Positions are divided by the window size, which makes the expected values fractions of the
    // window. The meter slides with the gauge: 0.92 here at 80, against 1.1 for the full gauge in
    // ReturningLaunchWithAFullGauge, so 20 points move it by 0.18 of the width.
    EXPECT_NEAR(meter->position().x / kWidth, 0.92, 1e-5);
    EXPECT_NEAR(meter->position().y / kHeight, 0.85, 1e-5);
    EXPECT_EQ(meter->opacity(), 160);
    EXPECT_EQ(meter->zOrder(), slot::careMeter.z);
    auto* bar = dynamic_cast<engine::ProgressBar*>(node(slot::expBar.tag));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->zOrder(), slot::expBar.z);

    // The room starts dark, with no doll.
    EXPECT_EQ(cursePicture(node(slot::darkRoom.tag)), "background0.png");
    EXPECT_EQ(node(slot::darkRoom.tag)->zOrder(), slot::darkRoom.z);
    // cursePicture() has covered the picture inside the clip. The cast is repeated here to reach
    // the clip's own settings and its stencil, which is a separate sprite.
    auto* dark = dynamic_cast<engine::ClippingNode*>(node(slot::darkRoom.tag));
    EXPECT_TRUE(dark->isInverted());
    EXPECT_FLOAT_EQ(dark->alphaThreshold(), 0.01f);
    EXPECT_EQ(pictureOf(dark->stencil()), "dollgauge_0.png");
    // Neither node exists yet, which differs from being hidden. Later tests build them by calling
    // makeBackGround1() and makeDoll() on the doll room.
    EXPECT_EQ(node(slot::litRoom.tag), nullptr);
    EXPECT_EQ(node(slot::doll.tag), nullptr);

    // The first frame starts the opening and makes the player a member.
    play("run 0.05\n");
    const Json state = dumpState();
    EXPECT_TRUE(state["member"].boolean);
    EXPECT_EQ(state["dollState"].number, 3);
    EXPECT_FALSE(dumpGame()["openingPending"].boolean);
}

// Positions are checked as fractions of the window or scaled by kWidth and kHeight, so the numbers
// do not depend on the window size chosen by the fixture.
TEST_F(MainSceneTest, HeadUpDisplayLayout) {
    launch();
    // Button k at 0.5 w + m·b, b the first button's width (100 pixels at 640/540 points each).
    const float b = 100.0f * kWidth / 640.0f;
    // The centres lie 1.4 b apart and mirror each other about the middle. As b is 100/640 =
    // 0.15625 of the width, button 1 sits at 0.5 - 2.1 × 0.15625 = 0.171875 of it and button 2 at
    // 0.390625.
    const float offsets[] = {-2.1f, -0.7f, 0.7f, 2.1f};
    for (int k = 1; k <= 4; ++k) {
        auto* menu = dynamic_cast<engine::Menu*>(node(slot::menuButtonTagBase + k));
        ASSERT_NE(menu, nullptr) << k;
        EXPECT_EQ(menu->zOrder(), slot::menuBarZ);
        // Each button is a pair, a live menu and an inactive picture, with one of the two visible.
        // At launch button 1 shows the inactive picture and the other three show the live menu.
        EXPECT_EQ(menu->isVisible(), k != 1) << k;
        ASSERT_EQ(menu->children().size(), 1u);
        // The position belongs to the item inside the menu, not to the menu node.
        const engine::Vec2 at = menu->children().front()->position();
        EXPECT_NEAR(at.x, 0.5f * kWidth + offsets[k - 1] * b, 1e-3) << k;
        EXPECT_NEAR(at.y, 0.17f * kHeight, 1e-3);
        engine::Node* inactive = node(slot::inactiveButtonTagBase + k);
        ASSERT_NE(inactive, nullptr);
        EXPECT_EQ(inactive->isVisible(), k == 1) << k;
        EXPECT_EQ(pictureOf(inactive), "menu" + std::to_string(k) + "n.png");
    }
    // One row for each plain picture; x and y are fractions of the window.
    struct Expected {
        int tag, z;
        const char* picture;
        float x, y;
    };
    const Expected pictures[] = {
        {slot::footer.tag, slot::footer.z, "bg_footer.png", 0.5f, 0.11f},
        {slot::calendar.tag, slot::calendar.z, "calendar1.png", 0.17f, 0.78f},
        {slot::careGaugeFrame.tag, slot::careGaugeFrame.z, "dollgauge.png", 0.8f, 0.85f},
        {slot::expGaugeFrame.tag, slot::expGaugeFrame.z, "exegauge_0.png", 0.8f, 0.8f},
    };
    for (const Expected& e : pictures) {
        engine::Node* n = node(e.tag);
        // A missing node ends the whole test at this row, because the lines below dereference it.
        // The picture name in the message tells which row it was.
        ASSERT_NE(n, nullptr) << e.picture;
        EXPECT_EQ(pictureOf(n), e.picture);
        EXPECT_EQ(n->zOrder(), e.z) << e.picture;
        EXPECT_NEAR(n->position().x / kWidth, e.x, 1e-5) << e.picture;
        EXPECT_NEAR(n->position().y / kHeight, e.y, 1e-5) << e.picture;
    }
    auto* calendar = dynamic_cast<engine::Sprite*>(node(slot::calendar.tag));
    // The unflipped calendar is the normal state. LitRoomTest has the case that flips it, level 6
    // without curse6.
    EXPECT_FALSE(calendar->flipX() || calendar->flipY());

    // Buttons alone in menus at the window origin.
    const std::pair<yomika::SceneSlot, const char*> buttons[] = {
        {slot::lightSwitch, "switch1.png"}, {slot::eventBanner, "hikagemono.png"}};
    for (const auto& [where, picture] : buttons) {
        auto* menu = dynamic_cast<engine::Menu*>(node(where.tag));
        ASSERT_NE(menu, nullptr) << picture;
        EXPECT_EQ(menu->zOrder(), where.z);
        EXPECT_EQ(menu->position().x, 0);
        // A button's picture is the normal sprite of the menu item, one level below the menu, so
        // pictureOf() on the menu itself would find no sprite.
        EXPECT_EQ(
            pictureOf(
                dynamic_cast<engine::MenuItem*>(menu->children().front().get())->normalSprite()),
            picture);
    }

    // Labels: centred on their points, in the HUD font and sizes, the values aligned left and
    // the titles right.
    struct LabelCase {
        int tag;
        float x, y, size;
        engine::TextAlign align;
    };
    const LabelCase labels[] = {
        {slot::grudgeLabel.tag, 0.67f, 0.85f, 11, engine::TextAlign::left},
        {slot::levelLabel.tag, 0.48f, 0.8f, 17, engine::TextAlign::right},
        {slot::nextLevelLabel.tag, 0.77f, 0.8f, 11, engine::TextAlign::left},
    };
    for (const LabelCase& c : labels) {
        auto* label = dynamic_cast<engine::Label*>(node(c.tag));
        ASSERT_NE(label, nullptr) << c.tag;
        EXPECT_EQ(label->zOrder(), 53);
        EXPECT_NEAR(label->position().x / kWidth, c.x, 1e-5) << c.tag;
        EXPECT_NEAR(label->position().y / kHeight, c.y, 1e-5) << c.tag;
        // The anchor stays in the middle whatever the alignment is, so x and y name the centre of
        // the label and not the edge at which its text starts.
        EXPECT_EQ(label->anchorPoint().x, 0.5f) << c.tag;
        // Font sizes grow with the window width: 11 would become 22 at a width of 960.
        EXPECT_FLOAT_EQ(label->fontSize(), c.size * kWidth / 480) << c.tag;
        EXPECT_EQ(label->horizontalAlignment(), c.align) << c.tag;
    }
    // The gauge title has no tag, so node() cannot look it up and the scene's children are
    // searched instead. The count matters because the checks inside the loop never run when no
    // such label exists, and the test would pass without it.
    int untaggedLabels = 0;
    for (const auto& child : scene().children()) {
        auto* label = dynamic_cast<engine::Label*>(child.get());
        if (!label || child->tag() != engine::Node::kNoTag) continue;
        ++untaggedLabels;
        EXPECT_EQ(label->text(), "ヨミカの怨念");
        EXPECT_EQ(label->zOrder(), slot::gaugeTitleZ);
        EXPECT_EQ(label->fontName(), "fonts/ipamp.ttf");
        EXPECT_FLOAT_EQ(label->fontSize(), 17 * kWidth / 480);
    }
    EXPECT_EQ(untaggedLabels, 1);

    // Advertising views through the host, the music and the five creature sheets.
    EXPECT_TRUE(host_->adViews().banner.has_value());
    EXPECT_NEAR(host_->adViews().banner->x, 0.06, 1e-6);
    // The size is asserted first because icons[1] is read next.
    ASSERT_EQ(host_->adViews().icons.size(), 3u);
    EXPECT_NEAR(host_->adViews().icons[1].x, 0.24, 1e-6);
    EXPECT_NEAR(host_->adViews().icons[1].y, 1.0, 1e-6);
    const auto audio = dumpAudio();
    // front() on an empty list is undefined, hence the ASSERT. Reading the front also demands that
    // the music is the first audio call of the launch, ahead of any sound effect.
    ASSERT_FALSE(audio.empty());
    EXPECT_EQ(audio.front()["op"].string, "music");
    EXPECT_EQ(audio.front()["file"].string, "bgm_basic.mp3");
    EXPECT_TRUE(audio.front()["loop"].boolean);
    // The sheets are found by type and counted. Five agrees with the dump in the first test, which
    // names one floor sheet, one wall sheet and three variant sheets.
    int sheets = 0;
    for (const auto& child : scene().children()) {
        if (dynamic_cast<engine::SpriteSheet*>(child.get())) {
            ++sheets;
            EXPECT_EQ(child->zOrder(), slot::creatureSheetZ);
        }
    }
    EXPECT_EQ(sheets, 5);
}

// The saved values are written before launch(), as the scene takes its state from them while it is
// being built.
TEST_F(MainSceneTest, ReturningLaunchWithAFullGauge) {
    setSaved("member", true);
    setSaved("startTime", kStart);
    // Times are set back from kStart. The gauge was full ten seconds ago and still counts as full
    // below, while the 25 seconds since the last login are long enough to gather creatures.
    setSaved("lastDollGaugeMaxTime", kStart - 10);
    setSaved("lastLoginTime", kStart - 25);
    // Three creatures saved plus two gathered give the five expected below. Settings are found by
    // their exact key, so the spelling has to stay as it is.
    setSaved("lastBlackCretureCount", 3);
    // The flags make up four cases: mission 3 and mission 5 have both letter and curse, mission 6
    // has its letter but no curse yet, and mission 7 has neither.
    setSaved("letter3", true);
    setSaved("curse3", true);
    setSaved("letter5", true);
    setSaved("curse5", true);
    setSaved("letter6", true);
    launch();
    EXPECT_EQ(labelText(slot::grudgeLabel.tag), "0％");
    // A full gauge puts the meter at 1.1, beyond the right edge of the window.
    EXPECT_NEAR(node(slot::careMeter.tag)->position().x / kWidth, 1.1, 1e-5);
    const Json game = dumpGame();
    EXPECT_TRUE(game["isMember"].boolean);
    EXPECT_FALSE(game["openingPending"].boolean);
    EXPECT_FALSE(game["tutorialStep2"].boolean);
    // Two creatures gathered in the 25 seconds away.
    EXPECT_EQ(game["creatureCount"].number, 5);
    // A cleared mission 3 can be played again, a cleared mission 5 cannot.
    EXPECT_TRUE(game["mission3Active"].boolean);
    EXPECT_FALSE(game["mission5Active"].boolean);
    EXPECT_TRUE(game["mission6Active"].boolean);
    EXPECT_FALSE(game["mission7Active"].boolean);
    play("run 1\n");
    // The default passed is the opposite of the expected value, so a key that was never stored
    // would fail the check.
    EXPECT_FALSE(runtime_->settings().getBool("tutorialFlag", true));
    EXPECT_EQ(runtime_->settings().getInt("dollState", 0), 0);
}

// One row of LitRoomTest: the saved level and sixth curse, then the background expected and
// whether the calendar is turned over.
struct LitRoomCase {
    int level;
    bool curse6;
    const char* room;
    bool calendarFlipped;
};

// MainSceneTest is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class LitRoomTest : public MainSceneTest, public ::testing::WithParamInterface<LitRoomCase> {};

TEST_P(LitRoomTest, PictureByLevel) {
    const LitRoomCase c = GetParam();
    setSaved("member", true);
    setSaved("level", c.level);
    setSaved("curse6", c.curse6);
    launch();
    // The lit room is built by a direct call, so no tap on the light switch has to be played.
    scene().dollRoom().makeBackGround1();
    EXPECT_EQ(cursePicture(node(slot::litRoom.tag)), c.room);
    EXPECT_EQ(node(slot::litRoom.tag)->zOrder(), slot::litRoom.z);
    auto* calendar = dynamic_cast<engine::Sprite*>(node(slot::calendar.tag));
    ASSERT_NE(calendar, nullptr);
    // Both flips go together, which turns the calendar by half a circle.
    EXPECT_EQ(calendar->flipX(), c.calendarFlipped);
    EXPECT_EQ(calendar->flipY(), c.calendarFlipped);
}

// The rows stand on both sides of the changes: 5 and 6, 12 and 13. Level 6 appears twice because
// curse6 decides between its two backgrounds, and level 12 shows that the picture of level 6 does
// not last until 13.
INSTANTIATE_TEST_SUITE_P(Levels, LitRoomTest,
                         ::testing::Values(LitRoomCase{1, false, "background1.png", false},
                                           LitRoomCase{5, false, "background1.png", false},
                                           LitRoomCase{6, false, "background6.png", true},
                                           LitRoomCase{6, true, "background6a.png", false},
                                           LitRoomCase{12, false, "background1.png", false},
                                           LitRoomCase{13, false, "background13.png", false},
                                           LitRoomCase{15, false, "background15.png", false}),
                         [](const auto& info) {
                             // gtest requires unique test names, and the two rows of level 6 would
                             // clash without the suffix.
                             return "level" + yomika::test::numberName(info.param.level) +
                                    (info.param.curse6 ? "_curse6" : "");
                         });

TEST_F(MainSceneTest, DollPictureByStateAndGauge) {
    setSaved("member", true);
    launch();
    struct Case {
        int level, state, gauge;
        const char* doll;  // a sprite, or a close-up when `closeUp`
        bool closeUp;
    };
    // Level 16 takes the picture of level 15. The last row has state 1 with a full gauge and still
    // gets the plain sprite, so the state alone does not bring the close-up.
    const Case cases[] = {
        {1, 0, 100, "doll1.png", false},       {4, 1, 50, "doll4_100.png", true},
        {4, 3, 50, "doll4_100_100.png", true}, {16, 0, 100, "doll15.png", false},
        {2, 1, 100, "doll2.png", false},
    };
    for (const Case& c : cases) {
        // makeDoll() reads the settings when it is called, so one launch serves all the rows.
        setSaved("level", c.level);
        setSaved("dollState", c.state);
        setSaved("dollGauge", c.gauge);
        // The previous row's doll has to go first, or the lookup by tag could return the old
        // picture.
        scene().removeChildByTag(slot::doll.tag);
        scene().dollRoom().makeDoll();
        engine::Node* doll = node(slot::doll.tag);
        ASSERT_NE(doll, nullptr) << c.doll;
        EXPECT_EQ(doll->zOrder(), slot::doll.z);
        EXPECT_EQ(c.closeUp ? cursePicture(doll) : pictureOf(doll), c.doll);
    }
}

TEST_F(MainSceneTest, HairForAHaircut) {
    setSaved("member", true);
    launch();
    setSaved("dollState", 2);
    setSaved("dollGauge", 50);  // hair stage 4: all four pictures, a counter start of 6
    scene().dollRoom().makeHair();
    // The loop relies on the tags from hair2 to hair5 being consecutive.
    for (int tag = slot::hair2.tag; tag <= slot::hair5.tag; ++tag) {
        ASSERT_NE(node(tag), nullptr) << tag;
        EXPECT_TRUE(node(tag)->isVisible()) << tag;
    }
    EXPECT_EQ(node(slot::hair5.tag)->zOrder(), slot::hair5.z);
    EXPECT_EQ(gameInt("hairCutCount"), 6);

    // Without a need the hair is made hidden and the counter stays.
    scene().care().setHairCutCount(0);
    // The visible hair of the first part is removed so that the lookups below reach the newly made
    // nodes.
    for (int tag = slot::hair2.tag; tag <= slot::hair5.tag; ++tag)
        scene().removeChildByTag(tag);
    setSaved("dollState", 0);
    scene().dollRoom().makeHair();
    for (int tag = slot::hair2.tag; tag <= slot::hair5.tag; ++tag)
        EXPECT_FALSE(node(tag)->isVisible());
    EXPECT_EQ(gameInt("hairCutCount"), 0);
}

TEST_F(MainSceneTest, MissingPicturesAreLeftOut) {
    // The pictures go before launch(), because the scene loads them while it is built.
    // std::filesystem::remove returns false for a file that does not exist, so a misspelt name
    // here would raise no error.
    std::filesystem::remove(folder_ / "resources" / "dollgaugemeter.png");
    std::filesystem::remove(folder_ / "resources" / "menu3.png");
    std::filesystem::remove(folder_ / "resources" / "background0.png");
    launch();
    EXPECT_EQ(node(slot::careMeter.tag), nullptr);
    EXPECT_EQ(node(slot::menuButtonTagBase + 3), nullptr);
    // The inactive button has a picture of its own, menu3n.png, and so remains when menu3.png is
    // gone.
    EXPECT_NE(node(slot::inactiveButtonTagBase + 3), nullptr);
    EXPECT_EQ(node(slot::darkRoom.tag), nullptr);
    // The refreshes that would move or change them skip their step.
    scene().status().makeDollGaugeUpdate2();
    scene().menuBar().makeButtonAllon();
    play("run 1\n");
    EXPECT_NE(node(slot::grudgeLabel.tag), nullptr);
}

}  // namespace
}  // namespace maintest

namespace maintest {
namespace {

TEST_F(MainSceneTest, DumpGameNamesEveryMember) {
    launch();
    const Json game = dumpGame();
    // The names and the size check below together fix the exact set: a dropped member fails has(),
    // an added one fails the count. The 40 names here, nine tutorial steps, tutorialGrewEarly and
    // eleven missions make 61, so a new member in the dump needs an entry here too.
    std::vector<std::string> names = {"creatureSheetFloor",
                                      "creatureSheetWall",
                                      "variantCreatureSheets",
                                      "mission2Item",
                                      "prayCount",
                                      "hairCutCount",
                                      "isMember",
                                      "prayMode",
                                      "scissorsMode",
                                      "creaturesActive",
                                      "levelUpPending",
                                      "lightOn",
                                      "missionCleared",
                                      "openingPending",
                                      "ending1Pending",
                                      "ending2Pending",
                                      "ending3Pending",
                                      "mission2Step",
                                      "mission3Step",
                                      "mission4Taps",
                                      "mission6Step",
                                      "mission9Count",
                                      "mission10Taps",
                                      "mission11Step",
                                      "mission12Step",
                                      "endingStage",
                                      "secondsSinceStatus",
                                      "nextFloorCreatureTag",
                                      "nextBackCreatureTag",
                                      "nextWallCreatureTag",
                                      "creatureCount",
                                      "nextCreatureEffectTag",
                                      "creatureTags",
                                      "removedCreatureTags",
                                      "creatureEffectTags",
                                      "pendingSound",
                                      "pendingBgm",
                                      "specialCreatures",
                                      "touchLocked",
                                      "gaugeTestToggle"};
    for (int n = 2; n <= 10; ++n)
        names.push_back("tutorialStep" + std::to_string(n));
    names.push_back("tutorialGrewEarly");
    for (int n = 2; n <= 12; ++n)
        names.push_back("mission" + std::to_string(n) + "Active");
    for (const std::string& name : names)
        EXPECT_TRUE(game.has(name)) << name;
    EXPECT_EQ(game.object.size(), names.size());

    // Creature bookkeeping shows as lists and a map from creature to aura: a wall creature
    // retired by a light change, then a back one.
    std::filesystem::copy_file(folder_ / "resources" / "lvupeffect.plist",
                               folder_ / "resources" / "blackcreaturepart1a.plist");
    // copy_file without options throws when the target exists, so the copy above needs a folder
    // that has no blackcreaturepart1a.plist yet.
    yomika::Creatures& creatures = scene().creatures();
    creatures.makeBlackCreature1Wall();
    // Retiring has to come between the two creations: the wall creature then lands among the
    // removed tags, while the back creature made afterwards does not.
    creatures.retireCreatures();
    creatures.makeBlackCreature1Back();
    const Json after = dumpGame();
    ASSERT_EQ(after["creatureTags"].array.size(), 2u);
    // Index 1 means that an entry still stands ahead of the back creature after the retirement.
    EXPECT_EQ(after["creatureTags"][1].number, 20000);
    EXPECT_EQ(after["removedCreatureTags"][0].number, 30000);
    // The keys of a JSON object are strings, hence "20000". The wall creature's aura took 40000,
    // so this one gets 40001.
    EXPECT_EQ(after["creatureEffectTags"]["20000"].number, 40001);
}

}  // namespace
}  // namespace maintest
