// The light, the creatures and a help-call reward played by the `yomika` program itself, as
// outside tools play it.
#include "tests/light/LightFixture.h"
#include "tests/support/ProgramRun.h"

namespace lighttest {
namespace {

bool playedIn(const Json& audio, const std::string& file) {
    for (const Json& call : audio.array) {
        if (call["op"].string == "effect" && call["file"].string == file) return true;
    }
    return false;
}

TEST(LightProgram, CreaturesGatherAndAHelpCallIsRewarded) {
    yomika::test::ProgramRun program(YOMIKA_EXECUTABLE, "yomika-light-program");
    writeLightResources(program.resources());
    // A returning player whose doll is content, four creatures gathered: the launch after
    // this one takes the returning path.
    ASSERT_EQ(program.run(R"(set member true
set startTime 1700000000
set lastLoginTime 1700000000
set lastDollGaugeMaxTime 1700000000
set eventOutBreakTime 600
set lastBlackCretureCount 4
set dollState 0
)"),
              0)
        << program.errors();
    ASSERT_EQ(program.run(R"(run 3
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
        << program.errors();

    std::vector<Json> lines;
    ASSERT_TRUE(program.readLines(lines));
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
