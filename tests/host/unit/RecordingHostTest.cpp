/*
 * Checks the host that stands in for a real one by writing down what the game asks of it. Bridge
 * calls go into a list with name, time and path, read through calls() or drained by takeCalls().
 * The yes-or-no answers are set beforehand with setAnswer, and the ad views are kept as separate
 * state. The fixture supplies the clock, so a test moves time by changing now.
 */
#include "game/host/RecordingHost.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace yomika {
namespace {

class RecordingHostTest : public ::testing::Test {
protected:
    double now = 0;
    // The clock reads now through this at the moment of each call, so a later change to now
    // affects only later records.
    RecordingHost host{[this] { return now; }};
};

TEST_F(RecordingHostTest, RecordsEveryBridgeCallByNameAtGameTime) {
    // The order matters: the path checks below use positions 6 and 9, which are twitterWrite and
    // facebookWrite.
    const std::vector<std::pair<std::string, std::function<void()>>> calls = {
        {"originalAd", [&] { host.originalAd(); }},
        {"originalAd2", [&] { host.originalAd2(); }},
        {"gameFeatAd", [&] { host.gameFeatAd(); }},
        {"gameFeatWallAd", [&] { host.gameFeatWallAd(); }},
        {"iMobileAd", [&] { host.iMobileAd(); }},
        {"twitterCerf", [&] { host.twitterCerf(); }},
        {"twitterWrite", [&] { (void)host.twitterWrite("tok", "sec", "/data/screenshot.jpg"); }},
        {"facebookCerf", [&] { host.facebookCerf(); }},
        {"facebookLoginCheck", [&] { (void)host.facebookLoginCheck(); }},
        {"facebookWrite", [&] { (void)host.facebookWrite("/data/screenshot.jpg"); }},
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        // Gives each call its own time, from 0 for the first to 13.5 for the tenth, so a wrong or
        // reused time shows.
        now = 1.5 * static_cast<double>(i);
        calls[i].second();
    }
    ASSERT_EQ(host.calls().size(), calls.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(host.calls()[i].call, calls[i].first);
        EXPECT_DOUBLE_EQ(host.calls()[i].t, 1.5 * static_cast<double>(i));
    }
    EXPECT_EQ(host.calls()[6].path, "/data/screenshot.jpg");
    EXPECT_EQ(host.calls()[9].path, "/data/screenshot.jpg");
    // A call that takes no path is recorded with an empty one.
    EXPECT_EQ(host.calls()[0].path, "");
}

TEST_F(RecordingHostTest, KeepsNoCredential) {
    (void)host.twitterWrite("TOKEN-VALUE", "SECRET-VALUE", "/p.jpg");
    ASSERT_EQ(host.calls().size(), 1u);
    const RecordingHost::Call& call = host.calls()[0];
    // Searches for the values as substrings, so a token joined onto a name or path would be found
    // too.
    for (const std::string& field : {call.call, call.path}) {
        EXPECT_EQ(field.find("TOKEN-VALUE"), std::string::npos);
        EXPECT_EQ(field.find("SECRET-VALUE"), std::string::npos);
    }
}

TEST_F(RecordingHostTest, AnswersNoUntilToldAndThenAsTold) {
    EXPECT_FALSE(host.twitterWrite("t", "s", "p"));
    EXPECT_FALSE(host.facebookWrite("p"));
    EXPECT_FALSE(host.facebookLoginCheck());

    // Each answer has its own switch: turning this one on must leave both facebook calls at no.
    host.setAnswer(RecordingHost::Answer::twitterWrite, true);
    EXPECT_TRUE(host.twitterWrite("t", "s", "p"));
    EXPECT_FALSE(host.facebookWrite("p"));
    EXPECT_FALSE(host.facebookLoginCheck());

    host.setAnswer(RecordingHost::Answer::facebookWrite, true);
    // The facebookLogin answer is the one that facebookLoginCheck returns.
    host.setAnswer(RecordingHost::Answer::facebookLogin, true);
    EXPECT_TRUE(host.facebookWrite("p"));
    EXPECT_TRUE(host.facebookLoginCheck());

    // An answer can be taken back, and doing so leaves the others as they were.
    host.setAnswer(RecordingHost::Answer::twitterWrite, false);
    EXPECT_FALSE(host.twitterWrite("t", "s", "p"));
    EXPECT_FALSE(host.answer(RecordingHost::Answer::twitterWrite));
    EXPECT_TRUE(host.answer(RecordingHost::Answer::facebookLogin));
}

TEST(RecordingHostNames, HarnessNamesMapToAnswers) {
    using Answer = RecordingHost::Answer;
    EXPECT_EQ(RecordingHost::answerNamed("twitterWrite"), Answer::twitterWrite);
    EXPECT_EQ(RecordingHost::answerNamed("facebookWrite"), Answer::facebookWrite);
    EXPECT_EQ(RecordingHost::answerNamed("facebookLogin"), Answer::facebookLogin);
    // Names must match exactly: the method name facebookLoginCheck is not the answer name
    // facebookLogin, and a capital T is enough to be unknown.
    for (const char* unknown : {"", "facebookLoginCheck", "TwitterWrite", "token", "finish"}) {
        EXPECT_FALSE(RecordingHost::answerNamed(unknown).has_value()) << unknown;
    }
}

TEST_F(RecordingHostTest, TakeCallsReturnsTheCallsSinceTheLastTake) {
    host.originalAd();
    host.iMobileAd();
    const std::vector<RecordingHost::Call> first = host.takeCalls();
    ASSERT_EQ(first.size(), 2u);
    // Taking moves the list out, so the next take starts with gameFeatAd and not with the two
    // calls already returned.
    EXPECT_TRUE(host.calls().empty());
    host.gameFeatAd();
    const std::vector<RecordingHost::Call> second = host.takeCalls();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].call, "gameFeatAd");
    // With no call in between, a take gives an empty list.
    EXPECT_TRUE(host.takeCalls().empty());
}

TEST_F(RecordingHostTest, AdViewsFollowTheGameAndStayOutOfTheCallList) {
    // Before the game makes any view there is no banner place at all, rather than one at zero.
    EXPECT_FALSE(host.adViews().banner.has_value());
    EXPECT_FALSE(host.adViews().visible);
    host.makeAdBanner({0.06f, 0.3f});
    const std::array<engine::Vec2, 3> icons = {{{0.04f, 1}, {0.24f, 1}, {0.44f, 1}}};
    host.makeAdIcons(icons);
    EXPECT_EQ(host.adViews().banner, (engine::Vec2{0.06f, 0.3f}));
    EXPECT_EQ(host.adViews().icons, std::vector<engine::Vec2>(icons.begin(), icons.end()));
    // Making the views is enough to show them; showAdViews is needed only after hideAdViews.
    EXPECT_TRUE(host.adViews().visible);
    host.hideAdViews();
    // Hiding changes only the visible flag checked here, and showing sets it again without a new
    // makeAdBanner or makeAdIcons.
    EXPECT_FALSE(host.adViews().visible);
    host.showAdViews();
    EXPECT_TRUE(host.adViews().visible);
    // None of the four ad view calls made above may appear among the recorded bridge calls.
    EXPECT_TRUE(host.calls().empty());
}

}  // namespace
}  // namespace yomika
