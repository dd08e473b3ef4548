/*
 * Loads each particle file of the manifest from the built resources and checks that its values can
 * be drawn. The fixture swaps its own file lookup into the global services for the length of a
 * test, so the loader needs only a name. The manifest entry then says which texture to expect: a
 * named one or one embedded in the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/Services.h"
#include "engine/files/FileLookup.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/scene/Director.h"
#include "tests/support/BuiltResources.h"

namespace yomika::testing {
namespace {

using test::builtResourceDir;
using test::entriesOfKind;

// The built particle files read by the engine's own loader, as the game reads them: through
// the resource lookup, with named textures loaded by the director's texture cache.
class ParticleFiles : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = engine::services().files;
        engine::services().files = &lookup_;
    }
    // Restoring the pointer matters because lookup_ dies with the fixture and the services outlive
    // it.
    void TearDown() override { engine::services().files = previous_; }

    engine::FileLookup lookup_{{builtResourceDir()}};
    engine::FileLookup* previous_ = nullptr;
    // Constructed before SetUp runs, so the services still hold the previous lookup at that
    // moment.
    engine::Director director_{{640, 1136}};
};

bool isUnit(const engine::Color4F& c) {
    for (float v : {c.r, c.g, c.b, c.a})
        if (v < 0 || v > 1) return false;
    return true;
}

TEST_F(ParticleFiles, LoadWithoutComplaintAndWithTheirTextures) {
    // The factors glBlendFunc takes.
    const std::set<int> blendFactors = {0,     1,     0x300, 0x301, 0x302, 0x303,
                                        0x304, 0x305, 0x306, 0x307, 0x308};
    int embedded = 0;
    for (auto& e : entriesOfKind("particles")) {
        SCOPED_TRACE(e.name);
        ::testing::internal::CaptureStderr();
        const auto config = engine::loadParticleConfig(e.name);
        // The capture ends before the first assertion, so that a failed load can print what the
        // loader wrote.
        const std::string log = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(config) << log;
        EXPECT_EQ(log, "") << "the loader found fault with the file";
        EXPECT_GT(config->maxParticles, 0);
        EXPECT_GT(config->lifespan, 0);
        // Exactly -1 is the one negative duration accepted; 0 and -0.5 both fail.
        EXPECT_TRUE(config->duration == -1 || config->duration > 0) << config->duration;
        EXPECT_GT(config->startSize, 0);
        EXPECT_TRUE(isUnit(config->startColor));
        EXPECT_TRUE(isUnit(config->finishColor));
        EXPECT_TRUE(blendFactors.count(config->blendSource)) << config->blendSource;
        EXPECT_TRUE(blendFactors.count(config->blendDestination)) << config->blendDestination;

        // A missing texture ends the whole test here, since the lines below dereference it; the
        // remaining files are then not checked.
        ASSERT_TRUE(config->texture) << log;
        const engine::Size size = config->texture->pixelSize();
        EXPECT_GT(size.width, 0);
        EXPECT_LE(size.width, 128) << "particle textures are small";
        if (e.texture == "(embedded)") {
            ++embedded;
            // No file of the texture's name is built, so the picture came out of the file.
            EXPECT_TRUE(config->textureFileName.empty() ||
                        !std::filesystem::exists(builtResourceDir() / config->textureFileName))
                << config->textureFileName;
        } else {
            EXPECT_EQ(config->textureFileName, e.texture) << "the manifest names another texture";
            EXPECT_EQ(config->texture->name(), e.texture);
        }
    }
    // Without an embedded texture in the manifest, the first branch above would go untested
    // unnoticed.
    EXPECT_GE(embedded, 1) << "one file carries its texture inside it";
}

}  // namespace
}  // namespace yomika::testing
