// The native methods the host class declares for its GL view's renderer: surface, frames,
// touches, the Back key and the activity's pause and resume. All of them are called on the
// renderer's thread.

#include <jni.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "platform/android/AndroidGame.h"
#include "platform/android/JniHostConfig.h"
#include "platform/android/JniSupport.h"

namespace {

using yomika::android::androidGame;
using yomika::android::guarded;

std::filesystem::path folderOf(JNIEnv* env, jstring folder, const char* what) {
    if (!folder) return {};
    const std::optional<std::string> text = yomika::android::toUtf8(env, folder);
    if (!text) {
        YK_LOG_WARN("host bridge: the %s folder is not valid text; it is not used", what);
        return {};
    }
    return std::filesystem::path(*text);
}

}  // namespace

extern "C" {

// onSurfaceCreated: a new GL context, with the surface's size. `dataDir` is where the saved
// game lives (the app's files folder); `resources` where the host unpacked the game's
// pictures and sounds (null or empty: only the folders the engine knows of).
JNIEXPORT jboolean JNICALL YOMIKA_JNI_EXPORT(nativeInit)(JNIEnv* env, jclass, jint width,
                                                         jint height, jstring dataDir,
                                                         jstring resources) {
    bool ok = false;
    guarded("nativeInit", [&] {
        yomika::android::AndroidGame::Surface surface;
        surface.width = width;
        surface.height = height;
        surface.dataDir = folderOf(env, dataDir, "data");
        if (surface.dataDir.empty()) {
            YK_LOG_WARN("host bridge: no data folder given; the default one is used");
        }
        surface.resources = folderOf(env, resources, "resource");
        ok = androidGame().surfaceCreated(surface);
    });
    return ok ? JNI_TRUE : JNI_FALSE;
}

// onSurfaceChanged with the same context.
JNIEXPORT void JNICALL YOMIKA_JNI_EXPORT(nativeResize)(JNIEnv*, jclass, jint width, jint height) {
    guarded("nativeResize", [&] { androidGame().surfaceResized(width, height); });
}

// onDrawFrame; false once the game has ended and the activity should finish.
JNIEXPORT jboolean JNICALL YOMIKA_JNI_EXPORT(nativeRender)(JNIEnv*, jclass) {
    bool running = true;
    guarded("nativeRender", [&] { running = androidGame().drawFrame(); });
    return running ? JNI_TRUE : JNI_FALSE;
}

// action as MotionEvent's masked action; x, y in view pixels from the top left.
JNIEXPORT void JNICALL YOMIKA_JNI_EXPORT(nativeTouch)(JNIEnv*, jclass, jint action, jfloat x,
                                                      jfloat y) {
    guarded("nativeTouch", [&] { androidGame().touch(action, x, y); });
}

JNIEXPORT void JNICALL YOMIKA_JNI_EXPORT(nativeBackKey)(JNIEnv*, jclass) {
    guarded("nativeBackKey", [] { androidGame().backKey(); });
}

JNIEXPORT void JNICALL YOMIKA_JNI_EXPORT(nativePause)(JNIEnv*, jclass) {
    guarded("nativePause", [] { androidGame().pause(); });
}

JNIEXPORT void JNICALL YOMIKA_JNI_EXPORT(nativeResume)(JNIEnv*, jclass) {
    guarded("nativeResume", [] { androidGame().resume(); });
}

}  // extern "C"
