#!/usr/bin/python3
"""Packs the game's resources for the browser build, so that a phone downloads as little as it can.

  web-assets.py ASSETS WORK OUT   copies ASSETS into WORK as the phone gets them, then packs WORK into
                                  OUT/tilewise.data with its loader OUT/tilewise-data.js (emscripten's
                                  file packager), mounted at /assets
  web-assets.py --finish PARTS SOURCE SITE
                                  writes the site to put on a host: the built files of PARTS, and from the
                                  SOURCE tree the page's own files (src/platform/web) and the home-screen
                                  icons (data/web/icons), named by content

Every image keeps its size in pixels (the game lays pictures out by it): PNGs with more than a handful of
colours are re-encoded with a 256-colour palette (libimagequant through Pillow), which looks the same at a
third of the bytes or less; the backgrounds, opaque photographs of a sort, become JPEG files (a sixth of the
palette PNG's bytes, and no banding). Desktop-only files (the large icons and the scalable one) are left out.
The rest (levels, solutions, texts, sounds, fonts) is copied as it is: gzip on the way shrinks the JSON
levels, and the sounds are already Ogg Vorbis.

Some pictures are fetched when first needed instead: the face sets other than the default one, and the level
pictures of each category (its own picture stays). Each such folder becomes one bundle (OUT/lazy/FOLDER/...,
then v/lazy-FOLDER.HASH.bin); in tilewise.data a clear picture of the same size stands in for each file, so the
game lays it out at once, and the page writes the real files over the stand-ins when the game first draws one
of them (page.js).

The site: index.html (the page), sw.js (its service worker) and manifest.webmanifest keep their names and are
revalidated on each visit; everything else is in v/ under a name that carries a hash of its content
(tilewise.3fa2c81e90d4b6a1.wasm), so a host can let browsers keep it for good, and a new version never mixes
with an old one. The page and the worker learn the names when the site is written. Compressible files get a
gzip copy beside them (FILE.gz) for hosts that hand those out.
"""
import concurrent.futures
import gzip
import hashlib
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


# The quality of the JPEG backgrounds: no visible blocks on a phone's screen, at a sixth of the palette PNG.
JPEG_QUALITY = 85


def pack_background(src, dst):
    """An opaque background as JPEG (the game finds BGs/NAME.jpg where BGs/NAME.png is missing); one with
    transparency stays a palette PNG."""
    from PIL import Image
    with Image.open(src) as im:
        im.load()
        rgba = im.convert('RGBA')
    if rgba.getchannel('A').getextrema()[0] < 255:
        pack_png(src, dst)
        return
    # No EXIF, no timestamps: the same pixels give the same bytes.
    rgba.convert('RGB').save(os.path.splitext(dst)[0] + '.jpg', 'JPEG', quality=JPEG_QUALITY, optimize=True,
                             progressive=True, subsampling='4:2:0')


def pack_picture(src, dst):
    if os.path.basename(os.path.dirname(src)) == 'BGs':
        pack_background(src, dst)
    else:
        pack_png(src, dst)


# The face set of a fresh start (the menu and the first board show it) is never fetched late.
DEFAULT_FACES = 'mahjong'


def lazy_files(work):
    """The files fetched when first needed, by folder: {folder: [name, ...]}."""
    groups = {}
    faces = os.path.join(work, 'Faces')
    for name in sorted(os.listdir(faces)) if os.path.isdir(faces) else []:
        if name != DEFAULT_FACES and os.path.isdir(os.path.join(faces, name)):
            # Each set's first face is on the settings' choice of sets, shown at once.
            files = [f for f in sorted(os.listdir(os.path.join(faces, name)))
                     if f.endswith('.png') and f != name + '_1.png']
            groups['Faces/' + name] = files
            # Its simplified faces for small tiles come with it only when a small board first draws them.
            small = os.path.join(faces, name, 'small')
            if os.path.isdir(small):
                groups['Faces/' + name + '/small'] = [f for f in sorted(os.listdir(small)) if f.endswith('.png')]
    images = os.path.join(work, 'Images')
    for name in sorted(os.listdir(images)) if os.path.isdir(images) else []:
        folder = os.path.join(images, name)
        if os.path.isdir(folder):
            groups['Images/' + name] = [f for f in sorted(os.listdir(folder))
                                        if f.startswith('level_') and f.endswith('.png')]
    return {k: v for k, v in groups.items() if v}


def set_aside(work, out):
    """Moves the late files out of WORK into OUT/lazy, leaving a clear stand-in of the same size."""
    from PIL import Image
    lazy = os.path.join(out, 'lazy')
    if os.path.isdir(lazy):
        shutil.rmtree(lazy)
    for folder, names in lazy_files(work).items():
        os.makedirs(os.path.join(lazy, folder))
        for name in names:
            src = os.path.join(work, folder, name)
            shutil.move(src, os.path.join(lazy, folder, name))
            with Image.open(os.path.join(lazy, folder, name)) as im:
                size = im.size
            Image.new('RGBA', size, (0, 0, 0, 0)).save(src, 'PNG', optimize=True)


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
        for _ in pool.map(pack_picture, *zip(*pictures), chunksize=8):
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


# The built files the page loads, in the order of the page's loading bar.
BUILT = ('tilewise.wasm', 'tilewise.data', 'tilewise.js', 'tilewise-data.js')
# The home-screen icons (tools/art/icon.py draws them) and the tab's small icon.
ICONS = ('icon-192.png', 'icon-512.png', 'icon-maskable-512.png', 'apple-touch-icon.png')
COMPRESSIBLE = ('.js', '.wasm', '.data', '.html', '.json', '.webmanifest')
THEME = '#19171f'


def hashed_name(name, data):
    stem, ext = os.path.splitext(name)
    return '%s.%s%s' % (stem, hashlib.sha256(data).hexdigest()[:16], ext)


def write(path, data):
    with open(path, 'wb') as f:
        f.write(data)
    if path.endswith(COMPRESSIBLE):
        with open(path + '.gz', 'wb') as f, gzip.GzipFile(fileobj=f, mode='wb', compresslevel=9, mtime=0) as z:
            z.write(data)


def manifest(names):
    return {
        'id': './',
        'name': 'Tilewise',
        'short_name': 'Tilewise',
        'description': 'Mahjong solitaire: match free pairs of tiles until the board is clear.',
        'start_url': './',
        'scope': './',
        'display': 'standalone',
        # "any", not "portrait": the game is laid out portrait first but plays turned on its side too, and
        # "portrait" would lock the screen.
        'orientation': 'any',
        'theme_color': THEME,
        'background_color': THEME,
        'icons': [
            {'src': 'v/' + names['icon-192.png'], 'sizes': '192x192', 'type': 'image/png', 'purpose': 'any'},
            {'src': 'v/' + names['icon-512.png'], 'sizes': '512x512', 'type': 'image/png', 'purpose': 'any'},
            {'src': 'v/' + names['icon-maskable-512.png'], 'sizes': '512x512', 'type': 'image/png',
             'purpose': 'maskable'},
        ],
    }


def finish(parts, source, site):
    page = os.path.join(source, 'src', 'platform', 'web')
    icons = os.path.join(source, 'data', 'web', 'icons')
    if os.path.isdir(site):
        shutil.rmtree(site)
    os.makedirs(os.path.join(site, 'v'))
    sources = [(name, os.path.join(parts, name)) for name in BUILT]
    sources += [(name, os.path.join(icons, name)) for name in ICONS]
    sources.append(('icon.png', os.path.join(source, 'assets', 'Icons', 'tilewise_64.png')))
    names, sizes = {}, {}
    for name, src in sources:
        with open(src, 'rb') as f:
            data = f.read()
        names[name] = hashed_name(name, data)
        sizes[name] = len(data)
        write(os.path.join(site, 'v', names[name]), data)

    # The late folders, one bundle each: a little-endian 32-bit length, a JSON list of [name, bytes], the files.
    lazy = {}
    lazy_root = os.path.join(parts, 'lazy')
    for group in sorted(lazy_files(lazy_root)) if os.path.isdir(lazy_root) else []:
        folder = os.path.join(lazy_root, group)
        # A set's folder also holds its small faces' folder, a bundle of its own.
        members = [m for m in sorted(os.listdir(folder)) if os.path.isfile(os.path.join(folder, m))]
        blobs = []
        for member in members:
            with open(os.path.join(folder, member), 'rb') as f:
                blobs.append(f.read())
        head = json.dumps([[m, len(b)] for m, b in zip(members, blobs)]).encode()
        bundle = len(head).to_bytes(4, 'little') + head + b''.join(blobs)
        bundle_name = hashed_name('lazy-' + group.replace('/', '-') + '.bin', bundle)
        write(os.path.join(site, 'v', bundle_name), bundle)
        lazy[group] = 'v/' + bundle_name

    write(os.path.join(site, 'manifest.webmanifest'),
          (json.dumps(manifest(names), indent=2) + '\n').encode())
    # What the page needs to know: where each file is and how big (its loading bar counts the bytes).
    files = {key: {'url': 'v/' + names[key], 'size': sizes[key]} for key in BUILT}
    files['lazy'] = lazy
    with open(os.path.join(page, 'index.html'), encoding='utf-8') as f:
        html = f.read()
    html = (html.replace('@FILES@', json.dumps(files, sort_keys=True))
                .replace('@ICON@', 'v/' + names['icon.png'])
                .replace('@APPLE_TOUCH_ICON@', 'v/' + names['apple-touch-icon.png']))
    write(os.path.join(site, 'index.html'), html.encode())

    # The worker's version is the page's: any change of a file changes the page, and so the worker.
    precache = ['./', 'manifest.webmanifest'] + sorted('v/' + n for n in names.values())
    version = hashlib.sha256(html.encode() + json.dumps(precache).encode()).hexdigest()[:16]
    with open(os.path.join(page, 'sw.js'), encoding='utf-8') as f:
        worker = f.read()
    worker = worker.replace('@VERSION@', version).replace('@PRECACHE@', json.dumps(precache, indent=1))
    write(os.path.join(site, 'sw.js'), worker.encode())

    # The headers for hosts that read them from a file in the site (Netlify, Cloudflare Pages).
    with open(os.path.join(site, '_headers'), 'w') as f:
        f.write('/v/*\n  Cache-Control: public, max-age=31536000, immutable\n')
        for path in ('/', '/index.html', '/sw.js', '/manifest.webmanifest'):
            f.write('%s\n  Cache-Control: no-cache\n' % path)


def main(argv):
    if len(argv) == 4 and argv[0] == '--finish':
        finish(*argv[1:])
    elif len(argv) == 3:
        prepare(argv[0], argv[1])
        set_aside(argv[1], argv[2])
        pack(argv[1], argv[2])
    else:
        sys.exit(__doc__)


if __name__ == '__main__':
    main(sys.argv[1:])
