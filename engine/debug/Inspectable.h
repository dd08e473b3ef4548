#pragma once

#include "engine/debug/JsonWriter.h"

namespace engine {

class Node;

// A node whose members can be shown by name (the harness's `dump game`). The writer is inside
// an open object: write each member with `out.member("name", value)` and nothing else.
class Inspectable {
public:
    virtual ~Inspectable() = default;
    virtual void describeMembers(JsonWriter& out) const = 0;
};

// The running scene itself when it is inspectable, otherwise its first child (in child
// order) that is; null when neither is. The game's main screen is a layer wrapped in a scene.
[[nodiscard]] const Inspectable* findInspectable(const Node* scene);

}  // namespace engine
