/*
 * Creates blank occurrences whose range and sprites the label sets.
 */
#include "game/overlays/KeywordIndex.h"

namespace yomika {

engine::RefPtr<KeywordIndex> KeywordIndex::create() {
    return engine::RefPtr<KeywordIndex>(new KeywordIndex());
}

}  // namespace yomika
