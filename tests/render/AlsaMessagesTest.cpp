// ALSA's own complaints about a missing sound device stay out of standard error: the player
// sees the game's one line about playing silent, not the library's several.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "backend/sdl/MixerAudioDevice.h"

namespace rendertest {
namespace {

class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~EnvironmentValue() {
        if (old_.empty())
            unsetenv(name_);
        else
            setenv(name_, old_.c_str(), 1);
    }
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    const char* name_;
    std::string old_;
};

TEST(AlsaMessagesTest, AnUnknownDeviceGivesTheGamesLineOnly) {
    EnvironmentValue driver("SDL_AUDIODRIVER", "alsa");
    // A device name no machine has, so ALSA fails the same way with or without a sound card.
    EnvironmentValue device("AUDIODEV", "yomika_no_such_pcm");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << "no ALSA driver in SDL here";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);

    testing::internal::CaptureStderr();
    std::unique_ptr<engine::MixerAudioDevice> audio = engine::MixerAudioDevice::open();
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(audio, nullptr);
    EXPECT_NE(said.find("no sound, the game plays silent"), std::string::npos) << said;
    EXPECT_EQ(said.find("ALSA lib"), std::string::npos) << said;
}

}  // namespace
}  // namespace rendertest
