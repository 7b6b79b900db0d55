#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The desktop entry's launcher: the folder it starts the game in, for each
way XDG_DATA_HOME and the folder can be. The launcher under test starts
/bin/pwd instead of the game.

  launcher_tests.py LAUNCHER
"""
import os
import subprocess
import sys
import tempfile


def run(launcher, home, data, cwd):
    env = {k: v for k, v in os.environ.items() if k != "XDG_DATA_HOME"}
    env["HOME"] = home
    if data is not None:
        env["XDG_DATA_HOME"] = data
    result = subprocess.run(["/bin/sh", launcher], env=env, cwd=cwd, capture_output=True,
                            text=True, timeout=30)
    return result.returncode, result.stdout.strip(), result.stderr.strip()


def main():
    launcher = sys.argv[1]
    failed = 0
    with tempfile.TemporaryDirectory(prefix="orlo-launcher-") as work:
        home = os.path.join(work, "home")
        start = os.path.join(work, "started-here")
        os.makedirs(start)
        os.makedirs(home)
        a_file = os.path.join(work, "a-file")
        open(a_file, "w").close()
        default = os.path.join(home, ".local", "share", "orlo-sudoku")
        cases = [
            # name, HOME, XDG_DATA_HOME (None: unset), the folder the game runs in
            ("unset: made below the home folder", home, None, default),
            ("empty: the default", home, "", default),
            ("relative: ignored, the default", home, "data", default),
            ("absolute: used", home, os.path.join(work, "xdg data"),
             os.path.join(work, "xdg data", "orlo-sudoku")),
            ("existing folder: used again", home, None, default),
            ("cannot be made: the current folder", a_file, None, start),
        ]
        for name, case_home, data, want in cases:
            code, out, err = run(launcher, case_home, data, start)
            problems = []
            if code != 0:
                problems.append("exit code %d" % code)
            if out != want:
                problems.append("ran in %r, expected %r" % (out, want))
            if want == start and "cannot use the folder" not in err:
                problems.append("no word on stderr: %r" % err)
            if want != start and err:
                problems.append("unexpected stderr: %r" % err)
            if problems:
                failed += 1
                print("FAIL %s: %s" % (name, "; ".join(problems)))
            else:
                print("PASS %s" % name)
    print("%d passed, %d failed" % (len(cases) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
