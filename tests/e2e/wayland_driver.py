#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the real program on a Wayland session: a weston compositor with
XWayland, and the environment a Wayland desktop gives its programs
(WAYLAND_DISPLAY, XDG_SESSION_TYPE=wayland, DISPLAY of XWayland, no
QT_QPA_PLATFORM). The program must choose XWayland by itself: its main window
is an X client of XWayland, and a press on a hidden cell opens the picker
with the cell's coordinates. Where the picker is shown is measured on the
compositor's output and told: weston's own X11 window manager, unlike the
desktops' ones, places XWayland's windows itself, so the place is not
asserted here.

  wayland_driver.py --app PATH [--keep DIR]

Weston runs on its X11 backend inside a private Xvfb: that backend gives the
compositor a seat with a pointer and a keyboard (the headless backend has none,
and XWayland cannot take synthetic pointer input without one). Clicks go to
XWayland through xdotool; the screenshots are of the compositor's output.
Exits 77 (a skip for ctest) only when weston cannot start on this machine.
"""
import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_driver as e2e  # noqa: E402

SOCKET = "orlo-e2e-wayland"
SKIP = 77


class Unavailable(Exception):
    pass


class WestonSession(e2e.XSession):
    """Xvfb, weston on it with XWayland, and the programs' environment of a
    Wayland session. xdotool, xprop and xwininfo speak to XWayland."""

    def start_window_manager(self):
        runtime = self.env["XDG_RUNTIME_DIR"]
        self.outer_env = dict(self.env)
        weston_log = os.path.join(self.work, "weston.log")
        self.weston = self.spawn(["weston", "--backend=x11-backend.so", "--use-pixman",
                                  "--width=%d" % e2e.SCREEN_W, "--height=%d" % e2e.SCREEN_H,
                                  "--xwayland", "--socket=" + SOCKET, "--idle-time=0",
                                  "--log=" + weston_log], self.outer_env)

        def xwayland_display():
            if self.weston.poll() is not None:
                raise Unavailable("weston ended with code %d" % self.weston.returncode)
            if not os.path.exists(os.path.join(runtime, SOCKET)):
                return None
            try:
                with open(weston_log, errors="replace") as log:
                    m = re.search(r"xserver listening on display (:\d+)", log.read())
            except OSError:
                return None
            return m.group(1) if m else None
        try:
            display = e2e.wait_for("weston and its XWayland", xwayland_display, timeout=20)
        except e2e.Failure:
            tail = ""
            if os.path.exists(weston_log):
                with open(weston_log, errors="replace") as log:
                    tail = "".join(log.readlines()[-5:])
            raise Unavailable("weston did not start within 20 s:\n" + tail)
        self.env = {k: v for k, v in self.env.items() if not k.startswith("QT_")}
        self.env.update(DISPLAY=display, WAYLAND_DISPLAY=SOCKET, XDG_SESSION_TYPE="wayland")

    def frame_extents(self, wid):
        """Weston's X window manager sets no frame extents: none."""
        return (0, 0, 0, 0)

    def screenshot(self):
        """The compositor's output, as drawn in its window on Xvfb."""
        result = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                                env=self.outer_env, capture_output=True, timeout=30)
        e2e.check(result.returncode == 0,
                  "import failed: " + result.stderr.decode(errors="replace"))
        return e2e.Picture(result.stdout)


def picker_on_xwayland(session, app, folder):
    try:
        # Weston places the window itself; its first start's size is the program's.
        program = e2e.Program(session, app, folder, placed=lambda frame: frame[2:] == (450, 450))
    except e2e.Failure as failure:
        raise e2e.Failure("no main window on XWayland (%s): the program did not run through "
                          "XWayland on a Wayland session" % failure)
    # The board once weston shows it where the window is now.
    def drawn_board():
        program.geometry = session.geometry(program.main) or program.geometry
        try:
            return e2e.Board(program.geometry, session.screenshot())
        except e2e.Failure:
            return None
    board = e2e.wait_for("the board on the output", drawn_board, timeout=10, step=0.2)
    flags = e2e.settled_flags(session, board)
    index = flags.index("0")
    cx, cy = board.centre(index)
    before = session.screenshot()
    e2e.click(session, cx, cy)
    picker = e2e.wait_for("the picker", lambda: program.find(e2e.PICKER), timeout=10)
    caption = session.title(picker)
    coords = "x=%d y=%d" % (index % 9 + 1, index // 9 + 1)
    e2e.check(coords in caption, "picker caption %r does not name the cell (%s)" %
              (caption, coords))
    # Where the picker is shown: the part of the output that the press
    # changed, outside the main window.
    pl, pt, pw, ph = shown_beside(session, before, program.geometry)
    x, y, w, h = board.cells[index]
    dx = max(pl - (x + w), x - (pl + pw), 0)
    dy = max(pt - (y + h), y - (pt + ph), 0)
    beside = dx <= 80 and dy <= 80 and not (pl <= cx < pl + pw and pt <= cy < pt + ph)
    return "the compositor shows the picker at %d,%d (%dx%d), %s the cell at %d,%d" % (
        pl, pt, pw, ph, "beside" if beside else "away from", x, y)


def shown_beside(session, before, main):
    """The bounding box of what changed on the output outside the main
    window, once it stays the same."""
    left, top, width, height, _ = main

    def changed():
        after = session.screenshot()
        xs, ys = [], []
        for py in range(0, after.height, 2):
            for px in range(0, after.width, 2):
                if left - 8 <= px < left + width + 8 and top - 40 <= py < top + height + 8:
                    continue
                if after.at(px, py) != before.at(px, py):
                    xs.append(px)
                    ys.append(py)
        if len(xs) < 100:
            return None
        return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1
    first = e2e.wait_for("the picker on the output", changed, timeout=10, step=0.2)
    time.sleep(0.3)
    return changed() or first


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app", required=True)
    parser.add_argument("--keep", help="keep the work folder here on failure")
    args = parser.parse_args()
    app = os.path.abspath(args.app)
    if not shutil.which("weston"):
        print("SKIP: weston is not installed (scripts/install-deps.sh test installs it)")
        return SKIP
    if e2e.missing_tool("Xvfb", "Xwayland", "xdotool", "import", "xwininfo", "xprop"):
        return 1

    work = tempfile.mkdtemp(prefix="orlo-e2e-wayland-")
    session = None
    failed = 0
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    try:
        session = WestonSession(work)
        folder = tempfile.mkdtemp(prefix="run-", dir=work)
        note = picker_on_xwayland(session, app, folder)
        print("PASS runs through XWayland on a Wayland session and opens the picker")
        print("     note: " + note)
    except Unavailable as reason:
        print("SKIP: weston cannot start on this machine: %s" % reason)
        return SKIP
    except (e2e.Failure, OSError, subprocess.SubprocessError) as failure:
        failed = 1
        print("FAIL a Wayland session: %s" % failure)
        if session:
            try:
                picture = session.screenshot()
                picture.save_png(os.path.join(work, "failure.png"), 0, 0, picture.width,
                                 picture.height)
                print("     screenshot: failure.png (kept with --keep)")
            except e2e.Failure:
                pass
    finally:
        if session:
            session.close()
        e2e.end_work(work, args.keep if failed else None)
    print("%d passed, %d failed" % (1 - failed, failed))
    return failed


if __name__ == "__main__":
    sys.exit(main())
