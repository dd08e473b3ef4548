package yomika.entrytest;

/** What the test library gives the test besides the entry: a GL context and a look inside. */
final class Gles {
    private Gles() {}

    static native boolean makeCurrent(int width, int height);
    static native void loseContext();
    static native void terminate();
    static native boolean seedReturningPlayer(String dataDir);
    static native int savedInt(String dataDir, String key, int def);
    static native boolean inMainScene();
    static native int lightOn();
    static native float[] buttonInView(int menuTag);
    static native boolean watchComeToForeground();
    static native int comeToForegroundPosts();
    static native int mixerEffectsLoaded();
    static native int applicationsCreated();
    static native boolean started();
    static native long frameNumber();
    static native long textureUploads();
    static native long litPixels(int width, int height);
    static native void shutdown();
}
