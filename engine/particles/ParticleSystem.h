#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nodes/Node.h"
#include "engine/particles/ParticleConfig.h"

namespace engine {

// A particle emitter made from a particle-designer .plist. It advances with the director's
// frames through its per-frame update while it is in the running scene, so it runs the same
// headless. Emission rate is maxParticles ÷ lifespan per second; with a duration it stops
// emitting after that many seconds and, if asked, removes itself once its last particle died.
// Its random numbers come from a generator of its own, never from the game's.
class ParticleSystem : public Node {
public:
    // What the renderer draws for one particle: a square of `size` points centred on
    // `position` (in this node's space), turned by `rotation` degrees clockwise, in `color`.
    struct Particle {
        Vec2 position;
        float size = 0;
        float rotation = 0;
        Color4F color;
    };

    // Null, with a log line, when the file is missing, not a plist or lacks required keys.
    static RefPtr<ParticleSystem> create(std::string_view plistFile);
    static RefPtr<ParticleSystem> createWithConfig(ParticleConfig config, std::string plistName);

    [[nodiscard]] NodeKind kind() const override { return NodeKind::particles; }

    [[nodiscard]] const std::string& plistName() const { return plistName_; }
    [[nodiscard]] const ParticleConfig& config() const { return config_; }
    [[nodiscard]] Texture* texture() const { return config_.texture.get(); }
    [[nodiscard]] const std::string& textureName() const { return config_.textureFileName; }
    [[nodiscard]] int blendSource() const { return config_.blendSource; }
    [[nodiscard]] int blendDestination() const { return config_.blendDestination; }
    [[nodiscard]] int yCoordFlipped() const { return config_.yCoordFlipped; }

    [[nodiscard]] ParticlePositionType positionType() const { return config_.positionType; }
    void setPositionType(ParticlePositionType type) { config_.positionType = type; }
    [[nodiscard]] float duration() const { return config_.duration; }
    void setDuration(float seconds) { config_.duration = seconds; }
    [[nodiscard]] float emissionRate() const { return emissionRate_; }
    [[nodiscard]] bool autoRemoveOnFinish() const { return autoRemove_; }
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }

    // Emitting (true until the duration ends or stopSystem).
    [[nodiscard]] bool isActive() const { return active_; }
    // Stops emitting; live particles run out their lives.
    void stopSystem();
    // Drops every particle and starts emitting again from time 0.
    void resetSystem();
    [[nodiscard]] float elapsed() const { return elapsed_; }

    [[nodiscard]] std::size_t particleCount() const { return live_.size(); }
    // The live particles as they are to be drawn now (positions follow the position type and
    // the emitter's current place).
    [[nodiscard]] std::vector<Particle> particles() const;
    void collectParticles(std::vector<Particle>& out) const;

    // Restarts the generator shared by every particle system (tests and the harness use it
    // for repeatable runs).
    static void seedRandom(std::uint32_t seed);

    void onEnter() override;

private:
    struct Live {
        Vec2 pos;     // offset from the emission point, in node space
        Vec2 origin;  // emission point: world space (free) or parent space (relative)
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        // Gravity mode.
        Vec2 direction;
        float radialAccel = 0, tangentialAccel = 0;
        // Radius mode.
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };

    ParticleSystem() = default;
    void step(float dt);
    void emitOne();
    [[nodiscard]] Vec2 currentOrigin() const;

    ParticleConfig config_;
    std::string plistName_;
    float emissionRate_ = 0;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
    bool autoRemove_ = false;
    std::vector<Live> live_;
};

}  // namespace engine
