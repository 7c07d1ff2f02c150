"""Level symbols (Images/<C>/level_<n>.png, 160 x 160): a small picture of
each level's own layout, drawn from its layout file. Re-run whenever layouts
change: `level_symbols.py [category ...]`.

Tiles are little rounded rectangles in the category's colour, lower layers
darker, upper lighter, placed with the board's own geometry (half-cell grid
offsets, each layer lifted 0.07 units) and drawn in the board's draw order."""
import json
import os
import re
import sys

from PIL import Image, ImageDraw

import artlib as A
from symbols import COLOURS

SIZE = 160
SS = 4
MARGIN = 8
TILE_W, TILE_H, LIFT = 1.0, 1.4, 0.07
# grid type: (x offset, z offset, columns, draw-order base)
GRIDS = {1: (0.0, 0.0, 12, 0), 2: (0.5, -0.7, 11, 144), 3: (0.5, 0.0, 11, 288), 4: (0.0, -0.7, 12, 432)}


def as_int(v):
    return int(str(v).strip())


def read_tiles(path):
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    tiles = []
    for layer, ld in enumerate(doc.get("data", [])):
        for t in ld.get("tilesData", []):
            g, x, y = as_int(t["gridtype"]), as_int(t["xpos"]), as_int(t["ypos"])
            if g not in GRIDS:
                continue
            xo, zo, cols, base = GRIDS[g]
            cx = xo + y * TILE_W
            cz = zo - x * TILE_H + LIFT * layer
            order = layer * 576 + base + x * cols + y + 1
            tiles.append((order, layer, cx, -cz))
    tiles.sort()
    return tiles


def lerp(c1, c2, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))


def render(tiles, colour):
    top, bottom = colour
    img = Image.new("RGBA", (SIZE * SS, SIZE * SS), (0, 0, 0, 0))
    if not tiles:
        return img.resize((SIZE, SIZE), Image.LANCZOS)
    layers = max(t[1] for t in tiles) + 1
    x0 = min(t[2] for t in tiles) - TILE_W / 2
    x1 = max(t[2] for t in tiles) + TILE_W / 2
    y0 = min(t[3] for t in tiles) - TILE_H / 2
    y1 = max(t[3] for t in tiles) + TILE_H / 2
    avail = (SIZE - 2 * MARGIN) * SS
    scale = min(avail / (x1 - x0), avail / (y1 - y0))
    ox = (SIZE * SS - (x1 - x0) * scale) / 2 - x0 * scale
    oy = (SIZE * SS - (y1 - y0) * scale) / 2 - y0 * scale
    d = ImageDraw.Draw(img)
    dark = tuple(int(c * 0.55) for c in bottom)
    light = lerp(top, (255, 255, 255), 0.35)
    gap = 0.07
    depth = max(1.0, 0.06 * scale)
    radius = max(1, int(0.18 * scale))
    outline = max(1, int(0.035 * scale))
    for _, layer, cx, cy in tiles:
        t = layer / (layers - 1) if layers > 1 else 1.0
        fill = lerp(lerp(bottom, top, 0.15), light, t) if layers > 1 else lerp(bottom, top, 0.6)
        l = ox + (cx - TILE_W / 2 + gap / 2) * scale
        r = ox + (cx + TILE_W / 2 - gap / 2) * scale
        u = oy + (cy - TILE_H / 2 + gap / 2) * scale
        b = oy + (cy + TILE_H / 2 - gap / 2) * scale
        d.rounded_rectangle([l - depth, u + depth, r - depth, b + depth], radius=radius, fill=dark + (255,))
        d.rounded_rectangle([l, u, r, b], radius=radius, fill=fill + (255,),
                            outline=lerp(fill, dark, 0.5) + (255,), width=outline)
    return img.resize((SIZE, SIZE), Image.LANCZOS)


def category_levels(cat):
    d = os.path.join(A.ASSETS, "Categories", cat, "Levels")
    out = []
    for f in os.listdir(d):
        m = re.fullmatch(r"level_(\d+)\.json", f)
        if m:
            out.append((int(m.group(1)), os.path.join(d, f)))
    return sorted(out)


def main(cats=None):
    root = os.path.join(A.ASSETS, "Categories")
    cats = cats or sorted(c for c in os.listdir(root) if os.path.isdir(os.path.join(root, c, "Levels")))
    for cat in cats:
        colour = COLOURS.get(cat, ((200, 200, 210), (90, 90, 110)))
        levels = category_levels(cat)
        keep = set()
        for n, path in levels:
            name = "level_%d.png" % n
            keep.add(name)
            A.save_png(render(read_tiles(path), colour), A.asset_path("Images", cat, name))
        d = os.path.join(A.ASSETS, "Images", cat)
        for f in os.listdir(d):
            if re.fullmatch(r"level_\d+\.png", f) and f not in keep:
                os.remove(os.path.join(d, f))
        print("level symbols: %s, %d levels" % (cat, len(levels)))


if __name__ == "__main__":
    main(sys.argv[1:])
