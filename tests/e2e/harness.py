"""End-to-end harness: the real Pellorin binary in a private X server.

One `Session` per test module: a private Xvfb (optionally openbox on it), a private D-Bus
session bus and a loopback HTTP server that serves the pages the binary's compiled-in home
page URL points at. Each test gets a fresh `Profile` (temporary XDG folders and HOME, with a
stand-in default browser that only records the URLs it is asked to open) and starts the
binary with `App`. Everything waits with bounded polls, and every process started here is
ended by its id.

Python standard library only; the tools used are xvfb, xdotool, x11-utils (xwininfo, xprop),
openbox, wmctrl, dbus-daemon and desktop-file-utils.
"""

import http.server
import os
import re
import shutil
import signal
import socket
import struct
import subprocess
import tempfile
import threading
import time
import unittest
import urllib.parse
from collections import namedtuple
from pathlib import Path

PORT = int(os.environ.get("PELLORIN_E2E_PORT", "47811"))
ORIGIN = f"http://127.0.0.1:{PORT}"
HOME_PATH = "/home"
FILE_NAME_PREFIX = "Pellorin.com"
WINDOW_TITLE = "Pellorin"
SCREEN_WIDTH, SCREEN_HEIGHT = 1920, 1080

# Layout limits of the main window.
MIN_WIDTH, MIN_HEIGHT = 600, 300
MAX_WIDTH, MAX_HEIGHT = 32000, 32000

Geometry = namedtuple("Geometry", "left top width height")
Geometry.__doc__ = "Window geometry as the program saves it: outer top-left, content size."

# First run on the 1920x1080 screen: 1020 x 677 centred, Left = (1920 - 1020) / 2,
# Top = trunc((1080 - 677) / 2).
FIRST_RUN = Geometry(left=450, top=201, width=1020, height=677)

GEOMETRY_KEYS = ("top", "left", "height", "width")

# Upper bounds of waits; generous so that a slow machine only makes a run slower.
WINDOW_TIMEOUT = 30.0
LOAD_TIMEOUT = 30.0
EXIT_TIMEOUT = 20.0
HANDOFF_TIMEOUT = 15.0
TOOL_TIMEOUT = 20.0
POLL_INTERVAL = 0.05


def binary_path():
    """The binary under test: $PELLORIN_BINARY (ctest sets it), else the usual build folder."""
    configured = os.environ.get("PELLORIN_BINARY")
    if configured:
        if not os.access(configured, os.X_OK):
            raise RuntimeError(f"PELLORIN_BINARY={configured} is not an executable file")
        return configured
    default = Path(__file__).resolve().parents[2] / "build" / "tests" / "pellorin-under-test"
    if not os.access(default, os.X_OK):
        raise unittest.SkipTest(f"no binary: set PELLORIN_BINARY (looked at {default})")
    return str(default)


def wait_until(probe, timeout, what, interval=POLL_INTERVAL, details=None):
    """Polls `probe` until it gives a truthy value, which is returned; fails after `timeout`."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() >= deadline:
            message = f"timed out after {timeout:.0f}s waiting for {what}"
            if details is not None:
                message += "\n" + details()
            raise AssertionError(message)
        time.sleep(interval)


def _end_process(proc, grace=3.0):
    """Ends a process this harness started: SIGTERM, then SIGKILL after `grace` seconds."""
    if proc is None:
        return
    if proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(timeout=grace)
        except subprocess.TimeoutExpired:
            proc.kill()
    try:
        proc.wait(timeout=grace)
    except subprocess.TimeoutExpired:
        pass


def _read_line_from_fd(fd, timeout, what):
    """Reads one line that a child writes to the pipe `fd` (e.g. Xvfb -displayfd)."""
    deadline = time.monotonic() + timeout
    data = b""
    os.set_blocking(fd, False)
    while b"\n" not in data:
        try:
            chunk = os.read(fd, 256)
            if not chunk:
                break
            data += chunk
        except BlockingIOError:
            if time.monotonic() >= deadline:
                raise RuntimeError(f"timed out waiting for {what}")
            time.sleep(POLL_INTERVAL)
    line = data.split(b"\n", 1)[0].decode().strip()
    if not line:
        raise RuntimeError(f"no {what}")
    return line


# --------------------------------------------------------------------------- HTTP server

Request = namedtuple("Request", "path query cookie")


class _Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.server.owner._serve(self)

    def log_message(self, format, *args):
        pass


class _ThreadingServer(http.server.ThreadingHTTPServer):
    allow_reuse_address = True
    daemon_threads = True


class WebServer:
    """The loopback server behind the home page URL.

    Serves `pages` (path -> (body, extra headers)); records every request with its Cookie
    header. Paths under /beacon/ answer 204: pages call them to tell the test what happened
    (loaded, resized, clicked) along with window.innerWidth/innerHeight.
    """

    def __init__(self, port=PORT):
        self._lock = threading.Lock()
        self._requests = []
        self._pages = {}
        self._cuts = {}
        self._redirects = {}
        self._httpd = _ThreadingServer(("127.0.0.1", port), _Handler)
        self._httpd.owner = self
        self._thread = threading.Thread(target=self._httpd.serve_forever, daemon=True)
        self._thread.start()
        self.reset()

    def close(self):
        self._httpd.shutdown()
        self._httpd.server_close()

    def reset(self):
        with self._lock:
            self._requests.clear()
            self._pages = {HOME_PATH: (beacon_page("home", "<p>Pellorin e2e home</p>"), ())}
            self._cuts.clear()
            self._redirects.clear()

    def set_page(self, path, body, headers=()):
        with self._lock:
            self._pages[path] = (body, tuple(headers))

    def set_redirect(self, path, location):
        """`path` answers 302 Found with this Location (any text, any scheme)."""
        with self._lock:
            self._redirects[path] = location

    def cut_page(self, path, sent, release, reset=True):
        """The answer at `path` breaks off: `sent` bytes of its body, then, once the
        threading.Event `release` is set (or after LOAD_TIMEOUT), the connection is reset
        (or, with reset=False, closed in order, as if the body were whole)."""
        with self._lock:
            self._cuts[path] = (sent, release, reset)

    def _serve(self, handler):
        url = urllib.parse.urlsplit(handler.path)
        query = dict(urllib.parse.parse_qsl(url.query, keep_blank_values=True))
        with self._lock:
            self._requests.append(Request(url.path, query, handler.headers.get("Cookie")))
            page = self._pages.get(url.path)
            cut = self._cuts.get(url.path)
            redirect = self._redirects.get(url.path)
        if url.path.startswith("/beacon/"):
            handler.send_response(204)
            handler.send_header("Cache-Control", "no-store")
            handler.end_headers()
            return
        if redirect is not None:
            handler.send_response(302)
            handler.send_header("Location", redirect)
            handler.send_header("Content-Length", "0")
            handler.end_headers()
            return
        if page is None:
            handler.send_error(404)
            return
        body, headers = page
        data = body.encode()
        handler.send_response(200)
        handler.send_header("Content-Type", "text/html; charset=utf-8")
        handler.send_header("Content-Length", str(len(data)))
        handler.send_header("Cache-Control", "no-store")
        for name, value in headers:
            handler.send_header(name, value)
        handler.end_headers()
        if cut is not None:
            sent, release, reset = cut
            handler.wfile.write(data[:sent])
            handler.wfile.flush()
            release.wait(LOAD_TIMEOUT)
            if reset:
                handler.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER,
                                              struct.pack("ii", 1, 0))
                handler.connection.close()
            handler.close_connection = True
            return
        handler.wfile.write(data)

    def requests(self):
        with self._lock:
            return list(self._requests)

    def paths(self):
        return [r.path for r in self.requests()]

    def count(self, path):
        return self.paths().count(path)

    def home_loads(self):
        return self.count(HOME_PATH)

    def beacons(self, event, page=None):
        """Query dicts of the beacons `event` (from `page`, if given), oldest first."""
        found = []
        for r in self.requests():
            if r.path == f"/beacon/{event}" and (page is None or r.query.get("page") == page):
                found.append(r.query)
        return found

    def latest_size(self, page):
        """The last (innerWidth, innerHeight) that `page` reported on load or resize."""
        sizes = [(int(q["w"]), int(q["h"])) for r in self.requests()
                 for q in [r.query] if r.path in ("/beacon/loaded", "/beacon/resize")
                 and q.get("page") == page]
        return sizes[-1] if sizes else None


BEACON_SCRIPT = """<script>
function pellorinBeacon(event, extra) {
  var q = 'page=' + encodeURIComponent(%(page)s) + '&w=' + window.innerWidth +
          '&h=' + window.innerHeight + (extra || '');
  fetch('/beacon/' + event + '?' + q, {cache: 'no-store', keepalive: true});
}
window.addEventListener('load', function () { pellorinBeacon('loaded'); });
window.addEventListener('resize', function () { pellorinBeacon('resize'); });
document.addEventListener('mousedown', function (e) {
  pellorinBeacon('click', '&x=' + e.clientX + '&y=' + e.clientY);
}, true);
</script>"""


def beacon_page(page, body, head=""):
    """A page that reports load, resize and clicks to the server under the name `page`."""
    script = BEACON_SCRIPT % {"page": repr(page)}
    return ("<!doctype html><html><head><meta charset='utf-8'><title>" + page + "</title>"
            "<style>html,body{margin:0;padding:0;overflow:hidden;font:16px sans-serif}"
            ".box{position:absolute;display:block;box-sizing:border-box;border:1px solid #333}"
            "</style>" + script + head + "</head><body>" + body + "</body></html>")


# The test pages' layout: rows of boxes down the left, and a "barrier" link at the
# top right whose target="_blank" URL reaches the stand-in browser. A test clicks
# the barrier after a click that must hand nothing on: the browser gets the
# barrier's URL next only when the first click really handed on nothing.
ROW_HEIGHT = 45
BARRIER_URL = "https://barrier.invalid/after-click"
BARRIER_STYLE = "left:700px;top:10px;width:300px;height:40px"
BARRIER_CENTRE = (850, 30)
BARRIER = (f'<a class="box" target="_blank" href="{BARRIER_URL}"'
           f' style="{BARRIER_STYLE}">barrier</a>')


def row_style(row):
    return f"left:10px;top:{10 + row * ROW_HEIGHT}px;width:600px;height:40px"


def row_centre(row):
    return 300, 30 + row * ROW_HEIGHT


# --------------------------------------------------------------------------- X session

class Session:
    """A private Xvfb (optionally managed by openbox), a private session bus and the server."""

    def __init__(self, window_manager=False, screen=(SCREEN_WIDTH, SCREEN_HEIGHT)):
        self.screen = tuple(screen)
        self.root = Path(tempfile.mkdtemp(prefix="pellorin-e2e-"))
        self._xvfb = self._bus = self._wm = None
        self.server = None
        try:
            self._start_xvfb()
            self._start_bus()
            self.server = WebServer()
            if window_manager:
                self.start_window_manager()
        except BaseException:
            self.close()
            raise

    # -- processes
    def _start_xvfb(self):
        read_fd, write_fd = os.pipe()
        try:
            with open(self.root / "xvfb.log", "wb") as log:
                self._xvfb = subprocess.Popen(
                    ["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
                     f"{self.screen[0]}x{self.screen[1]}x24", "-nolisten", "tcp", "-noreset"],
                    pass_fds=(write_fd,), stdin=subprocess.DEVNULL,
                    stdout=subprocess.DEVNULL, stderr=log)
            os.close(write_fd)
            write_fd = None
            self.display = ":" + _read_line_from_fd(read_fd, TOOL_TIMEOUT, "Xvfb's display")
        finally:
            os.close(read_fd)
            if write_fd is not None:
                os.close(write_fd)

    def _start_bus(self):
        read_fd, write_fd = os.pipe()
        try:
            self._bus = subprocess.Popen(
                ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                 f"--print-address={write_fd}"],
                pass_fds=(write_fd,), stdin=subprocess.DEVNULL,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write_fd)
            write_fd = None
            self.bus_address = _read_line_from_fd(read_fd, TOOL_TIMEOUT, "the bus address")
        finally:
            os.close(read_fd)
            if write_fd is not None:
                os.close(write_fd)

    def start_window_manager(self):
        if self._wm is not None:
            return
        wm_home = self.root / "openbox-home"
        wm_home.mkdir(exist_ok=True)
        env = self.tool_env(HOME=str(wm_home), XDG_CONFIG_HOME=str(wm_home / "config"))
        with open(self.root / "openbox.log", "wb") as log:
            self._wm = subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=log)
        wait_until(lambda: self._wm.poll() is not None or self.window_manager_name(),
                   TOOL_TIMEOUT, "openbox to manage the display")
        if self._wm.poll() is not None:
            raise RuntimeError("openbox exited: " + (self.root / "openbox.log").read_text())

    def stop_window_manager(self):
        _end_process(self._wm)
        self._wm = None
        wait_until(lambda: not self.window_manager_name(), TOOL_TIMEOUT, "openbox to go")

    @property
    def has_window_manager(self):
        return self._wm is not None

    def window_manager_name(self):
        result = self.tool(["wmctrl", "-m"], check=False)
        if result.returncode != 0:
            return None
        match = re.search(r"^Name:\s*(.+)$", result.stdout, re.M)
        return match.group(1).strip() if match and match.group(1).strip() != "N/A" else None

    def close(self):
        if self.server is not None:
            self.server.close()
            self.server = None
        for attr in ("_wm", "_bus", "_xvfb"):
            _end_process(getattr(self, attr))
            setattr(self, attr, None)
        shutil.rmtree(self.root, ignore_errors=True)

    # -- X tools
    def tool_env(self, **extra):
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DISPLAY": self.display,
               "LANG": "C.UTF-8"}
        env.update(extra)
        return env

    def tool(self, argv, check=True, env=None):
        result = subprocess.run(argv, env=env or self.tool_env(), stdin=subprocess.DEVNULL,
                                capture_output=True, text=True, timeout=TOOL_TIMEOUT)
        if check and result.returncode != 0:
            raise RuntimeError(f"{argv} failed ({result.returncode}): {result.stderr.strip()}")
        return result

    def visible_windows(self, name=None, pid=None):
        """Ids of the viewable windows whose title matches regex `name` and/or of `pid`."""
        argv = ["xdotool", "search", "--all", "--onlyvisible"]
        if pid is not None:
            argv += ["--pid", str(pid)]
        argv += ["--name", name if name is not None else ""]
        result = self.tool(argv, check=False)
        return [int(w) for w in result.stdout.split()]

    def content_geometry(self, window):
        """(x, y, width, height) of the window's own (content) area in root coordinates."""
        out = self.tool(["xwininfo", "-id", str(window)]).stdout

        def field(label):
            return int(re.search(rf"^\s*{label}:\s*(-?\d+)", out, re.M).group(1))
        return (field("Absolute upper-left X"), field("Absolute upper-left Y"),
                field("Width"), field("Height"))

    def frame_extents(self, window):
        """(left, right, top, bottom) of the window manager's frame; zeros without one."""
        out = self.tool(["xprop", "-id", str(window), "-notype", "_NET_FRAME_EXTENTS"],
                        check=False).stdout
        match = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", out)
        return tuple(int(v) for v in match.groups()) if match else (0, 0, 0, 0)

    def geometry(self, window):
        x, y, width, height = self.content_geometry(window)
        left, _, top, _ = self.frame_extents(window) if self.has_window_manager else (0,) * 4
        return Geometry(x - left, y - top, width, height)


# --------------------------------------------------------------------------- per-test profile

RECORDER_SCRIPT = """#!/bin/sh
# Stand-in default browser: only remembers what it was asked to open.
printf '%%s\\n' "$1" >> '%(log)s'
"""

RECORDER_DESKTOP = """[Desktop Entry]
Type=Application
Name=Pellorin e2e recorder
Exec=%(script)s %%u
NoDisplay=true
MimeType=x-scheme-handler/http;x-scheme-handler/https;x-scheme-handler/mailto;
"""

HANDED_ON_SCHEMES = ("http", "https", "mailto")


class Profile:
    """A user's folders for one test, with the recorder as the default browser."""

    def __init__(self, root, config_is_plain_file=False):
        self.root = Path(root)
        self.config = self.root / "config"
        self.data = self.root / "data"
        self.cache = self.root / "cache"
        self.home = self.root / "home"
        self.runtime = self.root / "runtime"
        for folder in (self.data, self.cache, self.home):
            folder.mkdir(parents=True)
        self.runtime.mkdir(mode=0o700)
        self.handoff_log = self.root / "handed-off.txt"
        self._install_recorder()
        if config_is_plain_file:
            self.config.write_text("not a folder\n")
        else:
            self.config.mkdir()
            self._write_mimeapps(self.config / "mimeapps.list")

    def _install_recorder(self):
        script = self.root / "recorder.sh"
        script.write_text(RECORDER_SCRIPT % {"log": self.handoff_log})
        script.chmod(0o755)
        applications = self.data / "applications"
        applications.mkdir()
        (applications / "recorder.desktop").write_text(RECORDER_DESKTOP % {"script": script})
        subprocess.run(["update-desktop-database", str(applications)], check=False,
                       stdin=subprocess.DEVNULL, capture_output=True, timeout=TOOL_TIMEOUT)

    @staticmethod
    def _write_mimeapps(path):
        lines = ["[Default Applications]"]
        lines += [f"x-scheme-handler/{s}=recorder.desktop" for s in HANDED_ON_SCHEMES]
        lines += ["", "[Added Associations]"]
        lines += [f"x-scheme-handler/{s}=recorder.desktop;" for s in HANDED_ON_SCHEMES]
        path.write_text("\n".join(lines) + "\n")

    def env(self, session):
        return session.tool_env(
            HOME=str(self.home),
            XDG_CONFIG_HOME=str(self.config),
            XDG_DATA_HOME=str(self.data),
            XDG_CACHE_HOME=str(self.cache),
            XDG_RUNTIME_DIR=str(self.runtime),
            XDG_DATA_DIRS=f"{self.data}:/usr/local/share:/usr/share",
            DBUS_SESSION_BUS_ADDRESS=session.bus_address,
            GDK_BACKEND="x11",
            NO_AT_BRIDGE="1",
        )

    # -- the stand-in browser
    def handed_off(self):
        """URLs the default browser was asked to open, in order."""
        try:
            return self.handoff_log.read_text().splitlines()
        except FileNotFoundError:
            return []

    # -- geometry files
    def geometry_file(self, key):
        return self.config / f"{FILE_NAME_PREFIX}-{key}.txt"

    def write_geometry_files(self, **contents):
        """Writes the named files (top=, left=, height=, width=) with the exact text given."""
        for key, text in contents.items():
            assert key in GEOMETRY_KEYS, key
            self.geometry_file(key).write_bytes(
                text if isinstance(text, bytes) else str(text).encode())

    def write_geometry(self, geometry):
        self.write_geometry_files(top=geometry.top, left=geometry.left,
                                  height=geometry.height, width=geometry.width)

    def geometry_texts(self):
        """key -> the file's exact bytes, or None when missing."""
        texts = {}
        for key in GEOMETRY_KEYS:
            try:
                texts[key] = self.geometry_file(key).read_bytes()
            except FileNotFoundError:
                texts[key] = None
        return texts

    def saved_geometry(self):
        texts = self.geometry_texts()
        missing = [k for k, v in texts.items() if v is None]
        if missing:
            raise AssertionError(f"geometry files missing: {missing}")
        values = {k: int(v) for k, v in texts.items()}
        return Geometry(values["left"], values["top"], values["width"], values["height"])


# --------------------------------------------------------------------------- the program

class App:
    """One run of the binary under test in `session` with `profile`."""

    def __init__(self, session, profile, binary=None, env=None):
        """`env`: variables added to the program's environment (GDK_SCALE, say); one
        given as None is left out of it."""
        self.session = session
        self.profile = profile
        program_env = profile.env(session)
        program_env.update(env or {})
        program_env = {name: value for name, value in program_env.items() if value is not None}
        self.stdout_path = profile.root / f"stdout-{id(self)}.txt"
        self.stderr_path = profile.root / f"stderr-{id(self)}.txt"
        with open(self.stdout_path, "wb") as out, open(self.stderr_path, "wb") as err:
            self.proc = subprocess.Popen(
                [binary or binary_path()], env=program_env, cwd=profile.home,
                stdin=subprocess.DEVNULL, stdout=out, stderr=err, start_new_session=True)
        self._window = None
        self.exit_code = None

    @property
    def pid(self):
        return self.proc.pid

    def stderr_text(self):
        try:
            return self.stderr_path.read_text(errors="replace")
        except FileNotFoundError:
            return ""

    def describe(self):
        status = self.proc.poll()
        state = "running" if status is None else f"exited with {status}"
        tail = "\n".join(self.stderr_text().splitlines()[-25:])
        return f"[pellorin {state}; stderr tail:]\n{tail}"

    # -- window
    def windows(self):
        """Viewable windows of this process titled exactly "Pellorin"."""
        return self.session.visible_windows(name=f"^{WINDOW_TITLE}$", pid=self.pid)

    def all_visible_windows(self):
        """Every viewable window of this process, whatever its title."""
        return self.session.visible_windows(pid=self.pid)

    def wait_window(self, timeout=WINDOW_TIMEOUT):
        def probe():
            if self.proc.poll() is not None:
                raise AssertionError("pellorin exited before showing its window\n"
                                     + self.describe())
            found = self.windows()
            return found[0] if found else None
        self._window = wait_until(probe, timeout, "the Pellorin window", details=self.describe)
        return self._window

    @property
    def window(self):
        return self._window if self._window is not None else self.wait_window()

    def geometry(self):
        return self.session.geometry(self.window)

    def settled_geometry(self, timeout=20.0):
        """The geometry once two reads a short while apart agree."""
        last = [None]

        def probe():
            now = self.geometry()
            same = now == last[0]
            last[0] = now
            return now if same else None
        return wait_until(probe, timeout, "the window to stop moving", interval=0.15,
                          details=self.describe)

    # -- page
    def _still_running(self):
        if self.proc.poll() is not None:
            raise AssertionError("pellorin exited early\n" + self.describe())

    def wait_beacon(self, event, page, count=1, timeout=LOAD_TIMEOUT):
        server = self.session.server

        def probe():
            found = server.beacons(event, page)
            if len(found) >= count:
                return found[count - 1]
            self._still_running()
            return None
        return wait_until(probe, timeout, f"beacon {event!r} #{count} from page {page!r}",
                          details=self.describe)

    def wait_loaded(self, page="home", timeout=LOAD_TIMEOUT):
        """Waits for the window and for `page` to report its load."""
        self.wait_window()
        return self.wait_beacon("loaded", page, timeout=timeout)

    def wait_page_size(self, page, size, timeout=LOAD_TIMEOUT):
        server = self.session.server
        wait_until(lambda: server.latest_size(page) == tuple(size) or self._still_running(),
                   timeout,
                   f"page {page!r} to report size {tuple(size)}",
                   details=lambda: f"last reported: {server.latest_size(page)}\n"
                                   + self.describe())

    # -- input
    def xdotool(self, *args):
        return self.session.tool(["xdotool", *map(str, args)])

    def click(self, x, y):
        """A real left click at (x, y) of the content area."""
        self.xdotool("mousemove", "--window", self.window, x, y, "click", "1")

    def move(self, left, top):
        self.xdotool("windowmove", self.window, left, top)

    def resize(self, width, height):
        self.xdotool("windowsize", self.window, width, height)

    # -- ending
    def request_close(self):
        """The window manager's close request, as the close button sends it."""
        if not self.session.has_window_manager:
            raise RuntimeError("a close request needs the window manager")
        self.session.tool(["wmctrl", "-i", "-c", hex(self.window)])

    def send_signal(self, sig):
        self.proc.send_signal(sig)

    def wait_exit(self, timeout=EXIT_TIMEOUT):
        try:
            self.exit_code = self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"pellorin did not exit within {timeout:.0f}s\n"
                                 + self.describe())
        return self.exit_code

    def stop(self):
        """Ends whatever is left of this run (the program and its web engine processes)."""
        if self.proc.poll() is None:
            _end_process(self.proc, grace=2.0)
        try:
            os.killpg(self.proc.pid, signal.SIGKILL)
        except (ProcessLookupError, PermissionError):
            pass


# --------------------------------------------------------------------------- test base

_session = None


def start_session(window_manager=False, screen=(SCREEN_WIDTH, SCREEN_HEIGHT)):
    """For setUpModule: one X server, bus and web server for the whole module."""
    global _session
    _session = Session(window_manager=window_manager, screen=screen)
    return _session


def stop_session():
    """For tearDownModule."""
    global _session
    if _session is not None:
        _session.close()
        _session = None


class E2ETestCase(unittest.TestCase):
    """A test with its own profile; `launch` starts the binary and cleans up after it."""

    @property
    def session(self):
        if _session is None:
            raise RuntimeError("call harness.start_session() in setUpModule")
        return _session

    @property
    def server(self):
        return self.session.server

    # Whether openbox manages the display during the test (a class may override).
    window_manager = False

    def setUp(self):
        binary_path()
        self.use_window_manager(self.window_manager)
        self.server.reset()
        self.tmp = tempfile.mkdtemp(prefix="pellorin-test-", dir=self.session.root)
        self.profile = self.new_profile()

    def use_window_manager(self, wanted):
        if wanted and not self.session.has_window_manager:
            self.session.start_window_manager()
        elif not wanted and self.session.has_window_manager:
            self.session.stop_window_manager()

    def new_profile(self, **options):
        root = tempfile.mkdtemp(prefix="profile-", dir=self.tmp)
        return Profile(root, **options)

    def launch(self, profile=None, env=None):
        app = App(self.session, profile or self.profile, env=env)
        self.addCleanup(app.stop)
        return app

    def launch_loaded(self, profile=None, env=None):
        """Starts the binary and waits until its window shows the home page."""
        app = self.launch(profile, env=env)
        app.wait_loaded("home")
        return app

    def click_and_wait(self, app, point, page="home"):
        """A real click at `point`, then waits until `page` saw it: it is there and answers."""
        before = len(self.server.beacons("click", page))
        app.click(*point)
        app.wait_beacon("click", page, count=before + 1)

    def wait_handed_off(self, app, count):
        """Waits until the stand-in browser was asked to open `count` URLs; gives them all."""
        return wait_until(
            lambda: len(self.profile.handed_off()) >= count and self.profile.handed_off(),
            HANDOFF_TIMEOUT, f"{count} URL(s) at the default browser",
            details=lambda: f"recorded: {self.profile.handed_off()}\n" + app.describe())

    def assert_click_hands_on(self, app, point, url):
        """Clicks at `point` and checks that the browser gets exactly `url` next, or
        nothing when `url` is None (the page must show the barrier). Gives what the
        click handed on, the barrier's URL standing for nothing."""
        before = len(self.profile.handed_off())
        self.click_and_wait(app, point)
        if url is None:
            # A URL handed on after the refused one would show up before this.
            self.click_and_wait(app, BARRIER_CENTRE)
        wanted = [url or BARRIER_URL]
        recorded = self.wait_handed_off(app, before + 1)
        self.assertEqual(recorded[before:], wanted)
        return wanted

    def close_normally(self, app):
        """Closes the window (close request with a window manager, else SIGTERM) and
        checks that the program exits 0."""
        if self.session.has_window_manager:
            app.request_close()
        else:
            app.send_signal(signal.SIGTERM)
        code = app.wait_exit()
        self.assertEqual(code, 0, "pellorin's exit status\n" + app.describe())

    def assert_on_screen(self, geometry, msg=""):
        """Some of the window lies on the screen."""
        self.assertTrue(
            geometry.left < self.session.screen[0] and geometry.left + geometry.width > 0
            and geometry.top < self.session.screen[1] and geometry.top + geometry.height > 0,
            f"window not on screen: {geometry} {msg}")

    def assert_size_within_limits(self, geometry, msg=""):
        self.assertTrue(MIN_WIDTH <= geometry.width <= MAX_WIDTH
                        and MIN_HEIGHT <= geometry.height <= MAX_HEIGHT,
                        f"window size outside the limits: {geometry} {msg}")
