/*
 * Computes window rectangles from display areas by plain arithmetic, with no calls to SDL.
 * fittedWindow does the sizing for both openingWindow, before the window exists, and
 * refittedForFrame, once its frame is known; areaHolding picks a display's area for a given
 * window.
 */
#include "platform/desktop/WindowPlacement.h"

#include <algorithm>
#include <cstdint>

namespace yomika::desktop {
namespace {

// Touching the area's edges counts as inside; a window with no width or height never does.
bool inside(const engine::ScreenArea& window, const engine::ScreenArea& area) {
    return window.width > 0 && window.height > 0 && window.x >= area.x && window.y >= area.y &&
           window.x + window.width <= area.x + area.width &&
           window.y + window.height <= area.y + area.height;
}

}  // namespace

engine::ScreenArea fittedWindow(int width, int height, engine::ScreenArea area) {
    // Whole pixels, rounded down on the side that binds, so the window never spills over.
    const std::int64_t w = std::max(width, 1), h = std::max(height, 1);
    // Full width is tried first, then full height if that is too tall. For 540x960 in 1920x1080
    // the height would be 3413, so it becomes 1080 with a width of 607, placed at x = 656. The
    // products are 64-bit because w and h are.
    int fitWidth = area.width;
    int fitHeight = static_cast<int>(area.width * h / w);
    if (fitHeight > area.height) {
        fitHeight = area.height;
        fitWidth = static_cast<int>(area.height * w / h);
    }
    fitWidth = std::max(fitWidth, 1);
    fitHeight = std::max(fitHeight, 1);
    return {area.x + (area.width - fitWidth) / 2, area.y + (area.height - fitHeight) / 2, fitWidth,
            fitHeight};
}

OpeningWindow openingWindow(int shapeWidth, int shapeHeight,
                            const std::vector<engine::ScreenArea>& usable,
                            const std::optional<engine::ScreenArea>& last, bool keepSize) {
    if (last) {
        for (const engine::ScreenArea& area : usable) {
            // The last window is returned as it was, even when its proportions are not the game's.
            if (inside(*last, area)) return {last->width, last->height, last->x, last->y};
        }
    }
    if (usable.empty()) return {shapeWidth, shapeHeight, std::nullopt, std::nullopt};
    const engine::ScreenArea& area = usable.front();
    engine::ScreenArea fitted = fittedWindow(shapeWidth, shapeHeight, area);
    // Comparing widths is enough: both sizes share one shape, so when the fitted width is larger,
    // the shape's height fits too.
    if (keepSize && fitted.width > shapeWidth) {
        fitted = {area.x + (area.width - shapeWidth) / 2, area.y + (area.height - shapeHeight) / 2,
                  shapeWidth, shapeHeight};
    }
    return {fitted.width, fitted.height, fitted.x, fitted.y};
}

const engine::ScreenArea& areaHolding(const std::vector<engine::ScreenArea>& usable,
                                      const engine::ScreenArea& window) {
    const int x = window.x + window.width / 2, y = window.y + window.height / 2;
    for (const engine::ScreenArea& area : usable) {
        // The right and bottom edges are excluded, so a centre at x = 1920 between two displays
        // that meet there belongs to the second one only.
        if (x >= area.x && y >= area.y && x < area.x + area.width && y < area.y + area.height)
            return area;
    }
    // The result refers to an element of `usable`, which must outlive it.
    return usable.front();
}

std::optional<engine::ScreenArea> refittedForFrame(int shapeWidth, int shapeHeight,
                                                   const engine::ScreenArea& usable,
                                                   const engine::ScreenArea& window,
                                                   const engine::SdlWindow::Frame& frame) {
    const engine::ScreenArea framed{window.x - frame.left, window.y - frame.top,
                                    window.width + frame.left + frame.right,
                                    window.height + frame.top + frame.bottom};
    if (inside(framed, usable)) return std::nullopt;
    // The area left for the contents alone. In 1920x1080 with a frame of 30 on top only, it is
    // 1920x1050 at y = 30, and 540x960 is refitted to 590x1050 at (665, 30).
    const engine::ScreenArea inner{usable.x + frame.left, usable.y + frame.top,
                                   usable.width - frame.left - frame.right,
                                   usable.height - frame.top - frame.bottom};
    return fittedWindow(shapeWidth, shapeHeight, inner);
}

}  // namespace yomika::desktop
