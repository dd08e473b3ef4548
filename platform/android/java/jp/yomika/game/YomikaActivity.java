package jp.yomika.game;

import android.app.Activity;
import android.app.AlertDialog;
import android.os.Bundle;
import android.util.Log;

/**
 * The Java host of the game. The native library calls the static methods below by name and
 * signature; the two native methods are the game's callbacks. The class name is the build
 * setting YOMIKA_HOST_CLASS: move this file when changing it.
 *
 * Threads: the game calls in on its own (renderer) thread and expects its callbacks on that
 * same thread, so anything that touches views runs on the UI thread and callbacks go back
 * through the renderer's event queue.
 *
 * The renderer surface, its lifecycle and the native entry that starts the engine are not
 * part of this class yet.
 */
public class YomikaActivity extends Activity {
    private static final String TAG = "yomika";
    private static YomikaActivity current;

    static {
        System.loadLibrary("yomika_android");
    }

    /** Ends the game (the host decided the player leaves). */
    public static native void finishGame();

    /** Hands over the Twitter access token and secret after authorisation. */
    public static native void twitterTokenSave(String token, String secret);

    @Override
    protected void onCreate(Bundle state) {
        super.onCreate(state);
        current = this;
    }

    @Override
    protected void onDestroy() {
        if (current == this) current = null;
        super.onDestroy();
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
        // The game's callbacks belong on its renderer thread; until the renderer view exists
        // here, the activity itself is the only thing that can close.
        finish();
    }
}
