#include "backend/sdl/GlRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "backend/sdl/Letterbox.h"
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

std::uint8_t toByte(float unit) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

struct Corners {
    float x0, y0, x1, y1;  // node space
    float u0, v0, u1, v1;  // texture at (x0, y0) and (x1, y1)
};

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
    const Size size = sprite.texture()->pixelSize();
    const Rect r = sprite.textureRect();
    u0 = r.minX() / size.width;
    u1 = r.maxX() / size.width;
    v0 = r.maxY() / size.height;
    v1 = r.minY() / size.height;
    if (sprite.flipX()) std::swap(u0, u1);
    if (sprite.flipY()) std::swap(v0, v1);
}

Color3B multiply(Color3B a, Color3B b) {
    auto mul = [](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>((static_cast<unsigned>(x) * y + 127) / 255);
    };
    return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b)};
}

bool drawable(const Texture* texture, const Rect& rect) {
    return texture && rect.size.width > 0 && rect.size.height > 0 &&
           texture->pixelSize().width > 0 && texture->pixelSize().height > 0;
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::create(Size viewPoints, int pixelWidth, int pixelHeight) {
    if (viewPoints.width <= 0 || viewPoints.height <= 0) {
        YK_LOG_ERROR("cannot draw a view of %g x %g points", viewPoints.width, viewPoints.height);
        return nullptr;
    }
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
    gl::api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl::api.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    return gl::api.GetError() == GL_NO_ERROR;
}

void GlRenderer::abandonObjects() {
    textured_.abandon();
    mask_.abandon();
    batch_.abandon();
    white_ = 0;
    textures_.contextLost();
}

bool GlRenderer::contextRestored() {
    abandonObjects();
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
    invalidate();
}

// --- Frames --------------------------------------------------------------------------------

void GlRenderer::renderFrame(const FrameContents& frame) {
    lastScene_ = WeakRef<Node>(frame.scene);
    lastVeil_ = frame.veilOpacity;

    // The frame is recorded first: one exactly like the one on screen is not drawn again (a
    // still screen then costs almost nothing on a software rasteriser).
    record(frame, Affine{});
    batch_.mix(static_cast<std::uint64_t>(pixelWidth_));
    batch_.mix(static_cast<std::uint64_t>(pixelHeight_));
    drawCalls_ = batch_.drawCalls();
    quads_ = batch_.quads();
    const std::uint64_t hash = batch_.hash();
    redrawn_ = !screenValid_ || hash != screenHash_;
    if (!redrawn_) return;

    gl::api.BindFramebuffer(GL_FRAMEBUFFER, 0);
    replay(screenViewport());
    screenHash_ = hash;
    screenValid_ = true;
}

Rect GlRenderer::screenViewport() const {
    return letterbox(view_, {static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_)});
}

void GlRenderer::record(const FrameContents& frame, const Affine& rootParent) {
    stencilLevels_.clear();
    stencilPass_ = false;
    stencilSteps_.clear();
    batch_.begin();
    drawScene(frame, rootParent);
    batch_.flush();
}

void GlRenderer::replay(const Rect& viewport) {
    // The clear takes the whole framebuffer, bars beside a letterboxed view included.
    gl::api.Viewport(static_cast<GLint>(viewport.minX()), static_cast<GLint>(viewport.minY()),
                     static_cast<GLsizei>(viewport.size.width),
                     static_cast<GLsizei>(viewport.size.height));
    gl::api.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::api.StencilMask(0xFF);
    gl::api.ClearColor(0, 0, 0, 1);
    gl::api.ClearStencil(0);
    gl::api.Clear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    gl::api.Disable(GL_DEPTH_TEST);
    gl::api.Disable(GL_STENCIL_TEST);
    gl::api.Enable(GL_BLEND);

    std::size_t run = 0;
    for (const StencilStep& step : stencilSteps_) {
        batch_.draw(run, step.runsBefore);
        run = step.runsBefore;
        if (step.shape) {
            applyStencilShape(step);
        } else {
            applyStencilLevel(step);
        }
    }
    batch_.draw(run, batch_.drawCalls());
    gl::api.Disable(GL_STENCIL_TEST);
}

void GlRenderer::drawScene(const FrameContents& frame, const Affine& rootParent) {
    if (frame.scene) drawTree(*frame.scene, rootParent, 1);
    if (frame.veilOpacity > 0) drawRect(Affine{}, view_, {0, 0, 0}, frame.veilOpacity);
}

void GlRenderer::drawTree(Node& node, const Affine& parentWorld, float inheritedOpacity) {
    if (!node.isVisible()) return;
    const Affine world = parentWorld * node.nodeToParentTransform();
    const float opacity = node.opacity() / 255.0f * inheritedOpacity;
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
    const float passed = node.cascadesOpacity() ? opacity : 1.0f;
    for (const RefPtr<Node>& child : node.children())
        drawTree(*child, world, passed);
}

void GlRenderer::addQuad(const GlTextureStore::Uploaded& texture, GLenum blendSource,
                         GLenum blendDestination, const QuadVertex (&quad)[4], bool opaque) {
    DrawState state;
    state.program = stencilPass_ && stencilThreshold_ < 1 ? mask_.id() : textured_.id();
    state.texture = texture.name;
    state.textureSerial = texture.serial;
    state.blendSource = blendSource;
    state.blendDestination = blendDestination;
    state.blend = !opaque;
    batch_.add(state, quad);
}

void GlRenderer::drawRect(const Affine& world, Size size, Color3B color, float opacity) {
    if (size.width <= 0 || size.height <= 0 || opacity <= 0) return;
    QuadVertex quad[4];
    makeQuad(world, {0, 0, size.width, size.height, 0, 0, 1, 1}, color, opacity, quad);
    addQuad({white_, true, 0}, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, quad, quad[0].a == 255);
}

void GlRenderer::drawSprite(Sprite& sprite, const Affine& world, float opacity) {
    Texture* texture = sprite.texture();
    if (!drawable(texture, sprite.textureRect())) return;
    const GlTextureStore::Uploaded uploaded = textures_.lookup(*texture);
    if (!uploaded.name) return;
    Corners c{0, 0, sprite.contentSize().width, sprite.contentSize().height, 0, 0, 0, 0};
    spriteTexCoords(sprite, c.u0, c.v0, c.u1, c.v1);
    QuadVertex quad[4];
    makeQuad(world, c, sprite.color(), opacity, quad);
    addQuad(uploaded, GL_SRC_ALPHA, sprite.additive() ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, quad,
            uploaded.opaque && !sprite.additive() && quad[0].a == 255);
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
    const Corners c{shown.minX() * size.width,     shown.minY() * size.height,
                    shown.maxX() * size.width,     shown.maxY() * size.height,
                    u0 + (u1 - u0) * shown.minX(), v0 + (v1 - v0) * shown.minY(),
                    u0 + (u1 - u0) * shown.maxX(), v0 + (v1 - v0) * shown.maxY()};
    QuadVertex quad[4];
    makeQuad(world, c, multiply(bar.color(), sprite->color()), opacity * sprite->opacity() / 255.0f,
             quad);
    addQuad(uploaded, GL_SRC_ALPHA, sprite->additive() ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, quad);
}

void GlRenderer::drawParticles(ParticleSystem& system, const Affine& world, float opacity) {
    Texture* texture = system.texture();
    if (!texture || opacity <= 0) return;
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
    const float vBottom = flipped ? 0.0f : 1.0f;
    const float vTop = flipped ? 1.0f : 0.0f;
    for (const ParticleSystem::Particle& p : particles_) {
        if (p.size <= 0 || p.color.a <= 0) continue;
        const float half = p.size / 2;
        const float radians = -p.rotation * std::numbers::pi_v<float> / 180.0f;
        const float c = std::cos(radians), s = std::sin(radians);
        // The particle's square in node space, turned about its centre.
        const Affine local{c, s, -s, c, p.position.x, p.position.y};
        const Color3B colour{toByte(p.color.r), toByte(p.color.g), toByte(p.color.b)};
        QuadVertex quad[4];
        makeQuad(world * local, {-half, -half, half, half, 0, vBottom, 1, vTop}, colour,
                 p.color.a * opacity, quad);
        addQuad(uploaded, source, destination, quad);
    }
}

// Each clipping level owns one stencil bit: its stencil shape writes the bit, and its content
// is drawn where every enclosing level's bit is as that level wants it (set, or clear when
// inverted).
void GlRenderer::drawClipping(ClippingNode& clip, const Affine& world, float opacity) {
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
    batch_.flush();
    const auto bit = static_cast<GLuint>(1u << stencilLevels_.size());
    drawStencilShape(clip, world, bit, bit);

    const StencilLevel outer = stencilLevels_.empty() ? StencilLevel{0, 0} : stencilLevels_.back();
    stencilLevels_.push_back(
        {outer.reference | static_cast<GLint>(clip.isInverted() ? 0 : bit), outer.mask | bit});
    recordStencilLevel();

    drawChildren(clip, world, opacity);

    batch_.flush();
    // The bit is cleared again where the shape set it, which costs far less than clearing the
    // whole stencil for the next clipping node.
    drawStencilShape(clip, world, bit, 0);
    stencilLevels_.pop_back();
    recordStencilLevel();
}

void GlRenderer::drawStencilShape(ClippingNode& clip, const Affine& world, GLuint bit,
                                  GLuint value) {
    beginStencilShape(bit, value, clip.alphaThreshold());
    if (Node* stencil = clip.stencil()) drawTree(*stencil, world, 1);
    batch_.flush();
    stencilPass_ = false;
}

// The stencil's shape sets `bit` to `value`, with colour writes off.
void GlRenderer::beginStencilShape(GLuint bit, GLuint value, float threshold) {
    stencilPass_ = true;
    stencilThreshold_ = threshold;
    batch_.mix(1);
    batch_.mix(bit);
    batch_.mix(value);
    batch_.mix(static_cast<std::uint64_t>(std::lround(threshold * 1e6f)));
    StencilStep step;
    step.runsBefore = batch_.drawCalls();
    step.shape = true;
    step.bit = bit;
    step.value = value;
    step.threshold = threshold;
    stencilSteps_.push_back(step);
}

void GlRenderer::recordStencilLevel() {
    batch_.mix(2);
    StencilStep step;
    step.runsBefore = batch_.drawCalls();
    if (!stencilLevels_.empty()) {
        step.level = stencilLevels_.back();
        batch_.mix(static_cast<std::uint64_t>(step.level.reference));
        batch_.mix(step.level.mask);
    }
    stencilSteps_.push_back(step);
}

void GlRenderer::applyStencilShape(const StencilStep& step) {
    gl::api.Enable(GL_STENCIL_TEST);
    gl::api.StencilMask(step.bit);
    gl::api.StencilFunc(GL_ALWAYS, static_cast<GLint>(step.value), step.bit);
    gl::api.StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    gl::api.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    if (step.threshold < 1) {
        gl::api.UseProgram(mask_.id());
        gl::api.Uniform1f(maskThreshold_, step.threshold);
    }
}

// Content is drawn where every level's bit is as that level wants it; no levels, no test.
void GlRenderer::applyStencilLevel(const StencilStep& step) {
    gl::api.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::api.StencilMask(0);
    gl::api.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    if (step.level.mask == 0) {
        gl::api.Disable(GL_STENCIL_TEST);
    } else {
        gl::api.StencilFunc(GL_EQUAL, step.level.reference, step.level.mask);
    }
}

// --- Saving --------------------------------------------------------------------------------

bool GlRenderer::saveNodeImage(Node& root, const std::filesystem::path& file) {
    const Affine parent = root.parent() ? root.parent()->nodeToWorldTransform() : Affine{};
    return saveOffscreen({&root, 0}, parent, file);
}

bool GlRenderer::saveLastFrame(const std::filesystem::path& file) {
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
    const int height = static_cast<int>(view_.height);
    GlFramebuffer target;
    if (!target.create(width, height)) {
        gl::api.BindFramebuffer(GL_FRAMEBUFFER, 0);
        YK_LOG_WARN("cannot save %s: no offscreen target", file.c_str());
        return false;
    }
    target.bind();
    record(frame, rootParent);
    replay({{0, 0}, {static_cast<float>(width), static_cast<float>(height)}});
    SDL_Surface* pixels = readFramebuffer(width, height);
    gl::api.BindFramebuffer(GL_FRAMEBUFFER, 0);
    const bool saved = savePicture(pixels, file);
    SDL_FreeSurface(pixels);
    return saved;
}

}  // namespace engine
