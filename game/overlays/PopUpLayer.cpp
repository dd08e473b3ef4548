/*
 * Shows one notice on a panel over a dimmed backdrop until OK is tapped. Creation claims the
 * touches, subscribes to the five notice events and builds the pictures; the event posted
 * afterwards picks the text and adds it as a label. A touch that ends on the button leads through
 * returnLayer to the modal helper, which takes the layer out of its parent.
 */
#include "game/overlays/PopUpLayer.h"

#include "engine/core/Services.h"
#include "engine/events/EventCenter.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "game/Events.h"
#include "game/PictureLayout.h"
#include "game/Texts.h"
#include "game/WindowGeometry.h"
#include "game/overlays/ModalOverlay.h"

namespace yomika {
namespace {

constexpr int kBackdropTag = 2;
constexpr int kPanelTag = 3;
constexpr int kOkButtonTag = 4;
// Between the panel at 2 and the button at 4, so a notice is drawn over the panel but never over
// OK.
constexpr int kNoticeZ = 3;
constexpr const char* kFont = "HGRMB.TTC";
constexpr float kFontSize = 22;

}  // namespace

engine::RefPtr<PopUpLayer> PopUpLayer::create() {
    return createWithSetUp(new PopUpLayer());
}

engine::RefPtr<engine::Scene> PopUpLayer::scene() {
    return wrapInScene(create());
}

bool PopUpLayer::init() {
    modal::claimTouches(*this, [this](const engine::Touch& touch) { touchEnded(touch); });

    engine::EventCenter& events = engine::events();
    // Subscribed during creation, so the creator must post its event only after create has
    // returned.
    events.subscribe(this, event::makePopUpMessage1, [this] { makePopUpMessage1(); });
    events.subscribe(this, event::makePopUpMessage2, [this] { makePopUpMessage2(); });
    events.subscribe(this, event::makePopUpMessage3, [this] { makePopUpMessage3(); });
    events.subscribe(this, event::makePopUpMessage4, [this] { makePopUpMessage4(); });
    events.subscribe(this, event::makePopUpMessage5, [this] { makePopUpMessage5(); });

    if (auto backdrop = engine::Sprite::create("background0.png")) {
        backdrop->setPosition(yomika::windowPoint(0.5f, 0.5f));
        backdrop->setOpacity(160);
        addChild(backdrop, 1, kBackdropTag);
    }
    if (auto panel = engine::Sprite::create("popupbackground.png")) {
        panel->setPosition(yomika::windowPoint(0.5f, 0.65f));
        addChild(panel, 2, kPanelTag);
    }
    if (auto ok = engine::Sprite::create("button_ok.png")) {
        ok->setPosition(yomika::windowPoint(0.5f, 0.4f));
        addChild(ok, 4, kOkButtonTag);
    }
    return true;
}

void PopUpLayer::makePopUpMessage1() {
    addSingleLineNotice(text::noTwitterNotice);
}
void PopUpLayer::makePopUpMessage2() {
    addSingleLineNotice(text::twitterReleasedNotice);
}
void PopUpLayer::makePopUpMessage3() {
    addSingleLineNotice(text::noFacebookNotice);
}
// This notice and the next wrap to the panel's width; the first three stay on one line.
void PopUpLayer::makePopUpMessage4() {
    addWrappedNotice(text::postFailedNotice);
}
void PopUpLayer::makePopUpMessage5() {
    addWrappedNotice(text::tooSoonNotice);
}

void PopUpLayer::returnLayer() {
    // Leaving the parent may drop the last reference to the layer, so no member should be used
    // after this call.
    modal::dismiss(*this);
}

void PopUpLayer::addSingleLineNotice(const char* text) {
    auto label = engine::Label::create(text, kFont, yomika::fontSizeFor(kFontSize));
    // Without the font the notice is left out, but the dialog stays open and OK still closes it.
    if (!label) return;
    label->setPosition(yomika::pointOnPicture(childByTag(kPanelTag), {0.5f, 0.65f}));
    addChild(label, kNoticeZ);
}

void PopUpLayer::addWrappedNotice(const char* text) {
    const engine::Size window = yomika::windowSize();
    auto label = engine::Label::create(text, kFont, yomika::fontSizeFor(kFontSize), window,
                                       engine::TextAlign::center, engine::VerticalAlign::center);
    if (!label) return;
    label->setPosition(yomika::pointOnPicture(childByTag(kPanelTag), {0.51f, 0.65f}));
    // The lines wrap inside the panel; the height follows the text. Without a panel picture
    // the window's width stands in for it.
    const engine::Node* panel = childByTag(kPanelTag);
    const float panelWidth = panel ? panel->boundingBox().size.width : window.width;
    // A panel 400 wide gives lines of at most 360, which leaves a margin at the sides.
    label->setDimensions({0.9f * panelWidth, 0});
    addChild(label, kNoticeZ);
}

void PopUpLayer::touchEnded(const engine::Touch& touch) {
    const engine::Node* ok = childByTag(kOkButtonTag);
    // The button's box is in the layer's coordinates, so the touch is converted to them first;
    // touches ending elsewhere are swallowed without effect.
    if (ok && ok->boundingBox().contains(convertToNodeSpace(touch.location))) returnLayer();
}

}  // namespace yomika
