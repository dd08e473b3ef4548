#pragma once

#include <string_view>

#include "engine/actions/Action.h"
#include "engine/actions/Animate.h"
#include "engine/core/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"

namespace yomika {

// Which band of the room a floor-level creature wanders in.
enum class CreatureKind { floor = 1, back = 2 };

// The game's ready-made animations. Stateless: each function either builds an action for the
// caller to run or runs one on the node it is given. Positions are window fractions read at
// the moment of the call. The experience operations also store the new experience, so the bar
// and the saved value always change together.
class OriginalAnimation {
public:
    OriginalAnimation() = delete;

    // The novel frame's arrow: fade out over 1 s, fade in over 1 s, for ever.
    [[nodiscard]] static engine::RefPtr<engine::Action> novelArrowAnimation();
    // The care meter sliding off to the full position, twice over `duration` each.
    [[nodiscard]] static engine::RefPtr<engine::FiniteTimeAction> dollGaugeAnimation(
        double duration);

    // --- Experience bar (tag 25 of the main scene) -------------------------------------------
    // Makes the bar from "exegauge_100.png" at the saved `exe`; a missing picture leaves it out.
    static void ExeGaugeInitAnimation(engine::Node& scene);
    static void ExeGaugeZeroInitAnimation(engine::Node& scene);
    // Experience for care: the bar moves over 2 s at once.
    static void ExeGaugeAnimation(engine::Node& scene);
    // For a creature driven away, a help call and a special creature: 2 s wait, 0.5 s move.
    static void ExeGauge2Animation(engine::Node& scene);
    static void ExeGauge3Animation(engine::Node& scene);
    static void ExeGaugeEvent1Animation(engine::Node& scene);

    // --- Black creatures -----------------------------------------------------------------------
    // One random hop of a floor or back creature, mirrored towards where it goes.
    static void BlackCreature1Animation(engine::Sprite& creature, int tag, CreatureKind kind);
    // One random hop of a wall creature, in both directions, never mirrored.
    static void BlackCreature2Animation(engine::Sprite& creature, int tag);
    // How long a hop lasts, from the draw that made it and the creature's tag (the same for
    // every kind of creature).
    [[nodiscard]] static float BlackCreatureHopSeconds(long draw, int tag);
    static void BlackCreature1EffectAnimation(engine::Node& aura, engine::Vec2 creaturePosition,
                                              engine::Size creatureSize);
    // Wait 1 s, then fly into the experience bar.
    [[nodiscard]] static engine::RefPtr<engine::FiniteTimeAction> BlackCreature1ResultAnimation();
    // Wait 2 s, fly into the experience bar, then fade out.
    [[nodiscard]] static engine::RefPtr<engine::FiniteTimeAction> GoodEffectAnimation();

    // --- Typing reveal -----------------------------------------------------------------------
    // The text grows from the left, one three-byte character per frame, starting empty: run it
    // on a sprite (a label made with an empty text). Message font, 0.05 s a frame.
    [[nodiscard]] static engine::RefPtr<engine::Animate> MessageAnimation(std::string_view text);
    // The narration font, 0.1 s a frame.
    [[nodiscard]] static engine::RefPtr<engine::Animate> MessageAnimation2(std::string_view text);

    // --- Curse-mission items -----------------------------------------------------------------
    static void CurseMission2Animation(engine::Node& sprite);
    static void CurseMission4Animation(engine::Node& sprite);
    static void CurseMission6Animation(engine::Node& sprite);
    static void CurseMission7Animation(engine::Node& sprite);
    // One clockwise lap from the top centre, four Bézier moves of 0.6 s.
    static void CurseMission8Animation(engine::Node& sprite);
    static void CurseMission11Animation(engine::Node& sprite);
};

}  // namespace yomika
