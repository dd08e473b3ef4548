package yomika.entrytest;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;

/**
 * Plays the game through the renderer entry as a phone's GL view would: the library given as
 * the first argument, the built resources as the second. A returning player's game starts on
 * a 540 x 960 surface, reaches the main scene, has its light switched by a touch, goes to the
 * background and back, loses its GL context to a larger surface, hears the Back key, ends
 * through the host's finish callback and hears the host's callbacks after that. Prints the names
 * of failed checks.
 */
public final class EntryRun {
    private static final int WIDTH = 540;
    private static final int HEIGHT = 960;
    private static final int DOWN = 0;
    private static final int UP = 1;
    private static final int MOVE = 2;
    // The main scene's light switch and care-menu button.
    private static final int LIGHT_SWITCH = 35;
    private static final int CARE_BUTTON = 11;
    // Only a guard against a hang: the frames are stepped by real time.
    private static final long DEADLINE_MS = 120_000;

    private static int failures;

    private EntryRun() {}

    public static void main(String[] args) throws IOException {
        System.load(args[0]);
        final String resources = args[1];
        final Path folder = Files.createTempDirectory("yomika-entry");
        final String data = folder.resolve("data").toString();
        try {
            run(data, resources);
        } finally {
            Gles.terminate();
            try (Stream<Path> files = Files.walk(folder)) {
                files.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
            }
        }
        if (failures > 0) {
            System.out.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("renderer entry: all checks passed");
    }

    private static void run(String data, String resources) {
        // Before any surface the host's calls find no game and do nothing.
        Entry_Host.nativeTouch(DOWN, 10, 10);
        Entry_Host.nativeBackKey();
        Entry_Host.nativePause();
        Entry_Host.nativeResume();
        check("a frame without a game is harmless", Entry_Host.nativeRender());
        check("no application before a surface", Gles.applicationsCreated() == 0);
        check("nothing reached the host", Entry_Host.calls.isEmpty());

        check("a saved game to return to", Gles.seedReturningPlayer(data));
        if (!check("an EGL context", Gles.makeCurrent(WIDTH, HEIGHT))) return;
        check("a surface of no size is refused", !Entry_Host.nativeInit(0, HEIGHT, data, resources));
        check("a refused surface starts nothing", Gles.applicationsCreated() == 0);
        if (!check("the game starts", Entry_Host.nativeInit(WIDTH, HEIGHT, data, resources))) return;
        check("one application", Gles.applicationsCreated() == 1);

        if (!check("the main scene comes", renderUntil(Gles::inMainScene))) return;
        final long entered = System.currentTimeMillis();
        renderUntil(() -> System.currentTimeMillis() - entered > 3000);
        check("the frame is drawn", Gles.litPixels(WIDTH, HEIGHT) > 0);
        check("the banner and icons were made", Entry_Host.calls.contains("adBannerMake")
                && Entry_Host.calls.contains("adIconsMake"));

        check("the room starts dark", Gles.lightOn() == 0);
        tap(Gles.buttonInView(LIGHT_SWITCH), 1);
        check("a touch on the switch turns the light on", Gles.lightOn() == 1);
        check("the game's sound goes through SDL_mixer", Gles.mixerEffectsLoaded() > 0);

        pauseAndResume(data);
        loseContext(data, resources);

        Entry_Host.calls.clear();
        Entry_Host.nativeBackKey();
        check("the Back key asks the host", Entry_Host.calls.equals(List.of("originalAd")));

        // Same view on twice the pixels: the care button is where the view has it, doubled.
        Entry_Host.calls.clear();
        renderUntil(() -> Gles.buttonInView(CARE_BUTTON) != null);
        tap(Gles.buttonInView(CARE_BUTTON), 2);
        check("a touch on the larger surface opens the care menu",
                Entry_Host.calls.contains("adViewsHide"));

        // The player said yes: the host finishes the game, on the renderer thread.
        Entry_Host.finishGame();
        check("the frame after the finish ends the game", !Entry_Host.nativeRender());
        check("the game is taken down", !Gles.started());
        check("frames after the end are harmless", Entry_Host.nativeRender());
        // The host's answers may come late, from a sign-in the player began before leaving.
        Entry_Host.twitterTokenSave("late-token", "late-secret");
        Entry_Host.finishGame();
        check("callbacks after the end are harmless", Entry_Host.nativeRender());
    }

    private static void pauseAndResume(String data) {
        final long before = System.currentTimeMillis() / 1000;
        Entry_Host.nativePause();
        final long after = System.currentTimeMillis() / 1000;
        final int saved = Gles.savedInt(data, "lastLoginTime", -1);
        check("the background stores lastLoginTime", saved >= before && saved <= after);

        final long frame = Gles.frameNumber();
        Entry_Host.calls.clear();
        Entry_Host.nativeBackKey();
        Entry_Host.nativeTouch(DOWN, 10, 10);
        Entry_Host.nativeTouch(UP, 10, 10);
        for (int i = 0; i < 5; i++) Entry_Host.nativeRender();
        check("nothing runs in the background", Gles.frameNumber() == frame);
        check("the Back key is not heard in the background", Entry_Host.calls.isEmpty());
        Entry_Host.nativePause();

        Entry_Host.nativeResume();
        Entry_Host.nativeResume();
        for (int i = 0; i < 5; i++) Entry_Host.nativeRender();
        check("frames run again after the foreground", Gles.frameNumber() == frame + 5);
    }

    // A phone takes the GL context away; the new surface is twice the size.
    private static void loseContext(String data, String resources) {
        final long frame = Gles.frameNumber();
        final long uploads = Gles.textureUploads();
        check("the broadcast can be watched", Gles.watchComeToForeground());
        Entry_Host.nativePause();
        Entry_Host.nativeResume();
        check("the activity's foreground is not the new context's",
                Gles.comeToForegroundPosts() == 0);
        Gles.loseContext();
        if (!check("a new EGL context", Gles.makeCurrent(2 * WIDTH, 2 * HEIGHT))) return;
        check("the new context is taken",
                Entry_Host.nativeInit(2 * WIDTH, 2 * HEIGHT, data, resources));
        check("no second application", Gles.applicationsCreated() == 1);
        check("the scenes hear of the new context", Gles.comeToForegroundPosts() == 1);
        for (int i = 0; i < 10; i++) Entry_Host.nativeRender();
        check("the frames go on", Gles.frameNumber() == frame + 10);
        check("the main scene is still there", Gles.inMainScene() && Gles.lightOn() == 1);
        check("the textures were uploaded again", Gles.textureUploads() > uploads);
        check("the new frame is drawn", Gles.litPixels(2 * WIDTH, 2 * HEIGHT) > 0);

    }

    private static void tap(float[] where, float scale) {
        if (!check("the button is shown", where != null)) return;
        final float x = where[0] * scale;
        final float y = where[1] * scale;
        Entry_Host.nativeTouch(DOWN, x, y);
        Entry_Host.nativeRender();
        Entry_Host.nativeTouch(MOVE, x + 1, y);
        Entry_Host.nativeRender();
        Entry_Host.nativeTouch(UP, x + 1, y);
        for (int i = 0; i < 3; i++) Entry_Host.nativeRender();
    }

    private static boolean renderUntil(java.util.function.BooleanSupplier done) {
        final long start = System.currentTimeMillis();
        while (!done.getAsBoolean()) {
            if (System.currentTimeMillis() - start > DEADLINE_MS) return false;
            if (!Entry_Host.nativeRender()) return false;
        }
        return true;
    }

    private static boolean check(String what, boolean ok) {
        if (!ok) {
            failures++;
            System.out.println("FAILED: " + what);
        }
        return ok;
    }
}
