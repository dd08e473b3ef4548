/*
 * Keeps the rhythm of the hops as a short list of plain records. In each frame beginFrame first
 * ends the hops that are done, then hop restarts whatever stands still, and merge folds equal
 * records after a change.
 */
#include "game/room/HiddenCreatureHops.h"

#include <algorithm>
#include <tuple>

#include "engine/time/Random.h"
#include "game/kit/OriginalAnimation.h"

namespace yomika {
namespace {

// Only the tag's remainder modulo 5 decides a hop's length.
constexpr int kHopLengths = 5;

}  // namespace

void HiddenCreatureHops::addIdle(int tag) {
    hops_.push_back({.tag = tag});
    merge();
}

void HiddenCreatureHops::beginFrame(std::uint64_t frame, float dt) {
    // Frame 0 means no frame has been seen yet.
    if (lastFrame_ != 0) {
        bool anyStopped = false;
        for (Hop& hop : hops_) {
            // A hop begun in frame 10 is skipped at frame 11 and gets its first step at frame 12,
            // with frame 11's time.
            if (!hop.moving || hop.startFrame >= lastFrame_) continue;
            // As a finite action steps: done once its progress reaches 1.
            hop.elapsed += lastDt_;
            if (hop.duration <= 0 || hop.elapsed / hop.duration >= 1.0f) {
                hop = {.tag = hop.tag};
                anyStopped = true;
            }
        }
        if (anyStopped) merge();
    }
    lastFrame_ = frame;
    lastDt_ = dt;
}

void HiddenCreatureHops::hop(std::uint64_t frame) {
    const bool anyStanding =
        std::any_of(hops_.begin(), hops_.end(), [](const Hop& h) { return !h.moving; });
    // Leaving before the draw matters, since a draw reseeds the random sequence.
    if (!anyStanding) return;
    const long draw = engine::randomDraw();
    for (Hop& hop : hops_) {
        if (hop.moving) continue;
        hop.moving = true;
        hop.startFrame = frame;
        hop.duration = OriginalAnimation::BlackCreatureHopSeconds(draw, hop.tag);
    }
    merge();
}

// Sorting comes first because unique drops only neighbours. Elapsed time is not compared: hops
// with one start frame have had equal steps.
void HiddenCreatureHops::merge() {
    const auto key = [](const Hop& h) {
        return std::make_tuple(h.tag % kHopLengths, h.moving, h.startFrame, h.duration);
    };
    std::sort(hops_.begin(), hops_.end(),
              [&](const Hop& a, const Hop& b) { return key(a) < key(b); });
    hops_.erase(std::unique(hops_.begin(), hops_.end(),
                            [&](const Hop& a, const Hop& b) { return key(a) == key(b); }),
                hops_.end());
}

}  // namespace yomika
