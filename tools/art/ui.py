"""Interface images (assets/UI/), drawn at twice the size they take on a
1080 x 1920 canvas' half: rounded, soft-shadowed, friendly. Buttons and panels
keep flat middles so they can be 9-sliced."""
import math

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter

import artlib as A
from symbols import badge

SS = 4
WHITE = (255, 255, 255, 255)

BUTTON_COLOURS = {
    # Faces dark enough for white captions (at least 4:1 at the middle of the gradient).
    "green": ((52, 146, 52), (20, 104, 40)),
    "blue": ((60, 124, 220), (26, 74, 176)),
    "neutral": ((246, 242, 234), (206, 198, 186)),
    "red": ((255, 120, 110), (214, 52, 56)),
    "yellow": ((255, 214, 90), (236, 150, 30)),
    "purple": ((146, 92, 228), (82, 42, 176)),
}


def save(img, name):
    A.save_png(img, A.asset_path("UI", name + ".png"))


def down(img, w, h):
    return img.resize((w, h), Image.LANCZOS)


# ---------------------------------------------------------------- surfaces

def button(w, h, top, bottom, radius, lip=10):
    S = SS
    W, H = w * S, h * S
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    m = 8 * S
    face = [m, m - 2 * S, W - m, H - m - lip * S]
    under = [m, m - 2 * S + lip * S, W - m, H - m]

    def mask(b):
        mk = Image.new("L", (W, H), 0)
        ImageDraw.Draw(mk).rounded_rectangle(b, radius=radius * S, fill=255)
        return mk

    sh = mask([under[0], under[1] + 3 * S, under[2], under[3] + 3 * S])
    img = Image.alpha_composite(img, A.shadow_from_alpha(sh, (0, 0, 0), 4 * S, strength=0.4))
    img = Image.alpha_composite(img, A.fill_mask((W, H), mask(under), tuple(int(c * 0.7) for c in bottom) + (255,)))
    fm = mask(face)
    img = Image.alpha_composite(img, A.fill_mask((W, H), fm, A.vertical_gradient((W, H), top + (255,), bottom + (255,))))
    # gloss band on the upper part
    gl = mask([face[0] + 6 * S, face[1] + 4 * S, face[2] - 6 * S, face[1] + (face[3] - face[1]) * 0.5])
    gl = gl.point(lambda v: v * 60 // 255).filter(ImageFilter.GaussianBlur(2 * S))
    img = Image.alpha_composite(img, A.shadow_from_alpha(gl, (255, 255, 255), 0))
    return down(img, w, h)


def panel(w, h, radius=48):
    S = SS
    W, H = w * S, h * S
    m = 14 * S
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    mk = Image.new("L", (W, H), 0)
    ImageDraw.Draw(mk).rounded_rectangle([m, m - 4 * S, W - m, H - m - 4 * S], radius=radius * S, fill=255)
    img = Image.alpha_composite(img, A.shadow_from_alpha(mk, (20, 20, 40), 8 * S, (0, 6 * S), 0.35))
    img = Image.alpha_composite(img, A.fill_mask((W, H), mk, A.vertical_gradient(
        (W, H), (255, 255, 255, 255), (244, 240, 250, 255))))
    inner = mk.filter(ImageFilter.MinFilter(2 * S + 1))
    edge = ImageChops.subtract(mk, inner)
    img = Image.alpha_composite(img, A.shadow_from_alpha(edge, (200, 194, 214), S, strength=0.8))
    return down(img, w, h)


# ---------------------------------------------------------------- glyphs
# Drawn in a unit square (0..1) onto a supersampled canvas of `px` pixels.

class Glyph:
    def __init__(self, px):
        self.px = px
        self.S = px * SS
        self.img = Image.new("RGBA", (self.S, self.S), (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.img)

    def p(self, x, y):
        return (x * self.S, y * self.S)

    def circle(self, x, y, r, fill=WHITE):
        self.d.ellipse([(x - r) * self.S, (y - r) * self.S, (x + r) * self.S, (y + r) * self.S], fill=fill)

    def poly(self, pts, fill=WHITE):
        self.d.polygon([self.p(x, y) for x, y in pts], fill=fill)

    def line(self, pts, w, fill=WHITE):
        self.d.line([self.p(x, y) for x, y in pts], fill=fill, width=int(w * self.S), joint="curve")
        for x, y in (pts[0], pts[-1]):
            self.circle(x, y, w / 2, fill)

    def rrect(self, x0, y0, x1, y1, r, fill=WHITE):
        self.d.rounded_rectangle([x0 * self.S, y0 * self.S, x1 * self.S, y1 * self.S], radius=r * self.S, fill=fill)

    def cut_circle(self, x, y, r):
        self.circle(x, y, r, (0, 0, 0, 0))

    def result(self, shadow=True):
        img = self.img
        if shadow:
            sh = A.shadow_from_alpha(img.getchannel("A"), (0, 0, 0), self.S * 0.02, (0, int(self.S * 0.025)), 0.35)
            img = Image.alpha_composite(sh, img)
        return down(img, self.px, self.px)


def bezier(p0, p1, p2, p3, n=24):
    pts = []
    for i in range(n + 1):
        t = i / n
        a = (1 - t) ** 3
        b = 3 * (1 - t) ** 2 * t
        c = 3 * (1 - t) * t ** 2
        d = t ** 3
        pts.append((a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0], a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]))
    return pts


def arrow_head(g, tip, direction, size, fill=WHITE):
    dx, dy = direction
    n = math.hypot(dx, dy)
    dx, dy = dx / n, dy / n
    px, py = -dy, dx
    base = (tip[0] - dx * size, tip[1] - dy * size)
    g.poly([tip, (base[0] + px * size * 0.75, base[1] + py * size * 0.75),
            (base[0] - px * size * 0.75, base[1] - py * size * 0.75)], fill)


def g_hint(g):
    g.circle(0.5, 0.4, 0.23)
    g.poly([(0.36, 0.52), (0.64, 0.52), (0.6, 0.68), (0.4, 0.68)])
    g.rrect(0.39, 0.7, 0.61, 0.76, 0.03)
    g.rrect(0.42, 0.79, 0.58, 0.85, 0.03)
    # filament and shine cut into the glass
    g.line([(0.43, 0.42), (0.47, 0.5), (0.5, 0.44), (0.53, 0.5), (0.57, 0.42)], 0.025, (0, 0, 0, 0))
    g.line([(0.37, 0.33), (0.41, 0.26)], 0.035, (0, 0, 0, 0))


def g_shuffle(g):
    w = 0.085
    a = bezier((0.16, 0.32), (0.42, 0.32), (0.5, 0.68), (0.74, 0.68))
    b = bezier((0.16, 0.68), (0.42, 0.68), (0.5, 0.32), (0.74, 0.32))
    g.line(a, w)
    g.line(b, w)
    arrow_head(g, (0.88, 0.68), (1, 0), 0.15)
    arrow_head(g, (0.88, 0.32), (1, 0), 0.15)


def g_undo(g):
    # An arrow that bends back over the top to the left: "take back".
    cx, cy, r = 0.54, 0.58, 0.24
    pts = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in range(40, -181, -5)]
    g.line(pts, 0.095)
    ex, ey = pts[-1]
    arrow_head(g, (ex, ey + 0.17), (0, 1), 0.17)


def g_pause(g):
    g.rrect(0.3, 0.25, 0.44, 0.75, 0.04)
    g.rrect(0.56, 0.25, 0.7, 0.75, 0.04)


def g_play(g):
    # rounded triangle: a polygon softened by circles at the corners
    pts = [(0.36, 0.24), (0.36, 0.76), (0.78, 0.5)]
    g.poly(pts)
    g.line(pts + [pts[0]], 0.06)


def g_settings(g):
    cx, cy = 0.5, 0.5
    for k in range(8):
        a = k * math.pi / 4
        c, s = math.cos(a), math.sin(a)
        hw, r0, r1 = 0.075, 0.2, 0.37
        pts = [(cx + c * r0 - s * hw, cy + s * r0 + c * hw), (cx + c * r1 - s * hw * 0.8, cy + s * r1 + c * hw * 0.8),
               (cx + c * r1 + s * hw * 0.8, cy + s * r1 - c * hw * 0.8), (cx + c * r0 + s * hw, cy + s * r0 - c * hw)]
        g.poly(pts)
    g.circle(cx, cy, 0.28)
    g.cut_circle(cx, cy, 0.11)


def g_home(g):
    g.line([(0.18, 0.5), (0.5, 0.22), (0.82, 0.5)], 0.09)
    g.poly([(0.28, 0.48), (0.5, 0.3), (0.72, 0.48), (0.72, 0.8), (0.28, 0.8)])
    g.rrect(0.28, 0.6, 0.72, 0.8, 0.03)
    g.rrect(0.44, 0.58, 0.56, 0.81, 0.03, (0, 0, 0, 0))


def g_close(g):
    g.line([(0.3, 0.3), (0.7, 0.7)], 0.12)
    g.line([(0.7, 0.3), (0.3, 0.7)], 0.12)


def g_back(g):
    g.line([(0.76, 0.5), (0.3, 0.5)], 0.11)
    g.line([(0.5, 0.28), (0.27, 0.5), (0.5, 0.72)], 0.11)


ICONS = {"hint": (g_hint, "yellow"), "shuffle": (g_shuffle, "blue"), "undo": (g_undo, "purple"),
         "pause": (g_pause, "green"), "play": (g_play, "green"), "settings": (g_settings, "blue"),
         "home": (g_home, "blue"), "close": (g_close, "red"), "back": (g_back, "blue")}


def icon(fn, px):
    g = Glyph(px)
    fn(g)
    return g.result()


def round_button(fn, colour, size=160):
    top, bottom = BUTTON_COLOURS[colour]
    base, box = badge(size, top, bottom, circle=True, lip=0.05)
    glyph = icon(fn, int(size * 0.62))
    base = down(base, size, size)
    cx = (box[0] + box[2]) / 2 / SS
    cy = (box[1] + box[3]) / 2 / SS
    base.alpha_composite(glyph, (int(cx - glyph.width / 2), int(cy - glyph.height / 2)))
    return base


# ---------------------------------------------------------------- pictures

def star_points(cx, cy, r_out, r_in, n=5):
    pts = []
    for k in range(2 * n):
        a = -math.pi / 2 + k * math.pi / n
        r = r_out if k % 2 == 0 else r_in
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return pts


def star(filled, px=128):
    g = Glyph(px)
    pts = star_points(0.5, 0.53, 0.46, 0.22)
    if filled:
        g.poly(pts, (196, 120, 10, 255))
        g.line(pts + [pts[0]], 0.07, (196, 120, 10, 255))
        inner = star_points(0.5, 0.53, 0.39, 0.185)
        g.poly(inner, (255, 200, 40, 255))
        g.line(inner + [inner[0]], 0.04, (255, 200, 40, 255))
        hi = star_points(0.5, 0.48, 0.24, 0.11)
        g.poly(hi, (255, 232, 120, 255))
    else:
        g.poly(pts, (120, 110, 130, 200))
        g.line(pts + [pts[0]], 0.07, (120, 110, 130, 200))
        inner = star_points(0.5, 0.53, 0.38, 0.18)
        g.poly(inner, (200, 194, 210, 255))
        g.line(inner + [inner[0]], 0.04, (200, 194, 210, 255))
    return g.result()


def coin(px=128):
    g = Glyph(px)
    g.circle(0.5, 0.53, 0.42, (190, 120, 20, 255))
    g.circle(0.5, 0.5, 0.42, (246, 186, 40, 255))
    g.circle(0.5, 0.5, 0.33, (224, 150, 24, 255))
    g.circle(0.5, 0.49, 0.31, (255, 210, 70, 255))
    s = star_points(0.5, 0.5, 0.2, 0.09)
    g.poly(s, (226, 150, 20, 255))
    g.line([(0.3, 0.28), (0.4, 0.2)], 0.05, (255, 244, 190, 255))
    return g.result()


def lock(px=128):
    g = Glyph(px)
    steel = (110, 120, 140, 255)
    g.line(bezier((0.3, 0.5), (0.28, 0.1), (0.72, 0.1), (0.7, 0.5)), 0.1, steel)
    g.rrect(0.2, 0.44, 0.8, 0.88, 0.1, (236, 168, 36, 255))
    g.rrect(0.2, 0.44, 0.8, 0.6, 0.1, (250, 200, 70, 255))
    g.rrect(0.2, 0.52, 0.8, 0.88, 0.1, (236, 168, 36, 255))
    g.circle(0.5, 0.62, 0.07, (120, 70, 20, 255))
    g.poly([(0.46, 0.64), (0.54, 0.64), (0.56, 0.78), (0.44, 0.78)], (120, 70, 20, 255))
    return g.result()


def check(px=128):
    g = Glyph(px)
    g.circle(0.5, 0.5, 0.44, (60, 170, 70, 255))
    g.circle(0.5, 0.48, 0.42, (96, 206, 90, 255))
    g.line([(0.29, 0.5), (0.44, 0.65), (0.72, 0.35)], 0.1)
    return g.result()


def ring(px=128, radius=34, width=11):
    """A rounded outline in white for the chosen swatch (9-sliced, tinted by the game)."""
    S = SS
    img = Image.new("RGBA", (px * S, px * S), (0, 0, 0, 0))
    ImageDraw.Draw(img).rounded_rectangle([2 * S, 2 * S, (px - 2) * S, (px - 2) * S], radius=radius * S,
                                          outline=WHITE, width=width * S)
    return down(img, px, px)


def gift(opened, px=128):
    """The one gift of the game: a red box with a gold ribbon and bow; the lid lifts off when opened."""
    g = Glyph(px)
    red, dark, lid_red = (226, 62, 84, 255), (170, 34, 60, 255), (246, 100, 118, 255)
    gold, gold_dark = (255, 206, 64, 255), (214, 150, 24, 255)
    g.rrect(0.14, 0.46, 0.86, 0.94, 0.06, dark)
    g.rrect(0.14, 0.46, 0.86, 0.9, 0.06, red)
    g.rrect(0.44, 0.46, 0.56, 0.94, 0.0, gold)
    lift, tilt = (0.2, -0.05) if opened else (0.0, 0.0)
    x0, y0, x1, y1 = 0.08 + tilt, 0.3 - lift, 0.92 + tilt, 0.47 - lift
    g.rrect(x0, y0, x1, y1, 0.05, dark)
    g.rrect(x0, y0, x1, y1 - 0.025, 0.05, lid_red)
    g.rrect((x0 + x1) / 2 - 0.065, y0, (x0 + x1) / 2 + 0.065, y1, 0.0, gold)
    bx, by = (x0 + x1) / 2, y0
    for side in (-1, 1):
        g.poly([(bx, by), (bx + side * 0.22, by - 0.13), (bx + side * 0.2, by + 0.02)], gold_dark)
        g.poly([(bx, by), (bx + side * 0.18, by - 0.1), (bx + side * 0.17, by)], gold)
    g.circle(bx, by, 0.05, gold_dark)
    if opened:
        for x, y, r in ((0.3, 0.36, 0.035), (0.62, 0.3, 0.03), (0.5, 0.4, 0.025)):
            g.circle(x, y, r, (255, 240, 160, 255))
    return g.result()


# How far a tile's shade reaches past its footprint, in tile widths (the game draws it at this size).
SHADE_REACH = 0.24


def tile_shade(w=128, h=160, edge_alpha=0.75):
    """The dark halo under a tile on the felt: opaque over the footprint, `edge_alpha` at its border, gone
    SHADE_REACH tile widths out. Every tile lays one under the whole board, so grey blocked tiles stand
    apart from a lighter felt. Drawn over a (1 + 2 r) x (1.4 + 2 r) box."""
    rx, rz = SHADE_REACH / (1 + 2 * SHADE_REACH), SHADE_REACH / (1.4 + 2 * SHADE_REACH)
    y, x = np.mgrid[0:h, 0:w].astype(np.float64)
    u, v = (x + 0.5) / w, (y + 0.5) / h
    du = np.maximum(0, np.maximum(rx - u, u - (1 - rx))) / rx
    dv = np.maximum(0, np.maximum(rz - v, v - (1 - rz))) / rz
    d = np.clip(np.sqrt(du * du + dv * dv), 0, 1)
    fall = 1 - d * d * (3 - 2 * d)
    alpha = np.where(d <= 0, 1.0, edge_alpha * fall)
    a = Image.fromarray(np.round(alpha * 255).astype(np.uint8), "L")
    img = Image.new("RGBA", (w, h), (0, 0, 0, 255))
    img.putalpha(a)
    return img


def cursor_frame():
    """The keyboard cursor's soft glowing ring that hugs a tile's top surface (200 x 280, same footprint
    as the tile images); the game tints it."""
    S = SS
    W, H = A.TILE_W * S, A.TILE_H * S
    x0, y0, x1, y1 = [v * S for v in A.SURFACE]
    ring = Image.new("L", (W, H), 0)
    ImageDraw.Draw(ring).rounded_rectangle([x0 + 9 * S, y0 + 9 * S, x1 - 9 * S, y1 - 9 * S], radius=20 * S,
                                           outline=255, width=7 * S)
    glow = ring.filter(ImageFilter.GaussianBlur(7 * S))
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    img = Image.alpha_composite(img, A.shadow_from_alpha(glow, (0, 170, 255), 0, strength=2.4))
    img = Image.alpha_composite(img, A.shadow_from_alpha(ring, (60, 220, 255), S * 0.6))
    thin = Image.new("L", (W, H), 0)
    ImageDraw.Draw(thin).rounded_rectangle([x0 + 11 * S, y0 + 11 * S, x1 - 11 * S, y1 - 11 * S], radius=18 * S,
                                           outline=255, width=2 * S)
    img = Image.alpha_composite(img, A.shadow_from_alpha(thin, (255, 255, 230), S * 0.5, strength=0.9))
    return down(img, A.TILE_W, A.TILE_H)


HINT_PAD = 20  # the hint ring's picture reaches this far beyond the tile's own footprint on every side


def hint_marker():
    """The hint's ring around a tile's top surface: a dark band over the tile's own rim, a bright band on the
    surface's edge and a thin dark line outside it. Tile faces are light and every felt is dark, so one of
    the two tones always stands out from what lies under it. (200 + 2 HINT_PAD) x (280 + 2 HINT_PAD)."""
    S, P = SS, HINT_PAD
    W, H = (A.TILE_W + 2 * P) * S, (A.TILE_H + 2 * P) * S
    x0, y0, x1, y1 = [(v + P) * S for v in A.SURFACE]

    def band(outset, r):
        m = Image.new("L", (W, H), 0)
        ImageDraw.Draw(m).rounded_rectangle([x0 - outset * S, y0 - outset * S, x1 + outset * S, y1 + outset * S],
                                            radius=max(2, r + outset) * S, fill=255)
        return m

    r = 24  # the tile surface's corner radius
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    dark = ImageChops.subtract(band(17, r), band(-16, r))
    img.paste((8, 16, 52, 255), (0, 0), dark)
    img.paste((235, 250, 255, 255), (0, 0), ImageChops.subtract(band(12, r), band(0, r)))
    return down(img, A.TILE_W + 2 * P, A.TILE_H + 2 * P)


def bar(w, h, fill):
    S = SS
    W, H = w * S, h * S
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    r = H // 2
    if fill:
        g = A.vertical_gradient((W, H), (150, 230, 90, 255), (60, 170, 60, 255))
        mk = Image.new("L", (W, H), 0)
        ImageDraw.Draw(mk).rounded_rectangle([0, 0, W - 1, H - 1], radius=r, fill=255)
        img = A.fill_mask((W, H), mk, g)
        hi = Image.new("L", (W, H), 0)
        ImageDraw.Draw(hi).rounded_rectangle([r // 2, H * 0.14, W - r // 2, H * 0.4], radius=H * 0.13, fill=90)
        img = Image.alpha_composite(img, A.shadow_from_alpha(hi.filter(ImageFilter.GaussianBlur(S)), WHITE, 0))
    else:
        d.rounded_rectangle([0, 0, W - 1, H - 1], radius=r, fill=(60, 48, 80, 150))
        inner = Image.new("L", (W, H), 0)
        ImageDraw.Draw(inner).rounded_rectangle([0, 0, W - 1, H * 0.5], radius=r, fill=70)
        img = Image.alpha_composite(img, A.shadow_from_alpha(inner.filter(ImageFilter.GaussianBlur(2 * S)),
                                                             (0, 0, 0), 0))
    return down(img, w, h)


def knob(px=80):
    g = Glyph(px)
    g.circle(0.5, 0.54, 0.4, (0, 0, 0, 60))
    g.circle(0.5, 0.5, 0.4, (226, 222, 232, 255))
    g.circle(0.5, 0.47, 0.36, (255, 255, 255, 255))
    return g.result(shadow=False)


def switch(on, w=140, h=80):
    S = SS
    W, H = w * S, h * S
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    m = 6 * S
    col = (84, 196, 80, 255) if on else (176, 170, 186, 255)
    d.rounded_rectangle([m, m, W - m, H - m], radius=(H - 2 * m) // 2, fill=col)
    r = (H - 2 * m) // 2 - 5 * S
    cx = W - m - 5 * S - r if on else m + 5 * S + r
    cy = H // 2
    d.ellipse([cx - r, cy - r + 2 * S, cx + r, cy + r + 2 * S], fill=(0, 0, 0, 50))
    d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=WHITE)
    return down(img, w, h)


def sparkle(px=64):
    S = px * SS
    img = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    glow = Image.new("L", (S, S), 0)
    ImageDraw.Draw(glow).ellipse([S * 0.3, S * 0.3, S * 0.7, S * 0.7], fill=160)
    img = Image.alpha_composite(img, A.shadow_from_alpha(glow.filter(ImageFilter.GaussianBlur(S * 0.12)),
                                                         (255, 230, 140), 0))
    g = Image.new("L", (S, S), 0)
    d = ImageDraw.Draw(g)
    c = S / 2
    for ang, l, w in ((0, 0.48, 0.07), (90, 0.48, 0.07), (45, 0.26, 0.045), (135, 0.26, 0.045)):
        a = math.radians(ang)
        ux, uy = math.cos(a), math.sin(a)
        px_, py_ = -uy, ux
        pts = [(c + ux * l * S, c + uy * l * S), (c + px_ * w * S, c + py_ * w * S),
               (c - ux * l * S, c - uy * l * S), (c - px_ * w * S, c - py_ * w * S)]
        d.polygon(pts, fill=255)
    img = Image.alpha_composite(img, A.shadow_from_alpha(g, (255, 252, 230), S * 0.004))
    return down(img, px, px)


def dust(px=32):
    S = px * SS
    g = Image.new("L", (S, S), 0)
    ImageDraw.Draw(g).ellipse([S * 0.2, S * 0.2, S * 0.8, S * 0.8], fill=255)
    g = g.filter(ImageFilter.GaussianBlur(S * 0.12))
    return down(A.shadow_from_alpha(g, (255, 250, 236), 0), px, px)


def flame(w=64, h=96):
    S = SS
    W, H = w * S, h * S
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    for col, scale, blur in (((255, 90, 20), 1.0, 0.05), ((255, 170, 40), 0.72, 0.04), ((255, 240, 170), 0.42, 0.03)):
        m = Image.new("L", (W, H), 0)
        cx, base = W / 2, H * 0.9
        r = W * 0.5 * scale
        top = base - H * 0.78 * scale
        pts = bezier((cx, top), (cx + r * 0.4, base - H * 0.45 * scale), (cx + r * 1.25, base - r * 0.2),
                     (cx, base), 30)
        pts += bezier((cx, base), (cx - r * 1.25, base - r * 0.2), (cx - r * 0.4, base - H * 0.45 * scale),
                      (cx, top), 30)
        ImageDraw.Draw(m).polygon(pts, fill=255)
        m = m.filter(ImageFilter.GaussianBlur(W * blur))
        img = Image.alpha_composite(img, A.shadow_from_alpha(m, col, 0))
    return down(img, w, h)


def main():
    A.clear_dir(A.asset_path("UI", "x"))
    for name, (top, bottom) in BUTTON_COLOURS.items():
        save(button(240, 120, top, bottom, 40), "button_" + name)
    save(panel(480, 480), "panel")
    for name, (fn, colour) in ICONS.items():
        save(icon(fn, 128), "icon_" + name)
        save(round_button(fn, colour), "btn_" + name)
    save(star(True), "star_filled")
    save(star(False), "star_empty")
    save(coin(), "coin")
    save(lock(), "lock")
    save(check(), "check")
    save(ring(), "ring")
    save(gift(False), "gift_closed")
    save(gift(True), "gift_open")
    save(tile_shade(), "tile_shade")
    save(hint_marker(), "hint_marker")
    save(cursor_frame(), "cursor_frame")
    save(bar(400, 48, False), "progress_track")
    save(bar(400, 48, True), "progress_fill")
    save(knob(), "slider_knob")
    save(switch(True), "switch_on")
    save(switch(False), "switch_off")
    save(sparkle(), "particle_sparkle")
    save(dust(), "particle_dust")
    save(flame(), "particle_flame")


if __name__ == "__main__":
    main()
