"""The 79 utility icons and the 7 category icons, 32 x 32 each.

UTILITIES lists the icons in catalogue order: entry n - 1 is the picture of
catalogue number n, and its place in the strip is x = 32 * (n - 1).
"""

import math

from vocab import (P, Ramp, WHITE, Svg, arrow_round, ball, block_arrow, box, calendar, check, chip, circle,
                   clock, console, cube, cylinder, disc, drive, f, face, folder, gear, hline, info_mark,
                   key, label, line, magnifier, monitor, padlock, page, path, person, plus, poly, rect,
                   screen_glare, shield, shine, speech, sticky, tower, tube, vline, warning, window)

# ---- pieces used by several icons ------------------------------------------

METAL = Ramp('#ffffff', '#e8ecf1', '#b8c0ca', '#8a94a0', '#56606b')
WOOD = Ramp('#fde9c8', '#e9bd7c', '#c98f48', '#9c6a2c', '#6e4a1e')


def star(s, cx, cy, r, ramp=P['yellow'], points=5, inner=0.45):
    pts = []
    for i in range(points * 2):
        a = -math.pi / 2 + i * math.pi / points
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    poly(s, pts, face(s, ramp), ramp.ln)


def wrench(s, x, y, length, angle, ramp=METAL, width=3.2):
    """An open-ended spanner; (x, y) is the end of the handle, the jaw points along angle."""
    R = 4.3 * width / 3.2
    L = length - R
    t = R * 0.4
    xc = L + math.sqrt(R * R - t * t)
    g = s.lin([(0, ramp.hi), (0.5, ramp.md), (1, ramp.dk)], 0, 0, 0, 1)
    head = 'M%s,%s A%s,%s 0 1,1 %s,%s L%s,%s L%s,%s Z' % (f(xc), f(t), f(R), f(R), f(xc), f(-t), f(L - R * 0.05),
                                                         f(-t), f(L - R * 0.05), f(t))
    inner = ('<rect x="0.5" y="%s" width="%s" height="%s" rx="%s" fill="%s" stroke="%s"/>'
             '<path d="%s" fill="%s" stroke="%s" stroke-linejoin="round"/>'
             % (f(-width / 2), f(L), f(width), f(width / 2), g, ramp.ln, head, g, ramp.ln))
    s.add('<g transform="translate(%s,%s) rotate(%s)">%s</g>' % (f(x), f(y), f(angle), inner))


def screwdriver(s, x, y, length, angle, handle=P['red']):
    """A screwdriver; (x, y) is the end of the handle, the blade points along angle."""
    hl = length * 0.45
    g = s.lin([(0, handle.lt), (0.5, handle.md), (1, handle.dk)], 0, 0, 0, 1)
    m = s.lin([(0, '#ffffff'), (0.5, '#b8c0ca'), (1, '#7a838e')], 0, 0, 0, 1)
    inner = ('<rect x="%s" y="-1" width="%s" height="2" fill="%s" stroke="#56606b" stroke-width="0.8"/>'
             '<path d="M%s,-1 L%s,-0.4 L%s,0.4 L%s,1 Z" fill="#56606b"/>'
             '<rect x="0.5" y="-2.6" width="%s" height="5.2" rx="2" fill="%s" stroke="%s"/>'
             '<rect x="2" y="-1.6" width="%s" height="1" fill="#ffffff" fill-opacity="0.6"/>'
             % (f(hl - 1), f(length - hl - 1.5), m, f(length - 2.5), f(length), f(length), f(length - 2.5),
                f(hl), g, handle.ln, f(hl - 3)))
    s.add('<g transform="translate(%s,%s) rotate(%s)">%s</g>' % (f(x), f(y), f(angle), inner))


def puzzle(s, x, y, size, ramp, right='out', top='out', left=None, bottom=None):
    """A jigsaw piece; each side may carry a knob ('out'), a socket ('in') or nothing."""
    S = size
    r = S * 0.17

    def side(x0, y0, dx, dy, kind):
        if not kind:
            return 'L%s,%s ' % (f(x0 + dx * S), f(y0 + dy * S))
        mx, my = x0 + dx * S / 2, y0 + dy * S / 2
        a = 'L%s,%s ' % (f(mx - dx * r * 0.8), f(my - dy * r * 0.8))
        sweep = 0 if kind == 'in' else 1
        b = 'A%s,%s 0 1,%d %s,%s ' % (f(r), f(r), sweep, f(mx + dx * r * 0.8), f(my + dy * r * 0.8))
        return a + b + 'L%s,%s ' % (f(x0 + dx * S), f(y0 + dy * S))
    x0, y0 = x + .5, y + .5
    S -= 1
    d = 'M%s,%s ' % (f(x0), f(y0))
    d += side(x0, y0, 1, 0, top)
    d += side(x0 + S, y0, 0, 1, right)
    d += side(x0 + S, y0 + S, -1, 0, bottom)
    d += side(x0, y0 + S, 0, -1, left) + 'Z'
    path(s, d, face(s, ramp, 0, 0, 0.4, 1), ramp.ln)


def globe(s, cx, cy, r, ramp=P['blue'], land=True, grid=False):
    circle(s, cx, cy, r, s.rad([(0, '#e8f6ff'), (0.3, ramp.lt), (0.75, ramp.md), (1, ramp.dk)], 0.35, 0.3, 0.85),
           ramp.ln)
    if land:
        gr = P['green']
        k = r / 12.0

        def pt(a, b):
            return '%s,%s' % (f(cx + a * k), f(cy + b * k))
        path(s, 'M%s C%s %s %s C%s %s %s C%s %s %s Z' % (pt(-8, -6), pt(-4, -10), pt(1, -8), pt(0, -4),
                                                        pt(-1, 0), pt(-3, 5), pt(-5, 2), pt(-8, 0), pt(-10, -2),
                                                        pt(-8, -6)), gr.md, None, extra=' fill-opacity="0.85"')
        path(s, 'M%s C%s %s %s C%s %s %s C%s %s %s Z' % (pt(3, 0), pt(6, -2), pt(10, 1), pt(8, 5),
                                                        pt(6, 9), pt(3, 10), pt(2, 7), pt(1, 4), pt(1, 2),
                                                        pt(3, 0)), gr.md, None, extra=' fill-opacity="0.85"')
    for rx in ((r * 0.45, r * 0.85) if grid else (r * 0.45,)):
        s.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" stroke="#ffffff" stroke-opacity="0.45"/>'
              % (f(cx), f(cy), f(rx), f(r - 1)))
    line(s, cx - r + 1, cy, cx + r - 1, cy, '#ffffff', 1, opacity=0.45)
    if grid:
        line(s, cx, cy - r + 1, cx, cy + r - 1, '#ffffff', 1, opacity=0.45)
        for dy in (-r * 0.5, r * 0.5):
            half = math.sqrt(r * r - dy * dy) - 0.8
            line(s, cx - half, cy + dy, cx + half, cy + dy, '#ffffff', 1, opacity=0.45)
    g = s.lin([(0, WHITE, 0.7), (1, WHITE, 0)], 0, 0, 0, 1)
    s.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>' % (f(cx - r * 0.1), f(cy - r * 0.5),
                                                                     f(r * 0.65), f(r * 0.4), g))


def lifebuoy(s, cx, cy, r):
    rm = r * 0.68
    w = r * 0.55
    circle(s, cx, cy, rm, 'none', P['red'].ln, w + 2)
    circle(s, cx, cy, rm, 'none', '#ffffff', w)
    c = 2 * math.pi * (rm - w / 2)
    # dashes of red every quarter
    s.add('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="%s" stroke-dasharray="%s %s" '
          'transform="rotate(-22 %s %s)"/>' % (f(cx), f(cy), f(rm - w / 2), P['red'].md, f(w), f(c / 8), f(c / 8),
                                               f(cx), f(cy)))
    circle(s, cx, cy, rm - w / 2 + w / 2 + 0.5, 'none', P['red'].ln, 0.8)


def record_dot(s, cx, cy, r):
    circle(s, cx, cy, r, WHITE, '#9aa4b1')
    circle(s, cx, cy, r - 1.5, ball(s, P['red']), P['red'].ln)


def play_badge(s, cx, cy, r):
    circle(s, cx, cy, r, ball(s, P['green']), P['green'].ln)
    k = r / 6.5
    poly(s, [(cx - 2.2 * k, cy - 3.4 * k), (cx + 3.6 * k, cy), (cx - 2.2 * k, cy + 3.4 * k)], WHITE)


def con_tool(s):
    """The shared base of the console tools: a small console window at the top left."""
    return console(s, 1, 2, 24, 20)


def pointer(s, x, y, k=1.0):
    pts = [(0, 0), (0, 11), (2.6, 8.6), (4.4, 12.6), (6, 11.9), (4.3, 8), (7.8, 8)]
    poly(s, [(x + a * k + .5, y + b * k + .5) for a, b in pts], WHITE, '#1b1e22')


def pcb(s, x, y, w, h):
    rect(s, x, y, w, h, s.lin([(0, '#48b35a'), (1, '#1f7a34')], 0, 0, 0.3, 1), '#155a26', 1)
    hline(s, x + 2, y + 2, w - 4, '#8be09a', 0.5)


# ---- the catalogue ------------------------------------------------------------

def perfmon(s):
    sx, sy, sw, sh = monitor(s, 1, 2, 30, 27, s.lin([(0, '#20323f'), (1, '#0a1218')], 0, 0, 0, 1))
    for gx in range(sx + 4, sx + sw, 5):
        vline(s, gx, sy, sh, '#2f6b46', 0.6)
    for gy in range(sy + 4, sy + sh, 5):
        hline(s, sx, gy, sw, '#2f6b46', 0.6)
    path(s, 'M4,20 L8,15 L11,17 L15,10 L19,13 L23,8 L28,11', 'none', '#ffc83a', 1.4)
    path(s, 'M4,16 L8,18 L12,13 L16,16 L20,9 L24,12 L28,6', 'none', '#6dff3e', 1.6)
    screen_glare(s, sx, sy, sw, sh)


def taskschd(s):
    calendar(s, 1, 2, 22, 23)
    clock(s, 21.5, 21.5, 10, (2, 0))


def taskmgr(s):
    cx, cy, cw, ch = window(s, 1, 2, 30, 27, client='#0c1a10')
    for i, hgt in enumerate((5, 9, 6, 12, 15, 8, 11)):
        x = cx + 1 + i * 3 + (i // 2)
        rect(s, x, cy + ch - 1 - hgt, 2, hgt, s.lin([(0, '#b6ff7a'), (1, '#2fbf1e')], 0, 0, 0, 1))
    for gy in range(cy + 4, cy + ch, 4):
        hline(s, cx, gy, cw, '#1f6b2e', 0.5)


def regedit(s):
    cube(s, 1, 15, 15, P['blue'])
    cube(s, 16, 15, 15, P['blue'])
    cube(s, 8.5, 7.5, 15, P['sky'])
    cube(s, 8.5, 0.5, 15, P['teal'])


def dxdiag(s):
    sx, sy, sw, sh = monitor(s, 1, 2, 30, 27, s.lin([(0, '#2a3350'), (1, '#0c0f1c')], 0, 0, 0, 1))
    poly(s, [(16, 6), (6.5, 19.5), (16.5, 21.5)], s.lin([(0, '#ffb070'), (1, '#e0401a')], 0, 0, 0.5, 1),
         '#7a1e08', 0.8)
    poly(s, [(16, 6), (16.5, 21.5), (25.5, 18.5)], s.lin([(0, '#8ff08a'), (1, '#1f9a2a')], 0, 0, 0.5, 1),
         '#0f5a18', 0.8)
    circle(s, 24.5, 8.5, 3.2, s.rad([(0, '#ffffff'), (0.4, '#7fc8ff'), (1, '#2458c8')], 0.35, 0.3, 0.8))
    screen_glare(s, sx, sy, sw, sh)


def msconfig(s):
    cx, cy, cw, ch = window(s, 1, 2, 30, 27)
    for i, on in enumerate((True, False, True)):
        y = cy + 2 + i * 6
        rect(s, cx + 2, y, 5, 5, '#ffffff', '#6f8196', 0.5)
        if on:
            path(s, 'M%s,%s l1.4,1.5 l2.8,-3.4' % (f(cx + 3), f(y + 2.3)), 'none', '#1f8a14', 1.4)
        rect(s, cx + 9, y + 2, 15 - (i * 3) % 5, 1, '#8fa2b8')
    gear(s, 25, 25, 6.5, 4.8, 8, P['orange'], 1.8)


def devmgmt(s):
    # an expansion card: board, bracket, contacts and chips
    box(s, 26, 2, 4, 27, P['silver'], 0.5)
    pcb(s, 2, 6, 25, 17)
    for x in range(5, 23, 2):
        rect(s, x, 23, 1, 3, '#e0b030')
    rect(s, 4, 23, 20, 3, 'none', '#9a7408', 0)
    chip(s, 5, 10, 9, 8)
    chip(s, 17, 11, 5, 4)
    for x, y in ((18, 17), (21, 17)):
        rect(s, x, y, 2, 2, '#f2d060', '#9a7408')
    line(s, 14.5, 14, 17, 14, '#b6f0c0', 1, opacity=0.7)


def compmgmt(s):
    sx, sy, sw, sh = monitor(s, 1, 1, 26, 23)
    screen_glare(s, sx, sy, sw, sh)
    tower(s, 20, 8, 11, 22)
    wrench(s, 4, 29, 17, -40)


def services(s):
    gear(s, 12, 12, 11, 8.2, 9, P['silver'], 3.6)
    gear(s, 23.5, 23.5, 8, 5.8, 8, P['blue'], 2.4, phase=0.2)


def eventvwr(s):
    b = P['blue']
    box(s, 3, 1, 22, 28, b, 1.5)
    rect(s, 3, 1, 4, 28, b.dk, b.ln, 1)
    rect(s, 8, 3, 15, 23, s.lin([(0, '#ffffff'), (1, '#e6ecf3')], 0, 0, 0, 1), '#8a97a7')
    for y in range(6, 22, 3):
        hline(s, 10, y, 11, '#9fb0c4')
    warning(s, 16, 16, 15)


def gpedit(s):
    page(s, 2, 1, 21, 28)
    person(s, 21, 17, 12, P['green'])
    person(s, 26.5, 19, 12, P['blue'])


def lusrmgr(s):
    person(s, 21.5, 2, 24, P['green'])
    person(s, 12, 7, 24, P['blue'])


def msinfo32(s):
    sx, sy, sw, sh = monitor(s, 1, 1, 28, 25)
    screen_glare(s, sx, sy, sw, sh)
    info_mark(s, 23.5, 23.5, 8)


def mdsched(s):
    pcb(s, 1, 7, 30, 13)
    for x in (3, 10, 17, 24):
        chip(s, x, 9, 5, 6)
    for x in range(3, 29, 2):
        rect(s, x, 20, 1, 3, '#e0b030')
    check(s, 18, 17, 13)


def msdt(s):
    wrench(s, 3, 29, 28, -45, width=3.8)
    screwdriver(s, 28, 28, 26, -135, P['red'])


def optionalfeatures(s):
    puzzle(s, 1, 10, 15, P['blue'], right='out', top='out')
    puzzle(s, 16, 10, 15, P['green'], left='in', bottom='out')


def cmd(s):
    bx, by, bw, bh = console(s, 1, 3, 30, 26, prompt=False)
    path(s, 'M6.5,11.5 L11,15 L6.5,18.5', 'none', '#e6eaef', 2.2)
    rect(s, 13, 18, 7, 2, '#e6eaef')
    hline(s, bx + 1, by + bh - 4, 14, '#8d96a2', 0.6)


def resmon(s):
    g = P['graphite']
    circle(s, 16, 17, 14.5, s.lin([(0, '#f3f5f8'), (1, '#8e98a5')], 0, 0, 0.3, 1), P['silver'].ln)
    circle(s, 16, 17, 12.5, s.rad([(0, '#4c535d'), (1, '#1a1d22')], 0.4, 0.3, 0.9), g.ln)
    for a0, a1, col in ((150, 230, '#4fe03a'), (230, 300, '#ffd23a'), (300, 390, '#ff4a2a')):
        r = 9.5
        x0, y0 = 16 + r * math.cos(math.radians(a0)), 17 + r * math.sin(math.radians(a0))
        x1, y1 = 16 + r * math.cos(math.radians(a1)), 17 + r * math.sin(math.radians(a1))
        s.add('<path d="M%s,%s A%s,%s 0 0,1 %s,%s" fill="none" stroke="%s" stroke-width="2.6"/>'
              % (f(x0), f(y0), f(r), f(r), f(x1), f(y1), col))
    a = math.radians(-50)
    tube(s, 'M16,17 L%s,%s' % (f(16 + 9 * math.cos(a)), f(17 + 9 * math.sin(a))), 1.6,
         Ramp('', '', '#ffffff', '', '#7a1008'), 'round', '#ff6a4a')
    circle(s, 16, 17, 2.5, ball(s, P['silver']), '#2b2f36')
    rect(s, 11, 23, 10, 4, '#0c0e11', '#5a626c', 1)
    rect(s, 12, 25, 8, 1, '#6dff3e')


def recdisc(s):
    disc(s, 14, 14, 13)
    circle(s, 24, 24, 7.5, WHITE, '#8a97a7')
    plus(s, 24, 24, 10.5)


def psr(s):
    cx, cy, cw, ch = window(s, 1, 2, 28, 24)
    for i in range(3):
        rect(s, cx + 2 + i * 8, cy + 3, 6, 5, '#d5e6f7', '#8fb0d2')
        label(s, cx + 5 + i * 8, cy + 14, str(i + 1), 6, '#3a6ea5')
    pointer(s, 12, 14, 1.0)
    record_dot(s, 25, 25, 6.5)


def mblctr(s):
    sx, sy, sw, sh = 5, 4, 22, 14
    box(s, 3, 2, 26, 18, P['graphite'], 1.5, s.lin([(0, '#626a75'), (1, '#272b31')], 0, 0, 0, 1))
    rect(s, sx, sy, sw, sh, s.lin([(0, '#bfe6ff'), (0.5, '#5db0f0'), (1, '#2470c8')], 0, 0, 0.4, 1))
    screen_glare(s, sx, sy, sw, sh)
    poly(s, [(3.5, 19.5), (28.5, 19.5), (31, 25), (1, 25)], s.lin([(0, '#f4f6f8'), (1, '#aeb6c0')], 0, 0, 0, 1),
         P['silver'].ln)
    for x in range(6, 26, 3):
        rect(s, x, 21, 2, 1, '#8a94a0')
    # battery
    g = P['green']
    box(s, 17, 23, 13, 8, P['silver'], 1)
    rect(s, 30, 25, 1, 4, P['silver'].ln)
    rect(s, 19, 25, 7, 4, s.lin([(0, g.lt), (1, g.dk)], 0, 0, 0, 1))


def cttune(s):
    box(s, 1, 2, 30, 27, P['paper'], 2, s.lin([(0, '#ffffff'), (1, '#e4eaf1')], 0, 0, 0, 1))
    label(s, 10.6, 23, 'A', 20, '#e0301e', 'DejaVu Serif', 'bold', 'middle', ' fill-opacity="0.55"')
    label(s, 11.4, 23, 'A', 20, '#1e5ae0', 'DejaVu Serif', 'bold', 'middle', ' fill-opacity="0.55"')
    label(s, 11, 23, 'A', 20, '#1c2026', 'DejaVu Serif', 'bold')
    label(s, 23, 23, 'a', 14, '#1c2026', 'DejaVu Serif', 'bold')


def dccw(s):
    sx, sy, sw, sh = monitor(s, 1, 2, 30, 27)
    cols = ['#ffffff', '#ffe92e', '#2ee6e6', '#3adc3a', '#e63ae6', '#ff3030', '#2f48ff']
    w = sw / len(cols)
    for i, c in enumerate(cols):
        rect(s, sx + i * w, sy, w + 0.05, sh - 5, c)
    rect(s, sx, sy + sh - 5, sw, 5, s.lin([(0, '#000000'), (1, '#ffffff')], 0, 0, 1, 0))
    screen_glare(s, sx, sy, sw, sh)


def lpksetup(s):
    b, o = P['blue'], P['orange']
    box(s, 1, 2, 19, 19, b, 2)
    shine(s, 2, 3, 17, 8, 1.5, 0.5)
    label(s, 10.5, 17, 'A', 14, WHITE)
    box(s, 12, 11, 19, 19, o, 2)
    shine(s, 13, 12, 17, 8, 1.5, 0.5)
    label(s, 21.5, 26, '\u0416', 14, WHITE)


def devicepairing(s):
    g = P['graphite']
    box(s, 2, 2, 13, 25, g, 2, s.lin([(0, g.lt), (1, g.dk)], 0, 0, 0, 1))
    rect(s, 4, 5, 9, 15, s.lin([(0, '#bfe6ff'), (1, '#2470c8')], 0, 0, 0.4, 1))
    rect(s, 7, 22, 3, 2, '#9aa4b1', r=0.8)
    sv = P['silver']
    path(s, 'M15.5,17 C15.5,10 25.5,10 25.5,17 V24 C25.5,31 15.5,31 15.5,24 Z',
         s.lin([(0, '#ffffff'), (1, '#aeb6c0')], 0, 0, 0.3, 1), sv.ln)
    line(s, 20.5, 11.5, 20.5, 18, sv.ln, 1)
    line(s, 15.5, 18.5, 25.5, 18.5, sv.ln, 1)
    circle(s, 26, 7, 5.5, ball(s, P['green']), P['green'].ln)
    rect(s, 25, 4, 2, 6, WHITE)
    rect(s, 23, 6, 6, 2, WHITE)


def printbrmui(s):
    sv = P['silver']
    rect(s, 8, 2, 16, 10, s.lin([(0, '#ffffff'), (1, '#e4eaf1')], 0, 0, 0, 1), '#8a97a7')
    box(s, 2, 9, 28, 13, sv, 2)
    rect(s, 4, 12, 24, 2, '#6b7480', r=0.5)
    rect(s, 24, 16, 3, 2, '#54c22a')
    rect(s, 7, 19, 18, 8, s.lin([(0, '#ffffff'), (1, '#e4eaf1')], 0, 0, 0, 1), '#8a97a7')
    hline(s, 9, 22, 14, '#9fb0c4')
    block_arrow(s, 12, 27, 31, 27, 4, P['blue'], 9)


def defender(s):
    g = P['green']
    shield(s, 3, 1, 26, 30, g)
    shield(s, 6, 4, 20, 24, g, s.lin([(0, WHITE, 0.45), (0.5, WHITE, 0.1), (1, WHITE, 0)], 0, 0, 0, 1))
    check(s, 9, 10, 14, Ramp('#ffffff', '#ffffff', '#f1f7ee', '#d2e6c8', '#2b6a10'))


def credwiz(s):
    card = Ramp('#ffffff', '#f4f8fd', '#e2ecf7', '#c9d9ec', '#6f8aa8')
    box(s, 1, 5, 28, 20, card, 2)
    rect(s, 3, 8, 10, 12, '#d5e6f7', '#8fb0d2')
    person(s, 8, 9, 11, P['blue'])
    for y in (10, 13, 16):
        hline(s, 15, y, 11, '#8fa2b8')
    key(s, 19, 27, 13, angle=-35)


def rstrui(s):
    clock(s, 16, 16, 9.5, (10, 10))
    arrow_round(s, 16, 16, 13, P['green'], start=30, end=125, width=3, head=4.5, ccw=True)


def sdclt(s):
    drive(s, 1, 15, 30, 15)
    arrow_round(s, 16, 10, 7.5, P['green'], start=170, end=50, width=3, head=4.2)


def syskey(s):
    b = P['blue']
    path(s, 'M2.5,4.5 Q2.5,2.5 4.5,2.5 H25.5 L29.5,6.5 V27.5 Q29.5,29.5 27.5,29.5 H4.5 Q2.5,29.5 2.5,27.5 Z',
         face(s, b), b.ln)
    rect(s, 9, 2, 14, 9, s.lin([(0, '#f4f6f8'), (1, '#a9b2bd')], 0, 0, 0, 1), P['silver'].ln, 0.5)
    rect(s, 17, 4, 3, 5, '#3a4250')
    rect(s, 6, 15, 20, 14, s.lin([(0, '#ffffff'), (1, '#dfe6ee')], 0, 0, 0, 1), '#8a97a7', 1)
    hline(s, 8, 18, 16, '#c1ccd9')
    key(s, 9.5, 24.5, 19, angle=-20)


def secpol(s):
    page(s, 2, 1, 21, 28)
    shield(s, 16, 13, 15, 18, P['blue'])
    for y, w in ((17, 9), (20, 9), (23, 7)):
        rect(s, 23.5 - w / 2, y, w, 2, WHITE, None, 0, ' fill-opacity="0.85"')


def rekeywiz(s):
    page(s, 2, 1, 21, 28)
    padlock(s, 17, 12, 14, 19)


def certmgr(s):
    box(s, 1, 4, 30, 21, P['paper'], 1, s.lin([(0, '#fffdf4'), (1, '#efe6cc')], 0, 0, 0.3, 1))
    rect(s, 3, 6, 26, 17, 'none', '#c9a75a', 0)
    for y, w in ((9, 18), (12, 14), (15, 10)):
        hline(s, 6, y, w, '#8b7a55')
    r = P['red']
    poly(s, [(19, 24), (18, 31), (21, 29), (23, 31), (23, 25)], r.dk, r.ln)
    poly(s, [(24, 24), (24, 31), (26, 29), (29, 31), (27, 24)], r.md, r.ln)
    star(s, 23, 21, 6.5, r, 12, 0.8)
    circle(s, 23, 21, 3.5, ball(s, P['gold']), r.ln)


def netplwiz(s):
    person(s, 14, 2, 27, P['blue'])
    key(s, 20.5, 26.5, 12, angle=-40)


def dfrgui(s):
    drive(s, 1, 16, 30, 14)
    cols = {'b': P['blue'], 'r': P['red'], 'w': P['paper']}
    for row, pattern in enumerate(('bbrbwb', 'rwbbrw')):
        for i, c in enumerate(pattern):
            ramp = cols[c]
            rect(s, 2 + i * 5, 2 + row * 6, 5, 5, face(s, ramp), ramp.ln, 0.5)


def diskmgmt(s):
    g = P['graphite']
    box(s, 3, 1, 26, 30, P['silver'], 2, s.lin([(0, '#eef1f5'), (1, '#a9b2bd')], 0, 0, 0.3, 1))
    circle(s, 16, 13, 11, s.rad([(0, '#ffffff'), (0.5, '#d8dee6'), (0.8, '#b5bfcb'), (1, '#8c97a4')],
                                0.4, 0.35, 0.8), '#6b7480')
    circle(s, 16, 13, 7, 'none', '#ffffff', 0.8)
    circle(s, 16, 13, 3, ball(s, P['silver']), '#6b7480')
    tube(s, 'M25,26 L18,16', 2.2, Ramp('', '', '#e8ecf1', '', '#56606b'), 'round', '#c8ced6')
    circle(s, 25, 26, 2.8, ball(s, g), g.ln)
    for x in range(6, 14, 2):
        rect(s, x, 27, 1, 2, '#e0b030')


def cleanmgr(s):
    drive(s, 1, 16, 28, 14)
    inner = ('<rect x="-1.2" y="-17" width="2.4" height="17" rx="1" fill="%s" stroke="%s" stroke-width="0.8"/>'
             '<rect x="-3.5" y="-0.5" width="7" height="2.5" fill="%s" stroke="%s" stroke-width="0.8"/>'
             '<path d="M-3.5,2 L3.5,2 L6.5,11 L-6.5,11 Z" fill="%s" stroke="%s" stroke-width="0.9"/>'
             '<path d="M-2,3 L-3.5,10.5 M0,3 L0,10.5 M2,3 L3.5,10.5" stroke="%s" stroke-width="0.8"/>'
             % (s.lin([(0, WOOD.lt), (1, WOOD.dk)], 0, 0, 1, 0), WOOD.ln, P['red'].md, P['red'].ln,
                s.lin([(0, '#fff0a0'), (1, '#e0b02a')], 0, 0, 0, 1), '#9a720a', '#b88a10'))
    s.add('<g transform="translate(17,13) rotate(35)">%s</g>' % inner)


def chkdsk(s):
    drive(s, 1, 5, 30, 16)
    check(s, 15, 16, 16)


def diskpart(s):
    drive(s, 1, 3, 30, 16)
    console(s, 13, 15, 18, 16)


def migwiz(s):
    sx, sy, sw, sh = monitor(s, 12, 1, 20, 19)
    screen_glare(s, sx, sy, sw, sh)
    br = P['brown']
    box(s, 1, 12, 15, 13, br, 1)
    rect(s, 7, 12, 3, 5, '#f2dcb4', br.ln)
    block_arrow(s, 5, 28, 29, 28, 4, P['green'], 8)


def sfc(s):
    con_tool(s)
    page(s, 14, 11, 14, 19, 4, True)
    check(s, 19, 19, 12)


def sigverif(s):
    page(s, 2, 1, 22, 28)
    path(s, 'M5,23 C7,18 9,18 8.5,22 C8,25 11,19 13,21 C14,22 15,23 17,21', 'none', '#1a4fb0', 1.2)
    magnifier(s, 21, 19, 6, 5.5)


def convert(s):
    con_tool(s)
    drive(s, 12, 17, 19, 13)
    arrow_round(s, 24, 13, 5, P['orange'], start=200, end=40, width=2.2, head=3.2)


def icacls(s):
    con_tool(s)
    padlock(s, 17, 11, 14, 20)


def fc(s):
    con_tool(s)
    page(s, 12, 11, 11, 17, 3, True, step=3)
    page(s, 20, 14, 11, 17, 3, False)
    for y, c in ((19, '#9fb0c4'), (22, '#e0402a'), (25, '#9fb0c4')):
        hline(s, 22, y, 6, c)


def makecab(s):
    con_tool(s)
    sv = P['silver']
    box(s, 16, 9, 15, 22, sv, 1)
    for y in (11, 18, 25):
        rect(s, 18, y, 11, 5, s.lin([(0, '#ffffff'), (1, '#c4cbd4')], 0, 0, 0, 1), sv.ln, 0.5)
        rect(s, 21, y + 2, 5, 1, '#56606b')


def iexplore(s):
    cx, cy, r = 16, 16.5, 11.5
    ring = 'rotate(-28 %s %s)' % (f(cx), f(cy))
    s.add('<ellipse cx="%s" cy="%s" rx="15" ry="5.6" fill="none" stroke="%s" stroke-width="4" transform="%s"/>'
          % (f(cx), f(cy), P['gold'].ln, ring))
    s.add('<ellipse cx="%s" cy="%s" rx="15" ry="5.6" fill="none" stroke="%s" stroke-width="2" transform="%s"/>'
          % (f(cx), f(cy), '#f6c640', ring))
    globe(s, cx, cy, r, P['sky'], land=False)
    front = s.clip('<rect x="-20" y="%s" width="80" height="20" transform="%s"/>' % (f(cy), ring))
    s.add('<g clip-path="%s"><ellipse cx="%s" cy="%s" rx="15" ry="5.6" fill="none" stroke="%s" stroke-width="4" '
          'transform="%s"/><ellipse cx="%s" cy="%s" rx="15" ry="5.6" fill="none" stroke="%s" stroke-width="2" '
          'transform="%s"/></g>' % (front, f(cx), f(cy), P['gold'].ln, ring, f(cx), f(cy), '#ffd95a', ring))


def msra(s):
    sx, sy, sw, sh = monitor(s, 1, 1, 27, 24)
    screen_glare(s, sx, sy, sw, sh)
    lifebuoy(s, 24, 24, 8)


def mobsync(s):
    g = P['green']
    arrow_round(s, 16, 16, 11, g, start=195, end=330, width=4, head=5.2)
    arrow_round(s, 16, 16, 11, g, start=15, end=150, width=4, head=5.2)


def shrpubw(s):
    folder(s, 1, 6, 26, 22)
    tube(s, 'M15,29 L25,19', 2.4, P['graphite'], 'butt', '#3e444c')
    tube(s, 'M24,20 L26,18', 2.4, P['silver'], 'butt', '#ffffff')
    star(s, 27, 9, 5, P['yellow'])
    for x, y in ((20.5, 6.5), (30.5, 15.5)):
        rect(s, x, y, 1, 1, '#f7cd40')


def mstsc(s):
    sx, sy, sw, sh = monitor(s, 1, 2, 28, 26)
    rect(s, sx + 5, sy + 3, sw - 10, sh - 6, '#ffffff', '#1f4f8a', 1)
    rect(s, sx + 5, sy + 3, sw - 10, 3, P['blue'].md, '#1f4f8a', 1)
    screen_glare(s, sx, sy, sw, sh)
    circle(s, 25, 25, 6.5, ball(s, P['green']), P['green'].ln)
    block_arrow(s, 21.5, 25, 29, 25, 2.2, Ramp('#ffffff', '#ffffff', '#ffffff', '#e6f5dd', '#ffffff'), 5)


def wuapp(s):
    b = P['sky']
    box(s, 2, 2, 28, 28, b, 5, s.lin([(0, '#9ed6ff'), (0.5, '#3f97e6'), (1, '#1f62b8')], 0, 0, 0.3, 1))
    shine(s, 3, 3, 26, 12, 4, 0.55)
    arrow_round(s, 16, 16, 8, Ramp('#ffffff', '#ffffff', '#ffffff', '#ffffff', '#1a4c90'),
                start=210, end=150, width=3, head=4.4)


def fsmgmt(s):
    folder(s, 1, 4, 28, 24)
    person(s, 20, 16, 13, P['green'])
    person(s, 26, 18, 13, P['blue'])


def ping(s):
    con_tool(s)
    for x in (8, 23):
        rect(s, x, 18, 9, 8, s.lin([(0, '#bfe6ff'), (1, '#2470c8')], 0, 0, 0.4, 1), '#1b1e22', 0.5)
        rect(s, x + 3, 26, 3, 2, '#6b737e')
        rect(s, x + 1, 28, 7, 2, '#9aa4b1', '#56606b', 0.5)
    for x, c in ((17, '#5fe032'), (20, '#ffd23a')):
        rect(s, x + 1, 21, 2, 2, c)


def route(s):
    con_tool(s)
    rect(s, 22, 11, 3, 20, s.lin([(0, WOOD.lt), (1, WOOD.dk)], 0, 0, 1, 0), WOOD.ln)
    g, b = P['green'], P['blue']
    poly(s, [(12.5, 12.5), (28, 12.5), (31, 15.5), (28, 18.5), (12.5, 18.5)], face(s, g), g.ln)
    poly(s, [(13, 20.5), (29.5, 20.5), (29.5, 26.5), (13, 26.5), (10, 23.5)], face(s, b), b.ln)


def nslookup(s):
    con_tool(s)
    globe(s, 19, 19, 7.5, P['sky'])
    magnifier(s, 19, 19, 8.5, 5.5, 'none')


def finger(s):
    con_tool(s)
    person(s, 22, 10, 21, P['orange'])


def netstat(s):
    con_tool(s)
    tube(s, 'M23,26 L23,31', 3, P['graphite'], 'butt', '#5f6772')
    body = Ramp('#f4fbff', '#d6eefc', '#9fcfee', '#6fa9d2', '#3a6e98')
    box(s, 16, 11, 14, 15, body, 1.5, s.lin([(0, '#f0f9ff', 0.95), (1, '#9fcfee', 0.95)], 0, 0, 0, 1))
    for x in range(18, 29, 2):
        rect(s, x, 12, 1, 4, '#e0b030')
    rect(s, 19, 19, 8, 5, '#5fa0d0', body.ln, 0.5)


def at(s):
    con_tool(s)
    clock(s, 22.5, 21.5, 9.5, (3, 0))


def net(s):
    con_tool(s)
    nodes = [(23, 12), (15, 26), (28, 26)]
    for (x0, y0), (x1, y1) in ((nodes[0], nodes[1]), (nodes[0], nodes[2]), (nodes[1], nodes[2])):
        tube(s, 'M%s,%s L%s,%s' % (f(x0), f(y0), f(x1), f(y1)), 1.4, P['silver'], 'round', '#e6ebf0')
    for (x, y), c in zip(nodes, (P['blue'], P['green'], P['orange'])):
        circle(s, x, y, 4, ball(s, c), c.ln)


def slui(s):
    key(s, 8, 24, 27, angle=-45)
    check(s, 17, 16, 14)


def stikynot(s):
    sticky(s, 8, 7, 23, 23, P['green'])
    path(s, 'M8.5,7.5 h22 v17 l-5,5 h-17 Z', s.lin([(0, '#e3ffcf'), (1, '#a8e27a')], 0, 0, 0.3, 1),
         P['green'].ln)
    sticky(s, 1, 1, 23, 23)
    for y in (7, 11, 15):
        hline(s, 4, y, 16, '#c4a020')


def snippingtool(s):
    s.add('<rect x="2.5" y="2.5" width="25" height="19" fill="#ffffff" fill-opacity="0.6" stroke="#e03020" '
          'stroke-width="1" stroke-dasharray="2 1.5"/>')
    p = (17, 18)
    m = s.lin([(0, '#ffffff'), (1, '#9aa4b1')], 0, 0, 1, 1)
    for tip, handle in (((29, 5), (9, 26.5)), ((31, 13.5), (7, 21))):
        ux, uy = tip[0] - p[0], tip[1] - p[1]
        L = math.hypot(ux, uy)
        nx, ny = -uy / L, ux / L
        poly(s, [(p[0] + nx * 1.8, p[1] + ny * 1.8), tip, (p[0] - nx * 1.8, p[1] - ny * 1.8)], m, '#56606b', 0.9)
        tube(s, 'M%s,%s L%s,%s' % (f(p[0]), f(p[1]), f(handle[0]), f(handle[1])), 2, P['red'], 'round')
        circle(s, handle[0], handle[1], 3.8, 'none', P['red'].ln, 3)
        circle(s, handle[0], handle[1], 3.8 - 0.5, 'none', P['red'].md, 1.8)
    circle(s, 17, 18, 1.2, '#56606b')


def dpiscaling(s):
    sx, sy, sw, sh = monitor(s, 1, 2, 30, 27)
    label(s, 8.5, 19, 'A', 8, WHITE)
    label(s, 20, 20, 'A', 16, WHITE)
    screen_glare(s, sx, sy, sw, sh)


def dvdmaker(s):
    disc(s, 18, 13, 13)
    g = P['graphite']
    rect(s, 1, 18, 22, 12, s.lin([(0, g.lt), (1, g.dk)], 0, 0, 0, 1), g.ln, 1)
    for x in range(3, 22, 3):
        rect(s, x, 19, 2, 1, WHITE)
        rect(s, x, 28, 2, 1, WHITE)
    for x in (3, 10, 17):
        rect(s, x, 21, 6, 6, s.lin([(0, '#ffd27a'), (1, '#3a8ee0')], 0, 0, 0.3, 1))


def mspaint(s):
    d = ('M16,6.5 C25,6.5 30.5,11 30.5,17 C30.5,23 25,26 21,24 C18,23 18,27 15,28.5 C8,30 1.5,25 1.5,18 '
         'C1.5,11 7.5,6.5 16,6.5 Z M9,22.5 a2.5,2.5 0 1,0 5,0 a2.5,2.5 0 1,0 -5,0 Z')
    path(s, d, s.lin([(0, '#fde9c8'), (1, '#d9a860')], 0, 0, 0.3, 1), WOOD.ln, extra=' fill-rule="evenodd"')
    for (x, y), c in zip(((7, 15), (13, 11.5), (20, 11.5), (25.5, 17)),
                         (P['red'], P['yellow'], P['green'], P['blue'])):
        circle(s, x, y, 2.8, ball(s, c), c.ln)
    tube(s, 'M30,1.5 L21,15', 2.2, WOOD, 'round', '#c98f48')
    poly(s, [(20, 14), (22.5, 16), (19, 21.5), (16.5, 22.5), (17.3, 19.5)], P['red'].md, P['red'].ln)


def calc(s):
    sv = P['silver']
    box(s, 4, 1, 24, 30, sv, 2.5, s.lin([(0, '#f2f4f7'), (1, '#a9b2bd')], 0, 0, 0.3, 1))
    rect(s, 7, 4, 18, 7, s.lin([(0, '#f2f8e8'), (1, '#c8d8b4')], 0, 0, 0, 1), '#5f6b52', 1)
    rect(s, 15, 6, 8, 3, '#3a4a2c', None, 0.2)
    for row in range(4):
        for col in range(4):
            ramp = P['orange'] if col == 3 else (P['blue'] if row == 3 and col == 2 else P['graphite'])
            x, y = 7 + col * 5, 13 + row * 4
            fill = s.lin([(0, ramp.lt), (1, ramp.dk)], 0, 0, 0, 1) if ramp is not P['graphite'] else \
                s.lin([(0, '#ffffff'), (1, '#cfd5dd')], 0, 0, 0, 1)
            rect(s, x, y, 4, 3, fill, ramp.ln if ramp is not P['graphite'] else '#7a838e', 0.5)


def magnify(s):
    magnifier(s, 13, 13, 11, 9)


def soundrecorder(s):
    g = P['graphite']
    s.add('<path d="M8.5,13 v2 a7.5,7.5 0 0,0 15,0 v-2" fill="none" stroke="%s" stroke-width="3.2"/>' % g.ln)
    s.add('<path d="M8.5,13 v2 a7.5,7.5 0 0,0 15,0 v-2" fill="none" stroke="#b8c0ca" stroke-width="1.6"/>')
    rect(s, 15, 22, 3, 6, s.lin([(0, '#e8ecf1'), (1, '#8a94a0')], 0, 0, 1, 0), '#56606b')
    box(s, 9, 28, 15, 3, P['silver'], 1)
    rect(s, 11, 1, 11, 19, s.lin([(0, '#8c949f'), (0.45, '#40464e'), (1, '#1b1e22')], 0, 0, 1, 0), g.ln, 5.5)
    for y in range(4, 17, 2):
        hline(s, 13, y, 7, '#9aa4b1', 0.55)
    path(s, 'M13.5,4 Q13.5,2.5 15.5,2.2', 'none', '#ffffff', 1)
    circle(s, 26, 6, 3.5, ball(s, P['red']), P['red'].ln)


def osk(s):
    box(s, 1, 8, 30, 19, P['silver'], 2, s.lin([(0, '#e8ecf1'), (1, '#9aa4b1')], 0, 0, 0.2, 1))
    key_fill = s.lin([(0, '#ffffff'), (1, '#d6dce4')], 0, 0, 0, 1)
    for row, y in enumerate((10, 14, 18)):
        for i in range(7):
            x = 3 + i * 4
            rect(s, x, y, 3, 3, key_fill, '#6b7480', 0.5)
    rect(s, 3, 22, 3, 3, key_fill, '#6b7480', 0.5)
    rect(s, 7, 22, 18, 3, key_fill, '#6b7480', 0.5)
    rect(s, 26, 22, 3, 3, key_fill, '#6b7480', 0.5)
    pointer(s, 17, 15, 1.25)


def narrator(s):
    b = P['blue']
    for r, op in ((6.5, 1), (10.5, 0.8), (14.5, 0.6)):
        a = math.radians(42)
        x0, y0 = 16 + r * math.cos(-a), 13 + r * math.sin(-a)
        x1, y1 = 16 + r * math.cos(a), 13 + r * math.sin(a)
        s.add('<path d="M%s,%s A%s,%s 0 0,1 %s,%s" fill="none" stroke="%s" stroke-width="2.2" stroke-linecap="round" '
              'stroke-opacity="%s"/>' % (f(x0), f(y0), f(r), f(r), f(x1), f(y1), b.dk, f(op)))
    speech(s, 1, 3, 20, 22, P['sky'])
    for x in (6, 10, 14):
        circle(s, x + 0.5, 12.5, 1.5, b.dk)


def eudcedit(s):
    rect(s, 1, 1, 24, 24, '#ffffff', '#8a97a7')
    for i in range(4, 24, 3):
        vline(s, i, 2, 22, '#cfe0f2')
        hline(s, 2, i, 22, '#cfe0f2')
    glyph = ['..####..', '.#....#.', '.#......', '..####..', '......#.', '.#....#.', '..####..']
    for j, row in enumerate(glyph):
        for i, c in enumerate(row):
            if c == '#':
                rect(s, 1 + i * 3, 2 + j * 3, 3, 3, '#1c2a3e')
    inner = ('<path d="M0,-2.5 h13 v5 h-13 Z" fill="%s" stroke="#9a720a" stroke-width="0.9"/>'
             '<path d="M13,-2.5 h3 v5 h-3 Z" fill="#f2a0a8" stroke="#a0505a" stroke-width="0.9"/>'
             '<path d="M0,-2.5 L-5,0 L0,2.5 Z" fill="#f3d2a2" stroke="#9a6a2c" stroke-width="0.9"/>'
             '<path d="M-3.3,-0.85 L-5,0 L-3.3,0.85 Z" fill="#2a2f36"/>'
             '<rect x="0.5" y="-2" width="12" height="1.4" fill="#ffffff" fill-opacity="0.5"/>'
             % s.lin([(0, '#ffe98c'), (1, '#e8b828')], 0, 0, 0, 1))
    s.add('<g transform="translate(17,26) rotate(-52)">%s</g>' % inner)


def charmap(s):
    box(s, 2, 2, 28, 28, P['paper'], 3, s.lin([(0, '#ffffff'), (0.6, '#eef3f9'), (1, '#cfdae7')], 0, 0, 0.3, 1))
    label(s, 16, 25, '\u03a9', 23, '#1d4f96', 'DejaVu Serif', 'bold')


def iexpress(s):
    br = P['brown']
    poly(s, [(1.5, 13.5), (7.5, 7.5), (30.5, 7.5), (24.5, 13.5)], s.lin([(0, br.hi), (1, br.lt)], 0, 0, 0, 1), br.ln)
    poly(s, [(24.5, 13.5), (30.5, 7.5), (30.5, 24.5), (24.5, 30.5)], s.lin([(0, br.md), (1, br.dk)], 0, 0, 0, 1),
         br.ln)
    rect(s, 1, 13, 24, 18, face(s, br), br.ln)
    poly(s, [(12.5, 7.5), (18.5, 7.5), (12.5, 13.5), (6.5, 13.5)], '#f2dcb4', br.ln)
    y = P['yellow']
    poly(s, [(15, 14), (8.5, 23), (13, 23), (10.5, 29.5), (20.5, 19.5), (15.5, 19.5), (19, 14)], face(s, y), '#8a6208')


def rsop(s):
    page(s, 2, 1, 21, 28, lines=False)
    for i, (hgt, c) in enumerate(((6, P['blue']), (11, P['green']), (8, P['orange']))):
        rect(s, 5 + i * 5, 24 - hgt, 4, hgt, face(s, c), c.ln)
    hline(s, 4, 24, 16, '#8a97a7')
    magnifier(s, 22, 20, 6, 4.5)


def wmimgmt(s):
    cube(s, 2, 2, 22, P['purple'])
    gear(s, 23, 23, 8.5, 6.2, 9, P['orange'], 2.5)


def odbcad32(s):
    cylinder(s, 13, 9, 18, 22, P['orange'])
    cylinder(s, 2, 2, 18, 24, P['blue'])


def wscript(s):
    page(s, 2, 1, 22, 28, lines=False)
    for y, x, w, c in ((8, 5, 9, '#1f5fc0'), (11, 7, 10, '#2f8f2a'), (14, 7, 7, '#c0392b'), (17, 9, 8, '#2f8f2a'),
                       (20, 5, 6, '#1f5fc0')):
        hline(s, x, y, w, c)
    play_badge(s, 24, 24, 7.5)


UTILITIES = [
    # category 0: system administration and diagnostics
    ('perfmon', perfmon), ('taskschd', taskschd), ('taskmgr', taskmgr), ('regedit', regedit),
    ('dxdiag', dxdiag), ('msconfig', msconfig), ('devmgmt', devmgmt), ('compmgmt', compmgmt),
    ('services', services), ('eventvwr', eventvwr), ('gpedit', gpedit), ('lusrmgr', lusrmgr),
    ('msinfo32', msinfo32), ('mdsched', mdsched), ('msdt', msdt), ('optionalfeatures', optionalfeatures),
    ('cmd', cmd), ('resmon', resmon), ('recdisc', recdisc), ('psr', psr), ('mblctr', mblctr),
    ('cttune', cttune), ('dccw', dccw), ('lpksetup', lpksetup), ('devicepairing', devicepairing),
    ('printbrmui', printbrmui),
    # category 1: security and backup
    ('defender', defender), ('credwiz', credwiz), ('rstrui', rstrui), ('sdclt', sdclt), ('syskey', syskey),
    ('secpol', secpol), ('rekeywiz', rekeywiz), ('certmgr', certmgr), ('netplwiz', netplwiz),
    # category 2: disks
    ('dfrgui', dfrgui), ('diskmgmt', diskmgmt), ('cleanmgr', cleanmgr), ('chkdsk', chkdsk), ('diskpart', diskpart),
    # category 3: files and system files
    ('migwiz', migwiz), ('sfc', sfc), ('sigverif', sigverif), ('convert', convert), ('icacls', icacls), ('fc', fc),
    ('makecab', makecab),
    # category 4: network and internet
    ('iexplore', iexplore), ('msra', msra), ('mobsync', mobsync), ('shrpubw', shrpubw), ('mstsc', mstsc),
    ('wuapp', wuapp), ('fsmgmt', fsmgmt), ('ping', ping), ('route', route), ('nslookup', nslookup),
    ('finger', finger), ('netstat', netstat), ('at', at), ('net', net),
    # category 5: accessories and other
    ('slui', slui), ('stikynot', stikynot), ('snippingtool', snippingtool), ('dpiscaling', dpiscaling),
    ('dvdmaker', dvdmaker), ('mspaint', mspaint), ('calc', calc), ('magnify', magnify),
    ('soundrecorder', soundrecorder), ('osk', osk), ('narrator', narrator), ('eudcedit', eudcedit),
    ('charmap', charmap), ('iexpress', iexpress), ('rsop', rsop), ('wmimgmt', wmimgmt), ('odbcad32', odbcad32),
    ('wscript', wscript),
]


# ---- categories -------------------------------------------------------------

def cat_system(s):
    sx, sy, sw, sh = monitor(s, 1, 1, 28, 25)
    screen_glare(s, sx, sy, sw, sh)
    gear(s, 22, 22, 9.5, 7, 10, P['silver'], 3)


def cat_security(s):
    shield(s, 3, 1, 26, 30, P['gold'])
    shield(s, 6, 4, 20, 24, P['blue'])
    circle(s, 16, 13, 3.2, '#ffffff')
    poly(s, [(14.3, 14), (17.7, 14), (18.5, 21), (13.5, 21)], '#ffffff')


def cat_disks(s):
    drive(s, 1, 3, 30, 13)
    drive(s, 1, 15, 30, 14)


def cat_files(s):
    folder(s, 1, 4, 30, 25)
    page(s, 6, 3, 19, 14, 4, False)
    front = P['yellow']
    path(s, 'M1.5,12.5 h29 l-1,16 h-27 Z', s.lin([(0, front.hi), (0.35, front.lt), (1, front.md)], 0, 0, 0.2, 1),
         front.ln)


def cat_network(s):
    globe(s, 16, 16, 15, P['sky'], land=False, grid=True)


def cat_accessories(s):
    for (x, y), c in zip(((2, 2), (17, 2), (2, 17), (17, 17)), (P['blue'], P['green'], P['orange'], P['red'])):
        box(s, x, y, 13, 13, c, 2.5)
        shine(s, x + 1, y + 1, 11, 5, 1.5, 0.6)


def cat_control_panel(s):
    cx, cy, cw, ch = window(s, 1, 2, 30, 27)
    for i, (pos, c) in enumerate(((0.3, P['blue']), (0.7, P['green']), (0.45, P['orange']))):
        x = cx + 4 + i * 8
        rect(s, x, cy + 2, 2, ch - 4, '#9aa4b1', None, 1)
        ky = round(cy + 2 + (ch - 9) * pos)
        rect(s, x - 2, ky, 6, 5, face(s, c), c.ln, 1)


CATEGORIES = [
    ('system', cat_system), ('security', cat_security), ('disks', cat_disks), ('files', cat_files),
    ('network', cat_network), ('accessories', cat_accessories), ('control_panel', cat_control_panel),
]


def draw(fn, size=32):
    s = Svg(size, size)
    fn(s)
    return s.text()
