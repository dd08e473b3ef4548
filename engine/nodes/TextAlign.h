#pragma once

namespace engine {

// Where lines sit across the width of a label.
enum class TextAlign { left, center, right };

// Where the text sits in a label whose height is fixed.
enum class VerticalAlign { top, center, bottom };

}  // namespace engine
