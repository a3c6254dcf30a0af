"""The main window: one window titled "Pellorin" whose whole content is the home page."""

import unittest

import harness
from harness import FIRST_RUN



def setUpModule():
    harness.start_session()


def tearDownModule():
    harness.stop_session()


class FirstRunTest(harness.E2ETestCase):
    def test_opens_one_centred_window_showing_the_home_page(self):
        for window_manager in (False, True):
            with self.subTest(window_manager=window_manager):
                self.use_window_manager(window_manager)
                self.server.reset()
                app = self.launch_loaded(self.new_profile())

                self.assertEqual(app.settled_geometry(), FIRST_RUN)
                self.assertEqual(app.all_visible_windows(), [app.window],
                                 "the program shows exactly one window")
                self.assertEqual(self.session.visible_windows(name="^Pellorin$"),
                                 [app.window])
                self.assertEqual(self.server.latest_size("home"),
                                 (FIRST_RUN.width, FIRST_RUN.height),
                                 "the page's viewport is the whole content area")
                self.assertEqual(self.server.home_loads(), 1)
                self.close_normally(app)


class WebViewFillsWindowTest(harness.E2ETestCase):
    window_manager = True

    def click_reaches_page(self, app, x, y):
        before = len(self.server.beacons("click", "home"))
        app.click(x, y)
        click = app.wait_beacon("click", "home", count=before + 1)
        self.assertEqual((int(click["x"]), int(click["y"])), (x, y))

    def test_page_covers_the_content_area_at_every_size(self):
        app = self.launch_loaded()
        # (requested content size, size the window and page must end at)
        sizes = [
            ((800, 500), (800, 500)),
            ((1500, 900), (1500, 900)),
            ((400, 200), (600, 300)),     # below both minimums
            ((1200, 250), (1200, 300)),   # below the minimum height only
            ((590, 800), (600, 800)),     # below the minimum width only
            ((600, 300), (600, 300)),     # exactly the minimum
        ]
        # Corners of the content area and the spot of the hidden tiny viewer: a click
        # there must reach the main page.
        for x, y in [(1, 1), (980, 40), (1018, 675), (1, 675)]:
            with self.subTest(click=(x, y), size=(1020, 677)):
                self.click_reaches_page(app, x, y)
        for requested, expected in sizes:
            with self.subTest(requested=requested):
                app.resize(*requested)
                app.wait_page_size("home", expected)
                geometry = app.settled_geometry()
                self.assertEqual((geometry.width, geometry.height), expected)
                self.assertEqual(self.server.latest_size("home"), expected)
                width, height = expected
                self.click_reaches_page(app, width - 2, height - 2)
        self.assertEqual(app.all_visible_windows(), [app.window])
        self.close_normally(app)


if __name__ == "__main__":
    unittest.main()
