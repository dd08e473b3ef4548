/*
 * Checks the node tree at the base of the scene graph: child order and tag lookup, bounding boxes,
 * sprite sizes and the moment a removed node is freed. Most tests build nodes that belong to no
 * scene and read the results at once, without running a frame. The last one needs the fixture's
 * scene and a frame step, because release is tied to the frame. The box cases share one test body
 * and differ in their table row.
 */
#include "tests/engine/EngineFixture.h"

#include "engine/nodes/Sprite.h"
#include "tests/support/CaseNames.h"

namespace enginetest {
namespace {

using engine::Node;
using engine::RefPtr;

std::vector<int> tagsOf(const Node& parent) {
    std::vector<int> tags;
    for (const auto& child : parent.children())
        tags.push_back(child->tag());
    return tags;
}

TEST_F(EngineTest, ChildrenAreOrderedByZThenArrivalAndTagLookupTakesTheFirst) {
    RefPtr<Node> parent = Node::create();
    parent->addChild(Node::create(), 5, 1);
    parent->addChild(Node::create(), -1, 2);
    parent->addChild(Node::create(), 5, 3);
    parent->addChild(Node::create(), 0, 4);
    // Ascending z gives tag 2 at -1 and tag 4 at 0; tags 1 and 3 share z 5, so the one added first
    // stays ahead.
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 4, 1, 3}));

    RefPtr<Node> second = Node::create();
    parent->addChild(second, -2, 1);  // same tag as an older child, but earlier in order
    EXPECT_EQ(parent->childByTag(1), second.get());
    EXPECT_EQ(parent->childByTag(99), nullptr);

    // Moving to z 9 puts this node behind the older child with tag 1, so the lookup for that tag
    // changes its answer.
    parent->reorderChild(second.get(), 9);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 4, 1, 3, 1}));
    EXPECT_NE(parent->childByTag(1), second.get());
}

struct BoxCase {
    const char* name;
    engine::Vec2 anchor;
    float scaleX, scaleY, rotation;
    engine::Rect expected;
};

class BoundingBoxTest : public EngineTest, public ::testing::WithParamInterface<BoxCase> {};

// The position is where the anchor lands, so the box starts at position minus anchor times scaled
// size. For "scaled", 40x20 becomes 80x10, and half of that taken from (100, 200) gives (60, 195).
// The quarter turn swaps the sides around the same point, giving (90, 180) and 20x40.
TEST_P(BoundingBoxTest, FollowsAnchorScaleAndRotation) {
    const BoxCase& c = GetParam();
    RefPtr<Node> node = Node::create();
    node->setContentSize({40, 20});
    node->setPosition(100, 200);
    node->setAnchorPoint(c.anchor);
    node->setScaleX(c.scaleX);
    node->setScaleY(c.scaleY);
    node->setRotation(c.rotation);
    node->setVisible(false);  // visibility does not change the box
    const engine::Rect box = node->boundingBox();
    EXPECT_NEAR(box.minX(), c.expected.minX(), 1e-3) << c.name;
    EXPECT_NEAR(box.minY(), c.expected.minY(), 1e-3) << c.name;
    EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3) << c.name;
    EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoundingBoxTest,
    ::testing::Values(BoxCase{"origin anchor", {0, 0}, 1, 1, 0, {{100, 200}, {40, 20}}},
                      BoxCase{"centre anchor", {0.5f, 0.5f}, 1, 1, 0, {{80, 190}, {40, 20}}},
                      BoxCase{"scaled", {0.5f, 0.5f}, 2, 0.5f, 0, {{60, 195}, {80, 10}}},
                      BoxCase{"quarter turn", {0.5f, 0.5f}, 1, 1, 90, {{90, 180}, {20, 40}}},
                      BoxCase{"mirrored", {0.5f, 0.5f}, -1, 1, 0, {{80, 190}, {40, 20}}}),
    yomika::test::ByName{});

TEST_F(EngineTest, BoundingBoxIncludesItsEdges) {
    RefPtr<Node> node = Node::create();
    node->setContentSize({10, 10});
    node->setPosition(50, 50);
    // No anchor is set: corners at 50 and 60 hold only if a new node is anchored at its origin
    // corner.
    const engine::Rect box = node->boundingBox();
    EXPECT_TRUE(box.contains({50, 50}));
    EXPECT_TRUE(box.contains({60, 60}));
    EXPECT_FALSE(box.contains({60.01f, 55}));
}

TEST_F(EngineTest, SpritesTakeTheirSizeFromTheFileAndTheContentScaleFactor) {
    makePicture("box.png", 64, 32);
    // The factor is 2, so the 64x32 picture measures 32x16 in the tree while the texture keeps its
    // pixel size.
    director_->setContentScaleFactor(640.0f / 320.0f);  // a window half the art width
    RefPtr<engine::Sprite> sprite = engine::Sprite::create("box.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture()->pixelSize(), (engine::Size{64, 32}));
    EXPECT_EQ(sprite->contentSize(), (engine::Size{32, 16}));
    EXPECT_EQ(sprite->pictureName(), "box.png");
}

TEST_F(EngineTest, MissingOrBrokenPicturesGiveNull) {
    std::FILE* f = std::fopen((folder_ / "broken.png").c_str(), "w");
    std::fputs("not a picture", f);
    std::fclose(f);
    EXPECT_FALSE(engine::Sprite::create("missing.png"));
    EXPECT_FALSE(engine::Sprite::create("broken.png"));
    EXPECT_FALSE(engine::Sprite::create("../etc/passwd"));
    EXPECT_FALSE(engine::Sprite::create("missing.png"));  // asked twice: still null, no crash
}

TEST_F(EngineTest, RemovedNodesAreFreedAfterTheFrameNotBefore) {
    const int before = CountedNode::alive;
    {
        // The inner scope drops the test's own reference; held longer, it would keep the node
        // alive past the frame and the final count would fail.
        RefPtr<CountedNode> node = CountedNode::create();
        scene_->addChild(node);
    }
    EXPECT_EQ(CountedNode::alive, before + 1);
    Node* raw = scene_->children().back().get();
    raw->removeFromParent();
    EXPECT_EQ(CountedNode::alive, before + 1);  // still alive until the frame's release
    EXPECT_FALSE(raw->isRunning());
    frames(1);
    EXPECT_EQ(CountedNode::alive, before);
}

}  // namespace
}  // namespace enginetest
