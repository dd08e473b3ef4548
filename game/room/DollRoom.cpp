/*
 * Chooses and places the room's backgrounds, the doll and her hair, from the saved level and
 * gauge, the doll state and the ending progress. Backgrounds and close-ups pass through one helper
 * that cuts out the gauge, while the ordinary doll and the hair are plain sprites. Nodes are
 * handed to the room under fixed slots, and later steps find them again by tag. Hair is the one
 * part with a memory here: repeated makes are counted and paid back by the removals.
 */
#include "game/room/DollRoom.h"

#include <algorithm>

#include "engine/core/Services.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/scene/Director.h"
#include "game/WindowGeometry.h"
#include "game/kit/RoomNodes.h"
#include "game/model/DollCheckService.h"
#include "game/model/DollState.h"
#include "game/model/StatusCalcService.h"
#include "game/room/Care.h"
#include "game/room/EndingState.h"
#include "game/room/Room.h"

namespace yomika {
namespace {

// The care gauge stays uncovered by every full-screen picture: they are drawn through its
// shape, inverted.
constexpr const char* kCurseStencil = "dollgauge_0.png";
constexpr float kCurseStencilAlphaThreshold = 0.01f;
constexpr int kHighestDollPicture = 15;

struct HairPiece {
    const char* picture;
    float x, y;
    SceneSlot where;
};
// Ordered from shortest to longest; the index also selects the piece's counter in spareHair_, so
// the order and kHairPieceCount must stay in step with this table.
constexpr HairPiece kHair[] = {
    {"dool1_hair2.png", 0.5f, 0.54f, slot::hair2},
    {"dool1_hair3.png", 0.52f, 0.52f, slot::hair3},
    {"dool1_hair4.png", 0.49f, 0.47f, slot::hair4},
    {"dool1_hair5.png", 0.49f, 0.44f, slot::hair5},
};

}  // namespace

// Gives null when the picture can't be made, before any clipping node is built.
engine::RefPtr<engine::Node> DollRoom::makeCursePicture(const std::string& picture) {
    auto sprite = spriteAt(picture, 0.5f, 0.5f);
    if (!sprite) return nullptr;
    auto clip = engine::ClippingNode::create(spriteAt(kCurseStencil, 0.8f, 0.85f));
    clip->setInverted(true);
    clip->setAlphaThreshold(kCurseStencilAlphaThreshold);
    clip->addChild(sprite);
    return clip;
}

void DollRoom::makeBackGround() {
    room_.place(makeCursePicture("background0.png"), slot::darkRoom);
}

std::string DollRoom::litRoomPicture() const {
    const int level = saved::get(saved::level);
    const EndingState& endings = room_.endings();
    // The ending is tested before the level, so it wins at any level; at stages other than 0 and 1
    // the level decides again.
    if (endings.ending3Pending && endings.endingStage == 0) return numbered("background%d.png", 16);
    if (endings.ending3Pending && endings.endingStage == 1) return "ending3image.png";
    // Must come before the plain level test, which would also accept level 6.
    if (level == 6 && saved::get(saved::curse6)) return "background6a.png";
    if (level == 6 || level == 13 || level == 14 || level == 15)
        return numbered("background%d.png", level);
    return numbered("background%d.png", 1);
}

std::optional<std::string> DollRoom::endingCloseUp() const {
    const EndingState& endings = room_.endings();
    if (dollState() == DollState::inEnding && endings.ending2Pending && endings.endingStage == 4)
        return "ending2image1.png";
    return std::nullopt;
}

// Asks the same functions that makeBackGround1 and makeDoll use, so the names can't drift apart.
// The close-ups for distance 5 are not listed.
std::vector<std::string> DollRoom::nextLitRoomPictures() const {
    std::vector<std::string> pictures{litRoomPicture()};
    if (auto closeUp = endingCloseUp()) pictures.push_back(std::move(*closeUp));
    return pictures;
}

void DollRoom::makeBackGround1() {
    room_.place(makeCursePicture(litRoomPicture()), slot::litRoom);
}

void DollRoom::makeDoll() {
    // A saved level of 20 still draws doll15.png; picture 16 is reached only through
    // ending3Pending below.
    const int level = std::min(saved::get(saved::level), kHighestDollPicture);
    const DollState state = dollState();
    const EndingState& endings = room_.endings();
    std::string picture = numbered("doll%d.png", level);
    int distance = 1;

    // A close-up fills the screen instead of the doll sprite.
    const auto closeUp = [&](const std::string& file) {
        // Uses the doll's own slot, so a search for slot::doll.tag, as in Care::touchMoved, finds
        // the close-up too.
        room_.place(makeCursePicture(file), slot::doll);
    };

    if (state == DollState::wantsOffering || state == DollState::wantsBoth) {
        distance = StatusCalcService::create()->dollDistanceCalc(saved::get(saved::dollGauge));
        if (distance == 5) {
            closeUp(numbered(
                state == DollState::wantsOffering ? "doll%d_100.png" : "doll%d_100_100.png",
                level));
            return;
        }
    } else if (state == DollState::inEnding) {
        if (endings.ending2Pending) {
            if (auto file = endingCloseUp()) {
                closeUp(*file);
                return;
            }
            // Stages 0 to 3 become distances 1 to 4, so stage 2 gives 3; stage 4 has already
            // returned with its close-up.
            distance = (endings.endingStage >= 0 && endings.endingStage <= 3)
                           ? endings.endingStage + 1
                           : 1;
        } else if (endings.ending3Pending) {
            picture = numbered("doll%d.png", 16);
        }
    }

    auto doll = engine::Sprite::create(picture);
    if (!doll) return;
    DollCheckService::create()->dollDistanceCheck(distance, *doll, yomika::windowSize());
    room_.place(doll, slot::doll);
}

void DollRoom::placeHair(int piece) {
    const HairPiece& p = kHair[piece];
    if (auto hair = spriteAt(p.picture, p.x, p.y)) {
        // Placed hidden; in states that want no haircut, makeHair leaves it so.
        hair->setVisible(false);
        room_.place(hair, p.where);
    }
}

void DollRoom::makeHair() {
    for (int piece = 0; piece < kHairPieceCount; ++piece) {
        if (room_.find(kHair[piece].where.tag)) {
            // A piece already in the room is owed rather than doubled, keeping one node per tag.
            // After two makes, the first removeHair puts a fresh hidden piece back and the second
            // leaves none.
            ++spareHair_[piece];
        } else {
            placeHair(piece);
        }
    }

    const DollState state = dollState();
    if (state != DollState::wantsHairCut && state != DollState::wantsBoth) return;
    auto rules = StatusCalcService::create();
    const int stage = rules->hairCalc(saved::get(saved::dollGauge));
    engine::TextureCache& textures = engine::Director::current()->textureCache();
    if (state == DollState::wantsHairCut) {
        // Raises the counter that Care compares with kLastCut: starting from 0, adding 4 leaves
        // seven cuts until it passes 10. With wantsBoth nothing is added, as cutHairing refuses
        // the scissors in that state.
        room_.care().addCuts(rules->hairTouchCalc(stage));
        DollCheckService::create()->dollHairLengthCheck(room_.layer(), stage, yomika::windowSize(),
                                                        textures);
    } else {
        DollCheckService::create()->dollhairLengthCheckForDistance(room_.layer(), stage,
                                                                   yomika::windowSize(), textures);
    }
}

void DollRoom::removeHair() {
    // From the longest piece to the shortest, as the cuts take them.
    for (int piece = kHairPieceCount - 1; piece >= 0; --piece) {
        const int tag = kHair[piece].where.tag;
        // An absent piece is skipped and its spare count stays untouched.
        if (!room_.find(tag)) continue;
        // The old node leaves before its replacement arrives, so the two never share the tag.
        room_.remove(tag);
        if (spareHair_[piece] > 0) {
            --spareHair_[piece];
            placeHair(piece);
        }
    }
}

}  // namespace yomika
