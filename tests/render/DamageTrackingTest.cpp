// Drawing only what changed must give the screen exactly what drawing everything gives: each
// scene runs a few frames, and after each the screen is compared byte for byte with the same
// frame drawn in full, nothing left out, into an offscreen target.
#include <optional>
#include <string>

#include "RenderFixture.h"
#include "tests/support/DamageScenes.h"

namespace rendertest {
namespace {

using engine::RefPtr;
using engine::Sprite;
using Presentation = engine::GlRenderer::Presentation;

class DamageTrackingTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        yomika::test::writeDamagePictures(folder_);
        kit_.emplace(*director_, engine::Size{kWidth, kHeight});
        kit_->scene = scene_;
    }

    void TearDown() override {
        kit_.reset();
        RenderTest::TearDown();
    }

    ::testing::AssertionResult screenIsFullDrawing() {
        return yomika::test::screenIsFullDrawing(*renderer_, kWidth, kHeight, folder_ / "full.png");
    }

    std::optional<yomika::test::SceneKit> kit_;
};

TEST_F(DamageTrackingTest, EveryFrameEqualsTheSameFrameDrawnInFull) {
    for (const Presentation presentation : {Presentation::kept, Presentation::canvas}) {
        for (const yomika::test::DamageScene& scene : yomika::test::damageScenes()) {
            SCOPED_TRACE(std::string(scene.name) +
                         (presentation == Presentation::kept ? " (kept)" : " (canvas)"));
            renderer_->setPresentation(presentation);
            yomika::test::playDamageScene(*kit_, *renderer_, scene, [&](int i) {
                EXPECT_TRUE(screenIsFullDrawing()) << "frame " << i;
            });
        }
    }
}

// What a covering picture hides is neither drawn nor looked at: creatures wandering under the
// dark room leave the screen still.
TEST_F(DamageTrackingTest, ChangesUnderACoveringPictureDrawNothing) {
    RefPtr<Sprite> hidden = kit_->add("creature.png", 10, 10, -1);
    RefPtr<engine::ClippingNode> cover = kit_->addCover("dark.png", 40, 70, 0);
    drawFrame();
    drawFrame();
    ASSERT_FALSE(renderer_->lastFrameRedrawn());
    hidden->setPosition(14, 12);
    drawFrame();
    EXPECT_FALSE(renderer_->lastFrameRedrawn());
    // Nor under a panel that is opaque inside its clear edge.
    RefPtr<Sprite> panel = kit_->add("menu.png", 32, 48, 1);
    RefPtr<Sprite> under = kit_->add("creature.png", 30, 40, 0);
    drawFrame();
    under->setPosition(34, 44);
    drawFrame();
    EXPECT_FALSE(renderer_->lastFrameRedrawn());
    EXPECT_TRUE(screenIsFullDrawing());
    panel->removeFromParent();
    drawFrame();
    // Into the hole it shows.
    hidden->setPosition(40, 70);
    drawFrame();
    EXPECT_TRUE(renderer_->lastFrameRedrawn());
    EXPECT_LT(renderer_->pixelsDrawnLastFrame(), kWidth * kHeight / 2);
    EXPECT_TRUE(screenIsFullDrawing());
}

}  // namespace
}  // namespace rendertest
