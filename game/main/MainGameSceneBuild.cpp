// The build operations of the room, the doll and the head-up display.
#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Director.h"
#include "engine/time/Clock.h"
#include "engine/ui/Menu.h"
#include "game/Host.h"
#include "game/WindowGeometry.h"
#include "game/main/MainGameScene.h"
#include "game/main/OriginalAnimation.h"
#include "game/model/DollCheckService.h"
#include "game/model/SavedKeys.h"
#include "game/model/StatusCalcService.h"

namespace yomika {
namespace {

constexpr const char* kHudFont = "fonts/ipamp.ttf";
// The care gauge stays uncovered by every full-screen picture: they are drawn
// through its shape, inverted.
constexpr const char* kCurseStencil = "dollgauge_0.png";
constexpr float kCurseStencilAlphaThreshold = 0.01f;
constexpr std::uint8_t kCareMeterOpacity = 160;
constexpr int kHighestDollPicture = 15;

std::string numbered(const char* pattern, int n) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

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

engine::RefPtr<engine::Sprite> spriteAt(const std::string& picture, float fx, float fy) {
    auto sprite = engine::Sprite::create(picture);
    if (sprite) sprite->setPosition(yomika::windowPoint(fx, fy));
    return sprite;
}

// An image button alone in its own menu at the window origin.
engine::RefPtr<engine::Menu> buttonMenu(engine::RefPtr<engine::MenuItem> item, engine::Vec2 at) {
    if (!item) return nullptr;
    item->setPosition(at);
    auto menu = engine::Menu::create();
    menu->setPosition({0, 0});
    menu->addItem(std::move(item));
    return menu;
}

}  // namespace

engine::RefPtr<engine::Node> MainGameScene::makeCursePicture(const std::string& picture) {
    auto sprite = spriteAt(picture, 0.5f, 0.5f);
    if (!sprite) return nullptr;
    auto clip = engine::ClippingNode::create(spriteAt(kCurseStencil, 0.8f, 0.85f));
    clip->setInverted(true);
    clip->setAlphaThreshold(kCurseStencilAlphaThreshold);
    clip->addChild(sprite);
    return clip;
}

void MainGameScene::makeBackGround() {
    addAt(makeCursePicture("background0.png"), slot::darkRoom);
}

void MainGameScene::makeBackGround1() {
    const int level = saved::get(saved::level);
    std::string picture;
    if (ending3Pending && endingStage == 0) {
        picture = numbered("background%d.png", 16);
    } else if (ending3Pending && endingStage == 1) {
        picture = "ending3image.png";
    } else if (level == 6 && saved::get(saved::curse6)) {
        picture = "background6a.png";
    } else if (level == 6 || level == 13 || level == 14 || level == 15) {
        picture = numbered("background%d.png", level);
    } else {
        picture = numbered("background%d.png", 1);
    }
    addAt(makeCursePicture(picture), slot::litRoom);
}

void MainGameScene::makeBackGroundFooter() {
    addAt(spriteAt("bg_footer.png", 0.5f, 0.11f), slot::footer);
}

void MainGameScene::makeMenuButton() {
    using Handler = void (MainGameScene::*)(engine::MenuItem&);
    constexpr std::array<Handler, 4> handlers = {
        &MainGameScene::menuButtonOn1, &MainGameScene::menuButtonOn2, &MainGameScene::menuButtonOn3,
        &MainGameScene::menuButtonOn4};
    // Button k sits m button widths from the centre.
    constexpr std::array<float, 4> offsets = {-2.1f, -0.7f, 0.7f, 2.1f};

    float buttonWidth = 0;
    if (auto first = engine::Sprite::create("menu1.png")) buttonWidth = first->contentSize().width;
    const engine::Size window = yomika::windowSize();
    for (int k = 1; k <= 4; ++k) {
        const engine::Vec2 at{0.5f * window.width + offsets[k - 1] * buttonWidth,
                              0.17f * window.height};
        const Handler handler = handlers[k - 1];
        auto item =
            engine::MenuItem::create(numbered("menu%d.png", k), numbered("menu%dp.png", k),
                                     [this, handler](engine::MenuItem& b) { (this->*handler)(b); });
        if (auto menu = buttonMenu(item, at)) {
            menu->setVisible(k != 1);
            addChild(menu, slot::menuBarZ, slot::menuButtonTagBase + k);
        }
        if (auto inactive = engine::Sprite::create(numbered("menu%dn.png", k))) {
            inactive->setPosition(at);
            inactive->setVisible(k == 1);
            addChild(inactive, slot::menuBarZ, slot::inactiveButtonTagBase + k);
        }
    }
}

void MainGameScene::makeChalender() {
    auto calendar = spriteAt(numbered("calendar%d.png", saved::get(saved::pastDay)), 0.17f, 0.78f);
    if (!calendar) return;
    // The sign of the sixth curse: the calendar hangs upside down until it is
    // lifted.
    if (saved::get(saved::level) == 6 && !saved::get(saved::curse6)) {
        calendar->setFlipX(true);
        calendar->setFlipY(true);
    }
    addAt(calendar, slot::calendar);
}

void MainGameScene::makeDollGauge() {
    const int gauge = saved::get(saved::dollGauge);
    const engine::Size window = yomika::windowSize();
    if (auto title = hudLabel("ヨミカの怨念", 17, yomika::windowPoint(0.5f, 0.85f),
                              engine::TextAlign::right)) {
        addChild(title, slot::gaugeTitleZ);
    }
    addAt(hudLabel(numbered("%d％", 100 - gauge), 11, yomika::windowPoint(0.67f, 0.85f),
                   engine::TextAlign::left),
          slot::grudgeLabel);
    addAt(spriteAt("dollgauge.png", 0.8f, 0.85f), slot::careGaugeFrame);
    if (auto meter = engine::Sprite::create("dollgaugemeter.png")) {
        const double x = StatusCalcService::create()->GaugeCalc(gauge);
        meter->setPosition({static_cast<float>(x * window.width), 0.85f * window.height});
        meter->setOpacity(kCareMeterOpacity);
        addAt(meter, slot::careMeter);
    }
}

void MainGameScene::makeExpGauge() {
    addAt(hudLabel(numbered("お世話レベル：%d", saved::get(saved::level)), 17,
                   yomika::windowPoint(0.48f, 0.8f), engine::TextAlign::right),
          slot::levelLabel);
    addAt(hudLabel(numbered("次のレベルまで　後%d％", 100 - saved::get(saved::exe)), 11,
                   yomika::windowPoint(0.77f, 0.8f), engine::TextAlign::left),
          slot::nextLevelLabel);
    addAt(spriteAt(numbered("exegauge_%d.png", 0), 0.8f, 0.8f), slot::expGaugeFrame);
    OriginalAnimation::ExeGaugeInitAnimation(*this);
}

void MainGameScene::makeSwitch() {
    auto item = engine::MenuItem::create("switch1.png", "switch1p.png",
                                         [this](engine::MenuItem& b) { switchLiteOn(b); });
    addAt(buttonMenu(item, yomika::windowPoint(0.82f, 0.43f)), slot::lightSwitch);
}

void MainGameScene::makePray() {
    auto item = engine::MenuItem::create("button_pray.png", "button_prayp.png",
                                         [this](engine::MenuItem& b) { prayButtonOn(b); });
    addAt(buttonMenu(item, yomika::windowPoint(0.5f, 0.35f)), slot::prayButton);
}

void MainGameScene::makeDoll() {
    const int level = std::min(saved::get(saved::level), kHighestDollPicture);
    const int state = saved::get(saved::dollState);
    std::string picture = numbered("doll%d.png", level);
    int distance = 1;

    // A close-up fills the screen instead of the doll sprite.
    const auto closeUp = [&](const std::string& file) {
        addAt(makeCursePicture(file), slot::doll);
    };

    if (state == 1 || state == 3) {
        distance = StatusCalcService::create()->dollDistanceCalc(saved::get(saved::dollGauge));
        if (distance == 5) {
            closeUp(numbered(state == 1 ? "doll%d_100.png" : "doll%d_100_100.png", level));
            return;
        }
    } else if (state == 4) {
        if (ending2Pending) {
            if (endingStage == 4) {
                closeUp("ending2image1.png");
                return;
            }
            distance = (endingStage >= 0 && endingStage <= 3) ? endingStage + 1 : 1;
        } else if (ending3Pending) {
            picture = numbered("doll%d.png", 16);
        }
    }

    auto doll = engine::Sprite::create(picture);
    if (!doll) return;
    DollCheckService::create()->dollDistanceCheck(distance, *doll, yomika::windowSize());
    addAt(doll, slot::doll);
}

void MainGameScene::makeHair() {
    struct Piece {
        const char* picture;
        float x, y;
        SceneSlot where;
    };
    constexpr Piece pieces[] = {
        {"dool1_hair2.png", 0.5f, 0.54f, slot::hair2},
        {"dool1_hair3.png", 0.52f, 0.52f, slot::hair3},
        {"dool1_hair4.png", 0.49f, 0.47f, slot::hair4},
        {"dool1_hair5.png", 0.49f, 0.44f, slot::hair5},
    };
    for (const Piece& piece : pieces) {
        if (auto hair = spriteAt(piece.picture, piece.x, piece.y)) {
            hair->setVisible(false);
            addAt(hair, piece.where);
        }
    }

    const int state = saved::get(saved::dollState);
    if (state != 2 && state != 3) return;
    auto rules = StatusCalcService::create();
    const int stage = rules->hairCalc(saved::get(saved::dollGauge));
    engine::TextureCache& textures = engine::Director::current()->textureCache();
    if (state == 2) {
        hairCutCount += rules->hairTouchCalc(stage);
        DollCheckService::create()->dollHairLengthCheck(*this, stage, yomika::windowSize(),
                                                        textures);
    } else {
        DollCheckService::create()->dollhairLengthCheckForDistance(*this, stage,
                                                                   yomika::windowSize(), textures);
    }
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
    addAt(buttonMenu(item, yomika::windowPoint(0.82f, 0.95f)), slot::eventBanner);
}

void MainGameScene::eventButtonOn() {
    engine::audio().playEffect("se_button.mp3");
    saved::set(saved::lastLoginTime, engine::clock().now());
    saved::set(saved::lastBlackCretureCount, creatureCount);
    host().originalAd2();
}

}  // namespace yomika
