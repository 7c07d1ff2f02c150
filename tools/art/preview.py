"""Contact sheets for reviewing the art (written to out/art-sheets, not shipped).

usage: preview.py [set ...]   (default: every face set)
Each sheet shows the set's faces on both bodies: plain, selected (green body
tint) and blocked (grey tint on body and face), plus a phone-size strip."""
import os
import sys

from PIL import Image, ImageDraw

import artlib as A

SETS = ["mahjong", "fruits", "viking", "animals", "mexico", "christmas"]
OUT = os.path.join(A.REPO, "out", "art-sheets")


def faces(name):
    d = os.path.join(A.ASSETS, "Faces", name)
    n = len([f for f in os.listdir(d) if f.endswith(".png")])
    return [Image.open(os.path.join(d, "%s_%d.png" % (name, i))).convert("RGBA") for i in range(n)]


def tile(body, face, mode):
    b = body
    f = face
    if mode == "sel":
        b = A.mul_tint(b, (0, 1, 0))
    elif mode == "grey":
        b = A.mul_tint(b, (0.5, 0.5, 0.5))
        f = A.mul_tint(f, (0.5, 0.5, 0.5))
    return Image.alpha_composite(b, f)


def sheet(name, scale=0.5, cols=14):
    fs = faces(name)
    bodies = [Image.open(os.path.join(A.ASSETS, "Tiles", s + ".png")).convert("RGBA") for s in ("white", "yellow")]
    tw, th = int(A.TILE_W * scale), int(A.TILE_H * scale)
    rows_per_block = (len(fs) + cols - 1) // cols
    modes = ["plain", "sel", "grey"]
    blocks = [(b, m) for b in bodies for m in modes]
    W = cols * tw + 20
    H = len(blocks) * (rows_per_block * th + 16) + 20
    img = Image.new("RGBA", (W, H), (38, 92, 78, 255))
    y = 10
    for body, mode in blocks:
        for i, f in enumerate(fs):
            t = tile(body, f, mode).resize((tw, th), Image.LANCZOS)
            img.alpha_composite(t, (10 + (i % cols) * tw, y + (i // cols) * th))
        y += rows_per_block * th + 16
    os.makedirs(OUT, exist_ok=True)
    img.convert("RGB").save(os.path.join(OUT, name + ".png"))

    # Phone size: a tile about 60 px wide, stacked two layers like the board.
    pw, ph = 60, 84
    n = min(len(fs), 24)
    strip = Image.new("RGBA", (12 * pw + 40, 4 * ph + 60), (38, 92, 78, 255))
    for r, (body, mode) in enumerate([(bodies[0], "plain"), (bodies[1], "plain"),
                                      (bodies[0], "grey"), (bodies[1], "sel")]):
        for i in range(12):
            f = fs[(r * 12 + i) % len(fs)]
            t = tile(body, f, mode if (i % 3 != 1) else "plain").resize((pw, ph), Image.LANCZOS)
            strip.alpha_composite(t, (20 + i * pw, 20 + r * (ph + 4)))
    strip.convert("RGB").save(os.path.join(OUT, name + "_phone.png"))


def main():
    for s in (sys.argv[1:] or SETS):
        sheet(s)


if __name__ == "__main__":
    main()


def board(cat, level, faceset, style, bg, out_name, width=1080, height=1920):
    """A rough screenshot of a level: background, stacked tiles, blocked ones
    grey, one pair selected."""
    import random
    from level_symbols import read_tiles
    tiles = read_tiles(os.path.join(A.ASSETS, "Categories", cat, "Levels", "level_%d.json" % level))
    fs = faces(faceset)
    body = Image.open(os.path.join(A.ASSETS, "Tiles", style + ".png")).convert("RGBA")
    canvas = Image.open(os.path.join(A.ASSETS, "BGs", bg + ".png")).convert("RGBA").resize((width, height))
    xs = [t[2] for t in tiles]
    ys = [t[3] for t in tiles]
    bw = max(xs) - min(xs) + 1
    bh = max(ys) - min(ys) + 1.4
    unit = min((width - 40) / bw, (height * 0.7) / bh)
    tw, th = int(round(unit)), int(round(unit * 1.4))
    ox = width / 2 - (min(xs) + max(xs)) / 2 * unit
    oy = height / 2 - (min(ys) + max(ys)) / 2 * unit
    rnd = random.Random(3)
    window = rnd.randrange(0, max(1, len(fs) - 20))

    def blocked(t):
        _, layer, x, y = t
        left = right = False
        for u in tiles:
            if u is t:
                continue
            dx, dy = u[2] - x, u[3] - y
            if u[1] == layer + 1 and abs(dx) < 1 - 1e-6 and abs(dy + 0.07) < 1.4 - 1e-6:
                return True
            if u[1] == layer and abs(dy) < 1.4 - 1e-6:
                if -1.5 < dx <= -1 + 1e-6:
                    left = True
                if 1 - 1e-6 <= dx < 1.5:
                    right = True
        return left and right

    sel = rnd.sample(range(len(tiles)), 2) if len(tiles) > 4 else []
    b_scaled = body.resize((tw, th), Image.LANCZOS)
    for k, t in enumerate(tiles):
        f = fs[window + rnd.randrange(20)].resize((tw, th), Image.LANCZOS)
        b = b_scaled
        if blocked(t):
            b = A.mul_tint(b, (0.5, 0.5, 0.5))
            f = A.mul_tint(f, (0.5, 0.5, 0.5))
        elif k in sel:
            b = A.mul_tint(b, (0, 1, 0))
        x = int(round(ox + t[2] * unit - tw / 2))
        y = int(round(oy + t[3] * unit - th / 2))
        canvas.alpha_composite(b, (x, y))
        canvas.alpha_composite(f, (x, y))
    os.makedirs(OUT, exist_ok=True)
    canvas.convert("RGB").resize((width // 2, height // 2), Image.LANCZOS).save(os.path.join(OUT, out_name))
