/*
 * Keeps the Java machine's pointer and builds on it what the bridge needs: an environment for the
 * calling thread, text conversion both ways and the clearing of exceptions. setJavaVm has to run
 * first, because ScopedEnv stays null without a machine. Strings cross as UTF-16 units, and the
 * temporary copies are wiped after a conversion. Both conversions report JNI failures through
 * clearException, which itself uses toUtf8 to name what was thrown.
 */
#include "platform/android/JniSupport.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SecureWipe.h"
#include "platform/android/BridgeText.h"

namespace yomika::android {
namespace {

JavaVM* machine = nullptr;

}  // namespace

void setJavaVm(JavaVM* vm) {
    machine = vm;
}

JavaVM* javaVm() {
    return machine;
}

ScopedEnv::ScopedEnv() {
    if (!machine) return;
    void* env = nullptr;
    const jint state = machine->GetEnv(&env, JNI_VERSION_1_4);
    // The thread already belongs to the machine, so attached_ stays false and the destructor
    // leaves it attached for its owner. A ScopedEnv nested inside another lands here too; only the
    // one that attached the thread detaches it.
    if (state == JNI_OK) {
        env_ = static_cast<JNIEnv*>(env);
    } else if (state == JNI_EDETACHED) {
        if (machine->AttachCurrentThread(reinterpret_cast<void**>(&env_), nullptr) == JNI_OK) {
            attached_ = true;
        } else {
            // Whatever the failed attach left in the pointer is dropped, so the bool test reads
            // false.
            env_ = nullptr;
            YK_LOG_WARN("host bridge: this thread could not be attached to the Java machine");
        }
    }
}

ScopedEnv::~ScopedEnv() {
    if (attached_) machine->DetachCurrentThread();
}

std::optional<std::string> toUtf8(JNIEnv* env, jstring text) {
    if (!text) return std::nullopt;
    const jsize length = env->GetStringLength(text);
    // An empty string is a value of its own, unlike null, which gives nullopt.
    if (length == 0) return std::string();
    // Units are read instead of JNI's own UTF form, which is modified UTF-8 and writes characters
    // beyond U+FFFF as two encoded surrogates.
    std::vector<jchar> units(static_cast<std::size_t>(length));
    env->GetStringRegion(text, 0, length, units.data());
    if (clearException(env, "reading a string")) return std::nullopt;
    std::u16string utf16(units.begin(), units.end());
    std::optional<std::string> utf8 = utf16ToUtf8(utf16);
    // The text may be a credential: the copies on the way go before they are freed.
    engine::secureWipe(units.data(), units.size() * sizeof(jchar));
    engine::secureWipe(utf16.data(), utf16.size() * sizeof(char16_t));
    return utf8;
}

jstring newJavaString(JNIEnv* env, std::string_view utf8) {
    std::optional<std::u16string> utf16 = utf8ToUtf16(utf8);
    if (!utf16) return nullptr;
    // An empty vector may hand out a null data pointer; this gives NewString a real address to go
    // with length 0.
    static constexpr jchar kNoUnits[1] = {0};
    std::vector<jchar> units(utf16->begin(), utf16->end());
    jstring text =
        env->NewString(units.empty() ? kNoUnits : units.data(), static_cast<jsize>(units.size()));
    // The text may be a credential: the copies on the way go before they are freed.
    engine::secureWipe(units.data(), units.size() * sizeof(jchar));
    engine::secureWipe(utf16->data(), utf16->size() * sizeof(char16_t));
    // Checked after the wiping, so the copies are gone whether or not the string was made.
    if (clearException(env, "making a string")) return nullptr;
    return text;
}

bool clearException(JNIEnv* env, const char* during) {
    if (!env->ExceptionCheck()) return false;
    LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
    // The throwable is fetched before this, since clearing forgets it, and the lookups below may
    // not run while an exception is pending.
    env->ExceptionClear();
    std::string name = "an exception";
    LocalRef<jclass> thrownClass(env, env->GetObjectClass(thrown.get()));
    LocalRef<jclass> classClass(env, env->FindClass("java/lang/Class"));
    if (classClass) {
        const jmethodID getName =
            env->GetMethodID(classClass.get(), "getName", "()Ljava/lang/String;");
        if (getName) {
            LocalRef<jstring> text(
                env, static_cast<jstring>(env->CallObjectMethod(thrownClass.get(), getName)));
            if (!env->ExceptionCheck()) {
                if (auto utf8 = toUtf8(env, text.get())) name = *utf8;
            }
        }
    }
    // Whatever went wrong while naming it is not worth more than the line below.
    env->ExceptionClear();
    YK_LOG_WARN("host bridge: %s during %s; cleared", name.c_str(), during);
    return true;
}

}  // namespace yomika::android
