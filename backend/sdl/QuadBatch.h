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

// Collects quads in window coordinates and draws each run of quads that share a draw state
// in one call. Vertices are corners in the order bottom left, bottom right, top left, top right.
//
// In a dry run nothing is drawn: each call that would be made is counted and folded into a
// hash of the frame, so that a frame that would look exactly like the last can be skipped.
class QuadBatch {
public:
    static constexpr std::size_t kMaxQuads = 4096;

    QuadBatch() = default;
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    bool create();
    // Forgets the GL buffers without deleting them (their context is gone).
    void abandon();

    void add(const DrawState& state, const QuadVertex (&quad)[4]);
    // Draws what is pending; anyone changing GL state behind the batch flushes first.
    void flush();

    void setDryRun(bool dry) { dryRun_ = dry; }
    void resetHash() { hash_ = kHashStart; }
    // Folds something else that decides the picture (stencil work, sizes) into the hash.
    void mix(std::uint64_t value) { mixBytes(&value, sizeof value); }
    [[nodiscard]] std::uint64_t hash() const { return hash_; }

    [[nodiscard]] std::size_t drawCalls() const { return drawCalls_; }
    [[nodiscard]] std::size_t quads() const { return quads_; }
    void resetCounts() { drawCalls_ = quads_ = 0; }

private:
    static constexpr std::uint64_t kHashStart = 14695981039346656037ull;  // FNV-1a
    void mixBytes(const void* data, std::size_t size);

    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    DrawState state_;
    std::vector<QuadVertex> vertices_;
    std::size_t drawCalls_ = 0;
    std::size_t quads_ = 0;
    bool dryRun_ = false;
    std::uint64_t hash_ = kHashStart;
};

}  // namespace engine
