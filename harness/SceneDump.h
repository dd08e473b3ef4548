#pragma once

#include "engine/debug/JsonWriter.h"
#include "engine/math/Geometry.h"

namespace engine {
class Node;
}

namespace yomika::harness {

// Writes `node` and its subtree as the harness's `dump scene` shows them: class, tag, z,
// visible, x and y (window fractions of the node's position in its scene), scaleX, scaleY,
// rotation, opacity, actions, the fields of its kind, then children.
void writeSceneNode(engine::JsonWriter& out, const engine::Node& node, engine::Size window);

}  // namespace yomika::harness
