/*
 * Saves the running scene as a picture in the runtime's data directory and removes the previous
 * picture when that fails. The path is worked out afresh on each call, so an empty path is the one
 * sign that there is nowhere to write.
 */
#include "game/kit/ScreenShot.h"

#include <system_error>

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace yomika {
namespace {

constexpr const char* kScreenShotFile = "screenshot.jpg";

}  // namespace

std::filesystem::path screenShotFile() {
    engine::Runtime* runtime = engine::Runtime::current();
    if (!runtime || runtime->dataDir().empty()) return {};
    return runtime->dataDir() / kScreenShotFile;
}

bool saveScreenShot() {
    const std::filesystem::path file = screenShotFile();
    if (file.empty()) {
        YK_LOG_WARN("cannot save %s: there is no data directory", kScreenShotFile);
        return false;
    }
    engine::Director* director = engine::Director::current();
    engine::Scene* scene = director ? director->runningScene() : nullptr;
    engine::Renderer* renderer = director ? director->renderer() : nullptr;
    if (scene && renderer && renderer->saveNodeImage(*scene, file)) return true;

    // An older picture shows another moment of the room; better no picture than that one.
    std::error_code ignored;
    // The error_code overload does not throw, so a file that was never there is no problem here.
    std::filesystem::remove(file, ignored);
    // A save that the renderer itself refused returns false without this warning.
    if (!scene || !renderer) YK_LOG_WARN("cannot save %s: nothing is drawn", file.c_str());
    return false;
}

}  // namespace yomika
