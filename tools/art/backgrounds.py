"""Portrait backgrounds Background_18 .. Background_28 (720 x 1280): calm,
mid-to-dark pictures that keep light tiles readable. Smooth float images,
finished with a light ordered dither so gradients neither band nor bloat."""
import math
import random

import numpy as np
from PIL import Image

import artlib as A

W, H = 720, 1280
Y, X = np.mgrid[0:H, 0:W].astype(np.float64)
U, V = X / W, Y / H

BAYER4 = np.array([[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]) / 16.0 - 0.5


def rgb(*c):
    return np.array(c, dtype=np.float64)


def mix(a, b, t):
    t = np.clip(t, 0, 1)[..., None]
    return a * (1 - t) + b * t


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0, 1)
    return t * t * (3 - 2 * t)


def vgrad(stops):
    """Vertical gradient through (position, colour) stops."""
    img = np.zeros((H, W, 3))
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        m = (V >= p0) & (V <= p1)
        t = (V - p0) / max(1e-9, p1 - p0)
        img[m] = mix(c0[None, None, :], c1[None, None, :], t)[m]
    return img


def vignette(img, strength=0.35, cx=0.5, cy=0.45):
    d = np.sqrt(((U - cx) * 1.0) ** 2 + ((V - cy) * 0.65) ** 2)
    return img * (1 - strength * smoothstep(0.25, 0.75, d))[..., None]


def add_glow(img, cx, cy, r, col, alpha, wrap_y=False):
    """Soft light disk (bokeh); `wrap_y` repeats it so the picture tiles vertically."""
    offsets = (-H, 0, H) if wrap_y else (0,)
    a = np.zeros((H, W))
    for oy in offsets:
        d = np.sqrt((X - cx) ** 2 + (Y - (cy + oy)) ** 2)
        a = np.maximum(a, 1 - smoothstep(r * 0.55, r, d))
    a = a * alpha
    return img * (1 - a[..., None]) + col[None, None, :] * a[..., None]


def bokeh(img, rnd, n, rmin, rmax, col, amin, amax, wrap_y=False, region=(0, 1)):
    for _ in range(n):
        cx = rnd.uniform(-0.05, 1.05) * W
        cy = rnd.uniform(region[0], region[1]) * H
        r = rnd.uniform(rmin, rmax)
        img = add_glow(img, cx, cy, r, col, rnd.uniform(amin, amax), wrap_y)
    return img


def finish(img, name, dither_amount=0.7):
    h, w, _ = img.shape
    dither = np.tile(BAYER4, (h // 4 + 1, w // 4 + 1))[:h, :w]
    out = np.clip(np.floor(img + 0.5 + dither[..., None] * dither_amount), 0, 255).astype(np.uint8)
    im = Image.fromarray(out, "RGB").convert("RGBA")
    A.save_png(im, A.asset_path("BGs", name + ".png"))


# ------------------------------------------------------------------ pictures

def bg18(rnd):  # lagoon bokeh
    img = vgrad([(0, rgb(18, 70, 92)), (0.55, rgb(22, 96, 110)), (1, rgb(14, 52, 74))])
    img = bokeh(img, rnd, 16, 60, 170, rgb(90, 190, 200), 0.05, 0.12)
    img = bokeh(img, rnd, 10, 20, 50, rgb(170, 230, 230), 0.06, 0.12)
    return vignette(img, 0.3)


def bg19(rnd):  # dusk, warm and quiet (game adds drifting dust)
    img = vgrad([(0, rgb(52, 36, 88)), (0.5, rgb(110, 58, 104)), (0.85, rgb(168, 92, 96)), (1, rgb(150, 84, 82))])
    for k, (base, amp, col) in enumerate(((0.78, 0.05, rgb(84, 44, 84)), (0.86, 0.04, rgb(62, 34, 68)),
                                          (0.93, 0.03, rgb(44, 26, 54)))):
        ridge = base + amp * np.sin(U * math.pi * (2 + k) + k) + 0.015 * np.sin(U * 13 + k * 2)
        img = mix(img, col[None, None, :], smoothstep(ridge - 0.004, ridge + 0.004, V))
    img = bokeh(img, rnd, 8, 40, 110, rgb(250, 190, 150), 0.04, 0.08, region=(0.05, 0.6))
    return vignette(img, 0.25)


def bg20(rnd):  # jade table felt with a faint lattice
    d = np.sqrt((U - 0.5) ** 2 + ((V - 0.45) * 0.6) ** 2)
    img = mix(rgb(40, 118, 92)[None, None, :], rgb(14, 58, 48)[None, None, :], smoothstep(0.0, 0.7, d))
    a = 2 * math.pi / 48
    lat = (np.cos((X + Y) * a) + np.cos((X - Y) * a)) * 0.5
    img = img * (1 + 0.028 * lat)[..., None]
    return img


def bg21(rnd):  # ember glow (game adds rising fire sparks)
    img = vgrad([(0, rgb(34, 12, 16)), (0.55, rgb(70, 20, 20)), (0.9, rgb(140, 50, 24)), (1, rgb(170, 70, 30))])
    glow = np.exp(-(((U - 0.5) / 0.5) ** 2) - (((V - 1.05) / 0.35) ** 2))
    img = img + glow[..., None] * rgb(70, 30, 6)[None, None, :]
    img = bokeh(img, rnd, 14, 12, 40, rgb(255, 150, 60), 0.05, 0.12, region=(0.35, 1.0))
    return vignette(img, 0.3)


def bg22(rnd):  # layered ocean swells
    img = vgrad([(0, rgb(20, 58, 108)), (1, rgb(10, 32, 70))])
    for k in range(9):
        base = 0.08 + k * 0.11
        ph = rnd.uniform(0, 6.28)
        ridge = base + 0.018 * np.sin(U * math.pi * 2 * (1 + k % 3) + ph) + 0.008 * np.sin(U * 17 + ph)
        band = smoothstep(ridge - 0.002, ridge + 0.03, V) * (1 - smoothstep(ridge + 0.03, ridge + 0.11, V))
        img = img + band[..., None] * rgb(14, 30, 40)[None, None, :] * (0.6 + 0.05 * k)
    return vignette(img, 0.25)


def hex_edge(scale):
    """Distance to the nearest edge of a hexagonal grid, in cell units (0 on an
    edge, 0.5 at a centre), for a faint honeycomb."""
    px, py = X / scale, Y / scale
    sx, sy = 1.0, math.sqrt(3)
    ax = np.floor(px / sx) + 0.5
    ay = np.floor(py / sy) + 0.5
    bx = np.floor((px - 0.5) / sx) + 0.5
    by = np.floor((py - sy / 2) / sy) + 0.5
    hx, hy = px - ax * sx, py - ay * sy
    gx, gy = px - (bx + 0.5) * sx, py - (by + 0.5) * sy
    near_a = hx * hx + hy * hy < gx * gx + gy * gy
    lx = np.abs(np.where(near_a, hx, gx))
    ly = np.abs(np.where(near_a, hy, gy))
    return 0.5 - np.maximum(lx * 0.5 + ly * math.sqrt(3) / 2, lx)


def bg23(rnd):  # indigo with a faint honeycomb (tutorial, free play)
    img = vgrad([(0, rgb(44, 52, 112)), (0.6, rgb(70, 70, 140)), (1, rgb(54, 48, 110))])
    d = hex_edge(52)
    line = 1 - smoothstep(0.0, 0.035, d)
    img = img * (1 + 0.06 * line)[..., None]
    img = bokeh(img, rnd, 6, 80, 180, rgb(150, 150, 230), 0.04, 0.08)
    return vignette(img, 0.28)


def bg24(rnd):  # starfield that tiles vertically (scrolls)
    img = np.zeros((H, W, 3)) + rgb(10, 16, 40)[None, None, :]
    # Nebula: sums of waves with whole periods over the height, so it wraps.
    neb = (np.sin(2 * math.pi * (V + U * 0.35)) + 0.7 * np.sin(2 * math.pi * (V * 2 - U * 0.5) + 1.3)) / 1.7
    img = img + (0.5 + 0.5 * neb)[..., None] * rgb(26, 16, 44)[None, None, :]
    img = img + (0.5 - 0.5 * neb)[..., None] * rgb(4, 16, 30)[None, None, :]
    for _ in range(260):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        b = rnd.random() ** 3
        r = 1.0 + 2.2 * b
        img = add_glow_small(img, x, y, r, rgb(220, 230, 255), 0.35 + 0.6 * b)
    return img


def add_glow_small(img, cx, cy, r, col, alpha):
    """A star: a tiny soft dot, drawn in a local window; wraps vertically."""
    R = int(math.ceil(r * 2)) + 1
    x0, x1 = max(0, int(cx) - R), min(W, int(cx) + R + 1)
    for oy in (-H, 0, H):
        y0, y1 = max(0, int(cy + oy) - R), min(H, int(cy + oy) + R + 1)
        if y0 >= y1 or x0 >= x1:
            continue
        yy, xx = np.mgrid[y0:y1, x0:x1]
        d = np.sqrt((xx - cx) ** 2 + (yy - (cy + oy)) ** 2)
        a = np.clip(1 - d / (r * 1.6), 0, 1) ** 1.5 * alpha
        img[y0:y1, x0:x1] = img[y0:y1, x0:x1] * (1 - a[..., None]) + col * a[..., None]
    return img


def bg25(rnd):  # drifting clouds in a dusk-blue sky, tiles vertically (scrolls)
    img = np.zeros((H, W, 3)) + rgb(52, 86, 140)[None, None, :]
    img = img + (0.5 + 0.5 * np.sin(2 * math.pi * V))[..., None] * rgb(14, 10, 20)[None, None, :]
    for _ in range(12):
        cx, cy = rnd.uniform(0, W), rnd.uniform(0, H)
        for k in range(5):
            img = add_glow(img, cx + rnd.uniform(-110, 110), cy + rnd.uniform(-30, 30), rnd.uniform(50, 100),
                           rgb(150, 176, 214), 0.08, wrap_y=True)
    return img


def bg26(rnd):  # dusky rose with falling-petal bokeh
    img = vgrad([(0, rgb(96, 48, 74)), (0.6, rgb(128, 64, 92)), (1, rgb(84, 40, 66))])
    img = bokeh(img, rnd, 14, 30, 90, rgb(240, 170, 200), 0.05, 0.1)
    img = bokeh(img, rnd, 20, 8, 20, rgb(255, 210, 226), 0.08, 0.16)
    return vignette(img, 0.3)


def bg27(rnd):  # terracotta with soft triangles
    img = vgrad([(0, rgb(120, 66, 44)), (1, rgb(84, 44, 34))])
    s = 90.0
    h = s * math.sqrt(3) / 2
    row = np.floor(Y / h)
    xs = X / s + (row % 2) * 0.5
    fx = xs - np.floor(xs)
    fy = (Y - row * h) / h
    up = fy > np.abs(fx - 0.5) * 2
    cell = np.floor(xs) * 7 + row * 13 + up * 5
    shade = (np.sin(cell * 12.9898) * 43758.5453) % 1.0
    img = img * (0.96 + 0.06 * shade)[..., None]
    return vignette(img, 0.3)


def bg28(rnd):  # aurora over a night sky
    img = vgrad([(0, rgb(8, 20, 40)), (0.7, rgb(14, 40, 62)), (1, rgb(10, 26, 40))])
    for k, (col, base, amp) in enumerate(((rgb(60, 200, 140), 0.3, 0.08), (rgb(120, 90, 200), 0.42, 0.06),
                                          (rgb(50, 170, 170), 0.22, 0.05))):
        ph = rnd.uniform(0, 6.28)
        c = base + amp * np.sin(U * math.pi * 2.2 + ph) + 0.02 * np.sin(U * 9 + ph)
        curtain = np.exp(-((V - c) / 0.07) ** 2) * (0.8 + 0.2 * np.sin(U * 23 + ph) ** 2)
        tail = np.exp(-((V - c + 0.08) / 0.12) ** 2) * 0.5
        a = np.clip((curtain + tail) * 0.2, 0, 0.26)
        img = mix(img, col[None, None, :], a)
    for _ in range(120):
        img = add_glow_small(img, rnd.uniform(0, W), rnd.uniform(0, H * 0.7), 1.2, rgb(220, 230, 255),
                             rnd.uniform(0.2, 0.6))
    return vignette(img, 0.2)


TEXTURED = {20, 22, 23, 27}
PICTURES = {18: bg18, 19: bg19, 20: bg20, 21: bg21, 22: bg22, 23: bg23,
            24: bg24, 25: bg25, 26: bg26, 27: bg27, 28: bg28}


def main():
    for n, fn in PICTURES.items():
        # A textured picture hides banding by itself and packs smaller undithered.
        finish(fn(random.Random(1000 + n)), "Background_%d" % n, 0.0 if n in TEXTURED else 0.7)


if __name__ == "__main__":
    main()
