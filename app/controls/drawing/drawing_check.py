"""Reads .drawing files back and fails on anything the format does not allow.

    drawing_check.py FILE.drawing...            # check, print sizes and record counts
    drawing_check.py --svg DIR FILE.drawing...  # also write each cell back as an SVG

The SVGs written back draw exactly what the records say (paths in 1/64 px, gradients in cell
space), so rasterising them next to the generated SVGs shows what the conversion changed.
"""

import argparse
import collections
import math
import os
import struct
import sys
import zlib

MAGIC = b'OVDR'
MAX_BODY = 1 << 20
UNIT = 64.0


class FormatError(Exception):
    pass


class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def take(self, fmt):
        size = struct.calcsize('<' + fmt)
        if self.pos + size > len(self.data):
            raise FormatError('body ends inside a record at byte %d' % self.pos)
        vals = struct.unpack_from('<' + fmt, self.data, self.pos)
        self.pos += size
        return vals if len(vals) > 1 else vals[0]

    def floats(self, n, what):
        vals = self.take('%df' % n) if n > 1 else (self.take('f'),)
        if not all(math.isfinite(v) for v in vals):
            raise FormatError('%s is not finite at byte %d' % (what, self.pos))
        return vals


def read_path(r, counts):
    n = r.take('H')
    if n == 0:
        raise FormatError('empty path at byte %d' % r.pos)
    verbs = r.take('%dB' % n) if n > 1 else (r.take('B'),)
    if verbs[0] != 0:
        raise FormatError('path does not start with a move at byte %d' % r.pos)
    npts = 0
    for v in verbs:
        if v > 3:
            raise FormatError('unknown verb %d at byte %d' % (v, r.pos))
        npts += (1, 1, 3, 0)[v]
        counts['verb ' + ('move', 'line', 'cubic', 'close')[v]] += 1
    flat = r.take('%dh' % (2 * npts)) if npts else ()
    counts['points'] += npts
    return verbs, list(zip(flat[0::2], flat[1::2]))


def read_stops(r, counts):
    n = r.take('B')
    if not 1 <= n <= 32:
        raise FormatError('%d gradient stops at byte %d' % (n, r.pos))
    stops = []
    last = 0.0
    for _ in range(n):
        (off,) = r.floats(1, 'stop offset')
        colour = r.take('I')
        if not 0 <= off <= 1 or off < last:
            raise FormatError('stop offset %r out of order or range at byte %d' % (off, r.pos))
        last = off
        stops.append((off, colour))
    counts['stops'] += n
    return stops


def read_paint(r, counts):
    kind = r.take('B')
    if kind == 0:
        counts['paint solid'] += 1
        return ('solid', r.take('I'))
    if kind not in (1, 2):
        raise FormatError('unknown paint kind %d at byte %d' % (kind, r.pos))
    m = r.floats(6, 'gradient matrix')
    if m[0] * m[3] - m[1] * m[2] == 0:
        raise FormatError('singular gradient matrix at byte %d' % r.pos)
    if kind == 1:
        params = r.floats(4, 'linear gradient points')
        counts['paint linear'] += 1
    else:
        params = r.floats(5, 'radial gradient circle')
        cx, cy, rad, fx, fy = params
        if rad <= 0:
            raise FormatError('radial gradient radius %r at byte %d' % (rad, r.pos))
        if math.hypot(fx - cx, fy - cy) > rad * (1 + 1e-5):
            raise FormatError('focal point outside the circle at byte %d' % r.pos)
        counts['paint radial'] += 1
    return ('linear' if kind == 1 else 'radial', m, params, read_stops(r, counts))


def decode(data):
    """(cell_w, cell_h, cells, counts): every cell a list of records."""
    if data[:4] != MAGIC:
        raise FormatError('bad magic %r' % data[:4])
    if len(data) < 10:
        raise FormatError('file too short')
    (size,) = struct.unpack_from('<I', data, 4)
    if size > MAX_BODY:
        raise FormatError('inflated size %d is over 1 MiB' % size)
    stream = data[8:]
    cmf, flg = stream[0], stream[1]
    if cmf & 0x0f != 8 or (cmf << 8 | flg) % 31 or flg & 0x20:
        raise FormatError('not a zlib stream (header %02x %02x)' % (cmf, flg))
    if flg >> 6 != 3:
        raise FormatError('zlib header does not say level 9 (FLEVEL %d)' % (flg >> 6))
    z = zlib.decompressobj()
    body = z.decompress(stream, MAX_BODY + 1)
    if not z.eof or z.unused_data or z.unconsumed_tail:
        raise FormatError('zlib stream is cut short or followed by other bytes')
    if len(body) != size:
        raise FormatError('body is %d bytes, the header says %d' % (len(body), size))
    r = Reader(body)
    version, cw, ch, count = r.take('BHHH')
    if version != 1:
        raise FormatError('version %d' % version)
    if cw == 0 or ch == 0 or count == 0:
        raise FormatError('cell %dx%d, %d cells' % (cw, ch, count))
    counts = collections.Counter()
    cells = []
    for _ in range(count):
        recs = []
        clip = False
        while True:
            op = r.take('B')
            if op == 0:
                if clip:
                    raise FormatError('cell ends inside a clip at byte %d' % r.pos)
                break
            if op == 1:
                rule = r.take('B')
                if rule > 1:
                    raise FormatError('fill rule %d at byte %d' % (rule, r.pos))
                recs.append(('fill', rule, read_paint(r, counts), read_path(r, counts)))
                counts['FILL'] += 1
            elif op == 2:
                width, cap, join, miter, ndash = r.take('hBBhB')
                if width <= 0 or cap > 2 or join > 2 or miter < 64:
                    raise FormatError('stroke width %d cap %d join %d miter %d at byte %d'
                                      % (width, cap, join, miter, r.pos))
                if ndash % 2 or ndash > 16:
                    raise FormatError('%d dash lengths at byte %d' % (ndash, r.pos))
                dash = list(r.take('%dh' % ndash)) if ndash > 1 else []
                if dash and (min(dash) < 0 or not any(dash)):
                    raise FormatError('dash lengths %r at byte %d' % (dash, r.pos))
                offset = r.take('h')
                recs.append(('stroke', width, cap, join, miter, dash, offset, read_paint(r, counts),
                             read_path(r, counts)))
                counts['STROKE'] += 1
            elif op == 3:
                if clip:
                    raise FormatError('CLIP inside CLIP at byte %d' % r.pos)
                clip = True
                recs.append(('clip', read_path(r, counts)))
                counts['CLIP'] += 1
            elif op == 4:
                if not clip:
                    raise FormatError('CLIP_END without CLIP at byte %d' % r.pos)
                clip = False
                recs.append(('clip_end',))
                counts['CLIP_END'] += 1
            else:
                raise FormatError('unknown op %d at byte %d' % (op, r.pos))
        cells.append(recs)
    if r.pos != len(body):
        raise FormatError('%d bytes after the last cell' % (len(body) - r.pos))
    return cw, ch, cells, counts


# ---- back to SVG ------------------------------------------------------------------

def num(v):
    s = ('%.6f' % v).rstrip('0').rstrip('.')
    return '0' if s in ('', '-0') else s


def path_d(path):
    verbs, pts = path
    out, k = [], 0
    for v in verbs:
        n = (1, 1, 3, 0)[v]
        coords = ' '.join('%s,%s' % (num(x / UNIT), num(y / UNIT)) for x, y in pts[k:k + n])
        out.append('MLCZ'[v] + coords)
        k += n
    return ' '.join(out)


def colour(c):
    return '#%06x' % (c & 0xffffff), (c >> 24) / 255.0


def cell_svg(cw, ch, recs):
    defs, body = [], []
    n = [0]

    def paint(p):
        if p[0] == 'solid':
            rgb, a = colour(p[1])
            return rgb, a
        n[0] += 1
        gid = 'p%d' % n[0]
        _, m, params, stops = p
        st = ''.join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>'
                     % ((num(o),) + tuple(num(x) if isinstance(x, float) else x for x in colour(c)))
                     for o, c in stops)
        mat = 'matrix(%s)' % ' '.join(num(v) for v in m)
        if p[0] == 'linear':
            defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" gradientTransform="%s" '
                        'x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
                        % ((gid, mat) + tuple(num(v) for v in params) + (st,)))
        else:
            defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" gradientTransform="%s" '
                        'cx="%s" cy="%s" r="%s" fx="%s" fy="%s">%s</radialGradient>'
                        % ((gid, mat) + tuple(num(v) for v in params) + (st,)))
        return 'url(#%s)' % gid, 1.0

    for rec in recs:
        if rec[0] == 'fill':
            p, a = paint(rec[2])
            body.append('<path d="%s" fill="%s" fill-opacity="%s" fill-rule="%s"/>'
                        % (path_d(rec[3]), p, num(a), ('nonzero', 'evenodd')[rec[1]]))
        elif rec[0] == 'stroke':
            _, w, cap, join, miter, dash, offset, pt, path = rec
            p, a = paint(pt)
            extra = ''
            if dash:
                extra = ' stroke-dasharray="%s" stroke-dashoffset="%s"' % (
                    ' '.join(num(d / UNIT) for d in dash), num(offset / UNIT))
            body.append('<path d="%s" fill="none" stroke="%s" stroke-opacity="%s" stroke-width="%s" '
                        'stroke-linecap="%s" stroke-linejoin="%s" stroke-miterlimit="%s"%s/>'
                        % (path_d(path), p, num(a), num(w / UNIT), ('butt', 'round', 'square')[cap],
                           ('miter', 'round', 'bevel')[join], num(miter / UNIT), extra))
        elif rec[0] == 'clip':
            n[0] += 1
            defs.append('<clipPath id="k%d"><path d="%s"/></clipPath>' % (n[0], path_d(rec[1])))
            body.append('<g clip-path="url(#k%d)">' % n[0])
        else:
            body.append('</g>')
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<defs>%s</defs>\n%s\n</svg>\n' % (cw, ch, cw, ch, '\n'.join(defs), '\n'.join(body)))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('files', nargs='+')
    ap.add_argument('--svg', metavar='DIR', help='write every cell back as DIR/<file>_<cell>.svg')
    args = ap.parse_args()
    total = 0
    failed = False
    for path in args.files:
        with open(path, 'rb') as fh:
            data = fh.read()
        try:
            cw, ch, cells, counts = decode(data)
        except (FormatError, zlib.error, IndexError) as exc:
            print('%s: FAILED: %s' % (path, exc))
            failed = True
            continue
        total += len(data)
        (inflated,) = struct.unpack_from('<I', data, 4)
        print('%s: %d bytes (body %d), %d cell(s) of %dx%d' % (path, len(data), inflated, len(cells), cw, ch))
        print('    ' + ', '.join('%s %d' % kv for kv in sorted(counts.items())))
        if args.svg:
            os.makedirs(args.svg, exist_ok=True)
            stem = os.path.splitext(os.path.basename(path))[0]
            for i, recs in enumerate(cells):
                with open(os.path.join(args.svg, '%s_%02d.svg' % (stem, i)), 'w', encoding='utf-8') as fh:
                    fh.write(cell_svg(cw, ch, recs))
    print('total: %d bytes' % total)
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
