"""Writes the face store manifest (TileSpriteStore.json) from the faces on disk,
in index order, so it always matches what was generated."""
import json
import os
import re

import artlib as A

SETS = ["mahjong", "fruits", "viking", "animals", "mexico", "christmas"]


def main():
    out = {"yellowTileSprite": "Tiles/yellow", "whiteTileSprite": "Tiles/white"}
    for name in SETS:
        d = os.path.join(A.ASSETS, "Faces", name)
        idx = sorted(int(m.group(1)) for f in os.listdir(d)
                     for m in [re.fullmatch(re.escape(name) + r"_(\d+)\.png", f)] if m)
        assert idx == list(range(len(idx))) and len(idx) >= 36, name
        out[name] = ["Faces/%s/%s_%d" % (name, name, i) for i in idx]
        # The simplified faces for tiles drawn small, in the same order.
        small = os.path.join(d, "small")
        if os.path.isdir(small):
            for i in idx:
                assert os.path.exists(os.path.join(small, "%s_%d.png" % (name, i))), (name, i)
            out.setdefault("small", {})[name] = ["Faces/%s/small/%s_%d" % (name, name, i) for i in idx]
    with open(os.path.join(A.ASSETS, "TileSpriteStore.json"), "w", encoding="utf-8") as f:
        json.dump(out, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
