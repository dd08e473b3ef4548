#pragma once

#include <string_view>

namespace engine {

// Background music (one piece at a time) and short effects, by file name. Implementations:
// SDL_mixer on a real device, a silent one when there is none or the game is muted, and a
// recording one for the harness and tests.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual void playMusic(std::string_view file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void preloadEffect(std::string_view file) = 0;
    virtual void playEffect(std::string_view file) = 0;
};

// Plays nothing, accepts everything.
class SilentAudioDevice : public AudioDevice {
public:
    void playMusic(std::string_view, bool) override {}
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void preloadEffect(std::string_view) override {}
    void playEffect(std::string_view) override {}
};

}  // namespace engine
