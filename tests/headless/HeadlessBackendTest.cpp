#include <gtest/gtest.h>

#include "backend/headless/NullRenderer.h"
#include "backend/headless/RecordingAudioDevice.h"
#include "engine/media/Texture.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

RefPtr<Sprite> spriteOfSize(int w, int h) {
    return Sprite::createWithTexture(Texture::fromImage("test", Image(w, h)));
}

TEST(NullRenderer, CountsWhatDrawingWouldDrawAndSkipsHiddenSubtrees) {
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Layer> shown = Layer::create();
    RefPtr<Layer> hidden = Layer::create();
    // Hiding only the layer is enough: the sprite added to it below stays visible itself, so its
    // absence from the counts shows that the whole subtree is skipped.
    hidden->setVisible(false);
    scene->addChild(shown);
    scene->addChild(hidden);
    shown->addChild(spriteOfSize(4, 4));
    shown->addChild(spriteOfSize(4, 4));
    shown->addChild(ColorLayer::create({0, 0, 0}, 128));
    RefPtr<Sprite> parent = spriteOfSize(8, 8);
    parent->addChild(spriteOfSize(2, 2));  // children of a sprite are drawn too
    shown->addChild(parent);
    hidden->addChild(spriteOfSize(4, 4));  // under a hidden layer: not drawn

    NullRenderer renderer;
    renderer.renderFrame({scene.get(), 0});
    // Two sprites, the colour layer, the parent sprite and its child make 5 draws.
    EXPECT_EQ(renderer.drawCallsLastFrame(), 5u);
    // Visits also include nodes that draw nothing: the 5 drawn ones plus the scene and the shown
    // layer make 7. The hidden layer is not counted, nor is its sprite.
    EXPECT_EQ(renderer.nodesVisitedLastFrame(), 7u);

    // The fade's veil is one more quad; an empty frame draws nothing.
    renderer.renderFrame({scene.get(), 0.5f});
    EXPECT_EQ(renderer.drawCallsLastFrame(), 6u);
    renderer.renderFrame({});
    EXPECT_EQ(renderer.drawCallsLastFrame(), 0u);
    EXPECT_EQ(renderer.nodesVisitedLastFrame(), 0u);

    // The root obeys the same rule as any layer, so hiding it drops the draws to 0 although its
    // children are unchanged.
    scene->setVisible(false);
    renderer.renderFrame({scene.get(), 0});
    EXPECT_EQ(renderer.drawCallsLastFrame(), 0u);
}

TEST(NullRenderer, HasNoPixelsToSave) {
    NullRenderer renderer;
    RefPtr<Scene> scene = Scene::create();
    EXPECT_FALSE(renderer.saveNodeImage(*scene, "never.png"));
    EXPECT_FALSE(renderer.saveLastFrame("never.png"));
}

// Notes what reaches it, to check the recorder passes every call on.
class NotingDevice final : public AudioDevice {
public:
    // One line of text per call, in order of arrival, so a single vector comparison checks order
    // and arguments together.
    std::vector<std::string> calls;
    void playMusic(std::string_view file, bool loop) override {
        calls.push_back("music " + std::string(file) + (loop ? " loop" : " once"));
    }
    void stopMusic() override { calls.push_back("stop"); }
    void pauseMusic() override { calls.push_back("pause"); }
    void resumeMusic() override { calls.push_back("resume"); }
    void preloadEffect(std::string_view file) override {
        calls.push_back("preload " + std::string(file));
    }
    void playEffect(std::string_view file) override {
        calls.push_back("effect " + std::string(file));
    }
};

TEST(RecordingAudioDevice, RecordsSoundsWithTheirTimeAndPassesEverythingOn) {
    double now = 1.5;
    NotingDevice real;
    // The clock captures now by reference, so each later assignment to it changes the time stamped
    // on the calls that follow.
    RecordingAudioDevice recorder([&now] { return now; }, &real);
    recorder.playMusic("bgm_basic.mp3", true);
    now = 2;
    recorder.preloadEffect("se_button.mp3");
    recorder.playEffect("se_button.mp3");
    recorder.pauseMusic();
    recorder.resumeMusic();
    now = 3.25;
    recorder.playMusic("bgm_end.mp3", false);
    recorder.stopMusic();

    EXPECT_EQ(real.calls,
              (std::vector<std::string>{"music bgm_basic.mp3 loop", "preload se_button.mp3",
                                        "effect se_button.mp3", "pause", "resume",
                                        "music bgm_end.mp3 once", "stop"}));
    const std::vector<RecordingAudioDevice::Call> calls = recorder.takeCalls();
    // An ASSERT rather than an EXPECT, because the loop below indexes expected, which has six
    // rows, by the size of calls.
    ASSERT_EQ(calls.size(), 6u);  // the preload made no sound
    // Times can be compared exactly, since 1.5, 2 and 3.25 have exact binary forms. Calls without
    // a file or loop argument are expected to hold an empty name and false.
    const struct {
        double t;
        const char* op;
        const char* file;
        bool loop;
    } expected[] = {
        {1.5, "music", "bgm_basic.mp3", true}, {2, "effect", "se_button.mp3", false},
        {2, "pauseMusic", "", false},          {2, "resumeMusic", "", false},
        {3.25, "music", "bgm_end.mp3", false}, {3.25, "stopMusic", "", false},
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].t, expected[i].t) << i;
        EXPECT_EQ(calls[i].op, expected[i].op) << i;
        EXPECT_EQ(calls[i].file, expected[i].file) << i;
        EXPECT_EQ(calls[i].loop, expected[i].loop) << i;
    }
    // The first take must have emptied the list; the effect played next is then the only entry,
    // which shows that recording goes on after a take.
    EXPECT_TRUE(recorder.takeCalls().empty());
    recorder.playEffect("se_pray.mp3");
    EXPECT_EQ(recorder.calls().size(), 1u);
}

TEST(RecordingAudioDevice, WorksWithoutARealDevice) {
    RecordingAudioDevice recorder([] { return 0.0; });
    recorder.playEffect("se_button.mp3");
    recorder.preloadEffect("se_button.mp3");
    // Only the effect counts, as a preload is left out here too. Stopping on a wrong size keeps
    // the index below valid.
    ASSERT_EQ(recorder.calls().size(), 1u);
    EXPECT_EQ(recorder.calls()[0].op, "effect");
}

}  // namespace
}  // namespace engine
