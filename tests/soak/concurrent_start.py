#!/usr/bin/env python3
"""Instances started at the same moment on a fresh data folder: none may lose what another one stored.

Each trial starts two or three games (`--automate`) on one empty folder at once. Each waits a random few
frames (so the start-ups overlap in every order), runs its own start-up to the menu, and right after it
stores what a player changes first: the first instance turns the music off, the second picks Polish, the
third turns the sound off and takes the white tiles. A few frames later each quits. Then the preferences file
must hold every one of those values, and every instance must have exited cleanly.

    python3 tests/soak/concurrent_start.py [--trials 20] [--binary build/tilewise] [--seed 1]

Runs 20 trials of two instances and 20 of three (about a minute). Not part of ctest. Prints the counts and
exits non-zero when any value was lost.
"""
import argparse
import json
import os
import random
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import threading

# What each instance stores right after its start-up: (key, type, value).
WRITES = [
    [("Music", "int", 0)],
    [("Language", "string", "Polish")],
    [("Sound", "int", 0), ("tile", "string", "white")],
]


class Instance:
    def __init__(self, binary, data, seed, log):
        self.proc = subprocess.Popen([binary, "--automate", "--data-dir", data, "--seed", str(seed)],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=log, text=True)

    def call(self, **req):
        self.proc.stdin.write(json.dumps(req) + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            raise RuntimeError("the game went away")
        answer = json.loads(line)
        if not answer.get("ok"):
            raise RuntimeError("refused: %s -> %s" % (req, answer))
        return answer

    def run(self, writes, delay_frames, result):
        try:
            if delay_frames:
                self.call(cmd="step", frames=delay_frames)
            for _ in range(200):
                if not self.call(cmd="dump", path="GameShell")["page"]["starting"]:
                    break
                self.call(cmd="step", frames=10)
            else:
                raise RuntimeError("never started")
            for key, kind, value in writes:
                self.call(cmd="pref_set", key=key, **{kind: value})
            self.call(cmd="step", frames=3)
            self.call(cmd="quit")
            result["exit"] = self.proc.wait(timeout=60)
        except Exception as e:  # noqa: BLE001 - reported per instance
            result["error"] = str(e)
            self.proc.kill()
            self.proc.wait()


def stored_values(file):
    db = sqlite3.connect(file)
    try:
        rows = db.execute("SELECT key, type, ivalue, svalue FROM prefs").fetchall()
    finally:
        db.close()
    return {k: (i if t in (1, 2) else s) for k, t, i, s in rows}


def trial(binary, count, rng, keep_logs):
    data = tempfile.mkdtemp(prefix="tw-concurrent-")
    logs = [open(os.path.join(data, "instance-%d.log" % i), "w") for i in range(count)]
    try:
        games = [Instance(binary, data, rng.randrange(1 << 30), logs[i]) for i in range(count)]
        results = [{} for _ in range(count)]
        threads = [threading.Thread(target=g.run, args=(WRITES[i], rng.choice([0, 0, 5, 20, 60, 120]), results[i]))
                   for i, g in enumerate(games)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        problems = []
        for i, r in enumerate(results):
            if "error" in r:
                problems.append("instance %d: %s" % (i + 1, r["error"]))
            elif r.get("exit") != 0:
                problems.append("instance %d exited with %s" % (i + 1, r.get("exit")))
        stored = stored_values(os.path.join(data, "prefs.sqlite3"))
        for i in range(count):
            for key, _, value in WRITES[i]:
                if stored.get(key) != value:
                    problems.append("%s is %r, instance %d stored %r" % (key, stored.get(key), i + 1, value))
        return problems, data
    finally:
        for f in logs:
            f.close()
        if not keep_logs:
            shutil.rmtree(data, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--trials", type=int, default=20, help="trials of each size")
    ap.add_argument("--binary", default=os.path.join(os.path.dirname(__file__), "..", "..", "build", "tilewise"))
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()
    rng = random.Random(args.seed)
    failed = 0
    for count in (2, 3):
        lost = 0
        for n in range(args.trials):
            problems, _ = trial(args.binary, count, rng, keep_logs=False)
            if problems:
                lost += 1
                print("%d instances, trial %d: %s" % (count, n + 1, "; ".join(problems)))
        print("%d instances: %d of %d trials lost nothing" % (count, args.trials - lost, args.trials))
        failed += lost
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
