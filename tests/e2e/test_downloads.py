"""Downloads: a file a page offers is saved in the downloads folder under a harmless
name, and never in place of a file that is already there."""

import os
import unittest

import harness

# (case, name the server suggests, file already in the downloads folder, name saved as)
DOWNLOAD_CASES = [
    ("new_name", "notes.txt", None, "notes.txt"),
    ("name_taken", "report.pdf", "report.pdf", "report (1).pdf"),
    ("hidden_name", ".hidden.txt", None, "hidden.txt"),
    ("folder_part", "../../escape.txt", None, "escape.txt"),
]

ROW_HEIGHT = 45


def row_style(row):
    return f"left:10px;top:{10 + row * ROW_HEIGHT}px;width:600px;height:40px"


def setUpModule():
    harness.start_session()


def tearDownModule():
    harness.stop_session()


def all_files(root):
    found = set()
    for folder, _, files in os.walk(root):
        found.update(os.path.relpath(os.path.join(folder, name), root) for name in files)
    return found


class DownloadTest(harness.E2ETestCase):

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
                app.click(300, 30 + row * ROW_HEIGHT)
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


if __name__ == "__main__":
    unittest.main()
