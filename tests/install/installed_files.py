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


PROGRAM = "games/yomika"
METAINFO = "share/metainfo/org.yomika.yomika.metainfo.xml"


def system_fonts(source):
    """{name in the game: (Debian package, path)} of the faces the installation does not hold:
    resources/fonts.tsv."""
    fonts = {}
    with open(os.path.join(source, "resources", "fonts.tsv"), encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                name, package, path, _ = line.rstrip("\n").split("\t")
                fonts[name] = (package, path)
    return fonts


def expected_files(source):
    """The files every installation must hold (it may hold more, such as font licences)."""
    files = [PROGRAM, "share/applications/yomika.desktop", "share/man/man6/yomika.6.gz",
             METAINFO, "share/doc/yomika/copyright", "share/doc/yomika/changelog.gz",
             "share/lintian/overrides/yomika"]
    files += [f"share/icons/hicolor/{n}x{n}/apps/yomika.png" for n in ICON_SIZES]
    fonts = system_fonts(source)
    files += ["share/yomika/resources/" + name for name in manifest_names(source)
              if name not in fonts]
    return files


def unexpected_files(source):
    """Files no installation may hold: the system's fonts, which their packages install."""
    return ["share/yomika/resources/" + name for name in system_fonts(source)]
