"""Flags faces of one set that are easy to confuse.

Each face is laid on a plain body colour, shrunk to phone size and compared
with every other face of its set in four views: normal colour, deuteranopia,
protanopia and greyscale. A pair whose smallest difference falls under the
threshold is reported. Only pairs closer than the face window (20 consecutive
indices) can meet on one board, so those fail the check; farther pairs are
listed as notes.

usage: check_faces.py [--threshold T] [--top N] [set ...]   exit 1 on failures"""
import argparse
import os
import sys

import numpy as np
from PIL import Image

import artlib as A

WINDOW = 20
SETS = ["mahjong", "fruits", "viking", "animals", "mexico", "christmas"]

# Machado et al. (2009), severity 1.0, applied to linear RGB.
PROTAN = np.array([[0.152286, 1.052583, -0.204868],
                   [0.114503, 0.786281, 0.099216],
                   [-0.003882, -0.048116, 1.051998]])
DEUTAN = np.array([[0.367322, 0.860646, -0.227968],
                   [0.280085, 0.672501, 0.047413],
                   [-0.011820, 0.042940, 0.968881]])


def to_linear(c):
    return np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)


def to_srgb(c):
    c = np.clip(c, 0, 1)
    return np.where(c <= 0.0031308, c * 12.92, 1.055 * c ** (1 / 2.4) - 0.055)


def views(path):
    face = Image.open(path).convert("RGBA")
    body = Image.new("RGBA", face.size, (250, 246, 232, 255))
    img = Image.alpha_composite(body, face).convert("RGB")
    # Crop to the glyph box and shrink to about phone size.
    img = img.crop((A.SURFACE[0] + 8, 8, A.SURFACE[2] - 8, A.SURFACE[3] - 8)).resize((24, 34), Image.BOX)
    rgb = np.asarray(img, dtype=np.float64) / 255.0
    lin = to_linear(rgb)
    out = {"colour": rgb,
           "deutan": to_srgb(lin @ DEUTAN.T),
           "protan": to_srgb(lin @ PROTAN.T)}
    grey = rgb @ np.array([0.299, 0.587, 0.114])
    out["grey"] = np.repeat(grey[..., None], 3, axis=2)
    return out


def check(name, threshold, top):
    d = os.path.join(A.ASSETS, "Faces", name)
    n = len([f for f in os.listdir(d) if f.endswith(".png")])
    vs = [views(os.path.join(d, "%s_%d.png" % (name, i))) for i in range(n)]
    pairs = []
    for i in range(n):
        for j in range(i + 1, n):
            scores = {k: float(np.abs(vs[i][k] - vs[j][k]).mean() * 255) for k in vs[i]}
            worst = min(scores, key=scores.get)
            pairs.append((scores[worst], worst, i, j))
    pairs.sort()
    fails = [p for p in pairs if p[0] < threshold and p[3] - p[2] < WINDOW]
    notes = [p for p in pairs if p[0] < threshold and p[3] - p[2] >= WINDOW]
    print("%s: %d faces, closest pairs:" % (name, n))
    for s, view, i, j in pairs[:top]:
        tag = "FAIL" if (s < threshold and j - i < WINDOW) else ("note" if s < threshold else "    ")
        print("  %s %2d-%2d  %5.1f (%s)" % (tag, i, j, s, view))
    return fails, notes


def suggest_order(name, threshold, seed=7, iters=40000):
    """Local search for an order that keeps similar faces out of one window;
    prints the permutation (indices into the current order) to paste back."""
    import random
    d = os.path.join(A.ASSETS, "Faces", name)
    n = len([f for f in os.listdir(d) if f.endswith(".png")])
    vs = [views(os.path.join(d, "%s_%d.png" % (name, i))) for i in range(n)]
    sc = np.zeros((n, n))
    for i in range(n):
        for j in range(n):
            if i != j:
                sc[i, j] = min(float(np.abs(vs[i][k] - vs[j][k]).mean() * 255) for k in vs[i])

    def cost(order):
        c = 0.0
        for a in range(n):
            for b in range(a + 1, min(n, a + WINDOW)):
                c += max(0.0, threshold + 4 - sc[order[a], order[b]]) ** 2
        return c

    rnd = random.Random(seed)
    order = list(range(n))
    best = cost(order)
    for _ in range(iters):
        # Index 0 stays: it is the set's signature face.
        a, b = rnd.randrange(1, n), rnd.randrange(1, n)
        if a == b:
            continue
        order[a], order[b] = order[b], order[a]
        c = cost(order)
        if c <= best:
            best = c
        else:
            order[a], order[b] = order[b], order[a]
    worst = min(sc[order[a], order[b]] for a in range(n) for b in range(a + 1, min(n, a + WINDOW)))
    print("%s order %s (cost %.1f, closest in-window pair %.1f)" % (name, order, best, worst))
    try:
        import emoji_faces
        seqs = emoji_faces.SETS[name]
        print("    " + ", ".join('"%s"' % seqs[i] for i in order))
        for a in range(n):
            for b in range(a + 1, min(n, a + WINDOW)):
                if sc[order[a], order[b]] < threshold:
                    print("    close: %s %s %.1f" % (seqs[order[a]], seqs[order[b]], sc[order[a], order[b]]))
    except (ImportError, KeyError):
        pass


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--threshold", type=float, default=14.0)
    ap.add_argument("--top", type=int, default=8)
    ap.add_argument("--suggest-order", action="store_true")
    ap.add_argument("sets", nargs="*")
    args = ap.parse_args()
    if args.suggest_order:
        for name in args.sets or SETS:
            suggest_order(name, args.threshold)
        return
    bad = 0
    for name in args.sets or SETS:
        fails, _ = check(name, args.threshold, args.top)
        bad += len(fails)
    if bad:
        print("%d confusable pair(s) inside one face window" % bad)
        sys.exit(1)


if __name__ == "__main__":
    main()
