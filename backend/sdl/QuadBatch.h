#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "backend/sdl/Gl.h"

namespace engine {

struct QuadVertex {
    float x, y;
    float u, v;
    std::uint8_t r, g, b, a;
};

// What quads must share to go into one draw call.
struct DrawState {
    GLuint program = 0;
    GLuint texture = 0;
    GLenum blendSource = GL_SRC_ALPHA;
    GLenum blendDestination = GL_ONE_MINUS_SRC_ALPHA;
    // Off for opaque pictures: a software rasteriser saves reading the framebuffer.
    bool blend = true;
    // The texture's upload: GL may give a freed texture's name to a new one.
    std::uint64_t textureSerial = 0;

    bool operator==(const DrawState&) const = default;
};

// Sends quads to GL: the quads of a pass go up in one buffer, then runs of them that share a
// draw state go out as one draw call each. Vertices are corners in the order bottom left,
// bottom right, top left, top right.
class QuadBatch {
public:
    // The most quads one draw call takes (16-bit indices).
    static constexpr std::size_t kMaxQuads = 4096;

    QuadBatch() = default;
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    bool create();
    // Forgets the GL buffers without deleting them (their context is gone).
    void abandon();

    // The quads the next draws take theirs from.
    void upload(const std::vector<QuadVertex>& vertices);
    // Draws `count` (at most kMaxQuads) uploaded quads from `first` with `state`.
    void draw(const DrawState& state, std::size_t first, std::size_t count);

private:
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
};

}  // namespace engine
