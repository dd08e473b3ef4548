// The records menu and its albums, played through taps: which page an album opens on, which
// slots the saved state unlocks, the arrows, and the entry views with the seventh curse.
#include <map>
#include <string>

#include "game/Events.h"
#include "game/Texts.h"
#include "game/menus/AlbumLayer.h"
#include "game/menus/AlbumRecordView.h"
#include "game/menus/MenuGame2Sub1Layer.h"
#include "game/menus/MenuGame2Sub2Layer.h"
#include "game/menus/MenuGame2Sub3Layer.h"
#include "game/menus/MenuGame2Sub3aLayer.h"
#include "tests/menus/MenusFixture.h"

namespace menustest {
namespace {

using yomika::AlbumLayer;
using yomika::MenuGame2Layer;

// Helpers shared by the album tests. Albums are children of the records menu and are looked up by
// tag at each call, so openRecords() has to come first; the result is null while an album has not
// been made.
class AlbumTest : public MenusTest {
protected:
    AlbumLayer* album(int tag) { return dynamic_cast<AlbumLayer*>(recordsMenu()->childByTag(tag)); }
    AlbumLayer* dollAlbum() { return album(MenuGame2Layer::kDollAlbumTag); }
    AlbumLayer* curseAlbum() { return album(MenuGame2Layer::kCurseAlbumTag); }
    AlbumLayer* letterAlbum() { return album(MenuGame2Layer::kLetterAlbumTag); }

    // Slot k (1 to 4) of the shown page: the entry's menu when it is unlocked.
    static bool slotUnlocked(AlbumLayer* a, int entry) {
        // Entries are numbered through the whole album, so page 4 of the dolls holds 13 to 16. An
        // entry on a page that is not shown gives false as well, which is why the tests check the
        // page first.
        return a->childByTag(AlbumLayer::kSlotMenuTagBase + entry) != nullptr;
    }
    void closeAlbum(AlbumLayer* a) { tapOn(itemIn(a, AlbumLayer::kReturnButtonTag)); }
    // The title tag comes from the album's own design, so one helper serves the three kinds of
    // album.
    std::string titleOf(AlbumLayer* a) { return labelIn(a, a->design().titleTag); }
};

TEST_F(AlbumTest, EachAlbumOpensOnThePageOfItsNewestRecord) {
    // One row: the button to tap, the album it opens, the flags and level saved beforehand, and
    // the page and title expected.
    struct Case {
        const char* what;
        int button;
        int albumTag;
        std::vector<const char*> flags;
        int level;
        int page;
        std::string title;
    };
    // A page holds four entries, so entry n is on page (n - 1) / 4 + 1 in whole numbers: level 4
    // gives 1, level 5 gives 2, level 9 gives 3. Curses and letters are numbered one behind their
    // flags: curse7 is entry 6 on page 2, curse11 is entry 10 on page 3, letter6 is entry 5 on
    // page 2.
    const Case cases[] = {
        {"level 1",
         MenuGame2Layer::kDollRecordsButtonTag,
         MenuGame2Layer::kDollAlbumTag,
         {},
         1,
         1,
         "人形の記録(1/4)"},
        {"level 4",
         MenuGame2Layer::kDollRecordsButtonTag,
         MenuGame2Layer::kDollAlbumTag,
         {},
         4,
         1,
         "人形の記録(1/4)"},
        {"level 5",
         MenuGame2Layer::kDollRecordsButtonTag,
         MenuGame2Layer::kDollAlbumTag,
         {},
         5,
         2,
         "人形の記録(2/4)"},
        {"level 9",
         MenuGame2Layer::kDollRecordsButtonTag,
         MenuGame2Layer::kDollAlbumTag,
         {},
         9,
         3,
         "人形の記録(3/4)"},
        {"level 16",
         MenuGame2Layer::kDollRecordsButtonTag,
         MenuGame2Layer::kDollAlbumTag,
         {},
         16,
         4,
         "人形の記録(4/4)"},
        {"no curse",
         MenuGame2Layer::kCurseRecordsButtonTag,
         MenuGame2Layer::kCurseAlbumTag,
         {},
         1,
         1,
         "霊障の記録(1/3)"},
        {"curse7",
         MenuGame2Layer::kCurseRecordsButtonTag,
         MenuGame2Layer::kCurseAlbumTag,
         {"curse7"},
         1,
         2,
         "霊障の記録(2/3)"},
        {"curse11",
         MenuGame2Layer::kCurseRecordsButtonTag,
         MenuGame2Layer::kCurseAlbumTag,
         {"curse7", "curse11"},
         1,
         3,
         "霊障の記録(3/3)"},
        {"no letter",
         MenuGame2Layer::kLetterRecordsButtonTag,
         MenuGame2Layer::kLetterAlbumTag,
         {},
         1,
         1,
         "手紙の記録(1/3)"},
        {"letter6",
         MenuGame2Layer::kLetterRecordsButtonTag,
         MenuGame2Layer::kLetterAlbumTag,
         {"letter6"},
         1,
         2,
         "手紙の記録(2/3)"},
        {"letter12",
         MenuGame2Layer::kLetterRecordsButtonTag,
         MenuGame2Layer::kLetterAlbumTag,
         {"letter12"},
         1,
         3,
         "手紙の記録(3/3)"},
    };
    // The rows share one running scene, so an album made by an earlier row is met again by the
    // later ones.
    start();
    openRecords();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Level and flags outlive a row, so each row starts by setting the level and clearing the
        // four flags. Without that, curse11 would still be set if a row with fewer curses followed
        // it.
        setSaved("level", c.level);
        for (const char* flag : {"curse7", "curse11", "letter6", "letter12"})
            setSaved(flag, false);
        for (const char* flag : c.flags)
            setSaved(flag, true);
        // The page is chosen when the album opens, so the settings have to be in place before this
        // tap.
        openAlbum(c.button);
        AlbumLayer* a = album(c.albumTag);
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isVisible());
        EXPECT_EQ(a->currentPage(), c.page);
        EXPECT_EQ(titleOf(a), c.title);
        // Reopened later, the same album layer is shown again: one under its tag.
        EXPECT_EQ(childrenWithTag(recordsMenu(), c.albumTag), 1);
        closeAlbum(a);
        EXPECT_FALSE(a->isVisible());
        // Closing hides the layer and also takes its title away, while the layer itself stays
        // under the records menu for the next opening.
        EXPECT_EQ(childrenWithTag(a, a->design().titleTag), 0);
    }
}

TEST_F(AlbumTest, SlotsAreUnlockedByTheLevelAndTheFlags) {
    start();
    openRecords();

    // Level 3: the first three dolls; the fourth slot is a lock that does nothing, silently.
    setSaved("level", 3);
    openAlbum(MenuGame2Layer::kDollRecordsButtonTag);
    AlbumLayer* dolls = dollAlbum();
    for (int entry = 1; entry <= 4; ++entry)
        EXPECT_EQ(slotUnlocked(dolls, entry), entry <= 3) << entry;
    (void)audio_->takeCalls();
    // This point lies on the fourth slot. The audio calls recorded so far were dropped just
    // before, so a button sound counted below could only come from this tap.
    tapAt(0.7f, 0.46f);
    EXPECT_EQ(effectCount(dumpAudio(), "se_button.mp3"), 0);
    EXPECT_EQ(dolls->childByTag(yomika::MenuGame2Sub1Layer::kEntryViewTag), nullptr);
    closeAlbum(dolls);

    // The sixteenth doll needs the third ending, not the level before it.
    setSaved("level", 13);
    setSaved("ending3clearFlag", true);
    tapOn(itemIn(recordsMenu(), MenuGame2Layer::kDollRecordsButtonTag));
    EXPECT_EQ(dolls->currentPage(), 4);
    EXPECT_TRUE(slotUnlocked(dolls, 13));
    EXPECT_FALSE(slotUnlocked(dolls, 14));
    EXPECT_FALSE(slotUnlocked(dolls, 15));
    EXPECT_TRUE(slotUnlocked(dolls, 16));
    closeAlbum(dolls);

    // Curse entry n needs the (n + 1)th curse; page 3's last slot is always empty.
    setSaved("curse2", true);
    setSaved("curse12", true);
    openAlbum(MenuGame2Layer::kCurseRecordsButtonTag);
    AlbumLayer* curses = curseAlbum();
    EXPECT_EQ(curses->currentPage(), 3);
    EXPECT_FALSE(slotUnlocked(curses, 9));
    EXPECT_FALSE(slotUnlocked(curses, 10));
    EXPECT_TRUE(slotUnlocked(curses, 11));
    // The empty slot is recognised by its picture. The cast also accepts types derived from
    // Sprite, so the kind check narrows the search to plain sprites.
    bool emptyShown = false;
    for (const auto& child : curses->children()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
        if (sprite && child->kind() == engine::NodeKind::sprite &&
            sprite->pictureName() == "cursealbum0.png")
            emptyShown = true;
    }
    EXPECT_TRUE(emptyShown);
    // The same point as the locked doll slot above, here on the empty slot: no entry view may
    // open.
    tapAt(0.7f, 0.46f);
    EXPECT_EQ(curses->childByTag(yomika::MenuGame2Sub2Layer::kEntryViewTag), nullptr);
    // The arrow is looked up again for each tap because turning a page builds its contents anew.
    // The pages are asserted, as the slot checks mean nothing on another page.
    tapOn(itemOfMenu(curses, yomika::MenuGame2Sub2Layer::kLeftArrowTag));
    ASSERT_EQ(curses->currentPage(), 2);
    tapOn(itemOfMenu(curses, yomika::MenuGame2Sub2Layer::kLeftArrowTag));
    ASSERT_EQ(curses->currentPage(), 1);
    EXPECT_TRUE(slotUnlocked(curses, 1));
    for (int entry = 2; entry <= 4; ++entry)
        EXPECT_FALSE(slotUnlocked(curses, entry)) << entry;
    closeAlbum(curses);

    // With no letter flag every letter is locked; the first needs letter2, the last the ending.
    openAlbum(MenuGame2Layer::kLetterRecordsButtonTag);
    AlbumLayer* letters = letterAlbum();
    // ending3clearFlag is still set from the doll part, and the last letter is therefore open, yet
    // the album starts on page 1: that flag does not choose the page.
    ASSERT_EQ(letters->currentPage(), 1);
    for (int entry = 1; entry <= 4; ++entry)
        EXPECT_FALSE(slotUnlocked(letters, entry)) << entry;
    closeAlbum(letters);
    // The slots are worked out at opening, so the album was closed before this flag is set and is
    // opened again after it.
    setSaved("letter2", true);
    openAlbum(MenuGame2Layer::kLetterRecordsButtonTag);
    EXPECT_TRUE(slotUnlocked(letters, 1));
    EXPECT_FALSE(slotUnlocked(letters, 2));
    // Two steps lead from page 1 to page 3. Entry 11 would need letter12 and stays locked; entry
    // 12 is open through the ending flag saved earlier in this test.
    tapOn(itemOfMenu(letters, yomika::MenuGame2Sub3Layer::kRightArrowTag));
    tapOn(itemOfMenu(letters, yomika::MenuGame2Sub3Layer::kRightArrowTag));
    ASSERT_EQ(letters->currentPage(), 3);
    EXPECT_FALSE(slotUnlocked(letters, 11));
    EXPECT_TRUE(slotUnlocked(letters, 12));
}

TEST_F(AlbumTest, ArrowsWalkThePagesAndLeaveOneTitle) {
    setSaved("level", 1);
    start();
    openRecords();
    openAlbum(MenuGame2Layer::kDollRecordsButtonTag);
    AlbumLayer* dolls = dollAlbum();
    using Doll = yomika::MenuGame2Sub1Layer;
    // The first page has no left arrow and the last no right one; the node is absent, not just
    // hidden.
    EXPECT_EQ(dolls->childByTag(Doll::kLeftArrowTag), nullptr);
    for (int page = 2; page <= 4; ++page) {
        tapOn(itemOfMenu(dolls, Doll::kRightArrowTag));
        EXPECT_EQ(dolls->currentPage(), page);
        EXPECT_TRUE(dolls->isVisible());
        EXPECT_TRUE(dolls->takesTouches());
        EXPECT_EQ(titleOf(dolls), numbered("人形の記録(%d/4)", page));
        // Finding the right title does not prove that the old one is gone, as a lookup by tag
        // returns a single node. The count does.
        EXPECT_EQ(childrenWithTag(dolls, Doll::kTitleTag), 1);
    }
    EXPECT_EQ(dolls->childByTag(Doll::kRightArrowTag), nullptr);
    for (int page = 3; page >= 1; --page) {
        tapOn(itemOfMenu(dolls, Doll::kLeftArrowTag));
        EXPECT_EQ(dolls->currentPage(), page);
        EXPECT_EQ(childrenWithTag(dolls, Doll::kTitleTag), 1);
    }
    EXPECT_EQ(titleOf(dolls), "人形の記録(1/4)");
    EXPECT_EQ(dolls->childByTag(Doll::kLeftArrowTag), nullptr);
    // Walking the pages leaves no earlier page's slots behind.
    const std::size_t children = dolls->children().size();
    for (int i = 0; i < 5; ++i) {
        tapOn(itemOfMenu(dolls, Doll::kRightArrowTag));
        tapOn(itemOfMenu(dolls, Doll::kLeftArrowTag));
    }
    // Some frames pass before the count, so that it is taken on a settled scene.
    play("run 0.1\n");
    EXPECT_EQ(dolls->children().size(), children);
}

TEST_F(AlbumTest, ATouchBesideTheRecordsButtonsBuildsThemAgain) {
    start();
    openRecords();
    (void)host_->takeCalls();
    // The number of children is kept to show that building the buttons again replaces the old ones
    // and does not add to them.
    const std::size_t children = recordsMenu()->children().size();
    tapAt(0.05f, 0.95f);
    // Earlier host calls were dropped just before, so this one belongs to the touch.
    EXPECT_EQ(hostCalls("iMobileAd"), 1);
    EXPECT_TRUE(recordsMenu()->isVisible());
    EXPECT_EQ(recordsMenu()->children().size(), children);
    // The room beneath heard nothing: the light is still off.
    EXPECT_FALSE(gameBool("lightOn"));

    // Closed and shown again: the same menu, the event posted again.
    tapOn(itemIn(recordsMenu(), MenuGame2Layer::kReturnButtonTag));
    EXPECT_FALSE(recordsMenu()->isVisible());
    EXPECT_EQ(posts["returning"], 1);
    // The pointer is kept to prove that opening the menu again shows the same object and makes no
    // second one.
    MenuGame2Layer* first = recordsMenu();
    openRecords();
    EXPECT_EQ(recordsMenu(), first);
    EXPECT_EQ(childrenWithTag(&scene(), slot::recordsMenu.tag), 1);
    EXPECT_EQ(hostCalls("iMobileAd"), 1);
}

// --- Entry views -----------------------------------------------------------------------------

TEST_F(AlbumTest, AnEntryViewShowsTheChosenRecordAlone) {
    // Level 3 unlocks the dolls 1 to 3. curse6 and curse7 unlock the curse entries 5 and 6, so the
    // curse album will open on page 2.
    setSaved("level", 3);
    setSaved("curse6", true);
    setSaved("curse7", true);
    start();
    openRecords();
    openAlbum(MenuGame2Layer::kDollRecordsButtonTag);
    AlbumLayer* dolls = dollAlbum();
    tapOn(itemOfMenu(dolls, AlbumLayer::kSlotMenuTagBase + 1));
    // The view is a child of the album and is reused: the pointer taken here stays in use for the
    // record opened next.
    auto* view = dynamic_cast<yomika::AlbumRecordView*>(
        dolls->childByTag(yomika::MenuGame2Sub1Layer::kEntryViewTag));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(labelIn(view, yomika::AlbumRecordView::kTitleTag), "「人形の記録1」");
    tapOn(itemIn(view, yomika::AlbumRecordView::kCloseButtonTag));
    EXPECT_FALSE(view->isVisible());

    tapOn(itemOfMenu(dolls, AlbumLayer::kSlotMenuTagBase + 3));
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->shownEntry(), 3);
    // Counts of one show that the title and text of the first record left when the third came in.
    EXPECT_EQ(childrenWithTag(view, yomika::AlbumRecordView::kTitleTag), 1);
    EXPECT_EQ(childrenWithTag(view, yomika::AlbumRecordView::kTextTag), 1);
    EXPECT_EQ(labelIn(view, yomika::AlbumRecordView::kTitleTag), "「人形の記録3」");
    // Entries count from 1 and the texts from 0, so record 3 has index 2.
    EXPECT_EQ(labelIn(view, yomika::AlbumRecordView::kTextTag), yomika::text::dollRecords[2]);
    int pictures = 0;
    for (const auto& child : view->children()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
        // rfind with position 0 tries a match at the very start only, which makes it a test for
        // the prefix "dollalbum". Any album picture is thus counted, including one left over from
        // the first record.
        if (sprite && child->kind() == engine::NodeKind::sprite &&
            sprite->pictureName().rfind("dollalbum", 0) == 0) {
            ++pictures;
            EXPECT_EQ(sprite->pictureName(), "dollalbum3.png");
        }
    }
    EXPECT_EQ(pictures, 1);
    // The album under the view hears nothing while it is open.
    tapAt(0.7f, 0.65f);
    EXPECT_EQ(view->shownEntry(), 3);
    tapOn(itemIn(view, yomika::AlbumRecordView::kCloseButtonTag));
    closeAlbum(dolls);

    // The curse view tells its story, every line of it on its frame.
    const auto onItsFrame = [](yomika::AlbumRecordView* view) {
        auto* text =
            dynamic_cast<engine::Label*>(view->childByTag(yomika::AlbumRecordView::kTextTag));
        engine::Node* frame = nullptr;
        for (const auto& child : view->children()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
            if (sprite && sprite->pictureName() == "messagebackground1.png") frame = sprite;
        }
        if (!text || !frame) return false;
        const engine::Rect lines = text->nodeToParentTransform().applyToRect(text->textExtent());
        const engine::Rect on = frame->boundingBox();
        // An empty text would fit into any frame, so a height above zero is required as well.
        return lines.size.height > 0 && lines.minX() >= on.minX() && lines.maxX() <= on.maxX() &&
               lines.minY() >= on.minY() && lines.maxY() <= on.maxY();
    };
    openAlbum(MenuGame2Layer::kCurseRecordsButtonTag);
    AlbumLayer* curses = curseAlbum();
    ASSERT_EQ(curses->currentPage(), 2);
    tapOn(itemOfMenu(curses, AlbumLayer::kSlotMenuTagBase + 5));
    auto* curseView = dynamic_cast<yomika::AlbumRecordView*>(
        curses->childByTag(yomika::MenuGame2Sub2Layer::kEntryViewTag));
    ASSERT_NE(curseView, nullptr);
    EXPECT_EQ(labelIn(curseView, yomika::AlbumRecordView::kTitleTag), "「霊障の記録5」");
    EXPECT_EQ(labelIn(curseView, yomika::AlbumRecordView::kTextTag), yomika::text::curseRecords[4]);
    EXPECT_TRUE(onItsFrame(curseView));
    tapOn(itemIn(curseView, yomika::AlbumRecordView::kCloseButtonTag));
    // A second story is checked in the same view, since its text may need more lines than the
    // first.
    tapOn(itemOfMenu(curses, AlbumLayer::kSlotMenuTagBase + 6));
    EXPECT_TRUE(onItsFrame(curseView));
    EXPECT_EQ(labelIn(curseView, yomika::AlbumRecordView::kTitleTag), "「霊障の記録6」");
}

class LetterViewTest : public AlbumTest {
protected:
    // Opens the letter album if needed, walks to the page of the entry and taps its slot. It
    // starts from whatever page is shown, and at most one of the two loops does any work: entry 5
    // is on page (5 - 1) / 4 + 1 = 2, entry 11 on page 3. The entry must be unlocked, because a
    // locked slot has no menu to tap.
    yomika::MenuGame2Sub3aLayer* openLetter(int entry) {
        AlbumLayer* letters = letterAlbum();
        // After a letter is closed the album stays open, so it is opened through the records menu
        // only when it is absent or hidden.
        if (!letters || !letters->isVisible()) {
            openAlbum(MenuGame2Layer::kLetterRecordsButtonTag);
            letters = letterAlbum();
        }
        while (letters->currentPage() < (entry - 1) / 4 + 1)
            tapOn(itemOfMenu(letters, yomika::MenuGame2Sub3Layer::kRightArrowTag));
        while (letters->currentPage() > (entry - 1) / 4 + 1)
            tapOn(itemOfMenu(letters, yomika::MenuGame2Sub3Layer::kLeftArrowTag));
        tapOn(itemOfMenu(letters, AlbumLayer::kSlotMenuTagBase + entry));
        auto* view = dynamic_cast<yomika::MenuGame2Sub3aLayer*>(
            letters->childByTag(yomika::MenuGame2Sub3Layer::kEntryViewTag));
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot stand in a
        // function that returns a pointer. The view is therefore tested before it is used, and
        // null can reach the caller.
        EXPECT_NE(view, nullptr);
        if (view) {
            EXPECT_EQ(view->shownEntry(), entry);
        }
        return view;
    }
    static std::string letterPicture(yomika::MenuGame2Sub3aLayer* view) {
        auto* sprite = dynamic_cast<engine::Sprite*>(
            view->childByTag(yomika::MenuGame2Sub3aLayer::kPictureTag));
        return sprite ? sprite->pictureName() : "(none)";
    }
    // Counts the event from this call on, so it has to run before the touch that is meant to post
    // it.
    void countMission7() {
        runtime_->events().subscribe(this, yomika::event::curseMission7Event,
                                     [this] { ++posts["curseMission7Event"]; });
    }
};

TEST_F(LetterViewTest, LettersShowTheirOwnPictures) {
    // Eleven flags unlock the entries 1 to 11, as entry n needs letter n + 1; entry 12 needs the
    // ending flag instead.
    for (int n = 2; n <= 12; ++n)
        setSaved(numbered("letter%d", n), true);
    setSaved("ending3clearFlag", true);
    start();
    openRecords();
    // The pictures follow the same shift: entry 1 shows letter2.png and entry 11 letter12.png,
    // while entry 12 has a picture of the ending.
    const std::map<int, std::string> pictures = {
        {1, "letter2.png"}, {3, "letter4.png"}, {11, "letter12.png"}, {12, "ending3image2.png"}};
    for (const auto& [entry, picture] : pictures) {
        SCOPED_TRACE(entry);
        yomika::MenuGame2Sub3aLayer* view = openLetter(entry);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(letterPicture(view), picture);
        // curse7LetterFlag is not saved in this test, so even the third letter carries no mark.
        EXPECT_EQ(view->childByTag(yomika::MenuGame2Sub3aLayer::kMission7ObjectTag), nullptr);
        tapOn(itemIn(view, yomika::MenuGame2Sub3aLayer::kCloseButtonTag));
        EXPECT_FALSE(view->isVisible());
    }
}

TEST_F(LetterViewTest, TheThirdLetterSetsOffTheSeventhCurseWhenTouched) {
    // letter2 to letter7 unlock the entries 1 to 6, which covers both letters opened below: 3 on
    // page 1 and 5 on page 2.
    for (int n = 2; n <= 7; ++n)
        setSaved(numbered("letter%d", n), true);
    setSaved("curse7LetterFlag", true);
    start();
    countMission7();
    openRecords();

    // OK closes the letter and leaves the curse waiting; another letter shows no mark.
    yomika::MenuGame2Sub3aLayer* view = openLetter(3);
    ASSERT_NE(view, nullptr);
    // The mark is there because curse7LetterFlag is set and this is entry 3; the other openings in
    // this test each lack one of the two conditions.
    EXPECT_NE(view->childByTag(yomika::MenuGame2Sub3aLayer::kMission7ObjectTag), nullptr);
    tapOn(itemIn(view, yomika::MenuGame2Sub3aLayer::kCloseButtonTag));
    EXPECT_EQ(view->childByTag(yomika::MenuGame2Sub3aLayer::kMission7ObjectTag), nullptr);
    // Closing removes the mark from the view but leaves the flag, which is what lets the letter
    // bring the mark back later.
    EXPECT_TRUE(runtime_->settings().getBool("curse7LetterFlag", false));
    EXPECT_EQ(posts["curseMission7Event"], 0);
    view = openLetter(5);
    EXPECT_EQ(view->childByTag(yomika::MenuGame2Sub3aLayer::kMission7ObjectTag), nullptr);
    // The same point sets the curse off on letter 3 further down, so here it shows that the entry
    // matters and not the place touched.
    tapAt(0.55f, 0.65f);
    EXPECT_EQ(posts["curseMission7Event"], 0);
    tapOn(itemIn(view, yomika::MenuGame2Sub3aLayer::kCloseButtonTag));

    // A touch on the letter itself sets the curse off, once.
    view = openLetter(3);
    (void)audio_->takeCalls();
    tapAt(0.55f, 0.65f);
    EXPECT_EQ(posts["curseMission7Event"], 1);
    // Both defaults are the opposite of what is expected, so the checks pass only when the touch
    // really stored the two flags.
    EXPECT_FALSE(runtime_->settings().getBool("curse7LetterFlag", true));
    EXPECT_TRUE(runtime_->settings().getBool("curse7curseFlag", false));
    EXPECT_EQ(effectCount(dumpAudio(), "se_cursemissonse1.mp3"), 1);
    EXPECT_EQ(view->childByTag(yomika::MenuGame2Sub3aLayer::kMission7ObjectTag), nullptr);
    EXPECT_TRUE(view->isVisible());
    // With the mark gone, a second touch at the same place posts nothing. The effect count can be
    // 0 because the dump taken above already emptied the list of audio calls.
    tapAt(0.55f, 0.65f);
    EXPECT_EQ(posts["curseMission7Event"], 1);
    EXPECT_EQ(effectCount(dumpAudio(), "se_cursemissonse1.mp3"), 0);
    // Opened again, the letter is plain.
    tapOn(itemIn(view, yomika::MenuGame2Sub3aLayer::kCloseButtonTag));
    // The opening reads the flag again, and the first touch has cleared it.
    view = openLetter(3);
    EXPECT_EQ(view->childByTag(yomika::MenuGame2Sub3aLayer::kMission7ObjectTag), nullptr);
}

}  // namespace
}  // namespace menustest
