package jp.yomika.game;

import java.io.DataInputStream;
import java.io.DataOutputStream;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

/**
 * Copies the game's resources out of the app's package into plain files, which is how the
 * engine reads them, once per installed version of the app. Plain Java, so that it can be
 * tested off the phone.
 */
final class ResourceUnpacker {
    /** The package's assets, as AssetManager lists and opens them by path. */
    interface Assets {
        String[] list(String path) throws IOException;

        InputStream open(String path) throws IOException;
    }

    private static final String MARKER = ".unpacked";

    private ResourceUnpacker() {}

    /** Whether folder already holds the resources of this version of the app. */
    static boolean isUnpacked(File folder, long version) {
        try (DataInputStream in =
                new DataInputStream(new FileInputStream(new File(folder, MARKER)))) {
            return in.readLong() == version;
        } catch (IOException e) {
            return false;
        }
    }

    /**
     * Copies the assets under from, with their folders (the fonts have one), into folder,
     * then marks folder as holding version.
     */
    static void unpack(Assets assets, String from, File folder, long version) throws IOException {
        final String[] names = assets.list(from);
        if (names == null) throw new IOException("no assets under " + from);
        copyFolder(assets, from, names, folder, new byte[64 * 1024]);
        try (DataOutputStream out =
                new DataOutputStream(new FileOutputStream(new File(folder, MARKER)))) {
            out.writeLong(version);
        }
    }

    // AssetManager lists nothing for a file and cannot open a folder: a name that lists
    // something is a folder.
    private static void copyFolder(Assets assets, String from, String[] names, File folder,
            byte[] buffer) throws IOException {
        if (!folder.isDirectory() && !folder.mkdirs()) throw new IOException("no folder");
        for (String name : names) {
            final String path = from + "/" + name;
            final String[] inside = assets.list(path);
            if (inside != null && inside.length > 0) {
                copyFolder(assets, path, inside, new File(folder, name), buffer);
                continue;
            }
            try (InputStream in = assets.open(path);
                 OutputStream out = new FileOutputStream(new File(folder, name))) {
                for (int n; (n = in.read(buffer)) > 0;) out.write(buffer, 0, n);
            }
        }
    }
}
