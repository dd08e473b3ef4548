#pragma once

#include "engine/nodes/Node.h"

namespace engine {

// The root of a tree that the director runs. It covers the window.
class Scene : public Node {
public:
    static RefPtr<Scene> create();
    [[nodiscard]] NodeKind kind() const override { return NodeKind::scene; }

protected:
    Scene();
};

}  // namespace engine
