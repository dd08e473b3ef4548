// A face the resource folders lack is found where its package placed it (the installed desktop
// game's fonts come from Debian's font packages); where it is missing too, the log names the
// package to install.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TextFixture.h"

namespace {

class PlacedFontTest : public TextFixture {};

TEST_F(PlacedFontTest, AFaceMissingFromTheFoldersIsTakenFromWhereItsPackagePlacedIt) {
    const auto elsewhere = folder_ / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    std::filesystem::copy_file(folder_ / "fonts" / "ipamp.ttf", elsewhere / "face.ttf");
    lookup_.addPlacedFile({"fonts/placed.ttf", elsewhere / "face.ttf", "fonts-test-package"});
    EXPECT_EQ(lookup_.find("fonts/placed.ttf"), elsewhere / "face.ttf");
    EXPECT_NE(engine::fontCache().font("fonts/placed.ttf", 20), nullptr);

    // A copy in a folder comes first: the build tree's copies keep serving the tests.
    lookup_.addPlacedFile({"fonts/ipamp.ttf", elsewhere / "face.ttf", "fonts-test-package"});
    EXPECT_EQ(lookup_.find("fonts/ipamp.ttf"), folder_ / "fonts" / "ipamp.ttf");
}

TEST_F(PlacedFontTest, AMissingFaceNamesThePackageToInstall) {
    lookup_.addPlacedFile(
        {"HGRMB.TTC", folder_ / "nowhere" / "NotoSerifCJK-Bold.ttc", "fonts-noto-cjk"});
    std::filesystem::remove(folder_ / "HGRMB.TTC");
    testing::internal::CaptureStderr();
    EXPECT_EQ(engine::fontCache().font("HGRMB.TTC", 20), nullptr);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("font not found: HGRMB.TTC"), std::string::npos) << log;
    EXPECT_NE(log.find("install fonts-noto-cjk"), std::string::npos) << log;
    EXPECT_NE(log.find((folder_ / "nowhere" / "NotoSerifCJK-Bold.ttc").string()), std::string::npos)
        << log;
}

}  // namespace
