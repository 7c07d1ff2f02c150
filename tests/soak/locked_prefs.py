#!/usr/bin/env python3
"""Another process holds the preferences file locked while the game writes preferences every frame: no
frame may wait for it, and nothing may be lost once the lock goes away.

The game (`--automate`) starts on a fresh folder and reaches the menu. Then a second connection takes the
file's write lock (`BEGIN IMMEDIATE`; in the second round it also writes a row of its own, committed when it
lets go) and holds it while the game runs 150 frames, each with preferences written just before it (coins, a
switch, the language). The wall time of every frame's request is measured; the slowest must stay under
50 ms. Then the lock is released, a few more frames run, and the file must hold the last value of every key
(and the other connection's row), and the game's log must say once that the file was locked.

    python3 tests/soak/locked_prefs.py [--binary build/tilewise] [--frames 150]

Not part of ctest (a few seconds). Prints the frame times and exits non-zero on a slow frame or a lost value.
"""
import argparse
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

LIMIT_MS = 50.0


class Game:
    def __init__(self, binary, data, log):
        self.proc = subprocess.Popen([binary, "--automate", "--data-dir", data], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=log, text=True)

    def call(self, **req):
        self.proc.stdin.write(json.dumps(req) + "\n")
        self.proc.stdin.flush()
        answer = json.loads(self.proc.stdout.readline())
        if not answer.get("ok"):
            raise RuntimeError("refused: %s -> %s" % (req, answer))
        return answer

    def quit(self):
        self.call(cmd="quit")
        return self.proc.wait(timeout=60)


def lock(file, writes):
    db = sqlite3.connect(file, isolation_level=None, timeout=10)
    db.execute("BEGIN IMMEDIATE")
    if writes:
        db.execute("INSERT OR REPLACE INTO prefs VALUES('OtherProcess', 1, 7, NULL, NULL)")
    return db


def stored(file):
    db = sqlite3.connect(file, timeout=10)
    try:
        return {k: (i if t in (1, 2) else s)
                for k, t, i, s in db.execute("SELECT key, type, ivalue, svalue FROM prefs").fetchall()}
    finally:
        db.close()


def round_trip(binary, frames, writes):
    data = tempfile.mkdtemp(prefix="tw-locked-")
    log_path = os.path.join(data, "game.log")
    problems = []
    try:
        with open(log_path, "w") as log:
            game = Game(binary, data, log)
            for _ in range(100):
                if not game.call(cmd="dump", path="GameShell")["page"]["starting"]:
                    break
                game.call(cmd="step", frames=10)
            game.call(cmd="step", frames=5)
            file = os.path.join(data, "prefs.sqlite3")
            holder = lock(file, writes)
            times = []
            want = {}
            for n in range(frames):
                changes = [("Coins", "int", 1000 + n), ("Music", "int", n % 2),
                           ("Language", "string", ["Polish", "German", "French"][n % 3])]
                for key, kind, value in changes:
                    game.call(cmd="pref_set", key=key, **{kind: value})
                    want[key] = value
                start = time.perf_counter()
                game.call(cmd="step", frames=1)
                times.append((time.perf_counter() - start) * 1000.0)
            holder.execute("COMMIT")
            if writes:
                want["OtherProcess"] = 7
            holder.close()
            game.call(cmd="step", frames=3)
            now = stored(file)
            for key, value in want.items():
                if now.get(key) != value:
                    problems.append("%s is %r after the lock went, the game wrote %r" % (key, now.get(key), value))
            code = game.quit()
            if code != 0:
                problems.append("the game exited with %d" % code)
        with open(log_path) as f:
            text = f.read()
        locked_lines = text.count("locked by another process")
        if locked_lines != 1:
            problems.append("%d log lines about the lock, not one" % locked_lines)
        times.sort()
        slowest = times[-1]
        if slowest > LIMIT_MS:
            problems.append("the slowest frame took %.1f ms (limit %.0f)" % (slowest, LIMIT_MS))
        mode = "write lock with writes of its own" if writes else "write lock"
        print("%s: %d frames while locked, median %.2f ms, slowest %.2f ms; %s" %
              (mode, len(times), times[len(times) // 2], slowest, "ok" if not problems else "; ".join(problems)))
        return problems
    finally:
        shutil.rmtree(data, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--binary", default=os.path.join(os.path.dirname(__file__), "..", "..", "build", "tilewise"))
    ap.add_argument("--frames", type=int, default=150)
    args = ap.parse_args()
    problems = round_trip(args.binary, args.frames, writes=False)
    problems += round_trip(args.binary, args.frames, writes=True)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
