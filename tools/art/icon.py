"""The application icon: one white game tile, its edge swept down and to the
left as on the board, bearing the big coin of the one of dots. Drawn as a
scalable SVG (assets/Icons/tilewise.svg) and rendered from it to the PNG sizes
desktops ask for (assets/Icons/tilewise_<px>.png). The browser version's home-screen icons (data/web/icons)
come from the same drawing: the plain one at 192 and 512 pixels, a maskable one (the tile inside the round
safe zone on a full-bleed background, which the phone crops to its own shape) and the apple-touch-icon
(opaque, since iOS fills transparency with black and rounds the corners itself)."""
import math
import os

from PIL import Image

import artlib as A
from mahjong import BLUE, GREEN, RED, darker
from tiles import STYLES

SIZES = (48, 64, 128, 256, 512)
VIEW = 512
# The page's own background colour (src/platform/web/index.html), behind the opaque icons.
WEB_BACKGROUND = "#19171f"
# (file, pixels, background, scale of the drawing around the centre)
WEB_ICONS = (("icon-192.png", 192, None, 1.0), ("icon-512.png", 512, None, 1.0),
             # The maskable safe zone is the centred circle of 40 % of the size: the tile's corners stay in.
             ("icon-maskable-512.png", 512, WEB_BACKGROUND, 0.7),
             ("apple-touch-icon.png", 180, WEB_BACKGROUND, 0.82))
# The top surface; the edge below it adds DEPTH to the left and bottom.
DEPTH = 30
SX0, SY0, SX1, SY1 = 132, 36, 412, 434
RADIUS = 40


def rgb(c):
    return "#%02x%02x%02x" % tuple(c[:3])


def lerp(c1, c2, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))


def rounded(x0, y0, x1, y1, r, fill, extra=""):
    return ('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"%s/>'
            % (x0, y0, x1 - x0, y1 - y0, r, fill, extra))


def circle(cx, cy, r, fill):
    return '<circle cx="%.2f" cy="%.2f" r="%.2f" fill="%s"/>' % (cx, cy, r, fill)


def edge_colour(st, t):
    # As tiles.py shades its extrusion: ivory under the face, the coloured back further away.
    if t < 0.4:
        return lerp(st["rim"], st["edge_near"], t / 0.4)
    col = lerp(st["edge_near"], st["edge_far"], min(1.0, (t - 0.4) / 0.15))
    if t > 0.7:
        col = lerp(st["edge_far"], tuple(int(c * 0.82) for c in st["edge_far"]), (t - 0.7) / 0.3)
    return col


def big_dot(cx, cy, r):
    """The one of dots as mahjong.py draws it, in vector form."""
    out = [circle(cx, cy, r, rgb(darker(GREEN, 0.8))), circle(cx, cy, r * 0.92, rgb(GREEN))]
    for k in range(16):
        a = k * math.pi / 8
        out.append(circle(cx + math.cos(a) * r * 0.78, cy + math.sin(a) * r * 0.78, r * 0.08, "#ffffff"))
    out += [circle(cx, cy, r * 0.64, "#ffffff"), circle(cx, cy, r * 0.56, rgb(RED))]
    for k in range(8):
        a = k * math.pi / 4 + math.pi / 8
        out.append(circle(cx + math.cos(a) * r * 0.34, cy + math.sin(a) * r * 0.34, r * 0.1, rgb((255, 240, 200))))
    out += [circle(cx, cy, r * 0.2, rgb(BLUE)), circle(cx, cy, r * 0.08, "#ffffff")]
    return out


def svg(background=None, scale=1.0):
    st = STYLES["white"]
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % ((VIEW,) * 4),
        "<title>Tilewise</title>",
        "<defs>",
        '<linearGradient id="top" x1="1" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
        % (rgb(st["top"]), rgb(st["shade"])),
        '<filter id="soft" x="-20%" y="-20%" width="140%" height="140%">'
        '<feGaussianBlur stdDeviation="9"/></filter>',
        "</defs>",
    ]
    if background:
        parts.append('<rect width="%d" height="%d" fill="%s"/>' % (VIEW, VIEW, background))
    if scale != 1.0:
        c = VIEW / 2
        parts.append('<g transform="translate(%g %g) scale(%g) translate(%g %g)">' % (c, c, scale, -c, -c))
    parts += [
        # A soft shadow where the tile stands.
        '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#000000" opacity="0.28" filter="url(#soft)"/>'
        % ((SX0 + SX1) / 2 - DEPTH / 2, SY1 + DEPTH - 6, (SX1 - SX0) / 2 + 6, 16),
    ]
    # The edge: the surface outline swept down-left, far layers first.
    for k in range(DEPTH, 0, -1):
        parts.append(rounded(SX0 - k, SY0 + k, SX1 - k, SY1 + k, RADIUS, rgb(edge_colour(st, k / DEPTH))))
    outline = ' stroke="%s" stroke-opacity="0.55" stroke-width="3"' % rgb(st["outline"])
    parts.append(rounded(SX0, SY0, SX1, SY1, RADIUS, "url(#top)", outline))
    # A bright rim along the top and right of the face, as the light falls on the board.
    parts.append('<path d="M %g %g H %g A %g %g 0 0 1 %g %g V %g" fill="none" stroke="#ffffff" '
                 'stroke-opacity="0.8" stroke-width="6" stroke-linecap="round"/>'
                 % (SX0 + RADIUS, SY0 + 6, SX1 - RADIUS, RADIUS - 6, RADIUS - 6, SX1 - 6, SY0 + RADIUS,
                    SY1 - RADIUS))
    parts += big_dot((SX0 + SX1) / 2, (SY0 + SY1) / 2, 112)
    if scale != 1.0:
        parts.append("</g>")
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main():
    out_dir = os.path.dirname(A.asset_path("Icons", "x"))
    svg_path = os.path.join(out_dir, "tilewise.svg")
    with open(svg_path, "w", encoding="utf-8", newline="\n") as f:
        f.write(svg())
    for px in SIZES:
        big = A.render_svg(svg_path, px * 4)
        A.save_png(big.resize((px, px), Image.LANCZOS), os.path.join(out_dir, "tilewise_%d.png" % px))
    web_dir = os.path.join(os.path.dirname(A.ASSETS), "data", "web", "icons")
    os.makedirs(web_dir, exist_ok=True)
    for name, px, background, scale in WEB_ICONS:
        variant = os.path.join(A.CACHE_DIR, "icon-%s-%g.svg" % (background or "clear", scale))
        with open(variant, "w", encoding="utf-8", newline="\n") as f:
            f.write(svg(background, scale))
        big = A.render_svg(variant, px * 4).resize((px, px), Image.LANCZOS)
        if background:
            big = big.convert("RGB").convert("RGBA")
        A.save_png(big, os.path.join(web_dir, name))


if __name__ == "__main__":
    main()
