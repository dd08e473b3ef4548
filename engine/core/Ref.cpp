/*
 * Deletes an object when its last reference is released.
 */
#include "engine/core/Ref.h"

#include <cassert>

namespace engine {

Ref::~Ref() {
    if (alive_) *alive_ = false;
}

void Ref::release() const {
    assert(refCount_ > 0);
    if (--refCount_ == 0) delete this;
}

const std::shared_ptr<bool>& Ref::aliveFlag() const {
    // Made on first request, so objects without weak handles allocate no flag.
    if (!alive_) alive_ = std::make_shared<bool>(true);
    return alive_;
}

}  // namespace engine
