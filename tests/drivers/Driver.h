#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Scene.h"

namespace engine {
class SdlWindow;
}

namespace drivertest {

// The drivers' window and surface, in points and pixels alike.
constexpr int kWidth = 64;
constexpr int kHeight = 96;

// What reached the running scene and the application's listeners.
struct Seen {
    std::vector<std::string> touches;  // "began 0.25 0.50" (window fractions), ..., "cancelled"
    int backs = 0;
    std::vector<float> steps;            // each frame's step, in seconds
    std::vector<std::string> lifecycle;  // "background" and "foreground", as the scenes hear them
};

// A scene that notes every touch, Back press and frame, and listens to the broadcasts the
// game's application makes on going to the background and coming back.
class Probe {
public:
    Probe();
    ~Probe();
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    [[nodiscard]] engine::RefPtr<engine::Scene> scene() const { return scene_; }
    Seen seen;

private:
    engine::RefPtr<engine::Scene> scene_;
};

// The game's application as far as the lifecycle goes: it tells the scenes. It leaves the
// director running in the background (the game's stops it), so that only the driver's rules
// can keep frames from running there.
class BroadcastingApplication final : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// One driver with the probe as its running scene, acted on in the driver's own terms: SDL
// events for the desktop loop, the native methods' calls for the Android entry, script lines
// for the harness.
class Driver {
public:
    virtual ~Driver() = default;

    // Window fractions, origin bottom left.
    virtual void down(engine::Vec2 at) = 0;
    virtual void move(engine::Vec2 at) = 0;
    virtual void up(engine::Vec2 at) = 0;
    virtual void back() = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    // One turn of the driver's frames: a frame, unless the driver holds it back.
    virtual void frame() = 0;
    // The next frame would step by more than the longest step.
    virtual void stall() = 0;

    Seen& seen() { return probe_->seen; }

protected:
    std::unique_ptr<Probe> probe_;
};

std::unique_ptr<Driver> desktopDriver(engine::SdlWindow& window,
                                      const std::filesystem::path& folder);
std::unique_ptr<Driver> androidDriver(const std::filesystem::path& folder);
std::unique_ptr<Driver> harnessDriver(const std::filesystem::path& folder);

}  // namespace drivertest
