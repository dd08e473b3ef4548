#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Geometry.h"
#include "engine/media/Texture.h"

namespace engine {

enum class EmitterMode { gravity = 0, radius = 1 };

// Where live particles are kept when the emitter moves: `free` leaves them in the world where
// they were emitted, `relative` moves them with the emitter's parent, `grouped` with the emitter.
enum class ParticlePositionType { free = 0, relative = 1, grouped = 2 };

// Everything a classic particle-designer .plist describes. Angles are degrees, times seconds,
// distances window points, colours 0..1. Each `…Variance` widens its value by up to ± itself.
struct ParticleConfig {
    EmitterMode mode = EmitterMode::gravity;
    int maxParticles = 0;
    float duration = -1;  // -1: emits for ever
    float lifespan = 0, lifespanVariance = 0;
    float angle = 0, angleVariance = 0;
    Vec2 sourcePosition;
    Vec2 sourcePositionVariance;

    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;

    // Radius mode: particles circle the emitter from startRadius to endRadius.
    float startRadius = 0, startRadiusVariance = 0;  // maxRadius
    float endRadius = 0, endRadiusVariance = 0;      // minRadius; -1: the start radius
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    float startSize = 0, startSizeVariance = 0;
    float finishSize = 0, finishSizeVariance = 0;  // -1: the start size
    float rotationStart = 0, rotationStartVariance = 0;
    float rotationEnd = 0, rotationEndVariance = 0;
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F finishColor, finishColorVariance{0, 0, 0, 0};

    // GL blend factors as the file gives them (770 GL_SRC_ALPHA, 771 GL_ONE_MINUS_SRC_ALPHA,
    // 1 GL_ONE, ...); the renderer passes them to glBlendFunc.
    int blendSource = 770;
    int blendDestination = 771;
    ParticlePositionType positionType = ParticlePositionType::free;
    // -1 when the embedded picture is stored upside down (the renderer flips its rows).
    int yCoordFlipped = 1;

    std::string textureFileName;
    RefPtr<Texture> texture;  // null when the file names no usable picture
};

// Reads a particle file through the resource lookup. Null, with a log line, when it is missing,
// is not a property list with a dictionary at its root, or lacks a key every emitter needs
// (maxParticles, particleLifespan, duration, emitterType). Numeric keys may be <real>,
// <integer> (negative ones included) or empty; absent optional keys keep the defaults above.
[[nodiscard]] std::optional<ParticleConfig> loadParticleConfig(std::string_view file);
// The same from bytes in memory (XML or binary plist); `name` names the file in log lines and
// is the folder base for its textureFileName.
[[nodiscard]] std::optional<ParticleConfig> parseParticleConfig(std::string_view bytes,
                                                                std::string_view name);

}  // namespace engine
