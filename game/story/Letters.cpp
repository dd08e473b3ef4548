#include "game/story/Letters.h"

namespace yomika {

// Comes with the story: the letter button and its pop-up.
void Letters::makeLetter() {}

}  // namespace yomika
