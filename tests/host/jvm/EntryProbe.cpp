// Native side of the Java test of the renderer entry, built only into its test variant of the
// library: it gives the Java test what a phone's GL view would have (an EGL context current on
// the renderer thread, which can be lost and made again), a saved game to return to, and a
// look at the game and its saved state from outside the entry.

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <jni.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/sdl/Gl.h"
#include "backend/sdl/GlRenderer.h"
#include "backend/sdl/MixerAudioDevice.h"
#include "engine/app/Runtime.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/debug/JsonWriter.h"
#include "engine/events/EventCenter.h"
#include "engine/nodes/Node.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Clock.h"
#include "game/kit/SceneSlots.h"
#include "game/main/MainGameScene.h"
#include "game/model/SavedKeys.h"
#include "platform/android/AndroidGame.h"
#include "platform/android/JniSupport.h"
#include "tests/harness/Json.h"

namespace {

using yomika::android::androidGame;

// The stand-in for the GL view: Mesa's surfaceless platform needs no display server.
struct Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
};
Egl egl;

int comeToForegroundPosts = 0;

bool openDisplay() {
    if (egl.display != EGL_NO_DISPLAY) return true;
    EGLDisplay display =
        eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return false;
    const EGLint wanted[] = {EGL_SURFACE_TYPE,
                             EGL_PBUFFER_BIT,
                             EGL_RENDERABLE_TYPE,
                             EGL_OPENGL_ES2_BIT,
                             EGL_RED_SIZE,
                             8,
                             EGL_GREEN_SIZE,
                             8,
                             EGL_BLUE_SIZE,
                             8,
                             EGL_ALPHA_SIZE,
                             8,
                             EGL_STENCIL_SIZE,
                             8,
                             EGL_NONE};
    EGLint found = 0;
    if (!eglChooseConfig(display, wanted, &egl.config, 1, &found) || found < 1) {
        eglTerminate(display);
        return false;
    }
    egl.display = display;
    return true;
}

void dropContext() {
    if (egl.display == EGL_NO_DISPLAY) return;
    eglMakeCurrent(egl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (egl.context != EGL_NO_CONTEXT) eglDestroyContext(egl.display, egl.context);
    if (egl.surface != EGL_NO_SURFACE) eglDestroySurface(egl.display, egl.surface);
    egl.context = EGL_NO_CONTEXT;
    egl.surface = EGL_NO_SURFACE;
}

std::string textOf(JNIEnv* env, jstring text) {
    return yomika::android::toUtf8(env, text).value_or("");
}

yomika::MainGameScene* mainScene() {
    engine::Director* director = engine::Director::current();
    if (!director || director->inTransition()) return nullptr;
    engine::Scene* scene = director->runningScene();
    if (!scene) return nullptr;
    return dynamic_cast<yomika::MainGameScene*>(scene->childByTag(1));
}

}  // namespace

extern "C" {

// A new pbuffer surface of width × height and a new GL ES 2 context, current on this thread.
JNIEXPORT jboolean JNICALL Java_yomika_entrytest_Gles_makeCurrent(JNIEnv*, jclass, jint width,
                                                                  jint height) {
    if (!openDisplay() || !eglBindAPI(EGL_OPENGL_ES_API)) return JNI_FALSE;
    dropContext();
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    egl.surface = eglCreatePbufferSurface(egl.display, egl.config, size);
    const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    egl.context = eglCreateContext(egl.display, egl.config, EGL_NO_CONTEXT, version);
    if (egl.surface == EGL_NO_SURFACE || egl.context == EGL_NO_CONTEXT ||
        !eglMakeCurrent(egl.display, egl.surface, egl.surface, egl.context)) {
        dropContext();
        return JNI_FALSE;
    }
    return JNI_TRUE;
}

// The context goes with every object in it, as when a phone takes the GL view's away.
JNIEXPORT void JNICALL Java_yomika_entrytest_Gles_loseContext(JNIEnv*, jclass) {
    dropContext();
}

JNIEXPORT void JNICALL Java_yomika_entrytest_Gles_terminate(JNIEnv*, jclass) {
    dropContext();
    if (egl.display != EGL_NO_DISPLAY) eglTerminate(egl.display);
    egl.display = EGL_NO_DISPLAY;
    eglReleaseThread();
}

// The saved game of a returning player past the tutorial, last here now, as the game itself
// wrote it before.
JNIEXPORT jboolean JNICALL Java_yomika_entrytest_Gles_seedReturningPlayer(JNIEnv* env, jclass,
                                                                          jstring dataDir) {
    engine::SystemClock clock;
    engine::SilentAudioDevice audio;
    engine::Runtime::Options options;
    options.dataDir = textOf(env, dataDir);
    options.audio = &audio;
    options.clock = &clock;
    engine::Runtime runtime(options);
    if (!runtime.settings().isPersistent()) return JNI_FALSE;
    yomika::saved::writeFirstLaunchValues();
    const std::int32_t now = clock.now();
    engine::SettingsStore& s = runtime.settings();
    s.setBool("member", true);
    s.setInt("startTime", now);
    s.setInt("lastLoginTime", now);
    s.setInt("lastDollGaugeMaxTime", now);
    s.setInt("eventOutBreakTime", 600);
    s.setInt("lastBlackCretureCount", 4);
    s.setInt("dollState", 0);
    return JNI_TRUE;
}

// What the settings database in dataDir holds under key, read by a store of its own.
JNIEXPORT jint JNICALL Java_yomika_entrytest_Gles_savedInt(JNIEnv* env, jclass, jstring dataDir,
                                                           jstring key, jint def) {
    std::unique_ptr<engine::SettingsStore> store =
        engine::SettingsStore::open(textOf(env, dataDir));
    return store->getInt(textOf(env, key), def);
}

JNIEXPORT jboolean JNICALL Java_yomika_entrytest_Gles_inMainScene(JNIEnv*, jclass) {
    return mainScene() ? JNI_TRUE : JNI_FALSE;
}

// -1 without a main scene. Read from the scene's members as `dump game` shows them.
JNIEXPORT jint JNICALL Java_yomika_entrytest_Gles_lightOn(JNIEnv*, jclass) {
    const yomika::MainGameScene* scene = mainScene();
    if (!scene) return -1;
    engine::JsonWriter members;
    members.beginObject();
    scene->describeMembers(members);
    members.endObject();
    const auto game = yomika::harness::test::JsonReader::parse(members.text());
    return game && game->has("lightOn") && (*game)["lightOn"].boolean ? 1 : 0;
}

// The middle of the main scene's button whose menu has `tag`, in view pixels from the top
// left, as a finger would touch it on a surface of the view's size; null when it is not shown.
JNIEXPORT jfloatArray JNICALL Java_yomika_entrytest_Gles_buttonInView(JNIEnv* env, jclass,
                                                                      jint tag) {
    yomika::MainGameScene* scene = mainScene();
    // Each button is the one item of its menu.
    engine::Node* menu = scene ? scene->childByTag(tag) : nullptr;
    if (!menu || !menu->isVisible() || menu->children().empty()) return nullptr;
    engine::Node* button = menu->children().front().get();
    const engine::Size size = button->contentSize();
    const engine::Vec2 middle =
        button->nodeToWorldTransform().apply({size.width / 2, size.height / 2});
    const float view[2] = {middle.x, engine::Director::current()->windowSize().height - middle.y};
    jfloatArray out = env->NewFloatArray(2);
    if (out) env->SetFloatArrayRegion(out, 0, 2, view);
    return out;
}

// Counts the game's come-to-foreground broadcasts from now on.
JNIEXPORT jboolean JNICALL Java_yomika_entrytest_Gles_watchComeToForeground(JNIEnv*, jclass) {
    engine::Runtime* runtime = androidGame().runtime();
    if (!runtime) return JNI_FALSE;
    comeToForegroundPosts = 0;
    runtime->events().subscribe(&comeToForegroundPosts, yomika::android::kComeToForegroundEvent,
                                [] { ++comeToForegroundPosts; });
    return JNI_TRUE;
}

JNIEXPORT jint JNICALL Java_yomika_entrytest_Gles_comeToForegroundPosts(JNIEnv*, jclass) {
    return comeToForegroundPosts;
}

// How many sound effects SDL_mixer has decoded; -1 when the game's sound is not SDL_mixer.
JNIEXPORT jint JNICALL Java_yomika_entrytest_Gles_mixerEffectsLoaded(JNIEnv*, jclass) {
    const auto* mixer = dynamic_cast<engine::MixerAudioDevice*>(engine::services().audio);
    return mixer ? static_cast<jint>(mixer->effectsLoaded()) : -1;
}

JNIEXPORT jint JNICALL Java_yomika_entrytest_Gles_applicationsCreated(JNIEnv*, jclass) {
    return androidGame().applicationsCreated();
}

JNIEXPORT jboolean JNICALL Java_yomika_entrytest_Gles_started(JNIEnv*, jclass) {
    return androidGame().started() ? JNI_TRUE : JNI_FALSE;
}

// -1 without a game.
JNIEXPORT jlong JNICALL Java_yomika_entrytest_Gles_frameNumber(JNIEnv*, jclass) {
    engine::Director* director = engine::Director::current();
    return director ? static_cast<jlong>(director->frameNumber()) : -1;
}

JNIEXPORT jlong JNICALL Java_yomika_entrytest_Gles_textureUploads(JNIEnv*, jclass) {
    const engine::GlRenderer* renderer = androidGame().renderer();
    return renderer ? static_cast<jlong>(renderer->textureUploads()) : -1;
}

// How many pixels of the surface are not black: the frame was really drawn.
JNIEXPORT jlong JNICALL Java_yomika_entrytest_Gles_litPixels(JNIEnv*, jclass, jint width,
                                                             jint height) {
    if (!engine::gl::api.ReadPixels) return -1;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    engine::gl::api.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    jlong lit = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        if (pixels[i] > 16 || pixels[i + 1] > 16 || pixels[i + 2] > 16) ++lit;
    }
    return lit;
}

JNIEXPORT void JNICALL Java_yomika_entrytest_Gles_shutdown(JNIEnv*, jclass) {
    androidGame().shutdown();
}

}  // extern "C"
