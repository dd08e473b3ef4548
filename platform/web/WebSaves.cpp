/*
 * Forwards each store commit from the engine to the page's script.
 */
#include "platform/web/WebSaves.h"

#include <emscripten.h>

#include "engine/store/CommitListener.h"

namespace yomika::web {
namespace {

// The page must set yomikaSaves before the first commit, or this call throws.
EM_JS(void, askPageToStore, (), {
    Module['yomikaSaves'].store();
});

}  // namespace

void watchStoreCommits() {
    engine::setStoreCommitListener(askPageToStore);
}

}  // namespace yomika::web
