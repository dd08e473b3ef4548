/*
 * Checks how a doll's care need, her place on the screen and her hair sprites follow from the
 * saved state, the level, the distance and the hair stage. The placement functions are static and
 * return plain data, compared value by value; the other checks write the saved dollState or change
 * nodes, which are read back afterwards. Input also travels through the saved keys, so a test that
 * depends on a given level or state saves it before the call. The hair sprite tests add a scene of
 * four hidden sprites and a temporary folder of pictures.
 */
#include <fstream>

#include "engine/files/FileLookup.h"
#include "engine/media/TextureCache.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "game/model/DollCheckService.h"
#include "game/model/SavedKeys.h"
#include "tests/model/ModelFixture.h"

namespace modeltest {
namespace {

namespace saved = yomika::saved;
using yomika::DollCheckService;
using yomika::HairPlacement;

class DollCheckTest : public ModelTest {
protected:
    // GoogleTest builds a new fixture object for each test, so the service is new each time as
    // well.
    engine::RefPtr<DollCheckService> check = DollCheckService::create();
};

// A need is drawn only from state 0 or 4, and only at a gauge of 95 or less; states 1 to 3 stay as
// they are whatever the gauge.
TEST_F(DollCheckTest, StatusCheckGivesANeedOnlyFromCalmOrEndingStates) {
    struct Case {
        int state;
        int gauge;
        bool changes;
    };
    // The pairs 96 and 95, then 71 and 70, sit on either side of the two limits, so moving a limit
    // by one fails a case.
    const Case cases[] = {{0, 96, false}, {0, 100, false}, {4, 96, false}, {0, 95, true},
                          {4, 80, true},  {0, 71, true},   {0, 70, true},  {4, 0, true},
                          {1, 0, false},  {2, 50, false},  {3, 80, false}, {2, 95, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " gauge " << c.gauge);
        // The draw depends on the clock, so sixty successive seconds try many draws for each case.
        for (int i = 0; i < 60; ++i) {
            clock_.set(kStart + i);
            // Saved again on every pass, because the check before may have replaced it with a
            // need, from which no new one is drawn.
            saved::set(saved::dollState, c.state);
            check->dollStatusCheck(c.gauge);
            const long r = drawAt(clock_.now());
            // The expected need repeats the draw for the same second. With r = 5, a gauge of 80
            // gives 5 % 2 + 1 = 2, and a gauge of 70 gives 5 % 3 + 1 = 3.
            const int expected = !c.changes     ? c.state
                                 : c.gauge > 70 ? static_cast<int>(r % 2 + 1)
                                                : static_cast<int>(r % 3 + 1);
            ASSERT_EQ(saved::get(saved::dollState), expected);
        }
    }
}

TEST_F(DollCheckTest, OnlyAGaugeOf70OrLessCanAskForBoth) {
    std::set<int> at71, at70;
    for (int i = 0; i < 200; ++i) {
        clock_.set(kStart + i);
        saved::set(saved::dollState, 0);
        check->dollStatusCheck(71);
        at71.insert(saved::get(saved::dollState));
        // Without this reset the need drawn at 71 would still stand and the check at 70 would
        // change nothing.
        saved::set(saved::dollState, 0);
        check->dollStatusCheck(70);
        at70.insert(saved::get(saved::dollState));
    }
    // Equal sets demand two things: no 3 ever came up at 71, and each possible need came up at
    // least once in the 200 seconds.
    EXPECT_EQ(at71, (std::set<int>{1, 2}));
    EXPECT_EQ(at70, (std::set<int>{1, 2, 3}));
}

TEST_F(DollCheckTest, DollPlacementByDistanceAndLevel) {
    struct Case {
        int distance;
        int level;
        std::optional<float> scale;
        engine::Vec2 position;
    };
    // Level 11 has heights of its own at distances 1, 3 and 4; at 2 and 5 it shares those of the
    // other levels. An empty scale means that the distance sets none.
    const Case cases[] = {{1, 11, std::nullopt, {0.5f, 0.45f}}, {1, 3, std::nullopt, {0.5f, 0.5f}},
                          {2, 11, 1.5f, {0.5f, 0.47f}},         {2, 1, 1.5f, {0.5f, 0.47f}},
                          {3, 11, 2.3f, {0.5f, 0.5f}},          {3, 7, 2.3f, {0.5f, 0.4f}},
                          {4, 11, 3.4f, {0.5f, 0.5f}},          {4, 15, 3.4f, {0.5f, 0.3f}},
                          {5, 11, std::nullopt, {0.5f, 0.5f}},  {5, 2, std::nullopt, {0.5f, 0.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " at level " << c.level);
        const auto p = DollCheckService::dollPlacement(c.distance, c.level);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->scale, c.scale);
        EXPECT_EQ(p->position, c.position);
    }
    // Distances run from 1 to 5; just outside them there is no placement at all.
    EXPECT_FALSE(DollCheckService::dollPlacement(0, 1));
    EXPECT_FALSE(DollCheckService::dollPlacement(6, 1));
}

TEST_F(DollCheckTest, DistanceCheckMovesTheGivenSprite) {
    auto doll = engine::Node::create();
    // A scale and position that no placement uses, so a value left alone can be told from one that
    // was set.
    doll->setScale(1.2f);
    doll->setPosition(1, 1);
    saved::set(saved::level, 11);
    check->dollDistanceCheck(1, *doll, {640, 1136});
    EXPECT_FLOAT_EQ(doll->scaleX(), 1.2f);  // unchanged at distance 1
    // Placements are fractions of the size passed in: 0.45 of 1136 is 511.2.
    EXPECT_FLOAT_EQ(doll->position().y, 0.45f * 1136);
    saved::set(saved::level, 4);
    check->dollDistanceCheck(4, *doll, {640, 1136});
    EXPECT_FLOAT_EQ(doll->scaleX(), 3.4f);
    EXPECT_FLOAT_EQ(doll->position().x, 320);
    EXPECT_FLOAT_EQ(doll->position().y, 0.3f * 1136);
    // A distance without a placement leaves the node where the last call put it.
    check->dollDistanceCheck(9, *doll, {640, 1136});
    EXPECT_FLOAT_EQ(doll->position().y, 0.3f * 1136);
}

// Keeps the order of the placements, so the comparisons below also fix which piece comes first.
std::vector<std::string> pictures(const std::vector<HairPlacement>& placements) {
    std::vector<std::string> names;
    for (const auto& p : placements)
        names.emplace_back(p.picture);
    return names;
}

// Stage n gives n pieces, starting with picture hair2, and stage 5 gives the same four as stage 4.
// The level picks the doll in the picture name: 1 and 3 use dool1, 7 uses dool7, 11 uses dool11.
TEST_F(DollCheckTest, HairPlacementsShowOnePiecePerStageUpToFour) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(pictures(DollCheckService::hairPlacements(0, 1)), Names{});
    EXPECT_EQ(pictures(DollCheckService::hairPlacements(1, 1)), Names{"dool1_hair2.png"});
    const Names four{"dool1_hair2.png", "dool1_hair3.png", "dool1_hair4.png", "dool1_hair5.png"};
    EXPECT_EQ(pictures(DollCheckService::hairPlacements(4, 3)), four);
    EXPECT_EQ(pictures(DollCheckService::hairPlacements(5, 3)), four);
    EXPECT_EQ(pictures(DollCheckService::hairPlacements(2, 7)),
              (Names{"dool7_hair2.png", "dool7_hair3.png"}));

    const auto eleven = DollCheckService::hairPlacements(4, 11);
    ASSERT_EQ(eleven.size(), 4u);
    // Tags count up from 7, so index 1 is tag 8 and index 3 is tag 10.
    EXPECT_EQ(eleven[1].tag, 8);
    EXPECT_EQ(eleven[1].picture, "dool11_hair3.png");
    EXPECT_EQ(eleven[1].position, (engine::Vec2{0.5f, 0.42f}));
    EXPECT_EQ(eleven[1].scale, 0.85f);
    EXPECT_EQ(eleven[0].scale, std::nullopt);
    EXPECT_EQ(eleven[3].position, (engine::Vec2{0.49f, 0.32f}));
    EXPECT_EQ(DollCheckService::hairPlacements(2, 7)[1].position, (engine::Vec2{0.52f, 0.55f}));
    EXPECT_EQ(DollCheckService::hairPlacements(4, 1)[3].tag, 10);
}

TEST_F(DollCheckTest, CloseHairIsLargerAndHangsLower) {
    // Only stages 1 to 3 have close hair. Stage 4 gives an empty list here, although
    // hairPlacements gives four pieces for it.
    EXPECT_TRUE(DollCheckService::closeHairPlacements(0, 1).empty());
    EXPECT_TRUE(DollCheckService::closeHairPlacements(4, 1).empty());
    EXPECT_TRUE(DollCheckService::closeHairPlacements(5, 1).empty());
    struct Case {
        int stage;
        int level;
        std::size_t pieces;
        float scale;
        engine::Vec2 last;
    };
    // The scale follows the stage and is shared by all its pieces: 1.5, 2.3 and 3.4, the same as
    // the doll's own at distances 2, 3 and 4. The level moves the pieces without resizing them.
    const Case cases[] = {{1, 1, 1, 1.5f, {0.5f, 0.54f}},  {2, 1, 2, 2.3f, {0.52f, 0.45f}},
                          {2, 7, 2, 2.3f, {0.52f, 0.5f}},  {2, 11, 2, 2.3f, {0.51f, 0.37f}},
                          {3, 1, 3, 3.4f, {0.47f, 0.22f}}, {3, 7, 3, 3.4f, {0.49f, 0.22f}},
                          {3, 11, 3, 3.4f, {0.45f, 0.12f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " level " << c.level);
        const auto placements = DollCheckService::closeHairPlacements(c.stage, c.level);
        ASSERT_EQ(placements.size(), c.pieces);
        for (std::size_t i = 0; i < placements.size(); ++i) {
            EXPECT_EQ(placements[i].tag, static_cast<int>(7 + i));
            EXPECT_EQ(placements[i].scale, c.scale);
        }
        EXPECT_EQ(placements.back().position, c.last);
    }
    EXPECT_EQ(DollCheckService::closeHairPlacements(3, 11)[1].position,
              (engine::Vec2{0.51f, 0.33f}));
    EXPECT_EQ(DollCheckService::closeHairPlacements(3, 11)[2].picture, "dool11_hair4.png");
}

// The hair sprites of a scene, with pictures found in a folder of tiny PNG files.
class HairSpritesTest : public DollCheckTest {
protected:
    void SetUp() override {
        DollCheckTest::SetUp();
        // mkdtemp writes the final name over the X's, so the pattern has to be a writable string,
        // and folder_ is taken from it only afterwards.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "yomika-hair-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        for (const char* doll : {"dool1", "dool7", "dool11"}) {
            for (int n = 1; n <= 5; ++n)
                writePng(std::string(doll) + "_hair" + std::to_string(n) + ".png");
        }
        files_.addFolder(folder_);
        // Points the shared services at a member of this fixture, before the first load below,
        // which gives a picture name without a folder.
        engine::services().files = &files_;
        scene_ = engine::Node::create();
        for (int tag = 7; tag <= 10; ++tag) {
            // The expected placements start at hair2, so a sprite still showing hair1 was not
            // given a new picture.
            auto texture = textures_.load("dool1_hair1.png");
            ASSERT_TRUE(texture);
            auto sprite = engine::Sprite::createWithTexture(texture);
            // Hidden at first, so a sprite found visible was shown by the check.
            sprite->setVisible(false);
            scene_->addChild(sprite, 0, tag);
        }
    }
    void TearDown() override {
        // The services outlive this fixture, so the pointer is cleared before files_ is destroyed.
        engine::services().files = nullptr;
        std::filesystem::remove_all(folder_);
        DollCheckTest::TearDown();
    }
    // The chunks of an 8 x 4 picture, whole as a sprite asks for (its pixels are never
    // decoded here): the header chunk and the end chunk, their check values left at zero.
    void writePng(const std::string& name) {
        const unsigned char png[45] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                       'I',  'H', 'D', 'R', 0,    0,    0,    8,    0, 0, 0, 4,
                                       8,    6,   0,   0,   0,    0,    0,    0,    0, 0, 0, 0,
                                       0,    'I', 'E', 'N', 'D',  0,    0,    0,    0};
        std::ofstream(folder_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png), sizeof png);
    }
    // The cast is unchecked and relies on tags 7 to 10 holding sprites only. A removed tag gives
    // null, which a test must not dereference.
    engine::Sprite* hair(int tag) { return static_cast<engine::Sprite*>(scene_->childByTag(tag)); }

    std::filesystem::path folder_;
    engine::FileLookup files_;
    engine::TextureCache textures_;
    engine::RefPtr<engine::Node> scene_;
};

TEST_F(HairSpritesTest, HairLengthCheckShowsAndPlacesThePieces) {
    saved::set(saved::level, 11);
    // With a height of 1000 the positions read straight from the fractions: 0.42 becomes 420.
    check->dollHairLengthCheck(*scene_, 2, {640, 1000}, textures_);
    EXPECT_TRUE(hair(7)->isVisible());
    EXPECT_TRUE(hair(8)->isVisible());
    EXPECT_FALSE(hair(9)->isVisible());
    EXPECT_FALSE(hair(10)->isVisible());
    EXPECT_EQ(hair(8)->pictureName(), "dool11_hair3.png");
    EXPECT_FLOAT_EQ(hair(8)->scaleX(), 0.85f);
    EXPECT_FLOAT_EQ(hair(8)->position().x, 320);
    EXPECT_FLOAT_EQ(hair(8)->position().y, 420);
    EXPECT_FLOAT_EQ(hair(7)->scaleX(), 1);
}

TEST_F(HairSpritesTest, CloseHairCheckEnlargesAndStage4ShowsNothing) {
    // Stage 4 runs first, while every sprite is still hidden, so it proves that none is shown.
    check->dollhairLengthCheckForDistance(*scene_, 4, {640, 1000}, textures_);
    for (int tag = 7; tag <= 10; ++tag)
        EXPECT_FALSE(hair(tag)->isVisible()) << tag;
    check->dollhairLengthCheckForDistance(*scene_, 3, {640, 1000}, textures_);
    for (int tag = 7; tag <= 9; ++tag) {
        EXPECT_TRUE(hair(tag)->isVisible()) << tag;
        EXPECT_FLOAT_EQ(hair(tag)->scaleX(), 3.4f) << tag;
    }
    EXPECT_FALSE(hair(10)->isVisible());
    EXPECT_EQ(hair(9)->pictureName(), "dool1_hair4.png");
    EXPECT_FLOAT_EQ(hair(9)->position().y, 220);
}

TEST_F(HairSpritesTest, AMissingSpriteOrPictureIsSkipped) {
    // Stage 3 needs tags 7, 8 and 9. The first now lacks its picture and the second its sprite, so
    // the third shows that the check carries on past both.
    scene_->removeChildByTag(8);
    std::filesystem::remove(folder_ / "dool7_hair2.png");
    saved::set(saved::level, 7);
    // Keeps whatever the check writes to stderr out of the test output; the captured text is
    // dropped.
    testing::internal::CaptureStderr();
    check->dollHairLengthCheck(*scene_, 3, {640, 1000}, textures_);
    testing::internal::GetCapturedStderr();
    // The piece is still shown when its picture cannot be loaded.
    EXPECT_TRUE(hair(7)->isVisible());
    EXPECT_EQ(hair(7)->pictureName(), "dool1_hair1.png");  // kept its picture
    EXPECT_EQ(hair(9)->pictureName(), "dool7_hair4.png");
}

}  // namespace
}  // namespace modeltest
