// What is written on a picture is placed from the picture: where the art's 2:3 window puts
// it, exactly, at 2:3; at the same place on the picture at every other shape; and a text that
// would still leave its picture is moved back in, the picture stretched for one too tall.
#include "OverlayFixture.h"
#include "engine/nodes/Sprite.h"
#include "game/PictureLayout.h"

namespace overlaytest {
namespace {

class PictureLayoutTest : public OverlayTest {
protected:
    engine::RefPtr<engine::Sprite> frameAt(float fx, float fy) {
        auto frame = engine::Sprite::create("novelFrame.png");
        EXPECT_TRUE(frame);
        frame->setPosition(yomika::windowPoint(fx, fy));
        scene_->addChild(frame, 1);
        return frame;
    }
};

TEST_F(PictureLayoutTest, APointOnAPictureKeepsItsPlaceOnItAtEveryShape) {
    for (const float height : {720.0f, 810.0f, 960.0f, 1170.0f, 1260.0f}) {
        SCOPED_TRACE(height);
        startDirector({540, height});
        auto frame = frameAt(0.5f, 0.46f);
        const engine::Vec2 at = yomika::pointOnPicture(frame.get(), {0.19f, 0.365f});
        // At 2:3 (540 × 810) exactly the design point; everywhere the same offset from the
        // picture, in widths.
        if (height == 810.0f) {
            EXPECT_FLOAT_EQ(at.x, 0.19f * 540);
            EXPECT_NEAR(at.y, 0.365f * 810, 1e-3);
        }
        EXPECT_NEAR((at.x - frame->position().x) / 540, 0.19f - 0.5f, 1e-5);
        EXPECT_NEAR((at.y - frame->position().y) / 540, (0.365f - 0.46f) * 1.5f, 1e-5);
    }
    // No picture: the window point.
    const engine::Vec2 loose = yomika::pointOnPicture(nullptr, {0.2f, 0.3f});
    EXPECT_FLOAT_EQ(loose.x, 0.2f * 540);
    EXPECT_FLOAT_EQ(loose.y, 0.3f * 1260);
}

TEST_F(PictureLayoutTest, ATextLeavingItsPictureIsMovedInAndATallOneStretchesThePicture) {
    startDirector({540, 960});
    auto frame = frameAt(0.5f, 0.4f);
    const engine::Rect box = frame->boundingBox();
    const float margin = yomika::textMargin();
    EXPECT_GT(margin, 2.0f);
    const auto text = [&](const char* words, engine::Vec2 at) {
        auto label = engine::Label::create(words, "HGRMB.TTC", yomika::fontSizeFor(20),
                                           {0.9f * box.size.width, 0});
        EXPECT_TRUE(label);
        label->setAnchorPoint({0, 0});
        label->setPosition(at);
        scene_->addChild(label, 2);
        return label;
    };
    const auto linesOf = [](engine::Label& label) {
        return label.nodeToParentTransform().applyToRect(label.textExtent());
    };

    // Inside already: left where it is.
    auto inside = text("一行", {box.minX() + 10, box.minY() + 10});
    yomika::keepTextInside(*inside, *frame);
    EXPECT_FLOAT_EQ(inside->position().x, box.minX() + 10);
    EXPECT_FLOAT_EQ(inside->position().y, box.minY() + 10);

    // Below its bottom edge: brought up to the margin; over the top: brought down.
    auto low = text("一行\n二行", {box.minX() + 10, box.minY() - 30});
    yomika::keepTextInside(*low, *frame);
    EXPECT_NEAR(linesOf(*low).minY(), box.minY() + margin, 0.01);
    auto high = text("一行\n二行", {box.minX() + 10, box.maxY() - 5});
    yomika::keepTextInside(*high, *frame);
    EXPECT_NEAR(linesOf(*high).maxY(), box.maxY() - margin, 0.01);
    EXPECT_FLOAT_EQ(frame->scaleY(), 1.0f);

    // Taller than the picture: the picture grows around its centre to hold every line.
    auto tall = text("一\n二\n三\n四\n五\n六\n七\n八\n九\n十", {box.minX() + 10, box.minY()});
    ASSERT_GT(linesOf(*tall).size.height, box.size.height);
    yomika::keepTextInside(*tall, *frame);
    const engine::Rect grown = frame->boundingBox();
    EXPECT_GT(frame->scaleY(), 1.0f);
    EXPECT_NEAR(grown.midY(), box.midY(), 0.01);
    EXPECT_GE(linesOf(*tall).minY(), grown.minY() + margin - 0.01);
    EXPECT_LE(linesOf(*tall).maxY(), grown.maxY() - margin + 0.01);
    EXPECT_EQ(tall->lines().size(), 10u);
}

}  // namespace
}  // namespace overlaytest
