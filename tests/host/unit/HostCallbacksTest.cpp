/*
 * Checks both directions between game and host: HostCallbacks passes calls on to handlers that can
 * be set and removed, and installHost decides which object host() reaches. The installed host is
 * process-wide state, so the tests that touch it leave it null.
 */
#include "game/HostCallbacks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/Host.h"
#include "game/host/RecordingHost.h"

namespace yomika {
namespace {

// Passes if both calls simply return; calling an empty std::function would throw.
TEST(HostCallbacks, CallsWithoutHandlersAreDropped) {
    HostCallbacks callbacks;
    callbacks.finishGame();
    callbacks.twitterTokenSave("t", "s");
}

TEST(HostCallbacks, HandlersReceiveTheCalls) {
    HostCallbacks callbacks;
    int finished = 0;
    std::vector<std::pair<std::string, std::string>> tokens;
    callbacks.setFinishGame([&] { ++finished; });
    callbacks.setTwitterTokenSave([&](const std::string& token, const std::string& secret) {
        tokens.emplace_back(token, secret);
    });

    callbacks.finishGame();
    callbacks.twitterTokenSave("トークン", "秘密");
    EXPECT_EQ(finished, 1);
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].first, "トークン");
    EXPECT_EQ(tokens[0].second, "秘密");

    // An empty half is no token.
    callbacks.twitterTokenSave("", "秘密");
    callbacks.twitterTokenSave("トークン", "");
    EXPECT_EQ(tokens.size(), 1u);

    // An empty function removes the handler, so the counts below must stay at 1.
    callbacks.setFinishGame({});
    callbacks.setTwitterTokenSave({});
    callbacks.finishGame();
    callbacks.twitterTokenSave("a", "b");
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(tokens.size(), 1u);
}

TEST(HostCallbacks, AHandlerMayRemoveItselfWhileItRuns) {
    HostCallbacks callbacks;
    int finished = 0;
    std::string captured = "kept alive while running";
    callbacks.setFinishGame([&, captured] {
        // This replaces the stored handler while it is running. The captured string is read
        // afterwards, which works only if the running function is kept alive until it returns.
        callbacks.setFinishGame({});
        ++finished;
        EXPECT_EQ(captured, "kept alive while running");
    });
    callbacks.finishGame();
    callbacks.finishGame();
    EXPECT_EQ(finished, 1);
}

TEST(HostCallbacks, OneProcessWideInstance) {
    EXPECT_EQ(&hostCallbacks(), &hostCallbacks());
}

TEST(HostInstall, TheInstalledHostIsTheOneReached) {
    RecordingHost recording{[] { return 0.0; }};
    installHost(&recording);
    EXPECT_TRUE(hasHost());
    host().iMobileAd();
    // Uninstalled before recording goes out of scope, so no pointer to it stays behind.
    installHost(nullptr);
    EXPECT_FALSE(hasHost());
    ASSERT_EQ(recording.calls().size(), 1u);
    EXPECT_EQ(recording.calls()[0].call, "iMobileAd");
}

TEST(HostInstallDeathTest, ReachingAMissingHostAborts) {
    // Makes the precondition independent of test order; EXPECT_DEATH then runs the call in a child
    // process and matches its error output.
    installHost(nullptr);
    EXPECT_DEATH(host().originalAd(), "no host installed");
}

}  // namespace
}  // namespace yomika
