// A first launch played by the `yomika` program itself, from the logo to the main scene.
#include "tests/main/MainSceneFixture.h"
#include "tests/support/ProgramRun.h"

namespace maintest {
namespace {

// The node with this tag among the scene dump's children, or null.
const Json* childWithTag(const Json& node, int tag) {
    for (const Json& child : node["children"].array) {
        if (child["tag"].number == tag) return &child;
    }
    return nullptr;
}

TEST(FirstLaunchProgram, MainSceneAfterTheOpeningPicture) {
    yomika::test::ProgramRun program(YOMIKA_EXECUTABLE, "yomika-main-program");
    writeTestResources(program.resources());
    // Logo 1 s, fade 1 s, opening picture 4 s, fade 1 s: the main scene runs from about 7 s.
    ASSERT_EQ(program.run("run 8\ndump game\ndump scene\ndump state\ndump audio\n"), 0)
        << program.errors();

    std::vector<Json> lines;
    ASSERT_TRUE(program.readLines(lines));
    ASSERT_EQ(lines.size(), 4u);

    // The scene was built for a new player; its first frame started the opening.
    const Json& game = lines[0]["game"];
    ASSERT_FALSE(game.isNull());
    EXPECT_FALSE(game["isMember"].boolean);
    EXPECT_FALSE(game["openingPending"].boolean);
    for (int n = 2; n <= 10; ++n)
        EXPECT_TRUE(game["tutorialStep" + std::to_string(n)].boolean);
    EXPECT_EQ(game["creatureCount"].number, 24);
    EXPECT_FALSE(game["lightOn"].boolean);

    const Json& state = lines[2]["state"];
    EXPECT_TRUE(state["member"].boolean);
    EXPECT_EQ(state["dollState"].number, 3);
    EXPECT_EQ(state["dollGauge"].number, 80);

    // The main layer inside its scene, with the gauge of 80.
    const Json& root = lines[1]["scene"];
    const Json* main = childWithTag(root, yomika::slot::mainLayer.tag);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ((*main)["class"].string, "MainGameScene");
    EXPECT_EQ((*main)["z"].number, yomika::slot::mainLayer.z);
    const Json* meter = childWithTag(*main, yomika::slot::careMeter.tag);
    ASSERT_NE(meter, nullptr);
    EXPECT_NEAR((*meter)["x"].number, 0.92, 1e-4);
    EXPECT_NEAR((*meter)["y"].number, 0.85, 1e-4);
    EXPECT_EQ((*meter)["opacity"].number, 160);
    const Json* grudge = childWithTag(*main, yomika::slot::grudgeLabel.tag);
    ASSERT_NE(grudge, nullptr);
    EXPECT_EQ((*grudge)["text"].string, "20％");
    EXPECT_EQ((*childWithTag(*main, yomika::slot::levelLabel.tag))["text"].string,
              "お世話レベル：1");
    EXPECT_EQ((*childWithTag(*main, yomika::slot::nextLevelLabel.tag))["text"].string,
              "次のレベルまで　後100％");
    const Json* dark = childWithTag(*main, yomika::slot::darkRoom.tag);
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ((*dark)["class"].string, "Clipping");
    EXPECT_EQ((*dark)["stencil"].string, "dollgauge_0.png");
    EXPECT_TRUE((*dark)["inverted"].boolean);
    EXPECT_EQ(childWithTag(*main, yomika::slot::doll.tag), nullptr);

    bool basicMusic = false;
    for (const Json& call : lines[3]["audio"].array) {
        basicMusic |= call["op"].string == "music" && call["file"].string == "bgm_basic.mp3";
    }
    EXPECT_TRUE(basicMusic);
}

}  // namespace
}  // namespace maintest
