#pragma once

#include <jni.h>

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace yomika::android {

// The virtual machine handed over when the library was loaded; null before and after.
void setJavaVm(JavaVM* vm);
[[nodiscard]] JavaVM* javaVm();

// The calling thread's JNI environment. A thread the virtual machine does not know yet is
// attached for the lifetime of this object; null when there is no machine or attaching fails.
class ScopedEnv {
public:
    ScopedEnv();
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    [[nodiscard]] JNIEnv* get() const { return env_; }
    JNIEnv* operator->() const { return env_; }
    explicit operator bool() const { return env_ != nullptr; }

private:
    JNIEnv* env_ = nullptr;
    bool attached_ = false;
};

// A local reference deleted when this goes out of scope.
template <class T>
class LocalRef {
public:
    LocalRef(JNIEnv* env, T object) : env_(env), object_(object) {}
    ~LocalRef() {
        if (object_) env_->DeleteLocalRef(object_);
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;

    [[nodiscard]] T get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    JNIEnv* env_;
    T object_;
};

// The contents of a Java string as UTF-8; nothing for null, unpaired surrogates or NUL.
[[nodiscard]] std::optional<std::string> toUtf8(JNIEnv* env, jstring text);

// A new Java string, or null when the text is not valid UTF-8 (or holds NUL) or the machine
// is out of memory; no exception is left pending.
[[nodiscard]] jstring newJavaString(JNIEnv* env, std::string_view utf8);

// Clears a pending exception and logs its class, never its message, which could hold
// anything the host put there. Returns whether there was one.
bool clearException(JNIEnv* env, const char* during);

// Runs body; no C++ exception may unwind into the Java machine, so one is logged here.
template <class F>
void guarded(const char* what, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        YK_LOG_ERROR("host bridge: %s failed: %s", what, e.what());
    } catch (...) {
        YK_LOG_ERROR("host bridge: %s failed", what);
    }
}

}  // namespace yomika::android
