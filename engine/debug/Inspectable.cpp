/*
 * Looks for an inspectable object by runtime type, testing the given node and then its direct
 * children, never deeper descendants.
 */
#include "engine/debug/Inspectable.h"

#include "engine/nodes/Node.h"

namespace engine {

const Inspectable* findInspectable(const Node* scene) {
    if (!scene) return nullptr;
    if (const auto* self = dynamic_cast<const Inspectable*>(scene)) return self;
    for (const RefPtr<Node>& child : scene->children()) {
        if (const auto* found = dynamic_cast<const Inspectable*>(child.get())) return found;
    }
    return nullptr;
}

}  // namespace engine
