// The SDL_mixer device, on SDL's dummy audio driver (no sound card needed).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "backend/sdl/MixerAudioDevice.h"
#include "engine/core/Services.h"
#include "engine/files/FileLookup.h"

namespace rendertest {
namespace {

// A mono 16-bit WAV of a tone.
void writeTone(const std::filesystem::path& file, float seconds) {
    const int rate = 22050;
    // Two seconds give 44100 samples, and 0.2 seconds give 4410.
    const auto samples = static_cast<std::uint32_t>(rate * seconds);
    std::vector<std::int16_t> data(samples);
    // A peak of 8000 stays well inside the 16-bit limit of 32767, so the cast cannot overflow.
    for (std::uint32_t i = 0; i < samples; ++i)
        data[i] = static_cast<std::int16_t>(8000 * std::sin(i * 2 * 3.14159f * 440 / rate));
    std::ofstream out(file, std::ios::binary);
    // Both helpers write the number's bytes as they lie in memory. RIFF wants the low byte first,
    // so this relies on a little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus two per
    // sample, or 88236 for two seconds.
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    // The format chunk has 16 bytes: PCM, one channel, the sample rate, bytes per second (44100),
    // bytes per sample frame and bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(samples * 2);
    out.write(reinterpret_cast<const char*>(data.data()), samples * 2);
}

class MixerAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads the driver name when audio is opened, so it is set before any test opens a
        // device. Setting it for each test also undoes a name left by another.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        folder_ =
            std::filesystem::temp_directory_path() / ("yomika-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        writeTone(folder_ / "bgm_basic.wav", 2);     // music goes by the extension
        writeTone(folder_ / "se_button.mp3", 0.2f);  // effects go by the contents
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test reads it.
        std::ofstream(folder_ / "se_broken.mp3") << "not a sound";
        files_ = engine::FileLookup({folder_});
        // The service is a plain pointer to a member of this fixture, so TearDown() clears it
        // before the fixture is destroyed.
        engine::services().files = &files_;
    }
    void TearDown() override {
        engine::services().files = nullptr;
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path folder_;
    engine::FileLookup files_;
};

TEST_F(MixerAudioDeviceTest, PlaysPausesResumesAndStopsMusic) {
    std::unique_ptr<engine::MixerAudioDevice> audio = engine::MixerAudioDevice::open();
    ASSERT_NE(audio, nullptr);
    audio->playMusic("bgm_basic.wav", true);
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->pauseMusic();
    EXPECT_TRUE(audio->isMusicPaused());
    audio->resumeMusic();
    EXPECT_FALSE(audio->isMusicPaused());
    EXPECT_TRUE(audio->isMusicPlaying());
    // Without looping the file lasts two seconds, far longer than the check that follows needs.
    audio->playMusic("bgm_basic.wav", false);  // again from the start
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->stopMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->resumeMusic();  // nothing to resume
    EXPECT_FALSE(audio->isMusicPlaying());
}

TEST_F(MixerAudioDeviceTest, EffectsAreDecodedOnFirstPlayAndKept) {
    std::unique_ptr<engine::MixerAudioDevice> audio = engine::MixerAudioDevice::open();
    ASSERT_NE(audio, nullptr);
    // Asked for ahead, an effect still waits for its first play: one never played costs
    // nothing.
    audio->preloadEffect("se_button.mp3");
    EXPECT_EQ(audio->effectsLoaded(), 0u);
    audio->playEffect("se_button.mp3");
    EXPECT_EQ(audio->effectsLoaded(), 1u);
    audio->playEffect("se_button.mp3");
    // The second play starts while the first 0.2 second sound is still running, so two sound at
    // once, yet both share the one decoded effect.
    EXPECT_EQ(audio->effectsPlaying(), 2);
    EXPECT_EQ(audio->effectsLoaded(), 1u);
}

TEST_F(MixerAudioDeviceTest, MissingOrBrokenFilesStaySilent) {
    std::unique_ptr<engine::MixerAudioDevice> audio = engine::MixerAudioDevice::open();
    ASSERT_NE(audio, nullptr);
    audio->playMusic("bgm_none.mp3", true);
    EXPECT_FALSE(audio->isMusicPlaying());
    // This file exists but holds plain text, so the lookup succeeds and the decoding fails.
    audio->playMusic("se_broken.mp3", true);
    EXPECT_FALSE(audio->isMusicPlaying());
    // Repeating the failures shows that a failed load is not counted as a loaded effect, however
    // often it is asked for.
    for (int i = 0; i < 3; ++i) {
        audio->playEffect("se_none.mp3");
        audio->playEffect("se_broken.mp3");
    }
    EXPECT_EQ(audio->effectsPlaying(), 0);
    EXPECT_EQ(audio->effectsLoaded(), 0u);
    engine::services().files = nullptr;  // no resource lookup at all
    audio->playEffect("se_button.mp3");
    EXPECT_EQ(audio->effectsPlaying(), 0);
}

// The cast results tell which kind of device openAudio() chose. The driver name is changed between
// the calls because each opening reads it afresh.
TEST_F(MixerAudioDeviceTest, MutedOrWithoutADeviceTheGameGetsTheSilentDevice) {
    std::unique_ptr<engine::AudioDevice> muted = engine::openAudio(true);
    EXPECT_NE(dynamic_cast<engine::SilentAudioDevice*>(muted.get()), nullptr);
    // Callers need not know that they hold the silent device: playing on it must simply do nothing
    // harmful.
    muted->playMusic("bgm_basic.wav", true);

    // SDL has no driver of this name, so opening fails and the silent device has to step in even
    // though sound was not muted.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::unique_ptr<engine::AudioDevice> none = engine::openAudio(false);
    EXPECT_NE(dynamic_cast<engine::SilentAudioDevice*>(none.get()), nullptr);

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<engine::AudioDevice> real = engine::openAudio(false);
    EXPECT_NE(dynamic_cast<engine::MixerAudioDevice*>(real.get()), nullptr);
}

}  // namespace
}  // namespace rendertest
