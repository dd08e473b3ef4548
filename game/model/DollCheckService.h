#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Geometry.h"

namespace engine {
class Node;
class TextureCache;
}  // namespace engine

namespace yomika {

// Where the doll and her hair pictures go; positions are fractions of the window.
struct DollPlacement {
    engine::Vec2 position;
    std::optional<float> scale;  // none: the sprite keeps its scale
};

struct HairPlacement {
    int tag;  // the hair sprite of the main scene
    std::string_view picture;
    engine::Vec2 position;
    std::optional<float> scale;
};

// The rules that turn the doll's numbers into what the player sees: whether she starts to
// want something, how close she comes, and which hair pictures show. A plain service: it
// works on the nodes and sizes it is given and keeps nothing.
class DollCheckService : public engine::Ref {
public:
    static engine::RefPtr<DollCheckService> create();

    // From dollState 0 or 4 and a gauge of 95 or less, the doll wants an offering or a
    // haircut (1 or 2), and at 70 or less possibly both (3). Stores the new dollState.
    void dollStatusCheck(int gauge) const;

    // Places and scales the doll for a distance 1..5 at the saved level; others do nothing.
    void dollDistanceCheck(int distance, engine::Node& doll, engine::Size window) const;
    // Shows the hair sprites (tags 7..10) of `scene` for a hair stage, shortest first.
    void dollHairLengthCheck(engine::Node& scene, int stage, engine::Size window,
                             engine::TextureCache& textures) const;
    // The same for a doll that has come close: stages 1..3, drawn larger.
    void dollhairLengthCheckForDistance(engine::Node& scene, int stage, engine::Size window,
                                        engine::TextureCache& textures) const;

    // The tables behind the three operations above.
    [[nodiscard]] static std::optional<DollPlacement> dollPlacement(int distance, int level);
    [[nodiscard]] static std::vector<HairPlacement> hairPlacements(int stage, int level);
    [[nodiscard]] static std::vector<HairPlacement> closeHairPlacements(int stage, int level);

private:
    DollCheckService() = default;
};

}  // namespace yomika
