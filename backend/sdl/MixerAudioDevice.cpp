/*
 * Plays music and effects through SDL_mixer, with a silent device to fall back on when it cannot
 * start. Opening brings up SDL audio, then the decoder, then the device, and the destructor halts
 * playback and frees the sounds before closing them again. Music and effects both turn a name into
 * a path through the file lookup service. Their failures go into one shared set of names, which
 * keeps the log to one line per name.
 */
#include "backend/sdl/MixerAudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "backend/sdl/AlsaMessages.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/files/FileLookup.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkBytes = 2048;
// Enough for the overlapping effects of a busy moment (taps, creatures, prayers).
constexpr int kChannels = 16;

// Empty both when there is no lookup service and when it finds no such file, so callers handle the
// two alike.
std::optional<std::filesystem::path> findSound(std::string_view file) {
    FileLookup* lookup = services().files;
    return lookup ? lookup->find(file) : std::nullopt;
}

}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        YK_LOG_WARN("no sound, the game plays silent: cannot start SDL audio: %s", SDL_GetError());
        return nullptr;
    }
    routeAlsaMessagesToLog();
    // MP3 is decoded by libmpg123; without it music stays silent but effects may still load.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        YK_LOG_WARN("no MP3 decoder in SDL_mixer: %s", Mix_GetError());
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkBytes) != 0) {
        YK_LOG_WARN("no sound, the game plays silent: no audio device: %s", Mix_GetError());
        // No object exists yet whose destructor would undo the steps already taken.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice());
}

MixerAudioDevice::~MixerAudioDevice() {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    if (music_) Mix_FreeMusic(music_);
    for (auto& [name, chunk] : effects_)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioDevice::reportOnce(std::string_view file, const char* what) {
    // The insertion tells whether the name is new; a later failure of the same name logs nothing,
    // even for another reason.
    if (reported_.emplace(file).second) {
        YK_LOG_WARN("sound %.*s %s", static_cast<int>(file.size()), file.data(), what);
    }
}

void MixerAudioDevice::playMusic(std::string_view file, bool loop) {
    // The old piece goes first, so a new one that is missing or will not load leaves silence.
    stopMusic();
    const auto path = findSound(file);
    if (!path) {
        reportOnce(file, "not found");
        return;
    }
    music_ = Mix_LoadMUS(path->c_str());
    if (!music_) {
        reportOnce(file, Mix_GetError());
        return;
    }
    // Here -1 repeats until stopped. A piece that loads but will not start stays in music_ until
    // the next stop frees it.
    if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0) reportOnce(file, Mix_GetError());
}

void MixerAudioDevice::stopMusic() {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    // Cleared so that another stop, or the destructor, does not free it twice.
    music_ = nullptr;
}

void MixerAudioDevice::pauseMusic() {
    Mix_PauseMusic();
}

void MixerAudioDevice::resumeMusic() {
    Mix_ResumeMusic();
}

// The map owns the chunk until the device is destroyed; callers only borrow the pointer.
Mix_Chunk* MixerAudioDevice::effect(std::string_view file) {
    const std::string name(file);
    if (auto it = effects_.find(name); it != effects_.end()) return it->second;
    // A name that failed before, as music or as an effect, is not looked up or decoded again.
    if (reported_.count(name)) return nullptr;
    const auto path = findSound(file);
    if (!path) {
        reportOnce(file, "not found");
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path->c_str());
    if (!chunk) {
        reportOnce(file, Mix_GetError());
        return nullptr;
    }
    effects_.emplace(name, chunk);
    return chunk;
}

void MixerAudioDevice::preloadEffect(std::string_view) {
    // Decoded on first play instead: a short effect decodes in well under a frame, and the
    // ones never played in a session (the game over, the sutra) cost no memory.
}

void MixerAudioDevice::playEffect(std::string_view file) {
    // Every channel busy: this effect is dropped, as on the phone.
    if (Mix_Chunk* chunk = effect(file)) (void)Mix_PlayChannel(-1, chunk, 0);
}

// Paused music still counts as playing.
bool MixerAudioDevice::isMusicPlaying() const {
    return Mix_PlayingMusic() != 0;
}

bool MixerAudioDevice::isMusicPaused() const {
    return Mix_PausedMusic() != 0;
}

int MixerAudioDevice::effectsPlaying() const {
    return Mix_Playing(-1);
}

std::unique_ptr<AudioDevice> openAudio(bool mute) {
    if (mute) return std::make_unique<SilentAudioDevice>();
    if (std::unique_ptr<MixerAudioDevice> mixer = MixerAudioDevice::open()) return mixer;
    return std::make_unique<SilentAudioDevice>();
}

}  // namespace engine
