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

// Records a frame's quads in window coordinates, each run of quads that share a draw state
// as one draw call, and draws the runs afterwards. Vertices are corners in the order bottom
// left, bottom right, top left, top right.
//
// Every run recorded is folded into a hash of the frame, so that a frame that would look
// exactly like the last need not be drawn at all.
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

    // Starts recording a frame: the runs and the hash of the last one are forgotten.
    void begin();
    void add(const DrawState& state, const QuadVertex (&quad)[4]);
    // Ends the pending run; anyone recording work between runs (stencil state) ends it first.
    void flush();
    // Folds something else that decides the picture (stencil work, sizes) into the hash.
    void mix(std::uint64_t value) { mixBytes(&value, sizeof value); }
    [[nodiscard]] std::uint64_t hash() const { return hash_; }

    // Draws the recorded runs from first up to, not including, last.
    void draw(std::size_t first, std::size_t last);

    [[nodiscard]] std::size_t drawCalls() const { return runs_.size(); }
    [[nodiscard]] std::size_t quads() const { return vertices_.size() / 4; }

private:
    static constexpr std::uint64_t kHashStart = 14695981039346656037ull;  // FNV-1a
    void mixBytes(const void* data, std::size_t size);

    struct Run {
        DrawState state;
        std::size_t first;  // vertices
        std::size_t count;
    };

    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    DrawState state_;          // of the pending run
    std::size_t pending_ = 0;  // where the pending run's vertices start
    std::vector<QuadVertex> vertices_;
    std::vector<Run> runs_;
    std::uint64_t hash_ = kHashStart;
};

}  // namespace engine
