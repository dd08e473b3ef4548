#pragma once

#include <optional>
#include <string>
#include <vector>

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
    // The full-screen pictures the next light-on shows: the lit room and an ending's close-up.
    [[nodiscard]] std::vector<std::string> nextLitRoomPictures() const;
    void makeDoll();
    // The four hair pieces, hidden, for the haircut check to show. A piece already in the room
    // is not made again: in the game as it always was, every light-on left a fresh hidden copy
    // behind the first, and only the first is ever found (by its tag). The copies behind it
    // are all alike and untouched, so they are counted instead, and one is made when the first
    // goes.
    void makeHair();
    void removeHair();
    // A full-screen picture through the inverted stencil of the care gauge, so the gauge
    // always shows through it. Null when the picture is missing.
    [[nodiscard]] static engine::RefPtr<engine::Node> makeCursePicture(const std::string& picture);

private:
    static constexpr int kHairPieceCount = 4;
    [[nodiscard]] std::string litRoomPicture() const;
    // The close-up an ending shows instead of the doll at its present step, if any.
    [[nodiscard]] std::optional<std::string> endingCloseUp() const;
    // Places a fresh hidden copy of the piece.
    void placeHair(int piece);

    Room& room_;
    int spareHair_[kHairPieceCount] = {};
};

}  // namespace yomika
