// However the light goes off after care, the care button is out of reach in the dark: a care
// menu opened there before the doll's reply would start a haircut in the dark.
#include "game/menus/MenuGame1Layer.h"
#include "tests/light/LightFixture.h"

namespace lighttest {
namespace {

struct LightOffCase {
    const char* name;
    int dollState;
    // From the lit room to the frame of the light-off, before the doll's reply.
    std::string script;
};

void PrintTo(const LightOffCase& c, std::ostream* out) {
    *out << c.name;
}

std::string prayers() {
    std::string taps;
    for (int n = 0; n < 15; ++n)
        taps += "tap 0.5 0.35\n";
    return taps;
}

class DarkCareButtonTest : public LightTest, public ::testing::WithParamInterface<LightOffCase> {
protected:
    int careMenus() {
        int n = 0;
        for (const auto& child : scene().children())
            n += dynamic_cast<yomika::MenuGame1Layer*>(child.get()) ? 1 : 0;
        return n;
    }
};

TEST_P(DarkCareButtonTest, TheCareButtonIsOutOfReachOnceTheLightIsOff) {
    const LightOffCase& c = GetParam();
    launchReturning(c.dollState);
    pressSwitch();
    play(c.script);
    ASSERT_FALSE(gameBool("lightOn"));
    EXPECT_EQ(savedInt("dollState"), c.dollState);  // the reply is still to come

    EXPECT_FALSE(node(slot::menuButtonTagBase + 1)->isVisible());
    EXPECT_TRUE(node(slot::inactiveButtonTagBase + 1)->isVisible());
    play("tap 0.119 0.17\ntap 0.5 0.58\n");
    EXPECT_EQ(careMenus(), 0);
    EXPECT_FALSE(gameBool("scissorsMode"));
}

INSTANTIATE_TEST_SUITE_P(
    Care, DarkCareButtonTest,
    ::testing::Values(LightOffCase{"offering", 1, "post offering\n" + prayers() + "run 5.02\n"},
                      // Five cuts at the shortest hair, one a second, then the stroke that ends it.
                      LightOffCase{"haircut", 2,
                                   "post cutHairing\ndrag 0.45 0.5 0.55 0.5 5.5\nrun 4.6\n"},
                      LightOffCase{"helpCallReward", 2, "post snsSuccessEvent\nrun 5.02\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lighttest
