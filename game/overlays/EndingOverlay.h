#pragma once

#include <string_view>

#include "engine/actions/Action.h"
#include "engine/core/Ref.h"
#include "engine/media/PicturePrefetch.h"
#include "engine/nodes/Sprite.h"

namespace yomika::ending {

// What the ending overlays and the game-over overlay share.

// Claims every touch that begins, at the modal priority, and does nothing with it: the story
// beneath cannot be touched, and the overlay cannot be skipped.
void claimAllTouches(engine::Node& layer);

// Adds a picture centred at the window fractions (x, y); null (and nothing added) when the
// picture is missing.
engine::Sprite* addPicture(engine::Node& layer, std::string_view file, float x, float y, int z,
                           int tag);

// Starts decoding a picture the overlay shows a few seconds on; keep what it returns until
// then.
[[nodiscard]] engine::PicturePrefetch prefetchPicture(std::string_view file);

// Gives the sprite with this tag another picture, shown over the rectangle it showed before.
void replacePicture(engine::Node& layer, int tag, std::string_view file);

// Fades in from transparent, holds, and fades out again.
[[nodiscard]] engine::RefPtr<engine::FiniteTimeAction> fadeInHoldOut(float fade, float hold);

// Replaces the running scene with a new finish scene through a fade of 1 s and posts the event
// that chooses its closing picture.
void goToFinishScene(const char* finishEvent);

}  // namespace yomika::ending
