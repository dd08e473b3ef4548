#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "tests/support/BuiltResources.h"

namespace yomika::testing {
namespace {

constexpr int kRate = 44100;

class Sounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

// Decoded length in seconds, its peak, and the loudest of its first and last samples: a file
// that starts or ends on a loud sample clicks.
struct Decoded {
    double seconds = 0;
    int peak = 0;
    int edge = 0;
};

Decoded decode(const std::string& name) {
    Decoded d;
    Mix_Chunk* chunk = Mix_LoadWAV((test::builtResourceDir() / name).c_str());
    if (!chunk) return d;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
    size_t n = chunk->alen / sizeof(Sint16);
    d.seconds = static_cast<double>(n) / channels / freq;
    size_t edge = 8 * static_cast<size_t>(channels);
    for (size_t i = 0; i < n; ++i) {
        int v = std::abs(static_cast<int>(samples[i]));
        d.peak = std::max(d.peak, v);
        if (i < edge || i + edge >= n) d.edge = std::max(d.edge, v);
    }
    Mix_FreeChunk(chunk);
    return d;
}

bool hasGaplessTag(const std::string& name) {
    auto data = test::readFile(test::builtResourceDir() / name);
    // The encoder's Info frame (a Xing header with LAME's extension) sits in the first frame.
    auto head = data.substr(0, 4096);
    return (head.find("Info") != std::string::npos || head.find("Xing") != std::string::npos) &&
           head.find("LAME") != std::string::npos;
}

TEST_F(Sounds, DecodeWithTheirIntendedLength) {
    for (auto& e : test::entriesOfKind("sound")) {
        auto d = decode(e.name);
        ASSERT_GT(d.seconds, 0.0) << e.name << ": " << Mix_GetError();
        EXPECT_NEAR(d.seconds, e.seconds, 0.05 + e.seconds * 0.05) << e.name;
        EXPECT_TRUE(hasGaplessTag(e.name)) << e.name << " lost its LAME/Info tag";
    }
}

TEST_F(Sounds, EffectsArePeakNormalisedAlikeAndStartAndEndQuietly) {
    // About -3 dBFS for effects, -12 dBFS for the music; mp3 moves peaks a little.
    for (auto& e : test::entriesOfKind("sound")) {
        auto d = decode(e.name);
        ASSERT_GT(d.peak, 0) << e.name << " is silent";
        double dbfs = 20.0 * std::log10(d.peak / 32768.0);
        bool music = e.name.rfind("bgm_", 0) == 0;
        EXPECT_NEAR(dbfs, music ? -12.0 : -3.0, 1.0) << e.name;
        if (!music) {
            EXPECT_LT(d.edge, d.peak / 8) << e.name << " clicks at an end";
        }
    }
}

TEST_F(Sounds, BackgroundLoopRunsOnIntoItsOwnStart) {
    // The sample before the loop point and the one after it must be neighbours, as if the
    // piece went on: compare the jump across the seam with the jumps inside the piece.
    Mix_Chunk* chunk = Mix_LoadWAV((test::builtResourceDir() / "bgm_basic.mp3").c_str());
    ASSERT_TRUE(chunk) << Mix_GetError();
    auto* s = reinterpret_cast<const Sint16*>(chunk->abuf);
    size_t n = chunk->alen / sizeof(Sint16);
    long maxStep = 0;
    for (size_t i = 1; i < n; ++i)
        maxStep = std::max(maxStep, std::labs(long(s[i]) - s[i - 1]));
    long seam = std::labs(long(s[0]) - s[n - 1]);
    EXPECT_LE(seam, maxStep) << "the loop jumps at its seam";
    Mix_FreeChunk(chunk);
}

}  // namespace
}  // namespace yomika::testing
