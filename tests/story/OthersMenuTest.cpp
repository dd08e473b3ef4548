// The others menu played through the harness: its buttons, the eleven help pages and their
// arrows, the host's recommended games, and the restart with No and with Yes.
#include "engine/nodes/Label.h"
#include "game/Texts.h"
#include "game/model/StatusCalcService.h"
#include "game/scenes/Splash2Scene.h"
#include "tests/story/StoryFixture.h"

namespace storytest {
namespace {

using Menu4 = yomika::MenuGame4Layer;
using Restart = yomika::MenuGame4Sub2Layer;

// The accessors look each layer up by tag on every call and give null when it has not been made.
// The page accessors go through othersMenu() without a check, so the menu must have been opened
// first.
class OthersMenuTest : public StoryTest {
protected:
    Menu4* othersMenu() { return dynamic_cast<Menu4*>(node(slot::othersMenu.tag)); }
    // A failed ASSERT leaves only this helper, not the test that called it. The same call serves
    // the first opening and a later one, when the hidden layer is shown again.
    void openOthersMenu() {
        tapNode(buttonOf(slot::menuButtonTagBase + 4));
        ASSERT_NE(othersMenu(), nullptr);
        ASSERT_TRUE(othersMenu()->isVisible());
    }
    // Pages count from 1 here as in their titles, so page 1 has the tag kHelpPageTagBase + 1,
    // while the text array and picture names count from 0.
    HelpPageLayer* helpPage(int k) {
        return dynamic_cast<HelpPageLayer*>(othersMenu()->childByTag(Menu4::kHelpPageTagBase + k));
    }
    Restart* restartPage() {
        return dynamic_cast<Restart*>(othersMenu()->childByTag(Menu4::kRestartPageTag));
    }
    // The texts of the layer's labels, in child order.
    static std::vector<std::string> labels(engine::Node* layer) {
        // Looks at direct children only: a label nested deeper, inside a menu for example, is not
        // listed.
        std::vector<std::string> out;
        for (const auto& child : layer->children()) {
            if (auto* label = dynamic_cast<engine::Label*>(child.get()))
                out.push_back(label->text());
        }
        return out;
    }
    static int menus(engine::Node* layer) {
        // The comparison adds 0 or 1 for each child. These layers put each button in a menu of its
        // own, so this number is also the number of buttons and shows whether a rebuild left old
        // ones behind.
        int n = 0;
        for (const auto& child : layer->children())
            n += child->kind() == engine::NodeKind::menu;
        return n;
    }
    static engine::MenuItem* firstItem(engine::Node* menu) {
        // A missing menu gives null instead of a crash, so the result of childByTag can be passed
        // straight in.
        if (!menu) return nullptr;
        for (const auto& child : menu->children()) {
            if (auto* item = dynamic_cast<engine::MenuItem*>(child.get())) return item;
        }
        return nullptr;
    }
    // Zero means something only for a name that is being counted: subscribe it with countPosts
    // before the steps that might post it.
    int posted(const char* name) { return posts[name]; }
    // The handlers keep the bare pointers, so pass string literals or other text that outlives the
    // subscriptions.
    void countPosts(std::initializer_list<const char*> names) {
        for (const char* name : names)
            runtime_->events().subscribe(this, name, [this, name] { ++posts[name]; });
    }
};

TEST_F(OthersMenuTest, TheMenuIsMadeOnceAndShownAgainWithItsTitleAndFourButtons) {
    start();
    openOthersMenu();
    Menu4* menu = othersMenu();
    EXPECT_EQ(menu->zOrder(), slot::othersMenu.z);
    EXPECT_EQ(labels(menu), std::vector<std::string>{yomika::text::othersMenuTitle});
    EXPECT_EQ(pictureOf(itemOf(menu, Menu4::kHelpButtonTag)), "button_help.png");
    EXPECT_EQ(pictureOf(itemOf(menu, Menu4::kRestartButtonTag)), "button_restart.png");
    EXPECT_EQ(pictureOf(itemOf(menu, Menu4::kRecommendedButtonTag)), "button_recogame.png");
    EXPECT_EQ(pictureOf(itemOf(menu, Menu4::kReturnButtonTag)), "button_return.png");
    EXPECT_EQ(menus(menu), 4);

    // The recommended games are the host's: no click of ours, and the menu stays.
    (void)audio_->takeCalls();
    // The result is dropped on purpose: this empties the host's list, so that the one call
    // expected after the tap can only come from that tap.
    play("dump host\n");
    tapNode(itemOf(menu, Menu4::kRecommendedButtonTag));
    const Json host = play("dump host\n").at(0)["host"];
    ASSERT_EQ(host.array.size(), 1u);
    EXPECT_EQ(host.array[0]["call"].string, "gameFeatWallAd");
    EXPECT_EQ(effectCount(dumpAudio(), "se_button.mp3"), 0);
    EXPECT_TRUE(menu->isVisible());

    tapNode(itemOf(menu, Menu4::kReturnButtonTag));
    EXPECT_EQ(posts["returning"], 1);
    // Return hides the layer without destroying it, which keeps the pointer in menu good for the
    // identity check further down.
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(menu->takesTouches());

    // Shown again: the same layer, its buttons built anew, not doubled.
    openOthersMenu();
    EXPECT_EQ(othersMenu(), menu);
    // The lookup by tag yields a single node, so a second layer under the same tag could go
    // unnoticed; counting all nodes with the tag rules that out.
    EXPECT_EQ(allWithTag(slot::othersMenu.tag).size(), 1u);
    EXPECT_EQ(menus(menu), 4);
    EXPECT_EQ(labels(menu).size(), 1u);
    EXPECT_TRUE(menu->takesTouches());
}

TEST_F(OthersMenuTest, TheArrowsLeadThroughTheElevenPagesAndBack) {
    start();
    countPosts({"tutorialEvent1", "tutorialEvent9", "tutorialEvent10"});
    openOthersMenu();
    tapNode(itemOf(othersMenu(), Menu4::kHelpButtonTag));

    // Checks page k in full and that no other page shows. The walk there and back runs it twice
    // for pages 1 to 10, the second time on pages that have been hidden and shown again, and once
    // for page 11.
    const auto expectShown = [&](int k) {
        SCOPED_TRACE("page " + std::to_string(k));
        HelpPageLayer* page = helpPage(k);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->isVisible());
        EXPECT_TRUE(page->takesTouches());
        EXPECT_EQ(page->zOrder(), Menu4::kPageZ);
        // The longest title, for page 11, takes 29 bytes in UTF-8 and a terminator, well inside
        // the 64.
        char title[64];
        std::snprintf(title, sizeof title, "「ヨミカ」とは (%d/11)", k);
        EXPECT_EQ(labels(page), (std::vector<std::string>{title, yomika::text::helpPages[k - 1]}));
        // The text: black with a black outline, from its lower-left corner, wrapped inside
        // the frame.
        engine::Label* text = nullptr;
        // The title is a label too, so the body is found by its text and not by its type alone.
        for (const auto& child : page->children()) {
            auto* label = dynamic_cast<engine::Label*>(child.get());
            if (label && label->text() == yomika::text::helpPages[k - 1]) text = label;
        }
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->color().r + text->color().g + text->color().b, 0);
        EXPECT_EQ(text->outlinePixels(), 1);
        EXPECT_EQ(text->anchorPoint().x, 0);
        EXPECT_EQ(text->anchorPoint().y, 0);
        engine::Node* frame = nullptr;
        for (const auto& child : page->children()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
            if (sprite && sprite->pictureName() == "messagebackground2.png") frame = sprite;
        }
        ASSERT_NE(frame, nullptr);
        EXPECT_FLOAT_EQ(text->dimensions().width, 0.9f * frame->contentSize().width);
        // Every line between the frame's edges (this page's small frame stretched to hold
        // them; across, the line-start rules carry a closing mark past one so narrow).
        const engine::Rect lines = text->nodeToParentTransform().applyToRect(text->textExtent());
        // An empty extent could pass both edge checks below without any text being laid out.
        EXPECT_GT(lines.size.height, 0);
        // Text and frame are both children of the page, so the transformed extent and this box are
        // in the same coordinates and can be compared directly.
        const engine::Rect on = frame->boundingBox();
        EXPECT_GE(lines.minY(), on.minY());
        EXPECT_LE(lines.maxY(), on.maxY());
        auto* picture = dynamic_cast<engine::Sprite*>(page->childByTag(HelpPageLayer::kPictureTag));
        ASSERT_NE(picture, nullptr);
        // Page 1 shows helpimage0.png and page 11 helpimage10.png.
        EXPECT_EQ(picture->pictureName(), "helpimage" + std::to_string(k - 1) + ".png");
        EXPECT_FLOAT_EQ(picture->scaleX(), 1.6f);
        EXPECT_EQ(pictureOf(itemOf(page, HelpPageLayer::kCloseButtonTag)), "button_return.png");
        // The ends of the row have one arrow: page 1 only the right one, page 11 only the left.
        // With the close button that makes two menus there and three on the pages between.
        EXPECT_EQ(itemOf(page, HelpPageLayer::kRightArrowTag) != nullptr, k < 11);
        EXPECT_EQ(itemOf(page, HelpPageLayer::kLeftArrowTag) != nullptr, k > 1);
        // One close button and at most two arrows, however often the page was shown.
        EXPECT_EQ(menus(page), 1 + (k < 11) + (k > 1));
        // Pages not made yet are skipped; on the way back the later pages exist and must all be
        // hidden.
        for (int other = 1; other <= 11; ++other) {
            if (other != k && helpPage(other)) {
                EXPECT_FALSE(helpPage(other)->isVisible()) << other;
            }
        }
    };
    expectShown(1);
    // Ten taps, each on the arrow of the page being left, since a hidden page's arrow is no longer
    // the one on show.
    for (int k = 1; k < 11; ++k) {
        tapNode(itemOf(helpPage(k), HelpPageLayer::kRightArrowTag));
        expectShown(k + 1);
    }
    for (int k = 11; k > 1; --k) {
        tapNode(itemOf(helpPage(k), HelpPageLayer::kLeftArrowTag));
        expectShown(k - 1);
    }
    tapNode(itemOf(helpPage(1), HelpPageLayer::kCloseButtonTag));
    EXPECT_FALSE(helpPage(1)->isVisible());
    EXPECT_TRUE(othersMenu()->isVisible());
    // No tutorial runs: the close buttons tell the room nothing.
    EXPECT_EQ(posted("tutorialEvent1") + posted("tutorialEvent9") + posted("tutorialEvent10"), 0);
    savedFlagIs("tutorialFlag", false);
}

TEST_F(OthersMenuTest, RestartNoClosesThePageAndLeavesTheSavedGame) {
    start();
    // A restart would put level back to 1 and letter3 to false, so these values make an unwanted
    // reset visible in the comparison.
    play("set level 4\nset letter3 true\n");
    const Json before = dumpState();
    openOthersMenu();
    tapNode(itemOf(othersMenu(), Menu4::kRestartButtonTag));
    Restart* page = restartPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->zOrder(), Menu4::kPageZ);
    EXPECT_EQ(labels(page), std::vector<std::string>{yomika::text::resetQuestion});
    (void)audio_->takeCalls();
    tapNode(firstItem(page->childByTag(Restart::kNoMenuTag)));
    EXPECT_FALSE(page->isVisible());
    EXPECT_FALSE(page->takesTouches());
    EXPECT_TRUE(othersMenu()->isVisible());
    EXPECT_EQ(effectCount(dumpAudio(), "se_button.mp3"), 0);
    const Json after = dumpState();
    // The loop walks only the earlier keys, so the size check is what catches an added one.
    // Number, boolean and string are all compared, whatever kind a value is.
    ASSERT_EQ(after.object.size(), before.object.size());
    for (const auto& [key, value] : before.object) {
        EXPECT_EQ(after[key].number, value.number) << key;
        EXPECT_EQ(after[key].boolean, value.boolean) << key;
        EXPECT_EQ(after[key].string, value.string) << key;
    }

    // Opened again, it asks once.
    tapNode(itemOf(othersMenu(), Menu4::kRestartButtonTag));
    EXPECT_EQ(restartPage(), page);
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(page->takesTouches());
    EXPECT_EQ(labels(page).size(), 1u);
}

TEST_F(OthersMenuTest, RestartYesStartsAFreshGameWithAFullGaugeThatTheDollWantsAgain) {
    start();
    // Each value differs from what a restart leaves, such as level 9 against 1 and
    // eventOutBreakTime 300 against 100, so one that was not reset shows up below.
    play(
        "set level 9\nset exe 40\nset letter3 true\nset curse4 true\nset ending3clearFlag true\n"
        "set twitterTokenAble true\nset twitterToken \"tok\"\nset twitterTokenSecret \"sec\"\n"
        "set eventOutBreakTime 300\n");
    // The dump tells only whether a credential is there, not its text. Without this check,
    // "absent" after the restart could mean that it was never stored.
    ASSERT_EQ(dumpState()["twitterToken"].string, "present");
    openOthersMenu();
    tapNode(itemOf(othersMenu(), Menu4::kRestartButtonTag));
    tapNode(firstItem(restartPage()->childByTag(Restart::kYesMenuTag)));
    // Read before the next run moves the clock, because the saved gauge stamp must equal it
    // exactly.
    const std::int32_t resetAt = clock_->now();
    play("run 0.1\n");
    engine::Scene* running = runtime_->director().runningScene();
    ASSERT_FALSE(running->children().empty());
    EXPECT_NE(dynamic_cast<yomika::Splash2Scene*>(running->children()[0].get()), nullptr);

    // Every saved value back to its first launch, the credentials gone; a member, no
    // tutorial to come, and the gauge full as its stamp says.
    const Json state = dumpState();
    // The first entry names std::pair so that the bare braces after it take the same type.
    for (const auto& [key, value] : {std::pair{"level", 1},
                                     {"exe", 0},
                                     {"exeContent", 0},
                                     {"dollState", 0},
                                     {"pastDay", 1},
                                     {"lastBlackCretureCount", 24},
                                     {"eventOutBreakTime", 100},
                                     {"dollGauge", 100}}) {
        EXPECT_EQ(static_cast<int>(state[key].number), value) << key;
    }
    EXPECT_EQ(static_cast<int>(state["lastDollGaugeMaxTime"].number), resetAt);
    for (const char* key :
         {"letter3", "curse4", "ending3clearFlag", "twitterTokenAble", "tutorialFlag"})
        EXPECT_FALSE(state[key].boolean) << key;
    EXPECT_TRUE(state["member"].boolean);
    EXPECT_EQ(state["twitterToken"].string, "absent");
    EXPECT_EQ(state["twitterTokenSecret"].string, "absent");

    // The room again after 4.0 s, without the opening: the gauge shows no grudge.
    play("run 3.8\n");
    EXPECT_NE(dynamic_cast<yomika::Splash2Scene*>(
                  runtime_->director().runningScene()->children()[0].get()),
              nullptr);
    // The splash was still up 3.9 s after the restart (0.1 + 3.8); this brings it to 5.2 s, past
    // the change at 4.0 s.
    play("run 1.3\n");
    EXPECT_TRUE(gameBool("isMember"));
    EXPECT_FALSE(gameBool("openingPending"));
    EXPECT_EQ(openLayer<yomika::OpeningLayer>(), nullptr);
    // The label runs opposite to the gauge: a dollGauge of 100 reads as 0. The percent sign is the
    // full-width character, and an ASCII one would not match.
    EXPECT_EQ(labelText(slot::grudgeLabel.tag), "0％");
    // Compared as a share of the window width, against the game's own calculation for a full
    // gauge.
    EXPECT_NEAR(node(slot::careMeter.tag)->position().x / kWidth,
                yomika::StatusCalcService::create()->GaugeCalc(100), 1e-3);
    for (int n = 2; n <= 10; ++n)
        EXPECT_FALSE(gameBool("tutorialStep" + std::to_string(n))) << n;

    // And the doll wants again, as in any game: the first outbreak after its wait.
    play("run 140\n");
    // The restart left dollState at 0, so any other value means that an outbreak came in the 145.2
    // s run since then.
    EXPECT_NE(savedInt("dollState"), 0);
}

}  // namespace
}  // namespace storytest
