#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

#include "backend/sdl/GlFramebuffer.h"
#include "backend/sdl/GlProgram.h"
#include "backend/sdl/GlTextureStore.h"
#include "backend/sdl/QuadBatch.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

class Node;
class Sprite;
class ProgressBar;
class ClippingNode;

// Draws the scene tree with OpenGL ES 2 into the current context's framebuffer (the window's
// back buffer; the caller presents it) or into an offscreen target. Each node is drawn before
// its children, children in their order; hidden nodes are skipped with their subtrees.
// Consecutive quads that share a texture and blend function go out in one draw call. A frame
// that would come out exactly as the one already in the framebuffer is not drawn again.
//
// The view is the game's window in points (what the director was given); the framebuffer
// may have another size in pixels: the picture is scaled to fit it, keeping its proportions,
// with black bars where the shapes differ (see letterbox).
class GlRenderer final : public Renderer {
public:
    // Needs a current GL context. Null, with a log line, when the context lacks what drawing
    // needs (an entry point, a shader that will not compile).
    static std::unique_ptr<GlRenderer> create(Size viewPoints, int pixelWidth, int pixelHeight);
    ~GlRenderer() override;

    void renderFrame(const FrameContents& frame) override;
    [[nodiscard]] std::size_t drawCallsLastFrame() const override { return drawCalls_; }
    bool saveNodeImage(Node& root, const std::filesystem::path& file) override;
    // Draws the last frame's scene again, as it is now, into an offscreen target and saves it.
    bool saveLastFrame(const std::filesystem::path& file) override;

    // The framebuffer changed size; the game's view stays the same.
    void setFramebufferSize(int pixelWidth, int pixelHeight);
    // A new context is current after the old one was lost with all its objects: rebuilds the
    // shaders and buffers; textures upload again on first use.
    bool contextRestored();

    // False when the last renderFrame found the frame exactly like the one drawn before and
    // left the framebuffer alone; the caller then need not present it.
    [[nodiscard]] bool lastFrameRedrawn() const { return redrawn_; }
    // The framebuffer's contents are lost (the window was exposed, say): draw the next frame.
    void invalidate() { screenValid_ = false; }

    [[nodiscard]] std::size_t quadsLastFrame() const { return quads_; }
    [[nodiscard]] std::uint64_t textureUploads() const { return textures_.uploads(); }

private:
    GlRenderer(Size viewPoints, int pixelWidth, int pixelHeight);
    bool buildObjects();
    void abandonObjects();

    [[nodiscard]] Rect screenViewport() const;
    // A frame is recorded into the batch, stencil work included, and then drawn from there.
    void record(const FrameContents& frame, const Affine& rootParent);
    void replay(const Rect& viewport);
    void drawScene(const FrameContents& frame, const Affine& rootParent);
    void drawTree(Node& node, const Affine& parentWorld, float inheritedOpacity);
    void drawChildren(Node& node, const Affine& world, float opacity);
    void drawSprite(Sprite& sprite, const Affine& world, float opacity);
    void drawProgressBar(ProgressBar& bar, const Affine& world, float opacity);
    void drawClipping(ClippingNode& clip, const Affine& world, float opacity);
    void drawStencilShape(ClippingNode& clip, const Affine& world, GLuint bit, GLuint value);
    void beginStencilShape(GLuint bit, GLuint value, float threshold);
    void recordStencilLevel();
    void drawParticles(ParticleSystem& particles, const Affine& world, float opacity);
    void drawRect(const Affine& world, Size size, Color3B color, float opacity);
    // `opaque` quads cover what is beneath entirely and are drawn without blending.
    void addQuad(const GlTextureStore::Uploaded& texture, GLenum blendSource,
                 GLenum blendDestination, const QuadVertex (&quad)[4], bool opaque = false);
    bool saveOffscreen(const FrameContents& frame, const Affine& rootParent,
                       const std::filesystem::path& file);

    struct StencilLevel {
        GLint reference = 0;
        GLuint mask = 0;  // no bits: no clipping
    };
    // Stencil state that changes before the batch's run `runsBefore`: a shape that sets
    // `bit` to `value`, or the level content is then drawn at.
    struct StencilStep {
        std::size_t runsBefore = 0;
        bool shape = false;
        GLuint bit = 0;
        GLuint value = 0;
        float threshold = 1;
        StencilLevel level;
    };
    void applyStencilShape(const StencilStep& step);
    void applyStencilLevel(const StencilStep& step);

    Size view_;
    int pixelWidth_;
    int pixelHeight_;
    GlProgram textured_;
    GlProgram mask_;
    GLint maskThreshold_ = -1;
    QuadBatch batch_;
    GlTextureStore textures_;
    GLuint white_ = 0;

    // Drawing the stencil of a clipping node: colour writes off, the mask shader on.
    bool stencilPass_ = false;
    float stencilThreshold_ = 1;
    std::vector<StencilLevel> stencilLevels_;
    std::vector<StencilStep> stencilSteps_;  // of the frame recorded
    bool warnedStencilDepth_ = false;

    std::vector<ParticleSystem::Particle> particles_;  // reused every frame

    bool screenValid_ = false;
    std::uint64_t screenHash_ = 0;
    bool redrawn_ = false;

    WeakRef<Node> lastScene_;
    float lastVeil_ = 0;
    std::size_t drawCalls_ = 0;
    std::size_t quads_ = 0;
};

}  // namespace engine
