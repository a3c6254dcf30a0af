"""Pages that misuse new windows and printing: hidden new windows run no script and do
not pile up, one click hands on at most one page, and a print dialog opens only for a
click and never keeps the program from ending."""

import html
import signal
import time
import unittest

import harness
from harness import row_centre, row_style

AWAY = harness.ORIGIN + "/away/"
SECOND_PATH = "/second"
PRINT_TITLE = "^Print$"

# How long a page's script is given to do what it tries before the test looks: the
# scripts below act within about a second.
SETTLE = 2.0

# A hidden new window left empty is dropped after this long (plus a margin here).
EMPTY_WINDOW_LIFETIME = 30.0

# The program ends this soon after a close or a signal, print dialog or not (it
# takes a small fraction of it; a trapped program never ends).
EXIT_BOUND = 2.0



def button(row, onclick, name):
    return (f'<div class="box" style="{row_style(row)}" onclick="{html.escape(onclick)}">'
            f'{name}</div>')


def script(text):
    return "<script>" + text + "</script>"


# The script written into an empty new window: it reports that it ran, then steers
# the window that opened it to another page.
TAKEOVER_SCRIPT = (
    "<script>fetch('" + harness.ORIGIN + "/beacon/takeover-ran?page=blank');"
    "setTimeout(function () { opener.location = '" + harness.ORIGIN + SECOND_PATH + "'; },"
    " 1000);</script>")

# Keeps every window it opens, and reports which of them the engine has closed.
WINDOW_KEEPER = script("""
var opened = [];
function keepBlank() {
  var w = window.open('about:blank');
  opened.push(w);
  pellorinBeacon('opened', '&n=' + opened.length + '&got=' + (w ? 1 : 0));
}
function reportClosed() {
  var closed = opened.map(function (w) { return w && w.closed ? 1 : 0; }).join('');
  pellorinBeacon('closed', '&which=' + closed);
}
""")


def setUpModule():
    harness.start_session(window_manager=True)


def tearDownModule():
    harness.stop_session()


class HostilePagesTest(harness.E2ETestCase):
    window_manager = True

    def stderr_lines(self, app, word):
        """The program's own lines on stderr that mention `word`."""
        return [line for line in app.stderr_text().splitlines()
                if line.startswith("pellorin: ") and word in line]

    def print_dialogs(self, app):
        return self.session.visible_windows(name=PRINT_TITLE, pid=app.pid)

    def wait_print_dialog(self, app):
        """The one print dialog, once it shows."""
        found = harness.wait_until(lambda: self.print_dialogs(app), harness.WINDOW_TIMEOUT,
                                   "the print dialog", details=app.describe)
        self.assertEqual(len(found), 1, "one print dialog")
        return found[0]

    # -- hidden new windows

    def test_script_written_into_a_blank_window_does_not_run(self):
        takeover = ("var w = window.open('about:blank');"
                    "w.document.write(\"" + TAKEOVER_SCRIPT + "\");"
                    "w.document.close();"
                    "pellorinBeacon('opened', '&got=' + (w ? 1 : 0));")
        self.server.set_page(harness.HOME_PATH, harness.beacon_page(
            "home", button(0, takeover, "take over")))
        self.server.set_page(SECOND_PATH, harness.beacon_page("second", "<p>taken over</p>"))
        app = self.launch_loaded()

        self.click_and_wait(app, row_centre(0))
        opened = app.wait_beacon("opened", "home")
        self.assertEqual(opened["got"], "1", "the page got its new window")
        time.sleep(SETTLE + 3)
        self.assertEqual(self.server.beacons("takeover-ran"), [], "the written script ran")
        self.assertEqual(self.server.count(SECOND_PATH), 0, "the opener was steered away")
        self.assertEqual(self.server.home_loads(), 1)
        self.assertEqual(self.profile.handed_off(), [])
        self.close_normally(app)

    def test_javascript_url_in_a_new_window_runs_nothing(self):
        ran = harness.ORIGIN + "/beacon/js-url-ran?page=js"
        opener = f"window.open(\"javascript:fetch('{ran}')\"); pellorinBeacon('opened');"
        self.server.set_page(harness.HOME_PATH, harness.beacon_page(
            "home", button(0, opener, "javascript url")))
        app = self.launch_loaded()

        self.click_and_wait(app, row_centre(0))
        app.wait_beacon("opened", "home")
        time.sleep(SETTLE)
        self.assertEqual(self.server.beacons("js-url-ran"), [])
        self.assertEqual(self.profile.handed_off(), [])
        self.close_normally(app)

    def launch_window_keeper(self):
        """The program on a page whose first button opens an empty window and keeps it,
        and whose second reports which of the kept windows are closed."""
        self.server.set_page(harness.HOME_PATH, harness.beacon_page(
            "home", button(0, "keepBlank()", "open blank") + button(1, "reportClosed()", "report"),
            head=WINDOW_KEEPER))
        return self.launch_loaded()

    def test_at_most_four_hidden_windows_are_kept(self):
        app = self.launch_window_keeper()

        for n in range(1, 6):
            self.click_and_wait(app, row_centre(0))
            self.assertEqual(app.wait_beacon("opened", "home", count=n)["got"], "1")
        self.click_and_wait(app, row_centre(1))
        self.assertEqual(app.wait_beacon("closed", "home")["which"], "10000",
                         "the fifth window dropped the first, and only it")
        self.close_normally(app)

    def test_an_empty_hidden_window_is_dropped_in_time(self):
        app = self.launch_window_keeper()

        self.click_and_wait(app, row_centre(0))
        self.click_and_wait(app, row_centre(1))
        self.assertEqual(app.wait_beacon("closed", "home")["which"], "0", "open at first")
        time.sleep(EMPTY_WINDOW_LIFETIME + SETTLE)
        self.click_and_wait(app, row_centre(1))
        self.assertEqual(app.wait_beacon("closed", "home", count=2)["which"], "1")
        self.close_normally(app)

    def test_what_a_hidden_window_is_asked_needs_no_user(self):
        # (name, what the opener asks of its hidden window)
        cases = [
            ("print", "w.print()"),
            ("alert", "w.alert('hello')"),
            ("confirm", "w.confirm('sure?')"),
        ]
        self.server.set_page(harness.HOME_PATH, harness.beacon_page(
            "home", "".join(
                button(row, f"var w = window.open('about:blank'); var r = {call};"
                            f" pellorinBeacon('answered', '&case={name}&r=' + r);", name)
                for row, (name, call) in enumerate(cases))))
        app = self.launch_loaded()

        for row, (name, _) in enumerate(cases):
            with self.subTest(name):
                self.click_and_wait(app, row_centre(row))
                # The page goes on at once: nobody waits for a dialog that never shows.
                answered = app.wait_beacon("answered", "home", count=row + 1)
                self.assertEqual(answered["case"], name)
                self.assertEqual(self.print_dialogs(app), [])
        self.assertEqual(app.wait_beacon("answered", "home", count=3)["r"], "false",
                         "a confirm nobody saw is not a yes")
        self.assertEqual(len(self.stderr_lines(app, "print")), 1, app.describe())
        self.assertEqual(self.profile.handed_off(), [])
        self.close_normally(app)

    # -- one click, one page

    def test_one_click_hands_on_one_page_however_many_it_asks_for(self):
        flood = ("clicks = (window.clicks || 0) + 1;"
                 "for (var i = 0; i < 50; i++)"
                 f" window.open('{AWAY}flood?click=' + clicks + '&i=' + i);"
                 "pellorinBeacon('flooded');")
        self.server.set_page(harness.HOME_PATH, harness.beacon_page(
            "home", button(0, flood, "fifty windows")))
        app = self.launch_loaded()

        for click in (1, 2):
            with self.subTest(click=click):
                self.click_and_wait(app, row_centre(0))
                app.wait_beacon("flooded", "home", count=click)
                self.wait_handed_off(app, click)
                time.sleep(SETTLE)
                self.assertEqual(self.profile.handed_off()[click - 1:],
                                 [f"{AWAY}flood?click={click}&i=0"])
                self.assertEqual(len(self.stderr_lines(app, "new window")), click,
                                 "one line for each click's refused windows\n" + app.describe())
        self.assertEqual(len(self.profile.handed_off()), 2)
        self.close_normally(app)

    def test_new_windows_of_a_click_still_hand_on(self):
        # (name, the click's script, the URL handed on)
        cases = [
            ("open_then_set_location",
             f"var w = window.open(); w.location = '{AWAY}located';", AWAY + "located"),
            ("open_from_a_short_timer",
             f"setTimeout(function () {{ window.open('{AWAY}later'); }}, 300);", AWAY + "later"),
            ("blank_then_set_location",
             f"var w = window.open('about:blank');"
             f" setTimeout(function () {{ w.location.href = '{AWAY}blank-located'; }}, 200);",
             AWAY + "blank-located"),
        ]
        self.server.set_page(harness.HOME_PATH, harness.beacon_page(
            "home", "".join(button(row, onclick, name)
                            for row, (name, onclick, _) in enumerate(cases))))
        app = self.launch_loaded()

        for row, (name, _, url) in enumerate(cases):
            with self.subTest(name):
                self.click_and_wait(app, row_centre(row))
                self.assertEqual(self.wait_handed_off(app, row + 1)[row:], [url])
        time.sleep(SETTLE)
        self.assertEqual(self.profile.handed_off(), [url for _, _, url in cases])
        self.assertEqual(self.stderr_lines(app, "new window"), [])
        self.close_normally(app)

    # -- printing

    def test_open_print_dialog_never_keeps_the_program_from_ending(self):
        # (name, how the program is asked to end)
        cases = [
            ("close_button", lambda app: app.request_close()),
            ("sigterm", lambda app: app.send_signal(signal.SIGTERM)),
            ("sigint", lambda app: app.send_signal(signal.SIGINT)),
            ("sighup", lambda app: app.send_signal(signal.SIGHUP)),
        ]
        for name, end in cases:
            with self.subTest(name):
                profile = self.new_profile()
                self.server.reset()
                self.server.set_page(harness.HOME_PATH, harness.beacon_page(
                    "home", button(0, "window.print()", "print")))
                app = self.launch_loaded(profile)
                self.click_and_wait(app, row_centre(0))
                self.wait_print_dialog(app)

                end(app)
                self.assertEqual(app.wait_exit(timeout=EXIT_BOUND), 0, app.describe())
                texts = profile.geometry_texts()
                self.assertEqual([k for k, v in texts.items() if v is None], [],
                                 "every geometry file written")

    def test_print_opens_a_dialog_only_for_a_click_and_one_at_a_time(self):
        timer = script("setInterval(function () { pellorinBeacon('printing'); window.print(); },"
                       " 300);")
        self.server.set_page(harness.HOME_PATH, harness.beacon_page(
            "home", button(0, "window.print()", "print"), head=timer))
        app = self.launch_loaded()

        app.wait_beacon("printing", "home", count=5)
        self.assertEqual(self.print_dialogs(app), [], "a page's timer opened the print dialog")
        self.assertEqual(len(self.stderr_lines(app, "print")), 1,
                         "one line for the refused requests\n" + app.describe())

        self.click_and_wait(app, row_centre(0))
        dialog = self.wait_print_dialog(app)
        printed = len(self.server.beacons("printing", "home"))
        app.wait_beacon("printing", "home", count=printed + 5)
        self.assertEqual(self.print_dialogs(app), [dialog], "one print dialog at a time")

        # Dismissed, it stays away however often the timer asks again.
        self.session.tool(["wmctrl", "-i", "-c", hex(dialog)])
        harness.wait_until(lambda: not self.print_dialogs(app), harness.WINDOW_TIMEOUT,
                           "the print dialog to close", details=app.describe)
        printed = len(self.server.beacons("printing", "home"))
        app.wait_beacon("printing", "home", count=printed + 5)
        self.assertEqual(self.print_dialogs(app), [])
        self.close_normally(app)


if __name__ == "__main__":
    unittest.main()
