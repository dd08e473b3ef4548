/*
 * Gives each store test its own temporary root and puts a virtual clock, starting at kNow, into
 * the global services. TearDown takes the clock out again before the fixture that owns it is
 * destroyed. dir_ is only named here, not created, so a test that writes there before opening a
 * store must create it first.
 */
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/core/Services.h"
#include "engine/time/Clock.h"

namespace storetest {

namespace fs = std::filesystem;

// A fresh folder per test and a virtual clock, so moved-aside files have known names.
class StoreTest : public ::testing::Test {
protected:
    static constexpr std::int32_t kNow = 1700000000;

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "yomika-store-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real folder name
        // afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        dir_ = root_ / "data";
        engine::services().clock = &clock_;
    }
    void TearDown() override {
        engine::services().clock = nullptr;
        std::error_code ignored;
        // A folder without owner permissions could not be emptied, so they are added back first.
        // Errors are ignored in both steps.
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root_, ignored);
    }

public:
    static std::string readFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void writeFile(const fs::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

protected:
    static unsigned mode(const fs::path& path) {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) return 0;
        return info.st_mode & 07777;
    }
    // A path that no process can create: its parent is a regular file.
    fs::path unwritableDir() {
        writeFile(root_ / "plainfile", "x");
        return root_ / "plainfile" / "data";
    }

    fs::path root_;
    fs::path dir_;
    engine::VirtualClock clock_{kNow};
};

}  // namespace storetest
