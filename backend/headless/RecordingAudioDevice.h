#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Records every call that would make (or stop) a sound, with the game time it came at, and
// optionally passes it on to a real device. Preloading is passed on but not recorded: it
// makes no sound.
class RecordingAudioDevice final : public AudioDevice {
public:
    struct Call {
        double t = 0;      // game time in seconds
        std::string op;    // "effect", "music", "stopMusic", "pauseMusic" or "resumeMusic"
        std::string file;  // empty for the calls that name no file
        bool loop = false;
    };

    // `gameTime` stamps each call; `forward` (may be null) also receives every call.
    explicit RecordingAudioDevice(std::function<double()> gameTime, AudioDevice* forward = nullptr);

    void playMusic(std::string_view file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void preloadEffect(std::string_view file) override;
    void playEffect(std::string_view file) override;

    [[nodiscard]] const std::vector<Call>& calls() const { return calls_; }
    // The calls since the last take, oldest first; the record starts again empty.
    [[nodiscard]] std::vector<Call> takeCalls();

private:
    void record(const char* op, std::string_view file = {}, bool loop = false);

    std::function<double()> gameTime_;
    AudioDevice* forward_;
    std::vector<Call> calls_;
};

}  // namespace engine
