#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

#include "backend/sdl/DrawList.h"
#include "backend/sdl/FrameDamage.h"
#include "backend/sdl/GlFramebuffer.h"
#include "backend/sdl/GlProgram.h"
#include "backend/sdl/GlTextureStore.h"
#include "backend/sdl/Occlusion.h"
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
// Consecutive quads that share a texture and blend function go out in one draw call.
//
// Only what changed is drawn. A frame is recorded as a list of quads first; what a later
// opaque picture hides is left out (see Occlusion.h), and the list is compared with the last
// frame's (see FrameDamage.h). The rectangles that may differ are cleared and drawn again
// with every quad that touches them, the scissor keeping the rest of the picture as it was;
// a frame like the last is not drawn at all. Where the picture is kept between frames
// depends on the presentation (below).
//
// The view is the game's window in points (what the director was given); the framebuffer
// may have another size in pixels: the picture is scaled to fit it, keeping its proportions,
// with black bars where the shapes differ (see letterbox).
class GlRenderer final : public Renderer {
public:
    // Where the picture is kept from one frame to the next.
    enum class Presentation {
        // The framebuffer keeps its pixels until drawn over (an EGL pbuffer, which a swap
        // leaves alone): changes are drawn into it in place.
        kept,
        // Frames are drawn into a canvas of the renderer's own and copied whole to the
        // framebuffer when something changed: a window, whose back buffer is not known to
        // hold the last frame after a swap.
        canvas,
        // As canvas, but copied every frame: the host swaps after every frame and the back
        // buffer is undefined after a swap (Android's GL view).
        canvasEveryFrame,
    };

    // Needs a current GL context. Null, with a log line, when the context lacks what drawing
    // needs (an entry point, a shader that will not compile).
    static std::unique_ptr<GlRenderer> create(Size viewPoints, int pixelWidth, int pixelHeight);
    ~GlRenderer() override;

    void renderFrame(const FrameContents& frame) override;
    void prepareAhead(const std::vector<RefPtr<Texture>>& upcoming) override;
    [[nodiscard]] std::size_t drawCallsLastFrame() const override { return drawCalls_; }
    bool saveNodeImage(Node& root, const std::filesystem::path& file) override;
    // Draws the last frame's scene again, as it is now, into an offscreen target and saves it.
    // Both draw in full, nothing left out: what the screen shows must be exactly this.
    bool saveLastFrame(const std::filesystem::path& file) override;

    // The framebuffer changed size; the game's view stays the same.
    void setFramebufferSize(int pixelWidth, int pixelHeight);
    // A new context is current after the old one was lost with all its objects: rebuilds the
    // shaders and buffers; textures upload again on first use.
    bool contextRestored();

    // Kept by default. Changing it draws the next frame in full.
    void setPresentation(Presentation presentation);
    [[nodiscard]] Presentation presentation() const { return presentation_; }

    // False when the last renderFrame left the framebuffer alone (the frame looked exactly
    // like the one before); the caller then need not present it.
    [[nodiscard]] bool lastFrameRedrawn() const { return redrawn_; }
    // Where the last frame changed the framebuffer, in its pixels (origin bottom left): all of
    // it when lastFrameChangedWhole(), nothing when it was not redrawn. A window that can show
    // part of its back buffer shows only these.
    [[nodiscard]] bool lastFrameChangedWhole() const { return changedWhole_; }
    [[nodiscard]] const std::vector<PixelBox>& lastFrameChanges() const { return changes_; }
    // Waits for the driver to finish the frame drawn, as presenting it does. A framebuffer
    // that is never presented needs it after every frame drawn, or a software driver queues
    // every frame's commands and vertices far ahead of its drawing threads.
    void finishFrame();
    // The framebuffer's contents are lost (the window was exposed, say): draw the next frame.
    void invalidate() { screenValid_ = false; }
    // Every frame is drawn in full from now on, as if each were the first, and nothing hidden
    // is left out (benchmarks compare against it).
    void setFullRedraw(bool full) { fullRedraw_ = full; }

    // Quads of the last frame, stencil shapes included, hidden ones left out.
    [[nodiscard]] std::size_t quadsLastFrame() const { return quads_; }
    // Pixels the last frame drew (cleared and drawn again), 0 for a frame not drawn.
    [[nodiscard]] long long pixelsDrawnLastFrame() const { return pixelsDrawn_; }
    // The pixels of every quad drawn in the last frame, overlaps counted each time (by their
    // boxes within the drawn rectangles): the rasteriser's work.
    [[nodiscard]] long long fillLastFrame() const { return fill_; }
    [[nodiscard]] std::uint64_t textureUploads() const { return textures_.uploads(); }

private:
    GlRenderer(Size viewPoints, int pixelWidth, int pixelHeight);
    bool buildObjects();
    void abandonObjects();

    [[nodiscard]] Rect screenViewport() const;
    // Records a frame into `into`, measured for `viewport`, hidden items left out if asked.
    void record(const FrameContents& frame, const Affine& rootParent, const Rect& viewport,
                DrawList& into, bool leaveOutHidden);
    // Clears `region` (all the framebuffer when null) and draws there every item touching it.
    void drawRegion(const DrawList& items, const Rect& viewport, const PixelBox* region);
    void applyStencil(const StencilMode& mode);
    bool ensureCanvas();
    void copyCanvasToScreen();

    void drawScene(const FrameContents& frame, const Affine& rootParent);
    void drawTree(Node& node, const Affine& parentWorld, float inheritedOpacity);
    void drawChildren(Node& node, const Affine& world, float opacity);
    void drawSprite(Sprite& sprite, const Affine& world, float opacity);
    void drawProgressBar(ProgressBar& bar, const Affine& world, float opacity);
    void drawClipping(ClippingNode& clip, const Affine& world, float opacity);
    void drawStencilShape(ClippingNode& clip, const Affine& world, GLuint bit, GLuint value,
                          int number);
    void drawParticles(ParticleSystem& particles, const Affine& world, float opacity);
    void drawRect(const Affine& world, Size size, Color3B color, float opacity);
    // `opaque` quads cover what is beneath entirely and are drawn without blending.
    DrawItem& addQuad(const GlTextureStore::Uploaded& texture, GLenum blendSource,
                      GLenum blendDestination, const QuadVertex (&quad)[4], bool opaque = false);
    // Notes the part of the quad (`inNode`, in its node's space) that hides what is beneath.
    static void markOpaque(DrawItem& item, const Affine& world, const Rect& inNode);
    bool saveOffscreen(const FrameContents& frame, const Affine& rootParent,
                       const std::filesystem::path& file);

    struct StencilLevel {
        GLint reference = 0;
        GLuint mask = 0;  // no bits: no clipping
    };

    Size view_;
    int pixelWidth_;
    int pixelHeight_;
    GlProgram textured_;
    GlProgram mask_;
    GLint maskThreshold_ = -1;
    QuadBatch batch_;
    GlTextureStore textures_;
    GLuint white_ = 0;

    // The frame being recorded.
    DrawList* recording_ = nullptr;
    // Drawing the stencil of a clipping node: colour writes off, the mask shader on.
    bool stencilPass_ = false;
    StencilMode shapeMode_;
    int shapeClip_ = -1;
    int clipsRecorded_ = 0;
    std::vector<StencilLevel> stencilLevels_;
    bool warnedStencilDepth_ = false;

    std::vector<ParticleSystem::Particle> particles_;  // reused every frame
    std::vector<QuadVertex> vertices_;                 // of one drawn region
    // Items of one drawn region that go out in one draw call.
    struct Run {
        const DrawItem* first;
        std::size_t start;
        std::size_t count;
    };
    std::vector<Run> runs_;  // of one drawn region

    DrawList shown_;  // the frame in the framebuffer (or the canvas)
    DrawList next_;
    FrameDamage damage_;
    Occlusion occlusion_;
    Presentation presentation_ = Presentation::kept;
    GlFramebuffer canvas_;
    bool screenValid_ = false;
    bool fullRedraw_ = false;
    bool canvasFailed_ = false;  // tried and not made: frames go straight to the screen
    bool redrawn_ = false;
    bool changedWhole_ = false;
    std::vector<PixelBox> changes_;

    WeakRef<Node> lastScene_;
    float lastVeil_ = 0;
    std::size_t drawCalls_ = 0;
    std::size_t quads_ = 0;
    long long pixelsDrawn_ = 0;
    long long fill_ = 0;
};

}  // namespace engine
