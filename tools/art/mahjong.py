"""The "mahjong" face set, drawn from scratch: dots, bamboo and characters 1-9,
four winds, three dragons, four flowers and four seasons (42 faces)."""
import math

from PIL import Image, ImageDraw, ImageFilter

import artlib as A

SS = 4
W, H = A.TILE_W * SS, A.TILE_H * SS
# Glyph box on the top surface, margin kept to the surface border.
BOX = (A.SURFACE[0] + A.FACE_MARGIN, A.SURFACE[1] + A.FACE_MARGIN,
       A.SURFACE[2] - A.FACE_MARGIN, A.SURFACE[3] - A.FACE_MARGIN)
CX, CY = (BOX[0] + BOX[2]) / 2, (BOX[1] + BOX[3]) / 2

RED = (200, 28, 36)
GREEN = (16, 122, 64)
BLUE = (22, 64, 156)
INK = (22, 26, 48)
GOLD = (214, 150, 24)
PINK = (232, 96, 142)
PURPLE = (128, 62, 170)
BROWN = (120, 70, 36)


def darker(c, f=0.62):
    return tuple(int(v * f) for v in c)


def lighter(c, f=0.45):
    return tuple(int(v + (255 - v) * f) for v in c)


class Face:
    def __init__(self):
        self.img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.img)

    def ellipse(self, cx, cy, rx, ry, fill=None, outline=None, width=0):
        self.d.ellipse([(cx - rx) * SS, (cy - ry) * SS, (cx + rx) * SS, (cy + ry) * SS],
                       fill=fill, outline=outline, width=int(width * SS))

    def circle(self, cx, cy, r, **kw):
        self.ellipse(cx, cy, r, r, **kw)

    def rrect(self, x0, y0, x1, y1, r, **kw):
        if "width" in kw:
            kw["width"] = int(kw["width"] * SS)
        self.d.rounded_rectangle([x0 * SS, y0 * SS, x1 * SS, y1 * SS], radius=r * SS, **kw)

    def poly(self, pts, fill):
        self.d.polygon([(x * SS, y * SS) for x, y in pts], fill=fill)

    def line(self, pts, fill, width):
        self.d.line([(x * SS, y * SS) for x, y in pts], fill=fill, width=int(width * SS), joint="curve")
        for x, y in (pts[0], pts[-1]):
            self.circle(x, y, width / 2, fill=fill)

    def paste(self, layer):
        self.img = Image.alpha_composite(self.img, layer)
        self.d = ImageDraw.Draw(self.img)

    def text(self, s, cx, cy, size, fill, style="serif", stroke=0):
        f = A.cjk_font(size * SS, style) if ord(s[0]) > 0x2000 else A.font(A.UI_FONT_BOLD, size * SS)
        self.d.text((cx * SS, cy * SS), s, font=f, fill=fill, anchor="mm",
                    stroke_width=int(stroke * SS), stroke_fill=fill)

    def result(self):
        out = self.img.resize((A.TILE_W, A.TILE_H), Image.LANCZOS)
        return out


# ---------------------------------------------------------------- dots

def dot(f, cx, cy, r, col):
    f.circle(cx, cy, r, fill=darker(col, 0.8))
    f.circle(cx, cy, r * 0.86, fill=col)
    f.circle(cx, cy, r * 0.66, fill=(255, 255, 255))
    f.circle(cx, cy, r * 0.52, fill=col)
    # Petal marks inside the inner disc, like a printed coin pattern.
    for k in range(8):
        a = k * math.pi / 4
        f.circle(cx + math.cos(a) * r * 0.34, cy + math.sin(a) * r * 0.34, r * 0.09, fill=(255, 255, 255))
    f.circle(cx, cy, r * 0.14, fill=(255, 255, 255))


def big_dot(f):
    r = 62
    f.circle(CX, CY, r, fill=darker(GREEN, 0.8))
    f.circle(CX, CY, r * 0.92, fill=GREEN)
    for k in range(16):
        a = k * math.pi / 8
        f.circle(CX + math.cos(a) * r * 0.78, CY + math.sin(a) * r * 0.78, r * 0.08, fill=(255, 255, 255))
    f.circle(CX, CY, r * 0.64, fill=(255, 255, 255))
    f.circle(CX, CY, r * 0.56, fill=RED)
    for k in range(8):
        a = k * math.pi / 4 + math.pi / 8
        f.ellipse(CX + math.cos(a) * r * 0.34, CY + math.sin(a) * r * 0.34, r * 0.1, r * 0.1, fill=(255, 240, 200))
    f.circle(CX, CY, r * 0.2, fill=BLUE)
    f.circle(CX, CY, r * 0.08, fill=(255, 255, 255))


def dots(n):
    f = Face()
    x0, y0, x1, y1 = BOX
    w, h = x1 - x0, y1 - y0
    if n == 1:
        big_dot(f)
        return f
    def at(u, v, r, col):
        dot(f, x0 + u * w, y0 + v * h, r, col)
    if n == 2:
        at(0.5, 0.27, 36, GREEN); at(0.5, 0.73, 36, BLUE)
    elif n == 3:
        at(0.22, 0.18, 28, BLUE); at(0.5, 0.5, 28, RED); at(0.78, 0.82, 28, GREEN)
    elif n == 4:
        for u, v, c in ((0.25, 0.27, BLUE), (0.75, 0.27, GREEN), (0.25, 0.73, GREEN), (0.75, 0.73, BLUE)):
            at(u, v, 31, c)
    elif n == 5:
        for u, v, c in ((0.22, 0.2, BLUE), (0.78, 0.2, GREEN), (0.22, 0.8, GREEN), (0.78, 0.8, BLUE)):
            at(u, v, 27, c)
        at(0.5, 0.5, 27, RED)
    elif n == 6:
        for i, v in enumerate((0.17, 0.5, 0.83)):
            for u in (0.27, 0.73):
                at(u, v, 26, GREEN if i == 0 else RED)
    elif n == 7:
        for k in range(3):
            at(0.18 + 0.32 * k, 0.1 + 0.13 * k, 19, GREEN)
        for u in (0.27, 0.73):
            for v in (0.6, 0.86):
                at(u, v, 22, RED)
    elif n == 8:
        for v in (0.12, 0.37, 0.63, 0.88):
            for u in (0.27, 0.73):
                at(u, v, 22, BLUE)
    elif n == 9:
        for i, (v, c) in enumerate(((0.17, BLUE), (0.5, RED), (0.83, GREEN))):
            for u in (0.17, 0.5, 0.83):
                at(u, v, 21, c)
    return f


# ---------------------------------------------------------------- bamboo

def stick(f, cx, cy, length, col, angle=0.0, width=26):
    """One bamboo stick: a capsule with nodes, drawn on its own layer and turned."""
    ss = SS
    lw, lh = int((width + 8) * ss), int((length + 8) * ss)
    layer = Image.new("RGBA", (lw, lh), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    x0, x1 = 4 * ss, (4 + width) * ss
    y0, y1 = 4 * ss, (4 + length) * ss
    d.rounded_rectangle([x0, y0, x1, y1], radius=int(width * 0.45 * ss), fill=darker(col, 0.7))
    d.rounded_rectangle([x0 + 2 * ss, y0 + 2 * ss, x1 - 2 * ss, y1 - 2 * ss], radius=int(width * 0.35 * ss), fill=col)
    # highlight stripe
    d.rounded_rectangle([x0 + 4 * ss, y0 + 6 * ss, x0 + 7 * ss, y1 - 6 * ss], radius=2 * ss, fill=lighter(col, 0.5))
    # nodes: middle and near the ends
    for t in (0.5, 0.12, 0.88):
        y = y0 + (y1 - y0) * t
        d.rectangle([x0 - 1 * ss, y - 2 * ss, x1 + 1 * ss, y + 2 * ss], fill=darker(col, 0.55))
        d.ellipse([x0 + width * 0.3 * ss, y - 1 * ss, x1 - width * 0.3 * ss, y + 1 * ss], fill=lighter(col, 0.6))
    if angle:
        layer = layer.rotate(angle, resample=Image.BICUBIC, expand=True)
    lx = int(cx * ss - layer.width / 2)
    ly = int(cy * ss - layer.height / 2)
    full = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    full.paste(layer, (lx, ly), layer)
    f.paste(full)


def bird(f):
    """The one of bamboo: a sparrow on a bamboo stem."""
    x0, y0, x1, y1 = BOX
    # stem
    stick(f, CX + 38, CY + 20, 170, GREEN, angle=0, width=14)
    # tail feathers
    for k, (col, ang) in enumerate(((BLUE, -62), (GREEN, -45), (RED, -28))):
        layer = Image.new("RGBA", (W, H), (0, 0, 0, 0))
        d = ImageDraw.Draw(layer)
        d.ellipse([(CX - 75) * SS, (CY + 36) * SS, (CX + 5) * SS, (CY + 56) * SS], fill=col)
        d.ellipse([(CX - 72) * SS, (CY + 42) * SS, (CX - 30) * SS, (CY + 50) * SS], fill=lighter(col, 0.5))
        layer = layer.rotate(ang + 40, center=((CX - 2) * SS, (CY + 46) * SS), resample=Image.BICUBIC)
        f.paste(layer)
    # body
    f.ellipse(CX - 8, CY + 2, 40, 52, fill=darker(GREEN, 0.8))
    f.ellipse(CX - 8, CY + 2, 36, 48, fill=GREEN)
    f.ellipse(CX - 14, CY + 14, 22, 30, fill=(250, 226, 150))  # breast
    # wing
    f.poly([(CX + 2, CY - 16), (CX + 36, CY + 8), (CX + 22, CY + 44), (CX - 2, CY + 30)], fill=BLUE)
    f.poly([(CX + 8, CY - 4), (CX + 28, CY + 10), (CX + 18, CY + 34), (CX + 4, CY + 24)], fill=lighter(BLUE, 0.35))
    # head
    f.circle(CX - 16, CY - 56, 27, fill=darker(GREEN, 0.8))
    f.circle(CX - 16, CY - 56, 24, fill=GREEN)
    # crest
    f.poly([(CX - 28, CY - 76), (CX - 20, CY - 100), (CX - 12, CY - 78)], fill=RED)
    f.poly([(CX - 16, CY - 78), (CX - 2, CY - 98), (CX - 2, CY - 74)], fill=RED)
    # beak and eye
    f.poly([(CX - 40, CY - 60), (CX - 62, CY - 52), (CX - 40, CY - 48)], fill=GOLD)
    f.circle(CX - 22, CY - 60, 7, fill=(255, 255, 255))
    f.circle(CX - 23, CY - 60, 4, fill=INK)
    # legs
    f.line([(CX - 12, CY + 52), (CX - 8, CY + 78), (CX + 30, CY + 80)], fill=RED, width=5)


def bamboo(n):
    f = Face()
    x0, y0, x1, y1 = BOX
    w, h = x1 - x0, y1 - y0
    if n == 1:
        bird(f)
        return f
    def at(u, v, col, length=96, angle=0):
        stick(f, x0 + u * w, y0 + v * h, length, col, angle)
    if n == 2:
        at(0.5, 0.25, GREEN, 98); at(0.5, 0.75, BLUE, 98)
    elif n == 3:
        at(0.5, 0.25, GREEN, 98); at(0.28, 0.75, BLUE, 98); at(0.72, 0.75, BLUE, 98)
    elif n == 4:
        for u in (0.28, 0.72):
            at(u, 0.25, BLUE if u < 0.5 else GREEN, 98)
            at(u, 0.75, GREEN if u < 0.5 else BLUE, 98)
    elif n == 5:
        for u in (0.2, 0.8):
            at(u, 0.25, GREEN, 98); at(u, 0.75, BLUE, 98)
        at(0.5, 0.5, RED, 98)
    elif n == 6:
        for u in (0.2, 0.5, 0.8):
            at(u, 0.25, GREEN, 98); at(u, 0.75, BLUE, 98)
    elif n == 7:
        at(0.5, 0.14, RED, 66)
        for u in (0.2, 0.5, 0.8):
            at(u, 0.48, GREEN, 66); at(u, 0.84, BLUE, 66)
    elif n == 8:
        for u, a in ((0.14, 0), (0.38, 24), (0.62, -24), (0.86, 0)):
            at(u, 0.25, GREEN, 88, a)
        for u, a in ((0.14, 0), (0.38, -24), (0.62, 24), (0.86, 0)):
            at(u, 0.75, BLUE, 88, a)
    elif n == 9:
        for v in (0.15, 0.5, 0.85):
            at(0.2, v, GREEN, 68); at(0.5, v, RED, 68); at(0.8, v, BLUE, 68)
    return f


# ---------------------------------------------------------------- honours

NUMERALS = "一二三四五六七八九"


def index_mark(f, s, col=RED):
    """Small Latin index in the upper left corner, for players who do not read
    the Chinese numerals."""
    f.text(s, BOX[0] + 10, BOX[1] + 12, 24, col)


def characters(n):
    f = Face()
    f.text(NUMERALS[n - 1], CX + 4, BOX[1] + 52, 92, INK)
    f.text("萬", CX, BOX[3] - 56, 104, RED)
    index_mark(f, str(n), BLUE)
    return f


WINDS = [("東", "E"), ("南", "S"), ("西", "W"), ("北", "N")]


def wind(i):
    f = Face()
    ch, idx = WINDS[i]
    f.text(ch, CX, CY + 4, 138, INK)
    index_mark(f, idx, RED)
    return f


def dragon(i):
    f = Face()
    if i == 0:
        f.text("中", CX, CY + 2, 150, RED)
    elif i == 1:
        f.text("發", CX, CY + 2, 142, GREEN)
    else:
        x0, y0, x1, y1 = BOX
        f.rrect(x0 + 8, y0 + 16, x1 - 8, y1 - 16, 10, outline=BLUE, width=11)
        f.rrect(x0 + 26, y0 + 34, x1 - 26, y1 - 34, 6, outline=BLUE, width=4)
        for (x, y) in ((x0 + 8, y0 + 16), (x1 - 8, y0 + 16), (x0 + 8, y1 - 16), (x1 - 8, y1 - 16)):
            f.circle(x, y, 11, fill=BLUE)
            f.circle(x, y, 4, fill=(255, 255, 255))
    return f


def petals(f, cx, cy, n, rlen, rwid, dist, col, rot=0.0, centre=None):
    layer = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    for k in range(n):
        a = rot + 360.0 * k / n
        p = Image.new("RGBA", (W, H), (0, 0, 0, 0))
        d = ImageDraw.Draw(p)
        d.ellipse([(cx - rwid) * SS, (cy - dist - rlen) * SS, (cx + rwid) * SS, (cy - dist + rlen) * SS], fill=col)
        d.ellipse([(cx - rwid * 0.35) * SS, (cy - dist - rlen * 0.7) * SS, (cx + rwid * 0.35) * SS,
                   (cy - dist + rlen * 0.5) * SS], fill=lighter(col, 0.35))
        p = p.rotate(a, center=(cx * SS, cy * SS), resample=Image.BICUBIC)
        layer = Image.alpha_composite(layer, p)
    f.paste(layer)
    if centre:
        f.circle(cx, cy, centre[0], fill=centre[1])


def leaf(f, cx, cy, length, width, angle, col):
    p = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(p)
    d.ellipse([(cx - width) * SS, (cy - length) * SS, (cx + width) * SS, cy * SS], fill=col)
    d.line([(cx * SS, (cy - length * 0.9) * SS), (cx * SS, cy * SS)], fill=darker(col, 0.7), width=2 * SS)
    p = p.rotate(angle, center=(cx * SS, cy * SS), resample=Image.BICUBIC)
    f.paste(p)


def emblem_plum(f, cx, cy):
    f.line([(cx - 60, cy + 50), (cx - 20, cy + 20), (cx + 10, cy + 26), (cx + 56, cy - 10)], fill=BROWN, width=9)
    petals(f, cx - 8, cy - 8, 5, 20, 18, 20, PINK, centre=(11, GOLD))
    petals(f, cx + 44, cy - 34, 5, 11, 10, 11, PINK, rot=20, centre=(6, GOLD))


def emblem_orchid(f, cx, cy):
    leaf(f, cx - 10, cy + 58, 96, 9, -32, GREEN)
    leaf(f, cx + 4, cy + 58, 104, 9, 26, GREEN)
    leaf(f, cx - 2, cy + 58, 70, 8, -8, darker(GREEN, 0.85))
    petals(f, cx + 4, cy - 20, 3, 28, 13, 24, PURPLE, rot=0, centre=None)
    petals(f, cx + 4, cy - 20, 2, 22, 10, 18, lighter(PURPLE, 0.3), rot=90)
    f.circle(cx + 4, cy - 20, 8, fill=GOLD)


def emblem_chrysanthemum(f, cx, cy):
    petals(f, cx, cy, 16, 24, 7, 30, (238, 142, 16))
    petals(f, cx, cy, 12, 16, 6, 18, (250, 190, 30), rot=15)
    f.circle(cx, cy, 12, fill=(200, 90, 20))


def emblem_bamboo(f, cx, cy):
    stick(f, cx - 14, cy + 4, 120, GREEN, angle=-8, width=14)
    for (x, y, a) in ((cx - 4, cy - 30, -60), (cx - 2, cy - 28, -100), (cx - 20, cy + 20, 70), (cx - 20, cy + 22, 115)):
        leaf(f, x, y, 56, 10, a, darker(GREEN, 0.9))


def emblem_spring(f, cx, cy):
    f.line([(cx, cy + 60), (cx, cy - 20)], fill=GREEN, width=8)
    leaf(f, cx, cy + 20, 62, 15, -55, GREEN)
    leaf(f, cx, cy + 30, 54, 13, 58, lighter(GREEN, 0.15))
    petals(f, cx, cy - 34, 5, 16, 14, 14, (236, 72, 104), centre=(8, GOLD))


def emblem_summer(f, cx, cy):
    for k in range(12):
        a = k * math.pi / 6
        f.poly([(cx + math.cos(a - 0.16) * 36, cy + math.sin(a - 0.16) * 36),
                (cx + math.cos(a) * 66, cy + math.sin(a) * 66),
                (cx + math.cos(a + 0.16) * 36, cy + math.sin(a + 0.16) * 36)], fill=(240, 120, 20))
    f.circle(cx, cy, 40, fill=darker(RED, 0.9))
    f.circle(cx, cy, 35, fill=RED)
    f.circle(cx - 10, cy - 10, 12, fill=lighter(RED, 0.35))


def emblem_autumn(f, cx, cy):
    col = (214, 84, 20)
    pts = []
    # maple-like leaf: star with lobes
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        r = 66 if k % 2 == 0 else 30
        if k in (4, 6):
            r = 54 if k % 2 == 0 else r
        pts.append((cx + math.cos(a) * r, cy + 6 + math.sin(a) * r))
    f.poly(pts, fill=col)
    f.line([(cx, cy + 70), (cx, cy - 40)], fill=darker(col, 0.6), width=5)
    for a in (-0.6, 0.6, -2.5, 2.5):
        f.line([(cx, cy + 6), (cx + math.sin(a) * 44, cy + 6 - math.cos(a) * 44)], fill=darker(col, 0.6), width=3)


def emblem_winter(f, cx, cy):
    col = (40, 110, 200)
    for k in range(6):
        a = k * math.pi / 3 - math.pi / 2
        ex, ey = cx + math.cos(a) * 62, cy + math.sin(a) * 62
        f.line([(cx, cy), (ex, ey)], fill=col, width=8)
        for t, l in ((0.55, 20), (0.8, 13)):
            bx, by = cx + math.cos(a) * 62 * t, cy + math.sin(a) * 62 * t
            for s in (-1, 1):
                b = a + s * 0.8
                f.line([(bx, by), (bx + math.cos(b) * l, by + math.sin(b) * l)], fill=col, width=6)
    f.circle(cx, cy, 12, fill=col)
    f.circle(cx, cy, 5, fill=(255, 255, 255))


FLOWERS = [("梅", emblem_plum, PINK), ("蘭", emblem_orchid, PURPLE),
           ("菊", emblem_chrysanthemum, (214, 110, 10)), ("竹", emblem_bamboo, GREEN)]
SEASONS = [("春", emblem_spring, (206, 52, 90)), ("夏", emblem_summer, RED),
           ("秋", emblem_autumn, (186, 70, 16)), ("冬", emblem_winter, BLUE)]


def bonus(entry, number):
    ch, emblem, col = entry
    f = Face()
    emblem(f, CX, BOX[1] + 72)
    f.text(ch, CX, BOX[3] - 40, 70, darker(col, 0.85))
    index_mark(f, str(number), INK)
    return f


# ---------------------------------------------------------------- simplified faces
# For tiles drawn small (below about 40 screen pixels wide): bigger marks in flat colours, thick strokes, no
# corner index and sans-serif characters, stored at SMALL_W x SMALL_H so the game scales them down less.

SMALL_W, SMALL_H = 60, 84


def simple_dot(f, cx, cy, r, col):
    f.circle(cx, cy, r, fill=col)
    f.circle(cx, cy, r * 0.42, fill=(255, 255, 255))


def simple_dots(n):
    f = Face()
    x0, y0, x1, y1 = BOX
    w, h = x1 - x0, y1 - y0
    def at(u, v, r, col):
        simple_dot(f, x0 + u * w, y0 + v * h, r, col)
    if n == 1:
        f.circle(CX, CY, 64, fill=GREEN)
        f.circle(CX, CY, 44, fill=(255, 255, 255))
        f.circle(CX, CY, 30, fill=RED)
    elif n == 2:
        at(0.5, 0.25, 40, GREEN); at(0.5, 0.75, 40, BLUE)
    elif n == 3:
        at(0.2, 0.16, 32, BLUE); at(0.5, 0.5, 32, RED); at(0.8, 0.84, 32, GREEN)
    elif n == 4:
        for u, v, c in ((0.24, 0.25, BLUE), (0.76, 0.25, GREEN), (0.24, 0.75, GREEN), (0.76, 0.75, BLUE)):
            at(u, v, 34, c)
    elif n == 5:
        for u, v, c in ((0.2, 0.17, BLUE), (0.8, 0.17, GREEN), (0.2, 0.83, GREEN), (0.8, 0.83, BLUE)):
            at(u, v, 30, c)
        at(0.5, 0.5, 30, RED)
    elif n == 6:
        for i, v in enumerate((0.15, 0.5, 0.85)):
            for u in (0.24, 0.76):
                at(u, v, 29, GREEN if i == 0 else RED)
    elif n == 7:
        for k in range(3):
            at(0.16 + 0.34 * k, 0.09 + 0.14 * k, 23, GREEN)
        for u in (0.24, 0.76):
            for v in (0.62, 0.9):
                at(u, v, 25, RED)
    elif n == 8:
        for v in (0.1, 0.37, 0.63, 0.9):
            for u in (0.24, 0.76):
                at(u, v, 25, BLUE)
    elif n == 9:
        for v, c in ((0.14, BLUE), (0.5, RED), (0.86, GREEN)):
            for u in (0.14, 0.5, 0.86):
                at(u, v, 24, c)
    return f


def simple_stick(f, cx, cy, length, col, width=30):
    f.rrect(cx - width / 2, cy - length / 2, cx + width / 2, cy + length / 2, width * 0.4, fill=col)
    f.rrect(cx - width / 2 - 2, cy - 5, cx + width / 2 + 2, cy + 5, 2, fill=darker(col, 0.55))


def simple_bamboo(n):
    f = Face()
    x0, y0, x1, y1 = BOX
    w, h = x1 - x0, y1 - y0
    def at(u, v, col, length=100):
        simple_stick(f, x0 + u * w, y0 + v * h, length, col)
    if n == 1:
        # The bird, reduced to a green body, a red crest and a gold beak over a stem.
        simple_stick(f, CX + 30, CY + 40, 150, GREEN, 16)
        f.ellipse(CX - 6, CY + 6, 46, 58, fill=GREEN)
        f.circle(CX - 14, CY - 58, 32, fill=GREEN)
        f.poly([(CX - 34, CY - 80), (CX - 14, CY - 118), (CX + 4, CY - 82)], fill=RED)
        f.poly([(CX - 44, CY - 68), (CX - 76, CY - 56), (CX - 44, CY - 46)], fill=GOLD)
        f.circle(CX - 20, CY - 62, 9, fill=(255, 255, 255))
        f.ellipse(CX - 12, CY + 18, 24, 32, fill=(250, 226, 150))
    elif n == 2:
        at(0.5, 0.25, GREEN); at(0.5, 0.75, BLUE)
    elif n == 3:
        at(0.5, 0.25, GREEN); at(0.26, 0.75, BLUE); at(0.74, 0.75, BLUE)
    elif n == 4:
        for u in (0.26, 0.74):
            at(u, 0.25, BLUE if u < 0.5 else GREEN)
            at(u, 0.75, GREEN if u < 0.5 else BLUE)
    elif n == 5:
        for u in (0.16, 0.84):
            at(u, 0.25, GREEN); at(u, 0.75, BLUE)
        at(0.5, 0.5, RED)
    elif n == 6:
        for u in (0.16, 0.5, 0.84):
            at(u, 0.25, GREEN); at(u, 0.75, BLUE)
    elif n == 7:
        at(0.5, 0.13, RED, 70)
        for u in (0.16, 0.5, 0.84):
            at(u, 0.49, GREEN, 70); at(u, 0.86, BLUE, 70)
    elif n == 8:
        for u in (0.1, 0.37, 0.63, 0.9):
            simple_stick(f, x0 + u * w, y0 + 0.25 * h, 100, GREEN, 24)
            simple_stick(f, x0 + u * w, y0 + 0.75 * h, 100, BLUE, 24)
    elif n == 9:
        for v in (0.14, 0.5, 0.86):
            at(0.16, v, GREEN, 70); at(0.5, v, RED, 70); at(0.84, v, BLUE, 70)
    return f


def simple_characters(n):
    f = Face()
    f.text(NUMERALS[n - 1], CX, BOX[1] + 58, 112, INK, style="sans")
    f.text("万", CX, BOX[3] - 52, 96, RED, style="sans")
    return f


def simple_wind(i):
    f = Face()
    f.text(WINDS[i][0], CX, CY + 2, 160, INK, style="sans")
    return f


def simple_dragon(i):
    f = Face()
    if i == 0:
        f.text("中", CX, CY + 2, 170, RED, style="sans")
    elif i == 1:
        f.text("发", CX, CY + 2, 166, GREEN, style="sans")
    else:
        x0, y0, x1, y1 = BOX
        f.rrect(x0 + 6, y0 + 12, x1 - 6, y1 - 12, 12, outline=BLUE, width=20)
    return f


def simple_bonus(entry, band):
    """The emblem alone, larger, over a band in the colour of its group (flowers gold, seasons blue)."""
    _ch, emblem, _col = entry
    f = Face()
    x0, y0, x1, y1 = BOX
    f.rrect(x0 + 10, y1 - 34, x1 - 10, y1 - 8, 8, fill=band)
    big = Face()
    emblem(big, CX, CY - 14)
    layer = big.img.resize((int(W * 1.3), int(H * 1.3)), Image.LANCZOS)
    ox, oy = int((CX * 1.3 - CX) * SS), int(((CY - 14) * 1.3 - (CY - 14)) * SS)
    full = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    full.paste(layer.crop((ox, oy, ox + W, oy + H)), (0, 0))
    f.paste(full)
    return f


def small_faces():
    out = []
    out += [simple_dots(n) for n in range(1, 10)]
    out += [simple_bamboo(n) for n in range(1, 10)]
    out += [simple_characters(n) for n in range(1, 10)]
    out += [simple_wind(i) for i in range(4)]
    out += [simple_dragon(i) for i in range(3)]
    out += [simple_bonus(e, GOLD) for e in FLOWERS]
    out += [simple_bonus(e, BLUE) for e in SEASONS]
    return [f.img.resize((SMALL_W, SMALL_H), Image.LANCZOS) for f in out]


def all_faces():
    out = []
    out += [dots(n) for n in range(1, 10)]
    out += [bamboo(n) for n in range(1, 10)]
    out += [characters(n) for n in range(1, 10)]
    out += [wind(i) for i in range(4)]
    out += [dragon(i) for i in range(3)]
    out += [bonus(e, i + 1) for i, e in enumerate(FLOWERS)]
    out += [bonus(e, i + 1) for i, e in enumerate(SEASONS)]
    return [f.result() for f in out]


def main():
    faces = all_faces()
    assert len(faces) == 42
    A.clear_dir(A.asset_path("Faces", "mahjong", "x"))
    for i, img in enumerate(faces):
        A.save_png(img, A.asset_path("Faces", "mahjong", "mahjong_%d.png" % i))
    small = small_faces()
    assert len(small) == 42
    A.clear_dir(A.asset_path("Faces", "mahjong", "small", "x"))
    for i, img in enumerate(small):
        A.save_png(img, A.asset_path("Faces", "mahjong", "small", "mahjong_%d.png" % i))


if __name__ == "__main__":
    main()
