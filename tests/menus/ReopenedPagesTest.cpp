// Every menu and page the menus keep, opened, closed and opened again three times: each time
// it closes by its own button, and at the end every one of its buttons still takes the touch
// that begins on it (none is hidden behind the page's own claim on every touch).
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/menus/AlbumLayer.h"
#include "game/menus/AlbumRecordView.h"
#include "game/menus/HelpCallPage.h"
#include "game/menus/MenuGame2Sub1Layer.h"
#include "game/menus/MenuGame2Sub2Layer.h"
#include "game/menus/MenuGame2Sub3Layer.h"
#include "game/menus/MenuGame2Sub3aLayer.h"
#include "game/menus/MenuGame3Layer.h"
#include "game/menus/MenuGame3Sub3Layer.h"
#include "game/scenes/Splash2Scene.h"
#include "tests/menus/MenusFixture.h"
#include "tests/story/StoryFixture.h"

namespace menustest {
namespace {

using yomika::AlbumLayer;
using yomika::MenuGame2Layer;
using yomika::MenuGame3Layer;
using yomika::MenuGame4Layer;
using yomika::MenuLayer;

// The members named in the public section are used by the lambdas of the page table, which stand
// outside the class and so cannot reach what the base keeps protected.
class ReopenedPagesTest : public MenusTest {
public:
    // What the table of pages below reaches for.
    using MenusTest::openAlbum;
    using MenusTest::tapOn;
    static engine::MenuItem* itemInPublic(engine::Node* layer, int tag) {
        return itemIn(layer, tag);
    }
    static engine::MenuItem* itemOfMenuPublic(engine::Node* layer, int menuTag) {
        return itemOfMenu(layer, menuTag);
    }

    // Only the resources and saved values are laid down here. Each test calls start() itself, so
    // the launch already finds them; a value a new case needs at launch belongs here too.
    void SetUp() override {
        MenusTest::SetUp();
        storytest::writeStoryResources(folder_ / "resources");
        setSaved("level", 3);
        setSaved("curse2", true);
        setSaved("letter2", true);
    }

    // The cast gives null both when no node has the tag and when the node is not a MenuLayer.
    // inLayer passes a null parent on, so looking up a page below a missing menu ends at the
    // test's null check and not in a crash.
    MenuLayer* inScene(int tag) { return dynamic_cast<MenuLayer*>(node(tag)); }
    static MenuLayer* inLayer(MenuLayer* parent, int tag) {
        return parent ? dynamic_cast<MenuLayer*>(parent->childByTag(tag)) : nullptr;
    }
    MenuLayer* records() { return inScene(slot::recordsMenu.tag); }
    MenuLayer* helpCall() { return inScene(slot::helpCallMenu.tag); }
    MenuLayer* others() { return inScene(slot::othersMenu.tag); }
    // The number is an offset from the first bar button's tag; the table uses 2 for the records
    // menu, 3 for the help-call menu and 4 for the others menu.
    void openFromBar(int k) { tapOn(buttonOf(slot::menuButtonTagBase + k)); }

    // The layer's buttons, not counting those of the pages it holds.
    static void collectButtons(engine::Node& node, std::vector<engine::MenuItem*>& out) {
        for (const auto& child : node.children()) {
            // A kept page is itself a MenuLayer child of its menu, so the walk stops there. The
            // layer first passed in is never tested, so a page can still be given as the starting
            // point.
            if (dynamic_cast<MenuLayer*>(child.get())) continue;
            if (auto* item = dynamic_cast<engine::MenuItem*>(child.get())) {
                if (item->isVisible() && item->isEnabled()) out.push_back(item);
            }
            // Buttons may sit deeper than the layer's direct children, for instance inside a menu
            // node, hence the descent.
            collectButtons(*child, out);
        }
    }
    // A touch begins on the button and leaves it far away, so nothing fires: the button must
    // have taken it.
    bool takesItsTouch(engine::MenuItem* item) {
        const engine::Vec2 at = item->worldPosition();
        char line[96];
        // The script takes fractions of the screen, not points: a button at the very centre gives
        // "down 0.50000 0.50000".
        std::snprintf(line, sizeof line, "down %.5f %.5f\n", at.x / kWidth, at.y / kHeight);
        play(line);
        // Read while the finger is still down; the move that follows takes the touch off the
        // button, so later the answer would be lost.
        const bool taken = item->isSelected();
        play("move 1.9 1.9\nup 1.9 1.9\nrun 0.1\n");
        return taken;
    }
};

// One row of the table. The test calls reach once and then open, page and closeButton in every
// round, so closing must lead back to a state from which open works again.
struct PageCase {
    const char* name;
    // From the room to where the page is opened, once.
    std::function<void(ReopenedPagesTest&)> reach;
    std::function<void(ReopenedPagesTest&)> open;
    // Asked for again after each opening, so a page that is made anew is found as well as one that
    // is kept.
    std::function<MenuLayer*(ReopenedPagesTest&)> page;
    // The page's own button that closes it.
    std::function<engine::MenuItem*(MenuLayer*)> closeButton;

    // GoogleTest finds this by argument lookup and prints the case's name in its messages;
    // otherwise it would fall back to dumping the object's bytes.
    friend void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }
};

MenuLayer* album(ReopenedPagesTest& t, int tag);

// The table is built at the first call and lives to the end of the program, so the rows' lambdas
// must hold their values by copy. Only albumCase and viewCase capture by reference, and they are
// used just while the table is being built.
const std::vector<PageCase>& pageCases() {
    using T = ReopenedPagesTest;
    const auto bar = [](int k) { return [k](T& t) { t.openFromBar(k); }; };
    const auto nothing = [](T&) {};
    // The button is looked up in the layer at the moment of closing, so no pointer to an item is
    // kept from one opening to the next.
    const auto closeBy = [](int itemTag) {
        return [itemTag](MenuLayer* layer) { return T::itemInPublic(layer, itemTag); };
    };
    // The records menu is opened once and stays open beneath; each round opens and closes only the
    // album, which is looked up as a child of that menu.
    const auto albumCase = [&](const char* name, int button, int tag) {
        return PageCase{name, bar(2), [button](T& t) { t.openAlbum(button); },
                        [tag](T& t) { return album(t, tag); },
                        closeBy(AlbumLayer::kReturnButtonTag)};
    };
    // One level deeper than albumCase: reach opens the records menu and then the album, open taps
    // a slot, and the view is found by going from the records menu to the album to viewTag.
    // Closing the view must therefore leave the album open for the next round.
    const auto viewCase = [&](const char* name, int button, int albumTag, int slotOnPage,
                              int viewTag, int closeTag) {
        return PageCase{
            name,
            [button](T& t) {
                t.openFromBar(2);
                t.openAlbum(button);
            },
            [albumTag, slotOnPage](T& t) {
                MenuLayer* a = album(t, albumTag);
                t.tapOn(T::itemOfMenuPublic(a, AlbumLayer::kSlotMenuTagBase + slotOnPage));
            },
            [albumTag, viewTag](T& t) { return T::inLayer(album(t, albumTag), viewTag); },
            closeBy(closeTag)};
    };
    static const std::vector<PageCase> cases = {
        {"records menu", nothing, bar(2), [](T& t) { return t.records(); },
         closeBy(MenuGame2Layer::kReturnButtonTag)},
        {"help-call menu", nothing, bar(3), [](T& t) { return t.helpCall(); },
         closeBy(MenuGame3Layer::kReturnButtonTag)},
        {"others menu", nothing, bar(4), [](T& t) { return t.others(); },
         closeBy(MenuGame4Layer::kReturnButtonTag)},
        albumCase("doll album", MenuGame2Layer::kDollRecordsButtonTag,
                  MenuGame2Layer::kDollAlbumTag),
        albumCase("curse album", MenuGame2Layer::kCurseRecordsButtonTag,
                  MenuGame2Layer::kCurseAlbumTag),
        albumCase("letter album", MenuGame2Layer::kLetterRecordsButtonTag,
                  MenuGame2Layer::kLetterAlbumTag),
        viewCase("doll record", MenuGame2Layer::kDollRecordsButtonTag,
                 MenuGame2Layer::kDollAlbumTag, 1, yomika::MenuGame2Sub1Layer::kEntryViewTag,
                 yomika::AlbumRecordView::kCloseButtonTag),
        viewCase("curse record", MenuGame2Layer::kCurseRecordsButtonTag,
                 MenuGame2Layer::kCurseAlbumTag, 1, yomika::MenuGame2Sub2Layer::kEntryViewTag,
                 yomika::AlbumRecordView::kCloseButtonTag),
        viewCase("letter", MenuGame2Layer::kLetterRecordsButtonTag, MenuGame2Layer::kLetterAlbumTag,
                 1, yomika::MenuGame2Sub3Layer::kEntryViewTag,
                 yomika::MenuGame2Sub3aLayer::kCloseButtonTag),
        {"sutra page", bar(3),
         [](T& t) { t.tapOn(T::itemInPublic(t.helpCall(), MenuGame3Layer::kSutraButtonTag)); },
         [](T& t) { return T::inLayer(t.helpCall(), MenuGame3Layer::kPageTag); },
         closeBy(yomika::MenuGame3Sub3Layer::kReturnButtonTag)},
        {"help page 1", bar(4),
         [](T& t) { t.tapOn(T::itemInPublic(t.others(), MenuGame4Layer::kHelpButtonTag)); },
         [](T& t) { return T::inLayer(t.others(), MenuGame4Layer::kHelpPageTagBase + 1); },
         closeBy(yomika::HelpPageLayer::kCloseButtonTag)},
        {"restart page", bar(4),
         [](T& t) { t.tapOn(T::itemInPublic(t.others(), MenuGame4Layer::kRestartButtonTag)); },
         [](T& t) { return T::inLayer(t.others(), MenuGame4Layer::kRestartPageTag); },
         [](MenuLayer* layer) {
             // No is the button that closes this page and stays in the menu; Yes would restart and
             // end the rounds. It sits in a menu of its own, so closeBy does not fit.
             return T::itemOfMenuPublic(layer, yomika::MenuGame4Sub2Layer::kNoMenuTag);
         }},
    };
    return cases;
}

MenuLayer* album(ReopenedPagesTest& t, int tag) {
    return ReopenedPagesTest::inLayer(t.records(), tag);
}

class ReopenedPageTest : public ReopenedPagesTest,
                         public ::testing::WithParamInterface<PageCase> {};

TEST_P(ReopenedPageTest, ClosesByItsButtonEachTimeAndKeepsEveryButtonAlive) {
    const PageCase& c = GetParam();
    start();
    c.reach(*this);
    // Rounds 1 to 3 only open and close. The fourth opening comes after three closings, and there
    // the buttons are probed before the page is closed once more.
    for (int opening = 1; opening <= 4; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening));
        c.open(*this);
        MenuLayer* page = c.page(*this);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->isVisible());
        // Being visible and claiming touches are separate states, so both are checked on opening
        // and again on closing; a hidden page that kept its claim would pass a check of visibility
        // alone.
        ASSERT_TRUE(page->takesTouches());
        if (opening == 4) {
            std::vector<engine::MenuItem*> buttons;
            // Without the check for an empty list, a page whose buttons had all vanished would
            // pass, as the loop would have nothing to test.
            collectButtons(*page, buttons);
            ASSERT_FALSE(buttons.empty());
            for (engine::MenuItem* button : buttons)
                EXPECT_TRUE(takesItsTouch(button)) << button->pictureName();
        }
        tapOn(c.closeButton(page));
        ASSERT_FALSE(page->isVisible());
        ASSERT_FALSE(page->takesTouches());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKeptPage, ReopenedPageTest, ::testing::ValuesIn(pageCases()),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, and they must be unique: "help-call menu" becomes
                             // "help_call_menu".
                             for (char& ch : name)
                                 if (ch == ' ' || ch == '-') ch = '_';
                             return name;
                         });

// Opened a second time the restart page still asks, and Yes still restarts.
TEST_F(ReopenedPagesTest, TheRestartPageOpenedAgainStillRestarts) {
    start();
    openFromBar(4);
    for (int opening = 1; opening <= 2; ++opening) {
        tapOn(itemInPublic(others(), MenuGame4Layer::kRestartButtonTag));
        MenuLayer* page = inLayer(others(), MenuGame4Layer::kRestartPageTag);
        ASSERT_NE(page, nullptr);
        // The first page is dismissed with No; the second is left open, and that is the one Yes is
        // tapped on after the loop.
        if (opening == 1) tapOn(itemOfMenuPublic(page, yomika::MenuGame4Sub2Layer::kNoMenuTag));
    }
    MenuLayer* page = inLayer(others(), MenuGame4Layer::kRestartPageTag);
    tapOn(itemOfMenuPublic(page, yomika::MenuGame4Sub2Layer::kYesMenuTag));
    play("run 0.1\n");
    // The director is asked only after the short run, since the restart puts another scene in
    // place. The check for children must stop the test before children()[0] is read.
    engine::Scene* running = runtime_->director().runningScene();
    ASSERT_FALSE(running->children().empty());
    EXPECT_NE(dynamic_cast<yomika::Splash2Scene*>(running->children()[0].get()), nullptr);
}

}  // namespace
}  // namespace menustest
