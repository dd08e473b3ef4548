package yomika.hosttest;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/** The host class of the test: the host's static methods, recording each call. */
public final class Test_Host {
    static final List<String> calls = new ArrayList<>();
    static boolean twitterWriteAnswer;
    static boolean facebookWriteAnswer;
    static boolean facebookLoginAnswer;
    /** The method that throws on its next call; empty for none. */
    static String throwIn = "";

    private Test_Host() {}

    public static native void finishGame();

    public static native void twitterTokenSave(String token, String secret);

    public static void originalAd() { enter("originalAd"); }
    public static void originalAd2() { enter("originalAd2"); }
    public static void gameFeatAd() { enter("gameFeatAd"); }
    public static void gameFeatWallAd() { enter("gameFeatWallAd"); }
    public static void iMobileAd() { enter("iMobileAd"); }
    public static void twitterCerf() { enter("twitterCerf"); }
    public static void facebookCerf() { enter("facebookCerf"); }

    public static boolean twitterWrite(String token, String secret, String path) {
        enter("twitterWrite", token, secret, path);
        return twitterWriteAnswer;
    }

    public static boolean facebookLoginCheck() {
        enter("facebookLoginCheck");
        return facebookLoginAnswer;
    }

    public static boolean facebookWrite(String path) {
        enter("facebookWrite", path);
        return facebookWriteAnswer;
    }

    public static void adBannerMake(String apiKey, String spotId, float x, float y) {
        enter("adBannerMake", apiKey, spotId, Float.toString(x), Float.toString(y));
    }

    public static void adIconsMake(String apiKey, String spotId, float[] xy) {
        enter("adIconsMake", apiKey, spotId, Arrays.toString(xy));
    }

    public static void adViewsShow() { enter("adViewsShow"); }
    public static void adViewsHide() { enter("adViewsHide"); }

    private static void enter(String method, String... args) {
        calls.add(method + "(" + String.join(",", args) + ")");
        if (method.equals(throwIn)) {
            throwIn = "";
            throw new IllegalStateException("MARKER: a message the bridge must not print");
        }
    }
}
