#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "RenderFixture.h"
#include "engine/media/FontCache.h"
#include "game/overlays/LabelAttributedBMFont.h"
#include "tests/support/BuiltResources.h"

namespace rendertest {
namespace {

using engine::RefPtr;
using yomika::LabelAttributedBMFont;

bool white(Pixel p) {
    return p.r > 150 && p.g > 150 && p.b > 150;
}
bool red(Pixel p) {
    return p.r > 120 && p.g < 80 && p.b < 80;
}
bool lit(Pixel p) {
    return std::max({p.r, p.g, p.b}) > 60;
}

// The typewriter label drawn with the font the game ships: 32-pixel glyphs at half size, two
// lines of two, the keyword 霊障 in red across the line break.
class TypewriterRevealTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        yomika::test::linkFonts(folder_);
        label_ =
            LabelAttributedBMFont::create("あ霊\n障い", LabelAttributedBMFont::kDefaultFontFile);
        ASSERT_TRUE(label_);
        ASSERT_EQ(label_->glyphSprites().size(), 4u);
        label_->addKeyWord("霊障", {255, 0, 0}, 1.0f);
        label_->setDispCycle(1);
        label_->setScale(0.5f);
        label_->setPosition(kWidth / 2.0f, kHeight / 2.0f);
        scene_->addChild(label_);
    }
    void TearDown() override {
        label_.reset();
        engine::fontCache().clear();
        RenderTest::TearDown();
    }

    // Window pixels of glyph i's cell that pass `test`.
    int count(std::size_t i, bool (*test)(Pixel)) {
        const engine::Sprite* glyph = label_->glyphSprites()[i];
        const engine::Affine toWorld = label_->nodeToWorldTransform();
        const engine::Rect box = glyph->boundingBox();
        const engine::Vec2 a = toWorld.apply(box.origin);
        const engine::Vec2 b =
            toWorld.apply(box.origin + engine::Vec2{box.size.width, box.size.height});
        return countPixels(static_cast<int>(std::min(a.x, b.x)),
                           static_cast<int>(std::min(a.y, b.y)),
                           static_cast<int>(std::max(a.x, b.x)) + 1,
                           static_cast<int>(std::max(a.y, b.y)) + 1, test);
    }

    RefPtr<LabelAttributedBMFont> label_;
};

TEST_F(TypewriterRevealTest, HalfWayShowsTheFirstLineWithItsKeywordInRed) {
    // Every frame advances: nothing, one glyph, then two.
    for (int i = 0; i < 3; ++i)
        drawFrame();
    ASSERT_TRUE(label_->glyphSprites()[1]->isVisible());
    ASSERT_FALSE(label_->glyphSprites()[2]->isVisible());
    EXPECT_EQ(label_->getVisibleString(), "あ霊");

    EXPECT_GT(count(0, white), 10);  // あ
    EXPECT_EQ(count(0, red), 0);
    EXPECT_GT(count(1, red), 10);  // 霊
    EXPECT_EQ(count(1, white), 0);
    EXPECT_EQ(count(2, lit), 0);  // 障 and い are still to come
    EXPECT_EQ(count(3, lit), 0);
    // The first line sits above the second.
    EXPECT_GT(label_->glyphSprites()[0]->position().y, label_->glyphSprites()[2]->position().y);

    for (int i = 0; i < 3; ++i)
        drawFrame();
    EXPECT_TRUE(label_->getIsAllCharDisplayed());
    EXPECT_GT(count(2, red), 10);  // the keyword goes on past the line break
    EXPECT_GT(count(3, white), 10);
}

}  // namespace
}  // namespace rendertest
