"""Desktops smaller than the window's layout, and pages that go full screen.

On a 1024x600 netbook and on a 1920x1080 screen at scale 2 (960x540 logical pixels) the
page fills the window that the desktop holds, at open and after a user's resize; and a
page that puts the window in full screen does not cost the user the window's geometry.
Each class runs on its own X server, sized for it.
"""

import re
import signal

import harness
from harness import Geometry

# The test page's background: a colour that neither GTK's grey nor the engine's
# white could be taken for.
PAGE_COLOUR = (0x20, 0xA0, 0x60)
PAGE_STYLE = "<style>html,body{background:#%02x%02x%02x;width:100%%;height:100%%}</style>" % PAGE_COLOUR

FULL_SCREEN_BUTTON = (
    "<button id='go' style='position:absolute;left:20px;top:20px;width:200px;height:60px'"
    " onclick='document.documentElement.requestFullscreen()'>full screen</button>")

PIXEL = re.compile(r"#([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})")


class ScreenSession:
    """A class's own X server, replacing any other for the class's tests."""

    screen = (1024, 600)

    @classmethod
    def setUpClass(cls):
        harness.stop_session()
        harness.start_session(screen=cls.screen)

    @classmethod
    def tearDownClass(cls):
        harness.stop_session()


class PageFillsTheWindow:
    """Checks shared by the small and the scaled desktop."""

    scale = 1  # device pixels per logical pixel
    env = None

    def setUp(self):
        super().setUp()
        self.server.set_page(harness.HOME_PATH, harness.beacon_page("home", "", head=PAGE_STYLE))

    def content(self, app):
        """(x, y, width, height) of the content area in device pixels."""
        return self.session.content_geometry(app.window)

    def pixel(self, app, x, y):
        """The colour at (x, y) of a screenshot of the window, in device pixels."""
        shot = self.tmp + "/shot.png"
        self.session.tool(["import", "-window", str(app.window), "png:" + shot])
        out = self.session.tool(["convert", shot, "-crop", f"1x1+{x}+{y}", "+repage",
                                 "-depth", "8", "txt:-"]).stdout
        match = PIXEL.search(out)
        self.assertIsNotNone(match, out)
        return tuple(int(v, 16) for v in match.groups())

    def assert_page_fills(self, app, logical_size):
        """The window has `logical_size`, the page reports it, the content lies on the
        screen and its bottom-right corner shows the page."""
        width, height = logical_size
        harness.wait_until(lambda: self.content(app)[2:] == (width * self.scale, height * self.scale),
                           harness.WINDOW_TIMEOUT, f"the window to be {logical_size}",
                           details=lambda: f"content: {self.content(app)}\n" + app.describe())
        app.wait_page_size("home", logical_size)
        x, y, w, h = self.content(app)
        self.assertTrue(0 <= x and 0 <= y and x + w <= self.session.screen[0]
                        and y + h <= self.session.screen[1],
                        f"content {(x, y, w, h)} off the {self.session.screen} screen")
        corner = (w - 3, h - 3)
        harness.wait_until(lambda: self.pixel(app, *corner) == PAGE_COLOUR, harness.LOAD_TIMEOUT,
                           f"the page's colour at {corner} of the window",
                           details=lambda: f"pixel: {self.pixel(app, *corner)}\n" + app.describe())

    def check_open_and_resize(self, at_open):
        app = self.launch(env=self.env)
        app.wait_loaded("home")
        self.assert_page_fills(app, at_open)
        app.resize(700 * self.scale, 400 * self.scale)  # the user's resize
        self.assert_page_fills(app, (700, 400))
        self.close_normally(app)


class NetbookTest(ScreenSession, PageFillsTheWindow, harness.E2ETestCase):
    screen = (1024, 600)

    def test_page_fills_the_window_held_to_the_screen(self):
        # The first run asks for 1020 x 677; the desktop holds the height to 600.
        self.check_open_and_resize((1020, 600))


class ScaledLaptopTest(ScreenSession, PageFillsTheWindow, harness.E2ETestCase):
    screen = (1920, 1080)
    scale = 2
    env = {"GDK_SCALE": "2"}

    def test_page_fills_the_window_held_to_the_logical_screen(self):
        self.check_open_and_resize((960, 540))


class FullScreenTest(ScreenSession, harness.E2ETestCase):
    screen = (harness.SCREEN_WIDTH, harness.SCREEN_HEIGHT)
    window_manager = True  # full screen is the window manager's to grant

    def test_closing_in_full_screen_saves_the_geometry_from_before(self):
        ends = {"close button": lambda app: app.request_close(),
                "termination signal": lambda app: app.send_signal(signal.SIGTERM)}
        for name, end in ends.items():
            with self.subTest(name):
                self.server.reset()
                self.server.set_page(harness.HOME_PATH,
                                     harness.beacon_page("home", FULL_SCREEN_BUTTON))
                profile = self.new_profile()
                profile.write_geometry(Geometry(left=40, top=30, width=700, height=400))
                app = self.launch_loaded(profile)
                before = app.settled_geometry()
                self.assertEqual((before.width, before.height), (700, 400))

                app.click(100, 50)  # a real click: the page may ask for full screen
                app.wait_page_size("home", self.screen)
                harness.wait_until(lambda: self.session.content_geometry(app.window)
                                   == (0, 0, *self.screen),
                                   harness.WINDOW_TIMEOUT, "the window to cover the screen",
                                   details=app.describe)

                end(app)
                self.assertEqual(app.wait_exit(), 0, app.describe())
                self.assertEqual(profile.saved_geometry(), before)
