"""On Wayland (a headless weston): the window opens and shows the page, its size goes
through the files and back, and its position, which is not the program's there, is saved
as the 0 that the window reports."""

import os
import shutil
import signal
import subprocess
import tempfile
import unittest
from pathlib import Path

import harness
from harness import FIRST_RUN, Geometry

# The compositor's output matches the X sessions' screen, so the first run's size is the same.
OUTPUT_WIDTH, OUTPUT_HEIGHT = harness.SCREEN_WIDTH, harness.SCREEN_HEIGHT

# The page also says when it is shown: only a mapped window makes it visible.
VISIBILITY_SCRIPT = """<script>
function pellorinVisible() {
  if (document.visibilityState === 'visible') pellorinBeacon('visible');
}
document.addEventListener('visibilitychange', pellorinVisible);
window.addEventListener('load', pellorinVisible);
</script>"""

_weston = None


class Weston:
    """A headless weston with its own runtime folder (0700), as a Wayland session has."""

    def __init__(self, root):
        self.runtime = Path(tempfile.mkdtemp(prefix="wayland-", dir=root))  # mode 0700
        self.socket = f"pellorin-e2e-{os.getpid()}"
        self._log = open(self.runtime.parent / "weston.log", "wb")
        self._proc = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", f"--socket={self.socket}",
             f"--width={OUTPUT_WIDTH}", f"--height={OUTPUT_HEIGHT}", "--no-config", "--idle-time=0"],
            env={"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
                 "XDG_RUNTIME_DIR": str(self.runtime)},
            stdin=subprocess.DEVNULL, stdout=self._log, stderr=self._log, start_new_session=True)
        try:
            harness.wait_until(lambda: self._proc.poll() is not None
                               or (self.runtime / self.socket).exists(),
                               harness.TOOL_TIMEOUT, "weston's socket")
            if self._proc.poll() is not None:
                raise RuntimeError("weston exited: "
                                   + (self.runtime.parent / "weston.log").read_text())
        except BaseException:
            self.close()
            raise

    def program_env(self):
        """The program on this compositor only: no X display to fall back to."""
        return {"GDK_BACKEND": "wayland", "WAYLAND_DISPLAY": self.socket,
                "XDG_RUNTIME_DIR": str(self.runtime), "DISPLAY": None}

    def close(self):
        harness._end_process(self._proc)
        try:
            os.killpg(self._proc.pid, signal.SIGKILL)  # its shell helpers
        except (ProcessLookupError, PermissionError):
            pass
        self._log.close()


def setUpModule():
    global _weston
    if shutil.which("weston") is None:
        raise unittest.SkipTest("weston is not installed (Debian package weston): "
                                "the Wayland tests need its headless backend")
    session = harness.start_session()
    try:
        _weston = Weston(session.root)
    except BaseException:
        harness.stop_session()
        raise


def tearDownModule():
    global _weston
    if _weston is not None:
        _weston.close()
        _weston = None
    harness.stop_session()


class WaylandTest(harness.E2ETestCase):
    def setUp(self):
        super().setUp()
        self.serve_home()

    def serve_home(self):
        self.server.reset()
        self.server.set_page(harness.HOME_PATH,
                             harness.beacon_page("home", "<p>on Wayland</p>", VISIBILITY_SCRIPT))

    def launch_shown(self, profile=None):
        """Starts the program on weston and waits until the page is loaded and shown."""
        app = self.launch(profile, env=_weston.program_env())
        app.wait_beacon("loaded", "home")
        app.wait_beacon("visible", "home")
        return app

    def close_with_sigterm(self, app):
        app.send_signal(signal.SIGTERM)
        self.assertEqual(app.wait_exit(), 0, "pellorin's exit status\n" + app.describe())

    def test_size_round_trips_and_the_position_is_saved_as_zero(self):
        # stored geometry (None: no files) -> the content size the window opens at
        cases = {
            "first_run": (None, (FIRST_RUN.width, FIRST_RUN.height)),
            "saved_geometry": (Geometry(left=345, top=123, width=900, height=560), (900, 560)),
        }
        for name, (stored, size) in cases.items():
            with self.subTest(name):
                self.serve_home()
                profile = self.new_profile()
                if stored is not None:
                    profile.write_geometry(stored)
                app = self.launch_shown(profile)
                app.wait_page_size("home", size)
                self.close_with_sigterm(app)
                self.assertEqual(profile.saved_geometry(), Geometry(0, 0, *size))

    def test_a_second_launch_hands_over_to_the_running_one(self):
        first = self.launch_shown()
        second = self.launch(env=_weston.program_env())
        self.assertEqual(second.wait_exit(timeout=5.0), 0, second.describe())
        self.assertEqual(self.server.home_loads(), 1, "the second launch loaded nothing")
        self.assertIsNone(first.proc.poll(), "the running one goes on")
        self.close_with_sigterm(first)


if __name__ == "__main__":
    unittest.main()
