/*
 * Sets up tests of the records and help-call menus: placeholder pictures are written first, then a
 * test starts the game and drives it by taps, and the helpers read back what the menus show. Items
 * and labels are found by tag under a layer, so a test passes the layer it got from recordsMenu or
 * from another node lookup. The records path runs from openRecords, which checks that the menu is
 * up, to openAlbum, which taps an item inside it and so needs the first call to have succeeded.
 */
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/ui/Menu.h"
#include "game/menus/MenuGame2Layer.h"
#include "tests/care/CareFixture.h"

namespace menustest {

namespace slot = yomika::slot;
using maintest::Json;

// The format must take exactly one int: "dollalbum%d.png" with 3 gives "dollalbum3.png". A result
// longer than 63 characters is cut short, not written past the buffer.
inline std::string numbered(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// The pictures of the records and help-call menus, their albums and pages, plain and of one
// size, so that each button's box is known.
inline void writeMenuResources(const std::filesystem::path& folder) {
    std::vector<std::string> names = {"menubackground2.png",
                                      "menubackground3.png",
                                      "messagebackground1.png",
                                      "messagebackground2.png",
                                      "novel_arrowl.png",
                                      "novel_arrowr.png",
                                      "button_dollrecord.png",
                                      "button_dollrecordp.png",
                                      "button_harmbroughtrecord.png",
                                      "button_harmbroughtrecordp.png",
                                      "button_letteralbum.png",
                                      "button_letteralbump.png",
                                      "ending3image2.png",
                                      "cursemission7item1.png",
                                      "button_helptwitter.png",
                                      "button_helptwitterp.png",
                                      "button_helpfacebook.png",
                                      "button_helpfacebookp.png",
                                      "button_sutra.png",
                                      "button_sutrap.png",
                                      "space_twitter.png",
                                      "button_post.png",
                                      "button_postp.png",
                                      "button_twitter.png",
                                      "button_twitterp.png",
                                      "button_twitteroff.png",
                                      "button_twitteroffp.png",
                                      "button_facebook.png",
                                      "button_facebookp.png"};
    // Both album loops start at 0 and include their upper bound, so this one adds 17 names and the
    // next adds 12.
    for (int n = 0; n <= 16; ++n)
        names.push_back(numbered("dollalbum%d.png", n));
    for (int n = 0; n <= 11; ++n)
        names.push_back(numbered("cursealbum%d.png", n));
    // The two letter series are offset by one: n = 1 adds letter1a.png and letter2.png, n = 12
    // adds letter12a.png and letter13.png. There is no plain letter1.png.
    for (int n = 1; n <= 12; ++n) {
        names.push_back(numbered("letter%da.png", n));
        names.push_back(numbered("letter%d.png", n + 1));
    }
    for (const std::string& name : names)
        maintest::makePicture(folder, name.c_str(), 64, 48);
}

// A returning player in the dark room with the menus' pictures in place.
class MenusTest : public caretest::CareTest {
protected:
    void SetUp() override {
        CareTest::SetUp();
        writeMenuResources(folder_ / "resources");
    }

    // A tap where the node is, as the player would make it.
    void tapOn(const engine::Node* n) {
        // A failed ASSERT returns from this helper only, which keeps a null node from being used
        // below, while the calling test carries on. The tap goes to the node's position, not to
        // the middle of its bounding box.
        ASSERT_NE(n, nullptr);
        ASSERT_TRUE(n->isVisible());
        tapPoint(n->worldPosition());
    }
    // Takes fractions of the screen, so 0.5 and 0.5 tap its centre.
    void tapAt(float x, float y) { tapPoint({x * kWidth, y * kHeight}); }

    // The item with this tag in the newest menu of the layer that holds one.
    static engine::MenuItem* itemIn(engine::Node* layer, int itemTag) {
        if (!layer) return nullptr;
        // Each match replaces the one before, so the last menu in child order that holds the tag
        // wins, and a later menu without it changes nothing. The result stays null when no menu
        // has the item.
        engine::MenuItem* found = nullptr;
        for (const auto& child : layer->children()) {
            if (child->kind() != engine::NodeKind::menu) continue;
            if (auto* item = dynamic_cast<engine::MenuItem*>(child->childByTag(itemTag)))
                found = item;
        }
        return found;
    }
    // The one item of the menu with this tag in the layer.
    static engine::MenuItem* itemOfMenu(engine::Node* layer, int menuTag) {
        // Here the tag names the menu, not the item as in itemIn. The first child that is a menu
        // item is returned, or null when the layer, the menu or the item is absent.
        engine::Node* menu = layer ? layer->childByTag(menuTag) : nullptr;
        if (!menu) return nullptr;
        for (const auto& child : menu->children())
            if (auto* item = dynamic_cast<engine::MenuItem*>(child.get())) return item;
        return nullptr;
    }
    static std::string labelIn(engine::Node* layer, int tag) {
        auto* label = dynamic_cast<engine::Label*>(layer ? layer->childByTag(tag) : nullptr);
        // A missing layer, a missing child and a child that is no label all give this text, so a
        // comparison fails readably and an empty label can still be told apart.
        return label ? label->text() : "(no label)";
    }
    // Counts direct children only. The layer must not be null, unlike in the lookups above.
    static int childrenWithTag(engine::Node* layer, int tag) {
        int count = 0;
        for (const auto& child : layer->children())
            count += child->tag() == tag;
        return count;
    }

    yomika::MenuGame2Layer* recordsMenu() {
        return dynamic_cast<yomika::MenuGame2Layer*>(node(slot::recordsMenu.tag));
    }
    void openRecords() {
        // The records button has the third tag counted from the base. The checks below run even if
        // this tap fails, since a fatal failure in tapOn ends only tapOn.
        tapOn(buttonOf(slot::menuButtonTagBase + 2));
        ASSERT_NE(recordsMenu(), nullptr);
        ASSERT_TRUE(recordsMenu()->isVisible());
    }
    // Opens the album from the records menu by its button.
    void openAlbum(int buttonTag) { tapOn(itemIn(recordsMenu(), buttonTag)); }

    int hostCalls(const std::string& name) {
        int count = 0;
        for (const auto& call : host_->takeCalls())
            count += call.call == name;
        return count;
    }
};

}  // namespace menustest
