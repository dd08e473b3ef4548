/*
 * Simulates particle-designer emitters on the CPU. Creation turns a config into an emission rate
 * and reserved storage; once the node has entered the scene, step emits into live_ and then ages
 * and moves what is there, and collectParticles converts the result into node space for drawing.
 * Random values are drawn only at birth, in emitOne; afterwards a particle follows its stored
 * rates and accelerations. The systems share one generator, so the number and order of draws
 * decide what a given seed reproduces.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace engine {
namespace {

// Built on first use from a constant seed, so a run that never calls seedRandom repeats as well.
std::mt19937& generator() {
    static std::mt19937 shared(0x594F4D49u);
    return shared;
}

// Uniform in [-1, 1], computed by hand so runs repeat across standard libraries.
float spread() {
    // The divisor is the generator's largest output, so 0 maps to -1 and 4294967295 to 1, both
    // ends included.
    const std::uint32_t bits = generator()();
    return static_cast<float>(bits / 4294967295.0 * 2.0 - 1.0);
}

// Takes a number from the generator even when variance is 0, so editing a variance does not shift
// the later draws.
float vary(float value, float variance) {
    return value + variance * spread();
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

// Braced initialisers evaluate left to right, which fixes the draw order as r, g, b, a; ordinary
// function arguments would leave it to the compiler.
Color4F varyColor(const Color4F& c, const Color4F& v) {
    return {clamp01(vary(c.r, v.r)), clamp01(vary(c.g, v.g)), clamp01(vary(c.b, v.b)),
            clamp01(vary(c.a, v.a))};
}

}  // namespace

void ParticleSystem::seedRandom(std::uint32_t seed) {
    generator().seed(seed);
}

RefPtr<ParticleSystem> ParticleSystem::create(std::string_view plistFile) {
    std::optional<ParticleConfig> config = loadParticleConfig(plistFile);
    if (!config) return nullptr;
    return createWithConfig(std::move(*config), std::string(plistFile));
}

RefPtr<ParticleSystem> ParticleSystem::createWithConfig(ParticleConfig config,
                                                        std::string plistName) {
    RefPtr<ParticleSystem> system(new ParticleSystem());
    system->config_ = std::move(config);
    system->plistName_ = std::move(plistName);
    const ParticleConfig& c = system->config_;
    // 100 particles with a 2 s lifespan give 50 per second. A lifespan of 0 gives rate 0, with
    // which step emits nothing.
    system->emissionRate_ = c.lifespan > 0 ? static_cast<float>(c.maxParticles) / c.lifespan : 0;
    // step never lets live_ grow past maxParticles, so this one allocation lasts for the system's
    // life.
    system->live_.reserve(static_cast<std::size_t>(c.maxParticles));
    // The designer's emitter position is where the system starts; callers usually move it.
    system->setPosition(c.sourcePosition);
    system->setAnchorPoint({0.5f, 0.5f});
    return system;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Scheduled on entering rather than at creation: a clean-up on removal unschedules it.
    scheduleUpdate([this](float dt) { step(dt); });
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    live_.clear();
}

// Gives the point emitOne stores in a new particle. Grouped particles need none, because their
// offsets are already relative to this node.
Vec2 ParticleSystem::currentOrigin() const {
    switch (config_.positionType) {
        case ParticlePositionType::free:
            return nodeToWorldTransform().apply({0, 0});
        case ParticlePositionType::relative:
            return nodeToParentTransform().apply({0, 0});
        case ParticlePositionType::grouped:
            break;
    }
    return {};
}

void ParticleSystem::emitOne() {
    const ParticleConfig& c = config_;
    Live p;
    p.timeToLive = std::max(0.0f, vary(c.lifespan, c.lifespanVariance));
    const float life = p.timeToLive;
    // Spreads a total change evenly over the life: size 10 to 30 in 2 s is 10 per second. A zero
    // life yields 0 instead of dividing by zero, and step drops that particle in the same frame.
    auto perSecond = [life](float change) { return life > 0 ? change / life : 0.0f; };

    p.pos = {c.sourcePositionVariance.x * spread(), c.sourcePositionVariance.y * spread()};
    p.origin = currentOrigin();

    p.color = varyColor(c.startColor, c.startColorVariance);
    const Color4F end = varyColor(c.finishColor, c.finishColorVariance);
    p.deltaColor = {perSecond(end.r - p.color.r), perSecond(end.g - p.color.g),
                    perSecond(end.b - p.color.b), perSecond(end.a - p.color.a)};

    p.size = std::max(0.0f, vary(c.startSize, c.startSizeVariance));
    // With -1 deltaSize stays 0, so the particle keeps its start size.
    if (c.finishSize != -1) {
        const float endSize = std::max(0.0f, vary(c.finishSize, c.finishSizeVariance));
        p.deltaSize = perSecond(endSize - p.size);
    }
    p.rotation = vary(c.rotationStart, c.rotationStartVariance);
    p.deltaRotation = perSecond(vary(c.rotationEnd, c.rotationEndVariance) - p.rotation);

    const float angle = radians(vary(c.angle, c.angleVariance));
    if (c.mode == EmitterMode::gravity) {
        const float speed = vary(c.speed, c.speedVariance);
        p.direction = Vec2{std::cos(angle), std::sin(angle)} * speed;
        p.radialAccel = vary(c.radialAcceleration, c.radialAccelerationVariance);
        p.tangentialAccel = vary(c.tangentialAcceleration, c.tangentialAccelerationVariance);
    } else {
        p.radius = vary(c.startRadius, c.startRadiusVariance);
        if (c.endRadius != -1)
            p.deltaRadius = perSecond(vary(c.endRadius, c.endRadiusVariance) - p.radius);
        p.angle = angle;
        // Held in radians despite the field's name, so step can add it straight to angle.
        p.degreesPerSecond = radians(vary(c.rotatePerSecond, c.rotatePerSecondVariance));
    }
    live_.push_back(p);
}

// Emission comes before ageing, so a new particle already moves and loses dt of its life in the
// frame that creates it.
void ParticleSystem::step(float dt) {
    const auto capacity = static_cast<std::size_t>(config_.maxParticles);
    if (active_) {
        if (emissionRate_ > 0) {
            const float interval = 1.0f / emissionRate_;
            // Time is banked only while there is room, so a long spell at capacity does not end in
            // a burst. At 50 per second the interval is 0.02 s: with 1/60 s frames the first emits
            // nothing, the second reaches 0.033, emits one and carries 0.013 over.
            if (live_.size() < capacity) emitCounter_ += dt;
            while (live_.size() < capacity && emitCounter_ > interval) {
                emitOne();
                emitCounter_ -= interval;
            }
        }
        elapsed_ += dt;
        if (config_.duration != -1 && config_.duration < elapsed_) stopSystem();
    }

    for (std::size_t i = 0; i < live_.size();) {
        Live& p = live_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Order does not matter for additive or same-texture quads: fill the gap from the end.
            p = live_.back();
            // i stays put, since the particle moved into this slot has not been stepped yet.
            live_.pop_back();
            continue;
        }
        if (config_.mode == EmitterMode::gravity) {
            Vec2 radial;
            const float length = std::hypot(p.pos.x, p.pos.y);
            // A particle exactly on its emission point has no outward direction, and dividing by
            // its length would give NaN.
            if (length > 0) radial = p.pos * (1.0f / length);
            // The outward direction turned a quarter turn counter-clockwise: (1, 0) becomes (0,
            // 1).
            const Vec2 tangential = Vec2{-radial.y, radial.x} * p.tangentialAccel;
            const Vec2 accel = radial * p.radialAccel + tangential + config_.gravity;
            // Velocity is updated first and the new value moves the particle; swapping the two
            // lines would change every path.
            p.direction = p.direction + accel * dt;
            p.pos = p.pos + p.direction * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // The designer tools put angle 0 on the emitter's left.
            p.pos = Vec2{-std::cos(p.angle), -std::sin(p.angle)} * p.radius;
        }
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                   p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt};
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // Waits for both the end of emission and the last death, as live_ can also be empty between
    // two emissions.
    if (!active_ && live_.empty() && autoRemove_ && parent()) {
        // Safe from inside the update: the director keeps the node alive to the frame's end.
        removeFromParent(true);
    }
}

// Clearing keeps the vector's capacity, so a caller that passes the same one each frame rarely
// allocates.
void ParticleSystem::collectParticles(std::vector<Particle>& out) const {
    out.clear();
    out.reserve(live_.size());
    // Free and relative particles keep their emission point where it was in the world (or the
    // parent); it is brought into this node's current space.
    Affine toNode;
    // Undoes the transform currentOrigin applied at birth, using the node's present place. A free
    // particle born at world x 100 under an unrotated, unscaled node now at 130 gets origin -30,
    // so it still shows at 100.
    switch (config_.positionType) {
        case ParticlePositionType::free:
            toNode = nodeToWorldTransform().inverted();
            break;
        case ParticlePositionType::relative:
            toNode = nodeToParentTransform().inverted();
            break;
        case ParticlePositionType::grouped:
            break;
    }
    for (const Live& p : live_) {
        const Vec2 origin =
            config_.positionType == ParticlePositionType::grouped ? Vec2{} : toNode.apply(p.origin);
        // Only the origin was converted; the offset is in node space and follows the node's
        // current rotation and scale. Colours are clamped here because step lets them run on
        // unclamped.
        out.push_back(
            {origin + p.pos,
             p.size,
             p.rotation,
             {clamp01(p.color.r), clamp01(p.color.g), clamp01(p.color.b), clamp01(p.color.a)}});
    }
}

std::vector<ParticleSystem::Particle> ParticleSystem::particles() const {
    std::vector<Particle> out;
    collectParticles(out);
    return out;
}

}  // namespace engine
