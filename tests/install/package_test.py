#!/usr/bin/env python3
"""Makes the Debian package of this build with CPack and reads it back: the installed game's
files under /usr, nothing else, no maintainer scripts (so removing or upgrading the game never
touches a player's saved game in their home folder), a Depends line that names the package
of every library the program links and of every font the game draws with (none of which it
holds itself), lintian with no error and no warning (each remaining note overridden with its
reason), and a software-centre listing that appstreamcli accepts.

usage: package_test.py CPACK BUILD_DIR SOURCE_DIR VERSION debug|optimised
"""

import glob
import io
import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile

from installed_files import METAINFO, PROGRAM, expected_files, system_fonts, unexpected_files

failures = []

# The package may grow no larger than it was before its pictures were packed (87 MB for the
# release build, 93 MB for the sanitized test build; both now far below).
PACKAGE_CEILING = 87_000_000


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def output(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def linked_packages(program):
    """The Debian package of each library the program names as NEEDED."""
    arch = output("dpkg", "--print-architecture").strip()
    packages = {}
    for soname in re.findall(r"\(NEEDED\).*\[(.+)\]", output("readelf", "-d", program)):
        owners = subprocess.run(["dpkg", "-S", f"*/{soname}"], capture_output=True,
                                text=True).stdout
        names = {line.split(":")[0] for line in owners.splitlines()
                 if line.split(": ")[0].endswith(":" + arch)}
        check(len(names) == 1, f"{soname} belongs to {names or 'no package'}")
        packages[soname] = names
    return packages


def main():
    cpack, build, source, version, optimisation = sys.argv[1:6]
    work = tempfile.mkdtemp(prefix="yomika-package-")
    try:
        subprocess.run([cpack, "--config", os.path.join(build, "CPackConfig.cmake"), "-B", work],
                       check=True, stdout=subprocess.DEVNULL)
        debs = glob.glob(os.path.join(work, "*.deb"))
        if not check(len(debs) == 1, f"cpack made {debs}"):
            return 1
        deb = debs[0]
        check(os.path.basename(deb) == f"yomika_{version}_"
              f"{output('dpkg', '--print-architecture').strip()}.deb", f"package named {deb}")
        size = os.path.getsize(deb)
        print(f"package: {size} bytes (ceiling {PACKAGE_CEILING})")
        check(size <= PACKAGE_CEILING, f"the package is {size} bytes, more than {PACKAGE_CEILING}")
        fields = {f: output("dpkg-deb", "-f", deb, f).strip()
                  for f in ("Package", "Version", "Depends", "Section")}
        check(fields["Package"] == "yomika", f"Package: {fields['Package']}")
        check(fields["Version"] == version, f"Version: {fields['Version']}")
        check(fields["Section"] == "games", f"Section: {fields['Section']}")

        listed = output("dpkg-deb", "-c", deb).splitlines()
        paths = {line.split(None, 5)[5].split(" -> ")[0] for line in listed}
        files = {p[2:] for p in paths if not p.endswith("/")}
        for name in expected_files(source):
            check("usr/" + name in files, f"not in the package: /usr/{name}")
        for name in unexpected_files(source):
            check("usr/" + name not in files, f"in the package: /usr/{name}")
        check(all(p.startswith("./usr/") or p == "./" for p in paths),
              f"outside /usr: {sorted(p for p in paths if not p.startswith('./usr/'))}")
        check(not any(re.search(r"/(\.work|CMakeFiles)/|\.stamp$|\.cmake$", p) for p in paths),
              "the build's own files are in the package")

        control = subprocess.run(["dpkg-deb", "--ctrl-tarfile", deb], check=True,
                                 capture_output=True).stdout
        with tarfile.open(fileobj=io.BytesIO(control)) as tar:
            members = [os.path.basename(m) for m in tar.getnames()]
        scripts = [m for m in members if m in ("preinst", "postinst", "prerm", "postrm", "config")]
        check("control" in members, f"control archive holds {members}")
        check(not scripts, f"maintainer scripts: {scripts}")

        # Depends: every linked library's package, from what the packaged program links.
        unpacked = os.path.join(work, "unpacked")
        subprocess.run(["dpkg-deb", "-x", deb, unpacked], check=True)
        depends = {re.split(r"[ (]", d.strip())[0] for d in fields["Depends"].split(",")}
        for soname, names in linked_packages(os.path.join(unpacked, "usr", PROGRAM)).items():
            check(names <= depends, f"{soname} needs {names}, Depends: {fields['Depends']}")
        for name, (package, _) in system_fonts(source).items():
            check(package in depends, f"{name} comes with {package}, Depends: {fields['Depends']}")

        # What a software centre reads, and Debian's own checks of the package.
        validate = subprocess.run(["appstreamcli", "validate", "--no-net", "--strict",
                                   os.path.join(unpacked, "usr", METAINFO)],
                                  capture_output=True, text=True)
        check(validate.returncode == 0, f"appstreamcli validate: {validate.stdout}{validate.stderr}")
        lintian = subprocess.run(["lintian", "--fail-on", "error,warning", "--info",
                                  "--display-level", ">=pedantic", deb],
                                 capture_output=True, text=True)
        print(lintian.stdout, lintian.stderr)
        notes = [line for line in lintian.stdout.splitlines() if re.match(r"^[EWIPX]: ", line)]
        # _FORTIFY_SOURCE needs an optimised build; the debug build has none to find.
        if optimisation == "debug":
            notes = [n for n in notes if not n.startswith("I: yomika: hardening-no-fortify-")]
        check(lintian.returncode == 0 and not notes,
              "lintian (each note mended or overridden in "
              "platform/desktop/install/lintian-overrides):\n" + "\n".join(notes))
        for line in listed:
            print(line)
        print("Depends:", fields["Depends"])
    finally:
        shutil.rmtree(work, ignore_errors=True)

    for message in failures:
        print("FAILED:", message)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
