package yomika.entrytest;

import java.util.ArrayList;
import java.util.List;

/**
 * The test's host class: the renderer entry's native methods, the two callbacks, and the host
 * methods the game calls, which only record their names.
 */
public final class Entry_Host {
    static final List<String> calls = new ArrayList<>();

    private Entry_Host() {}

    public static native boolean nativeInit(int width, int height, String dataDir,
            String resources);
    public static native void nativeResize(int width, int height);
    public static native boolean nativeRender();
    public static native void nativeTouch(int action, float x, float y);
    public static native void nativeBackKey();
    public static native void nativePause();
    public static native void nativeResume();
    public static native void finishGame();
    public static native void twitterTokenSave(String token, String secret);

    public static void originalAd() { calls.add("originalAd"); }
    public static void originalAd2() { calls.add("originalAd2"); }
    public static void gameFeatAd() { calls.add("gameFeatAd"); }
    public static void gameFeatWallAd() { calls.add("gameFeatWallAd"); }
    public static void iMobileAd() { calls.add("iMobileAd"); }
    public static void twitterCerf() { calls.add("twitterCerf"); }
    public static boolean twitterWrite(String token, String secret, String path) {
        calls.add("twitterWrite");
        return false;
    }
    public static void facebookCerf() { calls.add("facebookCerf"); }
    public static boolean facebookLoginCheck() {
        calls.add("facebookLoginCheck");
        return false;
    }
    public static boolean facebookWrite(String path) {
        calls.add("facebookWrite");
        return false;
    }
    public static void adBannerMake(String apiKey, String spotId, float x, float y) {
        calls.add("adBannerMake");
    }
    public static void adIconsMake(String apiKey, String spotId, float[] xy) {
        calls.add("adIconsMake");
    }
    public static void adViewsShow() { calls.add("adViewsShow"); }
    public static void adViewsHide() { calls.add("adViewsHide"); }
}
