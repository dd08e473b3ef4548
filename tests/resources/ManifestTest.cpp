#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "ResourceManifest.h"

namespace yomika::testing {
namespace {

TEST(ResourceManifest, ListsExactlyTheFilesTheGameLoads) {
    ASSERT_TRUE(std::filesystem::exists(sharedDir() + "/resource-names.txt"))
        << "the shared documents must sit beside the source tree: " << sharedDir();
    std::set<std::string> reference;
    for (auto& n : readReferenceNames())
        reference.insert(n);
    std::set<std::string> listed;
    std::set<std::string> seen;
    for (auto& e : readManifest()) {
        EXPECT_TRUE(seen.insert(e.name).second) << e.name << " is listed twice";
        // Particle textures are loaded through their particle files, not by the game itself.
        if (e.kind != "texture") listed.insert(e.name);
    }
    for (auto& n : reference)
        EXPECT_TRUE(listed.count(n)) << n << " is missing from the manifest";
    for (auto& n : listed)
        EXPECT_TRUE(reference.count(n)) << n << " is not a file the game loads";
    EXPECT_EQ(listed.size(), reference.size());
}

TEST(ResourceManifest, EveryEntryHasAKnownKindAndASize) {
    const std::set<std::string> kinds = {"picture", "texture", "sound", "particles", "font"};
    auto entries = readManifest();
    ASSERT_GT(entries.size(), 300u);
    for (auto& e : entries) {
        EXPECT_TRUE(kinds.count(e.kind)) << e.name << ": kind " << e.kind;
        if (e.kind == "picture" || e.kind == "texture") {
            EXPECT_GT(e.width, 0) << e.name;
            EXPECT_GT(e.height, 0) << e.name;
        }
        if (e.kind == "sound") {
            EXPECT_GT(e.seconds, 0.0) << e.name;
        }
        if (e.kind == "particles") {
            EXPECT_FALSE(e.texture.empty()) << e.name;
        }
    }
}

TEST(ResourceManifest, EveryEntryHasBeenBuilt) {
    for (auto& e : readManifest()) {
        auto path = resourceDir() + "/" + e.name;
        ASSERT_TRUE(std::filesystem::is_regular_file(path)) << e.name << " was not built";
        EXPECT_GT(std::filesystem::file_size(path), 0u) << e.name << " is empty";
    }
}

}  // namespace
}  // namespace yomika::testing
