#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

namespace yomika {

// The scenes that the overlays and menus move on to, named here so that they need not know the
// scene flow above them. The scene flow (game/scenes) defines each next to its scene.

// The closing picture of an ending or of game over (FinishScene).
[[nodiscard]] engine::RefPtr<engine::Scene> makeFinishScene();
// The restart splash, which starts a new game (Splash2Scene).
[[nodiscard]] engine::RefPtr<engine::Scene> makeRestartScene();

}  // namespace yomika
