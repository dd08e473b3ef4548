// The desktop's table of the game's faces in Debian's font packages: every TrueType face the
// game loads has its place there, and on a machine set up by scripts/packages.sh each is there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/desktop/SystemFonts.h"

namespace {

TEST(SystemFontsTest, EveryFaceOfTheGameIsWhereItsPackageInstallsIt) {
    std::set<std::string> faces;
    std::ifstream manifest(std::string(YOMIKA_SOURCE_DIR) + "/resources/manifest.tsv");
    for (std::string line; std::getline(manifest, line);) {
        if (line.find("\tfont\t") != std::string::npos)
            faces.insert(line.substr(0, line.find('\t')));
    }
    ASSERT_FALSE(faces.empty());
    std::set<std::string> placed;
    for (const auto& font : yomika::desktop::systemFonts()) {
        placed.insert(font.name);
        EXPECT_TRUE(font.provider.starts_with("fonts-")) << font.name << ": " << font.provider;
        EXPECT_TRUE(std::filesystem::is_regular_file(font.path))
            << font.name << " is not at " << font.path << " (install " << font.provider << ")";
    }
    EXPECT_EQ(placed, faces);
}

}  // namespace
