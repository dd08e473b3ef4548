#pragma once

#include <cstddef>
#include <cstdint>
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

    struct Uploaded {
        GLuint name = 0;      // 0 when the pixels cannot be decoded (logged by the texture)
        bool opaque = false;  // every pixel has full alpha: it may be drawn without blending
        // A rectangle of texels, rows from the top, all of full alpha ([x0, x1) × [y0, y1));
        // empty when there is none worth knowing.
        int opaqueX0 = 0, opaqueY0 = 0, opaqueX1 = 0, opaqueY1 = 0;
        std::uint64_t serial = 0;  // counts uploads: tells apart textures that share a name
    };

    // The texture in the current context, uploading its pixels when needed.
    Uploaded lookup(Texture& texture);
    // The context is gone with all its objects: every handle made so far is stale.
    void contextLost();
    [[nodiscard]] std::uint64_t uploads() const { return uploads_; }

private:
    struct Life {
        unsigned generation = 0;
        bool alive = true;
    };
    class Handle;

    std::shared_ptr<Life> life_;
    std::uint64_t uploads_ = 0;
};

}  // namespace engine
