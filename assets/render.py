"""Writes every shipped picture from the drawings in icons.py and pictures.py.

Each drawing becomes one SVG, rsvg-convert rasterises it, and Pillow packs the
results into the formats the program and Pellatine.dll load; drawing.py (in
app/controls/drawing, beside the renderer that reads its output) also compiles
the main window's pictures into .drawing files, which the program draws itself
at display scales above 100 %. Run it through ./render, which installs the
tools first.
"""

import argparse
import io
import os
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)
sys.path.insert(1, os.path.join(ROOT, 'app', 'controls', 'drawing'))

from PIL import Image  # noqa: E402

import drawing  # noqa: E402
import drawing_check  # noqa: E402
import icons  # noqa: E402
import pictures  # noqa: E402
from vocab import Svg  # noqa: E402

RES = os.path.join(ROOT, 'app', 'res')
PELLATINE = os.path.join(ROOT, 'pellatine')
ICO_SIZES = (16, 20, 24, 32, 40, 48, 64, 96, 256)
# Display scales in per cent with their own variant of every picture; the program scales down
# from the next larger variant for the scales in between.
SCALES = (150, 200, 300)
UTILITY_COUNT = 79
CATEGORY_COUNT = 7


class Rasteriser:
    def __init__(self, svg_dir):
        self.svg_dir = svg_dir

    def __call__(self, name, svg_text, w, h=None):
        return self.sizes(name, svg_text, [(w, h or w)])[0]

    def sizes(self, name, svg_text, sizes):
        """One drawing at several pixel sizes. The SVG keeps its 100 % design size:
        rsvg-convert scales the whole document, so a larger size is the same picture, larger."""
        src = os.path.join(self.svg_dir, name + '.svg')
        with open(src, 'w', encoding='utf-8') as fh:
            fh.write(svg_text)
        images = []
        for w, h in sizes:
            out = subprocess.run(['rsvg-convert', '-f', 'png', '-w', str(w), '-h', str(h), src],
                                 check=True, stdout=subprocess.PIPE).stdout
            img = Image.open(io.BytesIO(out)).convert('RGBA')
            if img.size != (w, h):
                raise SystemExit('%s rendered as %r, not %dx%d' % (name, img.size, w, h))
            images.append(img)
        return images


def scaled(n, scale):
    """n pixels at scale per cent, halves rounded up (167 x 35 becomes 251 x 53 at 150 %)."""
    return (n * scale + 50) // 100


def suffixed(path, scale):
    """The variant's file name: utility_icons.png becomes utility_icons_150.png."""
    stem, ext = os.path.splitext(path)
    return '%s_%d%s' % (stem, scale, ext)


def strip(images, size=32):
    out = Image.new('RGBA', (size * len(images), size), (0, 0, 0, 0))
    for i, img in enumerate(images):
        out.paste(img, (size * i, 0))
    return out


def packed_png(img):
    """The picture as PNG, packed again by zopflipng: the same pixels some 8 % smaller than zlib
    (the files ship in the program). It leaves the pixels and the colour type as they are, and
    gives the same bytes every run."""
    buf = io.BytesIO()
    img.save(buf, 'PNG', optimize=True)
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, 'packed.png')
        write(path, buf.getvalue())
        subprocess.run(['zopflipng', '-y', path, path], check=True, stdout=subprocess.DEVNULL)
        with open(path, 'rb') as fh:
            return fh.read()


def save_png(img, path):
    write(path, packed_png(img))


def bgra_bottom_up(img):
    """Pixel rows bottom first, bytes B, G, R, A with straight (unmultiplied) alpha."""
    w, h = img.size
    raw = img.tobytes('raw', 'BGRA')
    stride = 4 * w
    return b''.join(raw[y * stride:(y + 1) * stride] for y in range(h - 1, -1, -1))


def bmp32(img):
    """BITMAPFILEHEADER + BITMAPINFOHEADER (BI_RGB, 32 bpp, bottom-up)."""
    w, h = img.size
    pixels = bgra_bottom_up(img)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 32, 0, len(pixels), 3780, 3780, 0, 0)
    head = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return head + info + pixels


def ico(images):
    """An icon file: DIB entries with an AND mask up to 48 px, PNG above.

    Windows XP reads only DIB entries and asks for 16 to 48 px; PNG entries, read from Vista on,
    take a sixth of the room of a DIB at 64 and 96 px.
    """
    blobs = []
    for img in images:
        w, h = img.size
        if w > 48:
            blobs.append(packed_png(img))
            continue
        xor = bgra_bottom_up(img)
        mask_stride = ((w + 31) // 32) * 4
        alpha = img.getchannel('A').tobytes()
        rows = []
        for y in range(h - 1, -1, -1):
            row = bytearray(mask_stride)
            for x in range(w):
                if alpha[y * w + x] == 0:
                    row[x // 8] |= 0x80 >> (x % 8)
            rows.append(bytes(row))
        mask = b''.join(rows)
        info = struct.pack('<IiiHHIIiiII', 40, w, 2 * h, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
        blobs.append(info + xor + mask)
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for img, blob in zip(images, blobs):
        w, h = img.size
        out += struct.pack('<BBBBHHII', w % 256, h % 256, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    return out + b''.join(blobs)


def gif(img):
    """A 256-colour GIF with error diffusion, so the pale gradient does not band."""
    rgb = img.convert('RGB')
    palette = rgb.quantize(colors=256, method=Image.Quantize.MEDIANCUT)
    return rgb.quantize(palette=palette, dither=Image.Dither.FLOYDSTEINBERG)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as fh:
        fh.write(data)


def save_drawing(path, named_svgs, w, h):
    """One .drawing of the SVGs (name, text), a cell each in strip order; read back before it is
    written, so that a file the program could not load never reaches app/res."""
    data = drawing.compile_drawing([text for _, text in named_svgs], w, h,
                                   [name + '.svg' for name, _ in named_svgs])
    drawing_check.decode(data)
    write(path, data)
    print('%s: %d bytes' % (os.path.relpath(path, ROOT), len(data)))


def contact_sheet(images, path, scale=4, cols=10):
    pad = 8
    cell = 32 * scale + pad
    rows = (len(images) + cols - 1) // cols
    sheet = Image.new('RGBA', (cols * cell + pad, rows * cell + pad), (249, 249, 249, 255))
    for i, img in enumerate(images):
        tile = Image.new('RGBA', img.size, (255, 255, 255, 255))
        tile.alpha_composite(img)
        sheet.paste(tile.resize((32 * scale, 32 * scale), Image.NEAREST),
                    (pad + (i % cols) * cell, pad + (i // cols) * cell))
    sheet.save(path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--svg', metavar='DIR', help='keep the generated SVG files in DIR')
    ap.add_argument('--sheet', metavar='PNG', help='also write a 4x contact sheet of all icons')
    args = ap.parse_args()

    if len(icons.UTILITIES) != UTILITY_COUNT or len(icons.CATEGORIES) != CATEGORY_COUNT:
        raise SystemExit('expected %d utility and %d category icons' % (UTILITY_COUNT, CATEGORY_COUNT))

    with tempfile.TemporaryDirectory() as tmp:
        svg_dir = args.svg or tmp
        os.makedirs(svg_dir, exist_ok=True)
        render = Rasteriser(svg_dir)

        def variants(name, svg_text, w, h=None):
            """The drawing at 100 % and at every display scale, in that order."""
            h = h or w
            return render.sizes(name, svg_text, [(w, h)] + [(scaled(w, k), scaled(h, k)) for k in SCALES])

        def save_strips(per_icon, path):
            # per_icon: for each icon, its images at 100 % and at every scale
            for i, scale in enumerate((100,) + SCALES):
                save_png(strip([imgs[i] for imgs in per_icon], scaled(32, scale)),
                         path if scale == 100 else suffixed(path, scale))

        utility_svgs = [('utility_%02d_%s' % (n, name), icons.draw(fn))
                        for n, (name, fn) in enumerate(icons.UTILITIES, 1)]
        category_svgs = [('category_%d_%s' % (k, name), icons.draw(fn))
                         for k, (name, fn) in enumerate(icons.CATEGORIES)]
        picture_svgs = {name: pictures.draw(fn, size) for name, (size, fn) in pictures.PICTURES.items()}
        backdrop = Svg(250, 300)
        pictures.left_background(backdrop)

        # The main window's pictures as drawings, for every display scale above 100 %.
        save_drawing(os.path.join(RES, 'utility_icons.drawing'), utility_svgs, 32, 32)
        save_drawing(os.path.join(RES, 'category_icons.drawing'), category_svgs, 32, 32)
        save_drawing(os.path.join(RES, 'left_background.drawing'), [('left_background', backdrop.text())], 250, 300)
        for name, stem in (('logo64', 'main_logo'), ('info32', 'info'), ('run32', 'run'), ('close32', 'close')):
            size = pictures.PICTURES[name][0]
            save_drawing(os.path.join(RES, stem + '.drawing'), [(name, picture_svgs[name])], size, size)

        utilities = [variants(name, svg, 32) for name, svg in utility_svgs]
        categories = [variants(name, svg, 32) for name, svg in category_svgs]
        save_strips(utilities, os.path.join(RES, 'utility_icons.png'))
        save_strips(categories, os.path.join(RES, 'category_icons.png'))

        # The 100 % files keep their names and formats; the variants are all RGBA PNG.
        for name, ext, stem in (('run32', 'png', 'run'), ('close32', 'png', 'close'),
                                ('logo64', 'bmp', 'main_logo'), ('info32', 'bmp', 'info')):
            size = pictures.PICTURES[name][0]
            imgs = variants(name, picture_svgs[name], size)
            if ext == 'bmp':
                write(os.path.join(RES, name + '.bmp'), bmp32(imgs[0]))
            else:
                save_png(imgs[0], os.path.join(RES, name + '.png'))
            for scale, img in zip(SCALES, imgs[1:]):
                save_png(img, os.path.join(RES, '%s_%d.png' % (stem, scale)))

        big = pictures.draw(pictures.logo64, 64)
        small = pictures.draw(pictures.logo_small, 32)
        write(os.path.join(RES, 'program.ico'),
              ico([render('program_%d' % n, small if n <= 32 else big, n) for n in ICO_SIZES]))

        # The design's GIF at 100 %; the variants are the same 256-colour pictures as PNG,
        # half the size of a GIF.
        path = os.path.join(RES, 'left_background.gif')
        for scale, bg in zip((100,) + SCALES, variants('left_background', backdrop.text(), 250, 300)):
            if scale == 100:
                gif(bg).save(path, 'GIF')
            else:
                save_png(gif(bg), suffixed(path[:-len('gif')] + 'png', scale))

        for style, name in (('xp', 'ovxp'), ('vista', 'ovvister'), ('7', 'ov7')):
            s = Svg(167, 35)
            pictures.wordmark(s, style)
            path = os.path.join(PELLATINE, name + '.png')
            for scale, img in zip((100,) + SCALES, variants(name, s.text(), 167, 35)):
                save_png(img, path if scale == 100 else suffixed(path, scale))

        if args.sheet:
            contact_sheet([imgs[0] for imgs in utilities + categories], args.sheet)


if __name__ == '__main__':
    main()
