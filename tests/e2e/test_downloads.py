"""Downloads: a file a page offers is saved in the downloads folder under a harmless
name, and never in place of a file that is already there; a failed one leaves nothing."""

import os
import threading
import unittest

import harness
from harness import row_centre, row_style

# (case, name the server suggests, file already in the downloads folder, name saved as)
DOWNLOAD_CASES = [
    ("new_name", "notes.txt", None, "notes.txt"),
    ("name_taken", "report.pdf", "report.pdf", "report (1).pdf"),
    ("hidden_name", ".hidden.txt", None, "hidden.txt"),
    ("folder_part", "../../escape.txt", None, "escape.txt"),
]



def setUpModule():
    harness.start_session()


def tearDownModule():
    harness.stop_session()


def all_files(root):
    found = set()
    for folder, _, files in os.walk(root):
        found.update(os.path.relpath(os.path.join(folder, name), root) for name in files)
    return found


def entries(folder):
    """Every name directly in `folder`, hidden ones included."""
    return sorted(os.listdir(folder))


class DownloadTest(harness.E2ETestCase):

    def downloads_folder(self):
        downloads = self.profile.home / "Downloads"
        (self.profile.config / "user-dirs.dirs").write_text('XDG_DOWNLOAD_DIR="$HOME/Downloads"\n')
        downloads.mkdir()
        return downloads

    def offer(self, links):
        """A home page with one link per (path, suggested name, body) row, in that order."""
        rows = []
        for row, (path, suggested, body) in enumerate(links):
            self.server.set_page(path, body, headers=[
                ("Content-Disposition", f'attachment; filename="{suggested}"')])
            rows.append(f'<a class="box" href="{path}" style="{row_style(row)}">{suggested}</a>')
        self.server.set_page(harness.HOME_PATH, harness.beacon_page("home", "".join(rows)))

    def test_downloads_are_saved_beside_what_is_there(self):
        downloads = self.profile.home / "Downloads"
        (self.profile.config / "user-dirs.dirs").write_text('XDG_DOWNLOAD_DIR="$HOME/Downloads"\n')
        downloads.mkdir()
        for _, _, existing, _ in DOWNLOAD_CASES:
            if existing:
                (downloads / existing).write_text("the user's own file\n")
        rows = []
        for row, (case, suggested, _, _) in enumerate(DOWNLOAD_CASES):
            path = f"/download/{case}"
            self.server.set_page(path, f"bytes of {case}\n", headers=[
                ("Content-Disposition", f'attachment; filename="{suggested}"')])
            rows.append(f'<a class="box" href="{path}" style="{row_style(row)}">{case}</a>')
        self.server.set_page(harness.HOME_PATH, harness.beacon_page("home", "".join(rows)))

        app = self.launch_loaded()
        before = all_files(self.profile.root)

        for row, (case, _, existing, saved) in enumerate(DOWNLOAD_CASES):
            with self.subTest(case):
                app.click(*row_centre(row))
                target = downloads / saved
                harness.wait_until(
                    lambda: target.is_file() and target.read_text() == f"bytes of {case}\n",
                    harness.LOAD_TIMEOUT, f"{target} to hold the download",
                    details=lambda: f"downloads: {sorted(os.listdir(downloads))}\n" + app.describe())
                if existing:
                    self.assertEqual((downloads / existing).read_text(), "the user's own file\n")

        new_files = all_files(self.profile.root) - before
        expected = {os.path.join("home", "Downloads", saved) for _, _, _, saved in DOWNLOAD_CASES}
        # The engine's own site data may change too; nothing else in the home folder may.
        self.assertEqual({f for f in new_files if f.startswith("home" + os.sep)}, expected)
        self.assertEqual(self.server.home_loads(), 1, "the home page stayed")
        self.assertEqual(app.all_visible_windows(), [app.window], "no second window")
        self.close_normally(app)

    def test_the_engines_partial_file_names_and_links_there_are_left_alone(self):
        downloads = self.downloads_folder()
        outside = self.profile.root / "outside.txt"
        outside.write_bytes(b"a file outside the downloads folder\n")
        old = {"a.txt.wkdownload": b"an older partial download\n",
               "a.txt.wkdownload~": b"an even older one\n"}
        for name, data in old.items():
            (downloads / name).write_bytes(data)
        link = downloads / "notes.txt.wkdownload"
        link.symlink_to(outside)
        self.offer([("/download/a", "a.txt", "bytes of a\n"),
                    ("/download/notes", "notes.txt", "bytes of notes\n")])

        app = self.launch_loaded()
        for row, name in enumerate(("a.txt", "notes.txt")):
            app.click(*row_centre(row))
            target = downloads / name
            harness.wait_until(
                lambda: target.is_file() and not target.is_symlink()
                and target.read_text() == f"bytes of {name[:-4]}\n",
                harness.LOAD_TIMEOUT, f"{target} to hold the download",
                details=lambda: f"downloads: {entries(downloads)}\n" + app.describe())

        expected = sorted([*old, link.name, "a.txt", "notes.txt"])
        harness.wait_until(lambda: entries(downloads) == expected, harness.LOAD_TIMEOUT,
                           "only the downloads beside the old files",
                           details=lambda: f"downloads: {entries(downloads)}")
        for name, data in old.items():
            self.assertEqual((downloads / name).read_bytes(), data, name)
        self.assertTrue(link.is_symlink())
        self.assertEqual(os.readlink(link), str(outside))
        self.assertEqual(outside.read_bytes(), b"a file outside the downloads folder\n")
        self.close_normally(app)

    def test_a_download_that_breaks_off_leaves_nothing(self):
        downloads = self.downloads_folder()
        # (case, whether the server resets the connection or closes it in order)
        cases = [("reset", True), ("closed", False)]
        self.offer([(f"/download/{case}", f"{case}.bin", "x" * (1 << 20)) for case, _ in cases])
        app = self.launch_loaded()

        def partial_on_disk():
            return any(os.lstat(os.path.join(folder, name)).st_size > 0
                       for folder, _, files in os.walk(downloads) for name in files)

        for row, (case, reset) in enumerate(cases):
            with self.subTest(case):
                release = threading.Event()
                self.addCleanup(release.set)
                self.server.cut_page(f"/download/{case}", 256 * 1024, release, reset=reset)
                app.click(*row_centre(row))
                harness.wait_until(partial_on_disk, harness.LOAD_TIMEOUT,
                                   "part of the download to be written",
                                   details=lambda: f"downloads: {entries(downloads)}\n"
                                                   + app.describe())
                release.set()

                def failure_lines():
                    return [line for line in app.stderr_text().splitlines()
                            if f"{case}.bin" in line]
                harness.wait_until(lambda: failure_lines() and not entries(downloads),
                                   harness.LOAD_TIMEOUT, "the failure reported and nothing left",
                                   details=lambda: f"downloads: {entries(downloads)}\n"
                                                   + app.describe())
                self.assertEqual(len(failure_lines()), 1, app.describe())
                self.assertTrue(failure_lines()[0].startswith("pellorin: "), failure_lines())
        self.assertEqual(self.server.home_loads(), 1, "the home page stayed")
        self.close_normally(app)

    def test_closing_during_a_download_leaves_nothing(self):
        downloads = self.downloads_folder()
        self.offer([("/download/slow", "slow.bin", "x" * (1 << 20))])
        release = threading.Event()
        self.addCleanup(release.set)
        self.server.cut_page("/download/slow", 256 * 1024, release)

        app = self.launch_loaded()
        app.click(300, 30)
        harness.wait_until(lambda: any(files for _, _, files in os.walk(downloads)),
                           harness.LOAD_TIMEOUT, "the download to start",
                           details=lambda: f"downloads: {entries(downloads)}\n" + app.describe())
        self.close_normally(app)
        self.assertEqual(entries(downloads), [])


if __name__ == "__main__":
    unittest.main()
