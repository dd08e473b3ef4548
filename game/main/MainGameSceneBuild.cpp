// The head-up display and the fixed parts of the room: footer, calendar, the care and
// experience gauges, the light switch, the advertising views and the event banner.
#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/nodes/Label.h"
#include "engine/time/Clock.h"
#include "game/Host.h"
#include "game/Texts.h"
#include "game/WindowGeometry.h"
#include "game/kit/OriginalAnimation.h"
#include "game/kit/RoomNodes.h"
#include "game/main/MainGameScene.h"
#include "game/model/SavedKeys.h"
#include "game/model/StatusCalcService.h"

namespace yomika {
namespace {

constexpr const char* kHudFont = "fonts/ipamp.ttf";
constexpr std::uint8_t kCareMeterOpacity = 160;

// A head-up display label centred on the point. The alignment is the text's within its own
// box: each label is one line, so the titles end just before their gauges and the values sit
// inside them.
engine::RefPtr<engine::Label> hudLabel(const std::string& text, float size, engine::Vec2 at,
                                       engine::TextAlign align) {
    auto label = engine::Label::create(text, kHudFont, yomika::fontSizeFor(size), {}, align);
    if (!label) return nullptr;
    label->setPosition(at);
    return label;
}

}  // namespace

void MainGameScene::makeBackGroundFooter() {
    place(spriteAt("bg_footer.png", 0.5f, 0.11f), slot::footer);
}

void MainGameScene::makeCalendar() {
    auto calendar = spriteAt(numbered("calendar%d.png", saved::get(saved::pastDay)), 0.17f, 0.78f);
    if (!calendar) return;
    // The sign of the sixth curse: the calendar hangs upside down until it is lifted.
    if (saved::get(saved::level) == 6 && !saved::get(saved::curse6)) {
        calendar->setFlipX(true);
        calendar->setFlipY(true);
    }
    place(calendar, slot::calendar);
}

void MainGameScene::makeDollGauge() {
    const int gauge = saved::get(saved::dollGauge);
    const engine::Size window = yomika::windowSize();
    if (auto title = hudLabel(text::gaugeTitle, 17, yomika::windowPoint(0.5f, 0.85f),
                              engine::TextAlign::right)) {
        addChild(title, slot::gaugeTitleZ);
    }
    place(hudLabel(numbered(text::grudgeFormat, 100 - gauge), 11, yomika::windowPoint(0.67f, 0.85f),
                   engine::TextAlign::left),
          slot::grudgeLabel);
    place(spriteAt("dollgauge.png", 0.8f, 0.85f), slot::careGaugeFrame);
    if (auto meter = engine::Sprite::create("dollgaugemeter.png")) {
        const double x = StatusCalcService::create()->GaugeCalc(gauge);
        meter->setPosition({static_cast<float>(x * window.width), 0.85f * window.height});
        meter->setOpacity(kCareMeterOpacity);
        place(meter, slot::careMeter);
    }
}

void MainGameScene::makeExpGauge() {
    place(hudLabel(numbered(text::levelFormat, saved::get(saved::level)), 17,
                   yomika::windowPoint(0.48f, 0.8f), engine::TextAlign::right),
          slot::levelLabel);
    place(hudLabel(numbered(text::nextLevelFormat, 100 - saved::get(saved::exe)), 11,
                   yomika::windowPoint(0.77f, 0.8f), engine::TextAlign::left),
          slot::nextLevelLabel);
    place(spriteAt(numbered("exegauge_%d.png", 0), 0.8f, 0.8f), slot::expGaugeFrame);
    OriginalAnimation::ExeGaugeInitAnimation(*this);
}

void MainGameScene::makeSwitch() {
    auto item = engine::MenuItem::create("switch1.png", "switch1p.png",
                                         [this](engine::MenuItem&) { switchLiteOn(); });
    place(singleButtonMenu(item, yomika::windowPoint(0.82f, 0.43f)), slot::lightSwitch);
}

void MainGameScene::makeAd1() {
    host().makeAdBanner({0.06f, 0.3f});
}

void MainGameScene::makeAd2() {
    constexpr engine::Vec2 icons[] = {{0.04f, 1.0f}, {0.24f, 1.0f}, {0.44f, 1.0f}};
    host().makeAdIcons(icons);
}

void MainGameScene::makeEvent1() {
    auto item = engine::MenuItem::create("hikagemono.png", "hikagemono.png",
                                         [this](engine::MenuItem&) { eventButtonOn(); });
    place(singleButtonMenu(item, yomika::windowPoint(0.82f, 0.95f)), slot::eventBanner);
}

void MainGameScene::eventButtonOn() {
    engine::audio().playEffect("se_button.mp3");
    storeLeaving();
    host().originalAd2();
}

}  // namespace yomika
