"""What an installation of the game holds, relative to its prefix: shared by the test of the
installed game and the test of its Debian package."""

import os

ICON_SIZES = (48, 64, 128, 256)


def manifest_names(source):
    """Every resource the game loads, as resources/manifest.tsv lists them."""
    names = []
    with open(os.path.join(source, "resources", "manifest.tsv"), encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                names.append(line.split("\t")[0])
    return names


def expected_files(source):
    """The files every installation must hold (it may hold more, such as font licences)."""
    files = ["bin/yomika", "share/applications/yomika.desktop", "share/man/man6/yomika.6.gz"]
    files += [f"share/icons/hicolor/{n}x{n}/apps/yomika.png" for n in ICON_SIZES]
    files += ["share/yomika/resources/" + name for name in manifest_names(source)]
    return files
