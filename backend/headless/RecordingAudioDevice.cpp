/*
 * Keeps a time-stamped log of sound calls in calls_, with or without a device behind it. Each
 * sounding method goes through record first and then hands the same arguments to forward_ if there
 * is one, so the log is in call order.
 */
#include "backend/headless/RecordingAudioDevice.h"

#include <utility>

namespace engine {

RecordingAudioDevice::RecordingAudioDevice(std::function<double()> gameTime, AudioDevice* forward)
    : gameTime_(std::move(gameTime)), forward_(forward) {}

void RecordingAudioDevice::record(const char* op, std::string_view file, bool loop) {
    // Without a clock the stamp is 0. The file name is copied, since the view need not outlive
    // this call.
    calls_.push_back({gameTime_ ? gameTime_() : 0.0, op, std::string(file), loop});
}

void RecordingAudioDevice::playMusic(std::string_view file, bool loop) {
    record("music", file, loop);
    if (forward_) forward_->playMusic(file, loop);
}

void RecordingAudioDevice::stopMusic() {
    record("stopMusic");
    if (forward_) forward_->stopMusic();
}

void RecordingAudioDevice::pauseMusic() {
    record("pauseMusic");
    if (forward_) forward_->pauseMusic();
}

void RecordingAudioDevice::resumeMusic() {
    record("resumeMusic");
    if (forward_) forward_->resumeMusic();
}

void RecordingAudioDevice::preloadEffect(std::string_view file) {
    if (forward_) forward_->preloadEffect(file);
}

void RecordingAudioDevice::playEffect(std::string_view file) {
    record("effect", file);
    if (forward_) forward_->playEffect(file);
}

std::vector<RecordingAudioDevice::Call> RecordingAudioDevice::takeCalls() {
    return std::exchange(calls_, {});
}

}  // namespace engine
