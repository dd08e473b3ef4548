/*
 * Builds one of eleven help pages from its number and runs its buttons. The number picks the
 * class, title, picture, text and the page's own pair of events, through which it is later told to
 * add arrows or rebuild. An arrow gives up touches, posts the opening event of the neighbouring
 * page and hides this one. The saved tutorial flag decides which close button is built and whether
 * closing posts a tutorial event. Building has side effects too: during the tutorial, page 6 sets
 * the outbreak time and page 11 clears the flag.
 */
#include "game/menus/HelpPageLayer.h"

#include <array>
#include <cstdio>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "game/Events.h"
#include "game/PictureLayout.h"
#include "game/Texts.h"
#include "game/WindowGeometry.h"
#include "game/kit/RoomNodes.h"
#include "game/model/SavedKeys.h"
#include "game/overlays/ModalOverlay.h"

namespace yomika {
namespace {

constexpr const char* kFont = "fonts/ipamp.ttf";
// Title, picture, frame and text share this order; the menus of the close button and the arrows
// use lower ones.
constexpr int kContentsZ = 9;
constexpr int kCloseButtonZ = 5;
constexpr int kRightArrowZ = 7;
constexpr int kLeftArrowZ = 6;
constexpr float kPictureScale = 1.6f;

// Indexed by page number less one, so the order must follow the aliases in the header: entry 0 is
// page 1, entry 10 is page 11.
constexpr std::array<const char*, HelpPageLayer::kPages> kClassNames = {
    "MenuGame4Sub1Layer",  "MenuGame4Sub1aLayer", "MenuGame4Sub1bLayer", "MenuGame4Sub1cLayer",
    "MenuGame4Sub1dLayer", "MenuGame4Sub1eLayer", "MenuGame4Sub1fLayer", "MenuGame4Sub1gLayer",
    "MenuGame4Sub1hLayer", "MenuGame4Sub1iLayer", "MenuGame4Sub1jLayer",
};
// makeSubMenuButton indexes the texts by page number without a check of its own, so their count is
// tied to the page count here.
static_assert(std::size(text::helpPages) == HelpPageLayer::kPages);

// Turns a run-time number into a template argument by comparing it with each value of the
// sequence. For page 3 only Pages == 2 matches, so HelpPage<3>::create() alone runs; for 0 or 12
// nothing matches and the result stays null.
template <int... Pages>
engine::RefPtr<HelpPageLayer> createPage(int page, std::integer_sequence<int, Pages...>) {
    engine::RefPtr<HelpPageLayer> made;
    ((page == Pages + 1 ? (made = HelpPage<Pages + 1>::create(), 0) : 0), ...);
    return made;
}

// Adds one picture button in a menu of its own at the window origin.
void addItem(engine::Node& layer, const char* normal, const char* pressed, engine::Vec2 at, int z,
             int tag, engine::MenuItem::Callback callback) {
    auto item = engine::MenuItem::create(normal, pressed, std::move(callback));
    if (!item) return;
    // With the menu at the origin, this position can be given in the layer's own coordinates.
    item->setPosition(at);
    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    // The tag belongs to the item, while the z-order goes to the menu, which is the layer's direct
    // child.
    menu->addItem(item, 0, tag);
    layer.addChild(menu, z);
}

}  // namespace

engine::RefPtr<HelpPageLayer> HelpPageLayer::create(int page) {
    // The sequence runs from 0 to 10; createPage adds one to each value.
    return createPage(page, std::make_integer_sequence<int, kPages>{});
}

engine::RefPtr<HelpPageLayer> HelpPageLayer::createForTutorial(int page,
                                                               std::function<void()> closed) {
    // The tutorial mark is set once the page exists. That is early enough, because only
    // subMenuButtonOn5 reads it and the callback; the choice of button picture depends on the
    // saved flag instead.
    engine::RefPtr<HelpPageLayer> made = create(page);
    if (made) {
        made->forTutorial_ = true;
        made->tutorialClosed_ = std::move(closed);
    }
    return made;
}

std::string HelpPageLayer::className() const {
    // at() throws for an index outside the table, but HelpPage admits only numbers 1 to 11, which
    // give 0 to 10.
    return kClassNames.at(static_cast<std::size_t>(page_ - 1));
}

// No arrows are made here. They come only with the page's arrow event, so a page shown by the
// tutorial can do without them.
bool HelpPageLayer::init() {
    setUpMenuLayer();
    subscribeToOwnEvents();
    makeBackGround();
    makeSubMenuButton();
    return true;
}

void HelpPageLayer::makeBackGround() {
    addBackdropAndPanel("menubackground4.png");
}

void HelpPageLayer::makeSubMenuButton() {
    char title[64];
    std::snprintf(title, sizeof title, text::helpTitleFormat, page_);
    if (auto label = engine::Label::create(title, kFont, yomika::fontSizeFor(30))) {
        label->setPosition(yomika::windowPoint(0.5f, 0.86f));
        keepOnPanel(*label);
        addChild(label, kContentsZ, kTitleTag);
    }
    if (auto picture = engine::Sprite::create(numbered("helpimage%d.png", page_ - 1))) {
        picture->setPosition(yomika::windowPoint(0.5f, 0.7f));
        picture->setScale(kPictureScale);
        addChild(picture, kContentsZ, kPictureTag);
    }
    // Stays 0 when no frame could be made; otherwise the text wraps at nine tenths of the frame,
    // so a frame 400 wide gives 360.
    float wrapWidth = 0;
    auto frame = engine::Sprite::create("messagebackground2.png");
    if (frame) {
        frame->setPosition(yomika::windowPoint(0.5f, 0.46f));
        wrapWidth = 0.9f * frame->contentSize().width;
        addChild(frame, kContentsZ, kFrameTag);
    }
    if (auto text = engine::Label::create(text::helpPages[page_ - 1], kFont,
                                          yomika::fontSizeFor(20), {wrapWidth, 0})) {
        text->setColor({0, 0, 0});
        text->enableOutline({0, 0, 0}, 1);
        text->setAnchorPoint({0, 0});
        text->setPosition(yomika::pointOnPicture(frame.get(), {0.19f, 0.365f}));
        if (frame) yomika::keepTextInside(*text, *frame);
        addChild(text, kContentsZ);
    }

    // The close button reads the tutorial afresh every time the page is built.
    const bool tutorial = saved::get(saved::tutorialFlag, false);
    // Both pictures share this handler and one tag, so the button is found and answered alike in
    // and out of the tutorial.
    const auto close = [this](engine::MenuItem& b) { subMenuButtonOn5(b); };
    if (tutorial) {
        addItem(*this, "button_goforward.png", "button_goforwardp.png",
                yomika::windowPoint(0.5f, 0.29f), kCloseButtonZ, kCloseButtonTag, close);
    } else {
        addItem(*this, "button_return.png", "button_returnp.png", yomika::windowPoint(0.5f, 0.29f),
                kCloseButtonZ, kCloseButtonTag, close);
    }
    // Done at building, not at closing, so a rebuild of this page during the tutorial sets the
    // time again.
    if (tutorial && page_ == kOutbreakPage)
        saved::set(saved::eventOutBreakTime, kTutorialOutbreakSeconds);
    // Comes after the button was chosen from the local copy, so page 11 still gets its forward
    // button. From here on the saved flag is false: a rebuild of the page gives the return button,
    // and closing it posts no tutorial event.
    if (tutorial && page_ == kPages) saved::set(saved::tutorialFlag, false);
}

// Needs the title built first to level with it; without one the arrows take the title's usual
// height, 0.86. Nothing here removes earlier arrows, so call it once for each build of the page.
void HelpPageLayer::makeArrow() {
    // Level with the title, which the tallest phones bring down onto the panel.
    const engine::Node* title = childByTag(kTitleTag);
    const float y = title ? title->position().y : yomika::windowPoint(0, 0.86f).y;
    // Page 11 gets no right arrow and page 1 no left one, which keeps leaveTo within 1 to 11.
    if (page_ < kPages) {
        addItem(*this, "novel_arrowr.png", "novel_arrowr.png", {yomika::windowPoint(0.85f, 0).x, y},
                kRightArrowZ, kRightArrowTag, [this](engine::MenuItem& b) { ArrowR(b); });
    }
    if (page_ > 1) {
        addItem(*this, "novel_arrowl.png", "novel_arrowl.png", {yomika::windowPoint(0.15f, 0).x, y},
                kLeftArrowZ, kLeftArrowTag, [this](engine::MenuItem& b) { ArrowL(b); });
    }
}

// Touches were given up when the page was left, so they are taken again here. The old children go
// before the new ones are built, or each return would add a second set; the arrows go with them
// and need a new arrow event.
void HelpPageLayer::returnLayer() {
    registerForTouches();
    removeAllChildren();
    makeBackGround();
    makeSubMenuButton();
}

void HelpPageLayer::ArrowL(engine::MenuItem&) {
    leaveTo(page_ - 1);
}

void HelpPageLayer::ArrowR(engine::MenuItem&) {
    leaveTo(page_ + 1);
}

// Touches are given up before the other page is asked for, so this page has let go of them by
// then. It is hidden, not removed, and can be rebuilt later by its return event.
void HelpPageLayer::leaveTo(int page) {
    stopTouches();
    postOpen(page);
    setVisible(false);
}

void HelpPageLayer::subMenuButtonOn5(engine::MenuItem&) {
    stopTouches();
    engine::audio().playEffect("se_button.mp3");
    // Only pages 1, 9 and 10 have an event of their own. Page 11 has already cleared the flag when
    // it was built, so it does not come in here.
    if (saved::get(saved::tutorialFlag, false)) {
        engine::EventCenter& events = engine::events();
        if (page_ == 1) events.post(event::tutorialEvent1);
        if (page_ == 9) events.post(event::tutorialEvent9);
        if (page_ == 10) events.post(event::tutorialEvent10);
    }
    setVisible(false);
    // A page of the others menu stops here, hidden but still in its parent; only a tutorial page
    // goes on to leave the room.
    if (!forTutorial_) return;
    // Moved into a local so that the call at the end uses no member of a page that has left its
    // parent.
    const std::function<void()> closed = std::move(tutorialClosed_);
    // Freed after the frame: this button's callback is still running.
    removeFromParent();
    if (closed) closed();
}

// --- Events, page by page ----------------------------------------------------------------------

void HelpPageLayer::subscribeToOwnEvents() {
    // The page subscribes with itself as the owner and only to its own two events, so a post meant
    // for one page leaves the other pages alone.
    engine::EventCenter& e = engine::events();
    const auto arrow = [this] { makeArrow(); };
    const auto back = [this] { returnLayer(); };
    // Page 1 has no letter in its event names; from page 2 on they run a, b, c up to j for page
    // 11. The pairing must agree with postMakeArrow and postReturnLayer, or a post would reach the
    // wrong page.
    switch (page_) {
        case 1:
            e.subscribe(this, event::MenuGame4Sub1LayerMakeArrow, arrow);
            e.subscribe(this, event::MenuGame4Sub1LayerReturnLayer, back);
            break;
        case 2:
            e.subscribe(this, event::MenuGame4Sub1aLayerMakeArrow, arrow);
            e.subscribe(this, event::MenuGame4Sub1aLayerReturnLayer, back);
            break;
        case 3:
            e.subscribe(this, event::MenuGame4Sub1bLayerMakeArrow, arrow);
            e.subscribe(this, event::MenuGame4Sub1bLayerReturnLayer, back);
            break;
        case 4:
            e.subscribe(this, event::MenuGame4Sub1cLayerMakeArrow, arrow);
            e.subscribe(this, event::MenuGame4Sub1cLayerReturnLayer, back);
            break;
        case 5:
            e.subscribe(this, event::MenuGame4Sub1dLayerMakeArrow, arrow);
            e.subscribe(this, event::MenuGame4Sub1dLayerReturnLayer, back);
            break;
        case 6:
            e.subscribe(this, event::MenuGame4Sub1eLayerMakeArrow, arrow);
            e.subscribe(this, event::MenuGame4Sub1eLayerReturnLayer, back);
            break;
        case 7:
            e.subscribe(this, event::MenuGame4Sub1fLayerMakeArrow, arrow);
            e.subscribe(this, event::MenuGame4Sub1fLayerReturnLayer, back);
            break;
        case 8:
            e.subscribe(this, event::MenuGame4Sub1gLayerMakeArrow, arrow);
            e.subscribe(this, event::MenuGame4Sub1gLayerReturnLayer, back);
            break;
        case 9:
            e.subscribe(this, event::MenuGame4Sub1hLayerMakeArrow, arrow);
            e.subscribe(this, event::MenuGame4Sub1hLayerReturnLayer, back);
            break;
        case 10:
            e.subscribe(this, event::MenuGame4Sub1iLayerMakeArrow, arrow);
            e.subscribe(this, event::MenuGame4Sub1iLayerReturnLayer, back);
            break;
        case 11:
            e.subscribe(this, event::MenuGame4Sub1jLayerMakeArrow, arrow);
            e.subscribe(this, event::MenuGame4Sub1jLayerReturnLayer, back);
            break;
        default:
            break;
    }
}

// Follows the same lettering, so page 4 posts subMenuButtonOn1c. A number outside 1 to 11 posts
// nothing.
void HelpPageLayer::postOpen(int page) {
    engine::EventCenter& e = engine::events();
    switch (page) {
        case 1:
            e.post(event::subMenuButtonOn1);
            break;
        case 2:
            e.post(event::subMenuButtonOn1a);
            break;
        case 3:
            e.post(event::subMenuButtonOn1b);
            break;
        case 4:
            e.post(event::subMenuButtonOn1c);
            break;
        case 5:
            e.post(event::subMenuButtonOn1d);
            break;
        case 6:
            e.post(event::subMenuButtonOn1e);
            break;
        case 7:
            e.post(event::subMenuButtonOn1f);
            break;
        case 8:
            e.post(event::subMenuButtonOn1g);
            break;
        case 9:
            e.post(event::subMenuButtonOn1h);
            break;
        case 10:
            e.post(event::subMenuButtonOn1i);
            break;
        case 11:
            e.post(event::subMenuButtonOn1j);
            break;
        default:
            break;
    }
}

// Reaches a page only once it exists, since the subscription is made in its init.
void HelpPageLayer::postMakeArrow(int page) {
    engine::EventCenter& e = engine::events();
    switch (page) {
        case 1:
            e.post(event::MenuGame4Sub1LayerMakeArrow);
            break;
        case 2:
            e.post(event::MenuGame4Sub1aLayerMakeArrow);
            break;
        case 3:
            e.post(event::MenuGame4Sub1bLayerMakeArrow);
            break;
        case 4:
            e.post(event::MenuGame4Sub1cLayerMakeArrow);
            break;
        case 5:
            e.post(event::MenuGame4Sub1dLayerMakeArrow);
            break;
        case 6:
            e.post(event::MenuGame4Sub1eLayerMakeArrow);
            break;
        case 7:
            e.post(event::MenuGame4Sub1fLayerMakeArrow);
            break;
        case 8:
            e.post(event::MenuGame4Sub1gLayerMakeArrow);
            break;
        case 9:
            e.post(event::MenuGame4Sub1hLayerMakeArrow);
            break;
        case 10:
            e.post(event::MenuGame4Sub1iLayerMakeArrow);
            break;
        case 11:
            e.post(event::MenuGame4Sub1jLayerMakeArrow);
            break;
        default:
            break;
    }
}

// To have a page rebuilt with arrows, post this before postMakeArrow: the rebuild removes all
// children, including arrows added earlier.
void HelpPageLayer::postReturnLayer(int page) {
    engine::EventCenter& e = engine::events();
    switch (page) {
        case 1:
            e.post(event::MenuGame4Sub1LayerReturnLayer);
            break;
        case 2:
            e.post(event::MenuGame4Sub1aLayerReturnLayer);
            break;
        case 3:
            e.post(event::MenuGame4Sub1bLayerReturnLayer);
            break;
        case 4:
            e.post(event::MenuGame4Sub1cLayerReturnLayer);
            break;
        case 5:
            e.post(event::MenuGame4Sub1dLayerReturnLayer);
            break;
        case 6:
            e.post(event::MenuGame4Sub1eLayerReturnLayer);
            break;
        case 7:
            e.post(event::MenuGame4Sub1fLayerReturnLayer);
            break;
        case 8:
            e.post(event::MenuGame4Sub1gLayerReturnLayer);
            break;
        case 9:
            e.post(event::MenuGame4Sub1hLayerReturnLayer);
            break;
        case 10:
            e.post(event::MenuGame4Sub1iLayerReturnLayer);
            break;
        case 11:
            e.post(event::MenuGame4Sub1jLayerReturnLayer);
            break;
        default:
            break;
    }
}

}  // namespace yomika
