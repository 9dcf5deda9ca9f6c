"""Palette and shape vocabulary shared by every picture.

Every shape takes pixel coordinates on the target grid; outlines are 1 px
strokes laid on half-pixel centres so that they land on whole pixels at 1:1.
Light comes from the top left: gradients run light to dark downwards and a
little to the right, spheres get their highlight up and left.
"""

import math
from collections import namedtuple

# hi: highlight, lt: light face, md: body, dk: shade, ln: outline
Ramp = namedtuple('Ramp', 'hi lt md dk ln')

PALETTE = {
    'blue':     Ramp('#e4f3ff', '#9ed2ff', '#4898e6', '#2366c2', '#1a4c90'),
    'sky':      Ramp('#e8f7ff', '#b2e2ff', '#62b4f2', '#2c7fd4', '#20609e'),
    'green':    Ramp('#ecffdc', '#b6ee88', '#5cbe2c', '#388a16', '#286510'),
    'red':      Ramp('#ffe4de', '#ff9e8e', '#e8462f', '#b62412', '#86190c'),
    'orange':   Ramp('#fff1d8', '#ffcf7c', '#f59f2a', '#d0760c', '#985206'),
    'yellow':   Ramp('#fffbe2', '#ffe98c', '#f7cd40', '#daa414', '#9a720a'),
    'gold':     Ramp('#fff7cf', '#ffe37c', '#e9b92a', '#b8870c', '#855f08'),
    'silver':   Ramp('#ffffff', '#eff2f6', '#d0d6de', '#a2abb7', '#68717d'),
    'graphite': Ramp('#8c949f', '#626a75', '#40464e', '#272b31', '#1b1e22'),
    'paper':    Ramp('#ffffff', '#ffffff', '#f2f5f9', '#dde4ec', '#8a97a7'),
    'purple':   Ramp('#f3e8ff', '#d4b6ff', '#9b64e0', '#6c38b0', '#4e2486'),
    'teal':     Ramp('#ddfbf7', '#90e6dc', '#30b3a6', '#178277', '#0f5d55'),
    'brown':    Ramp('#fbead0', '#eac490', '#cf9b5a', '#a8743b', '#7a5128'),
    'skin':     Ramp('#fff2e8', '#ffdcc2', '#f3bb92', '#d8976b', '#a56a44'),
    'console':  Ramp('#5a6170', '#3a3f48', '#1d2026', '#0b0c0e', '#15171b'),
}

P = PALETTE
WHITE = '#ffffff'
INK = '#2a2f36'


def f(v):
    """Short number text for SVG attributes."""
    s = ('%.3f' % v).rstrip('0').rstrip('.')
    return s if s not in ('-0', '') else '0'


class Svg:
    """One SVG document: gradients in defs, shapes in painting order."""

    def __init__(self, w=32, h=32):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.count = 0

    def uid(self, stem):
        self.count += 1
        return '%s%d' % (stem, self.count)

    def add(self, text):
        self.body.append(text)

    def lin(self, stops, x1=0, y1=0, x2=0.3, y2=1, user=False):
        gid = self.uid('g')
        units = ' gradientUnits="userSpaceOnUse"' if user else ''
        s = ''.join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(o), c, '' if a == 1 else ' stop-opacity="%s"' % f(a))
            for o, c, a in (st if len(st) == 3 else (st[0], st[1], 1) for st in stops))
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>'
                         % (gid, f(x1), f(y1), f(x2), f(y2), units, s))
        return 'url(#%s)' % gid

    def rad(self, stops, cx=0.35, cy=0.3, r=0.8, fx=None, fy=None):
        gid = self.uid('r')
        fx = cx if fx is None else fx
        fy = cy if fy is None else fy
        s = ''.join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(o), c, '' if a == 1 else ' stop-opacity="%s"' % f(a))
            for o, c, a in (st if len(st) == 3 else (st[0], st[1], 1) for st in stops))
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s" fx="%s" fy="%s">%s</radialGradient>'
                         % (gid, f(cx), f(cy), f(r), f(fx), f(fy), s))
        return 'url(#%s)' % gid

    def clip(self, shape):
        cid = self.uid('c')
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, shape))
        return 'url(#%s)' % cid

    def group(self, inner, transform=None, opacity=None, clip=None):
        attrs = ''
        if transform:
            attrs += ' transform="%s"' % transform
        if opacity is not None:
            attrs += ' opacity="%s"' % f(opacity)
        if clip:
            attrs += ' clip-path="%s"' % clip
        return '<g%s>%s</g>' % (attrs, inner)

    def text(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                '<defs>%s</defs>\n%s\n</svg>\n'
                % (self.w, self.h, self.w, self.h, '\n'.join(self.defs), '\n'.join(self.body)))


# ---- fills -----------------------------------------------------------------

def face(s, ramp, x1=0, y1=0, x2=0.3, y2=1):
    """The usual body fill: light at the top left, shade at the bottom."""
    return s.lin([(0, ramp.lt), (0.55, ramp.md), (1, ramp.dk)], x1, y1, x2, y2)


def soft(s, ramp):
    """A paler body fill for large flat parts (pages, screens, tops)."""
    return s.lin([(0, ramp.hi), (1, ramp.lt)], 0, 0, 0.3, 1)


def ball(s, ramp):
    return s.rad([(0, ramp.hi), (0.25, ramp.lt), (0.7, ramp.md), (1, ramp.dk)], 0.35, 0.3, 0.8)


# ---- primitives ------------------------------------------------------------

def rect(s, x, y, w, h, fill, line=None, r=0, extra=''):
    """A filled rectangle covering pixels x..x+w-1; the outline sits inside."""
    if line:
        s.add('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" stroke="%s" stroke-width="1"%s/>'
              % (f(x + .5), f(y + .5), f(w - 1), f(h - 1), f(r), fill, line, extra))
    else:
        s.add('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"%s/>'
              % (f(x), f(y), f(w), f(h), f(r), fill, extra))


def box(s, x, y, w, h, ramp, r=1.5, fill=None):
    rect(s, x, y, w, h, fill or face(s, ramp), ramp.ln, r)


def shine(s, x, y, w, h, r=1, strength=0.75):
    """The glassy top-half highlight laid over a body."""
    g = s.lin([(0, WHITE, strength), (1, WHITE, strength * 0.15)], 0, 0, 0, 1)
    rect(s, x, y, w, h, g, r=r)


def path(s, d, fill, line=None, width=1, extra=''):
    if line:
        s.add('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"%s/>'
              % (d, fill, line, f(width), extra))
    else:
        s.add('<path d="%s" fill="%s"%s/>' % (d, fill, extra))


def poly(s, pts, fill, line=None, width=1):
    d = 'M' + ' L'.join('%s,%s' % (f(a), f(b)) for a, b in pts) + ' Z'
    path(s, d, fill, line, width)


def circle(s, cx, cy, r, fill, line=None, width=1):
    """A disc of radius r whose outline stays inside it."""
    if line:
        s.add('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
              % (f(cx), f(cy), f(r - width / 2), fill, line, f(width)))
    else:
        s.add('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(cx), f(cy), f(r), fill))


def line(s, x1, y1, x2, y2, color, width=1, cap='butt', opacity=None):
    op = '' if opacity is None else ' stroke-opacity="%s"' % f(opacity)
    s.add('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" stroke-linecap="%s"%s/>'
          % (f(x1), f(y1), f(x2), f(y2), color, f(width), cap, op))


def hline(s, x, y, w, color, opacity=None):
    """A one-pixel horizontal rule on pixel row y."""
    line(s, x, y + .5, x + w, y + .5, color, 1, opacity=opacity)


def vline(s, x, y, h, color, opacity=None):
    line(s, x + .5, y, x + .5, y + h, color, 1, opacity=opacity)


def tube(s, d, width, ramp, cap='round', core=None):
    """A thick stroked path with a 1 px outline: wide dark pass, then the body."""
    s.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="%s" stroke-linejoin="round"/>'
          % (d, ramp.ln, f(width + 2), cap))
    s.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="%s" stroke-linejoin="round"/>'
          % (d, core or ramp.md, f(width), cap))


def label(s, x, y, txt, size, color, family='DejaVu Sans', weight='bold', anchor='middle', extra=''):
    s.add('<text x="%s" y="%s" font-family="%s" font-size="%s" font-weight="%s" text-anchor="%s" fill="%s"%s>%s</text>'
          % (f(x), f(y), family, f(size), weight, anchor, color, extra, txt))


# ---- objects ---------------------------------------------------------------

def window(s, x, y, w, h, ramp=P['blue'], client='#ffffff', bar=5):
    """An application window; returns its client rectangle."""
    box(s, x, y, w, h, ramp, 1.5, s.lin([(0, ramp.lt), (1, ramp.md)], 0, 0, 0, 1))
    shine(s, x + 1, y + 1, w - 2, bar - 2, 0.5, 0.6)
    cx, cy, cw, ch = x + 2, y + bar, w - 4, h - bar - 2
    rect(s, cx, cy, cw, ch, client)
    hline(s, cx, cy, cw, ramp.dk, 0.45)
    return cx, cy, cw, ch


def console(s, x, y, w, h, prompt=True):
    """A console window: blue-grey frame, black body; returns the body."""
    frame = Ramp('#dde6f0', '#a9b8ca', '#7488a0', '#54657a', '#3a4656')
    box(s, x, y, w, h, frame, 1.5, s.lin([(0, frame.lt), (1, frame.md)], 0, 0, 0, 1))
    shine(s, x + 1, y + 1, w - 2, 2, 0.5, 0.6)
    bx, by, bw, bh = x + 2, y + 4, w - 4, h - 6
    rect(s, bx, by, bw, bh, s.lin([(0, '#3a3f48'), (1, '#08090b')], 0, 0, 0.2, 1))
    if prompt:
        px, py = bx + 2, by + 2
        path(s, 'M%s,%s l2.5,2 l-2.5,2' % (f(px + .5), f(py + .5)), 'none', '#d8dde4', 1.2)
        rect(s, px + 4, py + 4, 3, 1, '#d8dde4')
    return bx, by, bw, bh


def monitor(s, x, y, w, h, screen=None):
    """A flat display on a small stand; returns the screen rectangle."""
    g = P['graphite']
    box(s, x, y, w, h - 4, g, 1.5, s.lin([(0, g.lt), (1, g.dk)], 0, 0, 0.2, 1))
    sx, sy, sw, sh = x + 2, y + 2, w - 4, h - 8
    rect(s, sx, sy, sw, sh, screen or s.lin([(0, '#bfe6ff'), (0.5, '#5db0f0'), (1, '#2470c8')], 0, 0, 0.4, 1))
    cx = x + w / 2
    rect(s, round(cx - 2), y + h - 4, 4, 2, s.lin([(0, '#8b939d'), (1, '#5d646d')], 0, 0, 0, 1))
    box(s, round(cx - 6), y + h - 2, 12, 2, P['silver'], 0.5)
    return sx, sy, sw, sh


def screen_glare(s, sx, sy, sw, sh):
    """The diagonal reflection across a glossy screen."""
    g = s.lin([(0, WHITE, 0.55), (1, WHITE, 0.05)], 0, 0, 0.6, 1)
    path(s, 'M%s,%s h%s l%s,%s h%s Z' % (f(sx), f(sy), f(sw * 0.7), f(-sw * 0.35), f(sh),
                                         f(-sw * 0.35)), g)


def tower(s, x, y, w, h):
    box(s, x, y, w, h, P['silver'], 1.5)
    rect(s, x + 2, y + 3, w - 4, 2, '#7d8792')
    rect(s, x + 2, y + 6, w - 4, 1, '#aab2bc')
    rect(s, x + w - 4, y + h - 4, 2, 1, '#54c22a')


def page(s, x, y, w, h, fold=5, lines=True, ramp=P['paper'], line_color='#9fb0c4', step=2):
    """A sheet with a folded top-right corner and ruled text lines."""
    d = 'M%s,%s h%s l%s,%s v%s h%s Z' % (f(x + .5), f(y + .5), f(w - 1 - fold), f(fold), f(fold),
                                        f(h - 1 - fold), f(-(w - 1)))
    path(s, d, s.lin([(0, ramp.lt), (1, ramp.dk)], 0, 0, 0.5, 1), ramp.ln)
    path(s, 'M%s,%s v%s h%s' % (f(x + w - .5 - fold), f(y + .5), f(fold), f(fold)),
         s.lin([(0, '#ffffff'), (1, '#c8d2de')], 0, 0, 1, 1), ramp.ln)
    if lines:
        yy = y + fold + 2 if fold > 2 else y + 3
        while yy < y + h - 3:
            hline(s, x + 3, yy, w - 6, line_color)
            yy += step


def folder(s, x, y, w, h, ramp=P['yellow']):
    """A manila folder seen from the front, tab at the top left."""
    tab = max(5, w // 3)
    back = 'M%s,%s h%s l2,2 h%s v%s h%s Z' % (f(x + .5), f(y + 1.5), f(tab), f(w - tab - 3), f(h - 3),
                                             f(-(w - 1)))
    path(s, back, s.lin([(0, ramp.md), (1, ramp.dk)], 0, 0, 0, 1), ramp.ln)
    rect(s, x + 2, y + 4, w - 4, 3, '#ffffff')
    front = 'M%s,%s h%s l-1,%s h%s Z' % (f(x + .5), f(y + 6.5), f(w - 1), f(h - 7), f(-(w - 3)))
    path(s, front, s.lin([(0, ramp.hi), (0.35, ramp.lt), (1, ramp.md)], 0, 0, 0.2, 1), ramp.ln)


def person(s, cx, top, size, shirt=P['blue']):
    """Head and shoulders; size is the full height in pixels."""
    hr = size * 0.24
    bw = size * 0.82
    bt = top + hr * 2 - 0.5
    bottom = top + size
    d = ('M%s,%s C%s,%s %s,%s %s,%s Z' % (f(cx - bw / 2), f(bottom - .5), f(cx - bw / 2), f(bt - size * 0.08),
                                         f(cx + bw / 2), f(bt - size * 0.08), f(cx + bw / 2), f(bottom - .5)))
    path(s, d, face(s, shirt), shirt.ln)
    circle(s, cx, top + hr, hr + 0.5, ball(s, P['skin']), P['skin'].ln)


def gear(s, cx, cy, ro, ri, teeth, ramp, hole=None, phase=0):
    pts = []
    pitch = 2 * math.pi / teeth
    for i in range(teeth):
        a = phase + i * pitch
        for da, r in ((-0.30, ri), (-0.17, ro), (0.17, ro), (0.30, ri)):
            pts.append((cx + r * math.cos(a + da * pitch * 2), cy + r * math.sin(a + da * pitch * 2)))
    d = 'M' + ' L'.join('%s,%s' % (f(a), f(b)) for a, b in pts) + ' Z'
    if hole:
        d += ' M%s,%s a%s,%s 0 1,0 %s,0 a%s,%s 0 1,0 %s,0 Z' % (
            f(cx - hole), f(cy), f(hole), f(hole), f(2 * hole), f(hole), f(hole), f(-2 * hole))
    path(s, d, s.rad([(0, ramp.hi), (0.35, ramp.lt), (0.8, ramp.md), (1, ramp.dk)], 0.35, 0.3, 0.85),
         ramp.ln, extra=' fill-rule="evenodd"')


def drive(s, x, y, w, h):
    """A hard disk seen slightly from above: silver top, dark front strip, green light."""
    sv = P['silver']
    box(s, x, y, w, h, sv, 2, s.lin([(0, '#ffffff'), (0.6, '#dfe4ea'), (1, '#b9c1cb')], 0, 0, 0.3, 1))
    fy = y + h - 5
    rect(s, x + 1, fy, w - 2, 4, s.lin([(0, '#6b737e'), (1, '#3a4048')], 0, 0, 0, 1), r=1)
    hline(s, x + 2, fy - 1, w - 4, '#ffffff', 0.9)
    rect(s, x + w - 6, fy + 1, 3, 2, '#6ee63a')
    rect(s, x + w - 6, fy + 1, 3, 1, '#c8ff9e')
    rect(s, x + 3, fy + 2, w - 12, 1, '#2a2e34')


def disc(s, cx, cy, r):
    """An optical disc with a rainbow sheen and a real hole."""
    d = ('M%s,%s a%s,%s 0 1,0 %s,0 a%s,%s 0 1,0 %s,0 Z M%s,%s a2,2 0 1,0 4,0 a2,2 0 1,0 -4,0 Z'
         % (f(cx - r + .5), f(cy), f(r - .5), f(r - .5), f(2 * r - 1), f(r - .5), f(r - .5), f(-(2 * r - 1)),
            f(cx - 2), f(cy)))
    path(s, d, s.lin([(0, '#ffffff'), (0.3, '#e6ecf2'), (0.5, '#fde0f4'), (0.65, '#fff6c8'),
                      (0.8, '#cdf3ff'), (1, '#b9c4d2')], 0, 0, 1, 1), '#7a8596', extra=' fill-rule="evenodd"')
    circle(s, cx, cy, r * 0.38, 'none', '#c3ccd8')
    path(s, 'M%s,%s A%s,%s 0 0,1 %s,%s' % (f(cx - r * 0.75), f(cy - r * 0.2), f(r * 0.77), f(r * 0.77),
                                          f(cx - r * 0.2), f(cy - r * 0.75)), 'none', '#ffffff', 1.5)


def shield(s, x, y, w, h, ramp, fill=None):
    cx = x + w / 2
    x0, x1 = x + .5, x + w - .5
    y0, y1 = y + .5, y + h - .5
    d = ('M%s,%s C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%s Z'
         % (f(cx), f(y0),
            f(cx + w * 0.15), f(y0 + h * 0.08), f(x1 - w * 0.15), f(y0 + h * 0.1), f(x1), f(y0 + h * 0.1),
            f(x1), f(y0 + h * 0.45),
            f(x1), f(y0 + h * 0.72), f(cx + w * 0.2), f(y1 - h * 0.08), f(cx), f(y1),
            f(cx - w * 0.2), f(y1 - h * 0.08), f(x0), f(y0 + h * 0.72), f(x0), f(y0 + h * 0.45),
            f(x0), f(y0 + h * 0.1),
            f(x0 + w * 0.15), f(y0 + h * 0.1), f(cx - w * 0.15), f(y0 + h * 0.08), f(cx), f(y0)))
    path(s, d, fill or face(s, ramp, 0, 0, 0.4, 1), ramp.ln)
    return d


def check(s, x, y, size, ramp=P['green']):
    """A bold tick inside a size x size square."""
    k = size / 12.0
    pts = [(0.5, 6.5), (3, 4), (5, 6), (10, 1), (12, 3.5), (5, 10.8)]
    poly(s, [(x + a * k, y + b * k) for a, b in pts], face(s, ramp), ramp.ln)


def plus(s, cx, cy, size, ramp=P['green']):
    k = size / 2.0
    t = size * 0.19
    pts = [(-t, -k), (t, -k), (t, -t), (k, -t), (k, t), (t, t), (t, k), (-t, k), (-t, t), (-k, t), (-k, -t),
           (-t, -t)]
    poly(s, [(cx + a, cy + b) for a, b in pts], face(s, ramp), ramp.ln)


def warning(s, x, y, size):
    poly(s, [(x + size / 2, y + .5), (x + size - .5, y + size - .5), (x + .5, y + size - .5)],
         s.lin([(0, '#fff3a8'), (1, '#f2b81a')], 0, 0, 0, 1), '#a87808')
    k = size / 14.0
    rect(s, x + size / 2 - k, y + 5 * k, 2 * k, 5 * k, '#3a2a00', r=k * 0.5)
    rect(s, x + size / 2 - k, y + 11 * k, 2 * k, 1.6 * k, '#3a2a00')


def info_mark(s, cx, cy, r):
    """An "i" in a blue disc, drawn from a dot and a bar."""
    b = P['blue']
    circle(s, cx, cy, r, s.rad([(0, '#d7efff'), (0.35, '#6fb8f4'), (0.85, '#2a78d6'), (1, '#1f5eb4')],
                               0.35, 0.25, 0.85), b.ln)
    k = r / 8.0
    circle(s, cx, cy - 3.6 * k, 1.35 * k, '#ffffff')
    path(s, 'M%s,%s h%s v%s h%s v%s h%s v%s h%s v%s h%s Z' % (
        f(cx - 2.0 * k), f(cy - 1.4 * k), f(3.2 * k), f(5.0 * k), f(0.9 * k), f(1.3 * k), f(-4.2 * k),
        f(-1.3 * k), f(1.0 * k), f(-3.7 * k), f(-0.0 * k)), '#ffffff')
    # highlight on the upper half of the disc
    g = s.lin([(0, WHITE, 0.55), (1, WHITE, 0)], 0, 0, 0, 1)
    s.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>' % (f(cx), f(cy - r * 0.45), f(r * 0.7),
                                                                     f(r * 0.42), g))


def key(s, x, y, size, ramp=P['gold'], angle=-45):
    """A key whose ring sits at (x, y); size is its length."""
    k = size / 16.0
    inner = []
    d = ('M%s,%s h%s v%s h%s v%s h%s v%s h%s v%s h%s Z'
         % (f(4 * k), f(-1.4 * k), f(11 * k), f(2.8 * k), f(-1.6 * k), f(2.2 * k), f(-1.8 * k), f(-2.2 * k),
            f(-1.2 * k), f(1.6 * k), f(-1.8 * k)))
    ring = ('M%s,0 a%s,%s 0 1,0 %s,0 a%s,%s 0 1,0 %s,0 Z M%s,0 a%s,%s 0 1,0 %s,0 a%s,%s 0 1,0 %s,0 Z'
            % (f(-4.6 * k), f(4.6 * k), f(4.6 * k), f(9.2 * k), f(4.6 * k), f(4.6 * k), f(-9.2 * k),
               f(-3.8 * k), f(1.5 * k), f(1.5 * k), f(3.0 * k), f(1.5 * k), f(1.5 * k), f(-3.0 * k)))
    g = s.lin([(0, ramp.hi), (0.4, ramp.lt), (1, ramp.dk)], 0, 0, 0.3, 1)
    inner.append('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
                 % (d, g, ramp.ln, '1'))
    inner.append('<path d="%s" fill="%s" fill-rule="evenodd" stroke="%s" stroke-width="1"/>' % (ring, g, ramp.ln))
    s.add(s.group(''.join(inner), 'translate(%s,%s) rotate(%s)' % (f(x), f(y), f(angle))))


def padlock(s, x, y, w, h, ramp=P['gold']):
    sv = P['silver']
    sh = h * 0.45
    r = w * 0.3
    cx = x + w / 2
    s.add('<path d="M%s,%s v%s a%s,%s 0 0,1 %s,0 v%s" fill="none" stroke="%s" stroke-width="%s"/>'
          % (f(cx - r), f(y + sh + 1), f(-(sh - r - 0.5)), f(r), f(r), f(2 * r), f(sh - r - 0.5), sv.ln,
             f(max(2.2, w * 0.2) + 2)))
    s.add('<path d="M%s,%s v%s a%s,%s 0 0,1 %s,0 v%s" fill="none" stroke="%s" stroke-width="%s"/>'
          % (f(cx - r), f(y + sh + 1), f(-(sh - r - 0.5)), f(r), f(r), f(2 * r), f(sh - r - 0.5), '#dfe4ea',
             f(max(2.2, w * 0.2))))
    box(s, x, round(y + sh), w, h - round(sh), ramp, 1.5)
    shine(s, x + 1, round(y + sh) + 1, w - 2, (h - round(sh)) / 2 - 1, 0.5, 0.7)
    rect(s, cx - 1, y + sh + (h - sh) * 0.35, 2, (h - sh) * 0.4, ramp.ln, r=0.8)


def clock(s, cx, cy, r, hands=(10, 2)):
    sv = P['silver']
    circle(s, cx, cy, r, s.lin([(0, '#f4f6f9'), (1, '#9aa4b1')], 0, 0, 0.3, 1), sv.ln)
    circle(s, cx, cy, r - 1.8, s.lin([(0, '#ffffff'), (1, '#e4ebf3')], 0, 0, 0, 1), '#b6c0cc')
    for i in range(12):
        if i % 3 == 0:
            a = i * math.pi / 6
            line(s, cx + (r - 3.2) * math.sin(a), cy - (r - 3.2) * math.cos(a),
                 cx + (r - 4.4) * math.sin(a), cy - (r - 4.4) * math.cos(a), '#6a7684', 1)
    hh, mm = hands
    ah = (hh % 12 + mm / 60) * math.pi / 6
    am = mm * math.pi / 30
    line(s, cx, cy, cx + (r * 0.42) * math.sin(ah), cy - (r * 0.42) * math.cos(ah), '#2b3440', 1.5, 'round')
    line(s, cx, cy, cx + (r * 0.62) * math.sin(am), cy - (r * 0.62) * math.cos(am), '#2b3440', 1.2, 'round')
    circle(s, cx, cy, 1, '#c0392b')


def magnifier(s, cx, cy, r, handle=None, glass=None):
    """Lens centred at (cx, cy) with its handle to the bottom right."""
    handle = handle if handle is not None else r * 1.1
    a = math.radians(45)
    hx0, hy0 = cx + (r - 0.5) * math.cos(a), cy + (r - 0.5) * math.sin(a)
    hx1, hy1 = hx0 + handle * math.cos(a), hy0 + handle * math.sin(a)
    tube(s, 'M%s,%s L%s,%s' % (f(hx0), f(hy0), f(hx1), f(hy1)), max(2.5, r * 0.45),
         Ramp('', '', '#3d434b', '', '#1b1e22'), 'round', '#4a5058')
    circle(s, cx, cy, r, glass or s.rad([(0, '#ffffff', 0.95), (0.6, '#d6ecff', 0.75), (1, '#8ec5f0', 0.8)],
                                        0.35, 0.3, 0.8), P['silver'].ln, 1)
    circle(s, cx, cy, r - 1, 'none', '#e9eef3', 1.4)
    path(s, 'M%s,%s A%s,%s 0 0,1 %s,%s' % (f(cx - r * 0.55), f(cy - r * 0.05), f(r * 0.55), f(r * 0.55),
                                          f(cx - r * 0.05), f(cy - r * 0.55)), 'none', '#ffffff', 1.2)


def arrow_round(s, cx, cy, r, ramp, start=200, end=-60, width=3, head=4.2, ccw=False):
    """A circular arrow from angle start to its head at end (degrees, 0 = right, 90 = down).

    It travels clockwise on screen, or counter-clockwise when ccw is set."""
    def pt(deg):
        a = math.radians(deg)
        return cx + r * math.cos(a), cy + r * math.sin(a)
    x0, y0 = pt(start)
    x1, y1 = pt(end)
    sweep = ((start - end) if ccw else (end - start)) % 360
    d = 'M%s,%s A%s,%s 0 %d,%d %s,%s' % (f(x0), f(y0), f(r), f(r), 1 if sweep > 180 else 0, 0 if ccw else 1,
                                         f(x1), f(y1))
    tube(s, d, width, ramp, 'butt')
    a = math.radians(end)
    direction = -1 if ccw else 1
    ux, uy = -math.sin(a) * direction, math.cos(a) * direction
    nx, ny = math.cos(a), math.sin(a)
    pts = [(x1 + nx * head, y1 + ny * head), (x1 + ux * head * 1.2, y1 + uy * head * 1.2),
           (x1 - nx * head, y1 - ny * head)]
    poly(s, pts, ramp.md, ramp.ln)


def block_arrow(s, x0, y0, x1, y1, width, ramp, head=None):
    """A straight arrow from (x0, y0) to (x1, y1) with a triangular head."""
    head = head or width * 2.0
    L = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / L, (y1 - y0) / L
    vx, vy = -uy, ux
    hb = L - head * 0.95
    t = width / 2
    pts = [(0, -t), (hb, -t), (hb, -head * 0.85), (L, 0), (hb, head * 0.85), (hb, t), (0, t)]
    poly(s, [(x0 + ux * a + vx * b, y0 + uy * a + vy * b) for a, b in pts], face(s, ramp, 0, 0, 0.2, 1), ramp.ln)


def chip(s, x, y, w, h):
    """A black integrated circuit with silver legs."""
    for i in range(2, w - 1, 2):
        rect(s, x + i, y - 1, 1, h + 2, '#c9ced6')
    rect(s, x, y, w + 1, h, s.lin([(0, '#4a5058'), (1, '#1e2126')], 0, 0, 0, 1), '#121417', 0.5)


def calendar(s, x, y, w, h):
    box(s, x, y, w, h, P['paper'], 1.5, s.lin([(0, '#ffffff'), (1, '#e3e9f0')], 0, 0, 0, 1))
    rect(s, x, y, w, 5, face(s, P['red']), P['red'].ln, 1.5)
    for i in range(x + 3, x + w - 2, 3):
        for j in range(y + 7, y + h - 2, 3):
            rect(s, i, j, 2, 2, '#9fb0c4')


def sticky(s, x, y, w, h, ramp=P['yellow']):
    d = 'M%s,%s h%s v%s l-4,4 h%s Z' % (f(x + .5), f(y + .5), f(w - 1), f(h - 5), f(-(w - 5)))
    path(s, d, s.lin([(0, '#fff9c4'), (1, '#f9e26a')], 0, 0, 0.3, 1), ramp.ln)
    path(s, 'M%s,%s l-4,4 v-4 Z' % (f(x + w - .5), f(y + h - 4.5)), '#e7c642', ramp.ln)


def speech(s, x, y, w, h, ramp=P['blue'], tail='left'):
    r = 3
    tx = x + 4 if tail == 'left' else x + w - 8
    d = ('M%s,%s h%s a%s,%s 0 0,1 %s,%s v%s a%s,%s 0 0,1 %s,%s h%s l-3,4 v-4 h-1 a%s,%s 0 0,1 %s,%s v%s '
         'a%s,%s 0 0,1 %s,%s Z'
         % (f(x + r + .5), f(y + .5), f(w - 2 * r - 1), f(r), f(r), f(r), f(r), f(h - 2 * r - 1 - 4), f(r), f(r),
            f(-r), f(r), f(-(w - 2 * r - 1 - (tx - x) - 4)),
            f(r), f(r), f(-r), f(-r), f(-(h - 2 * r - 1 - 4)), f(r), f(r), f(r), f(-r)))
    path(s, d, s.lin([(0, ramp.hi), (1, ramp.lt)], 0, 0, 0.3, 1), ramp.ln)
    return d


def cylinder(s, x, y, w, h, ramp):
    """A database drum."""
    ry = w * 0.18
    d = ('M%s,%s v%s a%s,%s 0 0,0 %s,0 v%s' % (f(x + .5), f(y + ry + .5), f(h - 2 * ry - 1), f(w / 2 - .5),
                                              f(ry), f(w - 1), f(-(h - 2 * ry - 1))))
    path(s, d + ' Z', s.lin([(0, ramp.md), (0.35, ramp.lt), (1, ramp.dk)], 0, 0, 1, 0), ramp.ln)
    for k in (1, 2):
        yy = y + ry + (h - 2 * ry) * k / 3
        path(s, 'M%s,%s a%s,%s 0 0,0 %s,0' % (f(x + .5), f(yy), f(w / 2 - .5), f(ry), f(w - 1)), 'none',
             ramp.ln, 0.8)
    s.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s"/>'
          % (f(x + w / 2), f(y + ry + .5), f(w / 2 - .5), f(ry), soft(s, ramp), ramp.ln))


def cube(s, x, y, size, ramp):
    """An isometric cube whose bounding box starts at (x, y)."""
    a = size / 2.0
    q = size / 4.0
    top = [(x + a, y), (x + size, y + q), (x + a, y + 2 * q), (x, y + q)]
    left = [(x, y + q), (x + a, y + 2 * q), (x + a, y + size), (x, y + size - q)]
    right = [(x + a, y + 2 * q), (x + size, y + q), (x + size, y + size - q), (x + a, y + size)]
    poly(s, top, s.lin([(0, ramp.hi), (1, ramp.lt)], 0, 0, 0, 1), ramp.ln)
    poly(s, left, s.lin([(0, ramp.lt), (1, ramp.md)], 0, 0, 0, 1), ramp.ln)
    poly(s, right, s.lin([(0, ramp.md), (1, ramp.dk)], 0, 0, 0, 1), ramp.ln)
