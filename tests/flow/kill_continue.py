#!/usr/bin/env python3
"""Kills the game with SIGKILL at random moments while a level is played, left through the pause panel and
continued again and again, then starts it afresh and continues: the board must always come back consistent
(every tile on has a face, each face an even number of times), restored from the file or, when the file was
damaged, dealt afresh. Never a crash.

    tests/flow/kill_continue.py [--runs 200] [--binary build/tilewise] [--seed 1]

Slow (a few minutes for 200 runs), so it is not part of ctest. Prints the counts and exits non-zero on the
first inconsistent board or crash.
"""
import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from collections import Counter


class Game:
    def __init__(self, binary, data, seed, log, extra=()):
        self.proc = subprocess.Popen([binary, "--automate", "--data-dir", data, "--seed", str(seed), *extra],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=log, text=True)

    def call(self, **req):
        """The answer, or None once the game has gone."""
        try:
            self.proc.stdin.write(json.dumps(req) + "\n")
            self.proc.stdin.flush()
            line = self.proc.stdout.readline()
        except (BrokenPipeError, ValueError):
            return None
        if not line.endswith("\n"):
            return None  # killed in the middle of its answer
        return json.loads(line)

    def dump(self):
        return self.call(cmd="dump", path="GamePage/DataController")

    def close(self):
        if self.proc.poll() is None:
            self.call(cmd="quit")
        self.proc.wait(timeout=30)


def play_pairs(game, rng, pairs):
    """Taps up to `pairs` free pairs; False once the game is gone."""
    for _ in range(pairs):
        d = game.dump()
        if d is None:
            return False
        free = {}
        for t in d["board"]["tiles"]:
            if not t["isTile"]:
                free.setdefault(t["face"], []).append(t)
        pairs_now = [v for v in free.values() if len(v) >= 2]
        # The last pair stays: a finished level is no longer offered, and the point is a level in progress.
        if not pairs_now or len(d["board"]["tiles"]) <= 2:
            return True
        for t in rng.choice(pairs_now)[:2]:
            if game.call(cmd="tap_tile", layer=t["layer"], grid=t["grid"], xPos=t["xPos"], yPos=t["yPos"]) is None:
                return False
        if game.call(cmd="step", frames=49) is None:
            return False
    return True


def wait_for_level(game):
    for _ in range(40):
        d = game.dump()
        if d is None:
            return None
        if not d["board"]["loading"] and not d["play"]["loadingScreen"]:
            return d
        game.call(cmd="advance", seconds=0.25)
    return game.dump()


def consistent(board):
    faces = Counter()
    for t in board["tiles"]:
        if t["face"] < 0:
            return "tile %(layer)d/%(grid)d/%(xPos)d/%(yPos)d has no face" % t
        faces[t["face"]] += 1
    odd = [f for f, n in faces.items() if n % 2]
    return "faces %s are on the board an odd number of times" % odd if odd else ""


def check_continue(binary, data, log_path, seed, counts, extra=(), expect=None):
    """Starts the game afresh on the data folder and continues: "" when the saved game (if any) is restored
    whole or, when damaged, dealt afresh; otherwise what went wrong. `expect(saved, d)`, when given, is asked
    about the saved-game section and the dump of the continued level (None when none was offered) and
    returns what else is wrong ("" when nothing)."""
    with open(log_path, "a") as log:
        game = Game(binary, data, seed, log, extra)
        game.call(cmd="advance", seconds=5)
        saved = game.dump()["savedGame"]
        if not saved["offered"]:
            counts["no saved game offered"] += 1
            problem = expect(saved, None) if expect else ""
            game.close()
            return problem
        answer = game.call(cmd="press", name="Canvas/MenuPage/Buttons/Continue")
        d = wait_for_level(game)
        if answer is None or d is None:
            return "the game died continuing (see %s)" % log_path
        problem = consistent(d["board"])
        if problem:
            return problem + " after continuing " + json.dumps(saved)
        removed = d["play"]["removedCount"]
        if saved["readable"] and saved["level"] and d["board"]["level"] == saved["level"]["number"] \
                and removed == saved["removed"]:
            counts["restored"] += 1
        elif not saved["readable"]:
            if removed != 0:
                return "a damaged file was half restored: " + json.dumps(saved)
            counts["damaged file, dealt afresh"] += 1
        else:
            return "a readable file was not restored: %s, board %s" % (json.dumps(saved), json.dumps(d["play"]))
        problem = expect(saved, d) if expect else ""
        game.close()
        return problem


def one_run(args, run, rng, counts):
    data = tempfile.mkdtemp(prefix="tw-kill-")
    log_path = os.path.join(data, "stderr.log")
    try:
        with open(log_path, "w") as log:
            game = Game(args.binary, data, args.seed + run, log)
            level = rng.randint(1, 25)
            game.call(cmd="pref_set", key="CategoryName", string="Welcome")
            game.call(cmd="pref_set", key="LevelIndex", int=level)
            game.call(cmd="advance", seconds=5)
            game.call(cmd="level", category="Welcome", number=level)
            wait_for_level(game)
            # The killer fires at a random moment of the play below.
            delay = rng.uniform(0.0, args.window)
            killer = threading.Timer(delay, lambda: os.kill(game.proc.pid, signal.SIGKILL))
            killer.start()
            alive = True
            cycles = 0
            while alive:
                alive = play_pairs(game, rng, rng.randint(0, 3))
                if not alive:
                    break
                # Leave through the pause panel (the save), then continue (the restore).
                for req in ({"cmd": "key", "key": "Escape"}, {"cmd": "advance", "seconds": 1.1},
                            {"cmd": "press", "name": "Canvas/GamePage/PausePanel/Box/Box/MainMenu"},
                            {"cmd": "press", "name": "Canvas/MenuPage/Buttons/Continue"}):
                    if game.call(**req) is None:
                        alive = False
                        break
                if alive and wait_for_level(game) is None:
                    alive = False
                cycles += alive
            killer.cancel()
            counts["saves before the kill"] += cycles
            game.proc.wait(timeout=30)

        return check_continue(args.binary, data, log_path, args.seed + run, counts)
    finally:
        if not args.keep:
            shutil.rmtree(data, ignore_errors=True)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--runs", type=int, default=200)
    ap.add_argument("--binary", default=os.path.join(here, "..", "..", "build", "tilewise"))
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--window", type=float, default=1.5, help="seconds of play in which the kill falls")
    ap.add_argument("--keep", action="store_true", help="keep the data folders")
    args = ap.parse_args()
    rng = random.Random(args.seed)
    counts = Counter()
    started = time.time()
    for run in range(args.runs):
        problem = one_run(args, run, rng, counts)
        if problem:
            print("run %d: %s" % (run, problem))
            print(dict(counts))
            return 1
    print("%d runs in %.0f s: %s" % (args.runs, time.time() - started, dict(counts)))
    print("%d passed, 0 failed" % args.runs)
    return 0


if __name__ == "__main__":
    sys.exit(main())
