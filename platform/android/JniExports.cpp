// The functions the Java side reaches by name: the library's load hook, the two callbacks the
// host class declares as native, and two plain exports for native code that wants the host's
// own advertising.

#include <jni.h>

#include <optional>
#include <string>

#include "engine/app/ProcessHardening.h"
#include "engine/core/Log.h"
#include "engine/store/SecureWipe.h"
#include "game/Host.h"
#include "game/HostCallbacks.h"
#include "platform/android/JniHost.h"
#include "platform/android/JniHostConfig.h"
#include "platform/android/JniSupport.h"

namespace {

using yomika::android::bridgeHost;
using yomika::android::guarded;

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    // The game's own start in the app's process: the credentials will be in its memory.
    engine::hardenProcessAtStartUp();
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_4) != JNI_OK) return JNI_ERR;
    yomika::android::setJavaVm(vm);
    bridgeHost().bind(static_cast<JNIEnv*>(env));
    yomika::installHost(&bridgeHost());
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void*) {
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_4) == JNI_OK) {
        bridgeHost().unbind(static_cast<JNIEnv*>(env));
    }
    yomika::installHost(nullptr);
    yomika::android::setJavaVm(nullptr);
}

JNIEXPORT void JNICALL YOMIKA_JNI_EXPORT(finishGame)(JNIEnv*, jclass) {
    guarded("finishGame", [] { yomika::hostCallbacks().finishGame(); });
}

JNIEXPORT void JNICALL YOMIKA_JNI_EXPORT(twitterTokenSave)(JNIEnv* env, jclass, jstring token,
                                                           jstring secret) {
    guarded("twitterTokenSave", [&] {
        std::optional<std::string> tokenText = yomika::android::toUtf8(env, token);
        std::optional<std::string> secretText = yomika::android::toUtf8(env, secret);
        // The credential store keeps its own copies; these go as soon as it has them.
        const auto wipe = [](std::optional<std::string>& text) {
            if (text) engine::secureWipe(*text);
        };
        if (!tokenText || !secretText) {
            YK_LOG_WARN("host bridge: Twitter token ignored: missing or not valid text");
            wipe(tokenText);
            wipe(secretText);
            return;
        }
        yomika::hostCallbacks().twitterTokenSave(*tokenText, *secretText);
        wipe(tokenText);
        wipe(secretText);
    });
}

JNIEXPORT void YOMIKA_PLAIN_EXPORT(originalAd)() {
    guarded("originalAd", [] { bridgeHost().originalAd(); });
}

JNIEXPORT void YOMIKA_PLAIN_EXPORT(gameFeatWallAd)() {
    guarded("gameFeatWallAd", [] { bridgeHost().gameFeatWallAd(); });
}

}  // extern "C"
