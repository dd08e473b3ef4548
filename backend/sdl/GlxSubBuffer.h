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

    // `box` in the framebuffer's pixels, origin bottom left (as the scissor takes it).
    void show(const PixelBox& box) const;

private:
    // Xlib's types stay in the source file.
    GlxSubBuffer(void* display, unsigned long drawable, void* copy)
        : display_(display), drawable_(drawable), copy_(copy) {}

    void* display_;
    unsigned long drawable_;
    void* copy_;
};

}  // namespace engine
