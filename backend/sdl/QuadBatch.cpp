/*
 * Draws ranges of quads from a vertex buffer that is refilled and an index buffer that stays
 * fixed. Once create has made both, upload supplies the vertices and each draw picks a range of
 * them by quad number. A draw sets its program, texture, blending and attributes anew, so draws
 * with different states can follow one another.
 */
#include "backend/sdl/QuadBatch.h"

#include <cstddef>

#include "backend/sdl/GlProgram.h"

namespace engine {

QuadBatch::~QuadBatch() {
    if (vertexBuffer_) gl::api.DeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) gl::api.DeleteBuffers(1, &indexBuffer_);
}

bool QuadBatch::create() {
    std::vector<GLushort> indices;
    indices.reserve(kMaxQuads * 6);
    // Quad 1 has base 4 and gives 4, 5, 6 and 6, 5, 7, two triangles sharing the edge 5 to 6.
    // Indices are 16 bits wide, so kMaxQuads may not exceed 16384.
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

// Forgets the names without deleting them, for buffers that went with their context; otherwise the
// destructor could delete new buffers that got the same names.
void QuadBatch::abandon() {
    vertexBuffer_ = indexBuffer_ = 0;
}

void QuadBatch::upload(const std::vector<QuadVertex>& vertices) {
    gl::api.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // This replaces the whole contents, so ranges of an earlier upload no longer apply.
    gl::api.BufferData(GL_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(vertices.size() * sizeof(QuadVertex)),
                       vertices.data(), GL_STREAM_DRAW);
}

void QuadBatch::draw(const DrawState& state, std::size_t first, std::size_t count) {
    gl::api.UseProgram(state.program);
    gl::api.ActiveTexture(GL_TEXTURE0);
    gl::api.BindTexture(GL_TEXTURE_2D, state.texture);
    if (state.blend) {
        gl::api.Enable(GL_BLEND);
        // Colour by the state's functions; alpha always accumulates as coverage, so
        // offscreen pictures come out opaque where the screen is.
        gl::api.BlendFuncSeparate(state.blendSource, state.blendDestination, GL_ONE,
                                  GL_ONE_MINUS_SRC_ALPHA);
    } else {
        gl::api.Disable(GL_BLEND);
    }
    gl::api.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl::api.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    // The attributes start at the first quad while the indices start at 0: first 100 skips 400
    // vertices. So only count is bound by kMaxQuads, and the upload may hold more.
    const std::size_t base = first * 4 * sizeof(QuadVertex);
    gl::api.EnableVertexAttribArray(GlProgram::kPosition);
    gl::api.EnableVertexAttribArray(GlProgram::kTexCoord);
    gl::api.EnableVertexAttribArray(GlProgram::kColor);
    gl::api.VertexAttribPointer(GlProgram::kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(base + offsetof(QuadVertex, x)));
    gl::api.VertexAttribPointer(GlProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(base + offsetof(QuadVertex, u)));
    gl::api.VertexAttribPointer(GlProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                reinterpret_cast<const void*>(base + offsetof(QuadVertex, r)));
    gl::api.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace engine
