// How long pictures live: small ones for the whole run, large ones while something shows
// them; and the moment a fade leaves the outgoing scene, when it may let go of its pictures.
#include "engine/media/TextureCache.h"
#include "tests/engine/EngineFixture.h"

namespace enginetest {
namespace {

class PictureLifetimeTest : public EngineTest {};

TEST_F(PictureLifetimeTest, LargePicturesLiveWhileHeldAndSmallOnesForTheRun) {
    makePicture("small.png", 64, 48);
    makePicture("large.png", 512, 512);  // exactly the large size
    engine::TextureCache& cache = director_->textureCache();

    engine::RefPtr<engine::Texture> large = cache.load("large.png");
    ASSERT_TRUE(large);
    EXPECT_EQ(cache.load("large.png"), large);  // one texture while it is held
    const engine::WeakRef<engine::Texture> largeSeen(large);
    engine::WeakRef<engine::Texture> smallSeen(cache.load("small.png"));
    EXPECT_EQ(cache.size(), 2u);

    large.reset();
    EXPECT_TRUE(largeSeen.expired());
    EXPECT_FALSE(smallSeen.expired());
    EXPECT_EQ(cache.size(), 1u);
    // Asked for again, it comes back from its file.
    engine::RefPtr<engine::Texture> again = cache.load("large.png");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pixelSize().width, 512);
    EXPECT_EQ(cache.size(), 2u);
}

// Notes the frame in which a fade left it.
class FadeWitness : public engine::Node {
public:
    static engine::RefPtr<FadeWitness> create() { return {new FadeWitness()}; }
    void onFadedOut() override {
        Node::onFadedOut();
        ++calls;
        runningThen = isRunning();
        frameThen = engine::Director::current()->frameNumber();
    }
    int calls = 0;
    bool runningThen = false;
    std::uint64_t frameThen = 0;
};

TEST_F(PictureLifetimeTest, AFadeTellsTheOutgoingSceneOnceAtItsMiddle) {
    auto witness = FadeWitness::create();
    scene_->addChild(witness);  // a child: the notice goes down the tree
    frames(1);
    const std::uint64_t start = director_->frameNumber();
    director_->replaceScene(engine::Scene::create(), 1.0f);
    frames(1);  // the change takes effect at the end of this frame
    frames(28);
    EXPECT_EQ(witness->calls, 0);
    frames(4);
    EXPECT_EQ(witness->calls, 1);
    // Still running (the outgoing scene runs to the fade's end), half a second in.
    EXPECT_TRUE(witness->runningThen);
    EXPECT_NEAR(static_cast<double>(witness->frameThen - start - 1), 30.0, 1.0);
    frames(60);
    EXPECT_EQ(witness->calls, 1);

    // A change without a fade draws the old scene no more at once: nothing to tell.
    auto plain = FadeWitness::create();
    director_->runningScene()->addChild(plain);
    director_->replaceScene(engine::Scene::create());
    frames(3);
    EXPECT_EQ(plain->calls, 0);
}

}  // namespace
}  // namespace enginetest
