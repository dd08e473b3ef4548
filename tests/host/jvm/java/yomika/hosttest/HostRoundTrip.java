package yomika.hosttest;

import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import java.util.List;

/**
 * Loads the bridge library given as the first argument and plays every host call and every
 * callback through it. Prints only the names of failed checks, never the test's tokens.
 */
public final class HostRoundTrip {
    private static final String TOKEN = "TOKEN-MARKER-トークン😀";
    private static final String SECRET = "SECRET-MARKER-秘密";
    private static final String PATH = "/data/ヨミカ/screenshot.jpg";
    private static final String CLASS = "yomika/hosttest/Test_Host";
    private static final String[] VOID_CALLS = {"originalAd", "originalAd2", "gameFeatAd",
        "gameFeatWallAd", "iMobileAd", "twitterCerf", "facebookCerf"};
    private static final String[] ALL_CALLS = {"originalAd", "originalAd2", "gameFeatAd",
        "gameFeatWallAd", "iMobileAd", "twitterCerf", "facebookCerf", "twitterWrite",
        "facebookLoginCheck", "facebookWrite", "makeAdBanner", "makeAdIcons", "showAdViews",
        "hideAdViews"};

    private static int checks;
    private static int failures;

    private HostRoundTrip() {}

    public static void main(String[] args) {
        System.load(args[0]);
        loading();
        voidCalls();
        posting();
        textThatCannotCross();
        exceptions();
        mismatchedHosts();
        advertisingViews();
        callbacks();
        plainExports();
        repeatedCallsAndThreads();
        if (failures > 0) {
            System.err.println(failures + " of " + checks + " checks failed");
            System.exit(1);
        }
        System.out.println("all " + checks + " checks passed");
    }

    private static void loading() {
        check("load hook reports JNI 1.4 and installs the host",
              NativeProbe.onLoadVersion() == 0x00010004);
    }

    private static void voidCalls() {
        for (String method : VOID_CALLS) {
            Test_Host.calls.clear();
            check(method + " is made", call(method));
            check(method + " reaches the host once", Test_Host.calls.equals(List.of(method + "()")));
        }
    }

    private static void posting() {
        for (boolean answer : new boolean[] {true, false}) {
            Test_Host.twitterWriteAnswer = answer;
            Test_Host.facebookWriteAnswer = answer;
            Test_Host.facebookLoginAnswer = answer;
            Test_Host.calls.clear();
            check("twitterWrite answers " + answer, call("twitterWrite", TOKEN, SECRET, PATH) == answer);
            check("facebookLoginCheck answers " + answer, call("facebookLoginCheck") == answer);
            check("facebookWrite answers " + answer, call("facebookWrite", PATH) == answer);
            check("the posts reach the host with their texts", Test_Host.calls.equals(List.of(
                "twitterWrite(" + TOKEN + "," + SECRET + "," + PATH + ")",
                "facebookLoginCheck()", "facebookWrite(" + PATH + ")")));
        }
    }

    private static void textThatCannotCross() {
        Test_Host.twitterWriteAnswer = true;
        Test_Host.facebookWriteAnswer = true;
        byte[] good = utf8(PATH);
        byte[][] bad = {
            {(byte) 0xC0, (byte) 0x80},                      // modified UTF-8 NUL
            {(byte) 0xED, (byte) 0xA0, (byte) 0x80},         // encoded surrogate
            {(byte) 0xE3, (byte) 0x83},                      // truncated
            {(byte) 0xFF},
            {'a', 0, 'b'},                                   // NUL
        };
        for (int i = 0; i < bad.length; ++i) {
            Test_Host.calls.clear();
            check("twitterWrite refuses bad token " + i,
                  !NativeProbe.call("twitterWrite", bad[i], good, good));
            check("twitterWrite refuses bad secret " + i,
                  !NativeProbe.call("twitterWrite", good, bad[i], good));
            check("twitterWrite refuses bad path " + i,
                  !NativeProbe.call("twitterWrite", good, good, bad[i]));
            check("facebookWrite refuses bad path " + i,
                  !NativeProbe.call("facebookWrite", bad[i], null, null));
            check("nothing reaches the host with bad text " + i, Test_Host.calls.isEmpty());
        }
    }

    private static void exceptions() {
        Test_Host.twitterWriteAnswer = true;
        Test_Host.facebookWriteAnswer = true;
        Test_Host.facebookLoginAnswer = true;
        for (String method : new String[] {"twitterWrite", "facebookLoginCheck", "facebookWrite"}) {
            Test_Host.throwIn = method;
            check(method + " that throws answers false", !call(method, PATH, PATH, PATH));
            check(method + " answers again after a throw", call(method, PATH, PATH, PATH));
        }
        // Game call and the host method it runs.
        String[][] voidCalls = {{"originalAd", "originalAd"}, {"makeAdBanner", "adBannerMake"},
            {"makeAdIcons", "adIconsMake"}, {"hideAdViews", "adViewsHide"}};
        for (String[] pair : voidCalls) {
            Test_Host.throwIn = pair[1];
            Test_Host.calls.clear();
            // A pending exception would be thrown here, on return from the native call.
            check(pair[1] + " that throws leaves nothing pending", call(pair[0]));
            check(pair[1] + " was called once", Test_Host.calls.size() == 1);
        }
    }

    private static void mismatchedHosts() {
        String[] classes = {"yomika/hosttest/WrongHost", "yomika.hosttest.WrongHost",
            "yomika/hosttest/NoSuchHost"};
        String[] answering = {"twitterWrite", "facebookLoginCheck", "facebookWrite"};
        for (String className : classes) {
            for (String method : ALL_CALLS) callOn(className, method);
            for (String method : answering) {
                check(method + " on " + className + " answers false", !callOn(className, method));
            }
        }
        check("no mismatched method was called", WrongHost.calls.isEmpty());
        Test_Host.facebookLoginAnswer = true;
        check("a host bound to a matching class answers", callOn(CLASS, "facebookLoginCheck"));
    }

    private static void advertisingViews() {
        Test_Host.calls.clear();
        call("makeAdBanner");
        call("makeAdIcons");
        call("hideAdViews");
        call("showAdViews");
        check("advertising views get their keys and window positions", Test_Host.calls.equals(List.of(
            "adBannerMake(0123456789abcdef0123456789abcdef01234567,000001,0.06,0.3)",
            "adIconsMake(fedcba9876543210fedcba9876543210fedcba98,000002,[0.04, 1.0, 0.24, 1.0, 0.44, 1.0])",
            "adViewsHide()", "adViewsShow()")));
    }

    private static void callbacks() {
        NativeProbe.recordCallbacks();
        Test_Host.finishGame();
        check("finishGame reaches the game", Arrays.equals(NativeProbe.takeCallbacks(), new String[] {"finishGame"}));
        Test_Host.twitterTokenSave(TOKEN, SECRET);
        check("twitterTokenSave hands over both texts unchanged", Arrays.equals(
            NativeProbe.takeCallbacks(), new String[] {"twitterTokenSave:" + TOKEN + "|" + SECRET}));
        String[][] refused = {
            {null, SECRET}, {TOKEN, null}, {null, null},
            {"\uD800", SECRET}, {TOKEN, "x\uDC00"}, {"\uDE00\uD83D", SECRET},
            {"a\u0000b", SECRET}, {"", SECRET}, {TOKEN, ""},
        };
        for (int i = 0; i < refused.length; ++i) {
            Test_Host.twitterTokenSave(refused[i][0], refused[i][1]);
            check("unusable token " + i + " does not reach the game", NativeProbe.takeCallbacks().length == 0);
        }
    }

    private static void plainExports() {
        String prefix = "yomika_hosttest_Test_1Host_";
        for (String method : new String[] {"originalAd", "gameFeatWallAd"}) {
            Test_Host.calls.clear();
            check(prefix + method + " is exported", NativeProbe.callExport(prefix + method));
            check(prefix + method + " runs the host's " + method, Test_Host.calls.equals(List.of(method + "()")));
        }
        check("a name that is not exported is not found", !NativeProbe.callExport(prefix + "iMobileAd"));
    }

    private static void repeatedCallsAndThreads() {
        Test_Host.twitterWriteAnswer = true;
        Test_Host.facebookLoginAnswer = true;
        for (String method : ALL_CALLS) {
            Test_Host.calls.clear();
            check(method + " many times in one native frame", NativeProbe.callRepeatedly(method, 300));
            check(method + " reached the host each time", Test_Host.calls.size() == 300);
        }
        Test_Host.calls.clear();
        check("a call from a native thread is made", NativeProbe.callFromNewThread("facebookLoginCheck"));
        check("a call from a native thread reaches the host", Test_Host.calls.equals(List.of("facebookLoginCheck()")));
    }

    private static boolean call(String method, String... texts) {
        byte[][] bytes = new byte[3][];
        for (int i = 0; i < texts.length && i < 3; ++i) bytes[i] = utf8(texts[i]);
        return NativeProbe.call(method, bytes[0], bytes[1], bytes[2]);
    }

    private static boolean callOn(String className, String method) {
        return NativeProbe.callOn(className, method);
    }

    private static byte[] utf8(String text) { return text.getBytes(StandardCharsets.UTF_8); }

    private static void check(String what, boolean ok) {
        ++checks;
        if (!ok) {
            ++failures;
            System.err.println("failed: " + what);
        }
    }
}
