package yomika.hosttest;

/** The test-only native functions of the bridge's test variant. */
final class NativeProbe {
    private NativeProbe() {}

    /** Runs the load hook again; its version, or negative when the host was not installed. */
    static native int onLoadVersion();

    /** Makes the game's host call of that name on the installed host (texts as raw bytes). */
    static native boolean call(String method, byte[] a, byte[] b, byte[] c);

    /** Makes the call on a host bound to another class. */
    static native boolean callOn(String className, String method);

    static native boolean callRepeatedly(String method, int times);

    /** Makes the call from a native thread the Java machine has not seen. */
    static native boolean callFromNewThread(String method);

    /** Runs a void() function of the bridge library found by its symbol name. */
    static native boolean callExport(String symbol);

    /** From now on, records what the host's callbacks deliver to the game. */
    static native void recordCallbacks();

    static native String[] takeCallbacks();
}
