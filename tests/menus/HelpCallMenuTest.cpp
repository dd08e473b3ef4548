// The help-call menu and its pages, played through taps with the recording host: the limit
// of one post a day, failed and successful posts, the Twitter account linked, unlinked and
// linked again, the Facebook log-in, and the sutra.
#include <map>
#include <string>

#include "engine/store/CredentialStore.h"
#include "game/Events.h"
#include "game/HostCallbacks.h"
#include "game/menus/MenuGame3Layer.h"
#include "game/menus/MenuGame3Sub1Layer.h"
#include "game/menus/MenuGame3Sub2Layer.h"
#include "game/menus/MenuGame3Sub3Layer.h"
#include "game/overlays/NovelFrame.h"
#include "tests/menus/MenusFixture.h"

namespace menustest {
namespace {

using yomika::MenuGame3Layer;
using yomika::MenuGame3Sub1Layer;
using yomika::MenuGame3Sub2Layer;
using yomika::MenuGame3Sub3Layer;
namespace event = yomika::event;

class HelpCallMenuTest : public MenusTest {
protected:
    // Launches with the posts of the help-call events counted.
    void startCounting() {
        // As the application does at launch.
        yomika::hostCallbacks().setTwitterTokenSave(&MenuGame3Sub1Layer::twitterSetToken);
        start();
        for (const char* name :
             {event::snsSuccessEvent, event::snsErrorMessage1, event::sutraChantEvent,
              event::makePopUpMessage1, event::makePopUpMessage2, event::makePopUpMessage3,
              event::makePopUpMessage5, event::switchLiteOnScreenShot,
              event::switchLiteOffScreenShot}) {
            runtime_->events().subscribe(this, name, [this, name] { ++posts[name]; });
        }
        (void)host_->takeCalls();
    }
    MenuGame3Layer* helpMenu() {
        return dynamic_cast<MenuGame3Layer*>(node(slot::helpCallMenu.tag));
    }
    void openHelp() {
        tapOn(buttonOf(slot::menuButtonTagBase + 3));
        ASSERT_NE(helpMenu(), nullptr);
        ASSERT_TRUE(helpMenu()->isVisible());
    }
    template <class Page>
    Page* openPage(int buttonTag) {
        openHelp();
        tapOn(itemIn(helpMenu(), buttonTag));
        auto* page = dynamic_cast<Page*>(helpMenu()->childByTag(MenuGame3Layer::kPageTag));
        EXPECT_NE(page, nullptr);
        return page;
    }
    MenuGame3Sub1Layer* openTwitter() {
        return openPage<MenuGame3Sub1Layer>(MenuGame3Layer::kTwitterButtonTag);
    }
    MenuGame3Sub2Layer* openFacebook() {
        return openPage<MenuGame3Sub2Layer>(MenuGame3Layer::kFacebookButtonTag);
    }
    void pressPost(yomika::HelpCallPage* page) {
        tapOn(itemIn(page, yomika::HelpCallPage::kActionButtonTag));
    }
    // Closes the notice on a page, or the main scene's.
    void closeNotice(engine::Node* holder, int tag) {
        engine::Node* notice = holder->childByTag(tag);
        ASSERT_NE(notice, nullptr);
        tapOn(notice->childByTag(4));
    }
    void linkTwitter(const std::string& token, const std::string& secret) {
        setSaved("twitterTokenAble", false);
        yomika::hostCallbacks().twitterTokenSave(token, secret);
    }
    std::vector<yomika::RecordingHost::Call> callsNamed(const std::string& name) {
        std::vector<yomika::RecordingHost::Call> found;
        for (const auto& call : host_->takeCalls())
            if (call.call == name) found.push_back(call);
        return found;
    }
    // Reads the doll's replies and a level-up to their end, as the player taps through them.
    void closeReplies() {
        for (int i = 0; i < 8; ++i) {
            engine::Node* open = nullptr;
            for (int tag : {slot::messageLayer.tag, slot::levelUpLayer.tag})
                for (engine::Node* reply : allWithTag(tag))
                    if (reply->isVisible()) open = reply;
            if (!open) return;
            tapOn(open->childByTag(yomika::novel::frameTag));
            play("run 7\n");
        }
    }
    std::int32_t now() const { return clock_->now(); }
    std::string credential(const char* key) {
        // As the game reads it: nothing stored reads "none".
        return runtime_->credentials().get(key).value_or("none");
    }
};

// --- The limit of one post a day ---------------------------------------------------------

struct LimitCase {
    const char* what;
    std::int64_t sinceLastPost;  // seconds; negative: the clock was set back before it
    bool allowed;
};

class PostLimitTest : public HelpCallMenuTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(PostLimitTest, OnePostInADayOnEitherNetwork) {
    const LimitCase& c = GetParam();
    startCounting();
    setSaved("snsTimeCheck", static_cast<int>(now() - c.sinceLastPost));
    linkTwitter("T0KEN", "S3CRET");
    play("host twitterWrite yes\nhost facebookWrite yes\nhost facebookLogin yes\n");

    for (const bool twitter : {true, false}) {
        SCOPED_TRACE(twitter ? "twitter" : "facebook");
        posts.clear();
        setSaved("snsTimeCheck", static_cast<int>(now() - c.sinceLastPost));
        yomika::HelpCallPage* page =
            twitter ? static_cast<yomika::HelpCallPage*>(openTwitter()) : openFacebook();
        ASSERT_NE(page, nullptr);
        (void)host_->takeCalls();
        pressPost(page);
        const int writes =
            static_cast<int>(callsNamed(twitter ? "twitterWrite" : "facebookWrite").size());
        if (c.allowed) {
            EXPECT_EQ(writes, 1);
            EXPECT_EQ(posts[event::snsSuccessEvent], 1);
            EXPECT_EQ(posts[event::makePopUpMessage5], 0);
            EXPECT_EQ(savedInt("snsTimeCheck"), now());
            EXPECT_FALSE(page->isVisible());
            EXPECT_FALSE(helpMenu()->isVisible());
            // The reward runs to its end, once.
            play("run 20\n");
            EXPECT_EQ(posts[event::snsSuccessEvent], 1);
        } else {
            EXPECT_EQ(writes, 0);
            EXPECT_EQ(posts[event::snsSuccessEvent], 0);
            EXPECT_EQ(posts[event::makePopUpMessage5], 1);
            EXPECT_EQ(posts[event::switchLiteOnScreenShot], 0);
            EXPECT_EQ(savedInt("snsTimeCheck"), static_cast<int>(now() - c.sinceLastPost));
            // The page stays open under its notice.
            EXPECT_TRUE(page->isVisible());
            closeNotice(page,
                        twitter ? MenuGame3Sub1Layer::kNoticeTag : MenuGame3Sub2Layer::kNoticeTag);
            tapOn(itemIn(page, twitter ? MenuGame3Sub1Layer::kReturnButtonTag
                                       : MenuGame3Sub2Layer::kReturnButtonTag));
            tapOn(itemIn(helpMenu(), MenuGame3Layer::kReturnButtonTag));
        }
        if (c.allowed) break;  // the first success blocks the second network for the day
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, PostLimitTest,
                         ::testing::Values(LimitCase{"just posted", 0, false},
                                           LimitCase{"a day", 86400, false},
                                           LimitCase{"a day and a second", 86401, true},
                                           LimitCase{"long ago", 10 * 86400, true},
                                           LimitCase{"clock set back", -3600, false}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

// --- Posts through the host ----------------------------------------------------------------

TEST_F(HelpCallMenuTest, AFailedPostCanBeRetriedAndASuccessfulOneRewardsOnce) {
    startCounting();
    setSaved("snsTimeCheck", static_cast<int>(now() - 2 * 86400));
    linkTwitter("T0KEN", "S3CRET");

    // The host says no (as one that cannot be reached does): the room's notice, no reward.
    MenuGame3Sub1Layer* page = openTwitter();
    (void)host_->takeCalls();
    pressPost(page);
    const auto failed = callsNamed("twitterWrite");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].path, MenuGame3Sub1Layer::screenShotPath());
    EXPECT_NE(failed[0].path.find("screenshot.jpg"), std::string::npos);
    EXPECT_EQ(posts[event::snsErrorMessage1], 1);
    EXPECT_EQ(posts[event::snsSuccessEvent], 0);
    EXPECT_EQ(posts[event::switchLiteOnScreenShot], 1);
    EXPECT_EQ(posts[event::switchLiteOffScreenShot], 1);
    EXPECT_EQ(savedInt("snsTimeCheck"), static_cast<int>(now() - 2 * 86400));
    EXPECT_FALSE(page->isVisible());
    EXPECT_FALSE(helpMenu()->isVisible());
    ASSERT_NE(node(slot::helpCallPopUp.tag), nullptr);
    closeNotice(&scene(), slot::helpCallPopUp.tag);

    // At once again, answered yes: the post is made, the dump shows the picture handed over.
    play("host twitterWrite yes\n");
    page = openTwitter();
    (void)play("dump host\n");
    pressPost(page);
    const Json host = play("dump host\n").at(0)["host"];
    ASSERT_EQ(host.array.size(), 1u);
    EXPECT_EQ(host.array[0]["call"].string, "twitterWrite");
    EXPECT_EQ(host.array[0]["path"].string, MenuGame3Sub1Layer::screenShotPath());
    EXPECT_EQ(posts[event::snsSuccessEvent], 1);
    EXPECT_EQ(posts[event::snsErrorMessage1], 1);
    EXPECT_EQ(savedInt("snsTimeCheck"), now());
    play("run 20\n");
    EXPECT_EQ(posts[event::snsSuccessEvent], 1);
}

TEST_F(HelpCallMenuTest, FacebookAsksTheHostForItsLogIn) {
    startCounting();
    setSaved("snsTimeCheck", static_cast<int>(now() - 2 * 86400));

    // Not logged in: the log-in button, and a post is refused on the page.
    MenuGame3Sub2Layer* page = openFacebook();
    EXPECT_EQ(callsNamed("facebookLoginCheck").size(), 1u);
    engine::Node* logIn = page->childByTag(MenuGame3Sub2Layer::kLogInMenuTag);
    ASSERT_NE(logIn, nullptr);
    pressPost(page);
    EXPECT_EQ(posts[event::makePopUpMessage3], 1);
    EXPECT_TRUE(page->isVisible());
    closeNotice(page, MenuGame3Sub2Layer::kNoticeTag);
    tapOn(itemOfMenu(page, MenuGame3Sub2Layer::kLogInMenuTag));
    EXPECT_EQ(callsNamed("facebookCerf").size(), 1u);
    EXPECT_FALSE(logIn->isVisible());
    tapOn(itemIn(page, MenuGame3Sub2Layer::kReturnButtonTag));
    EXPECT_FALSE(page->isVisible());

    // Logged in: no log-in button; the post goes through facebookWrite with the picture.
    play("host facebookLogin yes\nhost facebookWrite yes\n");
    page = openFacebook();
    EXPECT_EQ(page->childByTag(MenuGame3Sub2Layer::kLogInMenuTag), nullptr);
    (void)host_->takeCalls();
    pressPost(page);
    const auto writes = callsNamed("facebookWrite");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].path, MenuGame3Sub2Layer::screenShotPath());
    EXPECT_EQ(posts[event::snsSuccessEvent], 1);
    // Both networks share the day.
    EXPECT_TRUE(yomika::HelpCallPage::postedRecently());
}

// --- The Twitter account -------------------------------------------------------------------

TEST_F(HelpCallMenuTest, TheTwitterAccountIsLinkedUnlinkedAndLinkedAgain) {
    startCounting();
    setSaved("snsTimeCheck", static_cast<int>(now() - 2 * 86400));
    play("host twitterWrite yes\n");

    MenuGame3Sub1Layer* page = openTwitter();
    engine::Node* link = page->childByTag(MenuGame3Sub1Layer::kLinkMenuTag);
    engine::Node* unlink = page->childByTag(MenuGame3Sub1Layer::kUnlinkMenuTag);
    ASSERT_NE(link, nullptr);
    ASSERT_NE(unlink, nullptr);
    EXPECT_TRUE(link->isVisible());
    EXPECT_FALSE(unlink->isVisible());

    // Linking shows the unlink button at once; a post before the token comes is refused.
    (void)audio_->takeCalls();
    tapOn(itemOfMenu(page, MenuGame3Sub1Layer::kLinkMenuTag));
    EXPECT_EQ(callsNamed("twitterCerf").size(), 1u);
    EXPECT_EQ(effectCount(dumpAudio(), "se_button.mp3"), 0);
    EXPECT_FALSE(link->isVisible());
    EXPECT_TRUE(unlink->isVisible());
    pressPost(page);
    EXPECT_EQ(posts[event::makePopUpMessage1], 1);
    EXPECT_EQ(callsNamed("twitterWrite").size(), 0u);
    closeNotice(page, MenuGame3Sub1Layer::kNoticeTag);

    // The token arrives through the host: kept in the credential store only, and never told
    // in the log.
    testing::internal::CaptureStderr();
    play("host token T0KEN S3CRET\n");
    EXPECT_TRUE(runtime_->settings().getBool("twitterTokenAble", false));
    EXPECT_EQ(credential("twitterToken"), "T0KEN");
    EXPECT_EQ(credential("twitterTokenSecret"), "S3CRET");
    EXPECT_FALSE(runtime_->settings().has("twitterToken"));
    EXPECT_FALSE(runtime_->settings().has("twitterTokenSecret"));
    const Json state = dumpState();
    EXPECT_EQ(state["twitterToken"].string, "present");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("T0KEN"), std::string::npos) << log;
    EXPECT_EQ(log.find("S3CRET"), std::string::npos) << log;

    // Unlinked: the notice, the link button back, and the token forgotten.
    tapOn(itemOfMenu(page, MenuGame3Sub1Layer::kUnlinkMenuTag));
    EXPECT_EQ(posts[event::makePopUpMessage2], 1);
    EXPECT_FALSE(runtime_->settings().getBool("twitterTokenAble", true));
    EXPECT_EQ(credential("twitterToken"), "none");
    EXPECT_EQ(credential("twitterTokenSecret"), "none");
    EXPECT_TRUE(link->isVisible());
    EXPECT_FALSE(unlink->isVisible());
    closeNotice(page, MenuGame3Sub1Layer::kNoticeTag);
    tapOn(itemIn(page, MenuGame3Sub1Layer::kReturnButtonTag));

    // A new page reads the account as it is now; linked again, the post carries the picture.
    page = openTwitter();
    EXPECT_TRUE(page->childByTag(MenuGame3Sub1Layer::kLinkMenuTag)->isVisible());
    tapOn(itemOfMenu(page, MenuGame3Sub1Layer::kLinkMenuTag));
    play("host token N3W S3CRET2\n");
    EXPECT_EQ(credential("twitterToken"), "N3W");
    (void)host_->takeCalls();
    pressPost(page);
    EXPECT_EQ(callsNamed("twitterWrite").size(), 1u);
    EXPECT_EQ(posts[event::snsSuccessEvent], 1);
}

TEST_F(HelpCallMenuTest, ATokenThatIsNoTokenLinksNothing) {
    startCounting();
    const std::string huge(MenuGame3Sub1Layer::kLongestToken + 1, 'k');
    const std::pair<std::string, std::string> bad[] = {
        {"", "S3CRET"}, {"T0KEN", ""}, {huge, "S3CRET"}, {"T0KEN", huge}, {huge, huge}};
    for (const auto& [token, secret] : bad) {
        SCOPED_TRACE(token.size());
        testing::internal::CaptureStderr();
        yomika::hostCallbacks().twitterTokenSave(token, secret);
        MenuGame3Sub1Layer::twitterSetToken(token, secret);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log.find("kkkk"), std::string::npos);
        EXPECT_FALSE(runtime_->settings().getBool("twitterTokenAble", false));
        EXPECT_EQ(credential("twitterToken"), "none");
        EXPECT_EQ(credential("twitterTokenSecret"), "none");
    }
    // The longest that can be a token is kept whole.
    const std::string longest(MenuGame3Sub1Layer::kLongestToken, 't');
    MenuGame3Sub1Layer::twitterSetToken(longest, "S3CRET");
    EXPECT_TRUE(runtime_->settings().getBool("twitterTokenAble", false));
    EXPECT_EQ(credential("twitterToken"), longest);
}

// --- The sutra and the menu itself ---------------------------------------------------------

TEST_F(HelpCallMenuTest, TheSutraCanBeChantedAgainAndAgain) {
    startCounting();
    for (int chant = 1; chant <= 2; ++chant) {
        SCOPED_TRACE(chant);
        auto* page = openPage<MenuGame3Sub3Layer>(MenuGame3Layer::kSutraButtonTag);
        ASSERT_NE(page, nullptr);
        (void)audio_->takeCalls();
        pressPost(page);
        EXPECT_EQ(posts[event::sutraChantEvent], chant);
        EXPECT_FALSE(page->isVisible());
        EXPECT_FALSE(helpMenu()->isVisible());
        EXPECT_EQ(effectCount(dumpAudio(), "se_okyou.mp3"), 1);
        play("run 30\n");
        // The rescue followed: the prayer's effect and the voice.
        const std::vector<Json> audio = dumpAudio();
        EXPECT_EQ(effectCount(audio, "se_pray.mp3"), 1);
        EXPECT_EQ(effectCount(audio, "se_snsvoice1.mp3"), 1);
        closeReplies();
    }
}

TEST_F(HelpCallMenuTest, TheMenuIsMadeOnceAndItsPagesAnewEachTime) {
    startCounting();
    openHelp();
    MenuGame3Layer* menu = helpMenu();
    EXPECT_EQ(callsNamed("iMobileAd").size(), 2u);  // set-up and the menu bar's event
    MenuGame3Sub1Layer* first = openTwitter();
    tapOn(itemIn(first, MenuGame3Sub1Layer::kReturnButtonTag));
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(menu->takesTouches());
    tapOn(itemIn(menu, MenuGame3Layer::kReturnButtonTag));
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(posts["returning"], 1);

    openHelp();
    EXPECT_EQ(helpMenu(), menu);
    EXPECT_EQ(childrenWithTag(&scene(), slot::helpCallMenu.tag), 1);
    for (int i = 0; i < 5; ++i) {
        MenuGame3Sub1Layer* page = openPage<MenuGame3Sub1Layer>(MenuGame3Layer::kTwitterButtonTag);
        ASSERT_NE(page, nullptr);
        tapOn(itemIn(page, MenuGame3Sub1Layer::kReturnButtonTag));
        tapOn(itemIn(menu, MenuGame3Layer::kReturnButtonTag));
    }
    play("run 0.1\n");
    EXPECT_LE(childrenWithTag(menu, MenuGame3Layer::kPageTag), 1);
    // While the menu is open the room takes no touch.
    openHelp();
    tapAt(0.5f, 0.9f);
    EXPECT_FALSE(gameBool("lightOn"));
}

}  // namespace
}  // namespace menustest
