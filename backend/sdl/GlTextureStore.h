#pragma once

#include <cstddef>
#include <memory>

#include "backend/sdl/Gl.h"
#include "engine/media/Texture.h"

namespace engine {

// Uploads textures to the GL context on first use and keeps the GL name on the texture (its
// TextureHandle). Handles know the context they were made in: after a context loss, or once
// the store is gone, a handle deletes nothing and the next use uploads again.
class GlTextureStore {
public:
    GlTextureStore();
    ~GlTextureStore();
    GlTextureStore(const GlTextureStore&) = delete;
    GlTextureStore& operator=(const GlTextureStore&) = delete;

    // The texture's GL name in the current context, uploading its pixels when needed; 0 when
    // its pixels cannot be decoded (logged once by the texture).
    GLuint nameFor(Texture& texture);
    // The context is gone with all its objects: every handle made so far is stale.
    void contextLost();
    [[nodiscard]] std::size_t uploads() const { return uploads_; }

private:
    struct Life {
        unsigned generation = 0;
        bool alive = true;
    };
    class Handle;

    std::shared_ptr<Life> life_;
    std::size_t uploads_ = 0;
};

}  // namespace engine
