#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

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

    // The texture in the current context, uploading its pixels (or the rest of them) when
    // needed.
    Uploaded lookup(Texture& texture);
    // Uploads about `texels` texels (whole rows, at least one) of the first of `coming` whose
    // pixels are at hand and that has no copy yet, continuing the one begun on an earlier call: a
    // picture about to be shown is taken up over several frames instead of all on its first. The
    // texture that results is the one a lookup makes.
    void uploadAhead(const std::vector<RefPtr<Texture>>& coming, long long texels);
    // The context is gone with all its objects: every handle made so far is stale.
    void contextLost();
    [[nodiscard]] std::uint64_t uploads() const { return uploads_; }

private:
    struct Life {
        unsigned generation = 0;
        bool alive = true;
    };
    class Handle;

    // A picture taken up part of the way: its GL name, the rows sent and the texels among them
    // short of full alpha.
    struct Partial {
        WeakRef<Texture> texture;
        GLuint name = 0;
        int rowsSent = 0;
        long long clear = 0;
    };

    // Starts `partial` on `texture`, allocating its GL texture; false, leaving the texture a
    // handle without a name, if it cannot be drawn.
    bool begin(Texture& texture, Partial& partial);
    void sendRows(const Image& image, Partial& partial, int rows);
    // All rows sent: the texture gets its handle and lets go of its pixels.
    Uploaded finish(Texture& texture, Partial& partial);
    void dropPartial();

    std::shared_ptr<Life> life_;
    std::uint64_t uploads_ = 0;
    std::optional<Partial> partial_;
};

}  // namespace engine
