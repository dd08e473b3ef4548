/*
 * Picks the doll's next state from the gauge and sets the place, size and hair of the doll's nodes
 * from fixed tables. The placement functions only look up rows for a level and a distance or hair
 * stage; the check functions read the saved level, call them and apply the result to the nodes.
 * Positions are kept as fractions of the window and become window coordinates only when applied.
 * The normal and close-up hair differ in their tables but share applyHair.
 */
#include "game/model/DollCheckService.h"

#include "engine/media/TextureCache.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/time/Random.h"
#include "game/model/SavedKeys.h"

namespace yomika {
namespace {

// Level 7 and level 11 have dolls of their own; every other level uses the first doll's hair.
enum Variant { level7, level11, other };

// The result is used as an index into the three-column tables, so the enum's order must stay that
// of the columns.
Variant variantOf(int level) {
    if (level == 7) return level7;
    if (level == 11) return level11;
    return other;
}

struct HairPiece {
    std::string_view picture;
    engine::Vec2 position;
    // Empty means the node keeps the scale it already has.
    std::optional<float> scale;
};

struct HairRow {
    int tag;
    HairPiece piece[3];  // level 7, level 11, other levels
};

// clang-format off
constexpr HairRow kHair[] = {
    {7,  {{"dool7_hair2.png",  {0.5f,  0.57f}, std::nullopt},
          {"dool11_hair2.png", {0.51f, 0.43f}, std::nullopt},
          {"dool1_hair2.png",  {0.5f,  0.54f}, std::nullopt}}},
    {8,  {{"dool7_hair3.png",  {0.52f, 0.55f}, std::nullopt},
          {"dool11_hair3.png", {0.5f,  0.42f}, 0.85f},
          {"dool1_hair3.png",  {0.52f, 0.52f}, std::nullopt}}},
    {9,  {{"dool7_hair4.png",  {0.49f, 0.47f}, std::nullopt},
          {"dool11_hair4.png", {0.49f, 0.36f}, std::nullopt},
          {"dool1_hair4.png",  {0.49f, 0.47f}, std::nullopt}}},
    {10, {{"dool7_hair5.png",  {0.49f, 0.44f}, std::nullopt},
          {"dool11_hair5.png", {0.49f, 0.32f}, std::nullopt},
          {"dool1_hair5.png",  {0.49f, 0.44f}, std::nullopt}}},
};

// Close up, the lower pieces hang further down the longer the hair is.
struct CloseHairRow {
    int stage;
    int piece;  // index into kHair for the tag and picture
    engine::Vec2 position[3];
};
// Each stage lists every piece it shows, so stage 2 has rows for pieces 0 and 1. There are rows
// for stages 1 to 3 only; another stage matches nothing.
constexpr CloseHairRow kCloseHair[] = {
    {1, 0, {{0.5f, 0.57f}, {0.51f, 0.43f}, {0.5f, 0.54f}}},
    {2, 0, {{0.5f, 0.57f}, {0.51f, 0.43f}, {0.5f, 0.54f}}},
    {2, 1, {{0.52f, 0.5f}, {0.51f, 0.37f}, {0.52f, 0.45f}}},
    {3, 0, {{0.5f, 0.57f}, {0.51f, 0.43f}, {0.5f, 0.54f}}},
    {3, 1, {{0.52f, 0.45f}, {0.51f, 0.33f}, {0.52f, 0.45f}}},
    {3, 2, {{0.49f, 0.22f}, {0.45f, 0.12f}, {0.47f, 0.22f}}},
};
// Indexed by stage - 1. These are also the doll's scales at distances 2 to 4, so a change to one
// table may need the other.
constexpr float kCloseScale[] = {1.5f, 2.3f, 3.4f};

struct DollRow {
    std::optional<float> scale;
    // Only level 11 has its own doll positions; level 7 shares the others, unlike its hair.
    engine::Vec2 level11;
    engine::Vec2 otherLevels;
};
constexpr DollRow kDoll[] = {
    // distance 1 to 5
    {std::nullopt, {0.5f, 0.45f}, {0.5f, 0.5f}},
    {1.5f,         {0.5f, 0.47f}, {0.5f, 0.47f}},
    {2.3f,         {0.5f, 0.5f},  {0.5f, 0.4f}},
    {3.4f,         {0.5f, 0.5f},  {0.5f, 0.3f}},
    {std::nullopt, {0.5f, 0.5f},  {0.5f, 0.5f}},
};
// clang-format on

engine::Vec2 inWindow(engine::Vec2 fraction, engine::Size window) {
    return {fraction.x * window.width, fraction.y * window.height};
}

void applyHair(engine::Node& scene, const std::vector<HairPlacement>& placements,
               engine::Size window, engine::TextureCache& textures) {
    // Only the listed pieces are touched. Hair beyond the current stage is not hidden here.
    for (const HairPlacement& p : placements) {
        engine::Node* node = scene.childByTag(p.tag);
        if (!node) continue;
        // The cast below is valid only for a sprite. Other nodes are still moved, scaled and
        // shown.
        if (node->kind() == engine::NodeKind::sprite) {
            // A picture that fails to load leaves the sprite's picture as it was.
            if (auto texture = textures.load(p.picture))
                static_cast<engine::Sprite*>(node)->setTexture(std::move(texture));
        }
        node->setPosition(inWindow(p.position, window));
        if (p.scale) node->setScale(*p.scale);
        node->setVisible(true);
    }
}

}  // namespace

engine::RefPtr<DollCheckService> DollCheckService::create() {
    return engine::RefPtr<DollCheckService>(new DollCheckService());
}

// Replaces only states 0 and 4, and only at a gauge of 95 or less. From 71 to 95 the draw gives 1
// or 2, and at 70 or below it can also give 3: a draw of 5 becomes 2 in the first case and 3 in
// the second.
void DollCheckService::dollStatusCheck(int gauge) const {
    const int state = saved::get(saved::dollState);
    if (state != 0 && state != 4) return;
    if (gauge > 95) return;
    const long r = engine::randomDraw();
    saved::set(saved::dollState, static_cast<int>(gauge > 70 ? r % 2 + 1 : r % 3 + 1));
}

std::optional<DollPlacement> DollCheckService::dollPlacement(int distance, int level) {
    // Keeps the index below inside the five rows of kDoll.
    if (distance < 1 || distance > 5) return std::nullopt;
    const DollRow& row = kDoll[distance - 1];
    // Distance 3 at level 7 reads row 2 and gives (0.5, 0.4) with scale 2.3.
    return DollPlacement{level == 11 ? row.level11 : row.otherLevels, row.scale};
}

std::vector<HairPlacement> DollCheckService::hairPlacements(int stage, int level) {
    const Variant v = variantOf(level);
    std::vector<HairPlacement> result;
    // Pieces add up with the stage: 2 gives tags 7 and 8, 0 or less gives none, and anything above
    // 4 stops at the four rows.
    for (int i = 0; i < stage && i < 4; ++i) {
        const HairPiece& piece = kHair[i].piece[v];
        result.push_back({kHair[i].tag, piece.picture, piece.position, piece.scale});
    }
    return result;
}

std::vector<HairPlacement> DollCheckService::closeHairPlacements(int stage, int level) {
    const Variant v = variantOf(level);
    std::vector<HairPlacement> result;
    // Stage 2 at level 11 gives tag 7 at (0.51, 0.43) and tag 8 at (0.51, 0.37), both at scale
    // 2.3. The 0.85 that kHair holds for the second is not used close up.
    for (const CloseHairRow& row : kCloseHair) {
        if (row.stage != stage) continue;
        const HairRow& hair = kHair[row.piece];
        result.push_back(
            {hair.tag, hair.piece[v].picture, row.position[v], kCloseScale[stage - 1]});
    }
    return result;
}

void DollCheckService::dollDistanceCheck(int distance, engine::Node& doll,
                                         engine::Size window) const {
    const auto placement = dollPlacement(distance, saved::get(saved::level));
    // A distance outside 1 to 5 leaves the doll as it was.
    if (!placement) return;
    if (placement->scale) doll.setScale(*placement->scale);
    doll.setPosition(inWindow(placement->position, window));
}

void DollCheckService::dollHairLengthCheck(engine::Node& scene, int stage, engine::Size window,
                                           engine::TextureCache& textures) const {
    applyHair(scene, hairPlacements(stage, saved::get(saved::level)), window, textures);
}

void DollCheckService::dollhairLengthCheckForDistance(engine::Node& scene, int stage,
                                                      engine::Size window,
                                                      engine::TextureCache& textures) const {
    // With a stage outside 1 to 3 the list is empty and the scene stays unchanged.
    applyHair(scene, closeHairPlacements(stage, saved::get(saved::level)), window, textures);
}

}  // namespace yomika
