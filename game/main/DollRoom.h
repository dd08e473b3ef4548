#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/nodes/Node.h"

namespace yomika {

class Room;

// The room itself and the doll in it: the dark and the lit background, the doll at the
// distance her grudge sets (or in close-up), and her hair while she wants a haircut.
class DollRoom {
public:
    explicit DollRoom(Room& room) : room_(room) {}

    void makeBackGround();
    void makeBackGround1();
    void makeDoll();
    void makeHair();
    void removeHair();
    // A full-screen picture through the inverted stencil of the care gauge, so the gauge
    // always shows through it. Null when the picture is missing.
    [[nodiscard]] static engine::RefPtr<engine::Node> makeCursePicture(const std::string& picture);

private:
    Room& room_;
};

}  // namespace yomika
