"""Folders the program cannot use. A data folder that cannot be had: the window still opens
and shows the home page, with site data kept in memory only, and one line on standard error
names the folder. A preferences folder that cannot be written: one line for each geometry
file, with the reason, and the program still ends as usual."""

import errno
import os
import unittest
from pathlib import Path

import harness
from harness import beacon_page


def setUpModule():
    harness.start_session()


def tearDownModule():
    harness.stop_session()


COOKIE = "pellorin_e2e=kept"

# The system's reason at the end of the line, where it does not depend on the machine.
REASONS = {
    "plain file": os.strerror(errno.ENOTDIR),
    "data home a plain file": os.strerror(errno.ENOTDIR),
    "dangling link": os.strerror(errno.ENOENT),
    "parent not writable": os.strerror(errno.EACCES),
}


class OddDataFolderTest(harness.E2ETestCase):
    def prepare(self, profile, kind):
        """Puts the data folder in the state `kind`; gives (folder, extra env)."""
        folder = profile.data / "pellorin"
        if kind == "ordinary":
            return folder, {}
        if kind == "plain file":
            folder.write_text("not a folder\n")
            return folder, {}
        if kind == "dangling link":
            folder.symlink_to(profile.root / "nowhere" / "pellorin")
            return folder, {}
        if kind == "parent where no one may make folders":
            # sysfs refuses new folders even to the root user.
            return Path("/sys/pellorin"), {"XDG_DATA_HOME": "/sys"}
        if kind == "data home a plain file":
            home = profile.root / "data-home-file"
            home.write_text("not a folder\n")
            return home / "pellorin", {"XDG_DATA_HOME": str(home)}
        if kind == "parent not writable":
            parent = profile.root / "data-home"
            parent.mkdir(mode=0o500)
            return parent / "pellorin", {"XDG_DATA_HOME": str(parent)}
        raise ValueError(kind)

    def test_window_opens_with_site_data_in_memory_and_one_line_naming_the_folder(self):
        kinds = ["ordinary", "plain file", "dangling link", "parent where no one may make folders",
                 "data home a plain file"]
        # The root user may make a folder anywhere, whatever the parent's mode.
        if os.geteuid() != 0:
            kinds.append("parent not writable")
        for kind in kinds:
            with self.subTest(kind):
                self.server.reset()
                # The page sets a cookie; the beacon it then sends carries it back
                # when the engine keeps cookies, on disk or in memory.
                self.server.set_page(harness.HOME_PATH, beacon_page("home", "<p>home</p>"),
                                     headers=[("Set-Cookie", COOKIE + "; Path=/")])
                profile = self.new_profile()
                folder, env = self.prepare(profile, kind)
                before = folder.read_bytes() if kind == "plain file" else None

                app = self.launch(profile, env=env)
                app.wait_loaded("home")
                loaded = [r for r in self.server.requests() if r.path == "/beacon/loaded"]
                self.assertEqual(loaded[0].cookie, COOKIE, "cookies work during the run")

                self.close_normally(app)
                lines = [line for line in app.stderr_text().splitlines() if str(folder) in line]
                if kind == "ordinary":
                    self.assertEqual(lines, [], app.describe())
                    self.assertTrue(folder.is_dir())
                    continue
                self.assertEqual(len(lines), 1, app.describe())
                self.assertTrue(lines[0].startswith("pellorin: "), lines[0])
                self.assertIn("memory", lines[0])
                reason = REASONS.get(kind)
                if reason is not None:
                    self.assertTrue(lines[0].endswith(f"{folder}: {reason}"), lines[0])
                if kind == "plain file":
                    self.assertEqual(folder.read_bytes(), before, "the file is left as it was")
                if kind == "dangling link":
                    self.assertTrue(folder.is_symlink())
                    self.assertFalse(os.path.exists(folder), "nothing made through the link")


class CacheHomeIsAFileTest(harness.E2ETestCase):
    def test_window_opens_when_the_cache_home_is_a_plain_file(self):
        home = self.profile.root / "cache-home-file"
        home.write_text("not a folder\n")
        app = self.launch_loaded(env={"XDG_CACHE_HOME": str(home)})
        self.close_normally(app)
        self.assertEqual(home.read_text(), "not a folder\n", "the file is left as it was")


class UnwritablePreferencesFolderTest(harness.E2ETestCase):
    def test_each_geometry_file_that_cannot_be_saved_gets_one_line_with_the_reason(self):
        # sysfs lets no one make files in its folders, not even the root user.
        folder = Path("/sys/kernel")
        if not folder.is_dir():
            self.skipTest("no /sys/kernel here")
        app = self.launch_loaded(env={"XDG_CONFIG_HOME": str(folder)})
        self.close_normally(app)
        lines = [line for line in app.stderr_text().splitlines() if line.startswith("pellorin: ")]
        self.assertEqual(len(lines), 4, app.describe())
        refusals = {os.strerror(e) for e in (errno.EACCES, errno.EPERM, errno.EROFS)}
        for key, line in zip(harness.GEOMETRY_KEYS, lines):
            start = f"pellorin: cannot save {folder}/{harness.FILE_NAME_PREFIX}-{key}.txt: "
            self.assertTrue(line.startswith(start), line)
            self.assertIn(line[len(start):], refusals, "the system's reason ends the line")

if __name__ == "__main__":
    unittest.main()
