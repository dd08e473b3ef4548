// Native side of the Java round-trip test, built only into the test variant of the bridge:
// it lets the Java test make the game's host calls and read back what the host's callbacks
// delivered to the game.

#include <dlfcn.h>
#include <jni.h>

#include <array>
#include <string>
#include <thread>
#include <vector>

#include "game/Host.h"
#include "game/HostCallbacks.h"
#include "platform/android/JniHost.h"
#include "platform/android/JniSupport.h"

// Lets Java drive the C++ Host interface and read back what comes the other way. The calling entry
// points convert their Java arguments and go through dispatch, which picks the Host method by
// name: call uses the installed host, callOn a JniHost made for a given class, and the repeated
// and threaded forms bridgeHost(). For the other direction, recordCallbacks sets handlers that
// append to deliveredCallbacks, and takeCallbacks hands that list to Java and empties it. A host
// must be installed before call is used, because host() aborts without one.
extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

using yomika::Host;
using yomika::android::bridgeHost;
using yomika::android::JniHost;
using yomika::android::LocalRef;

// Kept in order of arrival until takeCallbacks empties it. The token entry joins its parts, so "t"
// and "s" are stored as "twitterTokenSave:t|s".
std::vector<std::string> deliveredCallbacks;

// Raw bytes, so that the test can hand over text that is not valid UTF-8.
std::string bytesOf(JNIEnv* env, jbyteArray bytes) {
    // A null array from Java becomes an empty string, because GetArrayLength needs a real array.
    if (!bytes) return {};
    std::string text(static_cast<std::size_t>(env->GetArrayLength(bytes)), '\0');
    // The string already has its full length, so the copy fills it in place and keeps zero bytes.
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()),
                            reinterpret_cast<jbyte*>(text.data()));
    return text;
}

std::string stringOf(JNIEnv* env, jstring text) {
    // Text that toUtf8 refuses becomes "", which matches no name in dispatch and so ends as false.
    return yomika::android::toUtf8(env, text).value_or("");
}

// Makes the named game call; void calls answer true once made, unknown names false.
bool dispatch(Host& host, const std::string& method, const std::string& a, const std::string& b,
              const std::string& c) {
    static constexpr std::array<engine::Vec2, 3> kIcons = {{{0.04f, 1}, {0.24f, 1}, {0.44f, 1}}};
    // The comma operator makes the void call first and then yields true.
    if (method == "originalAd") return host.originalAd(), true;
    if (method == "originalAd2") return host.originalAd2(), true;
    if (method == "gameFeatAd") return host.gameFeatAd(), true;
    if (method == "gameFeatWallAd") return host.gameFeatWallAd(), true;
    if (method == "iMobileAd") return host.iMobileAd(), true;
    if (method == "twitterCerf") return host.twitterCerf(), true;
    if (method == "facebookCerf") return host.facebookCerf(), true;
    // Here the answer is the host's own, so false can mean a refusal as well as an unknown name.
    // facebookWrite takes its single argument from a.
    if (method == "twitterWrite") return host.twitterWrite(a, b, c);
    if (method == "facebookLoginCheck") return host.facebookLoginCheck();
    if (method == "facebookWrite") return host.facebookWrite(a);
    if (method == "makeAdBanner") return host.makeAdBanner({0.06f, 0.3f}), true;
    if (method == "makeAdIcons") return host.makeAdIcons(kIcons), true;
    if (method == "showAdViews") return host.showAdViews(), true;
    if (method == "hideAdViews") return host.hideAdViews(), true;
    return false;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_yomika_hosttest_NativeProbe_onLoadVersion(JNIEnv* env, jclass) {
    JavaVM* vm = nullptr;
    // The results below zero tell failures apart: -1 when there is no VM to pass on, -2 when
    // JNI_OnLoad ran but bridgeHost() is not the installed host.
    if (env->GetJavaVM(&vm) != JNI_OK) return -1;
    const jint version = JNI_OnLoad(vm, nullptr);
    // hasHost() must be tested first, since host() aborts when none is installed. Comparing
    // addresses rejects any other host that happens to be installed.
    const bool installed = yomika::hasHost() && &yomika::host() == &bridgeHost();
    return installed ? version : -2;
}

JNIEXPORT jboolean JNICALL Java_yomika_hosttest_NativeProbe_call(JNIEnv* env, jclass,
                                                                 jstring method, jbyteArray a,
                                                                 jbyteArray b, jbyteArray c) {
    // Only the method name passes through toUtf8; the three arguments reach the host byte for
    // byte.
    return dispatch(yomika::host(), stringOf(env, method), bytesOf(env, a), bytesOf(env, b),
                    bytesOf(env, c));
}

JNIEXPORT jboolean JNICALL Java_yomika_hosttest_NativeProbe_callOn(JNIEnv* env, jclass,
                                                                   jstring className,
                                                                   jstring method) {
    // A separate host for the class named by the test, so bridgeHost() is not involved.
    JniHost other(stringOf(env, className), {});
    const bool answer = dispatch(other, stringOf(env, method), "t", "s", "/p.jpg");
    // The answer is stored first so that unbind follows the call and still comes before other is
    // destroyed.
    other.unbind(env);
    return answer;
}

// All in one native frame, so that a leaked local reference adds up.
JNIEXPORT jboolean JNICALL Java_yomika_hosttest_NativeProbe_callRepeatedly(JNIEnv* env, jclass,
                                                                           jstring method,
                                                                           jint times) {
    const std::string name = stringOf(env, method);
    bool all = true;
    for (jint i = 0; i < times; ++i) {
        // dispatch stands left of && so that a false answer does not cut the run short: with times
        // 3 and a false second answer, all three calls are made and the result is false. Zero
        // times gives true.
        all = dispatch(bridgeHost(), name, "token", "secret", "/p.jpg") && all;
    }
    return all;
}

JNIEXPORT jboolean JNICALL Java_yomika_hosttest_NativeProbe_callFromNewThread(JNIEnv* env, jclass,
                                                                              jstring method) {
    // Converted before the thread starts, because a JNIEnv is valid only on its own thread.
    const std::string name = stringOf(env, method);
    bool answer = false;
    std::thread worker([&] { answer = dispatch(bridgeHost(), name, "t", "s", "/p.jpg"); });
    // The worker uses name and answer by reference, so it must end before answer is read and both
    // go out of scope.
    worker.join();
    return answer;
}

// Looks the symbol up by its name in this library and runs it as void().
JNIEXPORT jboolean JNICALL Java_yomika_hosttest_NativeProbe_callExport(JNIEnv* env, jclass,
                                                                       jstring symbol) {
    Dl_info self{};
    // The address of this very function tells dladdr which loaded library to name.
    if (!dladdr(reinterpret_cast<void*>(&Java_yomika_hosttest_NativeProbe_callExport), &self)) {
        return false;
    }
    // RTLD_NOLOAD gives a handle only if the library is already loaded, so no second copy with its
    // own state can appear.
    void* library = dlopen(self.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    if (!library) return false;
    void* function = dlsym(library, stringOf(env, symbol).c_str());
    if (function) reinterpret_cast<void (*)()>(function)();
    // Gives back the reference that dlopen added; the library stays loaded, as its code is running
    // here.
    dlclose(library);
    return function != nullptr;
}

JNIEXPORT void JNICALL Java_yomika_hosttest_NativeProbe_recordCallbacks(JNIEnv*, jclass) {
    // The handlers capture nothing and write to a namespace variable, so they can outlive this
    // call.
    yomika::hostCallbacks().setFinishGame([] { deliveredCallbacks.push_back("finishGame"); });
    yomika::hostCallbacks().setTwitterTokenSave(
        [](const std::string& token, const std::string& secret) {
            deliveredCallbacks.push_back("twitterTokenSave:" + token + "|" + secret);
        });
}

JNIEXPORT jobjectArray JNICALL Java_yomika_hosttest_NativeProbe_takeCallbacks(JNIEnv* env, jclass) {
    LocalRef<jclass> stringClass(env, env->FindClass("java/lang/String"));
    // A failed FindClass or NewObjectArray leaves a Java exception pending, so the method returns
    // at once, with the recorded entries still in the list.
    if (!stringClass) return nullptr;
    const auto count = static_cast<jsize>(deliveredCallbacks.size());
    jobjectArray result = env->NewObjectArray(count, stringClass.get(), nullptr);
    if (!result) return nullptr;
    for (jsize i = 0; i < count; ++i) {
        // Scoped to one turn, so local references do not grow with the number of entries.
        LocalRef<jstring> text(env, yomika::android::newJavaString(
                                        env, deliveredCallbacks[static_cast<std::size_t>(i)]));
        env->SetObjectArrayElement(result, i, text.get());
    }
    // Cleared only after the copy; taking again at once gives an empty array, not null.
    deliveredCallbacks.clear();
    return result;
}

}  // extern "C"
