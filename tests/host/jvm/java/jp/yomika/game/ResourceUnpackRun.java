package jp.yomika.game;

import java.io.File;
import java.io.FileInputStream;
import java.io.FileNotFoundException;
import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.stream.Stream;

/**
 * The activity's unpacking of the game's resources, on a package laid out as the built
 * resources are (pictures at the top, the TrueType fonts in fonts/). Prints the names of
 * failed checks.
 */
public final class ResourceUnpackRun {
    private static int failures;

    private ResourceUnpackRun() {}

    /**
     * A folder served as AssetManager serves the package: a file lists nothing, a folder
     * cannot be opened.
     */
    private static final class FolderAssets implements ResourceUnpacker.Assets {
        private final File root;

        FolderAssets(File root) { this.root = root; }

        @Override
        public String[] list(String path) {
            final String[] names = new File(root, path).list();
            return names == null ? new String[0] : names;
        }

        @Override
        public InputStream open(String path) throws IOException {
            final File file = new File(root, path);
            if (!file.isFile()) throw new FileNotFoundException(path);
            return new FileInputStream(file);
        }
    }

    public static void main(String[] args) throws IOException {
        final Path work = Files.createTempDirectory("yomika-unpack");
        try {
            run(work);
        } finally {
            try (Stream<Path> files = Files.walk(work)) {
                files.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
            }
        }
        if (failures > 0) {
            System.out.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("resource unpacking: all checks passed");
    }

    private static void run(Path work) throws IOException {
        final Path apk = work.resolve("apk");
        write(apk.resolve("resources/logo.png"), "logo");
        write(apk.resolve("resources/fonts/ipamp.ttf"), "ipamp");
        write(apk.resolve("resources/fonts/onryou.ttf"), "onryou");
        final File folder = work.resolve("files/resources").toFile();
        final ResourceUnpacker.Assets assets = new FolderAssets(apk.toFile());

        check("nothing is unpacked at first", !ResourceUnpacker.isUnpacked(folder, 1));
        try {
            ResourceUnpacker.unpack(assets, "resources", folder, 1);
        } catch (IOException e) {
            check("the resources unpack (" + e + ")", false);
        }
        check("a picture at the top", read(folder, "logo.png").equals("logo"));
        check("the fonts in their folder", read(folder, "fonts/ipamp.ttf").equals("ipamp")
                && read(folder, "fonts/onryou.ttf").equals("onryou"));
        check("this version is unpacked", ResourceUnpacker.isUnpacked(folder, 1));
        check("a newer version is not", !ResourceUnpacker.isUnpacked(folder, 2));
    }

    private static void write(Path file, String text) throws IOException {
        Files.createDirectories(file.getParent());
        Files.write(file, text.getBytes(StandardCharsets.UTF_8));
    }

    private static String read(File folder, String name) {
        try {
            return new String(Files.readAllBytes(new File(folder, name).toPath()),
                    StandardCharsets.UTF_8);
        } catch (IOException e) {
            return "";
        }
    }

    private static boolean check(String what, boolean ok) {
        if (!ok) {
            failures++;
            System.out.println("FAILED: " + what);
        }
        return ok;
    }
}
