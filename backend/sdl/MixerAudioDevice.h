#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/audio/AudioDevice.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

// Sound through SDL_mixer: one piece of music at a time, streamed from its file, and short
// effects decoded into memory on first play and kept. Files are found by name through
// engine::files(). A file that is missing or cannot be decoded is logged once and then stays
// silent.
class MixerAudioDevice final : public AudioDevice {
public:
    // Null, with one log line, when there is no audio device to open.
    static std::unique_ptr<MixerAudioDevice> open();
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    // Starts the piece from its beginning, replacing whatever played (the same piece too).
    void playMusic(std::string_view file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void preloadEffect(std::string_view file) override;
    void playEffect(std::string_view file) override;

    [[nodiscard]] bool isMusicPlaying() const;
    [[nodiscard]] bool isMusicPaused() const;
    [[nodiscard]] int effectsPlaying() const;
    [[nodiscard]] std::size_t effectsLoaded() const { return effects_.size(); }

private:
    MixerAudioDevice() = default;
    Mix_Chunk* effect(std::string_view file);
    void reportOnce(std::string_view file, const char* what);

    _Mix_Music* music_ = nullptr;
    std::unordered_map<std::string, Mix_Chunk*> effects_;
    std::unordered_set<std::string> reported_;
};

// The game's sound: SDL_mixer, or the silent device when muted or when no audio device can
// be opened (with one log line), so the game runs the same either way.
[[nodiscard]] std::unique_ptr<AudioDevice> openAudio(bool mute);

}  // namespace engine
