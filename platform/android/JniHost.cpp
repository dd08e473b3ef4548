/*
 * Turns the game's host requests into calls of static methods on one Java class. Requests without
 * arguments go through callVoid. The others first build their Java objects in local references,
 * and both kinds end in call, which looks the method up by name and signature, runs it and clears
 * what it threw. They share one global class reference: bind makes it, unbind drops it, and call
 * binds again when it is missing. Each request opens its own ScopedEnv, so it also works on a
 * thread the Java machine has not seen.
 */
#include "platform/android/JniHost.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "platform/android/JniHostConfig.h"
#include "platform/android/JniSupport.h"

namespace yomika::android {
namespace {

constexpr const char* kVoid = "()V";
constexpr const char* kString = "Ljava/lang/String;";

// jvalue is a union, and JNI reads the member that the method's signature calls for, so an object
// has to go in through l.
jvalue objectArg(jobject object) {
    jvalue value;
    value.l = object;
    return value;
}

// Passed in an array, a float stays a float; a variadic call would promote it to double.
jvalue floatArg(float number) {
    jvalue value;
    value.f = number;
    return value;
}

}  // namespace

JniHost::JniHost(std::string className, AdSettings ads)
    : className_(std::move(className)), ads_(std::move(ads)) {
    // FindClass wants slashes; a dotted name is the same class.
    std::replace(className_.begin(), className_.end(), '.', '/');
}

bool JniHost::bind(JNIEnv* env) {
    // A second bind keeps the first reference, so repeated calls leak no global reference.
    if (class_) return true;
    LocalRef<jclass> found(env, env->FindClass(className_.c_str()));
    // A failed FindClass leaves an exception pending, and it has to be cleared before further JNI
    // calls. The check comes first in the condition, so it runs even when found is null.
    if (clearException(env, "finding the host class") || !found) {
        YK_LOG_WARN("host bridge: host class %s not found; host calls do nothing",
                    className_.c_str());
        return false;
    }
    // The local reference ends with this scope; a global one stays valid across calls and threads
    // until unbind deletes it.
    class_ = static_cast<jclass>(env->NewGlobalRef(found.get()));
    // NewGlobalRef gives null when memory runs out; class_ then stays null and the next call tries
    // again.
    return class_ != nullptr;
}

void JniHost::unbind(JNIEnv* env) {
    if (class_) env->DeleteGlobalRef(class_);
    // With the pointer null, a second unbind does nothing and a later call looks the class up
    // again instead of using a deleted reference.
    class_ = nullptr;
}

void JniHost::originalAd() {
    callVoid("originalAd");
}
void JniHost::originalAd2() {
    callVoid("originalAd2");
}
void JniHost::gameFeatAd() {
    callVoid("gameFeatAd");
}
void JniHost::gameFeatWallAd() {
    callVoid("gameFeatWallAd");
}
void JniHost::iMobileAd() {
    callVoid("iMobileAd");
}
void JniHost::twitterCerf() {
    callVoid("twitterCerf");
}
void JniHost::facebookCerf() {
    callVoid("facebookCerf");
}
void JniHost::showAdViews() {
    // The Java method puts the words in another order than the C++ one; the lookup goes by this
    // string.
    callVoid("adViewsShow");
}
void JniHost::hideAdViews() {
    callVoid("adViewsHide");
}

bool JniHost::twitterWrite(const std::string& token, const std::string& secret,
                           const std::string& path) {
    // Declared before the local references so that it is destroyed after them: they are deleted
    // while the thread is still attached.
    ScopedEnv env;
    if (!env) return false;
    LocalRef<jstring> javaToken(env.get(), newJavaString(env.get(), token));
    LocalRef<jstring> javaSecret(env.get(), newJavaString(env.get(), secret));
    LocalRef<jstring> javaPath(env.get(), newJavaString(env.get(), path));
    if (!javaToken || !javaSecret || !javaPath) {
        YK_LOG_WARN("host bridge: twitterWrite not called, its text is not valid UTF-8");
        return false;
    }
    // The order has to match the signature below: token, secret, path. All three are strings, so a
    // swap would go unnoticed by JNI.
    const jvalue args[] = {objectArg(javaToken.get()), objectArg(javaSecret.get()),
                           objectArg(javaPath.get())};
    return call(env.get(), "twitterWrite",
                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z", Returns::boolean,
                args);
}

bool JniHost::facebookLoginCheck() {
    ScopedEnv env;
    if (!env) return false;
    return call(env.get(), "facebookLoginCheck", "()Z", Returns::boolean, nullptr);
}

bool JniHost::facebookWrite(const std::string& path) {
    ScopedEnv env;
    if (!env) return false;
    LocalRef<jstring> javaPath(env.get(), newJavaString(env.get(), path));
    if (!javaPath) {
        YK_LOG_WARN("host bridge: facebookWrite not called, its path is not valid UTF-8");
        return false;
    }
    const jvalue args[] = {objectArg(javaPath.get())};
    return call(env.get(), "facebookWrite", "(Ljava/lang/String;)Z", Returns::boolean, args);
}

void JniHost::makeAdBanner(engine::Vec2 position) {
    if (ads_.bannerApiKey.empty() || ads_.bannerSpotId.empty()) {
        YK_LOG_INFO("host bridge: no banner key or spot built in; no banner view");
        return;
    }
    ScopedEnv env;
    if (!env) return;
    LocalRef<jstring> key(env.get(), newJavaString(env.get(), ads_.bannerApiKey));
    LocalRef<jstring> spot(env.get(), newJavaString(env.get(), ads_.bannerSpotId));
    if (!key || !spot) return;
    const jvalue args[] = {objectArg(key.get()), objectArg(spot.get()), floatArg(position.x),
                           floatArg(position.y)};
    // Gives "(Ljava/lang/String;Ljava/lang/String;FF)V": key, spot, then x and y, in the order of
    // args. The string has to live until call returns, since only its characters are passed on.
    const std::string signature = std::string("(") + kString + kString + "FF)V";
    call(env.get(), "adBannerMake", signature.c_str(), Returns::nothing, args);
}

void JniHost::makeAdIcons(std::span<const engine::Vec2> positions) {
    if (ads_.iconApiKey.empty() || ads_.iconSpotId.empty()) {
        YK_LOG_INFO("host bridge: no icon key or spot built in; no icon views");
        return;
    }
    ScopedEnv env;
    if (!env) return;
    LocalRef<jstring> key(env.get(), newJavaString(env.get(), ads_.iconApiKey));
    LocalRef<jstring> spot(env.get(), newJavaString(env.get(), ads_.iconSpotId));
    if (!key || !spot) return;
    // Pairs x, y of window fractions, one pair per icon view.
    std::vector<jfloat> coordinates;
    // Positions (0.1, 0.9) and (0.5, 0.9) become 0.1, 0.9, 0.5, 0.9 with a count of 4. An empty
    // span gives an array of length 0, and the host is still called.
    for (const engine::Vec2& p : positions) {
        coordinates.push_back(p.x);
        coordinates.push_back(p.y);
    }
    const auto count = static_cast<jsize>(coordinates.size());
    LocalRef<jfloatArray> array(env.get(), env->NewFloatArray(count));
    if (clearException(env.get(), "making the icon positions") || !array) return;
    // Copies the numbers into the Java array, so the vector is not needed by the host afterwards.
    env->SetFloatArrayRegion(array.get(), 0, count, coordinates.data());
    const jvalue args[] = {objectArg(key.get()), objectArg(spot.get()), objectArg(array.get())};
    const std::string signature = std::string("(") + kString + kString + "[F)V";
    call(env.get(), "adIconsMake", signature.c_str(), Returns::nothing, args);
}

void JniHost::callVoid(const char* method) {
    ScopedEnv env;
    if (env) call(env.get(), method, kVoid, Returns::nothing, nullptr);
}

bool JniHost::call(JNIEnv* env, const char* method, const char* signature, Returns returns,
                   const jvalue* args) {
    // Makes up for a bind that failed at load time; if this one fails too, the request ends here.
    if (!class_ && !bind(env)) return false;
    const jmethodID id = env->GetStaticMethodID(class_, method, signature);
    if (!id) {
        // A failed lookup leaves an exception pending; left in place, it would upset the next JNI
        // call or surface in the Java caller.
        env->ExceptionClear();
        YK_LOG_WARN("host bridge: %s %s not found on the host; nothing done", method, signature);
        return false;
    }
    // A void method keeps this value, so true then means only that it ran without throwing.
    bool answer = true;
    if (returns == Returns::boolean) {
        answer = env->CallStaticBooleanMethodA(class_, id, args) == JNI_TRUE;
    } else {
        env->CallStaticVoidMethodA(class_, id, args);
    }
    // After an exception the returned boolean means nothing, so this check comes before answer is
    // used.
    if (clearException(env, method)) return false;
    return answer;
}

JniHost& bridgeHost() {
    // Built on the first call and kept until the process ends. The four settings fill AdSettings
    // in its field order, banner key and spot before icon key and spot; all are strings, so a swap
    // would still compile.
    static JniHost host(YOMIKA_HOST_CLASS, {YOMIKA_AD_BANNER_API_KEY, YOMIKA_AD_BANNER_SPOT_ID,
                                            YOMIKA_AD_ICON_API_KEY, YOMIKA_AD_ICON_SPOT_ID});
    return host;
}

}  // namespace yomika::android
