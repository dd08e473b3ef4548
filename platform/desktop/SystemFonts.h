#pragma once

#include <vector>

#include "engine/files/FileLookup.h"

namespace yomika::desktop {

// The game's TrueType faces where Debian's font packages install them (the table is
// resources/fonts.tsv), for a lookup to fall back on when the resource folders hold no copy:
// the installed game ships none, its package depends on the font packages instead.
[[nodiscard]] std::vector<engine::FileLookup::PlacedFile> systemFonts();

}  // namespace yomika::desktop
