"""Tile bodies: a rounded top surface with an extruded edge along the bottom and
left, so a stack of layers shows its depth."""
from PIL import Image, ImageChops, ImageDraw, ImageFilter

import artlib as A

STYLES = {
    # top-left light, bottom-right shade of the surface; edge near, edge far
    "white": dict(top=(255, 253, 246), shade=(234, 229, 214), rim=(226, 219, 200),
                  edge_near=(206, 196, 170), edge_far=(44, 122, 98), outline=(60, 52, 40)),
    "yellow": dict(top=(255, 236, 160), shade=(244, 206, 104), rim=(234, 190, 88),
                   edge_near=(222, 170, 66), edge_far=(168, 86, 30), outline=(78, 48, 16)),
}

RADIUS = 24
SS = 4


def lerp(c1, c2, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))


def body(style):
    st = STYLES[style]
    W, H = A.TILE_W * SS, A.TILE_H * SS
    e = A.EDGE * SS
    r = RADIUS * SS
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    sx0, sy0, sx1, sy1 = [v * SS for v in A.SURFACE]
    sy1 -= 1
    sx1 -= 1

    # Extrusion: the surface outline swept down-left; the ivory layer sits just
    # under the face, the coloured back further away.
    steps = e
    for k in range(steps, -1, -1):
        t = k / steps
        if t < 0.4:
            col = lerp(st["rim"], st["edge_near"], t / 0.4)
        else:
            col = lerp(st["edge_near"], st["edge_far"], min(1.0, (t - 0.4) / 0.15))
            if t > 0.7:
                col = lerp(st["edge_far"], tuple(int(c * 0.82) for c in st["edge_far"]), (t - 0.7) / 0.3)
        d.rounded_rectangle([sx0 - k, sy0 + k, sx1 - k, sy1 + k], radius=r, fill=col + (255,))

    # A thin seam between face layer and back reads as a real two-part tile.
    seam_k = int(steps * 0.45)
    seam = Image.new("L", (W, H), 0)
    sd = ImageDraw.Draw(seam)
    sd.rounded_rectangle([sx0 - seam_k, sy0 + seam_k, sx1 - seam_k, sy1 + seam_k], radius=r,
                         outline=255, width=SS)
    cut = Image.new("L", (W, H), 0)
    ImageDraw.Draw(cut).rounded_rectangle([sx0 - seam_k + SS, sy0 + seam_k - SS, sx1 - seam_k + SS,
                                           sy1 + seam_k - SS], radius=r, fill=255)
    seam = ImageChops.subtract(seam, cut)
    img = Image.alpha_composite(img, A.shadow_from_alpha(seam, (255, 255, 240), 0, strength=0.35))

    # Top surface with a diagonal gradient (light from the upper right).
    surf_mask = A.rounded_mask((W, H), [sx0, sy0, sx1, sy1], r)
    grad = Image.new("RGBA", (W, H))
    gw, gh = 64, 90
    small = Image.new("RGBA", (gw, gh))
    for y in range(gh):
        for x in range(gw):
            t = 0.55 * (y / (gh - 1)) + 0.45 * (1 - x / (gw - 1))
            small.putpixel((x, y), lerp(st["top"], st["shade"], t ** 1.4) + (255,))
    grad = small.resize((W, H), Image.BICUBIC)
    surf = A.fill_mask((W, H), surf_mask, grad)
    img = Image.alpha_composite(img, surf)

    # Inner bevel: bright rim along the top and right, soft shade inside the
    # bottom and left border.
    inner = A.rounded_mask((W, H), [sx0 + 5 * SS, sy0 + 5 * SS, sx1 - 5 * SS, sy1 - 5 * SS], r - 5 * SS)
    ring = ImageChops.subtract(surf_mask, inner).filter(ImageFilter.GaussianBlur(2 * SS))
    ring = ImageChops.multiply(ring, surf_mask)
    hi = Image.new("L", (W, H), 0)
    ImageDraw.Draw(hi).polygon([(W, 0), (0, 0), (W, H)], fill=255)
    hi = hi.filter(ImageFilter.GaussianBlur(40 * SS))
    lo = ImageChops.invert(hi)
    img = Image.alpha_composite(img, A.shadow_from_alpha(ImageChops.multiply(ring, hi), (255, 255, 255), 0,
                                                         strength=0.85))
    img = Image.alpha_composite(img, A.shadow_from_alpha(ImageChops.multiply(ring, lo), st["rim"], 0,
                                                         strength=0.9))

    # Faint concave plate in the middle of the face.
    plate = A.rounded_mask((W, H), [sx0 + 12 * SS, sy0 + 12 * SS, sx1 - 12 * SS, sy1 - 12 * SS], r - 8 * SS)
    plate_edge = ImageChops.subtract(plate.filter(ImageFilter.MaxFilter(5)), plate)
    plate_edge = plate_edge.filter(ImageFilter.GaussianBlur(3 * SS))
    img = Image.alpha_composite(img, A.shadow_from_alpha(ImageChops.multiply(plate_edge, lo), st["shade"], 0,
                                                         strength=1.6))

    # Dark outline of the whole silhouette so neighbouring tiles separate.
    sil = img.getchannel("A").point(lambda v: 255 if v > 128 else 0)
    border = ImageChops.subtract(sil, sil.filter(ImageFilter.MinFilter(2 * SS + 1)))
    img = Image.alpha_composite(img, A.shadow_from_alpha(border, st["outline"], SS * 0.5, strength=0.75))
    # Hairline where the face meets the edge.
    face_line = ImageChops.subtract(surf_mask, surf_mask.filter(ImageFilter.MinFilter(SS + 1)))
    face_line = ImageChops.multiply(face_line, lo.point(lambda v: min(255, v * 2)))
    img = Image.alpha_composite(img, A.shadow_from_alpha(face_line, st["outline"], SS * 0.4, strength=0.55))
    return img.resize((A.TILE_W, A.TILE_H), Image.LANCZOS)


def main():
    for style in STYLES:
        A.save_png(body(style), A.asset_path("Tiles", style + ".png"))


if __name__ == "__main__":
    main()
