#pragma once

#include <functional>

namespace engine {

// Heard after every write a store has made durable in its file (a committed transaction of the
// settings, a replaced credential file). A platform whose files live in memory until it copies
// them somewhere lasting (a browser's IndexedDB) copies them then; elsewhere nobody listens.
// Called on the engine's thread, from inside the store: the listener must not call the stores.
void setStoreCommitListener(std::function<void()> listener);
void notifyStoreCommitted();

}  // namespace engine
