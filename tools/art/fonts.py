"""Game font: Quicksand (SIL OFL 1.1) from Debian's fonts-quicksand, copied
unmodified under the resource names the game loads, with its licence text.
Checks that every letter of the game's eight languages is covered."""
import os
import shutil
import sys

from fontTools.ttLib import TTFont

import artlib as A

SRC = "/usr/share/fonts/truetype/quicksand"
COPYRIGHT = "/usr/share/doc/fonts-quicksand/copyright"
FILES = {"Game-Regular.ttf": "Quicksand-Regular.ttf", "Game-Bold.ttf": "Quicksand-Bold.ttf"}

# English, Spanish, Dutch, French, German, Italian, Polish, Portuguese letters,
# plus the punctuation their texts use.
LETTERS = ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
           "áéíóúüñÁÉÍÓÚÜÑ¿¡"
           "àâæçèéêëîïôœùûüÿÀÂÆÇÈÉÊËÎÏÔŒÙÛÜŸ"
           "äöüßÄÖÜ"
           "àèéìíîòóùúÀÈÉÌÍÎÒÓÙÚ"
           "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ"
           "ãõâêôçÃÕÂÊÔÇ"
           "ëïéèĳĲ"
           "€«»„“”‘’–—…·!?.,:;'\"()%+-/&@#*")


def ofl_text():
    """The OFL body as Debian records it for this package (deb822 continuation
    lines), with the font's own copyright line on top."""
    lines = open(COPYRIGHT, encoding="utf-8").read().split("\n")
    body, on = [], False
    for ln in lines:
        if ln.startswith("License: OFL-1.1"):
            on = True
            continue
        if on:
            if not ln.startswith(" "):
                break
            body.append("" if ln.strip() == "." else ln[1:])
    head = ("Copyright 2011 The Quicksand Project Authors "
            "(https://github.com/andrew-paglinawan/QuicksandFamily), with Reserved Font Name \"Quicksand\".\n\n"
            "This Font Software is licensed under the SIL Open Font License, Version 1.1.\n"
            "The files Game-Regular.ttf and Game-Bold.ttf are Quicksand-Regular.ttf and\n"
            "Quicksand-Bold.ttf, unmodified, renamed only.\n\n"
            "SIL OPEN FONT LICENSE Version 1.1 - 26 February 2007\n\n")
    return head + "\n".join(body).strip() + "\n"


def main():
    bad = False
    for dst, src in FILES.items():
        path = os.path.join(SRC, src)
        cmap = TTFont(path).getBestCmap()
        missing = [c for c in LETTERS if ord(c) not in cmap]
        if missing:
            print("fonts: %s lacks %s" % (src, "".join(missing)), file=sys.stderr)
            bad = True
        shutil.copyfile(path, A.asset_path("Fonts", dst))
    with open(A.asset_path("Fonts", "OFL.txt"), "w", encoding="utf-8") as f:
        f.write(ofl_text())
    if bad:
        sys.exit(1)


if __name__ == "__main__":
    main()
