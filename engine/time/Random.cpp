/*
 * Seeds srand48 from clock(), so a clock that stands still repeats its draws.
 */
#include "engine/time/Random.h"

#include <cstdlib>

#include "engine/core/Services.h"
#include "engine/time/Clock.h"

namespace engine {

long randomDraw() {
    srand48(clock().now());
    return lrand48();
}

long randomDrawNext() {
    return lrand48();
}

}  // namespace engine
