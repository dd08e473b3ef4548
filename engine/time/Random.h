#pragma once

namespace engine {

// The game's one source of random numbers: reseeds srand48 with the clock's whole seconds,
// then draws lrand48 (0 to 2^31 - 1). Two draws within the same second give the same value;
// callers that need to tell them apart add a tag or counter of their own.
[[nodiscard]] long randomDraw();

// The next value of the sequence that the last randomDraw() seeded, for an operation that
// draws until a value suits it: reseeding there would repeat the same value forever.
[[nodiscard]] long randomDrawNext();

}  // namespace engine
