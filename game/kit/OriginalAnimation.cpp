/*
 * Builds or runs the game's ready-made animations, and stores experience along with the bar's
 * movement. The four gain operations differ in their amount and timing and share gainExperience,
 * which animates the bar that ExeGaugeInitAnimation placed in the scene; without that bar the
 * values are still saved. Creature hops come from one draw plus the creature's tag, so their
 * duration can be worked out again from the same two numbers. The typing reveals share one helper
 * that cuts a finished text picture into growing frames.
 */
#include "game/kit/OriginalAnimation.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/time/Random.h"
#include "game/WindowGeometry.h"
#include "game/kit/SceneSlots.h"
#include "game/model/SavedKeys.h"
#include "game/model/StatusCalcService.h"

namespace yomika {
namespace {

using engine::RefPtr;

// Where praise particles and driven-away creatures fly: just below the experience bar.
engine::Vec2 experienceBarTarget() {
    return yomika::windowPoint(0.8f, 0.79f);
}

enum class BarTiming { atOnce, afterWait };

// The experience procedure shared by the four gain operations: the gain is added to the
// level's points (capped at the level's table value), stored at once, and the bar moves from
// the old to the new percentage.
void gainExperience(engine::Node& scene, int gain, BarTiming timing) {
    const int table = StatusCalcService::create()->exeTable(saved::get(saved::level));
    const int oldPoints = saved::get(saved::exeContent);
    // The sum is made in 64 bits so that a large gain cannot overflow before the cap applies. With
    // 90 points, a gain of 25 and a table value of 100, 115 is cut to 100; the surplus is dropped
    // and the level is not touched here.
    const auto newPoints =
        static_cast<int>(std::min<std::int64_t>(std::int64_t{oldPoints} + gain, table));
    const int oldPercent = StatusCalcService::exePercent(oldPoints, table);
    const int newPercent = StatusCalcService::exePercent(newPoints, table);

    // The bar is optional: a scene without it skips the animation but not the saving below.
    if (engine::Node* bar = scene.childByTag(slot::expBar.tag)) {
        RefPtr<engine::FiniteTimeAction> move;
        if (timing == BarTiming::atOnce) {
            move = engine::ProgressFromTo::create(2.0f, static_cast<float>(oldPercent),
                                                  static_cast<float>(newPercent));
        } else {
            move = engine::Sequence::create(
                {engine::DelayTime::create(2.0f),
                 engine::ProgressFromTo::create(0.5f, static_cast<float>(oldPercent),
                                                static_cast<float>(newPercent))});
        }
        bar->runAction(move);
    }
    // Saved without waiting for the animation, so leaving the scene while the bar is moving loses
    // nothing. Points and percentage are written together, because ExeGaugeInitAnimation rebuilds
    // the bar from the percentage alone.
    saved::set(saved::exeContent, newPoints);
    saved::set(saved::exe, newPercent);
}

// Every character is taken to be three bytes (Japanese UTF-8), so the frame count is the byte
// count over three and each frame cuts three bytes' worth of the label's width more.
RefPtr<engine::Animate> typingReveal(std::string_view text, const char* font, float size,
                                     float delayPerFrame) {
    const std::size_t bytes = text.size();
    // The division rounds down. Twelve bytes give 4 characters and, with the empty first frame, 5
    // frames; an empty text gives the one empty frame.
    const auto chars = static_cast<std::size_t>(static_cast<double>(bytes) / 3.0);
    RefPtr<engine::Label> label = engine::Label::create(text, font, yomika::fontSizeFor(size));

    std::vector<engine::AnimationFrame> frames;
    frames.reserve(chars + 1);
    for (std::size_t i = 0; i <= chars; ++i) {
        engine::AnimationFrame frame;
        if (label && bytes > 0) {
            const engine::Size whole = label->contentSize();
            // For 12 bytes in a label 120 wide, the frames are 0, 30, 60, 90 and 120 wide. The
            // last frame reaches the full width when the byte count is a multiple of three.
            const double width =
                static_cast<double>(whole.width) / static_cast<double>(bytes) * i * 3.0;
            const engine::Size shown{static_cast<float>(width), whole.height};
            // Each frame keeps its own reference to the texture, since the label is gone when this
            // function returns.
            frame.frame = {RefPtr<engine::Texture>(label->texture()), {{0, 0}, shown}};
            frame.contentSize = shown;
        } else {
            // No font (or no text): the reveal keeps its timing and shows nothing.
            frame.contentSize = engine::Size{};
        }
        frames.push_back(std::move(frame));
    }
    return engine::Animate::create(std::move(frames), delayPerFrame);
}

float clampTo(float value, float low, float high) {
    // The lower bound is tested first, as the room's bands expect.
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

// The hop length (0 to 4) and direction (0 to 3) of a creature, from one draw of the second
// plus its tag. The remainders keep the sign of the draw.
struct Hop {
    long step;
    long dir;
};
// The tag sets creatures apart that share the same draw: draw 1000 with tag 7 gives n = 1007, so
// step 2 and direction 3. As 5 and 4 have no common factor, twenty consecutive values of n from 0
// up give twenty different pairs.
Hop hopFor(long draw, int tag) {
    const long n = draw + tag;
    return {n % 5, n % 4};
}

Hop drawHop(int tag) {
    return hopFor(engine::randomDraw(), tag);
}

// Half a second for each step, so longer hops take longer: step 4 lasts 2 s. Step 0 takes no time,
// and the lower bound keeps a negative step from giving a negative duration.
float hopSeconds(long step) {
    return std::max(0.0f, static_cast<float>(step) * 0.5f);
}

}  // namespace

RefPtr<engine::Action> OriginalAnimation::novelArrowAnimation() {
    return engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeOut::create(1.0f), engine::FadeIn::create(1.0f)}));
}

RefPtr<engine::FiniteTimeAction> OriginalAnimation::dollGaugeAnimation(double duration) {
    // The target is a fixed point worked out now, and the two passes together last twice
    // `duration`: 3.0 gives 6 s.
    return engine::Repeat::create(
        engine::MoveTo::create(static_cast<float>(duration), yomika::windowPoint(1.1f, 0.85f)), 2);
}

void OriginalAnimation::ExeGaugeInitAnimation(engine::Node& scene) {
    const auto exe = static_cast<float>(saved::get(saved::exe));
    RefPtr<engine::ProgressBar> bar = engine::ProgressBar::create("exegauge_100.png");
    if (!bar) return;
    // With the midpoint at x = 0 and change along x alone, the bar fills from its left edge and
    // keeps its full height.
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPosition(yomika::windowPoint(0.8f, 0.8f));
    // The plain pointer is taken first because the move below empties `bar`; from then on the
    // scene owns the node.
    engine::Node* shown = bar.get();
    scene.addChild(std::move(bar), slot::expBar.z, slot::expBar.tag);
    // Start and end are equal, so this sets the bar to the saved percentage without visible
    // movement.
    shown->runAction(engine::ProgressFromTo::create(1.0f, exe, exe));
}

// Empties only the picture of the bar, in no time; the saved points and percentage stay as they
// are.
void OriginalAnimation::ExeGaugeZeroInitAnimation(engine::Node& scene) {
    if (engine::Node* bar = scene.childByTag(slot::expBar.tag))
        bar->runAction(engine::ProgressFromTo::create(0.0f, 0.0f, 0.0f));
}

void OriginalAnimation::ExeGaugeAnimation(engine::Node& scene) {
    gainExperience(scene, StatusCalcService::create()->exeCalc(), BarTiming::atOnce);
}

void OriginalAnimation::ExeGauge2Animation(engine::Node& scene) {
    gainExperience(scene, StatusCalcService::create()->exe2Calc(), BarTiming::afterWait);
}

void OriginalAnimation::ExeGauge3Animation(engine::Node& scene) {
    gainExperience(scene, StatusCalcService::create()->exe3Calc(), BarTiming::afterWait);
}

void OriginalAnimation::ExeGaugeEvent1Animation(engine::Node& scene) {
    gainExperience(scene, StatusCalcService::create()->exeEventCalc(), BarTiming::afterWait);
}

void OriginalAnimation::BlackCreature1Animation(engine::Sprite& creature, int tag,
                                                CreatureKind kind) {
    const engine::Size window = yomika::windowSize();
    const Hop hop = drawHop(tag);
    // Each step is 1% of the window's width. In a window 640 wide, step 3 with direction 2 moves
    // the creature 19.2 to the left in 1.5 s.
    double dx = window.width * static_cast<double>(hop.step) * 0.01;
    if (hop.dir == 2 || hop.dir == 3) {
        creature.setFlipX(false);
        dx = -dx;
    } else {
        creature.setFlipX(true);
    }
    const engine::Vec2 at = creature.position();
    // At the window's edge the hop is cut short but keeps its full duration, so the creature moves
    // more slowly there.
    const float x = clampTo(static_cast<float>(at.x + dx), 0, window.width);
    // The hop is horizontal. The height changes only when the creature stands outside the band of
    // its kind, and then the same move brings it back in.
    const float y = kind == CreatureKind::back
                        ? clampTo(at.y, 0.40f * window.height, 0.49f * window.height)
                        : clampTo(at.y, 0.33f * window.height, 0.40f * window.height);
    creature.runAction(engine::MoveTo::create(hopSeconds(hop.step), {x, y}));
}

void OriginalAnimation::BlackCreature2Animation(engine::Sprite& creature, int tag) {
    const engine::Size window = yomika::windowSize();
    const Hop hop = drawHop(tag);
    double dx = window.width * static_cast<double>(hop.step) * 0.01;
    double dy = window.height * static_cast<double>(hop.step) * 0.01;
    // The two tests cover the four diagonals: 0 leaves both signs alone, 1 turns dy, 2 turns dx
    // and 3 turns both. With step 4 and direction 1 in a window of 640 by 1000, the move is 25.6
    // across and -40 in height.
    if (hop.dir == 3 || hop.dir == 2) dx = -dx;
    if (hop.dir == 3 || hop.dir == 1) dy = -dy;
    const engine::Vec2 at = creature.position();
    const float x = clampTo(static_cast<float>(at.x + dx), 0, window.width);
    // Wall creatures keep between 55% and 75% of the window's height, above both floor-level
    // bands.
    const float y =
        clampTo(static_cast<float>(at.y + dy), 0.55f * window.height, 0.75f * window.height);
    creature.runAction(engine::MoveTo::create(hopSeconds(hop.step), {x, y}));
}

// Makes no draw of its own: the result matches a hop only if the caller passes the draw and tag
// that the hop was made from.
float OriginalAnimation::BlackCreatureHopSeconds(long draw, int tag) {
    return hopSeconds(hopFor(draw, tag).step);
}

void OriginalAnimation::BlackCreature1EffectAnimation(engine::Node& aura,
                                                      engine::Vec2 creaturePosition,
                                                      engine::Size creatureSize) {
    // Puts the aura a fifth of the creature's height below its position: y 400 and height 100 give
    // 380. The position is the one passed in, so the aura follows a moving creature only through
    // repeated calls.
    aura.runAction(engine::MoveTo::create(
        0.01f, {creaturePosition.x, creaturePosition.y - 0.2f * creatureSize.height}));
}

RefPtr<engine::FiniteTimeAction> OriginalAnimation::BlackCreature1ResultAnimation() {
    return engine::Sequence::create(
        {engine::DelayTime::create(1.0f), engine::MoveTo::create(1.0f, experienceBarTarget())});
}

RefPtr<engine::FiniteTimeAction> OriginalAnimation::GoodEffectAnimation() {
    // The steps last 2 + 1 + 1 = 4 s. Both parts of the Spawn run side by side for 1 s, so the
    // fade starts as soon as the bar is reached.
    return engine::Sequence::create(
        {engine::DelayTime::create(2.0f), engine::MoveTo::create(1.0f, experienceBarTarget()),
         engine::Spawn::create({engine::DelayTime::create(1.0f), engine::FadeOut::create(1.0f)})});
}

RefPtr<engine::Animate> OriginalAnimation::MessageAnimation(std::string_view text) {
    // Font and size are fixed here because the frames carry their own picture of the text. Thirty
    // bytes make 11 frames, about 0.55 s.
    return typingReveal(text, "HGRMB.TTC", 20, 0.05f);
}

RefPtr<engine::Animate> OriginalAnimation::MessageAnimation2(std::string_view text) {
    return typingReveal(text, "fonts/ipamp.ttf", 30, 0.1f);
}

void OriginalAnimation::CurseMission2Animation(engine::Node& sprite) {
    sprite.runAction(engine::MoveTo::create(0.5f, yomika::windowPoint(0.22f, 0.35f)));
}

void OriginalAnimation::CurseMission4Animation(engine::Node& sprite) {
    // Growth to six times the scale and the move share the same 1.5 s, so both end together.
    sprite.runAction(
        engine::Spawn::create({engine::ScaleTo::create(1.5f, 6.0f),
                               engine::MoveTo::create(1.5f, yomika::windowPoint(0.45f, 0.5f))}));
}

void OriginalAnimation::CurseMission6Animation(engine::Node& sprite) {
    // Each round takes 0.4 s and swings 1% of the window's width to either side of 0.17; eight
    // rounds last 3.2 s and end at the middle. The points are absolute, so the first move also
    // pulls the sprite here from wherever it was.
    auto shake = engine::Sequence::create({
        engine::MoveTo::create(0.1f, yomika::windowPoint(0.16f, 0.78f)),
        engine::MoveTo::create(0.1f, yomika::windowPoint(0.17f, 0.78f)),
        engine::MoveTo::create(0.1f, yomika::windowPoint(0.18f, 0.78f)),
        engine::MoveTo::create(0.1f, yomika::windowPoint(0.17f, 0.78f)),
    });
    sprite.runAction(engine::Repeat::create(shake, 8));
}

void OriginalAnimation::CurseMission7Animation(engine::Node& sprite) {
    sprite.runAction(engine::MoveTo::create(3.0f, yomika::windowPoint(0, 0.63f)));
}

void OriginalAnimation::CurseMission8Animation(engine::Node& sprite) {
    using yomika::windowPoint;
    // (first control, second control, end) of each quarter of the loop.
    auto quarter = [](engine::Vec2 c1, engine::Vec2 c2, engine::Vec2 end) {
        // The control points are window positions, not offsets from the sprite.
        return engine::BezierTo::create(0.6f, c1, c2, end);
    };
    // Each quarter starts where the one before ended, so their order matters. The loop closes only
    // for a sprite that starts at (0.5, 0.75), the end of the last quarter; the lap takes 2.4 s
    // around (0.5, 0.6).
    sprite.runAction(engine::Sequence::create({
        quarter(windowPoint(0.675f, 0.75f), windowPoint(0.75f, 0.675f), windowPoint(0.75f, 0.6f)),
        quarter(windowPoint(0.75f, 0.525f), windowPoint(0.675f, 0.45f), windowPoint(0.5f, 0.45f)),
        quarter(windowPoint(0.325f, 0.45f), windowPoint(0.25f, 0.525f), windowPoint(0.25f, 0.6f)),
        quarter(windowPoint(0.25f, 0.675f), windowPoint(0.32f, 0.75f), windowPoint(0.5f, 0.75f)),
    }));
}

void OriginalAnimation::CurseMission11Animation(engine::Node& sprite) {
    // Turns to a fixed angle, not by an amount, so running it again leaves the sprite at -90
    // degrees.
    sprite.runAction(engine::RotateTo::create(0.5f, -90.0f));
}

}  // namespace yomika
