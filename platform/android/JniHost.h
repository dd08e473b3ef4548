#pragma once

#include <jni.h>

#include <string>

#include "game/Host.h"

namespace yomika::android {

// The advertising network's keys and spot identifiers, fixed when the library is built.
struct AdSettings {
    std::string bannerApiKey;
    std::string bannerSpotId;
    std::string iconApiKey;
    std::string iconSpotId;
};

// The game's host on a phone: each call runs a static method of the Java host class. A class
// or method that cannot be found, text that cannot be passed, or an exception thrown by the
// host makes the call do nothing and answer false; local references never outlive a call.
class JniHost final : public Host {
public:
    // className as "jp/yomika/game/YomikaActivity" (dots are taken as slashes).
    JniHost(std::string className, AdSettings ads);

    // Finds the class now, while the loading class's loader is on the stack (later lookups
    // from an attached thread would only see the system loader). Calls retry it if it fails.
    bool bind(JNIEnv* env);
    // Drops the class reference; to be called before the machine goes away.
    void unbind(JNIEnv* env);

    void originalAd() override;
    void originalAd2() override;
    void gameFeatAd() override;
    void gameFeatWallAd() override;
    void iMobileAd() override;
    void twitterCerf() override;
    [[nodiscard]] bool twitterWrite(const std::string& token, const std::string& secret,
                                    const std::string& path) override;
    void facebookCerf() override;
    [[nodiscard]] bool facebookLoginCheck() override;
    [[nodiscard]] bool facebookWrite(const std::string& path) override;
    [[nodiscard]] bool hasAdverts() const override { return true; }
    void makeAdBanner(engine::Vec2 position) override;
    void makeAdIcons(std::span<const engine::Vec2> positions) override;
    void showAdViews() override;
    void hideAdViews() override;

private:
    enum class Returns { nothing, boolean };
    // Looks the method up and calls it once; false unless it ran and (for a boolean method)
    // answered true.
    bool call(JNIEnv* env, const char* method, const char* signature, Returns returns,
              const jvalue* args);
    void callVoid(const char* method);

    std::string className_;
    AdSettings ads_;
    jclass class_ = nullptr;  // global reference
};

// The host this library installs for the game, on the class and keys of the build settings.
JniHost& bridgeHost();

}  // namespace yomika::android
