#!/usr/bin/env python3
"""Every program the build, the package step and the tests call comes with a package that
scripts/packages.sh installs (or with one those depend on, or with Debian's required set), so a
fresh Debian 12 that runs ./run-tests or makes the package has all of them.

The programs are read from the sources: the first word of a command list in the Python scripts
(subprocess calls and the resource build's list of tools), programs started from C++ tests,
CMake's COMMAND lines and find_program calls; and, below, the few that the tools we call start
in turn.

usage: package_list_test.py SOURCE_DIR
"""

import os
import re
import shutil
import subprocess
import sys

# Programs our own code never names, started by the tools it calls.
CALLED_BY_TOOLS = {
    "file": "CPack's Debian generator, for each file it packages",
    "dpkg-shlibdeps": "CPack's Debian generator, for the Depends line",
    "objdump": "dpkg-shlibdeps",
    "ninja": "CMake, the presets' generator",
    "c++": "CMake, the compiler",
    "cpack": "the package target and tests/install",
    "ctest": "./run-tests",
    "apt-get": "scripts/packages.sh",
    "dpkg-query": "scripts/packages.sh",
}

PYTHON_CALL = re.compile(r'\b(?:run|Popen|check_output|check_call|call|_run)\(\s*\[\s*"([A-Za-z][\w.+-]*)"')
PYTHON_OUTPUT = re.compile(r'\boutput\(\s*"([A-Za-z][\w.+-]*)"')
PYTHON_TOOLS = re.compile(r"^TOOLS = \[([^\]]*)\]", re.MULTILINE)
CPP_EXEC = re.compile(r'\bexecl?p\(\s*"([A-Za-z][\w.+-]*)"')
CMAKE_COMMAND = re.compile(r"\bCOMMAND\s+([A-Za-z][\w.+-]*)")
CMAKE_FIND = re.compile(r"\bfind_program\(\s*\w+\s+(?:NAMES\s+)?([A-Za-z][\w.+-]*)")
SKIPPED_FOLDERS = {"build", ".git", "node_modules"}


def source_files(source):
    for folder, dirs, files in os.walk(source):
        dirs[:] = [d for d in dirs if d not in SKIPPED_FOLDERS]
        for name in files:
            yield os.path.join(folder, name)


def called_programs(source):
    """{program: the first file that calls it}"""
    programs = {}
    for path in source_files(source):
        name = os.path.basename(path)
        if name.endswith(".py"):
            patterns = (PYTHON_CALL, PYTHON_OUTPUT)
        elif name.endswith((".cpp", ".h")):
            patterns = (CPP_EXEC,)
        elif name == "CMakeLists.txt" or name.endswith(".cmake"):
            patterns = (CMAKE_COMMAND, CMAKE_FIND)
        else:
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        found = [m.group(1) for p in patterns for m in p.finditer(text)]
        for listed in PYTHON_TOOLS.findall(text) if name.endswith(".py") else []:
            found += re.findall(r'"([^"]+)"', listed)
        for program in found:
            programs.setdefault(program, os.path.relpath(path, source))
    for program, why in CALLED_BY_TOOLS.items():
        programs.setdefault(program, why)
    return programs


def listed_packages(source):
    script = os.path.join(source, "scripts", "packages.sh")
    shown = subprocess.run(["bash", "-c", 'source "$1"; printf "%s\\n" "${YOMIKA_PACKAGES[@]}"',
                            "bash", script], check=True, capture_output=True, text=True)
    return set(shown.stdout.split())


def checked_by_the_script(source):
    """{program: package} that scripts/packages.sh installs only when the program is missing."""
    with open(os.path.join(source, "scripts", "packages.sh"), encoding="utf-8") as f:
        text = f.read()
    return dict(re.findall(r"command -v (\S+) .*\|\| missing\+=\(([\w.+-]+)\)", text))


def installed_packages():
    """{package: (always there, [[alternative, ...], ...] of its Depends and Pre-Depends)} and
    {virtual name: {packages providing it}}, of what is installed."""
    shown = subprocess.run(
        ["dpkg-query", "-W", "-f",
         "${Package}\t${db:Status-Status}\t${Essential}\t${Priority}\t${Depends},${Pre-Depends}"
         "\t${Provides}\n"],
        check=True, capture_output=True, text=True).stdout
    packages, provided = {}, {}
    for line in shown.splitlines():
        package, status, essential, priority, depends, provides = line.split("\t")
        if status != "installed":
            continue
        groups = [[alternative.split()[0].split(":")[0] for alternative in group.split("|")]
                  for group in depends.split(",") if group.strip()]
        # Every Debian system has the essential and the required packages (debootstrap's
        # minbase installs exactly those).
        packages[package] = (essential == "yes" or priority == "required", groups)
        for name in provides.split(","):
            if name.strip():
                provided.setdefault(name.split()[0], set()).add(package)
    return packages, provided


def closure(roots, packages, provided):
    """The roots and everything they depend on, as installed."""
    seen, todo = set(), [r for r in roots if r in packages]
    while todo:
        package = todo.pop()
        if package in seen:
            continue
        seen.add(package)
        for group in packages[package][1]:
            for name in group:
                chosen = {name} if name in packages else provided.get(name, set()) & set(packages)
                if chosen:
                    todo.extend(chosen)
                    break
    return seen


def owner(program):
    """The package that installs the program here, or None."""
    found = shutil.which(program)
    places = [found, os.path.realpath(found)] if found else []
    places += [os.path.join(d, program) for d in ("/usr/bin", "/bin", "/usr/sbin", "/sbin")]
    for place in places:
        shown = subprocess.run(["dpkg", "-S", place], capture_output=True, text=True)
        if shown.returncode == 0:
            line = shown.stdout.splitlines()[0]
            if not line.startswith("diversion "):
                return line.split(":")[0].split(",")[0].strip()
    return None


def main():
    source = sys.argv[1]
    programs = called_programs(source)
    listed = listed_packages(source)
    packages, provided = installed_packages()
    missing_from_machine = sorted(p for p in listed if p not in packages)
    always = {p for p, (always_there, _) in packages.items() if always_there}
    covered = closure(listed | always, packages, provided)
    failures = []
    if missing_from_machine:
        failures.append(f"listed but not installed here: {missing_from_machine}")
    fallbacks = checked_by_the_script(source)
    for program, caller in sorted(programs.items()):
        if program in fallbacks:
            print(f"{program}: {fallbacks[program]} when missing")
            continue
        package = owner(program)
        if package is None:
            failures.append(f"{program} (called by {caller}) comes with no installed package")
        elif package not in covered:
            failures.append(f"{program} (called by {caller}) comes with {package}, which "
                            "scripts/packages.sh does not install")
        else:
            print(f"{program}: {package}")
    for message in failures:
        print("FAILED:", message)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
