/*
 * Creates keyword styles that start white, at scale 1, without occurrences.
 */
#include "game/overlays/KeywordData.h"

namespace yomika {

engine::RefPtr<KeywordData> KeywordData::create() {
    return engine::RefPtr<KeywordData>(new KeywordData());
}

}  // namespace yomika
