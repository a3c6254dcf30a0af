"""The window's place and size: saved to four files on close, restored at the next start."""

import os
import signal
import time
import unittest

import harness
from harness import FIRST_RUN, SCREEN_HEIGHT, SCREEN_WIDTH, Geometry



def setUpModule():
    harness.start_session()


def tearDownModule():
    harness.stop_session()


class GeometryTest(harness.E2ETestCase):
    def run_once(self, profile=None, close=None):
        """Starts the program, waits for the home page, returns (app, geometry shown);
        `close` (a callable taking the app) then ends the run."""
        app = self.launch_loaded(profile)
        geometry = app.settled_geometry()
        if close is not None:
            close(app)
        return app, geometry

    def assert_saved(self, profile, geometry):
        """The four files hold exactly the geometry's decimal text, and nothing else was
        left in the folder."""
        expected = {"top": geometry.top, "left": geometry.left,
                    "height": geometry.height, "width": geometry.width}
        self.assertEqual(profile.geometry_texts(),
                         {k: str(v).encode() for k, v in expected.items()})
        names = {f"{harness.FILE_NAME_PREFIX}-{k}.txt" for k in harness.GEOMETRY_KEYS}
        self.assertEqual(set(os.listdir(profile.config)) - {"mimeapps.list"}, names,
                         "only the four files, no half-written leftovers")

    def test_first_run_is_centred_and_saved_as_plain_decimals(self):
        for window_manager in (False, True):
            with self.subTest(window_manager=window_manager):
                self.use_window_manager(window_manager)
                self.server.reset()
                profile = self.new_profile()
                _, shown = self.run_once(profile, self.close_normally)
                self.assertEqual(shown, FIRST_RUN)
                self.assert_saved(profile, FIRST_RUN)

    def test_saved_geometry_is_restored_and_saved_back_unchanged(self):
        cases = {
            "partly_above_and_left_of_the_screen": Geometry(-100, -20, 800, 500),
            "partly_below_and_right_of_the_screen": Geometry(1700, 900, 640, 360),
            "ordinary": Geometry(300, 150, 1200, 700),
            "minimum_size": Geometry(0, 0, 600, 300),
            "screen_sized": Geometry(0, 0, 1920, 1080),
        }
        for name, geometry in cases.items():
            with self.subTest(name):
                profile = self.new_profile()
                profile.write_geometry(geometry)
                _, shown = self.run_once(profile, self.close_normally)
                self.assertEqual(shown, geometry)
                self.assert_saved(profile, geometry)

    def test_a_saved_size_larger_than_the_screen_is_held_to_it(self):
        profile = self.new_profile()
        profile.write_geometry(Geometry(10, 20, 2500, 1500))
        _, shown = self.run_once(profile, self.close_normally)
        self.assertEqual(shown, Geometry(10, 20, SCREEN_WIDTH, SCREEN_HEIGHT))
        self.assert_saved(profile, shown)

    def test_longer_file_contents_are_replaced_whole(self):
        profile = self.new_profile()
        profile.write_geometry_files(top="0000000120", left="0340.000",
                                     height="000000000450.0", width="0000000000700")
        inodes = {k: profile.geometry_file(k).stat().st_ino for k in harness.GEOMETRY_KEYS}
        _, shown = self.run_once(profile, self.close_normally)
        expected = Geometry(left=340, top=120, width=700, height=450)
        self.assertEqual(shown, expected)
        self.assert_saved(profile, expected)
        replaced = {k: profile.geometry_file(k).stat().st_ino != inodes[k]
                    for k in harness.GEOMETRY_KEYS}
        self.assertEqual(replaced, dict.fromkeys(harness.GEOMETRY_KEYS, True),
                         "each file is replaced by a new one, never rewritten in place")

    def test_moved_and_resized_window_is_saved_on_close(self):
        # (how the window is closed, where it is moved to)
        cases = [
            ("close_request", Geometry(123, 45, 876, 543)),
            ("SIGTERM", Geometry(7, 8, 900, 600)),
            ("SIGINT", Geometry(1000, 500, 640, 480)),
            ("SIGHUP", Geometry(-50, 300, 700, 350)),
        ]
        for how, target in cases:
            with self.subTest(how):
                self.use_window_manager(how == "close_request")
                self.server.reset()
                profile = self.new_profile()
                app, _ = self.run_once(profile)
                app.move(target.left, target.top)
                app.resize(target.width, target.height)
                app.wait_page_size("home", (target.width, target.height))
                self.assertEqual(app.settled_geometry(), target)
                if how == "close_request":
                    app.request_close()
                else:
                    app.send_signal(getattr(signal, how))
                self.assertEqual(app.wait_exit(), 0, app.describe())
                self.assert_saved(profile, target)

    def test_runs_under_a_window_manager_do_not_drift(self):
        self.use_window_manager(True)
        profile = self.new_profile()
        _, first = self.run_once(profile, self.close_normally)
        saved = profile.geometry_texts()
        self.assertEqual(profile.saved_geometry(), first)
        for run in (2, 3):
            with self.subTest(run=run):
                self.server.reset()
                _, shown = self.run_once(profile, self.close_normally)
                self.assertEqual(shown, first)
                self.assertEqual(profile.geometry_texts(), saved)

    def test_unusable_file_contents_still_give_a_usable_window(self):
        # (name, the files' texts, the (left, top, width, height) expected; None where only
        # "on screen, within the limits" is defined)
        def same(text):
            return dict.fromkeys(harness.GEOMETRY_KEYS, text)

        def position_and_size(position_text, size_text):
            return {"top": position_text, "left": position_text,
                    "height": size_text, "width": size_text}

        cases = [
            ("empty", same(""), (0, 0, 600, 300)),
            ("letters", same("abc"), (0, 0, 600, 300)),
            ("blanks_and_line_end", same("  700\n"), (700, 700, 700, 700)),
            ("windows_line_end", same("650\r\n"), (650, 650, 650, 650)),
            ("fraction", same("500.7"), (500, 500, 600, 500)),
            ("exponent", same("6.5e2"), (650, 650, 650, 650)),
            ("number_then_letters", same("12abc"), (12, 12, 600, 300)),
            ("hex", same("0x200"), (0, 0, 600, 300)),
            ("nan", same("nan"), (0, 0, 600, 300)),
            ("inf", same("inf"), (0, 0, 600, 300)),
            # Positions far off every screen come back onto it.
            ("huge_position", position_and_size("99999999999", "800"), (None, None, 800, 800)),
            ("negative_huge_position", position_and_size("-99999999999", "800"),
             (None, None, 800, 800)),
            ("overflowing_exponent", position_and_size("1e400", "-1e400"),
             (None, None, 600, 300)),
            ("negative_huge_size", position_and_size("40", "-99999999999"), (40, 40, 600, 300)),
            # No larger than the screen: a window the display cannot draw would be lost.
            ("huge_size", position_and_size("10", "99999999999"), (10, 10, 1920, 1080)),
            # A missing file other than the top one keeps what the window had.
            ("left_missing", {"top": "100", "height": "500", "width": "800"},
             (None, 100, 800, 500)),
            ("only_top", {"top": "100"}, (None, 100, None, None)),
        ]
        for name, files, expected in cases:
            with self.subTest(name, files=files):
                self.server.reset()
                profile = self.new_profile()
                profile.write_geometry_files(**files)
                app, shown = self.run_once(profile)
                time.sleep(0.3)  # let a second load of the home page, if any, arrive
                self.close_normally(app)

                self.assertEqual(self.server.home_loads(), 1, "home page loads")
                self.assert_on_screen(shown)
                self.assert_size_within_limits(shown)
                for field, value in zip(Geometry._fields, expected):
                    if value is not None:
                        self.assertEqual(getattr(shown, field), value, field)
                self.assert_saved(profile, shown)

    def test_preferences_folder_that_is_a_plain_file(self):
        profile = self.new_profile(config_is_plain_file=True)
        before = profile.config.read_bytes()
        app, shown = self.run_once(profile)
        time.sleep(0.3)  # let a second load of the home page, if any, arrive
        self.close_normally(app)
        self.assertEqual(shown, FIRST_RUN)
        self.assertEqual(self.server.home_loads(), 1)
        self.assertTrue(profile.config.is_file())
        self.assertEqual(profile.config.read_bytes(), before, "the file is left as it was")


if __name__ == "__main__":
    unittest.main()
