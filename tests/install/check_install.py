#!/usr/bin/env python3
"""Installs a build folder into a temporary prefix and checks what lands there.

usage: check_install.py <build folder> <the product binary as built>

Exactly the product binary, its desktop entry and its icon are installed: the
binary executable and the one that was built (not a test build of it), the entry
valid for desktop-file-validate, the icon a well-formed SVG image.
"""
import filecmp
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

BINARY = "bin/pellorin"
DESKTOP_ENTRY = "share/applications/pellorin.desktop"
ICON = "share/icons/hicolor/scalable/apps/pellorin.svg"


def installed_files(prefix):
    found = set()
    for folder, _, files in os.walk(prefix):
        for name in files:
            found.add(os.path.relpath(os.path.join(folder, name), prefix))
    return found


def desktop_entry_keys(path):
    keys = {}
    with open(path, encoding="utf-8") as entry:
        for line in entry:
            if "=" in line and not line.startswith("#"):
                key, value = line.rstrip("\n").split("=", 1)
                keys[key] = value
    return keys


def main(build_folder, built_binary):
    failures = []
    with tempfile.TemporaryDirectory(prefix="pellorin-install-") as prefix:
        subprocess.run(["cmake", "--install", build_folder, "--prefix", prefix], check=True,
                       stdin=subprocess.DEVNULL)

        found = installed_files(prefix)
        expected = {BINARY, DESKTOP_ENTRY, ICON}
        if found != expected:
            failures.append(f"installed {sorted(found)}, expected {sorted(expected)}")

        binary = os.path.join(prefix, BINARY)
        if not os.access(binary, os.X_OK):
            failures.append(f"{BINARY} is not executable")
        elif not filecmp.cmp(binary, built_binary, shallow=False):
            failures.append(f"{BINARY} is not the product binary {built_binary}")

        entry = os.path.join(prefix, DESKTOP_ENTRY)
        if os.path.exists(entry):
            check = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
            if check.returncode != 0 or check.stdout.strip():
                failures.append(f"desktop-file-validate: {check.stdout}{check.stderr}")
            keys = desktop_entry_keys(entry)
            for key, value in {"Type": "Application", "Name": "Pellorin", "Exec": "pellorin",
                               "Icon": "pellorin"}.items():
                if keys.get(key) != value:
                    failures.append(f"{DESKTOP_ENTRY}: {key}={keys.get(key)}, expected {value}")

        icon = os.path.join(prefix, ICON)
        if os.path.exists(icon):
            try:
                root = ElementTree.parse(icon).getroot()
                if root.tag != "{http://www.w3.org/2000/svg}svg":
                    failures.append(f"{ICON} is no SVG image (root element {root.tag})")
            except ElementTree.ParseError as error:
                failures.append(f"{ICON} is not well-formed: {error}")

    for failure in failures:
        print(f"FAIL: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
