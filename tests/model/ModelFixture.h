#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Services.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Clock.h"

namespace modeltest {

// Installs an empty in-memory settings and credential store and a virtual clock for each
// test, in a fixed time zone (Tokyo, no daylight saving), and takes them away afterwards.
class ModelTest : public ::testing::Test {
public:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) oldTz_ = tz;
        setZone("JST-9");
        settings_ = engine::SettingsStore::inMemory();
        credentials_ = engine::CredentialStore::inMemory();
        engine::services().settings = settings_.get();
        engine::services().credentials = credentials_.get();
        engine::services().clock = &clock_;
    }
    void TearDown() override {
        engine::services().settings = nullptr;
        engine::services().credentials = nullptr;
        engine::services().clock = nullptr;
        if (oldTz_)
            ::setenv("TZ", oldTz_->c_str(), 1);
        else
            ::unsetenv("TZ");
        tzset();
    }

    static void setZone(const char* zone) {
        ::setenv("TZ", zone, 1);
        tzset();
    }
    // Seconds since the epoch of a local date and time in the current zone.
    static std::int32_t local(int year, int month, int day, int hour = 12, int minute = 0,
                              int second = 0) {
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = hour;
        tm.tm_min = minute;
        tm.tm_sec = second;
        tm.tm_isdst = -1;
        return static_cast<std::int32_t>(std::mktime(&tm));
    }
    // The value the game's random helper gives at second `t`, and the draws after it.
    static long drawAt(std::int32_t t, int index = 0) {
        srand48(t);
        long value = lrand48();
        for (int i = 0; i < index; ++i)
            value = lrand48();
        return value;
    }

    engine::SettingsStore& settings() { return *settings_; }
    engine::CredentialStore& credentials() { return *credentials_; }

    static constexpr std::int32_t kStart = 1735657200;  // 2025-01-01 00:00 in Tokyo
    engine::VirtualClock clock_{kStart};

private:
    std::unique_ptr<engine::SettingsStore> settings_;
    std::unique_ptr<engine::CredentialStore> credentials_;
    std::optional<std::string> oldTz_;
};

}  // namespace modeltest
