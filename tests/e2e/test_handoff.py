"""Links and pop-ups: new windows go to the default browser, plain links stay inside,
and site data lasts from one run to the next."""

import html
import unittest

import harness
from harness import BARRIER, BARRIER_CENTRE, BARRIER_URL, row_centre, row_style

AWAY = harness.ORIGIN + "/away/"

# How a page asks for a new window; {url} is the address asked for.
REQUESTS = {
    "target_blank": '<a class="box" target="_blank" href="{url}" style="{style}">{name}</a>',
    "window_open": '<div class="box" data-url="{url}" style="{style}"'
                   ' onclick="window.open(this.dataset.url)">{name}</div>',
    "open_then_locate": '<div class="box" data-url="{url}" style="{style}"'
                        ' onclick="var w = window.open(); w.location = this.dataset.url">'
                        '{name}</div>',
}

# (name, how it is asked for, URL, handed on to the default browser)
NEW_WINDOW_CASES = [
    ("target_blank_http", "target_blank", AWAY + "blank?from=link", True),
    ("window_open_http", "window_open", AWAY + "opened?from=script", True),
    ("open_then_set_location", "open_then_locate", AWAY + "located", True),
    ("target_blank_https", "target_blank", "https://example.invalid/secure?q=1&r=2", True),
    ("target_blank_mailto", "target_blank", "mailto:someone@example.invalid?subject=Hi", True),
    ("target_blank_file", "target_blank", "file:///etc/hostname", False),
    ("target_blank_smb", "target_blank", "smb://fileserver.invalid/share/doc.txt", False),
    ("window_open_custom_scheme", "window_open", "pellorin-e2e-scheme:some/thing", False),
]



def request_markup(kind, url, style, name):
    return REQUESTS[kind].format(url=html.escape(url, quote=True), style=style, name=name)


def setUpModule():
    harness.start_session(window_manager=True)


def tearDownModule():
    harness.stop_session()


class HandOffTest(harness.E2ETestCase):
    window_manager = True

    def test_new_window_requests_go_to_the_default_browser(self):
        rows = [request_markup(kind, url, row_style(i), name)
                for i, (name, kind, url, _) in enumerate(NEW_WINDOW_CASES)]
        self.server.set_page(harness.HOME_PATH, harness.beacon_page(
            "home", "".join(rows) + BARRIER))
        app = self.launch_loaded()

        expected = []
        for row, (name, kind, url, handed_on) in enumerate(NEW_WINDOW_CASES):
            with self.subTest(name):
                stderr_before = len(app.stderr_text())
                expected += self.assert_click_hands_on(app, row_centre(row), url if handed_on else None)
                scheme = url.split(":", 1)[0]
                if not handed_on and scheme != "file":
                    # The engine itself may keep a web page from asking for file: URLs;
                    # any other scheme reaches the program, which says why it refuses.
                    def refusals():
                        new_text = app.stderr_text()[stderr_before:]
                        return [line for line in new_text.splitlines()
                                if scheme in line.lower()]
                    harness.wait_until(refusals, harness.HANDOFF_TIMEOUT,
                                       f"a line on stderr refusing {url}",
                                       details=app.describe)
                    self.assertEqual(len(refusals()), 1, refusals())

        self.assertEqual(self.profile.handed_off(), expected,
                         "the default browser got exactly these URLs, in order")
        fetched_away = [p for p in self.server.paths() if p.startswith("/away/")]
        self.assertEqual(fetched_away, [], "handed-off pages must not be fetched by Pellorin")
        self.assertEqual(app.all_visible_windows(), [app.window], "no second window")
        self.assertEqual(self.session.visible_windows(name="^Pellorin$"), [app.window])
        self.assertEqual(self.server.home_loads(), 1, "the home page stayed")
        self.close_normally(app)

    def test_plain_link_loads_inside_the_window(self):
        self.server.set_page(harness.HOME_PATH, harness.beacon_page(
            "home", f'<a class="box" href="/inside" style="{row_style(0)}">inside</a>'))
        self.server.set_page("/inside", harness.beacon_page("inside", BARRIER))
        app = self.launch_loaded()

        app.click(*row_centre(0))
        loaded = app.wait_beacon("loaded", "inside")
        geometry = app.geometry()
        self.assertEqual((int(loaded["w"]), int(loaded["h"])),
                         (geometry.width, geometry.height))
        self.assertEqual(self.server.count("/inside"), 1)
        # Nothing went to the browser before the barrier's own URL.
        self.click_and_wait(app, BARRIER_CENTRE, page="inside")
        self.assertEqual(self.wait_handed_off(app, 1), [BARRIER_URL])
        self.assertEqual(app.windows(), [app.window], "same window, same title")
        self.assertEqual(app.all_visible_windows(), [app.window])
        self.close_normally(app)

    def test_cookie_from_one_run_is_sent_in_the_next(self):
        cookie = "pellorin_e2e=from-first-run"
        self.server.set_page(harness.HOME_PATH, harness.beacon_page("home", "<p>first</p>"),
                             headers=[("Set-Cookie", f"{cookie}; Max-Age=86400; Path=/")])
        first = self.launch_loaded()
        self.assertIsNone(self.server.requests()[0].cookie, "a new profile has no cookies")
        self.close_normally(first)
        site_data = self.profile.data / "pellorin"
        self.assertTrue(site_data.is_dir() and any(site_data.iterdir()),
                        f"site data kept in {site_data}")

        self.server.reset()
        second = self.launch_loaded()
        home_requests = [r for r in self.server.requests() if r.path == harness.HOME_PATH]
        self.assertEqual(len(home_requests), 1)
        self.assertIn(cookie, home_requests[0].cookie or "",
                      "the second run sends the cookie the first run got")
        self.close_normally(second)


if __name__ == "__main__":
    unittest.main()
