#pragma once

#include <string>
#include <vector>

#include "engine/ui/Menu.h"
#include "game/menus/HelpPageLayer.h"
#include "game/menus/MenuGame4Layer.h"
#include "game/menus/MenuGame4Sub2Layer.h"
#include "game/overlays/LvUpLayer.h"
#include "game/overlays/MessageLayer.h"
#include "game/overlays/OpeningLayer.h"
#include "tests/care/CareFixture.h"

namespace storytest {

using maintest::Json;
namespace slot = yomika::slot;
using yomika::HelpPageLayer;

// The pictures of the opening, the others menu, its help pages and its restart page, on top
// of the room's and the care menu's.
inline void writeStoryResources(const std::filesystem::path& folder) {
    for (const char* name :
         {"logo.png", "menubackground4.png", "messagebackground2.png", "button_goforward.png",
          "button_goforwardp.png", "novel_arrowl.png", "novel_arrowr.png", "button_help.png",
          "button_helpp.png", "button_restart.png", "button_restartp.png", "button_recogame.png",
          "button_recogamep.png", "button_ok2.png", "button_no2.png"}) {
        maintest::makePicture(folder, name, 64, 48);
    }
    for (int n = 0; n <= 10; ++n)
        maintest::makePicture(folder, "helpimage" + std::to_string(n) + ".png", 64, 48);
}

// The room of a returning player in the dark (as the care tests have it), or of a new one.
class StoryTest : public caretest::CareTest {
protected:
    void SetUp() override {
        CareTest::SetUp();
        writeStoryResources(folder_ / "resources");
    }

    // A first launch: the saved state is made afresh and the room is built for a new player.
    void startNewPlayer() {
        setSaved("member", false);
        start();
    }

    // The newest open layer of that class among the room's children, or null.
    template <class T>
    T* openLayer() {
        T* found = nullptr;
        for (const auto& child : scene().children()) {
            auto* layer = dynamic_cast<T*>(child.get());
            if (layer && layer->isVisible()) found = layer;
        }
        return found;
    }
    HelpPageLayer* tutorialPage() { return openLayer<HelpPageLayer>(); }
    // The page number of the open tutorial page, 0 when none is open.
    int tutorialPageNumber() {
        HelpPageLayer* page = tutorialPage();
        return page ? page->page() : 0;
    }

    // The button item with this tag in one of the layer's menus.
    static engine::MenuItem* itemOf(engine::Node* layer, int itemTag) {
        if (!layer) return nullptr;
        for (const auto& child : layer->children()) {
            if (child->kind() != engine::NodeKind::menu) continue;
            if (auto* item = dynamic_cast<engine::MenuItem*>(child->childByTag(itemTag)))
                return item;
        }
        return nullptr;
    }
    static std::string pictureOf(engine::MenuItem* item) {
        return item ? item->pictureName() : "(no button)";
    }
    // Presses the open tutorial page's close (or forward) button.
    void closeTutorialPage() {
        HelpPageLayer* page = tutorialPage();
        ASSERT_NE(page, nullptr);
        tapNode(itemOf(page, HelpPageLayer::kCloseButtonTag));
    }
    // Runs frames until a layer of the class is open (at most `seconds`).
    template <class T>
    T* waitFor(double seconds) {
        for (double t = 0; t < seconds; t += 0.5) {
            if (T* layer = openLayer<T>()) return layer;
            play("run 0.5\n");
        }
        return openLayer<T>();
    }
    // A tap on the novel frame of an open message or level-up layer.
    void tapFrame(engine::Node* layer) {
        ASSERT_NE(layer, nullptr);
        tapNode(layer->childByTag(3));
    }
    void savedFlagIs(const char* key, bool value) {
        EXPECT_EQ(runtime_->settings().getBool(key, !value), value) << key;
    }
};

}  // namespace storytest
