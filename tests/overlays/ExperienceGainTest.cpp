#include <algorithm>
#include <string>

#include "OverlayFixture.h"
#include "engine/nodes/ProgressBar.h"
#include "game/kit/OriginalAnimation.h"
#include "game/model/SavedKeys.h"
#include "game/model/StatusCalcService.h"

namespace overlaytest {
namespace {

using yomika::OriginalAnimation;
namespace saved = yomika::saved;

class ExperienceGainTest : public OverlayTest {
protected:
    // A stand-in for the main scene with the experience bar at its slot.
    engine::ProgressBar& makeScene() {
        mainScene_ = engine::Layer::create();
        scene_->addChild(mainScene_, 1, 1);
        OriginalAnimation::ExeGaugeInitAnimation(*mainScene_);
        auto* bar = dynamic_cast<engine::ProgressBar*>(mainScene_->childByTag(25));
        EXPECT_NE(bar, nullptr);
        return *bar;
    }
    engine::RefPtr<engine::Layer> mainScene_;
};

TEST_F(ExperienceGainTest, BarIsMadeAtTheSavedExperience) {
    saved::set(saved::exe, 42);
    engine::ProgressBar& bar = makeScene();
    EXPECT_EQ(bar.zOrder(), 52);
    EXPECT_EQ(bar.midpoint().x, 0);
    EXPECT_EQ(bar.midpoint().y, 0);
    EXPECT_EQ(bar.barChangeRate().x, 1);
    EXPECT_EQ(bar.barChangeRate().y, 0);
    EXPECT_FLOAT_EQ(bar.position().x, 0.8f * 640);
    EXPECT_FLOAT_EQ(bar.position().y, 0.8f * 960);
    frames(2);
    EXPECT_FLOAT_EQ(bar.percentage(), 42);
    seconds(1.1f);

    OriginalAnimation::ExeGaugeZeroInitAnimation(*mainScene_);
    frames(2);
    EXPECT_FLOAT_EQ(bar.percentage(), 0);
    EXPECT_EQ(saved::get(saved::exe), 42);  // only the bar goes back to zero
}

TEST_F(ExperienceGainTest, MissingBarPictureLeavesTheBarOut) {
    std::filesystem::remove(folder_ / "exegauge_100.png");
    auto layer = engine::Layer::create();
    OriginalAnimation::ExeGaugeInitAnimation(*layer);
    EXPECT_EQ(layer->childByTag(25), nullptr);
    // A gain without a bar still stores the experience.
    saved::set(saved::exeContent, 10);
    OriginalAnimation::ExeGauge2Animation(*layer);
    EXPECT_EQ(saved::get(saved::exeContent), 11);
    EXPECT_EQ(saved::get(saved::exe), 18);
}

// The fixed gains (1 for a creature, 2 for a special creature) against the level tables,
// with the cap at the table's value and percentages truncated, not rounded.
struct GainCase {
    const char* name;
    void (*animation)(engine::Node&);
    int level;
    int oldPoints;
    int newPoints;
    int oldPercent;
    int newPercent;
};

class FixedGainTest : public ExperienceGainTest, public ::testing::WithParamInterface<GainCase> {};

TEST_P(FixedGainTest, StoresAtOnceAndMovesTheBarAfterTwoSeconds) {
    const GainCase& c = GetParam();
    saved::set(saved::level, c.level);
    saved::set(saved::exeContent, c.oldPoints);
    saved::set(saved::exe, c.oldPercent);
    engine::ProgressBar& bar = makeScene();
    frames(70);  // the bar shows the start value

    c.animation(*mainScene_);
    EXPECT_EQ(saved::get(saved::exeContent), c.newPoints);
    EXPECT_EQ(saved::get(saved::exe), c.newPercent);

    seconds(1.9f);
    // The bar itself shows 0 to 100.
    const float shownOld = std::clamp(static_cast<float>(c.oldPercent), 0.0f, 100.0f);
    EXPECT_FLOAT_EQ(bar.percentage(), shownOld);
    seconds(0.2f);
    EXPECT_GE(bar.percentage(), shownOld);
    EXPECT_LT(bar.percentage(), static_cast<float>(c.newPercent) + 0.001f);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(bar.percentage(), static_cast<float>(c.newPercent));
    EXPECT_EQ(bar.numberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedGainTest,
    ::testing::Values(
        // 40/60 is 66.7: truncated to 66; 42/60 is exactly 70.
        GainCase{"eventGainTruncates", OriginalAnimation::ExeGaugeEvent1Animation, 1, 40, 42, 66,
                 70},
        // 20/60 is 33.3; 21/60 is 35.
        GainCase{"creatureGain", OriginalAnimation::ExeGauge2Animation, 1, 20, 21, 33, 35},
        // The last point of level 1 fills the bar.
        GainCase{"creatureGainFills", OriginalAnimation::ExeGauge2Animation, 1, 59, 60, 98, 100},
        // Capped at the table: 64 + 2 is 65 on the table of 65 (a level past 15).
        GainCase{"eventGainCapped", OriginalAnimation::ExeGaugeEvent1Animation, 16, 64, 65, 98,
                 100},
        GainCase{"eventGainUnderCap", OriginalAnimation::ExeGaugeEvent1Animation, 16, 60, 62, 92,
                 95},
        // A value set out of range by hand is brought back to the table.
        GainCase{"hugeOldValue", OriginalAnimation::ExeGauge2Animation, 1, 2147483647, 60,
                 2147483647, 100},
        // A full bar stays full.
        GainCase{"alreadyFull", OriginalAnimation::ExeGauge2Animation, 2, 200, 200, 100, 100}),
    [](const auto& info) { return std::string(info.param.name); });

// Every point count of every level whose percentage a floating-point division reads one low
// (58 of 200 is 0.29, which times 100 is 28.999...): the gain that reaches it stores and shows
// the exact whole percentage.
TEST_F(ExperienceGainTest, EveryPercentageIsTheExactWholeShareOfTheTable) {
    struct Reading {
        int level;
        int points;
        int percent;
    };
    static constexpr Reading kReadings[] = {
        {2, 58, 29},   {2, 114, 57},  {2, 116, 58},  {3, 87, 29},   {3, 171, 57},  {3, 174, 58},
        {4, 116, 29},  {4, 228, 57},  {4, 232, 58},  {5, 145, 29},  {5, 285, 57},  {5, 290, 58},
        {6, 174, 29},  {6, 342, 57},  {6, 348, 58},  {7, 435, 58},  {8, 261, 29},  {8, 513, 57},
        {8, 522, 58},  {9, 290, 29},  {9, 570, 57},  {9, 580, 58},  {10, 319, 29}, {10, 627, 57},
        {10, 638, 58}, {11, 348, 29}, {11, 684, 57}, {11, 696, 58}, {12, 377, 29}, {12, 741, 57},
        {12, 754, 58}, {13, 406, 29}, {13, 798, 57}, {13, 812, 58}, {14, 435, 29}, {14, 855, 57},
        {14, 870, 58}, {15, 464, 29}, {15, 912, 57}, {15, 928, 58},
    };
    engine::ProgressBar& bar = makeScene();
    for (const Reading& r : kReadings) {
        SCOPED_TRACE(std::to_string(r.points) + " points at level " + std::to_string(r.level));
        saved::set(saved::level, r.level);
        saved::set(saved::exeContent, r.points - 1);
        OriginalAnimation::ExeGauge2Animation(*mainScene_);
        EXPECT_EQ(saved::get(saved::exe), r.percent);
        seconds(2.6f);
        EXPECT_FLOAT_EQ(bar.percentage(), static_cast<float>(r.percent));
    }
}

TEST_F(ExperienceGainTest, CareGainMovesTheBarAtOnceOverTwoSeconds) {
    saved::set(saved::level, 2);  // table 200
    saved::set(saved::exeContent, 30);
    saved::set(saved::exe, 15);
    saved::set(saved::dollGauge, 50);  // a neglected doll gives six times the experience
    const int gain = yomika::StatusCalcService::create()->exeCalc();  // same second, same draw
    ASSERT_GE(gain, 120);
    ASSERT_LE(gain, 174);
    engine::ProgressBar& bar = makeScene();
    frames(70);

    OriginalAnimation::ExeGaugeAnimation(*mainScene_);
    const int newPoints = std::min(30 + gain, 200);
    const int newPercent = newPoints * 100 / 200;
    EXPECT_EQ(saved::get(saved::exeContent), newPoints);
    EXPECT_EQ(saved::get(saved::exe), newPercent);

    seconds(1.0f);
    EXPECT_GT(bar.percentage(), 15.0f);
    EXPECT_LT(bar.percentage(), static_cast<float>(newPercent));
    seconds(1.1f);
    EXPECT_FLOAT_EQ(bar.percentage(), static_cast<float>(newPercent));
}

TEST_F(ExperienceGainTest, HelpCallGainIsCappedAtTheLevelsTable) {
    saved::set(saved::level, 1);  // table 60; a help call gives at least 120
    saved::set(saved::exeContent, 5);
    engine::ProgressBar& bar = makeScene();
    frames(70);
    OriginalAnimation::ExeGauge3Animation(*mainScene_);
    EXPECT_EQ(saved::get(saved::exeContent), 60);
    EXPECT_EQ(saved::get(saved::exe), 100);
    seconds(2.6f);
    EXPECT_FLOAT_EQ(bar.percentage(), 100);
}

}  // namespace
}  // namespace overlaytest
