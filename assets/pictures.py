"""The program's other pictures: logo, information icon, button glyphs,
the left pane's backdrop and the suite's word marks."""

from vocab import P, Ramp, WHITE, Svg, box, circle, f, face, info_mark, line, path, poly, rect, shine, tube
from icons import METAL, screwdriver, wrench

FONT_DIR = '/usr/share/fonts/truetype/dejavu/'
WORDMARK = 'Orvalde'


# ---- logo: a toolbox in front of a window -----------------------------------

def toolbox(s, x, y, w, h, handle=True):
    """An open red toolbox, front face from (x, y); the handle rises above it."""
    r = P['red']
    if handle:
        hx0, hx1 = x + w * 0.3, x + w * 0.7
        ht = y - h * 0.22
        d = 'M%s,%s V%s H%s V%s' % (f(hx0), f(y + 1), f(ht), f(hx1), f(y + 1))
        tube(s, d, max(1.6, w * 0.04), METAL, 'butt', '#dfe4ea')
    rect(s, x, y, w, h, s.lin([(0, '#ff7a66'), (0.45, r.md), (1, r.dk)], 0, 0, 0.2, 1), r.ln, max(1, w * 0.04))
    band = max(2, round(h * 0.2))
    rect(s, x + 1, y + 1, w - 2, band, s.lin([(0, '#ff9e8e'), (1, '#d83a24')], 0, 0, 0, 1))
    line(s, x + 1, y + 1 + band + .5, x + w - 1, y + 1 + band + .5, r.ln, 1, opacity=0.6)
    cw = max(3, round(w * 0.14))
    rect(s, round(x + w / 2 - cw / 2), y + band + 2, cw, max(2, round(h * 0.18)),
         s.lin([(0, '#ffffff'), (1, '#9aa4b1')], 0, 0, 0, 1), '#56606b', 0.5)
    shine(s, x + 1, y + 1, w - 2, band, 0.5, 0.55)


def logo64(s):
    b = P['blue']
    box(s, 2, 3, 50, 40, b, 2.5, s.lin([(0, b.lt), (1, b.md)], 0, 0, 0, 1))
    shine(s, 3, 4, 48, 6, 1.5, 0.6)
    rect(s, 41, 5, 8, 5, face(s, P['red']), P['red'].ln, 1)
    rect(s, 5, 11, 44, 29, s.lin([(0, '#ffffff'), (1, '#d8e8f8')], 0, 0, 0.3, 1), b.ln, 0.5)
    for yy, ww in ((15, 20), (19, 14), (23, 17)):
        rect(s, 9, yy, ww, 2, '#b9cde3')
    wrench(s, 30, 50, 40, -118, Ramp('#ffffff', '#f4f6f9', '#c9d0d8', '#97a1ad', '#4f5863'), width=5)
    screwdriver(s, 55, 12, 40, 114, P['orange'])
    toolbox(s, 10, 38, 52, 24)


def logo_small(s):
    """The same motif drawn for 16, 24 and 32 pixels: fewer, bolder parts."""
    b = P['blue']
    box(s, 1, 1, 26, 21, b, 1.5, s.lin([(0, b.lt), (1, b.md)], 0, 0, 0, 1))
    rect(s, 3, 5, 22, 15, s.lin([(0, '#ffffff'), (1, '#d8e8f8')], 0, 0, 0.3, 1))
    wrench(s, 17, 26, 20, -125, width=3)
    toolbox(s, 5, 17, 26, 14, handle=False)


# ---- small pictures ---------------------------------------------------------

def info32(s):
    info_mark(s, 16, 16, 15.5)


def run32(s):
    g = P['green']
    circle(s, 16, 16, 14.5, s.rad([(0, '#eaffd8'), (0.3, '#9ae06a'), (0.75, '#43a81c'), (1, '#2a7a10')],
                                  0.35, 0.25, 0.85), g.ln)
    poly(s, [(12, 9), (24, 16), (12, 23)], '#1d5a0a', None)
    poly(s, [(11.5, 8.5), (23.5, 15.5), (11.5, 22.5)], WHITE)
    gl = s.lin([(0, WHITE, 0.6), (1, WHITE, 0)], 0, 0, 0, 1)
    s.add('<ellipse cx="16" cy="9.5" rx="10" ry="6.5" fill="%s"/>' % gl)


def close32(s):
    r = P['red']
    circle(s, 16, 16, 14.5, s.rad([(0, '#ffe4de'), (0.3, '#ff8a74'), (0.75, '#d8351e'), (1, '#9c1d0c')],
                                  0.35, 0.25, 0.85), r.ln)
    for dx, dy, col in ((0.6, 0.8, '#6a1206'), (0, 0, WHITE)):
        d = 'M%s,%s L%s,%s M%s,%s L%s,%s' % (f(10.5 + dx), f(10.5 + dy), f(21.5 + dx), f(21.5 + dy),
                                             f(21.5 + dx), f(10.5 + dy), f(10.5 + dx), f(21.5 + dy))
        s.add('<path d="%s" stroke="%s" stroke-width="3.4" stroke-linecap="round"%s/>'
              % (d, col, ' stroke-opacity="0.5"' if col != WHITE else ''))
    gl = s.lin([(0, WHITE, 0.55), (1, WHITE, 0)], 0, 0, 0, 1)
    s.add('<ellipse cx="16" cy="9.5" rx="10" ry="6.5" fill="%s"/>' % gl)


# ---- the left pane's backdrop -----------------------------------------------

def left_background(s):
    """250 x 300, stretched to 270 x 589: only soft vertical change and wide
    horizontal waves, which survive the stretch without looking squeezed."""
    w, h = s.w, s.h
    rect(s, 0, 0, w, h, s.lin([(0, '#e3eefa'), (0.2, '#eff6fd'), (0.55, '#fbfdff'), (0.8, '#fdfeff'),
                               (1, '#eaf2fb')], 0, 0, 0, 1))
    # wide, shallow waves at the foot and a faint echo at the head
    for y0, amp, col, op in ((262, 9, '#cfe3f6', 0.55), (274, 7, '#bcd8f2', 0.45), (286, 5, '#a9cdee', 0.35)):
        d = 'M0,%s C%s,%s %s,%s %s,%s S%s,%s %s,%s V%s H0 Z' % (
            f(y0), f(w * 0.25), f(y0 - amp), f(w * 0.4), f(y0 + amp), f(w * 0.62), f(y0),
            f(w * 0.9), f(y0 - amp), f(w), f(y0 - amp * 0.3), f(h))
        path(s, d, col, None, extra=' fill-opacity="%s"' % f(op))
    for y0, amp, op in ((30, 6, 0.35), (44, 5, 0.25)):
        d = 'M0,0 V%s C%s,%s %s,%s %s,%s S%s,%s %s,%s V0 Z' % (
            f(y0), f(w * 0.3), f(y0 + amp), f(w * 0.45), f(y0 - amp), f(w * 0.7), f(y0),
            f(w * 0.9), f(y0 + amp), f(w), f(y0))
        path(s, d, '#d6e7f8', None, extra=' fill-opacity="%s"' % f(op))
    # a soft light from the top left
    s.add('<rect width="%d" height="%d" fill="%s"/>' % (w, h, s.rad([(0, WHITE, 0.6), (1, WHITE, 0)],
                                                                     0.15, 0.2, 0.7)))


# ---- the suite's word marks ---------------------------------------------------

def fit_size(font_file, text, max_w, max_h):
    """The largest pixel size at which text fits the box, measured with the real font."""
    from PIL import ImageFont
    size = 10
    while True:
        fnt = ImageFont.truetype(font_file, size + 1)
        x0, y0, x1, y1 = fnt.getbbox(text)
        if x1 - x0 > max_w or y1 - y0 > max_h:
            break
        size += 1
    fnt = ImageFont.truetype(font_file, size)
    x0, y0, x1, y1 = fnt.getbbox(text)
    return size, x0, x1, y0, y1, fnt.getmetrics()[0]


def wordmark(s, style):
    w, h = s.w, s.h
    if style == 'xp':
        font, family, weight = 'DejaVuSans-Bold.ttf', 'DejaVu Sans', 'bold'
        box_h, top = 29, 2
    elif style == 'vista':
        font, family, weight = 'DejaVuSansCondensed-Bold.ttf', 'DejaVu Sans Condensed', 'bold'
        box_h, top = 29, 2
    else:
        font, family, weight = 'DejaVuSans.ttf', 'DejaVu Sans', 'normal'
        box_h, top = 25, 1
    size, x0, x1, y0, y1, ascent = fit_size(FONT_DIR + font, WORDMARK, w - 6, box_h)
    tx = (w - (x1 - x0)) / 2 - x0
    base = top - y0 + ascent
    attrs = 'font-family="%s" font-weight="%s" font-size="%d"' % (family, weight, size)
    text = '<text x="%s" y="%s" %s>%%s</text>' % (f(tx), f(base), attrs)
    glyphs = WORDMARK
    clip = s.clip(text % glyphs)
    ink_top, ink_bottom = top, top + (y1 - y0)

    def gloss(strength, cut, tint=WHITE):
        g = s.lin([(0, tint, strength), (1, tint, strength * 0.25)], 0, 0, 0, 1)
        return ('<rect x="0" y="%s" width="%d" height="%s" fill="%s"/>'
                % (f(ink_top), w, f((ink_bottom - ink_top) * cut), g))

    if style == 'xp':
        blue = s.lin([(0, '#6cb6ff'), (0.5, '#2a78e4'), (1, '#0f48aa')], 0, ink_top, 0, ink_bottom, user=True)
        green = s.lin([(0, '#a8f07a'), (0.5, '#4cb82a'), (1, '#237a10')], 0, ink_top, 0, ink_bottom, user=True)
        blur = s.uid('b')
        s.defs.append('<filter id="%s" x="-10%%" y="-20%%" width="120%%" height="140%%">'
                      '<feGaussianBlur stdDeviation="0.9"/></filter>' % blur)
        s.add('<g filter="url(#%s)" opacity="0.35" transform="translate(1.2,1.6)">%s</g>'
              % (blur, text % glyphs))
        fills = '<tspan fill="%s">O</tspan><tspan fill="%s">%s</tspan>' % (green, blue, glyphs[1:])
        s.add(text.replace('<text ', '<text stroke="#0a2c6e" stroke-width="2" stroke-linejoin="round" ')
              % glyphs)
        s.add(text % fills)
        s.add('<g clip-path="%s">%s</g>' % (clip, gloss(0.7, 0.48)))
    elif style == 'vista':
        teal = s.lin([(0, '#137a86'), (0.48, '#0c5a66'), (0.52, '#0a4f5a'), (1, '#3fd3da')],
                     0, ink_top, 0, ink_bottom, user=True)
        glow = s.uid('b')
        s.defs.append('<filter id="%s" x="-10%%" y="-30%%" width="120%%" height="160%%">'
                      '<feGaussianBlur stdDeviation="1.6"/></filter>' % glow)
        s.add('<g filter="url(#%s)" opacity="0.55">%s</g>'
              % (glow, text.replace('<text ', '<text fill="#5fe0e6" stroke="#5fe0e6" stroke-width="2" ') % glyphs))
        s.add(text.replace('<text ', '<text stroke="#05262d" stroke-width="1.6" stroke-linejoin="round" ')
              % glyphs)
        s.add(text.replace('<text ', '<text fill="%s" ' % teal) % glyphs)
        s.add('<g clip-path="%s">%s</g>' % (clip, gloss(0.45, 0.48, '#c8fbff')))
        # a thin bright rim where the glass catches the light from below
        rim = s.lin([(0, '#9ff6f8', 0), (1, '#c8ffff', 0.9)], 0, ink_top, 0, ink_bottom, user=True)
        s.add('<g clip-path="%s"><rect x="0" y="%s" width="%d" height="%s" fill="%s"/></g>'
              % (clip, f(ink_bottom - 4), w, f(4), rim))
    else:
        blue = s.lin([(0, '#3f9af0'), (0.55, '#1f6fcf'), (1, '#1556a8')], 0, ink_top, 0, ink_bottom, user=True)
        # the reflection first, mirrored under the baseline and fading out
        fade = s.uid('m')
        s.defs.append('<linearGradient id="%sg" x1="0" y1="%s" x2="0" y2="%s" gradientUnits="userSpaceOnUse">'
                      '<stop offset="0" stop-color="#ffffff" stop-opacity="0.32"/>'
                      '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>'
                      '<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">'
                      '<rect x="0" y="%s" width="%d" height="%s" fill="url(#%sg)"/></mask>'
                      % (fade, f(base), f(h), fade, w, h, f(base), w, f(h - base), fade))
        s.add('<g mask="url(#%s)"><g transform="translate(0,%s) scale(1,-1)">%s</g></g>'
              % (fade, f(2 * base + 1), text.replace('<text ', '<text fill="%s" ' % blue) % glyphs))
        s.add(text.replace('<text ', '<text fill="%s" ' % blue) % glyphs)
        s.add('<g clip-path="%s">%s</g>' % (clip, gloss(0.45, 0.42)))


PICTURES = {
    'logo64': (64, logo64),
    'logo_small': (32, logo_small),
    'info32': (32, info32),
    'run32': (32, run32),
    'close32': (32, close32),
}


def draw(fn, w, h=None):
    s = Svg(w, h or w)
    fn(s)
    return s.text()
