package jp.yomika.game;

import android.app.Activity;
import android.app.AlertDialog;
import android.content.res.AssetManager;
import android.opengl.GLSurfaceView;
import android.os.Bundle;
import android.util.Log;
import android.view.MotionEvent;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The Java host of the game. The native library calls the static methods below by name and
 * signature; the native methods are the game's callbacks and its renderer entry. The class
 * name is the build setting YOMIKA_HOST_CLASS: move this file when changing it.
 *
 * Threads: the game runs on the GL view's renderer thread. Every native method is called
 * there (through queueEvent from the UI thread), and the game calls the static methods from
 * there, so anything that touches views runs on the UI thread.
 */
public class YomikaActivity extends Activity {
    private static final String TAG = "yomika";
    // MotionEvent's masked actions the game takes: down, up, move, cancel.
    private static final int LAST_TOUCH_ACTION = MotionEvent.ACTION_CANCEL;
    private static volatile YomikaActivity current;

    private GLSurfaceView view;
    private String dataDir;
    private String resourceDir;

    static {
        System.loadLibrary("yomika_android");
    }

    /** Ends the game (the host decided the player leaves). */
    public static native void finishGame();

    /** Hands over the Twitter access token and secret after authorisation. */
    public static native void twitterTokenSave(String token, String secret);

    /**
     * A new GL context with a surface of width x height pixels. The first one starts the game
     * (its view takes that size); later ones replace a lost context. dataDir holds the saved
     * game, resourceDir the unpacked pictures and sounds. False when nothing can be drawn.
     */
    public static native boolean nativeInit(int width, int height, String dataDir,
            String resourceDir);

    /** The surface changed size with the same context. */
    public static native void nativeResize(int width, int height);

    /** One frame; false once the game has ended. */
    public static native boolean nativeRender();

    /** A touch in view pixels from the top left; action as MotionEvent's masked action. */
    public static native void nativeTouch(int action, float x, float y);

    public static native void nativeBackKey();

    public static native void nativePause();

    public static native void nativeResume();

    @Override
    protected void onCreate(Bundle state) {
        super.onCreate(state);
        current = this;
        dataDir = getFilesDir().getAbsolutePath();
        resourceDir = unpackResources();

        view = new GLSurfaceView(this);
        view.setEGLContextClientVersion(2);
        // The clipping of the gauges needs a stencil buffer.
        view.setEGLConfigChooser(8, 8, 8, 8, 0, 8);
        view.setPreserveEGLContextOnPause(true);
        view.setRenderer(new GameRenderer());
        view.setOnTouchListener((v, event) -> {
            final int action = event.getActionMasked();
            if (action > LAST_TOUCH_ACTION) return true;  // other fingers
            final float x = event.getX(0);
            final float y = event.getY(0);
            view.queueEvent(() -> nativeTouch(action, x, y));
            return true;
        });
        setContentView(view);
    }

    @Override
    protected void onPause() {
        // Queued events run before the renderer thread pauses.
        view.queueEvent(YomikaActivity::nativePause);
        view.onPause();
        super.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        view.onResume();
        view.queueEvent(YomikaActivity::nativeResume);
    }

    @Override
    protected void onDestroy() {
        if (current == this) current = null;
        super.onDestroy();
    }

    /** The game decides what Back does (it asks through originalAd). */
    @Override
    public void onBackPressed() {
        view.queueEvent(YomikaActivity::nativeBackKey);
    }

    private final class GameRenderer implements GLSurfaceView.Renderer {
        private boolean newContext;

        @Override
        public void onSurfaceCreated(GL10 unused, EGLConfig config) {
            newContext = true;
        }

        @Override
        public void onSurfaceChanged(GL10 unused, int width, int height) {
            if (newContext) {
                newContext = false;
                if (!nativeInit(width, height, dataDir, resourceDir)) {
                    Log.e(TAG, "the game cannot draw on this surface");
                }
            } else {
                nativeResize(width, height);
            }
        }

        @Override
        public void onDrawFrame(GL10 unused) {
            if (!nativeRender()) runOnUiThread(YomikaActivity.this::finish);
        }
    }

    /**
     * Copies the APK's assets/resources into the files folder when this version of the app
     * has not done so yet; the engine reads resources from plain files. Null if that fails.
     */
    private String unpackResources() {
        final File folder = new File(getFilesDir(), "resources");
        final long version;
        try {
            version = getPackageManager().getPackageInfo(getPackageName(), 0).lastUpdateTime;
        } catch (android.content.pm.PackageManager.NameNotFoundException e) {
            return null;
        }
        if (ResourceUnpacker.isUnpacked(folder, version)) return folder.getAbsolutePath();
        final AssetManager assets = getAssets();
        try {
            ResourceUnpacker.unpack(new ResourceUnpacker.Assets() {
                @Override
                public String[] list(String path) throws IOException {
                    return assets.list(path);
                }

                @Override
                public InputStream open(String path) throws IOException {
                    return assets.open(path);
                }
            }, "resources", folder, version);
            return folder.getAbsolutePath();
        } catch (IOException e) {
            Log.e(TAG, "the resources cannot be unpacked: " + e.getClass().getName());
            return null;
        }
    }

    /** The Back key: ask whether to leave. */
    public static void originalAd() {
        final YomikaActivity activity = current;
        if (activity == null) return;
        activity.runOnUiThread(() -> new AlertDialog.Builder(activity)
                .setMessage("ゲームを終了しますか？")
                .setPositiveButton("はい", (dialog, which) -> activity.leave())
                .setNegativeButton("いいえ", null)
                .show());
    }

    public static void originalAd2() { Log.d(TAG, "originalAd2: no advertising network"); }
    public static void gameFeatAd() { Log.d(TAG, "gameFeatAd: no advertising network"); }
    public static void gameFeatWallAd() { Log.d(TAG, "gameFeatWallAd: no advertising network"); }
    public static void iMobileAd() { Log.d(TAG, "iMobileAd: no advertising network"); }

    /** No Twitter client is linked: no token will arrive, so the game keeps saying so. */
    public static void twitterCerf() { Log.i(TAG, "twitterCerf: Twitter is not linked"); }

    public static boolean twitterWrite(String token, String secret, String path) {
        return false;
    }

    public static void facebookCerf() { Log.i(TAG, "facebookCerf: Facebook is not linked"); }

    public static boolean facebookLoginCheck() { return false; }

    public static boolean facebookWrite(String path) { return false; }

    /** The advertising kit's views; positions are window fractions from the bottom left. */
    public static void adBannerMake(String apiKey, String spotId, float x, float y) {}

    public static void adIconsMake(String apiKey, String spotId, float[] xy) {}

    public static void adViewsShow() {}

    public static void adViewsHide() {}

    private void leave() {
        // The game's callbacks belong on its renderer thread; the game then ends, and its
        // last frame finishes the activity.
        view.queueEvent(YomikaActivity::finishGame);
    }
}
