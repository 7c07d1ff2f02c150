#!/usr/bin/env python3
"""Full and read-only data folder on a real file system: mounts a small tmpfs (needs root), lets the game
store a saved game and its preferences there, then fills the disk, and later remounts it read-only, while
the game plays on. Each time the game must keep answering, say what failed in a few lines (not one per
frame), and leave what was stored whole: the saved game parses and names a level, the preferences pass
SQLite's integrity check and hold the values from before.

    python3 tests/soak/disk_soak.py [--binary build/tilewise]

Run by scripts/soak-kill.sh when it can mount; exits 0 with a note when it cannot.
"""
import argparse
import hashlib
import os
import random
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "flow"))
from kill_continue import Game, play_pairs, wait_for_level  # noqa: E402
from kill_soak import stored_prefs, saved_game_problem, catalog_levels, Ledger  # noqa: E402


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def session(binary, data, log_path, rng, coins):
    """Plays a level part way, leaves it (a save) and writes a preference; True when every request was
    answered."""
    with open(log_path, "a") as log:
        game = Game(binary, data, 1, log)
        answers = [game.call(cmd="advance", seconds=5),
                   game.call(cmd="level", category="Welcome", number=rng.randint(2, 25))]
        answers.append(wait_for_level(game))
        answers.append(play_pairs(game, rng, 2) or None)
        for req in ({"cmd": "key", "key": "Escape"}, {"cmd": "advance", "seconds": 1.1},
                    {"cmd": "press", "name": "Canvas/GamePage/PausePanel/Box/Box/MainMenu"},
                    {"cmd": "pref_set", "key": "Coins", "int": coins}, {"cmd": "advance", "seconds": 3}):
            answers.append(game.call(**req))
        coins_now = game.call(cmd="pref_get", key="Coins")
        game.close()
    return all(a is not None for a in answers) and coins_now and coins_now.get("value") == coins


def failure_lines(log_path, start):
    with open(log_path) as f:
        f.seek(start)
        return [l for l in f.read().splitlines() if "not saved" in l or "could not" in l or "cannot" in l]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default=os.path.join(HERE, "..", "..", "build", "tilewise"))
    args = ap.parse_args()
    mount = tempfile.mkdtemp(prefix="tw-disk-soak-")
    if os.geteuid() != 0 or subprocess.call(["mount", "-t", "tmpfs", "-o", "size=2m", "tmpfs", mount],
                                            stderr=subprocess.DEVNULL) != 0:
        print("disk soak skipped: cannot mount a tmpfs here (needs root)")
        os.rmdir(mount)
        return 0
    rng = random.Random(3)
    log_path = os.path.join(tempfile.gettempdir(), "tw-disk-soak.log")
    open(log_path, "w").close()
    data = os.path.join(mount, "data")
    os.makedirs(data)
    levels = catalog_levels()
    problems = []
    try:
        if not session(args.binary, data, log_path, rng, 111):
            problems.append("the game did not play on a healthy disk")
        before_saved = digest(os.path.join(data, "Gamefile.json"))
        before_prefs, problem = stored_prefs(data)
        if problem or before_prefs.get("Coins") != 111:
            problems.append("the healthy run did not store its values: %s %r" % (problem, before_prefs.get("Coins")))

        last_coins = 111
        for phase in ("full", "read-only"):
            if phase == "full":
                # Fill every byte left.
                subprocess.call(["dd", "if=/dev/zero", "of=" + os.path.join(mount, "filler"), "bs=4k"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            else:
                os.remove(os.path.join(mount, "filler"))
                subprocess.check_call(["mount", "-o", "remount,ro", mount])
            start = os.path.getsize(log_path)
            if not session(args.binary, data, log_path, rng, 222 if phase == "full" else 333):
                problems.append("%s disk: the game stopped answering or lost a value held in memory" % phase)
            lines = failure_lines(log_path, start)
            print("%s disk: %d failure line(s)%s" % (phase, len(lines), "".join("\n  " + l for l in lines[:6])))
            if not lines or len(lines) > 6:
                problems.append("%s disk: %d failure lines, expected a few" % (phase, len(lines)))
            stored, problem = stored_prefs(data)
            if problem:
                problems.append("%s disk: %s" % (phase, problem))
            # A full disk may still take a small commit into pages its files already have; never half a value.
            allowed = (111, 222) if phase == "full" else (last_coins,)
            if stored.get("Coins") not in allowed:
                problems.append("%s disk: Coins is %r, expected one of %r" % (phase, stored.get("Coins"), allowed))
            last_coins = stored.get("Coins")
            problem = saved_game_problem(data, Ledger(), levels)
            if problem:
                problems.append("%s disk: %s" % (phase, problem))
            if digest(os.path.join(data, "Gamefile.json")) != before_saved:
                problems.append("%s disk: the saved game changed" % phase)
    finally:
        subprocess.call(["umount", mount])
        os.rmdir(mount)
    for p in problems:
        print("FAILED: " + p)
    if not problems:
        print("disk soak: full and read-only data folder, nothing stored damaged, the game played on")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
