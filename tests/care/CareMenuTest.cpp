// The care menu and the refusals: what each state of the doll says to each kind of care, and
// the menu's claim on every touch.
#include "game/overlays/MessageLayer.h"
#include "tests/care/CareFixture.h"

namespace caretest {
namespace {

using Menu1 = yomika::MenuGame1Layer;

// Drives the care events from two ends: one test posts them straight to the running game, the
// others open the care menu in the lit room and tap. The outcome is read from the event counts in
// posts, the children of the scene, the host's ad state and the recorded sounds. The counts begin
// in start(), so it comes before the actions under test. Recorded host and sound calls pile up
// until they are taken, so a test drains them before the step it wants to judge.
class CareMenuTest : public CareTest {
protected:
    // Looks only at direct children of the scene and keeps their order. The pointers are not
    // owned, so callers fetch the list again after a command instead of holding it while layers
    // close.
    std::vector<yomika::MessageLayer*> messageLayers() {
        std::vector<yomika::MessageLayer*> found;
        for (const auto& child : scene().children()) {
            if (auto* layer = dynamic_cast<yomika::MessageLayer*>(child.get()))
                found.push_back(layer);
        }
        return found;
    }
};

TEST_F(CareMenuTest, CareTheDollDoesNotNeedIsRefusedAndChangesNothing) {
    struct Case {
        const char* action;
        int state;
        const char* refusal;
    };
    // The pairs left out are those the doll accepts: an offering in states 1 and 3, a haircut in
    // state 2. State 3 wants both, the offering first, so a haircut there is refused.
    const Case cases[] = {
        {"offering", 0, "makeNormalMessage"},   {"offering", 2, "makeNoGoodMessage"},
        {"offering", 4, "makeNoGoodMessage"},   {"cutHairing", 0, "makeNormalMessage"},
        {"cutHairing", 1, "makeNoGoodMessage"}, {"cutHairing", 3, "makeNoGoodMessage"},
        {"cutHairing", 4, "makeNoGoodMessage"},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " in state " + std::to_string(c.state));
        setSaved("dollState", c.state);
        // The counts add up over the whole test; without this the second refusal of a kind would
        // read 2.
        posts.clear();
        (void)host_->takeCalls();
        const std::size_t layersBefore = messageLayers().size();
        // Posted with no menu open and the light never switched on, so the refusal is shown not to
        // depend on the menu's buttons.
        play(std::string("post ") + c.action + "\n");
        EXPECT_EQ(posts[c.refusal], 1);
        // Together with the check above, this rules out that the other refusal was sent as well.
        EXPECT_EQ(posts["makeNormalMessage"] + posts["makeNoGoodMessage"], 1);
        ASSERT_EQ(messageLayers().size(), layersBefore + 1);
        EXPECT_EQ(messageLayers().back()->zOrder(), slot::careReplyLayer.z);
        EXPECT_EQ(messageLayers().back()->tag(), slot::careReplyLayer.tag);
        EXPECT_TRUE(host_->adViews().visible);
        EXPECT_FALSE(gameBool("prayMode"));
        EXPECT_FALSE(gameBool("scissorsMode"));
        EXPECT_EQ(node(slot::prayButton.tag), nullptr);
        EXPECT_EQ(savedInt("dollState"), c.state);
        play("tap 0.5 0.4\n");  // the refusal is read and closed
    }
}

TEST_F(CareMenuTest, TheMenuRefusesThroughItsButtonsInTheLitRoom) {
    start();
    setSaved("dollState", 2);
    lightOn();
    chooseCare(Menu1::kOfferingButtonTag);
    EXPECT_EQ(posts["offering"], 1);
    EXPECT_EQ(posts["makeNoGoodMessage"], 1);
    EXPECT_EQ(careMenu(), nullptr);  // closed, it left the room
    EXPECT_FALSE(gameBool("prayMode"));
}

TEST_F(CareMenuTest, TheMenuHasItsPanelTitleAndThreeButtonsAndReturnsWithTheReturnButton) {
    start();
    setSaved("dollState", 0);
    lightOn();
    (void)host_->takeCalls();
    openCareMenu();
    Menu1* menu = careMenu();
    EXPECT_FALSE(host_->adViews().visible);
    // Holds just the host calls made since the drain before openCareMenu(), so an ad call found
    // here belongs to the opening.
    const auto calls = host_->takeCalls();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                            [](const auto& call) { return call.call == "iMobileAd"; }));
    ASSERT_NE(menu->childByTag(Menu1::kPanelTag), nullptr);
    EXPECT_EQ(menu->childByTag(Menu1::kPanelTag)->zOrder(), 4);
    EXPECT_EQ(menu->childByTag(Menu1::kBackdropTag)->zOrder(), 3);
    EXPECT_EQ(menu->childByTag(Menu1::kBackdropTag)->opacity(), 160);
    bool titled = false;
    for (const auto& child : menu->children()) {
        if (auto* label = dynamic_cast<engine::Label*>(child.get())) {
            titled = label->text() == "お世話をする" && label->zOrder() == 6;
        }
    }
    EXPECT_TRUE(titled);
    // Heights are fractions of the window, the same ones the tap scripts use: CareProgramTest
    // presses 0.70 for the offering and 0.58 for the haircut. Moving a button means changing those
    // scripts and kButtons in TouchStormTest too.
    const struct {
        int tag;
        float y;
        const char* picture;
    } buttons[] = {{Menu1::kOfferingButtonTag, 0.70f, "button_offering.png"},
                   {Menu1::kCutHairButtonTag, 0.58f, "button_cuthair.png"},
                   {Menu1::kReturnButtonTag, 0.29f, "button_return.png"}};
    for (const auto& b : buttons) {
        engine::MenuItem* item = careButton(b.tag);
        ASSERT_NE(item, nullptr) << b.tag;
        EXPECT_EQ(item->pictureName(), b.picture);
        EXPECT_NEAR(item->worldPosition().x, 0.5f * kWidth, 0.01f);
        EXPECT_NEAR(item->worldPosition().y, b.y * kHeight, 0.01f);
        // The z order is that of the menu node holding the item: 5 puts the buttons above the
        // panel at 4 and below the title at 6.
        EXPECT_EQ(item->parent()->zOrder(), 5);
    }

    (void)audio_->takeCalls();
    // Taken before the tap, because menu dangles once the layer is freed. A null get() shows that
    // the layer was destroyed, not merely taken out of the scene.
    const engine::WeakRef<Menu1> closed(menu);
    tapNode(careButton(Menu1::kReturnButtonTag));
    EXPECT_EQ(posts["returning"], 1);
    EXPECT_EQ(posts["offering"] + posts["cutHairing"], 0);
    // Closed, the menu leaves the room and is freed after the frame.
    EXPECT_EQ(closed.get(), nullptr);
    EXPECT_EQ(careMenuCount(), 0);
    EXPECT_TRUE(host_->adViews().visible);
    EXPECT_EQ(effectCount(dumpAudio(), "se_button.mp3"), 1);

    // A second press builds a new menu.
    openCareMenu();
    EXPECT_EQ(careMenuCount(), 1);
    EXPECT_TRUE(careMenu()->isVisible());
}

TEST_F(CareMenuTest, AnOpenMenuTakesEveryTouchSoNothingUnderItReacts) {
    // Replaces the 0 from SetUp before the launch, so that three creatures are in the room once
    // the light is on.
    setSaved("lastBlackCretureCount", 3);
    start();
    setSaved("dollState", 0);
    lightOn();
    const std::vector<int> creatures = gameInts("creatureTags");
    ASSERT_EQ(creatures.size(), 3u);
    openCareMenu();
    (void)audio_->takeCalls();
    // On a creature, on the menu bar, on the light switch's place, on the empty third slot.
    for (int tag : creatures)
        tapNode(node(tag));
    tapNode(buttonOf(slot::menuButtonTagBase + 2));
    // The offering and haircut buttons sit at 0.70 and 0.58; one more step of 0.12 down gives
    // 0.46, still above the return button at 0.29.
    tapPoint({0.5f * kWidth, 0.46f * kHeight});
    const Json game = dumpGame();
    EXPECT_TRUE(game["removedCreatureTags"].array.empty());
    EXPECT_EQ(game["creatureCount"].number, 3);
    // The press that opened the menu was drained before these taps, so a single button sound here
    // would mean a touch got through.
    const auto audio = dumpAudio();
    EXPECT_EQ(effectCount(audio, "se_blackcreture.mp3"), 0);
    EXPECT_EQ(effectCount(audio, "se_button.mp3"), 0);
    EXPECT_TRUE(careMenu()->isVisible());
    EXPECT_EQ(posts["offering"] + posts["cutHairing"] + posts["returning"], 0);
}

}  // namespace
}  // namespace caretest
