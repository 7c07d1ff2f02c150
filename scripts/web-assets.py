#!/usr/bin/python3
"""Packs the game's resources for the browser build, so that a phone downloads as little as it can.

  web-assets.py ASSETS WORK OUT   copies ASSETS into WORK as the phone gets them, then packs WORK into
                                  OUT/tilewise.data with its loader OUT/tilewise-data.js (emscripten's
                                  file packager), mounted at /assets
  web-assets.py --finish OUT      writes OUT/files.json (the sizes the page's loading bar counts against)
                                  and a gzip copy beside each file the page downloads

Every image keeps its size in pixels (the game lays pictures out by it): PNGs with more than a handful of
colours are re-encoded with a 256-colour palette (libimagequant through Pillow), which looks the same at a
third of the bytes or less. Desktop-only files (the large icons and the scalable one) are left out. The rest
(levels, solutions, texts, sounds, fonts) is copied as it is: gzip on the way shrinks the JSON levels, and the
sounds are already Ogg Vorbis.
"""
import concurrent.futures
import gzip
import io
import json
import os
import shutil
import subprocess
import sys

# Only the window icon is read in the browser.
SKIPPED = {os.path.join('Icons', n) for n in ('tilewise_48.png', 'tilewise_128.png', 'tilewise_256.png',
                                               'tilewise_512.png', 'tilewise.svg')}


def pack_png(src, dst):
    from PIL import Image, features
    with Image.open(src) as im:
        im.load()
        if not features.check_feature('libimagequant') or im.mode == 'P':
            shutil.copyfile(src, dst)
            return
        rgba = im.convert('RGBA')
    quantized = rgba.quantize(256, method=Image.Quantize.LIBIMAGEQUANT, dither=Image.Dither.FLOYDSTEINBERG)
    out = io.BytesIO()
    quantized.save(out, 'PNG', optimize=True)
    # A palette is not always smaller (tiny or flat pictures): the smaller file wins.
    if out.tell() < os.path.getsize(src):
        with open(dst, 'wb') as f:
            f.write(out.getvalue())
    else:
        shutil.copyfile(src, dst)


def prepare(assets, work):
    if os.path.isdir(work):
        shutil.rmtree(work)
    pictures = []
    for folder, _, files in os.walk(assets):
        rel = os.path.relpath(folder, assets)
        os.makedirs(os.path.join(work, rel), exist_ok=True)
        for name in sorted(files):
            rel_file = os.path.normpath(os.path.join(rel, name))
            if rel_file in SKIPPED:
                continue
            src, dst = os.path.join(assets, rel_file), os.path.join(work, rel_file)
            if name.endswith('.png'):
                pictures.append((src, dst))
            else:
                shutil.copyfile(src, dst)
    # Each picture on its own: the same file whatever the order.
    with concurrent.futures.ProcessPoolExecutor() as pool:
        for _ in pool.map(pack_png, *zip(*pictures), chunksize=8):
            pass


def emscripten_tool(name):
    emcc = os.path.realpath(shutil.which('emcc') or sys.exit('web-assets: emcc is not installed'))
    return os.path.join(os.path.dirname(emcc), 'tools', name)


def pack(work, out):
    os.makedirs(out, exist_ok=True)
    # The packager's advice on stderr is already followed (cmake/Web.cmake): shown only when it fails.
    done = subprocess.run([sys.executable, emscripten_tool('file_packager.py'), os.path.join(out, 'tilewise.data'),
                           '--preload', work + '@/assets', '--js-output=' + os.path.join(out, 'tilewise-data.js')],
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        sys.exit('web-assets: the file packager failed:\n' + done.stderr)


def finish(out):
    files = {'wasm': 'tilewise.wasm', 'data': 'tilewise.data'}
    sizes = {key: os.path.getsize(os.path.join(out, name)) for key, name in files.items()}
    with open(os.path.join(out, 'files.json'), 'w') as f:
        json.dump(sizes, f)
    for name in ('tilewise.wasm', 'tilewise.data', 'tilewise.js', 'tilewise-data.js', 'index.html', 'files.json'):
        path = os.path.join(out, name)
        with open(path, 'rb') as f, gzip.GzipFile(path + '.gz', 'wb', compresslevel=9, mtime=0) as z:
            shutil.copyfileobj(f, z)


def main(argv):
    if len(argv) == 2 and argv[0] == '--finish':
        finish(argv[1])
    elif len(argv) == 3:
        prepare(argv[0], argv[1])
        pack(argv[1], argv[2])
    else:
        sys.exit(__doc__)


if __name__ == '__main__':
    main(sys.argv[1:])
