#pragma once

#include <optional>
#include <vector>

#include "backend/sdl/SdlWindow.h"

namespace yomika::desktop {

// The largest window of the shape `width` : `height` that fits inside `area`, centred in it
// (at least 1 × 1).
[[nodiscard]] engine::ScreenArea fittedWindow(int width, int height, engine::ScreenArea area);

// Where the window opens: the player's last window when it still lies wholly inside one of the
// displays' usable areas, otherwise the largest window of the game's shape that fits the first
// display's, centred; with `keepSize` (a size the player asked for) no larger than the shape's
// own size. With no display known, the shape's own size, placed by SDL.
struct OpeningWindow {
    int width = 0;
    int height = 0;
    std::optional<int> x;
    std::optional<int> y;
};
[[nodiscard]] OpeningWindow openingWindow(int shapeWidth, int shapeHeight,
                                          const std::vector<engine::ScreenArea>& usable,
                                          const std::optional<engine::ScreenArea>& last,
                                          bool keepSize);

// The usable area that holds the window's centre; the first one when none does. `usable` must
// not be empty.
[[nodiscard]] const engine::ScreenArea& areaHolding(const std::vector<engine::ScreenArea>& usable,
                                                    const engine::ScreenArea& window);

// The window manager's frame shows only once the window is: a window opened to fit the usable
// area whose frame then reaches beyond it is fitted again, frame and all, to the same area.
// None when the framed window fits as it is.
[[nodiscard]] std::optional<engine::ScreenArea> refittedForFrame(
    int shapeWidth, int shapeHeight, const engine::ScreenArea& usable,
    const engine::ScreenArea& window, const engine::SdlWindow::Frame& frame);

}  // namespace yomika::desktop
