#!/usr/bin/env bash
# Measures the real window under Xvfb: exec to window mapped, exec to the board fully shown, idle CPU and
# wake-ups with the level clock running and with the game paused, threads, and RSS/PSS after 30 s.
# Runs are interleaved across the renderer modes and the medians printed as a Markdown table.
#
#   bench/window_figures.sh [-b BINARY] [-r RUNS] [-m MODES] [-l "CATEGORY N"] [-s WxH] [-g BACKGROUND] [-f]
#
# -f: a fresh start, as a new player gets it: no preferences at all (the animated menu, the default animated
# background); it adds the menu's idle CPU and wake-ups, measured in a run of its own before the level's.
#
# MODES is a comma list of: auto (the game's own choice), default (SDL's default renderer, as the game
# chose before it picked one itself: SDL_RENDER_DRIVER=opengl), software (SDL_RENDER_DRIVER=software
# SDL_FRAMEBUFFER_ACCELERATION=0). Defaults: build/tilewise, 3 runs, auto,default,software, Atlantis 24
# (144 tiles), 540x960, Background_26 (a still picture: the animated ones redraw every frame by design).
set -euo pipefail
cd "$(dirname "$0")/.."

BINARY=build/tilewise
RUNS=3
MODES=auto,default,software
LEVEL="Atlantis 24"
SIZE=540x960
BACKGROUND=Background_26
FRESH=0
while getopts "b:r:m:l:s:g:fh" opt; do
  case $opt in
    b) BINARY=$OPTARG ;;
    r) RUNS=$OPTARG ;;
    m) MODES=$OPTARG ;;
    l) LEVEL=$OPTARG ;;
    s) SIZE=$OPTARG ;;
    g) BACKGROUND=$OPTARG ;;
    f) FRESH=1 ;;
    *) sed -n 2,15p "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done

# The tools this needs, by the Debian package that brings each.
declare -A PACKAGE_OF=([Xvfb]=xvfb [xdotool]=xdotool [xwd]=x11-apps [xwininfo]=x11-utils [python3]=python3)
missing=()
for tool in "${!PACKAGE_OF[@]}"; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("${PACKAGE_OF[$tool]}")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
    echo "installing: ${missing[*]}" >&2
    apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "missing packages: ${missing[*]} (install them, e.g. sudo apt-get install ${missing[*]})" >&2
    exit 1
  fi
fi
[ -x "$BINARY" ] || { echo "no executable at $BINARY (build first: bash scripts/build.sh)" >&2; exit 1; }

exec python3 - "$BINARY" "$RUNS" "$MODES" "$LEVEL" "$SIZE" "$BACKGROUND" "$FRESH" <<'PY'
import hashlib, os, shutil, signal, sqlite3, statistics, struct, subprocess, sys, tempfile, time

binary, runs, modes, level, size, background = (sys.argv[1], int(sys.argv[2]), sys.argv[3].split(","), sys.argv[4],
                                                sys.argv[5], sys.argv[6])
fresh = sys.argv[7] == "1"
width, height = (int(v) for v in size.split("x"))
ENV = {
    "auto": {},
    "default": {"SDL_RENDER_DRIVER": "opengl"},
    "software": {"SDL_RENDER_DRIVER": "software", "SDL_FRAMEBUFFER_ACCELERATION": "0"},
}
BOARD_WAIT = 15.0   # seconds of screen captures after exec to find when the board is fully shown
IDLE_FROM, IDLE_TO = 20.0, 30.0      # the clock-running window, from exec
PAUSED_FROM, PAUSED_TO = 33.0, 43.0  # after Escape paused the level at 31 s
MENU_FROM, MENU_TO = 10.0, 20.0      # a fresh start's menu, the splash long gone


def start_xvfb():
    for display in range(140, 200):
        if os.path.exists(f"/tmp/.X11-unix/X{display}") or os.path.exists(f"/tmp/.X{display}-lock"):
            continue
        screen = f"{max(1280, width)}x{max(1024, height)}x24"  # the whole window on the screen
        proc = subprocess.Popen(["Xvfb", f":{display}", "-screen", "0", screen, "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(200):
            if os.path.exists(f"/tmp/.X11-unix/X{display}"):
                return proc, f":{display}"
            time.sleep(0.01)
        proc.kill()
    sys.exit("cannot start Xvfb")


def run(cmd, env):
    return subprocess.run(cmd, env=env, capture_output=True, text=True).stdout.strip()


def xwd_crop_hash(window, env):
    """Hash of the middle of the window (the board; the HUD clock above and the buttons below left out)."""
    data = subprocess.run(["xwd", "-id", window, "-silent"], env=env, capture_output=True).stdout
    if len(data) < 100:
        return None
    header = struct.unpack(">25I", data[:100])
    header_size, w, h, byte_order, bits_per_pixel, bytes_per_line, ncolors = (
        header[0], header[4], header[5], header[7], header[11], header[12], header[19])
    start = header_size + ncolors * 12
    top, bottom = int(h * 0.22), int(h * 0.80)
    rows = bytearray(data[start + top * bytes_per_line:start + bottom * bytes_per_line])
    if bits_per_pixel == 32:
        # The fourth byte of a 24-bit pixel is not shown; a copy with an alpha channel may leave a value there.
        unused = 3 if byte_order == 0 else 0
        rows[unused::4] = bytes(len(rows[unused::4]))
    return hashlib.sha1(rows).hexdigest()


def find_window(pid, env):
    """The game's visible window; the newest one, as a renderer switch may make the window anew."""
    found = run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], env).split("\n")
    return found[-1] if found else ""


def cpu_seconds(pid):
    """CPU time of all the process's threads, in seconds; from the scheduler's nanosecond counts (the
    clock-tick counts of /proc/PID/stat are too coarse for a window that runs a few milliseconds a second)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total / 1e9


def switches(pid):
    """Context switches of all threads: (all, voluntary). A voluntary one is a thread going to sleep, so it
    counts the wake-ups; the others are a busy machine taking the core away."""
    total = voluntary = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
                        if line.startswith("voluntary"):
                            voluntary += int(line.split()[1])
        except FileNotFoundError:
            pass
    return total, voluntary


def memory(pid):
    values = {}
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            parts = line.split()
            if parts[0] in ("Rss:", "Pss:"):
                values[parts[0][:-1]] = int(parts[1]) / 1024
    return values.get("Rss", 0), values.get("Pss", 0)


def wait_until(t0, at):
    delay = t0 + at - time.monotonic()
    if delay > 0:
        time.sleep(delay)


def sample(pid, t0, start, end):
    """CPU (% of a core) and context switches per second (all, voluntary) between two times after exec."""
    wait_until(t0, start)
    c0, (s0, v0), w0 = cpu_seconds(pid), switches(pid), time.monotonic()
    wait_until(t0, end)
    c1, (s1, v1), w1 = cpu_seconds(pid), switches(pid), time.monotonic()
    return 100.0 * (c1 - c0) / (w1 - w0), (s1 - s0) / (w1 - w0), (v1 - v0) / (w1 - w0)


def mode_env(mode, display):
    env = dict(os.environ, DISPLAY=display, **ENV[mode])
    for key in ("SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION"):
        if key not in ENV[mode]:
            env.pop(key, None)
    return env


def stop(game):
    game.send_signal(signal.SIGTERM)
    try:
        _, err = game.communicate(timeout=10)
    except subprocess.TimeoutExpired:
        game.kill()
        _, err = game.communicate()
    return err


def menu_run(mode):
    """A first start with no preferences: the idle cost of the menu the player meets."""
    xvfb, display = start_xvfb()
    data = tempfile.mkdtemp(prefix="tilewise-figures-")
    env = mode_env(mode, display)
    try:
        run(["xdotool", "mousemove", "0", "0"], env)
        t0 = time.monotonic()
        game = subprocess.Popen([binary, "--size", size, "--data-dir", data], env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, text=True)
        cpu, switched, wakeups = sample(game.pid, t0, MENU_FROM, MENU_TO)
        stop(game)
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(data, ignore_errors=True)
    return {"menu_cpu": cpu, "menu_switches": switched, "menu_wakeups": wakeups}


def one_run(mode):
    xvfb, display = start_xvfb()
    data = tempfile.mkdtemp(prefix="tilewise-figures-")
    if not fresh:
        # The game's own preferences file, holding the chosen background (string values are type 4).
        with sqlite3.connect(os.path.join(data, "prefs.sqlite3")) as db:
            db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ivalue INTEGER, "
                       "fvalue REAL, svalue TEXT)")
            db.execute("INSERT INTO prefs(key, type, svalue) VALUES('BG', 4, ?)", (background,))
            db.execute("INSERT INTO prefs(key, type, ivalue) VALUES('OnStartPlay', 1, 1)")  # no first-play default
    env = mode_env(mode, display)
    category, number = level.split()
    cmd = [binary, "--level", category, number, "--size", size, "--data-dir", data]
    out = {}
    try:
        run(["xdotool", "mousemove", "0", "0"], env)  # the pointer off the window: no hover on a tile
        t0 = time.monotonic()
        game = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        window = ""
        while not window and time.monotonic() - t0 < 10:
            window = find_window(game.pid, env)
        out["map"] = time.monotonic() - t0
        captures = []
        while time.monotonic() - t0 < BOARD_WAIT:
            at = time.monotonic() - t0
            picture = xwd_crop_hash(window, env)
            if picture is None:  # the window was made anew
                window = find_window(game.pid, env) or window
                continue
            captures.append((at, picture))
        shown = float("nan")  # no capture of the window succeeded
        for t, h in reversed(captures):
            if h != captures[-1][1]:
                break
            shown = t
        out["board"] = shown
        out["idle_cpu"], out["idle_switches"], out["idle_wakeups"] = sample(game.pid, t0, IDLE_FROM, IDLE_TO)
        out["rss"], out["pss"] = memory(game.pid)
        with os.scandir(f"/proc/{game.pid}/task") as tasks:
            out["threads"] = sum(1 for _ in tasks)
        wait_until(t0, IDLE_TO + 1)
        window = find_window(game.pid, env) or window
        run(["xdotool", "key", "--window", window, "Escape"], env)
        out["paused_cpu"], out["paused_switches"], out["paused_wakeups"] = sample(game.pid, t0, PAUSED_FROM,
                                                                                  PAUSED_TO)
        err = stop(game)
        out["log"] = [l for l in err.splitlines() if "renderer" in l]
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(data, ignore_errors=True)
    return out


results = {m: [] for m in modes}
for r in range(runs):
    for mode in modes:
        res = (menu_run(mode) if fresh else {}) | one_run(mode)
        results[mode].append(res)
        print(f"run {r + 1} {mode}: " + ", ".join(f"{k} {v:.3g}" for k, v in res.items() if k != "log")
              + (f"  [{res['log'][0]}]" if res["log"] else ""), file=sys.stderr)

nproc = os.cpu_count()
model = next((l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo") if l.startswith("model name")), "?")
setting = "a fresh start (no preferences: the default background)" if fresh else background
load = " ".join(open("/proc/loadavg").read().split()[:3])
print(f"{time.strftime('%Y-%m-%d')}, {nproc} CPUs ({model}), load average {load} at the end, Xvfb, level {level}, "
      f"{size}, {setting}, medians of {runs} interleaved runs; CPU is the process's CPU time per wall second; "
      f"wake-ups are voluntary context switches per second (all switches, with the preemptions of a busy "
      f"machine, in brackets)\n")
if fresh:
    print("| mode | menu CPU (% of a core) | menu wake-ups/s |")
    print("|---|---|---|")
    for mode in modes:
        med = lambda k: statistics.median(r[k] for r in results[mode])
        print(f"| {mode} | {med('menu_cpu'):.2f} | {med('menu_wakeups'):.1f} ({med('menu_switches'):.0f}) |")
    print()
print("| mode | exec to map (s) | exec to board (s) | idle CPU, clock running (% of a core) | wake-ups/s, clock running "
      "| paused CPU (%) | wake-ups/s, paused | threads | RSS/PSS after 30 s (MiB) |")
print("|---|---|---|---|---|---|---|---|---|")
for mode in modes:
    med = lambda k: statistics.median(r[k] for r in results[mode])
    print(f"| {mode} | {med('map'):.2f} | {med('board'):.2f} | {med('idle_cpu'):.3f} "
          f"| {med('idle_wakeups'):.1f} ({med('idle_switches'):.0f}) "
          f"| {med('paused_cpu'):.3f} | {med('paused_wakeups'):.1f} ({med('paused_switches'):.0f}) "
          f"| {med('threads'):.0f} | {med('rss'):.0f}/{med('pss'):.0f} |")
PY
