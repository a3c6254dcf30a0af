"""The page stays usable: links the engine cannot show leave it as it was, a web content
process that dies brings it back, and a server that is not up yet is tried again."""

import html
import os
import signal
import time
import unittest

import harness
from harness import BARRIER, BARRIER_CENTRE, BARRIER_URL, row_centre, row_style

AWAY_URL = harness.ORIGIN + "/away/blank"


def link(row, href, name, target=None):
    target_attr = f' target="{target}"' if target else ""
    return (f'<a class="box" href="{html.escape(href, quote=True)}"{target_attr}'
            f' style="{row_style(row)}">{name}</a>')


# A spot of the page with nothing on it: a click there only reports itself.
EMPTY_SPOT = (850, 400)


def process_tree():
    """pid -> (parent pid, command name) of every process we can see."""
    tree = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                text = stat.read()
        except OSError:
            continue
        # "pid (comm) state ppid ...": the name may itself hold blanks and parentheses.
        name = text[text.index("(") + 1:text.rindex(")")]
        fields = text[text.rindex(")") + 2:].split()
        tree[int(entry)] = (int(fields[1]), name)
    return tree


def web_processes(app):
    """Pids of the program's web content processes (WebKitWebProcess, inside bwrap)."""
    tree = process_tree()

    def descends(pid):
        seen = set()
        while pid in tree and pid not in seen:
            seen.add(pid)
            pid = tree[pid][0]
            if pid == app.pid:
                return True
        return False
    # The kernel cuts command names to 15 bytes.
    return sorted(pid for pid, (_, name) in tree.items()
                  if name.startswith("WebKitWebProces") and descends(pid))


def setUpModule():
    harness.start_session()


def tearDownModule():
    harness.stop_session()


class PageRecoveryTest(harness.E2ETestCase):

    def new_stderr_lines(self, app, since, word):
        return [line for line in app.stderr_text()[since:].splitlines() if word in line]

    def wait_stderr_line(self, app, since, word):
        return harness.wait_until(lambda: self.new_stderr_lines(app, since, word),
                                  harness.HANDOFF_TIMEOUT, f"a line on stderr with {word!r}",
                                  details=app.describe)

    # -- links the engine cannot show

    def test_links_the_engine_cannot_show_leave_the_page_as_it_was(self):
        # (name, link, URL at the default browser, text of the one stderr line if refused)
        mail = "mailto:someone@example.invalid?subject=Hi"
        redirected_mail = "mailto:redirected@example.invalid"
        cases = [
            ("mailto", mail, mail, None),
            ("tel", "tel:+15550100", None, "tel:+15550100"),
            ("redirect_to_mailto", "/to-mailto", redirected_mail, None),
            ("redirect_to_tel", "/to-tel", None, "tel:+15550111"),
            ("own_scheme", "pellorin-e2e-scheme:some/thing", None, "pellorin-e2e-scheme"),
        ]
        self.server.set_redirect("/to-mailto", redirected_mail)
        self.server.set_redirect("/to-tel", "tel:+15550111")
        rows = [link(i, href, name) for i, (name, href, _, _) in enumerate(cases)]
        # The engine runs a javascript: link inside the page itself.
        script_row = len(cases)
        rows.append(link(script_row, "javascript:pellorinBeacon('script-link')", "script"))
        self.server.set_page(harness.HOME_PATH, harness.beacon_page(
            "home", "".join(rows) + BARRIER))
        app = self.launch_loaded()

        expected = []
        for row, (name, href, handed_on, refused_text) in enumerate(cases):
            with self.subTest(name):
                stderr_before = len(app.stderr_text())
                expected += self.assert_click_hands_on(app, row_centre(row), handed_on)
                if refused_text:
                    self.wait_stderr_line(app, stderr_before, refused_text)
                    self.assertEqual(
                        len(self.new_stderr_lines(app, stderr_before, refused_text)), 1,
                        app.describe())
                # Still the same home page, and it answers.
                self.click_and_wait(app, EMPTY_SPOT)
                self.assertEqual(self.server.home_loads(), 1)
                self.assertEqual(len(self.server.beacons("loaded", "home")), 1)

        app.click(*row_centre(script_row))
        app.wait_beacon("script-link", "home")
        self.assertEqual(self.profile.handed_off(), expected)
        self.assertNotIn("javascript", app.stderr_text())
        self.close_normally(app)

    def test_page_asked_navigations_to_other_schemes_are_dropped(self):
        # No user action asks for these: a script on a timer, and a frame.
        self.server.set_page(harness.HOME_PATH, harness.beacon_page(
            "home", BARRIER
            + '<iframe src="tel:+15550122" style="position:absolute;top:200px"></iframe>'
            + "<script>setTimeout(function () { location = 'tel:+15550133'; }, 300);"
              "setTimeout(function () { pellorinBeacon('timer'); }, 400);</script>"))
        app = self.launch_loaded()
        app.wait_beacon("timer", "home")
        for number in ("tel:+15550122", "tel:+15550133"):
            self.wait_stderr_line(app, 0, number)
            self.assertEqual(len(self.new_stderr_lines(app, 0, number)), 1, app.describe())
        self.click_and_wait(app, BARRIER_CENTRE)
        self.assertEqual(self.wait_handed_off(app, 1), [BARRIER_URL])
        self.assertEqual(self.server.home_loads(), 1)
        self.close_normally(app)

    def test_one_click_hands_on_at_most_one_mail_link(self):
        # One click: a script sends the page to twenty mail addresses in turn, each
        # from a short timer, which the engine still counts as the click's.
        flood = ("for (var i = 0; i < 20; i++) setTimeout(function (n) {"
                 " location = 'mailto:a' + n + '@example.org'; }, 20 * i, i);"
                 " setTimeout(function () { pellorinBeacon('flooded'); }, 500); return false;")
        self.server.set_page(harness.HOME_PATH, harness.beacon_page(
            "home", f'<a class="box" href="#" onclick="{flood}" style="{row_style(0)}">flood</a>'
            + BARRIER))
        app = self.launch_loaded()
        self.click_and_wait(app, row_centre(0))
        app.wait_beacon("flooded", "home")
        # A second click is a second action and hands on its own page.
        self.click_and_wait(app, BARRIER_CENTRE)
        recorded = self.wait_handed_off(app, 2)
        time.sleep(1)  # anything more would have arrived by now
        recorded = self.profile.handed_off()
        self.assertEqual(len(recorded), 2, recorded)
        self.assertTrue(recorded[0].startswith("mailto:a"), recorded)
        self.assertEqual(recorded[1], BARRIER_URL)
        self.assertLessEqual(len(self.new_stderr_lines(app, 0, "at most one page")), 1, app.describe())
        self.assertEqual(self.server.home_loads(), 1)
        self.close_normally(app)

    def test_redirect_to_a_local_file_leaves_a_usable_page(self):
        self.server.set_redirect("/to-file", "file:///etc/hostname")
        self.server.set_page(harness.HOME_PATH, harness.beacon_page(
            "home", link(0, "/to-file", "to a file") + BARRIER))
        app = self.launch_loaded()
        app.click(*row_centre(0))
        harness.wait_until(lambda: self.server.count("/to-file") == 1, harness.LOAD_TIMEOUT,
                           "the redirecting request", details=app.describe)
        # The engine ends its web content process on such a redirect before the program
        # is asked; the page comes back by being loaded again.
        app.wait_beacon("loaded", "home", count=2)
        self.click_and_wait(app, EMPTY_SPOT)
        self.click_and_wait(app, BARRIER_CENTRE)
        self.assertEqual(self.wait_handed_off(app, 1), [BARRIER_URL], "the file is not opened")
        self.close_normally(app)

    # -- the web content process dies

    def kill_web_process(self, app):
        pids = harness.wait_until(lambda: web_processes(app), harness.LOAD_TIMEOUT,
                                  "the web content process", details=app.describe)
        for pid in pids:
            os.kill(pid, signal.SIGKILL)
        return pids

    def test_killed_web_process_brings_the_page_back(self):
        self.server.set_page(harness.HOME_PATH, harness.beacon_page(
            "home", link(0, AWAY_URL, "new window", target="_blank")))
        app = self.launch_loaded()
        killed = self.kill_web_process(app)
        app.wait_beacon("loaded", "home", count=2)
        self.assertEqual(self.server.home_loads(), 2)
        self.assertFalse(set(killed) & set(web_processes(app)))
        self.assertEqual(len(self.new_stderr_lines(app, 0, "web content process")), 1,
                         app.describe())
        # The new-window hand-off works again.
        self.click_and_wait(app, row_centre(0))
        self.assertEqual(self.wait_handed_off(app, 1), [AWAY_URL])
        self.assertNotIn("/away/blank", self.server.paths())
        self.close_normally(app)

    def test_a_fourth_death_within_a_minute_leaves_the_viewer_as_it_is(self):
        app = self.launch_loaded()
        for death in range(1, 4):
            self.kill_web_process(app)
            app.wait_beacon("loaded", "home", count=death + 1)
        stderr_before = len(app.stderr_text())
        self.kill_web_process(app)
        line = self.wait_stderr_line(app, stderr_before, "web content process")
        self.assertIn("not loading the page again", line[0])
        time.sleep(3)  # what a reload would need, were there one
        self.assertEqual(self.server.home_loads(), 4)
        self.assertEqual(len(self.new_stderr_lines(app, stderr_before, "pellorin:")), 1)
        self.close_normally(app)

    # -- the page cannot be reached

    def test_home_page_that_comes_up_late_appears_without_a_restart(self):
        # Nothing listens on the port until the server starts, 5 s after the program.
        session = self.session
        session.server.close()
        try:
            started = time.monotonic()
            app = self.launch()
            app.wait_window()
            time.sleep(max(0.0, 5.0 - (time.monotonic() - started)))
        finally:
            session.server = harness.WebServer()
        app.wait_loaded("home")
        self.assertIsNone(app.proc.poll(), "the same run")
        self.click_and_wait(app, EMPTY_SPOT)
        unreachable = self.new_stderr_lines(app, 0, "cannot load")
        self.assertEqual(len(unreachable), 1, app.describe())
        self.assertIn(harness.ORIGIN + harness.HOME_PATH, unreachable[0])
        # Once the page is there, it is not tried again: a next try would come 8 s after
        # the one that worked.
        time.sleep(9)
        self.assertEqual(self.server.home_loads(), 1)
        self.close_normally(app)


if __name__ == "__main__":
    unittest.main()
