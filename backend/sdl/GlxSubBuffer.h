#pragma once

#include <memory>

#include "backend/sdl/DrawList.h"

struct SDL_Window;

namespace engine {

// Shows one rectangle of an X window's back buffer on the screen and leaves the back buffer as
// it was (GLX_MESA_copy_sub_buffer). With Mesa's software renderer a rectangle costs in
// proportion to its size, where a swap sends the whole window; and since nothing is swapped,
// the back buffer keeps every frame, so changes can be drawn into it in place.
class GlxSubBuffer {
public:
    // Null unless `window`'s current context is GLX's and the driver offers the extension.
    static std::unique_ptr<GlxSubBuffer> find(SDL_Window* window);

    ~GlxSubBuffer();
    GlxSubBuffer(const GlxSubBuffer&) = delete;
    GlxSubBuffer& operator=(const GlxSubBuffer&) = delete;

    // `box` in the framebuffer's pixels, origin bottom left (as the scissor takes it).
    void show(const PixelBox& box) const;

    // The X window's size now, asked of the X server: the window manager may have resized it
    // before the program has heard of it. Zero where it cannot be asked.
    struct Size {
        unsigned width = 0, height = 0;
        bool operator==(const Size&) const = default;
    };
    [[nodiscard]] Size windowSize() const;

private:
    // Xlib's types stay in the source file.
    GlxSubBuffer(void* display, unsigned long drawable, void* copy, void* xlib, void* geometry)
        : display_(display), drawable_(drawable), copy_(copy), xlib_(xlib), geometry_(geometry) {}

    void* display_;
    unsigned long drawable_;
    void* copy_;
    void* xlib_;      // SDL's handle on Xlib, held while geometry_ is used
    void* geometry_;  // XGetGeometry
};

}  // namespace engine
