package yomika.hosttest;

import java.util.ArrayList;
import java.util.List;

/**
 * A host whose methods do not match: wrong return types, wrong parameters, instance instead
 * of static, or missing. The bridge must find none of them and call none.
 */
public final class WrongHost {
    static final List<String> calls = new ArrayList<>();

    public static boolean originalAd() { return calls.add("originalAd"); }
    public static void originalAd2(String extra) { calls.add("originalAd2"); }
    public void gameFeatAd() { calls.add("gameFeatAd"); }
    public static int iMobileAd() { calls.add("iMobileAd"); return 1; }
    public static void twitterWrite(String token, String secret, String path) {
        calls.add("twitterWrite");
    }
    public boolean facebookLoginCheck() { return calls.add("facebookLoginCheck"); }
    public static boolean facebookWrite(Object path) { return calls.add("facebookWrite"); }
    public static Boolean facebookCerf() { return calls.add("facebookCerf"); }
    public static void adBannerMake(String apiKey, String spotId, double x, double y) {
        calls.add("adBannerMake");
    }
}
