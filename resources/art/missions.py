"""Curse-mission items of levels 2 to 12, their curse pictures (full-screen overlays over the
lit room, transparent where the room should show), the wall calendar and the creatures."""

import math

from . import common as c
from .common import wy


def needle(w, h):
    body = (f'<path d="M{w/2-1.6},6 L{w/2+1.6},6 L{w/2+0.4},{h-4} L{w/2-0.4},{h-4} Z" '
            f'fill="#c9ccd2" stroke="#40444a" stroke-width="0.8"/>'
            f'<ellipse cx="{w/2}" cy="12" rx="1.2" ry="4" fill="#222"/>'
            f'<path d="M{w/2},10 C{w/2+8},2 {w/2+10},-2 {w/2+6},-6" stroke="{c.RED}" '
            f'stroke-width="1.4" fill="none"/>'
            f'<line x1="{w/2+0.8}" y1="20" x2="{w/2+0.2}" y2="{h-10}" stroke="#fff" '
            f'stroke-width="0.5" opacity="0.8"/>')
    return c.svg(w, h, body)


def needles_curse(w, h):
    r = c.rng(2)
    o = []
    for _ in range(70):
        x, y = r.uniform(20, 620), r.uniform(wy(440), wy(40))
        a = r.uniform(0, 180)
        ln = r.uniform(30, 55)
        o.append(f'<g transform="translate({x:.0f},{y:.0f}) rotate({a:.0f})">'
                 f'<line x1="{-ln/2}" y1="0" x2="{ln/2}" y2="0" stroke="#c9ccd2" stroke-width="1.6"/>'
                 f'<line x1="{-ln/2}" y1="1" x2="{ln/2}" y2="1" stroke="#000" stroke-width="0.8" '
                 f'opacity="0.5"/><circle cx="{-ln/2+3}" cy="0" r="1" fill="#222"/></g>')
    # A pincushion doll outline pricked full of them, where the letter lay.
    o.append(f'<g transform="translate(141,{wy(336)})" opacity="0.9">'
             '<path d="M0,-40 C18,-40 22,-20 14,-10 C30,0 30,30 20,44 L-20,44 C-30,30 -30,0 -14,-10 '
             'C-22,-20 -18,-40 0,-40 Z" fill="#d8cfc0" stroke="#3a2a20" stroke-width="1.5"/>'
             + "".join(f'<line x1="{r.uniform(-14,14):.0f}" y1="{r.uniform(-34,38):.0f}" '
                       f'x2="{r.uniform(-40,40):.0f}" y2="{r.uniform(-60,60):.0f}" stroke="#aab" '
                       f'stroke-width="1.2"/>' for _ in range(18))
             + f'<circle cx="-5" cy="-26" r="2" fill="{c.BLOOD}"/><circle cx="5" cy="-26" r="2" '
               f'fill="{c.BLOOD}"/></g>')
    return c.svg(w, h, "".join(o))


def wall_face(w, h):
    """A doll's face half-formed in the grain of the wall."""
    cx, cy = w / 2, h / 2
    lines = "".join(
        f'<path d="M{cx-50+i*7},{cy-66} C{cx-60+i*8},{cy-20} {cx-40+i*6},{cy+20} {cx-52+i*8},{cy+66}" '
        f'stroke="#3a2a1a" stroke-width="1" fill="none" opacity="0.35"/>' for i in range(15))
    body = (f'<ellipse cx="{cx}" cy="{cy}" rx="46" ry="58" fill="#d8c8aa" opacity="0.35" '
            f'filter="url(#soft2)"/>' + lines +
            f'<path d="M{cx-24},{cy-6} Q{cx-16},{cy-12} {cx-8},{cy-6}" stroke="#1a0e08" stroke-width="3" '
            f'fill="none"/><path d="M{cx+8},{cy-6} Q{cx+16},{cy-12} {cx+24},{cy-6}" stroke="#1a0e08" '
            f'stroke-width="3" fill="none"/>'
            f'<circle cx="{cx-16}" cy="{cy-6}" r="3" fill="#000"/><circle cx="{cx+16}" cy="{cy-6}" r="3" '
            f'fill="#000"/>'
            f'<path d="M{cx-6},{cy+26} Q{cx},{cy+22} {cx+6},{cy+26}" stroke="#5a0c08" stroke-width="2.5" '
            f'fill="none"/>')
    return c.svg(w, h, f'<g filter="url(#bleed)">{body}</g>')


def faces_curse(w, h):
    """The wall is full of her faces, pressing out of the grain, and one right at the glass."""
    from . import doll
    r = c.rng(3)
    t = doll.traits(3)
    defs = doll._defs(t, "f")
    _, front = doll.head(t, "f", hair_back=False)
    o = [f'<rect width="{w}" height="{h}" fill="#000" opacity="0.35"/>']
    for i in range(16):
        x, y = r.uniform(20, 620), r.uniform(wy(800), wy(470))
        s = r.uniform(0.35, 0.8)
        o.append(f'<g transform="translate({x:.0f},{y:.0f}) rotate({r.uniform(-25, 25):.0f}) '
                 f'scale({s:.2f})" opacity="{r.uniform(0.3, 0.6):.2f}" filter="url(#bleed)">'
                 f'{front}</g>')
    t2 = doll.traits(9)
    defs += doll._defs(t2, "g")
    _, near = doll.head(t2, "g", hair_back=False)
    o.append(f'<g transform="translate(320,{wy(560)}) scale(2.8)">{near}</g>')
    return c.svg(w, h, "".join(o), defs)


def huge_eye(w, h):
    cx, cy = w / 2, h / 2
    defs = c.radial("iris", [(0, "#000", 1), (0.35, "#1a0a06", 1), (0.7, "#5a2a1a", 1),
                             (1, "#2a120a", 1)])
    body = (f'<path d="M8,{cy} Q{cx},-20 {w-8},{cy} Q{cx},{h+20} 8,{cy} Z" fill="#efe6d6"/>'
            f'<clipPath id="eo"><path d="M8,{cy} Q{cx},-20 {w-8},{cy} Q{cx},{h+20} 8,{cy} Z"/></clipPath>'
            f'<g clip-path="url(#eo)"><circle cx="{cx}" cy="{cy}" r="{h*0.42}" fill="url(#iris)"/>'
            f'<circle cx="{cx-14}" cy="{cy-16}" r="9" fill="#fff" opacity="0.8"/>'
            + "".join(f'<path d="M{20+i*30},{cy+h*0.1} q8,-10 16,0" stroke="#a02018" stroke-width="1" '
                      f'fill="none" opacity="0.6"/>' for i in range(8)) +
            f'</g><path d="M8,{cy} Q{cx},-20 {w-8},{cy}" stroke="#120806" stroke-width="5" fill="none"/>'
            + "".join(f'<line x1="{cx + (i-6)*20}" y1="{cy - h*0.42 + abs(i-6)*4}" '
                      f'x2="{cx + (i-6)*26}" y2="{cy - h*0.42 - 16 + abs(i-6)*6}" stroke="#120806" '
                      f'stroke-width="2.5"/>' for i in range(13)))
    return c.svg(w, h, f'<g filter="url(#soft2)">{body}</g>', defs)


def shadow_figure(w, h):
    """A tall, thin figure standing behind the paper."""
    body = (f'<path d="M{w/2},20 C{w/2+22},20 {w/2+24},60 {w/2+14},76 C{w/2+40},90 {w/2+44},170 '
            f'{w/2+36},{h-6} L{w/2-36},{h-6} C{w/2-44},170 {w/2-40},90 {w/2-14},76 '
            f'C{w/2-24},60 {w/2-22},20 {w/2},20 Z" fill="#050408" opacity="0.8" filter="url(#soft)"/>'
            f'<path d="M{w/2-30},90 C{w/2-60},130 {w/2-66},190 {w/2-60},230" stroke="#050408" '
            f'stroke-width="9" fill="none" opacity="0.7" filter="url(#soft2)"/>'
            f'<circle cx="{w/2-7}" cy="48" r="2.2" fill="#c8b080" opacity="0.9"/>'
            f'<circle cx="{w/2+7}" cy="48" r="2.2" fill="#c8b080" opacity="0.9"/>')
    return c.svg(w, h, body)


def shadow_curse(w, h):
    """Behind every pane, a figure; the room darkened."""
    o = [f'<rect width="{w}" height="{h}" fill="#05040a" opacity="0.45"/>']
    for i in range(5):
        x = 392 + 20 + i * 38
        o.append(f'<g transform="translate({x},{wy(760)})" opacity="0.85">'
                 '<circle cx="0" cy="14" r="12" fill="#050408" filter="url(#soft2)"/>'
                 '<path d="M-16,30 C-20,80 -18,150 -20,230 L20,230 C18,150 20,80 16,30 Z" fill="#050408" '
                 'filter="url(#soft2)"/><circle cx="-4" cy="12" r="1.5" fill="#d0b080"/>'
                 '<circle cx="4" cy="12" r="1.5" fill="#d0b080"/></g>')
    o.append(f'<g transform="translate(160,{wy(520)}) scale(1.8)" opacity="0.9">'
             '<circle cx="0" cy="0" r="16" fill="#030205" filter="url(#soft2)"/>'
             '<path d="M-22,20 C-30,100 -26,180 -30,260 L30,260 C26,180 30,100 22,20 Z" fill="#030205" '
             'filter="url(#soft)"/><circle cx="-5" cy="-2" r="2" fill="#e0c090"/>'
             '<circle cx="5" cy="-2" r="2" fill="#e0c090"/></g>')
    return c.svg(w, h, "".join(o))


def letter_mark(w, h):
    """What is wrong with the third letter: a small bloody handprint and a watching eye."""
    body = (f'<g transform="translate({w/2},{h/2+8}) scale(2.2)" opacity="0.85" filter="url(#rough)">'
            f'<ellipse cx="0" cy="6" rx="9" ry="11" fill="{c.BLOOD}"/>'
            + "".join(f'<rect x="{dx-2}" y="{-18+abs(dx)*0.4}" width="4.5" height="15" rx="2.2" '
                      f'fill="{c.BLOOD}" transform="rotate({dx*1.5} {dx} 0)"/>' for dx in (-8, -3, 2, 7))
            + f'</g><path d="M{w/2-14},{h/2+10} Q{w/2},{h/2} {w/2+14},{h/2+10} Q{w/2},{h/2+18} '
              f'{w/2-14},{h/2+10} Z" fill="#efe6d6"/><circle cx="{w/2}" cy="{h/2+10}" r="4" fill="#000"/>')
    return c.svg(w, h, body)


def pocket_watch(w, h):
    cx, cy = w / 2, h / 2 + 10
    body = (f'<circle cx="{cx}" cy="14" r="7" fill="none" stroke="#b8963a" stroke-width="3"/>'
            f'<rect x="{cx-5}" y="18" width="10" height="8" fill="#b8963a"/>'
            f'<circle cx="{cx}" cy="{cy}" r="38" fill="#b8963a" stroke="#5a4418" stroke-width="2"/>'
            f'<circle cx="{cx}" cy="{cy}" r="31" fill="#efe8d8"/>'
            + "".join(c.text(cx + 24 * math.sin(i * math.pi / 6), cy - 24 * math.cos(i * math.pi / 6) + 3,
                             n, 8, c.MINCHO, "#222")
                      for i, n in enumerate(["十二", "一", "二", "三", "四", "五", "六", "七", "八",
                                             "九", "十", "十一"]))
            + f'<line x1="{cx}" y1="{cy}" x2="{cx}" y2="{cy-20}" stroke="#111" stroke-width="2"/>'
              f'<line x1="{cx}" y1="{cy}" x2="{cx-12}" y2="{cy+8}" stroke="#111" stroke-width="2.5"/>'
              f'<path d="M{cx+6},{cy-26} L{cx+14},{cy+4} L{cx+2},{cy+24}" stroke="#333" stroke-width="0.8" '
              f'fill="none"/>')
    return c.svg(w, h, body)


def balloon(w, h):
    """A child's paper balloon (kamifusen) in coloured panels."""
    cx, cy, r = w / 2, h / 2 - 4, w / 2 - 8
    cols = ["#b3241e", "#e8dcc0", "#2a4a7a", "#d8a030", "#b3241e", "#e8dcc0", "#2a6a4a", "#d8a030"]
    segs = []
    for i, col in enumerate(cols):
        a0, a1 = i * math.pi / 4, (i + 1) * math.pi / 4
        segs.append(f'<path d="M{cx},{cy} L{cx + r*math.cos(a0):.1f},{cy + r*math.sin(a0):.1f} '
                    f'A{r},{r} 0 0 1 {cx + r*math.cos(a1):.1f},{cy + r*math.sin(a1):.1f} Z" '
                    f'fill="{col}" opacity="0.9"/>')
    defs = c.radial("bs", [(0, "#fff", 0.35), (0.6, "#fff", 0), (1, "#000", 0.4)], fx=0.35, fy=0.35)
    body = ("".join(segs) + f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#bs)" stroke="#3a2a20" '
            f'stroke-width="1"/><circle cx="{cx}" cy="{cy-r}" r="3" fill="#3a2a20"/>'
            f'<path d="M{cx},{cy+r} C{cx+6},{cy+r+8} {cx-6},{cy+r+12} {cx},{h}" stroke="#eee" '
            f'stroke-width="0.8" fill="none"/>')
    return c.svg(w, h, body, defs)


def stain(w, h):
    r = c.rng(9)
    pts = c.circle_pts(w / 2, h / 2, min(w, h) * 0.38, 18, 12, r)
    body = (f'<g transform="translate({w/2},{h/2}) scale(1.35,0.85) translate({-w/2},{-h/2})">'
            f'<path d="{c.smooth_path(pts, True)}" fill="#2a0a06" opacity="0.75" filter="url(#soft2)"/>'
            f'<path d="{c.smooth_path(c.circle_pts(w/2+6, h/2, 20, 10, 6, r), True)}" fill="#1a0503" '
            f'opacity="0.6" filter="url(#soft2)"/></g>')
    return c.svg(w, h, body)


def stain_curse(w, h):
    """Under the stain: a child's figure scratched into the tatami, and the word it wrote."""
    x, y = 448, wy(384)
    body = (f'<rect width="{w}" height="{h}" fill="#000" opacity="0.25"/>'
            f'<g transform="translate({x},{y})" filter="url(#rough)">'
            '<ellipse rx="170" ry="80" fill="#1a0503" opacity="0.6" filter="url(#soft2)"/>'
            f'<g stroke="#b01810" stroke-width="4" fill="none" opacity="0.95">'
            '<circle cx="-100" cy="-30" r="18"/><path d="M-100,-12 L-100,34 M-124,4 L-76,4 '
            'M-100,34 L-118,62 M-100,34 L-82,62"/></g>'
            + c.text(30, 16, "ここにいる", 44, c.BRUSH, "#b01810") + '</g>'
            f'<g opacity="0.6" filter="url(#rough)">'
            + "".join(f'<path d="M{x-110 + i*30},{y+40} l{6},{24}" stroke="{c.BLOOD}" stroke-width="2"/>'
                      for i in range(8)) + '</g>')
    return c.svg(w, h, body)


def knot(w, h):
    cx, cy = w / 2, h / 2
    body = (f'<rect x="{cx-12}" y="0" width="24" height="{h}" fill="{c.WOOD}"/>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="10" ry="14" fill="#2a180c" stroke="#6e4b31" stroke-width="2"/>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="5" ry="7" fill="#120a06"/>'
            f'<path d="M{cx-10},{cy-20} C{cx-16},{cy} {cx-16},{cy+4} {cx-10},{cy+22} M{cx+10},{cy-20} '
            f'C{cx+16},{cy} {cx+16},{cy+4} {cx+10},{cy+22}" stroke="#2a180c" stroke-width="1.2" fill="none"/>'
            f'<circle cx="{cx}" cy="{cy}" r="22" fill="none" stroke="#e8c070" stroke-width="1" '
            f'opacity="0.25"/>')
    return c.svg(w, h, body)


def eyes_behind(w, h):
    """Eyes behind the paper, the paper torn around them."""
    o = []
    for i, (x, y) in enumerate([(48, 45), (132, 42)]):
        o.append(f'<path d="{c.path_points(c.circle_pts(x, y, 26, 10, 8, c.rng(i + 20)))}" fill="#0a0606"/>'
                 f'<path d="M{x-16},{y} Q{x},{y-12} {x+16},{y} Q{x},{y+10} {x-16},{y} Z" fill="#e8dcc6"/>'
                 f'<circle cx="{x+2}" cy="{y}" r="6" fill="#000"/><circle cx="{x}" cy="{y-2}" r="1.6" '
                 f'fill="#fff"/>'
                 f'<path d="M{x-16},{y} Q{x},{y-12} {x+16},{y}" stroke="#000" stroke-width="2" fill="none"/>')
    return c.svg(w, h, "".join(o))


def ceiling_mark(w, h):
    """A dark, damp mark on the ceiling boards in the shape of a hand."""
    body = (f'<ellipse cx="{w/2}" cy="{h/2}" rx="{w*0.42}" ry="{h*0.36}" fill="#1a0c06" opacity="0.6" '
            f'filter="url(#soft2)"/>'
            f'<g transform="translate({w/2},{h/2+4}) scale(1.3)" opacity="0.85">'
            f'<ellipse cx="0" cy="4" rx="8" ry="9" fill="#0a0403"/>'
            + "".join(f'<rect x="{dx-2}" y="{-16+abs(dx)*0.4}" width="4" height="13" rx="2" fill="#0a0403" '
                      f'transform="rotate({dx*1.5} {dx} 0)"/>' for dx in (-7, -2, 3, 8)) + '</g>')
    return c.svg(w, h, body)


def cord(w, h):
    """A hanging cord: anchored at the right end (at the ceiling), a noose at the left."""
    body = (f'<path d="M{w},{h/2} C{w*0.7},{h/2-3} {w*0.4},{h/2+3} 70,{h/2}" stroke="#8a7450" '
            f'stroke-width="5" fill="none"/>'
            f'<path d="M{w},{h/2} C{w*0.7},{h/2-3} {w*0.4},{h/2+3} 70,{h/2}" stroke="#4a3a20" '
            f'stroke-width="5" stroke-dasharray="3 4" fill="none"/>'
            f'<ellipse cx="38" cy="{h/2}" rx="32" ry="20" fill="none" stroke="#8a7450" stroke-width="5"/>'
            f'<ellipse cx="38" cy="{h/2}" rx="32" ry="20" fill="none" stroke="#4a3a20" stroke-width="5" '
            f'stroke-dasharray="3 4"/>'
            f'<rect x="66" y="{h/2-8}" width="14" height="16" rx="3" fill="#6a5636"/>')
    return c.svg(w, h, body)


def hanging_curse(w, h):
    """The cord hangs from the ceiling and something small and dark hangs in it."""
    x = 352
    robe = "M-34,20 C-40,80 -30,160 -36,200 L36,200 C30,160 40,80 34,20 Z"
    body = (f'<rect width="{w}" height="{h}" fill="#05040a" opacity="0.4"/>'
            f'<line x1="{x}" y1="0" x2="{x}" y2="{wy(600)}" stroke="#8a7450" stroke-width="5"/>'
            f'<g transform="translate({x},{wy(600)})">'
            '<ellipse cx="0" cy="20" rx="18" ry="24" fill="none" stroke="#8a7450" stroke-width="5"/>'
            '<g transform="translate(0,60) rotate(6)"><circle cx="0" cy="0" r="26" fill="#050507"/>'
            f'<path d="{robe}" fill="#2a0a08"/><path d="{robe}" fill="#000" opacity="0.4"/>'
            '<path d="M-26,-10 L26,-10 L28,30 L-28,30 Z" fill="#050507"/></g></g>'
            f'<ellipse cx="{x}" cy="{wy(300)}" rx="60" ry="10" fill="#000" opacity="0.5" filter="url(#soft)"/>')
    return c.svg(w, h, body)


def candle(w, h):
    cx = w / 2
    defs = c.radial("fl", [(0, "#fff6c0", 1), (0.5, "#ffb040", 0.8), (1, "#ff6010", 0)])
    body = (f'<ellipse cx="{cx}" cy="22" rx="22" ry="22" fill="#ffb040" opacity="0.25" filter="url(#soft)"/>'
            f'<path d="M{cx},4 C{cx+7},16 {cx+6},26 {cx},32 C{cx-6},26 {cx-7},16 {cx},4 Z" fill="url(#fl)"/>'
            f'<line x1="{cx}" y1="28" x2="{cx}" y2="36" stroke="#222" stroke-width="1.5"/>'
            f'<rect x="{cx-9}" y="36" width="18" height="{h-50}" fill="#eee6d6" stroke="#9a8a6a"/>'
            f'<path d="M{cx-9},40 q3,10 0,18" stroke="#d8ccb4" stroke-width="3" fill="none"/>'
            f'<rect x="{cx-16}" y="{h-16}" width="32" height="10" rx="3" fill="#6a5a30"/>')
    return c.svg(w, h, body, defs)


def comb(w, h):
    body = (f'<path d="M6,{h*0.55} Q{w/2},4 {w-6},{h*0.55} Z" fill="#8a4a20" stroke="#3a1a08" stroke-width="1.5"/>'
            + "".join(f'<rect x="{10 + i*5.8:.1f}" y="{h*0.5}" width="3" height="{h*0.4}" fill="#7a4018"/>'
                      for i in range(13))
            + f'<path d="M20,{h*0.4} Q{w/2},14 {w-20},{h*0.4}" stroke="#d8a060" stroke-width="1.2" fill="none"/>'
              f'<circle cx="{w/2}" cy="{h*0.32}" r="4" fill="{c.RED}"/>')
    return c.svg(w, h, body)


def bell(w, h):
    cx = w / 2
    defs = c.radial("gold", [(0, "#f0d890", 1), (0.6, "#b8963a", 1), (1, "#5a4418", 1)], fx=0.35, fy=0.35)
    body = (f'<path d="M{cx},2 L{cx},14" stroke="{c.RED}" stroke-width="3"/>'
            f'<circle cx="{cx}" cy="{h/2+6}" r="{w/2-6}" fill="url(#gold)" stroke="#4a3410" stroke-width="1.5"/>'
            f'<path d="M{cx-18},{h/2+6} L{cx+18},{h/2+6}" stroke="#4a3410" stroke-width="2"/>'
            f'<path d="M{cx-6},{h/2+14} L{cx+6},{h/2+14} L{cx},{h/2+24} Z" fill="#2a1c08"/>')
    return c.svg(w, h, body, defs)


def mirror(w, h):
    cx = w / 2
    defs = c.linear("mg", [(0, "#c8ccd8", 1), (0.5, "#5a6070", 1), (1, "#9aa0b0", 1)], x2=1, y2=1)
    body = (f'<rect x="{cx-6}" y="{h-34}" width="12" height="30" rx="4" fill="{c.WOOD}"/>'
            f'<ellipse cx="{cx}" cy="{h*0.38}" rx="{w/2-4}" ry="{h*0.36}" fill="#1a1208" stroke="#b8963a" '
            f'stroke-width="4"/>'
            f'<ellipse cx="{cx}" cy="{h*0.38}" rx="{w/2-10}" ry="{h*0.36-6}" fill="url(#mg)"/>'
            f'<ellipse cx="{cx+4}" cy="{h*0.38}" rx="10" ry="13" fill="#e8dcc6" opacity="0.55" filter="url(#soft2)"/>'
            f'<path d="M{cx-18},{h*0.2} l10,30" stroke="#fff" stroke-width="2" opacity="0.5"/>')
    return c.svg(w, h, body, defs)


def altar(w, h):
    body = (f'<rect x="10" y="{h-34}" width="{w-20}" height="28" fill="{c.WOOD}" stroke="{c.WOOD_DARK}" stroke-width="2"/>'
            f'<rect x="4" y="{h-42}" width="{w-8}" height="10" fill="{c.WOOD_LIGHT}"/>'
            f'<path d="M{w/2-34},{h-42} L{w/2-34},20 L{w/2+34},20 L{w/2+34},{h-42} Z" fill="#1a120c" '
            f'stroke="#b8963a" stroke-width="2"/>'
            f'<path d="M{w/2-44},22 L{w/2},4 L{w/2+44},22 Z" fill="{c.WOOD_DARK}" stroke="#b8963a" stroke-width="1.5"/>'
            f'<rect x="{w/2-14}" y="34" width="28" height="40" fill="#efe6d0"/>'
            + c.vtext(w / 2, 50, "霊位", 12, c.BRUSH, c.INK) +
            f'<ellipse cx="{w/2}" cy="{h-6}" rx="{w/2}" ry="5" fill="#000" opacity="0.4"/>')
    return c.svg(w, h, body)


def help_note_curse(w, h):
    """The altar's secret: a note, in a child's hand, saying タスケテ, and scratches everywhere."""
    r = c.rng(12)
    scratches = "".join(
        f'<path d="M{x:.0f},{y:.0f} l{r.uniform(-6,6):.0f},{r.uniform(30,70):.0f}" stroke="#1a0806" '
        f'stroke-width="1.5" opacity="0.5"/>'
        for x, y in [(r.uniform(0, 640), r.uniform(wy(900), wy(200))) for _ in range(80)])
    note_w, note_h = 300, 380
    defs, paper = c.washi(note_w, note_h, "nt", tint="#e6dbc0")
    body = (f'<rect width="{w}" height="{h}" fill="#05040a" opacity="0.45"/>' + scratches +
            f'<g transform="translate({320 - note_w/2},{wy(700)}) rotate(-4 {note_w/2} {note_h/2})">'
            f'<rect x="6" y="10" width="{note_w}" height="{note_h}" fill="#000" opacity="0.5"/>' + paper +
            c.vtext(note_w / 2, 70, "タスケテ", 66, c.BRUSH, c.BLOOD, gap=1.12) + '</g>')
    return c.svg(w, h, body, defs)


CAL_DAYS = ["一", "二", "三", "四", "五", "六", "七", "八"]


def calendar(day, cursed=False):
    def draw(w, h):
        defs, paper = c.washi(w, h - 14, "cal", tint="#ece3cc")
        days = ("".join(
            f'<rect x="{10 + (i % 4) * 23}" y="{92 + (i // 4) * 22}" width="20" height="18" '
            f'fill="{"#b3241e" if i + 1 == day else "none"}" stroke="#6a5a40" stroke-width="0.6" '
            f'opacity="{0.9 if i + 1 == day else 0.6}"/>'
            + (f'<line x1="{12 + (i % 4) * 23}" y1="{94 + (i // 4) * 22}" x2="{28 + (i % 4) * 23}" '
               f'y2="{108 + (i // 4) * 22}" stroke="#222" stroke-width="1.5"/>' if i + 1 < day else "")
            for i in range(8)))
        body = (f'<path d="M{w/2},0 L{w*0.2},16 M{w/2},0 L{w*0.8},16" stroke="#3a2a1a" stroke-width="1.2"/>'
                f'<g transform="translate(0,14)">{paper}'
                f'<rect x="0" y="0" width="{w}" height="8" fill="{c.WOOD}"/>'
                + c.text(w / 2, 36, "暦", 20, c.BRUSH, c.INK)
                + c.text(w / 2, 78, CAL_DAYS[day - 1] + "日目", 26, c.BRUSH,
                         c.BLOOD if day >= 7 else c.INK)
                + days + '</g>')
        if cursed:
            r = c.rng(88)
            body += (f'<g transform="translate(0,14)">'
                     f'<rect width="{w}" height="{h-14}" fill="#2a0604" opacity="0.45"/>'
                     + "".join(f'<path d="M{r.uniform(4, w-4):.0f},{r.uniform(0, 30):.0f} '
                               f'l{r.uniform(-3,3):.0f},{r.uniform(40, 120):.0f}" stroke="{c.BLOOD}" '
                               f'stroke-width="{r.uniform(1.5,3.5):.1f}" opacity="0.9"/>' for _ in range(10))
                     + c.text(w / 2, 80, "死", 56, c.BRUSH, "#1a0202", extra='opacity="0.8"')
                     + '</g>')
        return c.svg(w, h, body, defs)
    return draw


def _limb(points, width, ink="#0a0809"):
    """A bony, jointed limb: tapering from the body out to a hooked tip, knuckles at joints."""
    out = []
    for i in range(len(points) - 1):
        (x0, y0), (x1, y1) = points[i], points[i + 1]
        k = 1 - i / (len(points) - 1)
        out.append(f'<path d="M{x0:.1f},{y0:.1f} L{x1:.1f},{y1:.1f}" stroke="{ink}" '
                   f'stroke-width="{width * (0.45 + 0.55 * k):.2f}" stroke-linecap="round"/>')
    for x, y in points[1:-1]:
        out.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{width * 0.55:.2f}" fill="{ink}"/>')
    return "".join(out)


def _matted_hair(cx, cy, rx, ry, r, n=60, ink="#060507"):
    """A clump of matted black hair: many short crossing strokes around an ellipse."""
    out = [f'<ellipse cx="{cx}" cy="{cy}" rx="{rx * 0.8:.1f}" ry="{ry * 0.75:.1f}" fill="{ink}"/>']
    for _ in range(n):
        a = r.uniform(0, 2 * math.pi)
        d = r.uniform(0.3, 1.0)
        x0, y0 = cx + math.cos(a) * rx * d * 0.6, cy + math.sin(a) * ry * d * 0.6
        ln = r.uniform(0.5, 1.1)
        x1 = cx + math.cos(a + r.uniform(-0.5, 0.5)) * rx * (d + ln * 0.5)
        y1 = cy + math.sin(a + r.uniform(-0.5, 0.5)) * ry * (d + ln * 0.5)
        out.append(f'<path d="M{x0:.1f},{y0:.1f} Q{(x0 + x1) / 2 + r.uniform(-3, 3):.1f},'
                   f'{(y0 + y1) / 2 + r.uniform(-3, 3):.1f} {x1:.1f},{y1:.1f}" stroke="{ink}" '
                   f'stroke-width="{r.uniform(0.5, 1.2):.2f}" fill="none" stroke-linecap="round"/>')
    return "".join(out)


def _hand(x, y, angle, s, ink):
    """A small thin hand flat on the floor, fingers reaching towards `angle` (degrees)."""
    out = [f'<g transform="translate({x:.1f},{y:.1f}) rotate({angle}) scale({s})">',
           f'<path d="M-3,-2.4 C1,-3 4,-2.6 5,0 C4,2.6 1,3 -3,2.4 Z" fill="{ink}"/>']
    for i, (dy, ln) in enumerate(((-2.2, 6.5), (-0.8, 8), (0.7, 7.6), (2.1, 6))):
        out.append(f'<path d="M4,{dy} l{ln*0.55:.1f},{dy*0.35:.1f} l{ln*0.45:.1f},{0.9 + dy*0.2:.1f}" '
                   f'stroke="{ink}" stroke-width="1" fill="none" stroke-linecap="round" '
                   f'stroke-linejoin="round"/>')
    out.append(f'<path d="M0,-2.6 l3,-3 l2.4,0.6" stroke="{ink}" stroke-width="0.9" fill="none" '
               f'stroke-linecap="round"/></g>')
    return "".join(out)


def floor_creature(w, h):
    """What crawls on the tatami in the dark: a wet clump of long black hair that drags itself
    along on two thin grey arms, an eye looking out from inside the hair."""
    r = c.rng(5)
    cx, cy = w * 0.64, h * 0.6
    arm = "#2a2428"
    arms = (_limb([(cx - 6, cy + 1), (cx - 15, cy - 6), (cx - 22, cy + 4)], 1.8, arm)
            + _hand(cx - 22, cy + 4, 160, 1.0, arm)
            + _limb([(cx - 4, cy + 5), (cx - 11, cy + 2), (cx - 16, cy + 11)], 1.7, arm)
            + _hand(cx - 16, cy + 11, 190, 0.9, arm))
    # The hair trails behind it over the floor, thinning out towards its ends.
    trail = "".join(
        f'<path d="M{cx + r.uniform(-2, 6):.1f},{cy + r.uniform(-6, 6):.1f} '
        f'q{r.uniform(8, 12):.1f},{r.uniform(-3, 3):.1f} {r.uniform(16, w - cx - 2):.1f},'
        f'{r.uniform(2, 9):.1f}" stroke="url(#trailfade)" stroke-width="{r.uniform(0.5, 1.3):.2f}" '
        f'fill="none" stroke-linecap="round"/>' for _ in range(26))
    eye = (f'<path d="M{cx-7},{cy-2} Q{cx-3.5},{cy-5.2} {cx},{cy-2.4} Q{cx-3.5},{cy-0.8} {cx-7},{cy-2} Z" '
           f'fill="#cfc6a8"/><circle cx="{cx-4.4}" cy="{cy-2.6}" r="1.2" fill="#140806"/>'
           # Strands hanging across the eye.
           f'<path d="M{cx-5},{cy-8} q-1,4 0.5,9 M{cx-2},{cy-8} q1,4 -0.5,8" stroke="#050406" '
           f'stroke-width="0.6" fill="none"/>')
    body = (f'<ellipse cx="{cx-2}" cy="{h-6}" rx="{w*0.36}" ry="3" fill="url(#floorshade)"/>'
            + trail + arms + _matted_hair(cx, cy - 2, 11, 9, r, n=50) + eye)
    # The trail, its shadow and its blur fade out inside the picture, never cut by its edge.
    defs = (c.fade_frame(w, h, 4)
            + c.linear("trailfade", [(0, "#050406", 1), (0.55, "#050406", 0.9),
                                     (1, "#050406", 0)], x2=1, y2=0)
            + c.radial("floorshade", [(0, "#000", 0.5), (1, "#000", 0)]))
    return c.svg(w, h, f'<g mask="url(#inside)"><g filter="url(#soft2)" opacity="0.35">{body}</g>'
                       f'{body}</g>', defs)


def wall_creature(w, h):
    """A thing climbing the wall, seen from behind: a long grey-black hand, fingers splayed
    and gripping, a mat of hair trailing from its wrist."""
    r = c.rng(9)
    cx, cy = w / 2, h * 0.52
    palm = (f'<path d="M{cx-8},{cy-4} C{cx-9},{cy+8} {cx-6},{cy+14} {cx},{cy+15} '
            f'C{cx+6},{cy+14} {cx+9},{cy+8} {cx+8},{cy-4} Z" fill="#16121a"/>')
    fingers = []
    for base, angle, length in ((-7, -118, 20), (-3, -98, 24), (2, -84, 25), (6, -66, 22),
                                (9, -20, 14)):
        a = math.radians(angle)
        x0, y0 = cx + base, cy - 3
        kx, ky = x0 + math.cos(a) * length * 0.5, y0 + math.sin(a) * length * 0.5
        a2 = a + math.radians(18 if base < 0 else -18)
        tx, ty = kx + math.cos(a2) * length * 0.5, ky + math.sin(a2) * length * 0.5
        fingers.append(_limb([(x0, y0), (kx, ky), (tx, ty)], 2.6, "#16121a"))
        fingers.append(f'<circle cx="{tx:.1f}" cy="{ty:.1f}" r="1" fill="#5a4a44"/>')
    hair = "".join(
        f'<path d="M{cx + r.uniform(-6, 6):.1f},{cy + 12} q{r.uniform(-6, 6):.1f},{r.uniform(8, 14):.1f} '
        f'{r.uniform(-8, 8):.1f},{r.uniform(14, h - cy - 13):.1f}" stroke="#050406" '
        f'stroke-width="{r.uniform(0.6, 1.4):.2f}" fill="none"/>' for _ in range(22))
    body = hair + palm + "".join(fingers)
    return c.svg(w, h, f'<g mask="url(#inside)"><g filter="url(#soft2)" opacity="0.4">{body}</g>'
                       f'{body}</g>', c.fade_frame(w, h, 4))


def transparent(w, h):
    return c.svg(w, h, "")


def pictures():
    out = {
        "cursemisson2decision.png": transparent,
        "cursemisson6decision.png": transparent,
        "cursemission2item1.png": needle,
        "cursemission2item2.png": needles_curse,
        "cursemission3item1.png": wall_face,
        "cursemission3item2.png": faces_curse,
        "cursemission4item1.png": huge_eye,
        "cursemission5item1.png": shadow_figure,
        "cursemission5item2.png": shadow_curse,
        "cursemission7item1.png": letter_mark,
        "cursemission7item2.png": pocket_watch,
        "cursemission8item1.png": balloon,
        "cursemission9item1.png": stain,
        "cursemission9item2.png": stain_curse,
        "cursemission10decision.png": knot,
        "cursemission10item1.png": eyes_behind,
        "cursemission11decision.png": ceiling_mark,
        "cursemission11item1.png": cord,
        "cursemission11item2.png": hanging_curse,
        "cursemission12item1.png": candle,
        "cursemission12item2.png": comb,
        "cursemission12item3.png": bell,
        "cursemission12item4.png": mirror,
        "cursemission12item5.png": altar,
        "cursemission12item6.png": help_note_curse,
        "blackcreature1.png": floor_creature,
        "blackcreature3.png": wall_creature,
    }
    for d in range(1, 9):
        out[f"calendar{d}.png"] = calendar(d)
    out["calendar8a.png"] = calendar(8, cursed=True)
    return out
