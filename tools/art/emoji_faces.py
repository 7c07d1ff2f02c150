"""The five themed face sets, built from Twemoji graphics (CC-BY 4.0): each
emoji is rendered large, downsampled, given a thin dark outline and a soft
shadow so it reads at phone size on both bodies and under the grey tint."""
import sys

from PIL import Image

import artlib as A

# Order is the face index. Neighbours fall into the same 20-face window of a
# level, so similar-looking picks are kept far apart or left out.
SETS = {
    "fruits": [
        "🍎", "🥕", "🍐", "🍏", "🫐", "🍑", "🍌", "🥝", "🫚", "🌰",
        "🥦", "🫘", "🥬", "🍋", "🥗", "🍒", "🥑", "🍉", "🌶", "🍄",
        "🍆", "🥥", "🍠", "🫒", "🍓", "🍇", "🍍", "🥜", "🍊", "🧄",
        "🍅", "🥔", "🌽", "🫑", "🍈", "🥭",
    ],
    "animals": [
        "🐘", "🐍", "🐙", "🐯", "🐨", "🦖", "🐠", "🐭", "🐢", "🐺",
        "🦔", "🦓", "🐞", "🐼", "🦒", "🐛", "🦆", "🐳", "🦋", "🐝",
        "🦉", "🦀", "🐧", "🐬", "🦄", "🐮", "🐸", "🐌", "🦁", "🦊",
        "🐷", "🐤", "🐰", "🦇", "🦘", "🦩", "🦜", "🦚",
    ],
    "viking": [
        "🛡", "🍺", "🌊", "🏹", "🦅", "👑", "🐟", "🔨", "🐗", "🏔",
        "🐺", "☀", "🧭", "🔥", "🐐", "🐻", "⚔", "🌲", "🐉", "🐦‍⬛",
        "⚓", "🌙", "🐿", "📯", "🐎", "🪖", "🐋", "🦉", "🪵", "⛵",
        "🍖", "⚡", "❄", "🪓", "🪙", "🌈", "🦌", "🛖",
    ],
    "mexico": [
        "🌵", "🌶", "🌮", "🐆", "🎸", "🍫", "🌺", "🍍", "🕯", "🐓",
        "🎺", "☕", "🫘", "🐂", "🪇", "🪅", "🦅", "🐍", "🦂", "💀",
        "🌽", "🌻", "🌋", "🐴", "🥁", "🍹", "🌹", "☀", "🦜", "🌯",
        "🎻", "🧀", "👒", "🥑", "🍉", "🎉", "🍋", "🦎",
    ],
    "christmas": [
        "🎄", "🎀", "🔥", "🧁", "🧸", "🍭", "🔔", "⛸", "🕯", "🥧",
        "🛷", "🦌", "❄", "🧤", "🦃", "🕊", "🧣", "🐧", "☕", "🧦",
        "🏠", "🎶", "🍫", "🎿", "⛪", "🍷", "🎺", "👼", "🍬", "🎅",
        "🐻‍❄️", "🎁", "⛄", "🌟", "🎇", "🍪", "⭐", "🥛",
    ],
}

GLYPH = 140
OUTLINE = 2.6


def face(seq):
    g = A.emoji(seq, GLYPH)
    g = A.pad(g, 12)
    g = A.outlined(g, OUTLINE, colour=(36, 26, 22), alpha=170, shadow=(-3, 4, 3.5, 0.45))
    out = Image.new("RGBA", (A.TILE_W, A.TILE_H), (0, 0, 0, 0))
    x = int(round(A.SURFACE_CX - g.width / 2))
    y = int(round(A.SURFACE_CY - g.height / 2))
    out.alpha_composite(g, (x, y))
    return out


# The simplified face for tiles drawn small: the emoji larger, a firmer outline, no shadow, stored at the
# size of the simplified mahjong faces.
SMALL_GLYPH = 168
SMALL_W, SMALL_H = 60, 84


def small_face(seq):
    g = A.emoji(seq, SMALL_GLYPH)
    g = A.pad(g, 8)
    g = A.outlined(g, 5, colour=(36, 26, 22), alpha=200)
    out = Image.new("RGBA", (A.TILE_W, A.TILE_H), (0, 0, 0, 0))
    x = int(round(A.SURFACE_CX - g.width / 2))
    y = int(round(A.SURFACE_CY - g.height / 2))
    out.alpha_composite(g, (x, y))
    return out.resize((SMALL_W, SMALL_H), Image.LANCZOS)


def main(names=None):
    for name in names or SETS:
        seqs = SETS[name]
        assert len(seqs) >= 36, name
        assert len(set(seqs)) == len(seqs), "duplicate emoji in " + name
        A.clear_dir(A.asset_path("Faces", name, "x"))
        for i, s in enumerate(seqs):
            A.save_png(face(s), A.asset_path("Faces", name, "%s_%d.png" % (name, i)))
        A.clear_dir(A.asset_path("Faces", name, "small", "x"))
        for i, s in enumerate(seqs):
            A.save_png(small_face(s), A.asset_path("Faces", name, "small", "%s_%d.png" % (name, i)))


if __name__ == "__main__":
    main(sys.argv[1:])
