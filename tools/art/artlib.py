"""Shared helpers for the art generators: paths, deterministic PNG output,
supersampled drawing, emoji rendering and glyph outlines."""
import hashlib
import os
import subprocess
import tempfile

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
ASSETS = os.path.join(REPO, "assets")
EMOJI_DIR = os.path.join(HERE, "node_modules", "@twemoji", "svg")
CACHE_DIR = os.path.join(REPO, "out", "art-cache")

# Tile pixel contract: 200 x 280, top surface shifted right/up by the edge depth.
TILE_W, TILE_H = 200, 280
EDGE = 16
SURFACE = (EDGE, 0, TILE_W, TILE_H - EDGE)          # left, top, right, bottom
SURFACE_CX = (SURFACE[0] + SURFACE[2]) / 2.0
SURFACE_CY = (SURFACE[1] + SURFACE[3]) / 2.0
FACE_MARGIN = 22

CJK_SERIF_BOLD = "/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc"
CJK_SANS_BOLD = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
UI_FONT_BOLD = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"


def asset_path(*parts):
    path = os.path.join(ASSETS, *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def clear_dir(path_in_dir):
    """Remove generated PNGs from the folder of `path_in_dir`, so a shorter list
    leaves no stale files behind."""
    d = os.path.dirname(path_in_dir)
    for f in os.listdir(d):
        if f.endswith(".png"):
            os.remove(os.path.join(d, f))


def clean_alpha(img):
    """Zero the colour of fully transparent pixels so output does not depend on
    leftovers from drawing (and compresses better)."""
    img = img.convert("RGBA")
    alpha = img.getchannel("A")
    mask = alpha.point(lambda a: 255 if a == 0 else 0)
    blank = Image.new("RGBA", img.size, (0, 0, 0, 0))
    img.paste(blank, (0, 0), mask)
    return img


def save_png(img, path):
    """RGBA PNG without metadata chunks; PIL writes no timestamp, so equal pixels
    give equal bytes."""
    img = clean_alpha(img)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, format="PNG", optimize=True)


def font(path, size, index=0):
    return ImageFont.truetype(path, size, index=index)


def cjk_font(size, style="serif"):
    # Index 0 of the Noto CJK collections is the Japanese cut; index 2 ("TC")
    # gives traditional Chinese forms (萬, 發, 東) as printed on real tiles.
    path = CJK_SERIF_BOLD if style == "serif" else CJK_SANS_BOLD
    return ImageFont.truetype(path, size, index=2)


class Canvas:
    """A supersampled RGBA drawing surface; `scale` converts target pixels."""

    def __init__(self, w, h, ss=4, bg=(0, 0, 0, 0)):
        self.w, self.h, self.ss = w, h, ss
        self.img = Image.new("RGBA", (w * ss, h * ss), bg)

    def s(self, v):
        return v * self.ss

    def box(self, b):
        return [v * self.ss for v in b]

    def layer(self):
        return Image.new("RGBA", self.img.size, (0, 0, 0, 0))

    def over(self, layer):
        self.img = Image.alpha_composite(self.img, layer)

    def result(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS)


def rounded_mask(size, box, radius):
    m = Image.new("L", size, 0)
    ImageDraw.Draw(m).rounded_rectangle(box, radius=radius, fill=255)
    return m


def vertical_gradient(size, top, bottom):
    w, h = size
    grad = Image.new("RGBA", (1, h))
    for y in range(h):
        t = y / max(1, h - 1)
        grad.putpixel((0, y), tuple(int(round(top[i] + (bottom[i] - top[i]) * t)) for i in range(4)))
    return grad.resize((w, h))


def fill_mask(size, mask, colour_or_img):
    out = Image.new("RGBA", size, (0, 0, 0, 0))
    if isinstance(colour_or_img, Image.Image):
        out.paste(colour_or_img, (0, 0), mask)
    else:
        out.paste(Image.new("RGBA", size, colour_or_img), (0, 0), mask)
    return out


def shadow_from_alpha(alpha, colour, blur, offset=(0, 0), strength=1.0):
    a = alpha.filter(ImageFilter.GaussianBlur(blur)) if blur > 0 else alpha
    if strength != 1.0:
        a = a.point(lambda v: min(255, int(v * strength)))
    sh = Image.new("RGBA", alpha.size, colour[:3] + (0,))
    sh.putalpha(a)
    if offset != (0, 0):
        sh = ImageChops.offset(sh, offset[0], offset[1])
    return sh


def emoji_file(seq):
    """Twemoji file for an emoji string (tries with and without U+FE0F)."""
    cps = [ord(c) for c in seq]
    names = ["-".join("%x" % c for c in cps),
             "-".join("%x" % c for c in cps if c != 0xFE0F)]
    for n in names:
        p = os.path.join(EMOJI_DIR, n + ".svg")
        if os.path.exists(p):
            return p
    raise FileNotFoundError("no Twemoji graphic for %r (%s)" % (seq, names[0]))


def render_svg(svg_path, px):
    """Render an SVG to a px x px RGBA image with rsvg-convert (cached by content)."""
    with open(svg_path, "rb") as f:
        data = f.read()
    key = hashlib.sha1(data + str(px).encode()).hexdigest()
    os.makedirs(CACHE_DIR, exist_ok=True)
    cached = os.path.join(CACHE_DIR, key + ".png")
    if not os.path.exists(cached):
        fd, tmp = tempfile.mkstemp(suffix=".png", dir=CACHE_DIR)
        os.close(fd)
        subprocess.run(["rsvg-convert", "-w", str(px), "-h", str(px), "-f", "png",
                        "-o", tmp, svg_path], check=True)
        os.replace(tmp, cached)
    img = Image.open(cached)
    img.load()
    return img.convert("RGBA")


def emoji(seq, px, oversample=4):
    """An emoji glyph at px x px, rendered large and downsampled with LANCZOS."""
    big = render_svg(emoji_file(seq), px * oversample)
    return big.resize((px, px), Image.LANCZOS)


def outlined(glyph, width, colour=(40, 28, 20), alpha=150, shadow=None):
    """Glyph with a thin dark outline (and optional soft drop shadow) so it reads
    on light bodies and under the grey tint. `glyph` must have transparent padding."""
    a = glyph.getchannel("A")
    size = 2 * int(round(width)) + 1
    grown = a.filter(ImageFilter.MaxFilter(size)).filter(ImageFilter.GaussianBlur(width * 0.35))
    ring = Image.new("RGBA", glyph.size, colour + (0,))
    ring.putalpha(grown.point(lambda v: v * alpha // 255))
    base = Image.new("RGBA", glyph.size, (0, 0, 0, 0))
    if shadow:
        dx, dy, blur, sa = shadow
        base = Image.alpha_composite(base, shadow_from_alpha(a, colour, blur, (dx, dy), sa))
    base = Image.alpha_composite(base, ring)
    return Image.alpha_composite(base, glyph)


def pad(img, p):
    out = Image.new("RGBA", (img.width + 2 * p, img.height + 2 * p), (0, 0, 0, 0))
    out.paste(img, (p, p))
    return out


def mul_tint(img, tint):
    """Multiplicative tint as the game applies it (r, g, b factors; alpha kept)."""
    r, g, b, a = img.split()
    r = r.point(lambda v: int(v * tint[0]))
    g = g.point(lambda v: int(v * tint[1]))
    b = b.point(lambda v: int(v * tint[2]))
    return Image.merge("RGBA", (r, g, b, a))
