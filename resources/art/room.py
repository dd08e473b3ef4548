"""The six-tatami room: lit at night, dark, cursed, burnt, and at dawn.

Layout in picture pixels (640 x 1400; window y = 1180 - picture y): ceiling above 380, the
deep lintel 380-432 (the head-up display's band stays dark), the back wall 400-710 with the plaster wall and calendar nail on the left, the
alcove behind the doll in the middle and the shoji window on the right, tatami below 710, and a
near pillar on the right that carries the light switch.
"""

from . import common as c

VP = (320, 560)  # vanishing point
FLOOR_Y = 710
LINTEL = (380, 432)


def _ceiling():
    o = [f'<rect x="0" y="0" width="640" height="{LINTEL[0]}" fill="url(#ceil)"/>']
    # Boards running away from us.
    for i in range(-6, 17):
        x_back = 40 + i * 40
        x_front = VP[0] + (x_back - VP[0]) * 3.2
        o.append(f'<line x1="{x_back}" y1="{LINTEL[0]}" x2="{x_front}" y2="-400" '
                 f'stroke="#000" stroke-opacity="0.45" stroke-width="2"/>')
    # Cross battens.
    for y in (300, 190, 40):
        o.append(f'<rect x="0" y="{y}" width="640" height="{8 if y > 100 else 14}" fill="{c.WOOD_DARK}"/>')
    o.append(f'<rect x="0" y="0" width="640" height="{LINTEL[0]}" fill="{c.WOOD}" '
             f'filter="url(#fibre)" opacity="0.35"/>')
    return "".join(o)


def _lintel():
    return (f'<rect x="0" y="{LINTEL[0]}" width="640" height="{LINTEL[1]-LINTEL[0]}" '
            f'fill="{c.WOOD}"/><rect x="0" y="{LINTEL[0]}" width="640" height="3" '
            f'fill="{c.WOOD_LIGHT}"/><rect x="0" y="{LINTEL[1]-4}" width="640" height="4" '
            f'fill="#000" opacity="0.4"/>'
            f'<rect x="0" y="{LINTEL[0]}" width="640" height="{LINTEL[1]-LINTEL[0]}" fill="#000" '
            f'filter="url(#fibre)" opacity="0.35"/>'
            f'<rect x="0" y="{LINTEL[0]+14}" width="640" height="2" fill="#000" opacity="0.3"/>'
            # The nail the calendar hangs from.
            f'<circle cx="109" cy="420" r="3" fill="#222" stroke="#888" stroke-width="0.6"/>')


def _plaster(x, y, w, h, tint):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{tint}"/>'
            f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#3a2a1a" filter="url(#grain)" '
            f'opacity="0.35"/>')


def _pillar(x, y, w, h):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="url(#pillar)"/>'
            f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#000" filter="url(#fibre)" '
            f'opacity="0.3"/>')


def _scroll(upside_down=False, faded=0.0):
    """The hanging scroll in the alcove: a pale moon over ink hills."""
    x, y, w, h = 252, 446, 66, 220
    art = (f'<circle cx="{x+33}" cy="{y+60}" r="14" fill="#f1e7cf" stroke="#8a7a5a" '
           f'stroke-width="0.6"/>'
           f'<path d="M{x+8},{y+170} Q{x+24},{y+120} {x+38},{y+150} Q{x+48},{y+130} {x+58},{y+170} Z" '
           f'fill="#3b3a36" opacity="0.7"/>'
           + c.vtext(x + 33, y + 105, "月", 14, c.BRUSH, "#2a2620"))
    body = (f'<rect x="{x-4}" y="{y-8}" width="{w+8}" height="8" fill="#3a2616"/>'
            f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#6e5e44"/>'
            f'<rect x="{x+7}" y="{y+18}" width="{w-14}" height="{h-40}" fill="#d9ccb0"/>'
            f'<g>{art}</g>'
            f'<rect x="{x-5}" y="{y+h}" width="{w+10}" height="7" rx="3" fill="#2a1c12"/>')
    if upside_down:
        body = f'<g transform="rotate(180 {x + w/2} {y + h/2})">{body}</g>'
    return body + (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#000" '
                   f'opacity="{faded}"/>' if faded else "")


def _alcove(upside_down=False):
    return (f'<rect x="200" y="400" width="170" height="310" fill="url(#alcove)"/>'
            f'<rect x="200" y="400" width="170" height="310" fill="#000" filter="url(#grain)" '
            f'opacity="0.25"/>'
            + _scroll(upside_down) +
            # The raised alcove floor board.
            f'<rect x="200" y="676" width="170" height="34" fill="{c.WOOD}"/>'
            f'<rect x="200" y="676" width="170" height="5" fill="{c.WOOD_LIGHT}"/>')


def _shoji(glow, torn=0, hands=0, eyes=False):
    x0, y0, x1, y1 = 392, 412, 590, 664
    o = [f'<rect x="{x0}" y="{y0}" width="{x1-x0}" height="{y1-y0}" fill="url(#{glow})"/>',
         f'<rect x="{x0}" y="{y0}" width="{x1-x0}" height="{y1-y0}" fill="#5a4a30" '
         f'filter="url(#fibre)" opacity="0.25"/>']
    r = c.rng(40 + torn)
    for i in range(torn):
        cx, cy = r.uniform(x0 + 20, x1 - 20), r.uniform(y0 + 20, y1 - 20)
        pts = c.circle_pts(cx, cy, r.uniform(8, 16), 9, 5, r)
        o.append(f'<path d="{c.path_points(pts)}" fill="#0a0808"/>')
        if eyes and i % 2 == 0:
            o.append(f'<circle cx="{cx-3}" cy="{cy}" r="1.6" fill="#d9c9a0"/>'
                     f'<circle cx="{cx+4}" cy="{cy}" r="1.6" fill="#d9c9a0"/>')
    for i in range(hands):
        hx, hy = r.uniform(x0 + 30, x1 - 30), r.uniform(y0 + 40, y1 - 30)
        o.append(_handprint(hx, hy, r.uniform(-30, 30), 0.9 + 0.2 * r.random()))
    # Lattice: kumiko bars.
    for i in range(1, 5):
        x = x0 + (x1 - x0) * i / 5
        o.append(f'<rect x="{x-2}" y="{y0}" width="4" height="{y1-y0}" fill="{c.WOOD}"/>')
    for j in range(1, 7):
        y = y0 + (y1 - y0) * j / 7
        o.append(f'<rect x="{x0}" y="{y-2}" width="{x1-x0}" height="4" fill="{c.WOOD}"/>')
    o.append(f'<rect x="{x0-6}" y="{y0-6}" width="{x1-x0+12}" height="{y1-y0+12}" fill="none" '
             f'stroke="{c.WOOD_DARK}" stroke-width="10"/>')
    return "".join(o)


def _handprint(x, y, angle, s, fill="#4a0f0a", opacity=0.6):
    return (f'<g transform="translate({x},{y}) rotate({angle}) scale({s})" opacity="{opacity}" '
            f'filter="url(#rough)"><ellipse cx="0" cy="6" rx="9" ry="11" fill="{fill}"/>'
            + "".join(f'<rect x="{dx-2}" y="{-18+abs(dx)*0.4}" width="4.5" height="15" rx="2.2" '
                      f'fill="{fill}" transform="rotate({dx*1.5} {dx} 0)"/>'
                      for dx in (-8, -3, 2, 7))
            + f'<rect x="8" y="-2" width="4" height="12" rx="2" fill="{fill}" '
              f'transform="rotate(-40 10 4)"/></g>')


# The head-up display's labels stand over the top of the room, between picture y 200 (on the
# tallest phones) and 425 (at 2:3): the lamp hangs below that band, just over the doll's head,
# and the deep lintel and the ceiling keep the band dark behind the white words.
LAMP_TOP = 446


def _lamp(mood):
    """A pendant lamp with a paper shade, hanging from the ceiling above the doll."""
    on = mood != "dawn"
    glow = "#ffe9b8" if on else "#d8d2c4"
    t = LAMP_TOP
    return (f'<line x1="320" y1="0" x2="320" y2="{t}" stroke="#111" stroke-width="2"/>'
            + (f'<ellipse cx="320" cy="{t+70}" rx="90" ry="30" fill="{glow}" opacity="0.25" '
               f'filter="url(#blur20)"/>' if on else "")
            + f'<path d="M300,{t} L340,{t} L362,{t+40} L278,{t+40} Z" fill="{glow}" stroke="#3a2a1a" '
              f'stroke-width="1.5" opacity="0.95"/>'
              f'<path d="M300,{t} L340,{t} L362,{t+40} L278,{t+40} Z" fill="#6b5a3a" '
              f'filter="url(#fibre)" opacity="0.3"/>'
              f'<ellipse cx="320" cy="{t+40}" rx="42" ry="5" fill="#fff8e0" opacity="{0.8 if on else 0.3}"/>')


def _floor():
    o = [f'<rect x="0" y="{FLOOR_Y}" width="640" height="{1400-FLOOR_Y}" fill="url(#tatami)"/>']
    # The weave: fine lines running towards the wall.
    for i in range(-60, 121):
        xb = 40 + i * 4.7
        xf = VP[0] + (xb - VP[0]) * 5.5
        o.append(f'<line x1="{xb:.1f}" y1="{FLOOR_Y}" x2="{xf:.1f}" y2="1400" stroke="#2c2a12" '
                 f'stroke-opacity="0.22" stroke-width="1"/>')
    # Black-bordered mats: two rows across, seams towards us.
    for y in (800, 980, 1290):
        o.append(f'<rect x="0" y="{y}" width="640" height="{4 + (y-FLOOR_Y)//60}" fill="#1a1610" '
                 f'opacity="0.85"/>')
    for xb in (120, 320, 520):
        xf = VP[0] + (xb - VP[0]) * 5.5
        o.append(f'<line x1="{xb}" y1="{FLOOR_Y}" x2="{xf}" y2="1400" stroke="#1a1610" '
                 f'stroke-width="7" opacity="0.85"/>')
    o.append(f'<rect x="0" y="{FLOOR_Y}" width="640" height="{1400-FLOOR_Y}" fill="#2a2410" '
             f'filter="url(#grain)" opacity="0.3"/>')
    # Skirting where the wall meets the floor.
    o.append(f'<rect x="0" y="{FLOOR_Y-6}" width="640" height="8" fill="{c.WOOD_DARK}"/>')
    return "".join(o)


def _defs(mood):
    warm = {"night": ("#ffe2a8", 0.5), "dawn": ("#f4f0ff", 0.6), "curse": ("#ffb080", 0.35),
            "burnt": ("#ff9a60", 0.28), "blood": ("#ff7060", 0.25)}[mood]
    shoji_in = {"night": ("#3c4260", "#262a40"), "dawn": ("#f6f2e2", "#d8dcea"),
                "curse": ("#3a4a3e", "#1f2a24"), "burnt": ("#3a2c26", "#1c1412"),
                "blood": ("#4a1c1c", "#240c0c")}[mood]
    d = [
        c.linear("ceil", [(0, "#120c08", 1), (1, "#3a281a", 1)]),
        c.linear("ceilshade", [(0, "#000", 0.5), (0.9, "#050302", 0.5), (1, "#050302", 0)]),
        c.linear("pillar", [(0, "#3a2617", 1), (0.4, "#6e4b31", 1), (1, "#2a1a10", 1)],
                 x2=1, y2=0),
        c.linear("alcove", [(0, "#2a2218", 1), (1, "#4d4230", 1)]),
        c.linear("tatami", [(0, "#6f6a3e", 1), (0.4, "#8f8a55", 1), (1, "#5e5a34", 1)]),
        c.linear("shojiglow", [(0, shoji_in[0], 1), (1, shoji_in[1], 1)]),
        c.radial("lamp", [(0, warm[0], warm[1]), (0.5, warm[0], warm[1] * 0.3),
                          (1, warm[0], 0)], cx=0.5, cy=0.37, r=0.6),
        c.radial("roomvig", [(0.35, "#000", 0), (0.8, "#05040a", 0.7), (1, "#000", 0.95)],
                 cx=0.5, cy=0.45, r=0.7),
    ]
    return "".join(d)


def room(mood="night", scroll_upside_down=False, torn=0, hands=0, eyes=False, stains=0,
         scorch=0.0, charms=False):
    """The lit room. mood picks the light; the rest are the marks of later levels."""
    o = [_ceiling(),
         _plaster(0, 400, 640, 310, "#8c7c5c"),
         # A wooden panel under the window.
         f'<rect x="384" y="670" width="214" height="36" fill="{c.WOOD}"/>'
         f'<rect x="384" y="670" width="214" height="3" fill="{c.WOOD_LIGHT}"/>',
         _alcove(scroll_upside_down),
         _shoji("shojiglow", torn, hands, eyes),
         _pillar(186, 380, 14, 330), _pillar(370, 380, 14, 330),
         _lintel(),
         _floor()]
    r = c.rng(900 + stains)
    for i in range(stains):
        x, y = r.uniform(30, 610), r.uniform(760, 1150)
        pts = c.circle_pts(x, y, r.uniform(20, 50), 14, 12, r)
        o.append(f'<path d="{c.smooth_path(pts, True)}" fill="#2a0806" opacity="0.45" '
                 f'filter="url(#soft2)" transform="translate({x},{y}) scale(1,0.45) '
                 f'translate({-x},{-y})"/>')
    if charms:
        for x, y in ((193, 470), (377, 470), (520, 300)):
            o.append(f'<g transform="translate({x},{y})"><rect x="-9" y="0" width="18" height="64" '
                     f'fill="#f1e8d2"/>' + c.vtext(0, 15, "封", 12, c.BRUSH, c.RED) +
                     c.vtext(0, 32, "護", 10, c.BRUSH, "#222") + '</g>')
    # The near pillar with the switch board.
    # The great post of the house stands nearer to us, and carries the light switch.
    o.append('<ellipse cx="530" cy="936" rx="60" ry="10" fill="#000" opacity="0.45" '
             'filter="url(#soft)"/>')
    o.append(_pillar(502, -10, 52, 946))
    o.append('<rect x="500" y="928" width="56" height="10" fill="#1a100a"/>')
    o.append(_lamp(mood))
    if scorch:
        o.append(f'<g opacity="{scorch}">'
                 '<path d="M0,420 C40,440 30,520 60,560 C70,600 40,650 0,690 Z" fill="#0d0806" '
                 'filter="url(#blur20)" opacity="0.8"/>'
                 '<path d="M200,380 C260,340 330,360 380,320 C420,350 480,330 500,380 Z" '
                 'fill="#0d0806" filter="url(#blur20)" opacity="0.8"/>'
                 '<path d="M0,1000 C80,960 160,1010 260,980 C300,1040 200,1100 0,1120 Z" '
                 'fill="#0d0806" filter="url(#blur20)" opacity="0.7"/></g>')
    # Light: a warm pool from the lamp above, the edges falling into the dark.
    o.append('<rect width="640" height="1400" fill="url(#lamp)"/>')
    # The shade throws the lamp's light down: the ceiling and the lintel, where the head-up
    # display's words stand, stay in shadow.
    o.append(f'<rect width="640" height="{LAMP_TOP + 24}" fill="url(#ceilshade)"/>')
    o.append('<rect width="640" height="1400" fill="url(#roomvig)"/>')
    o.append(c.grain(640, 1400, 0.18))
    return "".join(o)


def lit(**kw):
    mood = kw.get("mood", "night")

    def draw(w, h):
        return c.svg(w, h, room(**kw), _defs(mood))
    return draw


def dark(w, h):
    """The dark room: only the faintest outline, so as a backdrop it simply dims."""
    body = (room() + f'<rect width="{w}" height="{h}" fill="{c.INDIGO_DEEP}" opacity="0.93"/>'
            '<rect x="392" y="412" width="198" height="252" fill="#5a6a9a" opacity="0.05"/>'
            + c.grain(w, h, 0.2))
    return c.svg(w, h, body, _defs("night"))


def white(w, h):
    """The flash of the true ending: white light, warm at the edges."""
    defs = c.radial("wv", [(0.5, "#ffffff", 0), (1, "#e9e0cc", 0.8)], r=0.75)
    return c.svg(w, h, f'<rect width="{w}" height="{h}" fill="#fbf8f0"/>'
                 f'<rect width="{w}" height="{h}" fill="url(#wv)"/>' + c.grain(w, h, 0.05), defs)


def pictures():
    return {
        "background0.png": dark,
        "background1.png": lit(),
        "background6.png": lit(mood="curse", scroll_upside_down=True, stains=2),
        "background6a.png": lit(charms=True),
        "background13.png": lit(mood="curse", torn=3, stains=3),
        "background14.png": lit(mood="burnt", torn=6, hands=2, stains=5, scorch=0.6),
        "background15.png": lit(mood="blood", torn=9, hands=6, eyes=True, stains=8, scorch=0.9),
        "background16.png": lit(mood="dawn", charms=True),
        "ending3image.png": lit(mood="dawn"),
        "background_w.png": white,
    }
