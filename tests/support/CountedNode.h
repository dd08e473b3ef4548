#pragma once

#include "engine/nodes/Node.h"

namespace enginetest {

// Counts its instances so tests can see when a node is really freed.
class CountedNode : public engine::Node {
public:
    static engine::RefPtr<CountedNode> create() {
        return engine::RefPtr<CountedNode>(new CountedNode());
    }
    ~CountedNode() override { --alive; }
    static inline int alive = 0;

protected:
    CountedNode() { ++alive; }
};

}  // namespace enginetest
