"""Compiles the generated SVGs into the program's own vector drawings (.drawing files).

The program draws its pictures for display scales above 100 % from these drawings itself instead of
scaling bitmaps. A drawing holds one cell, or a strip of equally sized cells, as records of filled
and stroked paths with solid or gradient paint, every transform already applied and every shape
(arcs, rects, circles, text glyphs...) already turned into moves, lines and cubics.

Only what our own SVGs use is understood; anything else raises DrawingError naming the file and the
element, because a picture that silently loses a part is worse than a failed render.
"""

import math
import os
import re
import struct
import zlib
import xml.etree.ElementTree as ET

MAGIC = b'OVDR'
VERSION = 1
MAX_BODY = 1 << 20
# Coordinates are stored in 1/64 of a design pixel as i16.
UNIT = 64
FONT_DIR = '/usr/share/fonts/truetype/dejavu/'
SVG_NS = '{http://www.w3.org/2000/svg}'
XLINK_HREF = '{http://www.w3.org/1999/xlink}href'

OP_END, OP_FILL, OP_STROKE, OP_CLIP, OP_CLIP_END = range(5)
VERB_MOVE, VERB_LINE, VERB_CUBIC, VERB_CLOSE = range(4)
PAINT_SOLID, PAINT_LINEAR, PAINT_RADIAL = range(3)
CAPS = {'butt': 0, 'round': 1, 'square': 2}
JOINS = {'miter': 0, 'round': 1, 'bevel': 2}
RULES = {'nonzero': 0, 'evenodd': 1}

# The basic colour keywords only; the SVGs are written with hex colours.
NAMED = {
    'black': 0x000000, 'silver': 0xc0c0c0, 'gray': 0x808080, 'grey': 0x808080, 'white': 0xffffff,
    'maroon': 0x800000, 'red': 0xff0000, 'purple': 0x800080, 'fuchsia': 0xff00ff, 'green': 0x008000,
    'lime': 0x00ff00, 'olive': 0x808000, 'yellow': 0xffff00, 'navy': 0x000080, 'blue': 0x0000ff,
    'teal': 0x008080, 'aqua': 0x00ffff,
}

FONTS = {
    ('DejaVu Sans', 'bold'): 'DejaVuSans-Bold.ttf',
    ('DejaVu Sans', 'normal'): 'DejaVuSans.ttf',
    ('DejaVu Serif', 'bold'): 'DejaVuSerif-Bold.ttf',
    ('DejaVu Serif', 'normal'): 'DejaVuSerif.ttf',
}

# Inherited presentation attributes and their initial values.
INHERITED = {
    'fill': '#000000', 'fill-opacity': '1', 'fill-rule': 'nonzero',
    'stroke': 'none', 'stroke-width': '1', 'stroke-opacity': '1', 'stroke-linecap': 'butt',
    'stroke-linejoin': 'miter', 'stroke-miterlimit': '4', 'stroke-dasharray': 'none',
    'stroke-dashoffset': '0', 'clip-rule': 'nonzero',
    'font-family': None, 'font-size': None, 'font-weight': 'normal', 'font-style': 'normal',
    'text-anchor': 'start',
}
SHAPE_GEOMETRY = {
    'rect': {'x', 'y', 'width', 'height', 'rx', 'ry'},
    'circle': {'cx', 'cy', 'r'},
    'ellipse': {'cx', 'cy', 'rx', 'ry'},
    'line': {'x1', 'y1', 'x2', 'y2'},
    'polyline': {'points'},
    'polygon': {'points'},
    'path': {'d'},
    'text': {'x', 'y'},
}
COMMON = set(INHERITED) | {'id', 'transform', 'opacity', 'clip-path'}
GRADIENT_ATTRS = {
    'linearGradient': {'id', 'x1', 'y1', 'x2', 'y2', 'gradientUnits', 'gradientTransform', 'spreadMethod',
                       'href', XLINK_HREF},
    'radialGradient': {'id', 'cx', 'cy', 'r', 'fx', 'fy', 'gradientUnits', 'gradientTransform',
                       'spreadMethod', 'href', XLINK_HREF},
}
STOP_ATTRS = {'offset', 'stop-color', 'stop-opacity'}


class DrawingError(Exception):
    pass


# ---- small helpers ------------------------------------------------------------

NUMBER = re.compile(r'[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?')
IDENTITY = (1.0, 0.0, 0.0, 1.0, 0.0, 0.0)


def mul(m, n):
    """m after n: the matrix that applies n first, then m."""
    a, b, c, d, e, f = m
    A, B, C, D, E, F = n
    return (a * A + c * B, b * A + d * B, a * C + c * D, b * C + d * D, a * E + c * F + e, b * E + d * F + f)


def apply(m, p):
    a, b, c, d, e, f = m
    x, y = p
    return (a * x + c * y + e, b * x + d * y + f)


def det(m):
    return m[0] * m[3] - m[1] * m[2]


def tag_of(el):
    if not el.tag.startswith(SVG_NS):
        return el.tag
    return el.tag[len(SVG_NS):]


class Context:
    """One SVG document being compiled: its name for errors, its ids and its records."""

    def __init__(self, name, root, cell_w, cell_h):
        self.name = name
        self.root = root
        self.cell_w, self.cell_h = cell_w, cell_h
        self.ids = {}
        for el in root.iter():
            i = el.get('id')
            if i is not None:
                if i in self.ids:
                    self.fail(el, 'duplicate id')
                self.ids[i] = el
        self.records = []
        self.clip_open = False
        self.viewport = (cell_w, cell_h)

    def fail(self, el, why):
        where = '<%s>' % tag_of(el) if el is not None else 'document'
        if el is not None and el.get('id'):
            where += ' id=%s' % el.get('id')
        raise DrawingError('%s: %s: %s' % (self.name, where, why))

    def number(self, el, text, what):
        s = text.strip()
        if s.endswith('px'):
            s = s[:-2]
        m = NUMBER.fullmatch(s)
        if not m:
            self.fail(el, 'cannot read %s %r' % (what, text))
        return float(s)

    def attr_number(self, el, name, default=None):
        v = el.get(name)
        if v is None:
            if default is None:
                self.fail(el, 'missing %s' % name)
            return default
        return self.number(el, v, name)

    def numbers(self, el, text, what):
        parts = [p for p in re.split(r'[\s,]+', text.strip()) if p]
        return [self.number(el, p, what) for p in parts]

    def ref(self, el, text, what):
        m = re.fullmatch(r'\s*url\(\s*#([^)\s]+)\s*\)\s*', text)
        if not m:
            self.fail(el, 'cannot read %s %r' % (what, text))
        target = self.ids.get(m.group(1))
        if target is None:
            self.fail(el, '%s refers to missing #%s' % (what, m.group(1)))
        return target


# ---- colours and transforms ---------------------------------------------------

def parse_color(ctx, el, text):
    """The colour as 0xRRGGBB."""
    s = text.strip().lower()
    if re.fullmatch(r'#[0-9a-f]{6}', s):
        return int(s[1:], 16)
    if re.fullmatch(r'#[0-9a-f]{3}', s):
        return int(''.join(ch * 2 for ch in s[1:]), 16)
    m = re.fullmatch(r'rgb\(\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*\)', s)
    if m:
        r, g, b = (int(v) for v in m.groups())
        if max(r, g, b) > 255:
            ctx.fail(el, 'colour out of range %r' % text)
        return (r << 16) | (g << 8) | b
    if s in NAMED:
        return NAMED[s]
    ctx.fail(el, 'cannot read colour %r' % text)


def argb(rgb, alpha):
    a = int(math.floor(max(0.0, min(1.0, alpha)) * 255 + 0.5))
    return (a << 24) | rgb


def parse_transform(ctx, el, text):
    m = IDENTITY
    pos = 0
    text = text.strip()
    for match in re.finditer(r'\s*,?\s*([A-Za-z]+)\s*\(([^)]*)\)\s*', text):
        if match.start() != pos:
            ctx.fail(el, 'cannot read transform %r' % text)
        pos = match.end()
        name, args = match.group(1), ctx.numbers(el, match.group(2), 'transform')
        n = len(args)
        if name == 'matrix' and n == 6:
            t = tuple(args)
        elif name == 'translate' and n in (1, 2):
            t = (1, 0, 0, 1, args[0], args[1] if n == 2 else 0)
        elif name == 'scale' and n in (1, 2):
            t = (args[0], 0, 0, args[1] if n == 2 else args[0], 0, 0)
        elif name == 'rotate' and n in (1, 3):
            a = math.radians(args[0])
            co, si = math.cos(a), math.sin(a)
            t = (co, si, -si, co, 0, 0)
            if n == 3:
                cx, cy = args[1], args[2]
                t = mul((1, 0, 0, 1, cx, cy), mul(t, (1, 0, 0, 1, -cx, -cy)))
        elif name == 'skewX' and n == 1:
            t = (1, 0, math.tan(math.radians(args[0])), 1, 0, 0)
        elif name == 'skewY' and n == 1:
            t = (1, math.tan(math.radians(args[0])), 0, 1, 0, 0)
        else:
            ctx.fail(el, 'cannot read transform %r' % text)
        m = mul(m, t)
    if pos != len(text):
        ctx.fail(el, 'cannot read transform %r' % text)
    return m


# ---- geometry -----------------------------------------------------------------
# A path is a list of ('M', p), ('L', p), ('C', p1, p2, p3), ('Z',) in user space.

def arc_to_cubics(p0, rx, ry, phi_deg, large, sweep, p1):
    """The SVG arc from p0 to p1 as cubics of at most 90 degrees each (SVG 1.1, appendix F.6)."""
    x0, y0 = p0
    x1, y1 = p1
    if (x0, y0) == (x1, y1):
        return []
    rx, ry = abs(rx), abs(ry)
    if rx == 0 or ry == 0:
        return [('L', p1)]
    phi = math.radians(phi_deg % 360)
    co, si = math.cos(phi), math.sin(phi)
    dx, dy = (x0 - x1) / 2, (y0 - y1) / 2
    x1p = co * dx + si * dy
    y1p = -si * dx + co * dy
    lam = (x1p / rx) ** 2 + (y1p / ry) ** 2
    if lam > 1:
        s = math.sqrt(lam)
        rx, ry = rx * s, ry * s
    num = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p
    den = rx * rx * y1p * y1p + ry * ry * x1p * x1p
    k = math.sqrt(max(0.0, num / den))
    if large == sweep:
        k = -k
    cxp = k * rx * y1p / ry
    cyp = -k * ry * x1p / rx
    cx = co * cxp - si * cyp + (x0 + x1) / 2
    cy = si * cxp + co * cyp + (y0 + y1) / 2

    def angle(ux, uy, vx, vy):
        return math.atan2(ux * vy - uy * vx, ux * vx + uy * vy)
    t1 = angle(1, 0, (x1p - cxp) / rx, (y1p - cyp) / ry)
    dt = angle((x1p - cxp) / rx, (y1p - cyp) / ry, (-x1p - cxp) / rx, (-y1p - cyp) / ry)
    if not sweep and dt > 0:
        dt -= 2 * math.pi
    elif sweep and dt < 0:
        dt += 2 * math.pi
    n = max(1, int(math.ceil(abs(dt) / (math.pi / 2) - 1e-9)))
    step = dt / n
    kappa = 4.0 / 3.0 * math.tan(step / 4)

    def point(t):
        ex, ey = rx * math.cos(t), ry * math.sin(t)
        return (cx + co * ex - si * ey, cy + si * ex + co * ey)

    def deriv(t):
        ex, ey = -rx * math.sin(t), ry * math.cos(t)
        return (co * ex - si * ey, si * ex + co * ey)
    out = []
    t = t1
    start = p0
    for i in range(n):
        t2 = t + step
        end = p1 if i == n - 1 else point(t2)
        d1, d2 = deriv(t), deriv(t2)
        c1 = (start[0] + kappa * d1[0], start[1] + kappa * d1[1])
        c2 = (end[0] - kappa * d2[0], end[1] - kappa * d2[1])
        out.append(('C', c1, c2, end))
        start, t = end, t2
    return out


def parse_path_data(ctx, el, d):
    tokens = re.findall(r'[MmLlHhVvCcSsQqTtAaZz]|[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?|[^\s,]', d)
    for tok in tokens:
        if not (tok[0] in 'MmLlHhVvCcSsQqTtAaZz' or NUMBER.fullmatch(tok)):
            ctx.fail(el, 'cannot read path data near %r' % tok)
    out = []
    i = 0
    cur = (0.0, 0.0)
    start = None
    last_ctrl = None      # the second control of the previous cubic, for S
    last_quad = None      # the control of the previous quadratic, for T
    cmd = None
    arc_flag_re = re.compile(r'[01]')

    def take(n):
        nonlocal i
        vals = []
        for _ in range(n):
            if i >= len(tokens) or not NUMBER.fullmatch(tokens[i]):
                ctx.fail(el, 'path data ends too early or holds a stray letter (%s)' % cmd)
            vals.append(float(tokens[i]))
            i += 1
        return vals

    def take_flag():
        nonlocal i
        # Flags may be written without separators ("a5,5 0 10,10 0").
        if i >= len(tokens):
            ctx.fail(el, 'path data ends inside an arc')
        tok = tokens[i]
        if not arc_flag_re.match(tok) or tok.startswith(('+', '-')):
            ctx.fail(el, 'bad arc flag %r' % tok)
        if len(tok) == 1:
            i += 1
        else:
            tokens[i] = tok[1:]
        return tok[0] == '1'

    def ensure_start():
        # A drawing command right after a close starts a new subpath at the old start.
        nonlocal start
        if start is None:
            ctx.fail(el, 'path data must begin with a move')
        if out and out[-1][0] == 'Z':
            out.append(('M', cur))

    while i < len(tokens):
        tok = tokens[i]
        if tok[0] in 'MmLlHhVvCcSsQqTtAaZz':
            cmd = tok
            i += 1
        elif cmd is None:
            ctx.fail(el, 'path data must begin with a move')
        elif cmd in 'Zz':
            ctx.fail(el, 'number after a close in path data')
        rel = cmd.islower()
        c = cmd.upper()
        ox, oy = cur if rel else (0.0, 0.0)
        if c == 'M':
            x, y = take(2)
            cur = (ox + x, oy + y)
            out.append(('M', cur))
            start = cur
            cmd = 'l' if rel else 'L'
            last_ctrl = last_quad = None
            continue
        if c == 'Z':
            if start is None:
                ctx.fail(el, 'close before any move')
            if out and out[-1][0] != 'Z':
                out.append(('Z',))
            cur = start
            last_ctrl = last_quad = None
            continue
        ensure_start()
        if c == 'L':
            x, y = take(2)
            cur = (ox + x, oy + y)
            out.append(('L', cur))
            last_ctrl = last_quad = None
        elif c == 'H':
            (x,) = take(1)
            cur = ((cur[0] if rel else 0.0) + x, cur[1])
            out.append(('L', cur))
            last_ctrl = last_quad = None
        elif c == 'V':
            (y,) = take(1)
            cur = (cur[0], (cur[1] if rel else 0.0) + y)
            out.append(('L', cur))
            last_ctrl = last_quad = None
        elif c == 'C':
            x1, y1, x2, y2, x, y = take(6)
            p1, p2, p = (ox + x1, oy + y1), (ox + x2, oy + y2), (ox + x, oy + y)
            out.append(('C', p1, p2, p))
            cur, last_ctrl, last_quad = p, p2, None
        elif c == 'S':
            x2, y2, x, y = take(4)
            p1 = (2 * cur[0] - last_ctrl[0], 2 * cur[1] - last_ctrl[1]) if last_ctrl else cur
            p2, p = (ox + x2, oy + y2), (ox + x, oy + y)
            out.append(('C', p1, p2, p))
            cur, last_ctrl, last_quad = p, p2, None
        elif c in 'QT':
            if c == 'Q':
                x1, y1, x, y = take(4)
                q = (ox + x1, oy + y1)
            else:
                x, y = take(2)
                q = (2 * cur[0] - last_quad[0], 2 * cur[1] - last_quad[1]) if last_quad else cur
            p = (ox + x, oy + y)
            # A quadratic is exactly the cubic with its control two thirds of the way to each end.
            out.append(('C', (cur[0] + 2 / 3 * (q[0] - cur[0]), cur[1] + 2 / 3 * (q[1] - cur[1])),
                        (p[0] + 2 / 3 * (q[0] - p[0]), p[1] + 2 / 3 * (q[1] - p[1])), p))
            cur, last_ctrl, last_quad = p, None, q
        elif c == 'A':
            rx, ry, phi = take(3)
            large = take_flag()
            sweep = take_flag()
            x, y = take(2)
            p = (ox + x, oy + y)
            out.extend(arc_to_cubics(cur, rx, ry, phi, large, sweep, p))
            cur, last_ctrl, last_quad = p, None, None
    return out


def ellipse_path(cx, cy, rx, ry):
    """Starts at the right and runs clockwise on screen, as SVG lays out the outline for dashes."""
    out = [('M', (cx + rx, cy))]
    p = (cx + rx, cy)
    for q in ((cx, cy + ry), (cx - rx, cy), (cx, cy - ry), (cx + rx, cy)):
        out.extend(arc_to_cubics(p, rx, ry, 0, False, True, q))
        p = q
    out.append(('Z',))
    return out


def rect_path(x, y, w, h, rx, ry, dashed):
    if rx <= 0 or ry <= 0:
        return [('M', (x, y)), ('L', (x + w, y)), ('L', (x + w, y + h)), ('L', (x, y + h)), ('Z',)]
    # SVG starts a rounded outline at the top left after the corner, which only dashes can tell;
    # otherwise it starts where the top edge ends, so that the close draws that edge (a point less).
    p = (x + rx, y) if dashed else (x + w - rx, y)
    out = [('M', p)]

    def line(q):
        nonlocal p
        if q != p:
            out.append(('L', q))
        p = q

    def arc(q):
        nonlocal p
        out.extend(arc_to_cubics(p, rx, ry, 0, False, True, q))
        p = q
    line((x + w - rx, y))
    arc((x + w, y + ry))
    line((x + w, y + h - ry))
    arc((x + w - rx, y + h))
    line((x + rx, y + h))
    arc((x, y + h - ry))
    line((x, y + ry))
    arc((x + rx, y))
    out.append(('Z',))
    return out


def cubic_extrema(a, b, c, d):
    """Parameters in (0, 1) where one coordinate of a cubic turns."""
    qa = -a + 3 * b - 3 * c + d
    qb = 2 * (a - 2 * b + c)
    qc = b - a
    ts = []
    if abs(qa) < 1e-12:
        if abs(qb) > 1e-12:
            ts.append(-qc / qb)
    else:
        disc = qb * qb - 4 * qa * qc
        if disc >= 0:
            r = math.sqrt(disc)
            ts += [(-qb + r) / (2 * qa), (-qb - r) / (2 * qa)]
    return [t for t in ts if 0 < t < 1]


def bbox(path):
    """The exact geometric bounding box (x0, y0, x1, y1) of a path, or None when it is empty."""
    xs, ys = [], []
    cur = None
    for seg in path:
        if seg[0] in 'ML':
            cur = seg[1]
            xs.append(cur[0])
            ys.append(cur[1])
        elif seg[0] == 'C':
            p0, p1, p2, p3 = cur, seg[1], seg[2], seg[3]
            xs.append(p3[0])
            ys.append(p3[1])
            for k, vals in ((0, xs), (1, ys)):
                for t in cubic_extrema(p0[k], p1[k], p2[k], p3[k]):
                    u = 1 - t
                    vals.append(u ** 3 * p0[k] + 3 * u * u * t * p1[k] + 3 * u * t * t * p2[k] + t ** 3 * p3[k])
            cur = p3
    if not xs:
        return None
    return min(xs), min(ys), max(xs), max(ys)


# ---- text -----------------------------------------------------------------------

_fonts = {}


def load_font(ctx, el, family, weight):
    fam = [f.strip().strip('\'"') for f in family.split(',')] if family else []
    weight = {'700': 'bold', 'bold': 'bold', '400': 'normal', 'normal': 'normal'}.get(weight.strip())
    for name in fam:
        file = FONTS.get((name, weight))
        if file:
            break
    else:
        ctx.fail(el, 'no font for family %r weight %r' % (family, weight))
    if file not in _fonts:
        from fontTools.ttLib import TTFont
        _fonts[file] = TTFont(os.path.join(FONT_DIR, file))
    return _fonts[file]


def kerning(font, left, right):
    """The pair adjustment in font units from the font's GPOS kern feature (pair lookups only)."""
    if 'GPOS' not in font:
        return 0
    table = font['GPOS'].table
    total = 0
    lookups = set()
    for rec in table.FeatureList.FeatureRecord:
        if rec.FeatureTag == 'kern':
            lookups.update(rec.Feature.LookupListIndex)
    for index in sorted(lookups):
        lookup = table.LookupList.Lookup[index]
        for sub in lookup.SubTable:
            if lookup.LookupType == 9:
                sub = sub.ExtSubTable
            if getattr(sub, 'LookupType', lookup.LookupType) != 2 or left not in sub.Coverage.glyphs:
                continue
            if sub.Format == 1:
                pairs = sub.PairSet[sub.Coverage.glyphs.index(left)].PairValueRecord
                for pv in pairs:
                    if pv.SecondGlyph == right:
                        total += getattr(pv.Value1, 'XAdvance', 0) or 0
                        break
                else:
                    continue
                break
            if sub.Format == 2:
                c1 = sub.ClassDef1.classDefs.get(left, 0)
                c2 = sub.ClassDef2.classDefs.get(right, 0)
                rec = sub.Class1Record[c1].Class2Record[c2]
                total += getattr(rec.Value1, 'XAdvance', 0) or 0
                break
    return total


def glyph_outline(glyphs, name, place):
    """A glyph's outline as path segments, each font-unit point mapped through place."""
    from fontTools.pens.basePen import BasePen

    class Pen(BasePen):
        def __init__(self):
            BasePen.__init__(self, glyphs)
            self.out = []

        def _moveTo(self, p):
            self.out.append(('M', place(p)))

        def _lineTo(self, p):
            self.out.append(('L', place(p)))

        def _curveToOne(self, p1, p2, p3):
            self.out.append(('C', place(p1), place(p2), place(p3)))

        def _qCurveToOne(self, c, p):
            p0 = self._getCurrentPoint()
            c1 = (p0[0] + 2 / 3 * (c[0] - p0[0]), p0[1] + 2 / 3 * (c[1] - p0[1]))
            c2 = (p[0] + 2 / 3 * (c[0] - p[0]), p[1] + 2 / 3 * (c[1] - p[1]))
            self.out.append(('C', place(c1), place(c2), place(p)))

        def _closePath(self):
            self.out.append(('Z',))

        def _endPath(self):
            pass
    pen = Pen()
    glyphs[name].draw(pen)
    return pen.out


def text_path(ctx, el, style):
    if len(el):
        ctx.fail(el, 'text with child elements')
    content = re.sub(r'\s+', ' ', (el.text or '').replace('\n', ' ')).strip()
    if not content:
        return []
    if style['font-style'] != 'normal':
        ctx.fail(el, 'font-style %r' % style['font-style'])
    if style['font-size'] is None:
        ctx.fail(el, 'text without font-size')
    size = ctx.number(el, style['font-size'], 'font-size')
    font = load_font(ctx, el, style['font-family'], style['font-weight'])
    x0 = ctx.attr_number(el, 'x', 0.0)
    y0 = ctx.attr_number(el, 'y', 0.0)
    cmap = font.getBestCmap()
    names = []
    for ch in content:
        if ord(ch) not in cmap:
            ctx.fail(el, 'the font has no glyph for %r' % ch)
        names.append(cmap[ord(ch)])
    hmtx = font['hmtx']
    pens = []
    pen_x = 0
    for k, name in enumerate(names):
        if k:
            pen_x += kerning(font, names[k - 1], name)
        pens.append(pen_x)
        pen_x += hmtx[name][0]
    scale = size / font['head'].unitsPerEm
    anchor = style['text-anchor']
    if anchor == 'start':
        shift = 0.0
    elif anchor == 'middle':
        shift = pen_x / 2
    elif anchor == 'end':
        shift = pen_x
    else:
        ctx.fail(el, 'text-anchor %r' % anchor)
    glyphs = font.getGlyphSet()
    out = []
    for name, px in zip(names, pens):
        def place(p, px=px):
            return (x0 + (p[0] + px - shift) * scale, y0 - p[1] * scale)
        out.extend(glyph_outline(glyphs, name, place))
    return out


# ---- paint ----------------------------------------------------------------------

def gradient_chain(ctx, grad):
    chain = [grad]
    while True:
        href = chain[-1].get('href') or chain[-1].get(XLINK_HREF)
        if href is None:
            return chain
        if not href.startswith('#') or href[1:] not in ctx.ids:
            ctx.fail(chain[-1], 'gradient refers to missing %r' % href)
        nxt = ctx.ids[href[1:]]
        if tag_of(nxt) not in GRADIENT_ATTRS:
            ctx.fail(chain[-1], 'gradient refers to a <%s>' % tag_of(nxt))
        if nxt in chain:
            ctx.fail(grad, 'gradient references loop')
        chain.append(nxt)


def gradient_attr(chain, name, same_kind_only):
    for g in chain:
        if same_kind_only and tag_of(g) != tag_of(chain[0]):
            continue
        if g.get(name) is not None:
            return g.get(name), g
    return None, chain[0]


def gradient_stops(ctx, chain, opacity):
    for g in chain:
        kids = list(g)
        if not kids:
            continue
        stops = []
        last = 0.0
        for st in kids:
            if tag_of(st) != 'stop':
                ctx.fail(st, 'unexpected element inside a gradient')
            for k in st.attrib:
                if k not in STOP_ATTRS:
                    ctx.fail(st, 'unknown attribute %s' % k)
            text = st.get('offset', '0').strip()
            off = ctx.number(st, text[:-1], 'offset') / 100 if text.endswith('%') else ctx.number(st, text, 'offset')
            # Offsets are clamped to 0..1 and never go back, as SVG says.
            off = max(last, min(1.0, max(0.0, off)))
            last = off
            rgb = parse_color(ctx, st, st.get('stop-color', '#000000'))
            a = ctx.number(st, st.get('stop-opacity', '1'), 'stop-opacity')
            stops.append((off, argb(rgb, a * opacity)))
        return stops
    return []


def resolve_paint(ctx, el, text, opacity, box, ctm):
    """PAINT as a tuple, or None when it paints nothing."""
    text = text.strip()
    if text == 'none':
        return None
    if not text.startswith('url('):
        colour = argb(parse_color(ctx, el, text), opacity)
        return None if colour >> 24 == 0 else ('solid', colour)
    grad = ctx.ref(el, text, 'paint')
    kind = tag_of(grad)
    if kind not in GRADIENT_ATTRS:
        ctx.fail(el, 'paint refers to a <%s>' % kind)
    chain = gradient_chain(ctx, grad)
    for g in chain:
        for k in g.attrib:
            if k not in GRADIENT_ATTRS[tag_of(g)]:
                ctx.fail(g, 'unknown attribute %s' % k)
    spread, _ = gradient_attr(chain, 'spreadMethod', False)
    if spread not in (None, 'pad'):
        ctx.fail(grad, 'spreadMethod %r' % spread)
    stops = gradient_stops(ctx, chain, opacity)
    if not stops or all(c >> 24 == 0 for _, c in stops):
        return None
    if all(c == stops[0][1] for _, c in stops):
        return ('solid', stops[0][1])
    units, _ = gradient_attr(chain, 'gradientUnits', False)
    units = units or 'objectBoundingBox'
    if units == 'objectBoundingBox':
        if box is None or box[2] - box[0] <= 0 or box[3] - box[1] <= 0:
            # SVG leaves a bounding-box gradient unpainted on a shape without width or height.
            return None
        m = mul(ctm, (box[2] - box[0], 0, 0, box[3] - box[1], box[0], box[1]))
        vw = vh = 1.0
    elif units == 'userSpaceOnUse':
        m = ctm
        vw, vh = ctx.viewport
    else:
        ctx.fail(grad, 'gradientUnits %r' % units)
    gt, owner = gradient_attr(chain, 'gradientTransform', False)
    if gt is not None:
        m = mul(m, parse_transform(ctx, owner, gt))
    if abs(det(m)) < 1e-12:
        ctx.fail(grad, 'gradient matrix is singular')

    def coord(name, default, ref_len):
        v, owner = gradient_attr(chain, name, True)
        if v is None:
            v = default
        v = v.strip()
        if v.endswith('%'):
            return ctx.number(owner, v[:-1], name) / 100 * ref_len
        return ctx.number(owner, v, name)
    last = stops[-1][1]
    if kind == 'linearGradient':
        x1 = coord('x1', '0%', vw)
        y1 = coord('y1', '0%', vh)
        x2 = coord('x2', '100%', vw)
        y2 = coord('y2', '0%', vh)
        dx, dy = x2 - x1, y2 - y1
        if dx == 0 and dy == 0:
            return ('solid', last) if last >> 24 else None
        return ('linear', m, (x1, y1, x2, y2), stops)
    diag = math.sqrt((vw * vw + vh * vh) / 2)
    cx = coord('cx', '50%', vw)
    cy = coord('cy', '50%', vh)
    r = coord('r', '50%', diag)
    fxv, _ = gradient_attr(chain, 'fx', True)
    fyv, _ = gradient_attr(chain, 'fy', True)
    fx = coord('fx', '50%', vw) if fxv is not None else cx
    fy = coord('fy', '50%', vh) if fyv is not None else cy
    if r < 0:
        ctx.fail(grad, 'negative radius')
    if r == 0:
        return ('solid', last) if last >> 24 else None
    dist = math.hypot(fx - cx, fy - cy)
    if dist > r:
        # SVG 1.1 moves a focal point outside the circle onto it.
        fx, fy = cx + (fx - cx) * r / dist, cy + (fy - cy) * r / dist
    return ('radial', m, (cx, cy, r, fx, fy), stops)


# ---- records --------------------------------------------------------------------

def q(ctx, el, v):
    n = int(math.floor(v * UNIT + 0.5))
    if not -32768 <= n <= 32767:
        ctx.fail(el, 'coordinate %g is outside what the drawing can hold' % v)
    return n


def device_path(ctx, el, path, ctm):
    """The path in cell units: (verbs, points), lone moves dropped, ready to write."""
    verbs, points = [], []
    pending = None
    for seg in path:
        op = seg[0]
        if op == 'M':
            pending = seg[1]
            continue
        if op == 'Z':
            if pending is not None:
                # "M x,y Z": a closed subpath of no length, which round and square caps still show.
                verbs.append(VERB_MOVE)
                points.append(pending)
                pending = None
            if verbs and verbs[-1] != VERB_CLOSE:
                verbs.append(VERB_CLOSE)
            continue
        if pending is not None:
            verbs.append(VERB_MOVE)
            points.append(pending)
            pending = None
        if op == 'L':
            verbs.append(VERB_LINE)
            points.append(seg[1])
        else:
            verbs.append(VERB_CUBIC)
            points.extend(seg[1:])
    pts = []
    for p in points:
        x, y = apply(ctm, p)
        pts.append((q(ctx, el, x), q(ctx, el, y)))
    return verbs, pts


def has_area(verbs, pts):
    """False when every subpath lies on one straight line, so that filling it covers nothing."""
    k = 0
    sub = []
    subs = [sub]
    for v in verbs:
        n = (1, 1, 3, 0)[v]
        if v == VERB_MOVE:
            sub = []
            subs.append(sub)
        sub.extend(pts[k:k + n])
        k += n
    for sub in subs:
        if len(sub) < 3:
            continue
        x0, y0 = sub[0]
        far = next(((x, y) for x, y in sub if (x, y) != (x0, y0)), None)
        if far is None:
            continue
        dx, dy = far[0] - x0, far[1] - y0
        if any((x - x0) * dy - (y - y0) * dx != 0 for x, y in sub):
            return True
    return False


def outside_cell(ctx, pts, margin):
    """True when the path with margin cell units around it cannot touch the cell."""
    if not pts:
        return True
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    w, h = ctx.cell_w * UNIT, ctx.cell_h * UNIT
    return (max(xs) + margin <= 0 or max(ys) + margin <= 0 or min(xs) - margin >= w
            or min(ys) - margin >= h)


def conformal_scale(m):
    """The uniform scale of m, or None when m stretches one direction more than another."""
    a, b, c, d = m[:4]
    s = math.sqrt(abs(det(m)))
    if s == 0:
        return None
    tol = 1e-9 * max(1.0, s)
    if (abs(a - d) < tol and abs(b + c) < tol) or (abs(a + d) < tol and abs(b - c) < tol):
        return s
    return None


def shape_geometry(ctx, el, tag, style):
    """The element's outline in its own user space, or None when SVG does not render it."""
    num = ctx.attr_number
    if tag == 'rect':
        x, y = num(el, 'x', 0.0), num(el, 'y', 0.0)
        w, h = num(el, 'width', 0.0), num(el, 'height', 0.0)
        if w < 0 or h < 0:
            ctx.fail(el, 'negative size')
        if w == 0 or h == 0:
            return None
        rx, ry = el.get('rx'), el.get('ry')
        rx = None if rx is None or rx.strip() == 'auto' else ctx.number(el, rx, 'rx')
        ry = None if ry is None or ry.strip() == 'auto' else ctx.number(el, ry, 'ry')
        if (rx is not None and rx < 0) or (ry is not None and ry < 0):
            ctx.fail(el, 'negative corner radius')
        # SVG: a missing radius takes the other's value; both are held to half the side.
        if rx is None:
            rx = ry if ry is not None else 0.0
        if ry is None:
            ry = rx
        dashed = style['stroke'] != 'none' and style['stroke-dasharray'] != 'none'
        return rect_path(x, y, w, h, min(rx, w / 2), min(ry, h / 2), dashed)
    if tag == 'circle':
        r = num(el, 'r', 0.0)
        if r < 0:
            ctx.fail(el, 'negative radius')
        return ellipse_path(num(el, 'cx', 0.0), num(el, 'cy', 0.0), r, r) if r > 0 else None
    if tag == 'ellipse':
        rx, ry = num(el, 'rx', 0.0), num(el, 'ry', 0.0)
        if rx < 0 or ry < 0:
            ctx.fail(el, 'negative radius')
        return ellipse_path(num(el, 'cx', 0.0), num(el, 'cy', 0.0), rx, ry) if rx > 0 and ry > 0 else None
    if tag == 'line':
        return [('M', (num(el, 'x1', 0.0), num(el, 'y1', 0.0))), ('L', (num(el, 'x2', 0.0), num(el, 'y2', 0.0)))]
    if tag in ('polyline', 'polygon'):
        vals = ctx.numbers(el, el.get('points', ''), 'points')
        if len(vals) % 2:
            ctx.fail(el, 'odd number of coordinates in points')
        pts = list(zip(vals[0::2], vals[1::2]))
        if not pts:
            return None
        out = [('M', pts[0])] + [('L', p) for p in pts[1:]]
        return out + [('Z',)] if tag == 'polygon' else out
    if tag == 'path':
        return parse_path_data(ctx, el, el.get('d', ''))
    if tag == 'text':
        return text_path(ctx, el, style)
    ctx.fail(el, 'unknown element')


def dashes(ctx, el, style, scale):
    text = style['stroke-dasharray'].strip()
    if text == 'none':
        return []
    if '%' in text:
        ctx.fail(el, 'dash lengths in per cent')
    vals = ctx.numbers(el, text, 'stroke-dasharray')
    if any(v < 0 for v in vals):
        ctx.fail(el, 'negative dash length')
    if sum(vals) == 0:
        return []
    if len(vals) % 2:
        vals = vals + vals
    if len(vals) > 16:
        ctx.fail(el, 'more than 16 dash lengths')
    out = [q(ctx, el, v * scale) for v in vals]
    if not any(out):
        ctx.fail(el, 'dashes too short to keep')
    return out


def rsvg_box(path, ctm):
    """The bounding box that objectBoundingBox units refer to, as rsvg-convert takes it (and so as
    the 100 % pictures have it): the box of the outline drawn in the parent's space, mapped back
    into the element's own and boxed again. For a rotated element it is larger than the
    element's own box, and its gradients shade accordingly."""
    drawn = bbox([(seg[0],) + tuple(apply(ctm, p) for p in seg[1:]) for seg in path])
    d = det(ctm)
    if drawn is None or d == 0:
        return bbox(path)
    a, b, c, dd, e, f = ctm
    inverse = (dd / d, -b / d, -c / d, a / d, (c * f - dd * e) / d, (b * e - a * f) / d)
    corners = [apply(inverse, (x, y)) for x in (drawn[0], drawn[2]) for y in (drawn[1], drawn[3])]
    return (min(p[0] for p in corners), min(p[1] for p in corners),
            max(p[0] for p in corners), max(p[1] for p in corners))


def emit_shape(ctx, el, tag, style, ctm, opacity):
    path = shape_geometry(ctx, el, tag, style)
    if not path:
        return
    box = rsvg_box(path, ctm)
    verbs, pts = device_path(ctx, el, path, ctm)
    if not verbs:
        return
    num = ctx.number
    fill_op = num(el, style['fill-opacity'], 'fill-opacity') * opacity
    fill = resolve_paint(ctx, el, style['fill'], fill_op, box, ctm)
    if style['fill-rule'] not in RULES:
        ctx.fail(el, 'fill-rule %r' % style['fill-rule'])
    if fill is not None and has_area(verbs, pts) and not outside_cell(ctx, pts, 0):
        ctx.records.append(('fill', RULES[style['fill-rule']], fill, (verbs, pts)))
    stroke_op = num(el, style['stroke-opacity'], 'stroke-opacity') * opacity
    stroke = resolve_paint(ctx, el, style['stroke'], stroke_op, box, ctm)
    width = num(el, style['stroke-width'], 'stroke-width')
    if width < 0:
        ctx.fail(el, 'negative stroke-width')
    if stroke is None or width == 0:
        return
    scale = conformal_scale(ctm)
    if scale is None:
        ctx.fail(el, 'stroke under a transform that does not keep its width the same in every direction')
    cap = CAPS.get(style['stroke-linecap'])
    join = JOINS.get(style['stroke-linejoin'])
    if cap is None or join is None:
        ctx.fail(el, 'stroke-linecap %r / stroke-linejoin %r' % (style['stroke-linecap'], style['stroke-linejoin']))
    miter = num(el, style['stroke-miterlimit'], 'stroke-miterlimit')
    if miter < 1:
        ctx.fail(el, 'stroke-miterlimit below 1')
    w = q(ctx, el, width * scale)
    if w <= 0:
        ctx.fail(el, 'stroke too thin to keep')
    dash = dashes(ctx, el, style, scale)
    offset = q(ctx, el, num(el, style['stroke-dashoffset'], 'stroke-dashoffset') * scale) if dash else 0
    reach = w / 2 * max(miter if join == 0 else 1, math.sqrt(2) if cap == 2 else 1) + 1
    if outside_cell(ctx, pts, reach):
        return
    ctx.records.append(('stroke', w, cap, join, q(ctx, el, miter), dash, offset, stroke, (verbs, pts)))


def clip_records(ctx, el, ctm):
    """The CLIP path for the clip-path on el, drawn in el's user space."""
    cp = ctx.ref(el, el.get('clip-path'), 'clip-path')
    if tag_of(cp) != 'clipPath':
        ctx.fail(el, 'clip-path refers to a <%s>' % tag_of(cp))
    for k in cp.attrib:
        if k not in ('id', 'transform', 'clipPathUnits'):
            ctx.fail(cp, 'unknown attribute %s' % k)
    if cp.get('clipPathUnits', 'userSpaceOnUse') != 'userSpaceOnUse':
        ctx.fail(cp, 'clipPathUnits %r' % cp.get('clipPathUnits'))
    kids = list(cp)
    if len(kids) != 1:
        ctx.fail(cp, 'a clip path of %d shapes (one is supported)' % len(kids))
    shape = kids[0]
    tag = tag_of(shape)
    if tag not in SHAPE_GEOMETRY:
        ctx.fail(shape, 'unknown element in a clip path')
    allowed = SHAPE_GEOMETRY[tag] | {'id', 'transform', 'clip-rule', 'font-family', 'font-size',
                                     'font-weight', 'font-style', 'text-anchor'}
    for k in shape.attrib:
        if k not in allowed:
            ctx.fail(shape, 'unknown attribute %s in a clip path' % k)
    if shape.get('clip-rule', 'nonzero') != 'nonzero':
        ctx.fail(shape, 'clip-rule %r' % shape.get('clip-rule'))
    m = ctm
    if cp.get('transform'):
        m = mul(m, parse_transform(ctx, cp, cp.get('transform')))
    if shape.get('transform'):
        m = mul(m, parse_transform(ctx, shape, shape.get('transform')))
    style = dict(INHERITED)
    style.update({k: v for k, v in shape.attrib.items() if k in INHERITED})
    path = shape_geometry(ctx, shape, tag, style)
    verbs, pts = device_path(ctx, shape, path or [], m)
    return verbs, pts


ENUMS = {
    'fill-rule': RULES, 'clip-rule': RULES, 'stroke-linecap': CAPS, 'stroke-linejoin': JOINS,
    'text-anchor': ('start', 'middle', 'end'), 'font-style': ('normal',),
    'font-weight': ('normal', 'bold', '400', '700'),
}
NUMERIC = ('fill-opacity', 'stroke-opacity', 'stroke-width', 'stroke-miterlimit', 'stroke-dashoffset',
           'font-size', 'opacity')


def check_values(ctx, el):
    """Every presentation value on el must be one we draw, whether or not this element uses it."""
    for k, v in el.attrib.items():
        v = v.strip()
        if v == 'inherit':
            continue
        if k in ENUMS and v not in ENUMS[k]:
            ctx.fail(el, '%s %r' % (k, v))
        elif k in NUMERIC:
            ctx.number(el, v, k)
        elif k in ('fill', 'stroke') and v != 'none':
            if v.startswith('url('):
                target = ctx.ref(el, v, k)
                if tag_of(target) not in GRADIENT_ATTRS:
                    ctx.fail(el, '%s refers to a <%s>' % (k, tag_of(target)))
            else:
                parse_color(ctx, el, v)
        elif k == 'stroke-dasharray' and v != 'none':
            ctx.numbers(el, v, k)


def walk(ctx, el, parent_style, ctm, opacity):
    tag = tag_of(el)
    if tag == 'defs':
        # Nothing in defs is drawn by itself, but what we cannot draw must not hide there either.
        for kid in el:
            if tag_of(kid) not in ('linearGradient', 'radialGradient', 'clipPath', 'title', 'desc'):
                ctx.fail(kid, 'unknown element in defs')
        return
    if tag in ('linearGradient', 'radialGradient', 'clipPath', 'title', 'desc'):
        return
    if tag != 'g' and tag not in SHAPE_GEOMETRY:
        ctx.fail(el, 'unknown element')
    allowed = COMMON | SHAPE_GEOMETRY.get(tag, set())
    for k in el.attrib:
        if k not in allowed:
            ctx.fail(el, 'unknown attribute %s' % k)
    check_values(ctx, el)
    style = dict(parent_style)
    for k in INHERITED:
        v = el.get(k)
        if v is not None and v.strip() != 'inherit':
            style[k] = v.strip()
    if el.get('transform'):
        ctm = mul(ctm, parse_transform(ctx, el, el.get('transform')))
    if el.get('opacity') is not None:
        op = ctx.number(el, el.get('opacity'), 'opacity')
        # Folding a group's opacity into its shapes is only the same picture for a single shape.
        if tag == 'g' and sum(1 for d in el.iter() if tag_of(d) in SHAPE_GEOMETRY) > 1:
            ctx.fail(el, 'opacity on a group of several shapes')
        opacity *= max(0.0, min(1.0, op))
    opened = None
    if el.get('clip-path') is not None and el.get('clip-path').strip() != 'none':
        if ctx.clip_open:
            ctx.fail(el, 'a clip inside a clip')
        opened = len(ctx.records)
        ctx.records.append(('clip', clip_records(ctx, el, ctm)))
        ctx.clip_open = True
    if tag == 'g':
        for kid in el:
            walk(ctx, kid, style, ctm, opacity)
    else:
        emit_shape(ctx, el, tag, style, ctm, opacity)
    if opened is not None:
        ctx.clip_open = False
        if len(ctx.records) == opened + 1 or not ctx.records[opened][1][0]:
            # Nothing drawn inside, or an empty clip that lets nothing through.
            del ctx.records[opened:]
        else:
            ctx.records.append(('clip_end',))


def compile_cell(name, text, cell_w, cell_h):
    try:
        root = ET.fromstring(text)
    except ET.ParseError as exc:
        raise DrawingError('%s: not well-formed XML: %s' % (name, exc))
    ctx = Context(name, root, cell_w, cell_h)
    if tag_of(root) != 'svg':
        ctx.fail(root, 'the document is not an <svg>')
    for k in root.attrib:
        if k not in ('width', 'height', 'viewBox', 'version', 'id'):
            ctx.fail(root, 'unknown attribute %s' % k)
    for k, size in (('width', cell_w), ('height', cell_h)):
        if root.get(k) is not None and ctx.number(root, root.get(k), k) != size:
            ctx.fail(root, '%s is not the cell size %d' % (k, size))
    ctm = IDENTITY
    if root.get('viewBox'):
        vx, vy, vw, vh = ctx.numbers(root, root.get('viewBox'), 'viewBox')
        if vw <= 0 or vh <= 0:
            ctx.fail(root, 'empty viewBox')
        # xMidYMid meet, SVG's default
        s = min(cell_w / vw, cell_h / vh)
        ctm = (s, 0, 0, s, (cell_w - vw * s) / 2 - vx * s, (cell_h - vh * s) / 2 - vy * s)
        ctx.viewport = (vw, vh)
    for el in root:
        walk(ctx, el, dict(INHERITED), ctm, 1.0)
    return ctx.records


# ---- writing --------------------------------------------------------------------

def pack_path(path):
    verbs, pts = path
    if not verbs or verbs[0] != VERB_MOVE:
        raise DrawingError('internal: a path must start with a move')
    out = struct.pack('<H', len(verbs)) + bytes(verbs)
    return out + b''.join(struct.pack('<hh', x, y) for x, y in pts)


def pack_paint(paint):
    kind = paint[0]
    if kind == 'solid':
        return struct.pack('<BI', PAINT_SOLID, paint[1])
    _, m, params, stops = paint
    out = struct.pack('<B6f', PAINT_LINEAR if kind == 'linear' else PAINT_RADIAL, *m)
    out += struct.pack('<%df' % len(params), *params)
    if not 1 <= len(stops) <= 32:
        raise DrawingError('internal: %d gradient stops' % len(stops))
    out += struct.pack('<B', len(stops))
    return out + b''.join(struct.pack('<fI', off, c) for off, c in stops)


def pack_record(rec):
    kind = rec[0]
    if kind == 'fill':
        return struct.pack('<BB', OP_FILL, rec[1]) + pack_paint(rec[2]) + pack_path(rec[3])
    if kind == 'stroke':
        _, w, cap, join, miter, dash, offset, paint, path = rec
        out = struct.pack('<BhBBhB', OP_STROKE, w, cap, join, miter, len(dash))
        out += struct.pack('<%dh' % len(dash), *dash) + struct.pack('<h', offset)
        return out + pack_paint(paint) + pack_path(path)
    if kind == 'clip':
        return struct.pack('<B', OP_CLIP) + pack_path(rec[1])
    if kind == 'clip_end':
        return struct.pack('<B', OP_CLIP_END)
    raise DrawingError('internal: record %r' % kind)


def deflate(body):
    """The smallest of a few zlib level 9 streams: same format, the same bytes every run."""
    best = None
    for mem in (8, 9):
        for strategy in (zlib.Z_DEFAULT_STRATEGY, zlib.Z_FILTERED):
            c = zlib.compressobj(9, zlib.DEFLATED, 15, mem, strategy)
            data = c.compress(body) + c.flush()
            if best is None or len(data) < len(best):
                best = data
    return best


def compile_drawing(svg_texts, cell_w, cell_h, names=None):
    """The whole .drawing file for the SVG documents, one cell each, in strip order."""
    if not svg_texts:
        raise DrawingError('a drawing needs at least one cell')
    if not (0 < cell_w < 65536 and 0 < cell_h < 65536) or len(svg_texts) > 65535:
        raise DrawingError('cell size or count out of range')
    names = names or ['cell %d' % i for i in range(len(svg_texts))]
    body = struct.pack('<BHHH', VERSION, cell_w, cell_h, len(svg_texts))
    for name, text in zip(names, svg_texts):
        for rec in compile_cell(name, text, cell_w, cell_h):
            body += pack_record(rec)
        body += struct.pack('<B', OP_END)
    if len(body) > MAX_BODY:
        raise DrawingError('the drawing is larger than 1 MiB')
    return MAGIC + struct.pack('<I', len(body)) + deflate(body)
