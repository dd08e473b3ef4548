#pragma once

#include <cstdint>
#include <vector>

namespace yomika {

// When the creatures put away would hop. A creature driven away or retired by a light change
// shows nothing again, yet in the game as it always was it stayed in the room, hidden, and
// went on hopping for the rest of the session; each hop reseeds the game's random sequence
// (engine::randomDraw), and the first creature of a gathering after a trip away takes its
// place from that sequence. So the hidden creatures leave the room and only the beat of their
// hops is kept here, frame for frame as their actions ran.
//
// Hops whose creatures' tags agree modulo 5 and that started in the same frame stay alike for
// ever (the hop's length comes from the second's draw plus the tag, modulo 5): each such
// group is kept once, so the list stays small however long the game runs.
class HiddenCreatureHops {
public:
    // A creature put away that stands still now; it hops at the next hop().
    void addIdle(int tag);
    // Once a frame, before hop(): the previous frame's action step reaches the moving hops,
    // as it reached the creatures' moves (an action begun in a frame is first stepped in the
    // next one). `frame` and `dt` are this frame's.
    void beginFrame(std::uint64_t frame, float dt);
    // The ones standing still hop now, all from one draw; none standing, no draw.
    void hop(std::uint64_t frame);

private:
    struct Hop {
        int tag = 0;
        bool moving = false;
        std::uint64_t startFrame = 0;
        float duration = 0;
        float elapsed = 0;
    };
    void merge();

    std::vector<Hop> hops_;
    std::uint64_t lastFrame_ = 0;
    float lastDt_ = 0;
};

}  // namespace yomika
