/*
 * Holds one process-wide callback: setting another replaces it, and notifying while it is empty
 * does nothing.
 */
#include "engine/store/CommitListener.h"

#include <utility>

namespace engine {
namespace {

std::function<void()>& listener() {
    static std::function<void()> instance;
    return instance;
}

}  // namespace

void setStoreCommitListener(std::function<void()> heard) {
    listener() = std::move(heard);
}

void notifyStoreCommitted() {
    if (listener()) listener()();
}

}  // namespace engine
