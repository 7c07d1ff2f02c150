"""Category symbols (Images/<C>/category.png, 256 x 256): a glossy rounded
badge in the category's colour carrying a themed emblem."""
import math

from PIL import Image, ImageDraw, ImageFilter

import artlib as A

SIZE = 256
SS = 4
DEJAVU_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

# name: (emblem, badge top colour, badge bottom colour). Emblems are Twemoji,
# except text emblems ("text:...") and the drawn zodiac wheel.
CATEGORIES = [
    ("Welcome", "🀄", (255, 196, 92), (232, 120, 40)),
    ("Letters", "text:Aa", (255, 124, 124), (206, 52, 84)),
    ("Magic", "🪄", (176, 120, 255), (100, 50, 190)),
    ("Atlantis", "🔱", (70, 214, 210), (18, 120, 150)),
    ("Numbers", "text:123", (110, 196, 255), (38, 104, 214)),
    ("Nature", "🌳", (150, 226, 110), (52, 148, 62)),
    ("Science", "🔬", (120, 232, 236), (30, 140, 180)),
    ("Cosmos", "🪐", (96, 104, 220), (34, 30, 110)),
    ("Music", "🎸", (255, 130, 200), (190, 40, 130)),
    ("Aloha", "🌺", (110, 236, 214), (20, 160, 160)),
    ("Zodiac", "zodiac", (132, 96, 220), (44, 30, 120)),
    ("Ancestral", "🏺", (236, 196, 140), (168, 104, 54)),
    ("Currency", "💰", (255, 228, 110), (214, 150, 20)),
    ("Social", "💬", (130, 170, 255), (60, 90, 220)),
    ("Monuments", "🏛", (255, 184, 120), (214, 96, 50)),
    ("Technology", "🤖", (160, 190, 214), (60, 88, 124)),
    ("Tribal", "🪘", (240, 150, 96), (150, 56, 36)),
]

COLOURS = {name: (top, bottom) for name, _, top, bottom in CATEGORIES}


def badge(size, top, bottom, radius_frac=0.24, lip=0.045, shadow=True, circle=False):
    """A glossy badge with a darker lip underneath and a soft drop shadow; the
    shape leaves room for the shadow inside the image."""
    S = size * SS
    m = int(S * 0.06)
    img = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    box = [m, m, S - m, S - m - int(S * lip)]
    r = int((box[2] - box[0]) * (0.5 if circle else radius_frac))

    def shape(b, fill):
        layer = Image.new("L", (S, S), 0)
        d = ImageDraw.Draw(layer)
        if circle:
            d.ellipse(b, fill=fill)
        else:
            d.rounded_rectangle(b, radius=r, fill=fill)
        return layer

    lipbox = [box[0], box[1] + int(S * lip), box[2], box[3] + int(S * lip)]
    if shadow:
        sh = shape([lipbox[0], lipbox[1] + int(S * 0.02), lipbox[2], lipbox[3] + int(S * 0.02)], 255)
        img = Image.alpha_composite(img, A.shadow_from_alpha(sh, (0, 0, 0), S * 0.025, strength=0.45))
    dark = tuple(int(c * 0.68) for c in bottom)
    img = Image.alpha_composite(img, A.fill_mask((S, S), shape(lipbox, 255), dark + (255,)))
    face = shape(box, 255)
    grad = A.vertical_gradient((S, S), top + (255,), bottom + (255,))
    img = Image.alpha_composite(img, A.fill_mask((S, S), face, grad))
    # Gloss: a pale band over the upper half, clipped to the face.
    gl = Image.new("L", (S, S), 0)
    gd = ImageDraw.Draw(gl)
    gd.ellipse([box[0] - S * 0.3, box[1] - S * 0.62, box[2] + S * 0.3, box[1] + (box[3] - box[1]) * 0.5], fill=70)
    gl = Image.composite(gl, Image.new("L", (S, S), 0), face).filter(ImageFilter.GaussianBlur(S * 0.01))
    img = Image.alpha_composite(img, A.shadow_from_alpha(gl, (255, 255, 255), 0))
    # Fine bright rim on top.
    rim = shape([box[0] + SS * 2, box[1] + SS * 2, box[2] - SS * 2, box[3] - SS * 2], 255)
    from PIL import ImageChops
    edge = ImageChops.subtract(face, rim).filter(ImageFilter.GaussianBlur(SS))
    img = Image.alpha_composite(img, A.shadow_from_alpha(edge, (255, 255, 255), 0, strength=0.35))
    return img, box


def with_shadow(glyph, S):
    sh = A.shadow_from_alpha(glyph.getchannel("A"), (0, 0, 0), S * 0.015, (0, int(S * 0.018)), 0.45)
    return Image.alpha_composite(sh, glyph)


def emblem_layer(emblem, S, box):
    layer = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    cx = (box[0] + box[2]) // 2
    cy = (box[1] + box[3]) // 2
    if emblem.startswith("text:"):
        text = emblem[5:]
        size = int(S * (0.42 if len(text) <= 2 else 0.34))
        f = A.font(A.UI_FONT_BOLD, size)
        d = ImageDraw.Draw(layer)
        d.text((cx, cy - S * 0.01), text, font=f, fill=(255, 255, 255, 255), anchor="mm",
               stroke_width=int(S * 0.012), stroke_fill=(255, 255, 255, 255))
    elif emblem == "zodiac":
        d = ImageDraw.Draw(layer)
        R = S * 0.3
        d.ellipse([cx - R, cy - R, cx + R, cy + R], outline=(255, 240, 200, 255), width=int(S * 0.012))
        f = A.font(DEJAVU_BOLD, int(S * 0.085))
        for k in range(12):
            a = -math.pi / 2 + k * math.pi / 6
            d.text((cx + math.cos(a) * R * 0.78, cy + math.sin(a) * R * 0.78), chr(0x2648 + k), font=f,
                   fill=(255, 240, 200, 255), anchor="mm")
        star = A.emoji("🌟", int(S * 0.3), oversample=1)
        layer.alpha_composite(star, (int(cx - star.width / 2), int(cy - star.height / 2)))
    else:
        px = int(S * 0.56)
        g = A.emoji(emblem, px, oversample=1)
        layer.alpha_composite(g, (int(cx - px / 2), int(cy - px / 2)))
    return with_shadow(layer, S)


def category_symbol(emblem, top, bottom):
    img, box = badge(SIZE, top, bottom)
    img = Image.alpha_composite(img, emblem_layer(emblem, SIZE * SS, box))
    return img.resize((SIZE, SIZE), Image.LANCZOS)


def main():
    for name, emblem, top, bottom in CATEGORIES:
        A.save_png(category_symbol(emblem, top, bottom), A.asset_path("Images", name, "category.png"))


if __name__ == "__main__":
    main()
