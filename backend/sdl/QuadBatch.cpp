#include "backend/sdl/QuadBatch.h"

#include <cstddef>
#include <cstring>

#include "backend/sdl/GlProgram.h"

namespace engine {

QuadBatch::~QuadBatch() {
    if (vertexBuffer_) gl::api.DeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) gl::api.DeleteBuffers(1, &indexBuffer_);
}

bool QuadBatch::create() {
    std::vector<GLushort> indices;
    indices.reserve(kMaxQuads * 6);
    for (std::size_t q = 0; q < kMaxQuads; ++q) {
        const auto base = static_cast<GLushort>(q * 4);
        for (GLushort corner : {0, 1, 2, 2, 1, 3})
            indices.push_back(base + corner);
    }
    gl::api.GenBuffers(1, &vertexBuffer_);
    gl::api.GenBuffers(1, &indexBuffer_);
    gl::api.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    gl::api.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                       GL_STATIC_DRAW);
    return vertexBuffer_ && indexBuffer_;
}

void QuadBatch::abandon() {
    vertexBuffer_ = indexBuffer_ = 0;
    begin();
}

void QuadBatch::begin() {
    vertices_.clear();
    runs_.clear();
    pending_ = 0;
    hash_ = kHashStart;
}

void QuadBatch::add(const DrawState& state, const QuadVertex (&quad)[4]) {
    const std::size_t pendingVertices = vertices_.size() - pending_;
    if (pendingVertices > 0 && (!(state == state_) || pendingVertices >= kMaxQuads * 4)) flush();
    state_ = state;
    vertices_.insert(vertices_.end(), quad, quad + 4);
}

// FNV-1a over 64-bit words where it can: a frame's vertices are hashed every frame, and the
// hash must cost far less than drawing them would.
void QuadBatch::mixBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::uint64_t h = hash_;
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= size; i += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        h = (h ^ word) * 1099511628211ull;
    }
    for (; i < size; ++i)
        h = (h ^ bytes[i]) * 1099511628211ull;
    hash_ = h;
}

void QuadBatch::flush() {
    if (vertices_.size() == pending_) return;
    runs_.push_back({state_, pending_, vertices_.size() - pending_});
    for (std::uint64_t field :
         {std::uint64_t{state_.program}, std::uint64_t{state_.texture},
          std::uint64_t{state_.blendSource}, std::uint64_t{state_.blendDestination},
          std::uint64_t{state_.blend}, state_.textureSerial}) {
        mix(field);
    }
    static_assert(sizeof(QuadVertex) == 20, "vertices are hashed as bytes: no padding");
    mixBytes(vertices_.data() + pending_, (vertices_.size() - pending_) * sizeof(QuadVertex));
    pending_ = vertices_.size();
}

void QuadBatch::draw(std::size_t first, std::size_t last) {
    for (std::size_t r = first; r < last; ++r) {
        const Run& run = runs_[r];
        gl::api.UseProgram(run.state.program);
        gl::api.ActiveTexture(GL_TEXTURE0);
        gl::api.BindTexture(GL_TEXTURE_2D, run.state.texture);
        if (run.state.blend) {
            gl::api.Enable(GL_BLEND);
            // Colour by the state's functions; alpha always accumulates as coverage, so
            // offscreen pictures come out opaque where the screen is.
            gl::api.BlendFuncSeparate(run.state.blendSource, run.state.blendDestination, GL_ONE,
                                      GL_ONE_MINUS_SRC_ALPHA);
        } else {
            gl::api.Disable(GL_BLEND);
        }

        gl::api.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        gl::api.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(run.count * sizeof(QuadVertex)),
                           vertices_.data() + run.first, GL_STREAM_DRAW);
        gl::api.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
        gl::api.EnableVertexAttribArray(GlProgram::kPosition);
        gl::api.EnableVertexAttribArray(GlProgram::kTexCoord);
        gl::api.EnableVertexAttribArray(GlProgram::kColor);
        gl::api.VertexAttribPointer(GlProgram::kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                                    reinterpret_cast<const void*>(offsetof(QuadVertex, x)));
        gl::api.VertexAttribPointer(GlProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                                    reinterpret_cast<const void*>(offsetof(QuadVertex, u)));
        gl::api.VertexAttribPointer(GlProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                    reinterpret_cast<const void*>(offsetof(QuadVertex, r)));
        gl::api.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count / 4 * 6),
                             GL_UNSIGNED_SHORT, nullptr);
    }
}

}  // namespace engine
