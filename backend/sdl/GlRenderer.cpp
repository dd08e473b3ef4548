/*
 * Turns the node tree into an ordered list of quads, compares that list with the one on screen,
 * and draws again only the pixels that may differ. Walking the tree issues no drawing: each
 * visible node appends items carrying their own GL state and stencil mode, and the list is then
 * measured, thinned and drawn in runs of equal state. Frames go straight to the window or to a
 * canvas that is copied to it, depending on the presentation. Saving a picture takes the same
 * recording and drawing path into an offscreen target, with a list of its own. The members used
 * while recording, above all the stencil levels and the shape pass flag, tell the quad builder how
 * each item meets the stencil.
 */
#include "backend/sdl/GlRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "backend/sdl/Letterbox.h"
#include "backend/sdl/Occlusion.h"
#include "backend/sdl/PictureFile.h"
#include "engine/core/Log.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {
namespace {

// GLSL ES 1.00: what every OpenGL ES 2 phone and Mesa's ES contexts accept.
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_projection;
varying vec2 v_texCoord;
varying lowp vec4 v_color;
void main() {
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// Texture coordinates of big pictures need more than half floats where the phone has them.
constexpr const char* kTexturedShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 v_texCoord;
varying lowp vec4 v_color;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// Stencil shapes by alpha: pixels at or below the threshold are not part of the shape.
constexpr const char* kMaskShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 v_texCoord;
varying lowp vec4 v_color;
uniform sampler2D u_texture;
uniform float u_threshold;
void main() {
    vec4 colour = v_color * texture2D(u_texture, v_texCoord);
    if (colour.a <= u_threshold) discard;
    gl_FragColor = colour;
}
)";

// The stencil has 8 bits; each clipping level nested inside another takes one.
constexpr std::size_t kMaxStencilLevels = 8;

// A seventh of a 720 x 1280 picture: a full-screen picture is taken up over about eight
// frames, each band a fraction of a millisecond even on a software rasteriser.
constexpr long long kTexelsAheadPerFrame = 128 * 1024;

// Clamps first, so a value outside 0 to 1 cannot wrap in the byte; 0.5 gives 127.5, rounded to
// 128.
std::uint8_t toByte(float unit) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

struct Corners {
    float x0, y0, x1, y1;  // node space
    float u0, v0, u1, v1;  // texture at (x0, y0) and (x1, y1)
};

// Corners come out bottom left, bottom right, top left, top right, the order copyCanvasToScreen
// also uses. The transform is applied here, so quads of different nodes can share one draw call.
void makeQuad(const Affine& world, const Corners& c, Color3B color, float opacity,
              QuadVertex (&quad)[4]) {
    const std::uint8_t a = toByte(opacity);
    const Vec2 points[4] = {world.apply({c.x0, c.y0}), world.apply({c.x1, c.y0}),
                            world.apply({c.x0, c.y1}), world.apply({c.x1, c.y1})};
    const float us[4] = {c.u0, c.u1, c.u0, c.u1};
    const float vs[4] = {c.v0, c.v0, c.v1, c.v1};
    for (int i = 0; i < 4; ++i) {
        quad[i] = {points[i].x, points[i].y, us[i], vs[i], color.r, color.g, color.b, a};
    }
}

// The sprite's texture rectangle as coordinates at its bottom-left and top-right corners,
// flips applied. Texture rows run top down, node space bottom up.
void spriteTexCoords(const Sprite& sprite, float& u0, float& v0, float& u1, float& v1) {
    // The sizes are divisors: callers check the texture and its rectangle with drawable() first.
    const Size size = sprite.texture()->pixelSize();
    const Rect r = sprite.textureRect();
    u0 = r.minX() / size.width;
    u1 = r.maxX() / size.width;
    v0 = r.maxY() / size.height;
    v1 = r.minY() / size.height;
    if (sprite.flipX()) std::swap(u0, u1);
    if (sprite.flipY()) std::swap(v0, v1);
}

// The part of the sprite's content, in node space, that shows texels of full alpha only,
// whatever linear filtering takes from around each sample (a texel kept clear each side).
Rect opaqueInNode(const Sprite& sprite, const GlTextureStore::Uploaded& texture) {
    // Works in texels first, then as fractions of the texture rectangle, then in node space. With
    // a rectangle of 0 to 100 and opaque columns 10 to 60, the columns kept are 11 to 59, so the
    // fractions are 0.11 and 0.59. An empty result claims nothing as opaque, which costs some
    // saving but never a wrong pixel.
    const Rect r = sprite.textureRect();
    const float ox0 = std::max(r.minX(), static_cast<float>(texture.opaqueX0) + 1);
    const float ox1 = std::min(r.maxX(), static_cast<float>(texture.opaqueX1) - 1);
    const float oy0 = std::max(r.minY(), static_cast<float>(texture.opaqueY0) + 1);
    const float oy1 = std::min(r.maxY(), static_cast<float>(texture.opaqueY1) - 1);
    if (ox0 >= ox1 || oy0 >= oy1 || r.size.width <= 0 || r.size.height <= 0) return {};
    const Size content = sprite.contentSize();
    // Texel x from the left, rows from the top; node space runs bottom up.
    float fx0 = (ox0 - r.minX()) / r.size.width, fx1 = (ox1 - r.minX()) / r.size.width;
    // Rows 21 to 49 of a rectangle 100 high become 0.51 to 0.79 from the bottom; the lower row
    // edge gives the smaller y.
    float fy0 = (r.maxY() - oy1) / r.size.height, fy1 = (r.maxY() - oy0) / r.size.height;
    // Mirroring swaps the ends as well as reflecting them, so that the first stays the smaller:
    // 0.11 to 0.59 becomes 0.41 to 0.89.
    if (sprite.flipX()) {
        std::swap(fx0, fx1);
        fx0 = 1 - fx0;
        fx1 = 1 - fx1;
    }
    if (sprite.flipY()) {
        std::swap(fy0, fy1);
        fy0 = 1 - fy0;
        fy1 = 1 - fy1;
    }
    return {{fx0 * content.width, fy0 * content.height},
            {(fx1 - fx0) * content.width, (fy1 - fy0) * content.height}};
}

Color3B multiply(Color3B a, Color3B b) {
    auto mul = [](std::uint8_t x, std::uint8_t y) {
        // Adding 127 rounds to the nearest value, and 255 leaves the other factor exactly as it
        // is: (255 * y + 127) / 255 is y.
        return static_cast<std::uint8_t>((static_cast<unsigned>(x) * y + 127) / 255);
    };
    return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b)};
}

// The null test comes first, as the size is read through the pointer. Zero sizes are refused
// because texture coordinates are divided by them.
bool drawable(const Texture* texture, const Rect& rect) {
    return texture && rect.size.width > 0 && rect.size.height > 0 &&
           texture->pixelSize().width > 0 && texture->pixelSize().height > 0;
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::create(Size viewPoints, int pixelWidth, int pixelHeight) {
    // Checked before anything is built, as the projection divides by both sizes.
    if (viewPoints.width <= 0 || viewPoints.height <= 0) {
        YK_LOG_ERROR("cannot draw a view of %g x %g points", viewPoints.width, viewPoints.height);
        return nullptr;
    }
    // The wanted context must be current by now. The entry points are loaded before the
    // constructor's object exists, since building it and destroying it both call GL.
    if (!gl::load()) return nullptr;
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(viewPoints, pixelWidth, pixelHeight));
    if (!renderer->buildObjects()) return nullptr;
    const auto* version = reinterpret_cast<const char*>(gl::api.GetString(GL_VERSION));
    const auto* device = reinterpret_cast<const char*>(gl::api.GetString(GL_RENDERER));
    GLint stencilBits = 0;
    gl::api.GetIntegerv(GL_STENCIL_BITS, &stencilBits);
    YK_LOG_INFO("drawing with %s on %s, %d stencil bits", version ? version : "?",
                device ? device : "?", stencilBits);
    if (stencilBits < 8) YK_LOG_WARN("the framebuffer has no 8-bit stencil; clipping is off");
    return renderer;
}

GlRenderer::GlRenderer(Size viewPoints, int pixelWidth, int pixelHeight)
    : view_(viewPoints), pixelWidth_(pixelWidth), pixelHeight_(pixelHeight) {}

GlRenderer::~GlRenderer() {
    if (white_) gl::api.DeleteTextures(1, &white_);
}

bool GlRenderer::buildObjects() {
    if (!textured_.build("textured", kVertexShader, kTexturedShader) ||
        !mask_.build("mask", kVertexShader, kMaskShader) || !batch_.create()) {
        return false;
    }
    // Window points to clip space; the same for the screen and offscreen targets.
    const float projection[16] = {
        2 / view_.width, 0, 0, 0, 0, 2 / view_.height, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
    // A uniform belongs to its program and is set on the one in use, so each program is made
    // current first. The matrix is in column order: x of 0 becomes -1 and x of the view's width
    // becomes 1. The view never changes after construction, so this is needed once per context.
    for (const GlProgram* program : {&textured_, &mask_}) {
        gl::api.UseProgram(program->id());
        gl::api.UniformMatrix4fv(program->uniform("u_projection"), 1, GL_FALSE, projection);
        gl::api.Uniform1i(program->uniform("u_texture"), 0);
    }
    maskThreshold_ = mask_.uniform("u_threshold");

    // Plain colour is a white texel tinted, so rectangles batch like pictures.
    const unsigned char white[4] = {255, 255, 255, 255};
    gl::api.GenTextures(1, &white_);
    gl::api.BindTexture(GL_TEXTURE_2D, white_);
    // The default minifying filter expects mipmaps; with only this one level the texture would be
    // incomplete and sample as black.
    gl::api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl::api.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL keeps an error until it is asked for, so this one question covers the calls above too.
    return gl::api.GetError() == GL_NO_ERROR;
}

// The names died with their context. Deleting them in a new one could destroy unrelated objects
// that were given the same numbers, so they are only forgotten.
void GlRenderer::abandonObjects() {
    textured_.abandon();
    mask_.abandon();
    batch_.abandon();
    canvas_.abandon();
    white_ = 0;
    textures_.contextLost();
}

bool GlRenderer::contextRestored() {
    // Forgetting comes before rebuilding, else the names made by buildObjects would be the ones
    // thrown away.
    abandonObjects();
    canvasFailed_ = false;
    invalidate();
    if (!gl::load() || !buildObjects()) {
        YK_LOG_ERROR("cannot rebuild the drawing state in the new GL context");
        return false;
    }
    return true;
}

void GlRenderer::setFramebufferSize(int pixelWidth, int pixelHeight) {
    pixelWidth_ = pixelWidth;
    pixelHeight_ = pixelHeight;
    // A canvas that could not be made at the old size may be possible at the new one. It is made
    // by the next renderFrame that needs it, not here.
    canvasFailed_ = false;
    invalidate();
}

// --- Frames --------------------------------------------------------------------------------

void GlRenderer::setPresentation(Presentation presentation) {
    presentation_ = presentation;
    canvasFailed_ = false;
    invalidate();
}

void GlRenderer::renderFrame(const FrameContents& frame) {
    // Held weakly, so that remembering the scene for saveLastFrame does not keep it alive.
    lastScene_ = WeakRef<Node>(frame.scene);
    lastVeil_ = frame.veilOpacity;

    const Rect viewport = screenViewport();
    // Hidden items are left out of the list unless a full redraw is asked for, so the counts below
    // are of what remains.
    record(frame, Affine{}, viewport, next_, !fullRedraw_);
    drawCalls_ = 0;
    for (std::size_t i = 0; i < next_.size(); ++i) {
        // Counts the changes of state or stencil along the whole list. It is what a full frame
        // would need, whatever part is really drawn below.
        if (i == 0 || !(next_[i].state == next_[i - 1].state) ||
            !(next_[i].stencil == next_[i - 1].stencil))
            ++drawCalls_;
    }
    quads_ = next_.size();

    // Without a canvas a window's frame is drawn in full whenever it must be shown.
    const bool toCanvas = presentation_ != Presentation::kept;
    // Must run before `whole` is worked out, because a new canvas clears screenValid_. One failure
    // stops further attempts, and the warning, until the size, the presentation or the context
    // changes.
    if (toCanvas && !canvasFailed_ && !ensureCanvas()) {
        YK_LOG_WARN("no canvas for the window; every frame shown is drawn in full");
        canvasFailed_ = true;
    }
    const bool canvasMissing = toCanvas && canvasFailed_;
    bool whole = !screenValid_ || fullRedraw_;
    // An empty list for the reference below to bind to, so that neither case copies a vector; it
    // has to live as long as `regions` does.
    const std::vector<PixelBox> none;
    const std::vector<PixelBox>& regions =
        whole ? none : damage_.compare(shown_, next_, {0, 0, pixelWidth_, pixelHeight_});
    // Taken before `whole` is widened for a missing canvas, so that it still means that the
    // picture itself differs.
    const bool changed = whole || !regions.empty();
    const bool everyFrame = presentation_ == Presentation::canvasEveryFrame;
    // Nothing keeps the earlier pixels here, so patches are not enough: either the entire frame is
    // drawn or nothing is.
    if (canvasMissing) whole = changed || everyFrame;

    pixelsDrawn_ = 0;
    fill_ = 0;
    redrawn_ = whole || !regions.empty();
    if (redrawn_) {
        // Kept presentation draws into the window's own framebuffer, as does a canvas mode whose
        // canvas failed.
        gl::api.BindFramebuffer(GL_FRAMEBUFFER, toCanvas && !canvasMissing ? canvas_.name() : 0);
        if (whole) {
            drawRegion(next_, viewport, nullptr);
            pixelsDrawn_ = static_cast<long long>(pixelWidth_) * pixelHeight_;
        } else {
            for (const PixelBox& region : regions) {
                drawRegion(next_, viewport, &region);
                pixelsDrawn_ += region.area();
            }
        }
    }
    changedWhole_ = redrawn_ && whole;
    // Copied, as the next compare overwrites the rectangles that `regions` refers to.
    changes_.assign(regions.begin(), regions.end());
    // The canvas holds the finished picture even when nothing changed, so showing every frame then
    // costs only this copy. The copy writes the entire window, which is why the whole of it is
    // reported as changed even if one small region was drawn.
    if (toCanvas && !canvasMissing && (changed || everyFrame)) {
        copyCanvasToScreen();
        redrawn_ = true;
        changedWhole_ = true;
    }
    if (changedWhole_) changes_.assign(1, {0, 0, pixelWidth_, pixelHeight_});
    // The list just recorded becomes the one to compare with next time; the old one lends its
    // storage to the next recording. This holds for an unchanged frame too, since both lists give
    // the same picture.
    std::swap(shown_, next_);
    screenValid_ = true;
}

void GlRenderer::finishFrame() {
    gl::api.Finish();
}

void GlRenderer::prepareAhead(const std::vector<RefPtr<Texture>>& upcoming) {
    textures_.uploadAhead(upcoming, kTexelsAheadPerFrame);
}

Rect GlRenderer::screenViewport() const {
    return letterbox(view_, {static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_)});
}

bool GlRenderer::ensureCanvas() {
    if (canvas_.exists() && canvas_.width() == pixelWidth_ && canvas_.height() == pixelHeight_)
        return true;
    // A new canvas has no defined contents, so the next drawing must be of the whole frame. This
    // is set before the attempt and holds if that fails as well.
    screenValid_ = false;
    const bool made = canvas_.create(pixelWidth_, pixelHeight_);
    gl::api.BindFramebuffer(GL_FRAMEBUFFER, 0);
    return made;
}

// The whole canvas to the window's framebuffer: a copy of memory where the driver can blit,
// else one opaque quad.
void GlRenderer::copyCanvasToScreen() {
    gl::api.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (gl::blitFramebuffer) {
        // Binding the window above set both the reading and the drawing side; only the reading
        // side moves to the canvas. A blit obeys the scissor test, which drawRegion turns off when
        // it ends.
        gl::api.BindFramebuffer(gl::kReadFramebuffer, canvas_.name());
        gl::blitFramebuffer(0, 0, pixelWidth_, pixelHeight_, 0, 0, pixelWidth_, pixelHeight_,
                            GL_COLOR_BUFFER_BIT, GL_NEAREST);
        gl::api.BindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    // The full framebuffer, not the letterboxed viewport, as the canvas already contains the bars.
    gl::api.Viewport(0, 0, pixelWidth_, pixelHeight_);
    gl::api.Disable(GL_SCISSOR_TEST);
    gl::api.Disable(GL_STENCIL_TEST);
    gl::api.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Borrows the vertex list of drawRegion, whose quads have been drawn by this time. The corners
    // are in view points because the projection spreads the view over the whole viewport. A
    // rendered texture has its bottom row first, so v runs upward here, unlike in pictures.
    vertices_.clear();
    const float w = view_.width, h = view_.height;
    for (const QuadVertex& v :
         {QuadVertex{0, 0, 0, 0, 255, 255, 255, 255}, QuadVertex{w, 0, 1, 0, 255, 255, 255, 255},
          QuadVertex{0, h, 0, 1, 255, 255, 255, 255}, QuadVertex{w, h, 1, 1, 255, 255, 255, 255}})
        vertices_.push_back(v);
    batch_.upload(vertices_);
    DrawState state;
    state.program = textured_.id();
    state.texture = canvas_.colourTexture();
    // Blending is off so that the canvas replaces what the window held, whatever alpha it has.
    state.blend = false;
    batch_.draw(state, 0, 1);
}

void GlRenderer::record(const FrameContents& frame, const Affine& rootParent, const Rect& viewport,
                        DrawList& into, bool leaveOutHidden) {
    into.clear();
    // addQuad appends to this list; it is set only while the tree is walked.
    recording_ = &into;
    stencilLevels_.clear();
    stencilPass_ = false;
    clipsRecorded_ = 0;
    drawScene(frame, rootParent);
    recording_ = nullptr;
    // Measured after the walk, because markOpaque fills in an item's opaque area after the item
    // has been added. Both steps below rely on the boxes.
    measureItems(into, view_, viewport);
    // Quads wholly off the view touch no pixel.
    std::erase_if(into, [](const DrawItem& item) { return item.box.empty(); });
    if (leaveOutHidden) occlusion_.dropHiddenItems(into, viewportBox(viewport));
}

void GlRenderer::drawRegion(const DrawList& items, const Rect& viewport, const PixelBox* region) {
    gl::api.Viewport(static_cast<GLint>(viewport.minX()), static_cast<GLint>(viewport.minY()),
                     static_cast<GLsizei>(viewport.size.width),
                     static_cast<GLsizei>(viewport.size.height));
    // The clear takes the whole framebuffer, bars beside a letterboxed view included, or just
    // the region.
    if (region) {
        // Set before the clear, which the scissor limits: pixels outside the region must keep
        // their colour.
        gl::api.Enable(GL_SCISSOR_TEST);
        gl::api.Scissor(region->x0, region->y0, region->x1 - region->x0, region->y1 - region->y0);
    } else {
        gl::api.Disable(GL_SCISSOR_TEST);
    }
    // A clear obeys the write masks, and applyStencil leaves the stencil mask at 0 after content.
    // Without opening both, old colours or old stencil bits would survive.
    gl::api.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::api.StencilMask(0xFF);
    gl::api.ClearColor(0, 0, 0, 1);
    gl::api.ClearStencil(0);
    gl::api.Clear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    gl::api.Disable(GL_DEPTH_TEST);
    gl::api.Disable(GL_STENCIL_TEST);
    gl::api.Enable(GL_BLEND);

    runs_.clear();
    vertices_.clear();
    const PixelBox within = region ? *region : PixelBox{0, 0, pixelWidth_, pixelHeight_};
    for (const DrawItem& item : items) {
        // Leaving out items that miss the region keeps the rest in order, and stencil shapes are
        // left out by the same test, as their bits matter only inside it.
        if (region && !item.box.intersects(*region)) continue;
        // Adds up pixels per item, so a pixel under three items counts three times.
        fill_ += item.box.clippedTo(within).area();
        // Only neighbours are joined, since reordering could change what lies on top. Items with
        // states A, A, B, A make three runs, starting at quads 0, 2 and 3. A run holds a pointer
        // to its first item, so the list must not change until the runs are drawn.
        if (runs_.empty() || !(runs_.back().first->state == item.state) ||
            !(runs_.back().first->stencil == item.stencil) ||
            runs_.back().count >= QuadBatch::kMaxQuads) {
            runs_.push_back({&item, vertices_.size() / 4, 0});
        }
        ++runs_.back().count;
        vertices_.insert(vertices_.end(), item.corners, item.corners + 4);
    }
    // One upload serves every run; each then draws its own range of quads.
    if (!runs_.empty()) batch_.upload(vertices_);
    // Matches the GL state set above, with the test off and colours on, so a list without clipping
    // never calls applyStencil.
    StencilMode current;  // content, no test
    for (const Run& run : runs_) {
        if (!(run.first->stencil == current)) {
            applyStencil(run.first->stencil);
            current = run.first->stencil;
        }
        batch_.draw(run.first->state, run.start, run.count);
    }
    // Leaves the plain state behind for copyCanvasToScreen and whatever draws next; the last run
    // may have been a shape with colour writes off.
    gl::api.Disable(GL_STENCIL_TEST);
    gl::api.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::api.Disable(GL_SCISSOR_TEST);
}

// A shape sets its bit with colour writes off; content is drawn where every level's bit is
// as that level wants it; no levels, no test.
void GlRenderer::applyStencil(const StencilMode& mode) {
    if (mode.shape) {
        gl::api.Enable(GL_STENCIL_TEST);
        // Only this level's bit can change, so the bits of enclosing levels survive. The test
        // passes everywhere and the replacing operation writes `value`, which is the bit to set it
        // or 0 to clear it.
        gl::api.StencilMask(mode.bit);
        gl::api.StencilFunc(GL_ALWAYS, static_cast<GLint>(mode.value), mode.bit);
        gl::api.StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        gl::api.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        // The mask program discards pixels of too little alpha, and a discarded pixel never
        // reaches the stencil. At a threshold of 1 the whole quad counts, whatever its alpha. The
        // uniform goes to the program in use, hence the call before it.
        if (mode.threshold < 1) {
            gl::api.UseProgram(mask_.id());
            gl::api.Uniform1f(maskThreshold_, mode.threshold);
        }
        return;
    }
    gl::api.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::api.StencilMask(0);
    gl::api.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    if (mode.mask == 0) {
        gl::api.Disable(GL_STENCIL_TEST);
    } else {
        gl::api.Enable(GL_STENCIL_TEST);
        // Compares only the bits in the mask. A plain level holding an inverted one has mask 3 and
        // reference 1: the first bit set, the second clear.
        gl::api.StencilFunc(GL_EQUAL, mode.reference, mode.mask);
    }
}

void GlRenderer::drawScene(const FrameContents& frame, const Affine& rootParent) {
    if (frame.scene) drawTree(*frame.scene, rootParent, 1);
    // Recorded last so that it lies over the scene. It takes the identity rather than
    // `rootParent`, so it covers the view wherever the scene is placed.
    if (frame.veilOpacity > 0) drawRect(Affine{}, view_, {0, 0, 0}, frame.veilOpacity);
}

void GlRenderer::drawTree(Node& node, const Affine& parentWorld, float inheritedOpacity) {
    // Skips the node's whole subtree as well, as its children are reached only from here.
    if (!node.isVisible()) return;
    const Affine world = parentWorld * node.nodeToParentTransform();
    const float opacity = node.opacity() / 255.0f * inheritedOpacity;
    // The kind decides the cast, so a node must report a kind that fits its class. A node's own
    // quads are added before its children's, which puts the children on top.
    switch (node.kind()) {
        case NodeKind::sprite:
        case NodeKind::label:
            drawSprite(static_cast<Sprite&>(node), world, opacity);
            break;
        case NodeKind::colorLayer:
            drawRect(world, node.contentSize(), node.color(), opacity);
            break;
        case NodeKind::progressBar:
            drawProgressBar(static_cast<ProgressBar&>(node), world, opacity);
            break;
        case NodeKind::clipping:
            drawClipping(static_cast<ClippingNode&>(node), world, opacity);
            return;  // it draws its children itself, inside the stencil
        case NodeKind::particles:
            drawParticles(static_cast<ParticleSystem&>(node), world, opacity);
            break;
        case NodeKind::bitmapLabel:  // its glyphs are child sprites
        case NodeKind::renderTexture:
        case NodeKind::node:
        case NodeKind::scene:
        case NodeKind::layer:
        case NodeKind::menu:
        case NodeKind::menuItem:
            break;
    }
    drawChildren(node, world, opacity);
}

void GlRenderer::drawChildren(Node& node, const Affine& world, float opacity) {
    // A node that does not cascade starts its children at full opacity again, which drops what its
    // own ancestors passed down too.
    const float passed = node.cascadesOpacity() ? opacity : 1.0f;
    for (const RefPtr<Node>& child : node.children())
        drawTree(*child, world, passed);
}

// Gives a quad its state and the stencil mode of the moment. The returned reference is good only
// until the next item is added, as the list may then move.
DrawItem& GlRenderer::addQuad(const GlTextureStore::Uploaded& texture, GLenum blendSource,
                              GLenum blendDestination, const QuadVertex (&quad)[4], bool opaque) {
    DrawItem item;
    // The mask program is needed only for shapes cut by alpha; other shapes keep the textured one,
    // as colour writes are off anyway.
    item.state.program = stencilPass_ && shapeMode_.threshold < 1 ? mask_.id() : textured_.id();
    item.state.texture = texture.name;
    item.state.textureSerial = texture.serial;
    item.state.blendSource = blendSource;
    item.state.blendDestination = blendDestination;
    item.state.blend = !opaque;
    if (stencilPass_) {
        item.stencil = shapeMode_;
        item.clip = shapeClip_;
    } else if (!stencilLevels_.empty()) {
        // The innermost level is enough, since each level includes the bits of those around it.
        item.stencil.reference = stencilLevels_.back().reference;
        item.stencil.mask = stencilLevels_.back().mask;
    }
    std::copy(std::begin(quad), std::end(quad), item.corners);
    recording_->push_back(item);
    return recording_->back();
}

// Only an upright (or quarter-turned) rectangle is kept as the opaque area.
void GlRenderer::markOpaque(DrawItem& item, const Affine& world, const Rect& inNode) {
    if (inNode.size.width <= 0 || inNode.size.height <= 0) return;
    // The box around a slanted rectangle would include corners the quad does not cover, and things
    // beneath would wrongly be taken as hidden. The test is exact: a turn that misses zero by a
    // rounding error merely goes unmarked.
    if (!((world.b == 0 && world.c == 0) || (world.a == 0 && world.d == 0))) return;
    item.opaqueArea = world.applyToRect(inNode);
}

void GlRenderer::drawRect(const Affine& world, Size size, Color3B color, float opacity) {
    if (size.width <= 0 || size.height <= 0 || opacity <= 0) return;
    QuadVertex quad[4];
    makeQuad(world, {0, 0, size.width, size.height, 0, 0, 1, 1}, color, opacity, quad);
    // Opacity is judged by the byte that is drawn: 0.999 rounds to 255 and counts as opaque. All
    // texture coordinates fall on the one white texel.
    DrawItem& item =
        addQuad({white_, true, 0}, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, quad, quad[0].a == 255);
    // A shape in the stencil pass writes no colour, so it hides nothing.
    if (quad[0].a == 255 && !stencilPass_) markOpaque(item, world, {{0, 0}, size});
}

void GlRenderer::drawSprite(Sprite& sprite, const Affine& world, float opacity) {
    Texture* texture = sprite.texture();
    if (!drawable(texture, sprite.textureRect())) return;
    const GlTextureStore::Uploaded uploaded = textures_.lookup(*texture);
    // A texture without a GL name cannot be drawn, so the sprite is left out of this frame; its
    // children are still visited.
    if (!uploaded.name) return;
    Corners c{0, 0, sprite.contentSize().width, sprite.contentSize().height, 0, 0, 0, 0};
    spriteTexCoords(sprite, c.u0, c.v0, c.u1, c.v1);
    QuadVertex quad[4];
    makeQuad(world, c, sprite.color(), opacity, quad);
    // At full opacity and not added on, its opaque texels hide what is beneath.
    const bool covers = quad[0].a == 255 && !sprite.additive();
    // Blending is turned off only if the entire texture is opaque. A partly opaque one stays
    // blended, yet its opaque part is still marked below as covering.
    DrawItem& item =
        addQuad(uploaded, GL_SRC_ALPHA, sprite.additive() ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, quad,
                covers && uploaded.opaque);
    if (covers && !stencilPass_) markOpaque(item, world, opaqueInNode(sprite, uploaded));
}

void GlRenderer::drawProgressBar(ProgressBar& bar, const Affine& world, float opacity) {
    Sprite* sprite = bar.sprite();
    if (!sprite || !drawable(sprite->texture(), sprite->textureRect())) return;
    const Rect shown = bar.shownFraction();
    if (shown.size.width <= 0 || shown.size.height <= 0) return;
    const GlTextureStore::Uploaded uploaded = textures_.lookup(*sprite->texture());
    if (!uploaded.name) return;
    float u0, v0, u1, v1;
    spriteTexCoords(*sprite, u0, v0, u1, v1);
    const Size size = bar.contentSize();
    // The same fractions crop the position and the texture, so the picture is cut off and not
    // squeezed. A bar 200 wide showing 0 to 0.25 draws x from 0 to 50; if u runs from 0.5 to 0.9,
    // it stops at 0.6. Flipped coordinates run downward and work the same way.
    const Corners c{shown.minX() * size.width,     shown.minY() * size.height,
                    shown.maxX() * size.width,     shown.maxY() * size.height,
                    u0 + (u1 - u0) * shown.minX(), v0 + (v1 - v0) * shown.minY(),
                    u0 + (u1 - u0) * shown.maxX(), v0 + (v1 - v0) * shown.maxY()};
    QuadVertex quad[4];
    // The bar's own tint and opacity are combined with those of its sprite, which is not drawn as
    // a node here.
    makeQuad(world, c, multiply(bar.color(), sprite->color()), opacity * sprite->opacity() / 255.0f,
             quad);
    addQuad(uploaded, GL_SRC_ALPHA, sprite->additive() ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, quad);
}

void GlRenderer::drawParticles(ParticleSystem& system, const Affine& world, float opacity) {
    Texture* texture = system.texture();
    if (!texture || opacity <= 0) return;
    // The list is a member so that its storage serves every system and frame.
    system.collectParticles(particles_);
    if (particles_.empty()) return;
    const GlTextureStore::Uploaded uploaded = textures_.lookup(*texture);
    if (!uploaded.name) return;
    // A source factor of one assumes pixels premultiplied by their alpha; ours are not, so the
    // source is weighted by its alpha instead, which draws what the designer meant.
    GLenum source = static_cast<GLenum>(system.blendSource());
    if (source == GL_ONE) source = GL_SRC_ALPHA;
    const auto destination = static_cast<GLenum>(system.blendDestination());
    const bool flipped = system.yCoordFlipped() == -1;
    // Texture rows run top down, so the bottom edge normally takes v of 1; the flipped case
    // exchanges the two.
    const float vBottom = flipped ? 0.0f : 1.0f;
    const float vTop = flipped ? 1.0f : 0.0f;
    // With these functions a particle of no alpha leaves every pixel as it was.
    const bool clearIsNothing = destination == GL_ONE || destination == GL_ONE_MINUS_SRC_ALPHA;
    for (const ParticleSystem::Particle& p : particles_) {
        if (p.size <= 0 || p.color.a <= 0) continue;
        // Tested as a byte, as it will be drawn: an alpha of 0.001 gives 0.255, which rounds to 0,
        // and the quad is saved.
        if (clearIsNothing && toByte(p.color.a * opacity) == 0) continue;
        const float half = p.size / 2;
        // The sign is turned because cosine and sine count angles anticlockwise: 90 becomes minus
        // a quarter turn, with c about 0 and s about -1.
        const float radians = -p.rotation * std::numbers::pi_v<float> / 180.0f;
        const float c = std::cos(radians), s = std::sin(radians);
        // The particle's square in node space, turned about its centre.
        const Affine local{c, s, -s, c, p.position.x, p.position.y};
        const Color3B colour{toByte(p.color.r), toByte(p.color.g), toByte(p.color.b)};
        QuadVertex quad[4];
        // The square is centred on the origin, so the local transform turns it about its middle
        // before moving it to its position.
        makeQuad(world * local, {-half, -half, half, half, 0, vBottom, 1, vTop}, colour,
                 p.color.a * opacity, quad);
        addQuad(uploaded, source, destination, quad);
    }
}

// Each clipping level owns one stencil bit: its stencil shape writes the bit, and its content
// is drawn where every enclosing level's bit is as that level wants it (set, or clear when
// inverted).
void GlRenderer::drawClipping(ClippingNode& clip, const Affine& world, float opacity) {
    // The inner node's own stencil is ignored in this case, and no new level is opened.
    if (stencilPass_) {
        // A clipping node inside a stencil: its children are part of the shape.
        drawChildren(clip, world, opacity);
        return;
    }
    if (stencilLevels_.size() >= kMaxStencilLevels) {
        if (!warnedStencilDepth_) YK_LOG_WARN("clipping nested too deep; drawn unclipped");
        warnedStencilDepth_ = true;
        drawChildren(clip, world, opacity);
        return;
    }
    const int number = clipsRecorded_++;
    // The bit follows the depth: 1 for the outermost level, 2 for the next, up to 128 for the
    // eighth. Clipping nodes side by side share a bit, which is why it has to be cleared again
    // below.
    const auto bit = static_cast<GLuint>(1u << stencilLevels_.size());
    drawStencilShape(clip, world, bit, bit, number);

    const StencilLevel outer = stencilLevels_.empty() ? StencilLevel{0, 0} : stencilLevels_.back();
    // An inverted level adds its bit to the mask but not to the reference. Inside a plain outer
    // level {1, 1}, an inverted inner one becomes {1, 3}.
    stencilLevels_.push_back(
        {outer.reference | static_cast<GLint>(clip.isInverted() ? 0 : bit), outer.mask | bit});
    drawChildren(clip, world, opacity);
    // The bit is cleared again where the shape set it, which costs far less than clearing the
    // whole stencil for the next clipping node.
    drawStencilShape(clip, world, bit, 0, number);
    stencilLevels_.pop_back();
}

// Walks the stencil node like any other tree, while the flag makes addQuad turn each quad into a
// shape. The flag can simply be cleared at the end, since drawClipping never starts a second shape
// inside one.
void GlRenderer::drawStencilShape(ClippingNode& clip, const Affine& world, GLuint bit, GLuint value,
                                  int number) {
    stencilPass_ = true;
    shapeMode_ = {};
    shapeMode_.shape = true;
    shapeMode_.bit = bit;
    shapeMode_.value = value;
    shapeMode_.threshold = clip.alphaThreshold();
    shapeClip_ = number;
    // Starts at full opacity, so fading the clipping node does not alter the shape's alpha. With
    // no stencil node no bit is set: a plain clip then shows nothing, an inverted one everything.
    if (Node* stencil = clip.stencil()) drawTree(*stencil, world, 1);
    stencilPass_ = false;
}

// --- Saving --------------------------------------------------------------------------------

bool GlRenderer::saveNodeImage(Node& root, const std::filesystem::path& file) {
    // With the parent's transform the node appears where it stands in the view. The opacity of its
    // ancestors is not applied, and no veil is drawn.
    const Affine parent = root.parent() ? root.parent()->nodeToWorldTransform() : Affine{};
    return saveOffscreen({&root, 0}, parent, file);
}

bool GlRenderer::saveLastFrame(const std::filesystem::path& file) {
    // The scene is walked again in its present state; changes made since the last frame will show
    // in the picture.
    Node* scene = lastScene_.get();
    if (!scene) {
        YK_LOG_WARN("cannot save %s: no frame has been drawn, or its scene is gone", file.c_str());
        return false;
    }
    return saveOffscreen({scene, lastVeil_}, Affine{}, file);
}

bool GlRenderer::saveOffscreen(const FrameContents& frame, const Affine& rootParent,
                               const std::filesystem::path& file) {
    // The window's size in whole points.
    const int width = static_cast<int>(view_.width);
    // One pixel per point, fractions cut off: a height of 667.5 gives 667 rows, whatever the
    // window's size in pixels.
    const int height = static_cast<int>(view_.height);
    GlFramebuffer target;
    if (!target.create(width, height)) {
        gl::api.BindFramebuffer(GL_FRAMEBUFFER, 0);
        YK_LOG_WARN("cannot save %s: no offscreen target", file.c_str());
        return false;
    }
    target.bind();
    const Rect whole{{0, 0}, {static_cast<float>(width), static_cast<float>(height)}};
    // Drawn in full and nothing left out: what every frame on screen must equal.
    DrawList items;
    // A separate list leaves shown_ alone, so the next frame is still compared with what the
    // screen really holds.
    record(frame, rootParent, whole, items, false);
    drawRegion(items, whole, nullptr);
    // Read while the offscreen target is still bound; afterwards the window's framebuffer is bound
    // again, whether or not the picture can be saved.
    SDL_Surface* pixels = readFramebuffer(width, height);
    gl::api.BindFramebuffer(GL_FRAMEBUFFER, 0);
    const bool saved = savePicture(pixels, file);
    SDL_FreeSurface(pixels);
    return saved;
}

}  // namespace engine
