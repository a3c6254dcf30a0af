"""One running instance per user: a second launch brings the running window to the front
and ends with status 0, opening nothing and writing nothing; without a session bus each
launch runs alone."""

import os
import re
import shutil
import signal
import subprocess
import unittest

import harness
from harness import Geometry

# A second launch hands over and ends at once; this bounds a slow machine.
SECOND_LAUNCH_TIMEOUT = 5.0

# Where the first window is moved, so that its saved files tell it apart from a fresh one.
MOVED = Geometry(left=260, top=140, width=900, height=560)

# Another program's window (xmessage has no _NET_WM_PID: it is found by its title).
COVER_TITLE = "pellorin-e2e-cover"


def setUpModule():
    harness.start_session(window_manager=True)


def tearDownModule():
    harness.stop_session()


def profile_files(profile):
    """Every file and folder in the profile, but the harness's own output files."""
    found = set()
    for folder, dirs, files in os.walk(profile.root):
        for name in dirs + files:
            path = os.path.relpath(os.path.join(folder, name), profile.root)
            if not re.fullmatch(r"std(out|err)-\d+\.txt", path):
                found.add(path)
    return found


class SecondLaunchTest(harness.E2ETestCase):
    window_manager = True

    def launch_second(self, profile=None):
        """A launch that must hand over: it ends with 0 in time and says nothing."""
        second = self.launch(profile)
        code = second.wait_exit(timeout=SECOND_LAUNCH_TIMEOUT)
        self.assertEqual(code, 0, "the second launch's exit status\n" + second.describe())
        self.assertEqual(second.stderr_text(), "", "the second launch says nothing")
        return second

    def pellorin_windows(self):
        return self.session.visible_windows(name=f"^{harness.WINDOW_TITLE}$")

    def root_property(self, name):
        return self.session.tool(["xprop", "-root", name]).stdout

    def active_window(self):
        match = re.search(r"window id # (0x[0-9a-f]+)", self.root_property("_NET_ACTIVE_WINDOW"))
        return int(match.group(1), 16) if match else None

    def topmost_window(self):
        ids = re.findall(r"0x[0-9a-f]+", self.root_property("_NET_CLIENT_LIST_STACKING"))
        return int(ids[-1], 16) if ids else None

    def in_front(self, window):
        return self.active_window() == window and self.topmost_window() == window

    def cover_with_another_window(self, first):
        """Another program's window over the first one, with the focus."""
        x, y, width, height = self.session.content_geometry(first.window)
        other = subprocess.Popen(
            ["xmessage", "-title", COVER_TITLE, "-geometry",
             f"{width + 40}x{height + 40}+{x - 20}+{y - 20}", "covering the first window"],
            env=self.session.tool_env(), stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(harness._end_process, other)
        cover = harness.wait_until(
            lambda: self.session.visible_windows(name=f"^{COVER_TITLE}$"),
            harness.WINDOW_TIMEOUT, "the covering window")[0]
        harness.wait_until(lambda: self.in_front(cover), harness.WINDOW_TIMEOUT,
                           "the covering window to take the focus")
        # The user works there: the window manager refuses the focus to a request
        # older than this input.
        first.xdotool("mousemove", "--window", cover, 5, 5, "click", "1")

    def minimise(self, first):
        first.xdotool("windowminimize", first.window)
        harness.wait_until(lambda: not first.windows(), harness.WINDOW_TIMEOUT,
                           "the first window to be minimised")

    def assert_second_launch_brings_first_to_front(self, hide):
        first = self.launch_loaded()
        hide(first)

        self.launch_second(self.profile)

        harness.wait_until(lambda: first.windows() == [first.window]
                           and self.in_front(first.window), harness.WINDOW_TIMEOUT,
                           "the first window to come to the front", details=first.describe)
        self.assertEqual(self.pellorin_windows(), [first.window])
        self.assertEqual(self.server.home_loads(), 1, "the page was not loaded again")
        self.close_normally(first)

    def test_second_launch_raises_the_window_from_behind_another(self):
        self.assert_second_launch_brings_first_to_front(self.cover_with_another_window)

    def test_second_launch_restores_the_minimised_window(self):
        self.assert_second_launch_brings_first_to_front(self.minimise)

    def test_second_launch_opens_nothing_and_writes_nothing(self):
        first = self.launch_loaded()
        first.move(MOVED.left, MOVED.top)
        first.resize(MOVED.width, MOVED.height)
        self.assertEqual(first.settled_geometry(), MOVED)
        config_before = sorted(os.listdir(self.profile.config))

        # The same user in the same folders, as a second click on the launcher.
        self.launch_second(self.profile)
        self.assertEqual(self.pellorin_windows(), [first.window], "still exactly one window")
        self.assertEqual(sorted(os.listdir(self.profile.config)), config_before,
                         "no geometry file written")

        # On its own folders, nothing appears in them at all: no data or cache folder,
        # no settings, nothing in the runtime folder.
        other = self.new_profile()
        before = profile_files(other)
        self.launch_second(other)
        self.assertEqual(profile_files(other), before)
        self.assertEqual(self.server.home_loads(), 1, "the page was not loaded again")

        self.assertEqual(first.geometry(), MOVED, "the first window was left where it was")
        self.close_normally(first)
        self.assertEqual(self.profile.saved_geometry(), MOVED,
                         "the first window's geometry is what was saved")

    def test_a_launch_after_the_running_one_ended_runs_anew(self):
        first = self.launch_loaded()
        first.stop()  # as the harness ends any run: SIGTERM, then the process group
        again = self.launch_loaded()
        self.assertEqual(again.windows(), [again.window])
        self.close_normally(again)


class WithoutSessionBusTest(harness.E2ETestCase):
    def test_each_launch_runs_alone(self):
        nowhere = os.path.join(self.session.root, "no-bus-here")
        cases = {
            # The bus this user's session had is gone.
            "address_pointing_nowhere": {"DBUS_SESSION_BUS_ADDRESS": f"unix:path={nowhere}"},
            # A session that never had one (no address, no bus in the runtime folder).
            "no_address": {"DBUS_SESSION_BUS_ADDRESS": None},
        }
        for name, env in cases.items():
            with self.subTest(name):
                if name == "no_address" and shutil.which("dbus-launch"):
                    self.skipTest("dbus-launch is installed: GLib would start a bus for the "
                                  "display, which is a session bus")
                self.server.reset()
                profile = self.new_profile()
                first = self.launch_loaded(profile, env=env)
                second = self.launch(profile, env=env)
                second.wait_window()
                second.wait_beacon("loaded", "home", count=2)
                self.assertEqual(first.windows(), [first.window])
                self.assertEqual(second.windows(), [second.window])
                self.assertEqual(self.server.home_loads(), 2)
                for app in (first, second):
                    self.assertNotIn("running instance", app.stderr_text())
                # One after the other: saving at the same moment is not what is tested.
                for app in (second, first):
                    app.send_signal(signal.SIGTERM)
                    self.assertEqual(app.wait_exit(), 0, app.describe())


if __name__ == "__main__":
    unittest.main()
