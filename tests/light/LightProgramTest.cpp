// The light, the creatures and a help-call reward played by the `yomika` program itself, as
// outside tools play it.
#include <sys/wait.h>

#include <cstdlib>

#include "tests/light/LightFixture.h"

namespace lighttest {
namespace {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool playedIn(const Json& audio, const std::string& file) {
    for (const Json& call : audio.array) {
        if (call["op"].string == "effect" && call["file"].string == file) return true;
    }
    return false;
}

TEST(LightProgram, CreaturesGatherAndAHelpCallIsRewarded) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("yomika-light-program-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    writeLightResources(folder / "resources");
    std::filesystem::create_directories(folder / "data");
    const auto runProgram = [&](const std::string& script) {
        std::ofstream(folder / "script.txt") << script;
        const std::string command =
            "'" YOMIKA_EXECUTABLE "' --headless --script '" + (folder / "script.txt").string() +
            "' --data-dir '" + (folder / "data").string() + "' --resources '" +
            (folder / "resources").string() + "' --clock 1700000000 --window 540x960 > '" +
            (folder / "out.txt").string() + "' 2> '" + (folder / "err.txt").string() + "'";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    // A returning player whose doll is content, four creatures gathered: the launch after
    // this one takes the returning path.
    ASSERT_EQ(runProgram(R"(set member true
set startTime 1700000000
set lastLoginTime 1700000000
set lastDollGaugeMaxTime 1700000000
set eventOutBreakTime 600
set lastBlackCretureCount 4
set dollState 0
)"),
              0)
        << readFile(folder / "err.txt");
    ASSERT_EQ(runProgram(R"(run 3
tap 0.82 0.43
dump game
away 38
dump game
dump audio
post snsSuccessEvent
run 7.2
dump game
dump state
dump audio
)"),
              0)
        << readFile(folder / "err.txt");

    std::vector<Json> lines;
    std::istringstream out(readFile(folder / "out.txt"));
    for (std::string line; std::getline(out, line);) {
        auto json = JsonReader::parse(line);
        ASSERT_TRUE(json) << line;
        lines.push_back(*json);
    }
    std::filesystem::remove_all(folder);
    ASSERT_EQ(lines.size(), 6u);

    // The light brought back the four: wall, back, floor, wall.
    const Json& lit = lines[0]["game"];
    ASSERT_FALSE(lit.isNull());
    EXPECT_TRUE(lit["lightOn"].boolean);
    EXPECT_TRUE(lit["creaturesActive"].boolean);
    ASSERT_EQ(lit["creatureTags"].array.size(), 4u);
    EXPECT_EQ(lit["creatureTags"][0].number, 30000);
    EXPECT_EQ(lit["creatureTags"][1].number, 20000);
    EXPECT_EQ(lit["creatureTags"][2].number, 10000);
    EXPECT_EQ(lit["creatureTags"][3].number, 30001);

    // 38 s away: three more.
    const Json& back = lines[1]["game"];
    EXPECT_EQ(back["creatureCount"].number, 7);
    EXPECT_EQ(back["creatureTags"].array.size(), 7u);
    EXPECT_TRUE(playedIn(lines[2]["audio"], "se_switch.mp3"));

    // The reward: praise, the gauge refilled, the light off, the voice, and the reply.
    const Json& after = lines[3]["game"];
    EXPECT_FALSE(after["lightOn"].boolean);
    EXPECT_FALSE(after["touchLocked"].boolean);
    // That light-off leaves the creatures as they were.
    EXPECT_TRUE(after["removedCreatureTags"].array.empty());
    const Json& state = lines[4]["state"];
    EXPECT_EQ(state["dollGauge"].number, 100);
    EXPECT_EQ(state["dollState"].number, 0);
    EXPECT_GT(state["exeContent"].number, 0);
    EXPECT_GT(state["lastDollGaugeMaxTime"].number, 1700000038);
    for (const char* sound : {"se_pray.mp3", "se_lightoff.mp3", "se_snsvoice1.mp3"})
        EXPECT_TRUE(playedIn(lines[5]["audio"], sound)) << sound;
}

}  // namespace
}  // namespace lighttest
