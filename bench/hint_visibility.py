#!/usr/bin/env python3
"""How well the hint stands out on a 144-tile board, on every background and tile style.

Plays the 144-tile level (Atlantis 24) through `tilewise --automate` at a phone size, takes frames while
the hint shows, and reads the hint's marks from the difference with a game in step that asked for no hint:
how much of the screen they cover, how far apart the two marks lie, and the contrast of the marks against
what they cover (WCAG luminance ratio per pixel, the median over the marks, the least over a breath).

usage: bench/hint_visibility.py [BINARY] [WxH]
Prints a Markdown table; needs only Python's standard library."""
import json, os, struct, subprocess, sys, tempfile, zlib

BIN = sys.argv[1] if len(sys.argv) > 1 else "build/tilewise"
SIZE = sys.argv[2] if len(sys.argv) > 2 else "540x960"
BACKGROUNDS = [f"Background_{n}" for n in range(18, 29)]
TILES = ["yellow", "white"]


def read_png(path):
    """8-bit RGB or RGBA, not interlaced: what the game's screenshots are."""
    data = open(path, "rb").read()
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            channels = {2: 3, 6: 4}[ctype]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw, stride = zlib.decompress(idat), w * channels
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line); prev = line
    return w, h, channels, rows


def luminance(r, g, b):
    def lin(v):
        v /= 255
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b)


class Game:
    def __init__(self, prefs):
        self.dir = tempfile.mkdtemp(prefix="hint-visibility-")
        self.p = subprocess.Popen([BIN, "--automate", "--data-dir", self.dir, "--seed", "7", "--size", SIZE],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        for k, v in prefs.items(): self.cmd("pref_set", key=k, string=v)
        self.cmd("pref_set", key="OnStartPlay", int=1)

    def cmd(self, c, **kw):
        kw["cmd"] = c
        self.p.stdin.write(json.dumps(kw) + "\n"); self.p.stdin.flush()
        return json.loads(self.p.stdout.readline())

    def close(self):
        self.cmd("quit"); self.p.wait()


def play_to_board(bg, tile):
    g = Game({"BG": bg, "tile": tile})
    g.cmd("advance", seconds=6)
    g.cmd("level", category="Atlantis", number=24)
    g.cmd("advance", seconds=6)
    return g


def measure(bg, tile, out):
    # Two games in step on the same seed and clock: one asks for the hint, the other does not, so the
    # frames differ only by the hint's marks (and the hint counter, outside the board).
    hinted, plain = play_to_board(bg, tile), play_to_board(bg, tile)
    board = plain.cmd("dump")["board"]
    taps = [t["tap"] for t in board["tiles"]]
    hinted.cmd("key", key="H")
    plain.cmd("step", frames=1)
    w, h = (int(v) for v in SIZE.split("x"))
    scale = w / 1080  # portrait: the canvas is 1080 units wide
    pad = 110  # about a tile beyond the outer tiles' centres, in canvas units
    box = (min(t["x"] for t in taps) - pad, min(t["y"] for t in taps) - pad,
           max(t["x"] for t in taps) + pad, max(t["y"] for t in taps) + pad)
    box = [int(v * scale) for v in box]
    ratios, covers, extents = [], [], []
    for i, t in enumerate((0.25, 0.5, 0.75, 1.0)):  # through a breath of the marks
        for g in (hinted, plain): g.cmd("advance", seconds=0.25)
        shots = [os.path.join(out, f"{bg}_{tile}_{t:.2f}_{k}.png") for k in ("hint", "plain")]
        hinted.cmd("screenshot", path=shots[0]); plain.cmd("screenshot", path=shots[1])
        _, _, ch, b = read_png(shots[0])
        _, _, _, a = read_png(shots[1])
        changed = []
        for y in range(max(0, box[1]), min(h, box[3])):
            ra, rb = a[y], b[y]
            for x in range(max(0, box[0]), min(w, box[2])):
                i3 = x * ch
                if abs(ra[i3] - rb[i3]) + abs(ra[i3 + 1] - rb[i3 + 1]) + abs(ra[i3 + 2] - rb[i3 + 2]) > 30:
                    lm, lu = luminance(*rb[i3:i3 + 3]), luminance(*ra[i3:i3 + 3])
                    changed.append((x, y, (max(lm, lu) + 0.05) / (min(lm, lu) + 0.05)))
        if not changed:
            ratios.append(1.0); covers.append(0.0); extents.append((0, 0)); continue
        per = sorted(c[2] for c in changed)
        ratios.append(per[len(per) // 2])  # the median mark pixel against what it covers
        covers.append(100.0 * len(changed) / (w * h))
        xs = [c[0] for c in changed]; ys = [c[1] for c in changed]
        extents.append((max(xs) - min(xs), max(ys) - min(ys)))
    for g in (hinted, plain): g.close()
    return min(ratios), min(covers), extents[0], board["tileCount"], scale * 1080 / 15


def main():
    out = tempfile.mkdtemp(prefix="hint-visibility-shots-")
    print(f"Atlantis 24 (144 tiles) at {SIZE}; frames 0.25-1.0 s after the hint; screenshots in {out}\n")
    print("| background | tile style | tiles | least share of the screen the marks take | least median contrast of a mark pixel against what it covers | the marks' extent (px) |")
    print("|---|---|---|---|---|---|")
    for bg in BACKGROUNDS:
        for tile in TILES:
            ratio, cover, span, tiles, _ = measure(bg, tile, out)
            print(f"| {bg} | {tile} | {tiles} | {cover:.2f} % | {ratio:.1f}:1 | {span[0]} x {span[1]} |", flush=True)


main()
