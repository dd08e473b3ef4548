// A first launch played by the `yomika` program itself, from the logo to the main scene.
#include <sys/wait.h>

#include <cstdlib>

#include "tests/main/MainSceneFixture.h"

namespace maintest {
namespace {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The node with this tag among the scene dump's children, or null.
const Json* childWithTag(const Json& node, int tag) {
    for (const Json& child : node["children"].array) {
        if (child["tag"].number == tag) return &child;
    }
    return nullptr;
}

TEST(FirstLaunchProgram, MainSceneAfterTheOpeningPicture) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("yomika-main-program-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    writeTestResources(folder / "resources");
    std::filesystem::create_directories(folder / "data");
    // Logo 1 s, fade 1 s, opening picture 4 s, fade 1 s: the main scene runs from about 7 s.
    std::ofstream(folder / "script.txt")
        << "run 8\ndump game\ndump scene\ndump state\ndump audio\n";
    const std::string command =
        "'" YOMIKA_EXECUTABLE "' --headless --script '" + (folder / "script.txt").string() +
        "' --data-dir '" + (folder / "data").string() + "' --resources '" +
        (folder / "resources").string() + "' --clock 1700000000 --window 540x960 > '" +
        (folder / "out.txt").string() + "' 2> '" + (folder / "err.txt").string() + "'";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    ASSERT_EQ(WEXITSTATUS(raw), 0) << readFile(folder / "err.txt");

    std::vector<Json> lines;
    std::istringstream out(readFile(folder / "out.txt"));
    for (std::string line; std::getline(out, line);) {
        auto json = JsonReader::parse(line);
        ASSERT_TRUE(json) << line;
        lines.push_back(*json);
    }
    std::filesystem::remove_all(folder);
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
