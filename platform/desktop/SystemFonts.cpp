/*
 * Builds the returned list from rows included at compile time.
 */
#include "platform/desktop/SystemFonts.h"

namespace yomika::desktop {

std::vector<engine::FileLookup::PlacedFile> systemFonts() {
    return {
#include "SystemFontTable.inc"
    };
}

}  // namespace yomika::desktop
