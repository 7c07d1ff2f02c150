#!/usr/bin/env python3
"""Kill -9 soak: kills the game with SIGKILL at random moments while it plays levels, spends coins on hints
and shuffles, claims daily rewards, writes preferences and saves games by leaving levels mid-way. After each
kill, before the game runs again:

- the preferences file opens and passes SQLite's integrity check;
- every value confirmed by an answer and followed by one more answered frame is stored (a write still in
  flight when the kill came may be stored or not, nothing else);
- a saved game file, when there is one, parses as a whole and names a level of the catalog, and one that
  was confirmed saved is still there unless the action in flight could have removed it.

Then the game starts again on the same folder and continues the saved game: it must be restored whole, or,
when damaged, dealt afresh (tests/flow/kill_continue.py's check). When the kill came while a level was being
played (pairs, undos, hints, shuffles, the clock running), what comes back must be what the player last saw,
but for the move in flight: the same board (or that board with the one move in flight made), the counts of
coins, hints and shuffles, and the clock within a second (plus the game time still in flight). Runs come in chains of eight on one data
folder, each a day later (`--now`), so the daily reward track opens a day per run.

    bash scripts/soak-kill.sh [--runs 1000] [--binary build/tilewise] [--seed 1]

Not part of ctest (about forty minutes for 1,000 runs). Prints the counts; exits non-zero on the first fault.
"""
import argparse
import datetime
import json
import os
import random
import shutil
import signal
import sqlite3
import sys
import tempfile
import threading
import time
from collections import Counter

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "flow"))
from kill_continue import Game, check_continue, play_pairs, wait_for_level  # noqa: E402

ASSETS = os.path.join(HERE, "..", "..", "assets")
OPEN_CATEGORIES = ["Welcome", "Letters", "Magic", "Atlantis"]
COUNTS = Counter()
CHAIN = 8  # runs on one data folder: the seven days of the reward track, and one more
START = datetime.datetime(2026, 3, 2, 9, 0, 0)


class Killed(Exception):
    """The game went away in the middle of an action."""


class Ledger:
    """What the store must hold after a kill. `durable` is confirmed and one more frame ran; `inflight` the
    values (or a test) the action under way when the kill came may have left instead."""

    def __init__(self):
        self.durable = {}
        self.inflight = {}
        self.saved_required = False  # a saved game was confirmed and nothing since could remove it
        self.shown = None  # the level in play as last shown (play_on), or None

    def begin(self, **allowed):
        self.inflight = allowed

    def settle(self, game, keys):
        """Reads the keys (the answers confirm them), steps one more frame, and makes them durable."""
        values = {}
        for key in keys:
            a = call(game, cmd="pref_get", key=key)
            values[key] = a.get("value") if a.get("present") else None
        call(game, cmd="step", frames=1)
        self.durable.update(values)
        self.inflight = {}
        return values

    def problems(self, stored):
        out = []
        for key, want in self.durable.items():
            got = stored.get(key)
            if got == want:
                continue
            ok = self.inflight.get(key)
            if ok is not None and (ok(got) if callable(ok) else got in ok):
                continue
            out.append("%s is %r, confirmed %r" % (key, got, want))
        return out


def call(game, **req):
    a = game.call(**req)
    if a is None:
        raise Killed()
    return a


def dump(game):
    return call(game, cmd="dump", path="GamePage/DataController")


def stored_prefs(data):
    """The preferences as a fresh start would read them: a copy of the file with its log, opened by SQLite."""
    src = os.path.join(data, "prefs.sqlite3")
    if not os.path.exists(src):
        return {}, ""
    tmp = tempfile.mkdtemp(prefix="tw-soak-db-")
    try:
        for suffix in ("", "-wal"):
            if os.path.exists(src + suffix):
                shutil.copyfile(src + suffix, os.path.join(tmp, "prefs.sqlite3" + suffix))
        db = sqlite3.connect(os.path.join(tmp, "prefs.sqlite3"))
        try:
            check = db.execute("PRAGMA integrity_check").fetchone()[0]
            if check != "ok":
                return {}, "integrity check: " + check
            rows = db.execute("SELECT key, type, ivalue, fvalue, svalue FROM prefs").fetchall()
        finally:
            db.close()
    except sqlite3.Error as e:
        return {}, "the preferences file cannot be read: %s" % e
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    values = {}
    for key, kind, i, f, s in rows:
        values[key] = {1: i, 2: i, 3: f, 4: s}.get(kind)
    return values, ""


def catalog_levels():
    levels = set()
    with open(os.path.join(ASSETS, "Gamedata", "GameData.json")) as f:
        for c in json.load(f)["Categories"]:
            for n in range(1, c["stars"] // 3 + 1):
                levels.add((c["name"], n))
    return levels


def saved_game_problem(data, ledger, levels):
    path = os.path.join(data, "Gamefile.json")
    if not os.path.exists(path):
        return "the confirmed saved game is gone" if ledger.saved_required else ""
    try:
        with open(path, encoding="utf-8") as f:
            saved = json.load(f)
    except (ValueError, UnicodeDecodeError) as e:
        return "the saved game does not parse: %s" % e
    level = (saved.get("categoryName"), saved.get("levelIndex"))
    if not saved.get("isDaily") and level not in levels:
        return "the saved game names no level of the catalog: %r" % (level,)
    if not saved.get("enabledtilesData"):
        return "the saved game has no tile on the board"
    return ""


# ------------------------------------------------------------------------------------------------- actions

def write_counter(game, rng, ledger, counts):
    """A value of the soak's own, and a long text: each answer confirms a write."""
    n = (ledger.durable.get("SoakCounter") or 0) + 1
    text = ("run-%d-" % n) * rng.randint(1, 2000)
    ledger.begin(SoakCounter={n}, SoakText={text} | {ledger.durable.get("SoakText")})
    call(game, cmd="pref_set", key="SoakCounter", int=n)
    call(game, cmd="pref_set", key="SoakText", string=text)
    ledger.settle(game, ["SoakCounter", "SoakText"])
    counts["writes confirmed"] += 1


def open_level(game, rng):
    category = rng.choice(OPEN_CATEGORIES)
    call(game, cmd="level", category=category, number=rng.randint(1, 25))
    if wait_for_level(game) is None:
        raise Killed()


def play_and_leave(game, rng, ledger, counts):
    """Plays a few pairs and leaves through the pause panel, which saves the game."""
    ledger.begin(**ANY_WALLET)  # a first level start gives boosters
    ledger.saved_required = False  # a new level load may take the old file's place
    open_level(game, rng)
    if not play_pairs(game, rng, rng.randint(0, 4)):
        raise Killed()
    for req in ({"cmd": "key", "key": "Escape"}, {"cmd": "advance", "seconds": 1.1},
                {"cmd": "press", "name": "Canvas/GamePage/PausePanel/Box/Box/MainMenu"}):
        call(game, **req)
    saved = dump(game)["savedGame"]
    call(game, cmd="step", frames=1)
    if saved["exists"]:
        ledger.saved_required = saved["readable"]
        counts["games saved"] += 1
    ledger.settle(game, WALLET)


def spend_coins(game, rng, ledger, counts):
    """Empties a booster, gives coins, and buys one through its panel's use-30-coins button."""
    booster = rng.choice(["Hint", "Shuffle"])
    ledger.saved_required = False
    ledger.begin(**ANY_WALLET)
    open_level(game, rng)
    ledger.settle(game, WALLET)
    coins = rng.randint(30, 500)
    ledger.begin(Coins={coins, coins - 30} | {ledger.durable.get("Coins")},
                 **{booster: {0, 1, ledger.durable.get(booster)}})
    call(game, cmd="pref_set", key=booster, int=0)
    call(game, cmd="pref_set", key="Coins", int=coins)
    call(game, cmd="step", frames=1)
    call(game, cmd="press", name="Canvas/GamePage/AidBar/" + booster)
    call(game, cmd="advance", seconds=1.1)
    a = call(game, cmd="press", name="Canvas/GamePage/%sPanel/Box/Use30Coins" % booster)
    values = ledger.settle(game, ["Coins", booster])
    if a.get("ok") and values["Coins"] == coins - 30:
        counts["coins spent"] += 1
    # Back to the menu, the way a player leaves.
    call(game, cmd="key", key="Escape")
    call(game, cmd="advance", seconds=1.1)


def claim_daily(game, rng, ledger, counts):
    """Opens the reward track and claims the newest open day."""
    d = dump(game)
    if d["page"]["shown"] != "MenuPage":
        return
    reward = d["daily"]["reward"]
    day = reward["rewardedDays"]
    if day < 1 or reward["claimed"][day - 1]:
        return
    before = {k: ledger.durable.get(k, d["play"]["counts"][k]) for k in ("Coins", "Hint", "Shuffle")}
    ledger.durable.update(before)
    # A count never stored yet (None) may be stored by the claim with any value.
    more = {k: (lambda v, b=b: v is not None and (b is None or v >= b)) for k, b in before.items()}
    ledger.begin(**more, **{"RewardClaim_%d" % day: {None, 1}})
    call(game, cmd="press", name="Canvas/MenuPage/RewardTimer")
    call(game, cmd="advance", seconds=1.1)
    call(game, cmd="press", name="Canvas/DailyRewardPanel/Box/Body/Days/Day%d" % day)
    call(game, cmd="advance", seconds=1.1)
    a = call(game, cmd="press", name="Canvas/DailyRewardGotPanel/Box/Body/" + rng.choice(["Collect", "Double"]))
    values = ledger.settle(game, ["Coins", "Hint", "Shuffle", "RewardClaim_%d" % day])
    if a.get("ok") and values["RewardClaim_%d" % day] == 1:
        counts["daily rewards claimed"] += 1
    call(game, cmd="advance", seconds=0.5)
    call(game, cmd="key", key="Escape")
    call(game, cmd="advance", seconds=1.1)


class Shown:
    """A level in play as the last answered dump showed it, and what was sent after that dump."""

    def __init__(self, d):
        self.level = (d["board"]["category"], d["board"]["level"])
        self.board = board_of(d)
        self.time = d["play"]["timer"]["time"]
        self.counts = dict(d["play"]["counts"])
        self.move = None      # the move sent since ("pair", "undo", "hint", "shuffle"), if any
        self.seconds = 0.0    # game time sent since


def board_of(d):
    return {(t["layer"], t["grid"], t["xPos"], t["yPos"], t["face"]) for t in d["board"]["tiles"]}


def one_move_from(shown, board):
    """Whether the board is the shown one with the move in flight made."""
    if board == shown.board:
        return True
    move = shown.move
    if move == "pair":
        gone = shown.board - board
        return not (board - shown.board) and len(gone) == 2 and len({t[4] for t in gone}) == 1
    if move == "undo":
        back = board - shown.board
        return not (shown.board - board) and len(back) == 2
    if move == "shuffle":
        return {t[:4] for t in board} == {t[:4] for t in shown.board}
    return False


def expect_shown(ledger):
    """The check of a continued level against what the player last saw (see the module's text)."""
    shown = ledger.shown

    def check(saved, d):
        if shown is None:
            return ""
        # Kept from the first running frame of its clock: a kill before that leaves the file of whatever was
        # saved before.
        fresh = shown.time < 0.1
        if d is None or (d["board"]["category"], d["board"]["level"]) != shown.level:
            return "" if fresh else "the level in play (%s %d, %.1f s) did not come back" % (
                shown.level[0], shown.level[1], shown.time)
        board = board_of(d)
        if not one_move_from(shown, board):
            return "the board came back as %d tiles, last shown %d (move in flight: %s)" % (
                len(board), len(shown.board), shown.move)
        t = d["play"]["timer"]["time"]
        if not (shown.time - 1.05 <= t <= shown.time + shown.seconds + 1.05):
            return "the clock came back at %.2f s, last shown %.2f s (%.2f s in flight)" % (t, shown.time, shown.seconds)
        for k, v in shown.counts.items():
            got = d["play"]["counts"][k]
            spent = (shown.move == "hint" and k == "Hint") or (shown.move == "shuffle" and k == "Shuffle")
            if got != v and not (spent and got == v - 1):
                return "%s came back as %s, last shown %s" % (k, got, v)
        counts["levels in play back as shown"] += 1
        return ""

    counts = COUNTS
    return check


def play_on(game, rng, ledger, counts):
    """Plays a level as a player does, move after move, with the clock running in between: what each dump
    shows is what must come back after a kill."""
    ledger.shown = None
    ledger.saved_required = False
    ledger.begin(**ANY_WALLET)
    open_level(game, rng)
    call(game, cmd="pref_set", key="Hint", int=rng.randint(1, 5))
    call(game, cmd="pref_set", key="Shuffle", int=rng.randint(1, 5))
    ledger.settle(game, WALLET)
    for _ in range(rng.randint(2, 12)):
        d = dump(game)
        if not d["play"]["panels"] == [] or d["page"]["overlays"]:
            break
        if len(d["board"]["tiles"]) <= 2:
            break  # the last pair stays: a level in progress is the point
        ledger.shown = Shown(d)
        move = rng.choice(["pair", "pair", "pair", "undo", "hint", "shuffle", "wait"])
        free = {}
        for t in d["board"]["tiles"]:
            if not t["isTile"]:
                free.setdefault(t["face"], []).append(t)
        pairs = [v for v in free.values() if len(v) >= 2]
        if move == "pair" and pairs:
            ledger.shown.move = "pair"
            for t in rng.choice(pairs)[:2]:
                call(game, cmd="tap_tile", layer=t["layer"], grid=t["grid"], xPos=t["xPos"], yPos=t["yPos"])
        elif move in ("undo", "hint", "shuffle"):
            if move != "undo" or d["play"]["removedCount"] >= 2:
                ledger.shown.move = move
            ledger.begin(**ANY_WALLET)
            call(game, cmd="key", key={"undo": "U", "hint": "H", "shuffle": "S"}[move])
        seconds = rng.choice([0.1, 0.5, 1.0, 2.5])
        ledger.shown.seconds = seconds + 1 / 60.0
        call(game, cmd="advance", seconds=seconds)
    d = dump(game)
    ledger.shown = Shown(d) if not d["play"]["panels"] and not d["page"]["overlays"] else None
    if ledger.shown:
        counts["levels played on"] += 1
    # Each next action starts somewhere else: the level in play is no longer what must come back.
    call(game, cmd="key", key="Escape")
    call(game, cmd="advance", seconds=1.1)
    ledger.shown = None
    call(game, cmd="press", name="Canvas/GamePage/PausePanel/Box/Box/MainMenu")
    ledger.settle(game, WALLET)


WALLET = ["Coins", "Hint", "Shuffle"]
ANY_WALLET = {k: (lambda v: v is None or v >= 0) for k in WALLET}
ACTIONS = [write_counter, play_and_leave, spend_coins, claim_daily, play_on, play_on, play_on]


# ------------------------------------------------------------------------------------------------- one run

def one_run(args, run, rng, counts, data, ledger, levels):
    log_path = os.path.join(data, "stderr.log")
    now = ["--now", (START + datetime.timedelta(hours=25 * (run % CHAIN))).strftime("%Y-%m-%dT%H:%M:%S")]
    with open(log_path, "a") as log:
        game = Game(args.binary, data, args.seed + run, log, now)
        try:
            if run % CHAIN == 0:
                # A stored selection, as the level page leaves it: the menu offers a saved game only then.
                call(game, cmd="pref_set", key="CategoryName", string="Welcome")
                call(game, cmd="pref_set", key="LevelIndex", int=1)
            call(game, cmd="advance", seconds=5)
            # The wallet as it stands now is what the soak holds the store to.
            ledger.settle(game, WALLET)
            killer = threading.Timer(rng.uniform(0.0, args.window), lambda: os.kill(game.proc.pid, signal.SIGKILL))
            killer.start()
            try:
                while True:
                    rng.choice(ACTIONS)(game, rng, ledger, counts)
            finally:
                killer.cancel()
        except Killed:
            pass
        game.proc.wait(timeout=60)
    if game.proc.returncode != -signal.SIGKILL:
        return "the game ended with %s before the kill (see %s)" % (game.proc.returncode, log_path)
    counts["kills"] += 1

    stored, problem = stored_prefs(data)
    if problem:
        return problem
    lost = ledger.problems(stored)
    if lost:
        return "a confirmed write was lost: " + "; ".join(lost)
    problem = saved_game_problem(data, ledger, levels)
    if problem:
        return problem
    problem = check_continue(args.binary, data, log_path, args.seed + run, counts, now, expect_shown(ledger))
    if problem:
        return problem
    # The continue and the fresh start changed the store as a player's session would: read it afresh.
    ledger.durable, _ = stored_prefs(data)
    ledger.durable = {k: v for k, v in ledger.durable.items()
                      if k in ("SoakCounter", "SoakText", "Coins", "Hint", "Shuffle") or k.startswith("RewardClaim_")}
    ledger.saved_required = False
    ledger.shown = None
    return ""


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--runs", type=int, default=1000)
    ap.add_argument("--binary", default=os.path.join(HERE, "..", "..", "build", "tilewise"))
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--window", type=float, default=4.0, help="seconds of play in which the kill falls")
    ap.add_argument("--keep", action="store_true", help="keep the data folder of a failed run")
    args = ap.parse_args()
    rng = random.Random(args.seed)
    levels = catalog_levels()
    counts = COUNTS
    started = time.time()
    data = None
    ledger = None
    try:
        for run in range(args.runs):
            if run % CHAIN == 0:
                if data:
                    shutil.rmtree(data, ignore_errors=True)
                data = tempfile.mkdtemp(prefix="tw-kill-soak-")
                ledger = Ledger()
            problem = one_run(args, run, rng, counts, data, ledger, levels)
            if problem:
                print("run %d: %s (data folder %s)" % (run, problem, data))
                print(dict(counts))
                if args.keep:
                    data = None
                return 1
            if (run + 1) % 100 == 0:
                print("%d runs, %.0f s: %s" % (run + 1, time.time() - started, dict(counts)), flush=True)
    finally:
        if data:
            shutil.rmtree(data, ignore_errors=True)
    print("%d runs in %.0f s: %s" % (args.runs, time.time() - started, dict(counts)))
    print("%d passed, 0 failed" % args.runs)
    return 0


if __name__ == "__main__":
    sys.exit(main())
