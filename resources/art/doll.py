"""ヨミカ: the kneeling ichimatsu doll over sixteen levels, her close-ups and her hair.

The head is drawn once in its own frame (origin at the centre of the face, face 96 x 112) and
placed both on the kneeling doll and, enlarged, in the close-ups, so that every level's marks
(the following eye, cracks, tears of blood, the shadow, what looks out of her) are the same
in both. Level traits are a small table, each level adding to the one before.
"""

import math

from . import common as c
from . import porcelain

# Trait table. kimono: (main, dark, pattern); the rest switch marks on.
def traits(level):
    t = dict(kimono=("#a3302a", "#5c1512", "#e8c9a0"), fade=0.0, follow=0.0, part=False,
             crack=0, blood=0, tilt=0.0, low=0, scorch=0.0, shadow=0.0, hollow=False,
             closed=False, white=False, messy=0.0, smile=0.0, grown=0.0, ornament=level <= 3,
             temari=level == 3, stain=level >= 5, chip=level >= 10)
    if level >= 2:
        t["smile"] = 0.3
    if level >= 4:
        t["fade"] = min(0.2 + 0.15 * (level - 4), 0.5)
        t["follow"] = 1.0
    if level >= 5:
        t["messy"] = 0.3
    if level >= 7:
        t["part"] = True
    if level >= 8:
        t["crack"] = level - 7  # 1..3 at 8..10
        t["blood"] = 0 if level == 8 else (1 if level == 9 else 2)
    if level >= 11:
        t["crack"] = 3
        t["blood"] = 2
    if level == 11:
        t["tilt"] = -14.0
        t["low"] = 32
        t["grown"] = 10.5  # her fringe has grown down over her brows
    if level >= 12:
        t["scorch"] = 0.3 + 0.25 * (level - 12)
        t["shadow"] = 0.35 + 0.2 * (level - 12)
    if level >= 15:
        t["hollow"] = True
        t["shadow"] = 0.7
    if level == 16:
        t = dict(kimono=("#ece6da", "#a99f8e", "#c8b98f"), fade=0.0, follow=0.0, part=True,
                 crack=0, blood=0, tilt=0.0, low=0, scorch=0.0, shadow=0.0, hollow=False,
                 closed=True, white=True, messy=0.0, smile=0.5, grown=0.0, ornament=False,
                 temari=False,
                 stain=False, chip=False)
    return t


def _mix(a, b, k):
    a = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * k):02x}" for x, y in zip(a, b))


def _defs(t, p):
    main, dark, pat = t["kimono"]
    main = _mix(main, "#7d6a5e", t["fade"])
    dark = _mix(dark, "#3b302b", t["fade"])
    return f"""
<radialGradient id="{p}skin" cx="0.44" cy="0.4" r="0.64">
 <stop offset="0" stop-color="#ece6d9"/><stop offset="0.5" stop-color="#e0d8c7"/>
 <stop offset="0.8" stop-color="#c8bca4"/><stop offset="0.95" stop-color="#a69579"/>
 <stop offset="1" stop-color="#857357"/></radialGradient>
<radialGradient id="{p}iris" cx="0.5" cy="0.5" r="0.5">
 <stop offset="0" stop-color="#000"/><stop offset="0.42" stop-color="#0b0706"/>
 <stop offset="0.7" stop-color="#2e2019"/><stop offset="0.86" stop-color="#1c120d"/>
 <stop offset="1" stop-color="#020101"/></radialGradient>
<radialGradient id="{p}glass" cx="0.5" cy="0.35" r="0.7">
 <stop offset="0" stop-color="#ebe5d4"/><stop offset="0.7" stop-color="#d9d0ba"/>
 <stop offset="1" stop-color="#9c8f78"/></radialGradient>
<linearGradient id="{p}falloff" x1="0.35" y1="0.2" x2="1" y2="0.7">
 <stop offset="0" stop-color="#1a120c" stop-opacity="0"/>
 <stop offset="1" stop-color="#1a120c" stop-opacity="0.22"/></linearGradient>
<filter id="{p}soft1" filterUnits="userSpaceOnUse" x="-70" y="-100" width="140" height="200"><feGaussianBlur stdDeviation="0.8"/></filter>
<filter id="{p}mottle" x="0" y="0" width="100%" height="100%">
 <feTurbulence type="fractalNoise" baseFrequency="0.09" numOctaves="3" seed="21"/>
 <feColorMatrix type="matrix" values="0 0 0 0 0.32  0 0 0 0 0.26  0 0 0 0 0.18  0 0 0 -2.2 1.25"/>
 <feComposite in2="SourceGraphic" operator="in"/></filter>
<pattern id="{p}strands" width="2.6" height="40" patternUnits="userSpaceOnUse">
 <line x1="0.6" y1="0" x2="0.9" y2="40" stroke="#3a3a4c" stroke-width="0.35" opacity="0.8"/>
 <line x1="1.9" y1="0" x2="1.7" y2="40" stroke="#000" stroke-width="0.5" opacity="0.7"/></pattern>
<linearGradient id="{p}hair" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="#050508"/><stop offset="0.42" stop-color="#1d1d26"/>
 <stop offset="0.5" stop-color="#2c2c38"/><stop offset="0.58" stop-color="#1d1d26"/>
 <stop offset="1" stop-color="#050508"/></linearGradient>
<linearGradient id="{p}kimono" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="{dark}"/><stop offset="0.3" stop-color="{main}"/>
 <stop offset="0.55" stop-color="{main}"/><stop offset="1" stop-color="{dark}"/></linearGradient>
<linearGradient id="{p}kshade" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#000" stop-opacity="0"/>
 <stop offset="1" stop-color="#000" stop-opacity="0.45"/></linearGradient>
<pattern id="{p}asa" width="22" height="22" patternUnits="userSpaceOnUse">
 <g stroke="{pat}" stroke-width="0.9" fill="none" opacity="0.55">
 <circle cx="11" cy="11" r="3.2"/><circle cx="0" cy="0" r="2"/><circle cx="22" cy="0" r="2"/>
 <circle cx="0" cy="22" r="2"/><circle cx="22" cy="22" r="2"/>
 <path d="M11,4 L11,7.8 M11,14.2 L11,18 M4,11 L7.8,11 M14.2,11 L18,11"/></g></pattern>
<linearGradient id="{p}obi" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#c9a25a"/><stop offset="0.5" stop-color="#8a6a2c"/>
 <stop offset="1" stop-color="#5a431c"/></linearGradient>
<radialGradient id="{p}halfshadow" cx="0.9" cy="0.3" r="1.0">
 <stop offset="0" stop-color="#000" stop-opacity="0.95"/>
 <stop offset="0.6" stop-color="#000" stop-opacity="0.8"/>
 <stop offset="1" stop-color="#000" stop-opacity="0"/></radialGradient>
<radialGradient id="{p}glow"><stop offset="0" stop-color="#ffdcb0" stop-opacity="0.9"/>
 <stop offset="0.3" stop-color="#d0401f" stop-opacity="0.7"/>
 <stop offset="1" stop-color="#300" stop-opacity="0"/></radialGradient>
<clipPath id="{p}faceclip"><path d="{FACE}"/></clipPath>
<linearGradient id="{p}undercut" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#2e2216" stop-opacity="0.7"/>
 <stop offset="1" stop-color="#2e2216" stop-opacity="0"/></linearGradient>
"""


def _eye(x, y, t, look, p, side, droop=0.0, glint=(-2.4, -2.6), pupil=2.7):
    """One glass eye: almond opening (its upper lid `droop` lower), a dark glass iris turned by
    `look`, and a wet highlight at `glint` from the socket's centre: the light stays where the
    room's light is, not where the iris or the head turns."""
    if t["closed"]:
        return (f'<path d="M{x-11},{y} Q{x},{y+5} {x+11},{y}" stroke="#2a1a14" '
                f'stroke-width="1.6" fill="none" stroke-linecap="round"/>'
                f'<path d="M{x-10},{y+1} l-2,2 M{x-5},{y+3} l-1,3 M{x+1},{y+4} l0,3" '
                f'stroke="#2a1a14" stroke-width="0.7"/>')
    if t["hollow"]:
        return (f'<path d="M{x-12},{y} Q{x},{y-8} {x+12},{y} Q{x},{y+7} {x-12},{y} Z" '
                f'fill="#050203"/>'
                f'<circle cx="{x+look}" cy="{y}" r="2.6" fill="url(#{p}glow)"/>'
                f'<circle cx="{x+look}" cy="{y}" r="1.0" fill="#ffe6c0"/>')
    ix = x + look
    out_x = 1 if side == "r" else -1
    top = y - 8 + 2 * droop  # the control point of the upper lid
    opening = f"M{x-12},{y} Q{x},{top} {x+12},{y} Q{x},{y+6} {x-12},{y} Z"
    gx, gy = x + glint[0], y + glint[1]
    # The iris's fibres, faint, from the pupil out to its rim.
    fibres = "".join(
        f'<path d="M{ix + 2.9 * math.cos(k * math.pi / 9):.2f},{y + 2.9 * math.sin(k * math.pi / 9):.2f} '
        f'L{ix + 6.0 * math.cos(k * math.pi / 9 + 0.08):.2f},{y + 6.0 * math.sin(k * math.pi / 9 + 0.08):.2f}" '
        f'stroke="#6a5240" stroke-width="0.25" opacity="0.45"/>' for k in range(18))
    return (
        f'<path d="{opening}" fill="url(#{p}glass)"/>'
        f'<clipPath id="{p}eye{side}"><path d="{opening}"/></clipPath>'
        f'<g clip-path="url(#{p}eye{side})"><circle cx="{ix}" cy="{y}" r="6.4" fill="url(#{p}iris)"/>'
        + fibres +
        f'<circle cx="{ix}" cy="{y}" r="{pupil}" fill="#000"/>'
        # The shade of the lid over the top of the glass, and grime in the corners.
        f'<path d="M{x-12},{y-2 + droop} Q{x},{top - 1} {x+12},{y-2 + droop}" stroke="#000" '
        f'stroke-opacity="0.45" stroke-width="4" fill="none"/>'
        f'<circle cx="{x - 11 * out_x}" cy="{y + 0.5}" r="2.6" fill="#4a3020" opacity="0.45" '
        f'filter="url(#{p}soft1)"/>'
        # The wet light on the glass: a small bright pane, a long faint gleam under it.
        f'<path d="M{gx-1.3},{gy-1.1} L{gx+1.3},{gy-1.3} L{gx+1.2},{gy+1.1} L{gx-1.2},{gy+1.2} Z" '
        f'fill="#fffdf6" opacity="0.92"/>'
        f'<path d="M{gx-0.1},{gy-1.3} L{gx+0.05},{gy+1.2} M{gx-1.25},{gy} L{gx+1.25},{gy-0.1}" '
        f'stroke="#7a7060" stroke-width="0.22" opacity="0.7"/>'
        f'<path d="M{gx + 4.2},{gy + 5.4} q2.4,-0.6 3.6,-2.6" stroke="#fff" stroke-width="0.7" '
        f'fill="none" opacity="0.35" stroke-linecap="round"/></g>'
        # The upper lid's painted line, following the lid where it hangs lower.
        f'<path d="M{x-12.5},{y} Q{x},{top - 0.5} {x+12.5},{y}" stroke="#120806" stroke-width="1.9" '
        f'fill="none" stroke-linecap="round"/>'
        # The outer corner of the upper lid flicks out a little, as painted eyes do.
        f'<path d="M{x + 11.5 * out_x},{y - 0.6} l{2.6 * out_x},{-1.4 + droop * 0.5}" '
        f'stroke="#120806" stroke-width="1.2" stroke-linecap="round"/>'
        f'<path d="M{x-10},{y-6.2 + droop} Q{x},{y-10.5 + droop} {x+10},{y-6.2 + droop}" '
        f'stroke="#6a5444" stroke-width="0.5" fill="none" opacity="0.7"/>'
        # The lower lid: a thin wet line on the rim, then the painted line below.
        f'<path d="M{x-10.5},{y+0.9} Q{x},{y+5.6} {x+10.5},{y+0.9}" stroke="#fff8ea" '
        f'stroke-width="0.45" fill="none" opacity="0.55"/>'
        f'<path d="M{x-11},{y+1.2} Q{x},{y+6.5} {x+11},{y+1.2}" stroke="#5e4636" '
        f'stroke-width="0.6" fill="none"/>'
    )


# The face: full cheeks, a soft small chin (head units, centre of the face at 0, 0).
FACE = ("M0,-56 C27,-56 47,-35 47.5,-4 C48,22 38,42 22,52 C13,57.5 -13,57.5 -22,52 "
        "C-38,42 -48,22 -47.5,-4 C-47,-35 -27,-56 0,-56 Z")
HAIR_INKS = ("#0c0c12", "#1a1a24", "#262634", "#08080c")


def _fringe_edge(part, r, grown=0.0):
    """The lower edge of the fringe from the left temple to the right, as points: cut straight
    across (level 1 to 6) or parted in the middle (7 on), tips a little uneven as real hair;
    `grown` longer, and its parting shallower, where it has grown out uncut."""
    pts = []
    for i in range(27):
        x = -50 + 100 * i / 26
        if part:
            # Grown out, it hangs longest on her left (the viewer's right), the side her head
            # tilts up: down over the outer corner of that eye.
            y = (-17 + grown - (13 - 0.6 * grown) * max(0.0, 1 - abs(x) / 50) ** 1.6
                 + (0.75 * grown * min(1.0, max(0.0, (x - 5) / 20))
                    + 0.76 * grown * max(0.0, x / 50) ** 2 if grown else 0.0))
        else:
            y = -18.0
        pts.append((x, y + (r.uniform(0.4, 3.2) if i % 2 else r.uniform(-1.2, 0.2))))
    return pts


def _hair_texture(clip_id, r, strands, top, bottom, spread, sheen=True):
    """Fine tapered strands inside a hair shape, falling from the crown and fanning out."""
    out = [f'<g clip-path="url(#{clip_id})">']
    for i in range(strands):
        u = (i + r.random()) / strands - 0.5
        x0 = u * spread * 0.3
        x1 = u * spread * 1.15 + r.uniform(-2, 2)
        mid = ((x0 + x1) / 2 + u * 8, top + (bottom - top) * 0.45)
        pts = [(x0, top), mid, (x1, bottom)]
        ink = r.choice(HAIR_INKS)
        out.append(f'<path d="{c.tapered_strand(pts, r.uniform(0.5, 1.3), 0.15)}" fill="{ink}" '
                   f'opacity="0.8"/>')
    if sheen:
        # The soft band of light across the crown, broken up by the strands.
        out.append('<path d="M-44,-60 Q0,-80 44,-60" stroke="#8a8aa4" stroke-width="4" '
                   'fill="none" opacity="0.22"/>')
        for i in range(16):
            x = -40 + 80 * i / 15 + r.uniform(-1.5, 1.5)
            out.append(f'<path d="{c.tapered_strand([(x * 0.4, -84), (x, -66), (x * 1.05, -50)], 0.7, 0.1)}" '
                       f'fill="#6a6a86" opacity="0.35"/>')
    out.append("</g>")
    return "".join(out)


def head(t, p, long_hair=False, hair_back=True, turned=None):
    """The head in its own frame: face centre at (0, 0), to be turned by `turned` degrees (the
    level's tilt unless given). Returns (back hair, front)."""
    r = c.rng(7 + t["crack"] * 3 + (11 if t["part"] else 0))
    back = ""
    if hair_back:
        if long_hair or t["part"]:
            shape = "M-62,-40 C-70,20 -74,90 -70,170 L70,170 C74,90 70,20 62,-40 Z"
            bottom = 170
        else:
            shape = "M-63,-30 C-68,10 -66,45 -60,62 L60,62 C66,45 68,10 63,-30 Z"
            bottom = 62
        back = (f'<clipPath id="{p}backclip"><path d="{shape}"/></clipPath>'
                f'<path d="{shape}" fill="url(#{p}hair)"/>'
                + _hair_texture(f"{p}backclip", r, 70, -40, bottom + 4, 130, sheen=False))
    f = []
    # Face: the gofun over a carved head, gone the colour of old ivory, modelled with soft shade.
    f.append(f'<path d="{FACE}" fill="url(#{p}skin)" stroke="#4e3e30" stroke-width="0.8"/>')
    soft = f'filter="url(#{p}soft1)"'
    f.append(f'<g clip-path="url(#{p}faceclip)">'
             # The fringe's shadow on the brow.
             f'<rect x="-50" y="{-22 + t["grown"]}" width="100" height="18" fill="url(#{p}undercut)"/>'
             # Dust settled unevenly over the whole face.
             f'<rect x="-50" y="-58" width="100" height="116" fill="#000" filter="url(#{p}mottle)" '
             f'opacity="{0.1 if t["white"] else 0.26}"/>'
             # Sunken sockets, the side of the nose, under the lip and the jaw, where grime
             # gathers in the hollows.
             '<ellipse cx="-19" cy="9" rx="16" ry="9" fill="#7d6a52" opacity="0.4" filter="url(#soft2)"/>'
             '<ellipse cx="19" cy="9" rx="16" ry="9" fill="#7d6a52" opacity="0.36" filter="url(#soft2)"/>'
             '<path d="M3,4 Q6,15 5,25" stroke="#7a6650" stroke-width="2.4" fill="none" opacity="0.45" '
             'filter="url(#soft2)"/>'
             '<path d="M-8,28 Q-13,36 -12,44 M10,28 Q15,36 14,44" stroke="#6a5844" stroke-width="1.6" '
             'fill="none" opacity="0.3" filter="url(#soft2)"/>'
             '<ellipse cx="1" cy="46" rx="10" ry="3.2" fill="#6e5a44" opacity="0.4" filter="url(#soft2)"/>'
             '<path d="M-40,26 Q-30,48 0,55 Q30,48 40,26" stroke="#6a553e" stroke-width="6" '
             'fill="none" opacity="0.35" filter="url(#soft2)"/>'
             # Dirty tracks under each eye, where damp has run for years.
             + ('' if t["white"] else
                f'<path d="M-19.5,14 C-20.5,24 -18.5,30 -20,44" stroke="#5a4832" stroke-width="2.2" '
                f'fill="none" opacity="0.2" {soft}/>'
                f'<path d="M19,14 C18,22 20.5,30 19,40" stroke="#5a4832" stroke-width="1.8" '
                f'fill="none" opacity="0.16" {soft}/>')
             + porcelain.crazing(p, 0.6 if t["white"] else 1.0) +
             # The room's lamp is above and to her right (the viewer's left): the far side of
             # her face falls away into shade.
             f'<rect x="-50" y="-58" width="100" height="116" fill="url(#{p}falloff)"/>'
             '</g>')
    # A dull gloss left on the gofun: the forehead, one cheekbone.
    f.append('<ellipse cx="-13" cy="-9" rx="13" ry="4" fill="#fffcf2" opacity="0.2" filter="url(#soft2)"/>'
             '<ellipse cx="-27" cy="17" rx="5" ry="3" fill="#fffcf2" opacity="0.16" filter="url(#soft2)"/>')
    look = 4.5 if t["follow"] else 0.0  # one eye has turned to watch
    # The highlights are where the light is: turned back against the head's own tilt, and not
    # quite alike in the two eyes.
    turn = math.radians(-(t["tilt"] if turned is None else turned))

    def glint(dx, dy):
        return (dx * math.cos(turn) - dy * math.sin(turn), dx * math.sin(turn) + dy * math.cos(turn))
    f.append(_eye(-19, 10, t, 0.0, p, "l", droop=1.8, glint=glint(-3.2, -1.2), pupil=3.3))
    f.append(_eye(19, 10, t, -look, p, "r", glint=glint(-1.8, -2.9)))
    # Nose: a dull light down the bridge, two small nostrils.
    f.append(f'<path d="M0,2 Q1.2,14 1.5,22" stroke="#fffaf0" stroke-width="1.6" fill="none" '
             f'opacity="0.22" {soft}/>'
             '<path d="M-3.5,25.5 q1.2,1.2 2.4,0.4 M1.6,25.9 q1.2,0.8 2.4,-0.4" stroke="#5e4838" '
             'stroke-width="0.8" fill="none" stroke-linecap="round"/>')
    # The painted lips, faded to the brown of dried paint, a hair right of the middle and not
    # quite level; the paint has flaked from the lower lip.
    sm = t["smile"]
    f.append(f'<g transform="translate(1.4,0) rotate(3.5,0,38)">'
             f'<circle cx="-7" cy="38.3" r="1.6" fill="#3a2418" opacity="0.45" {soft}/>'
             f'<circle cx="7" cy="38" r="1.6" fill="#3a2418" opacity="0.45" {soft}/>'
             f'<path d="M-6.5,38 Q-3,{35.2 - sm} 0,36.6 Q3,{35.2 - sm} 6.5,38 Q0,39.4 -6.5,38 Z" '
             f'fill="#6e3a33"/>'
             f'<path d="M-5.5,38.5 Q0,{43.2 + sm} 5.5,38.5 Q0,39.8 -5.5,38.5 Z" fill="#81504a"/>'
             f'<path d="M0.8,40.4 l1.2,-0.4 l0.9,0.7 l-0.5,0.8 l-1.1,0.1 Z" fill="#a08a72" opacity="0.8"/>'
             f'<path d="M-6.5,38 Q0,{39.4 + sm * 1.5} 6.5,38" stroke="#2a0d0a" stroke-width="0.7" '
             f'fill="none"/><ellipse cx="-1.8" cy="{40.6 + sm * 0.5}" rx="1.3" ry="0.45" fill="#fff" '
             f'opacity="0.18"/></g>')
    if not t["closed"] and not t["hollow"]:
        # Fine painted brows, worn thin, the left one lower over its heavy lid.
        f.append('<path d="M-30,-3.5 Q-19,-8.5 -8,-4.5" stroke="#3a2a24" stroke-width="1.0" fill="none" '
                 'opacity="0.4" stroke-linecap="round"/><path d="M8,-6 Q19,-10 30,-5" '
                 'stroke="#3a2a24" stroke-width="1.0" fill="none" opacity="0.45" '
                 'stroke-linecap="round"/>')
    # Cracks in the gofun, opening along its crazing.
    cracks = [((14, -50), (16, 6), 1), ((-40, 18), (-16, 44), 2), ((30, 30), (24, 52), 3)]
    for start, end, seed in cracks[:t["crack"]]:
        f.append(porcelain.crack(p, start, end, seed))
    if t["crack"] >= 3:
        f.append(porcelain.crack(p, (17, -18), (36, -16), 4, width=1.0))
    # Tears of blood, running down the dirty tracks under the eyes and soaking into the crazing
    # beside them.
    for i, x in enumerate([19, -19][:t["blood"]]):
        length = 46 - 10 * i
        track = [(x - 0.3, 14), (x - 1.0, 22), (x + 0.8, 30), (x - 0.6, 14 + length * 0.8),
                 (x - 0.2, 14 + length)]
        f.append(porcelain.seep(p, track, "#5a0906"))
        f.append(f'<path d="{c.tapered_strand(track, 2.8, 1.5)}" fill="#5e0805" opacity="0.9"/>'
                 f'<path d="{c.tapered_strand(track[:4], 0.7, 0.2)}" fill="#b03a2a" opacity="0.35" '
                 f'transform="translate(-0.5,0)"/>'
                 f'<ellipse cx="{x - 0.2}" cy="{15 + length}" rx="1.7" ry="2.3" fill="#4a0604"/>')
    # The face going to shadow, from her right side.
    if t["shadow"]:
        f.append(f'<g clip-path="url(#{p}faceclip)"><rect x="-60" y="-70" width="120" '
                 f'height="140" fill="url(#{p}halfshadow)" opacity="{t["shadow"]}"/></g>')
    if t["hollow"]:
        # Something inside looks out through a split in the face.
        f.append('<path d="M8,-56 L5,-44 L1,-31 L6,-22 L4,-12 L-3,-2 L1,8 L3,20 L-4,31 L-1,42 '
                 'L1,56 L9,56 L8,44 L12,33 L8,21 L13,9 L10,-2 L15,-12 L11,-22 L16,-33 L12,-45 '
                 'L13,-56 Z" fill="#070304"/>'
                 '<path d="M4,-12 L-6,-16 M3,20 L-8,22 M13,9 L22,6 M11,-22 L20,-26" '
                 'stroke="#070304" stroke-width="1.2"/>'
                 f'<circle cx="9" cy="-8" r="3" fill="url(#{p}glow)"/>'
                 '<circle cx="9" cy="-8" r="1.1" fill="#ffe9c8"/>')
    # Front hair: bangs at the brow (cut straight across, or parted from level 7), side locks
    # along the cheeks, and fine strands over it all.
    edge = _fringe_edge(t["part"], r, t["grown"])
    edge_d = " ".join(f"L{x:.1f},{y:.1f}" for x, y in edge)
    if t["part"]:
        outline = (f"M-50,-18 {edge_d} C56,-10 56,30 58,120 L66,120 C70,40 70,-20 62,-45 "
                   "C52,-72 28,-84 0,-84 C-28,-84 -52,-72 -62,-45 C-70,-20 -70,40 -66,120 "
                   "L-58,120 C-56,30 -56,-10 -50,-18 Z")
    else:
        outline = (f"M-50,-18 {edge_d} C56,-10 58,20 57,55 L66,58 C70,20 70,-20 62,-45 "
                   "C52,-72 28,-84 0,-84 C-28,-84 -52,-72 -62,-45 C-70,-20 -70,20 -66,58 "
                   "L-57,55 C-58,20 -56,-10 -50,-18 Z")
    f.append(f'<clipPath id="{p}frontclip"><path d="{outline}"/></clipPath>'
             f'<path d="{outline}" fill="url(#{p}hair)"/>'
             + _hair_texture(f"{p}frontclip", r, 90, -86, 60 if not t["part"] else 122, 120))
    # The ends of the fringe: a few fine tips that fall past the cut.
    for x, y in edge[1:-1:3]:
        f.append(f'<path d="{c.tapered_strand([(x, y - 4), (x + r.uniform(-0.8, 0.8), y + r.uniform(1.5, 3))], 0.9, 0.05)}" '
                 f'fill="#0a0a10"/>')
    if t["messy"] and not t["part"]:
        for dx, l in [(-28, 9), (-10, 6), (22, 11), (35, 7)]:
            f.append(f'<path d="M{dx},-19 q3,{l*0.5} -1,{l}" stroke="#0a0a0e" '
                     f'stroke-width="1.1" fill="none" opacity="{t["messy"]+0.5}"/>')
    if t["ornament"]:
        # A kanzashi of small red and white flowers, while she is still looked after.
        f.append('<g transform="translate(40,-58)">'
                 + "".join(f'<circle cx="{dx}" cy="{dy}" r="5" fill="{col}" stroke="#5a1010" '
                           f'stroke-width="0.6"/>'
                           for dx, dy, col in ((0, 0, "#96302a"), (7, 5, "#d6cdb9"),
                                               (-3, 8, "#96302a")))
                 + '<circle cx="1" cy="4" r="1.6" fill="#b09050"/>'
                 '<path d="M4,10 l3,16 M0,12 l1,14" stroke="#d8b060" stroke-width="0.8"/></g>')
    if t["chip"]:
        # A chip knocked out of the cheek, the dark showing through.
        chip = "M-48,5 L-44,4.5 L-41,1.5 L-37.5,3 L-38,6.5 L-34.5,9.5 L-35.5,13 L-37,16.5 L-39.5,21 L-43,19.5 L-46.5,21.5 Z"
        f.append(f'<g clip-path="url(#{p}faceclip)"><path d="{chip}" fill="#a8987c" '
                 f'transform="translate(0.6,0.5) scale(1.06)"/>'
                 f'<path d="{chip}" fill="#160c08"/>'
                 f'<path d="{chip}" fill="none" stroke="#3a281a" stroke-width="0.5"/></g>')
    if t["white"]:
        # A white ribbon in the hair for the last, peaceful form.
        f.append('<path d="M30,-66 l16,-12 l2,14 Z M30,-66 l18,4 l-8,10 Z" fill="#f4efe6" '
                 'stroke="#b9ad98" stroke-width="0.8"/>')
    return back, "".join(f)


def body(t, p):
    """Kneeling body, kimono, obi, folded hands; in doll picture units (240 x 380)."""
    o = []
    # Shadow on the floor.
    o.append('<ellipse cx="120" cy="366" rx="116" ry="12" fill="#000" opacity="0.45" '
             'filter="url(#soft2)"/>')
    # Kimono body spreading over the floor.
    o.append(f'<path d="M58,178 C40,220 18,300 8,362 Q120,378 232,362 C222,300 200,220 182,178 '
             f'Q120,160 58,178 Z" fill="url(#{p}kimono)" stroke="#2a0c0a" stroke-width="1.2"/>')
    o.append(f'<path d="M58,178 C40,220 18,300 8,362 Q120,378 232,362 C222,300 200,220 182,178 '
             f'Q120,160 58,178 Z" fill="url(#{p}asa)"/>')
    o.append(f'<path d="M8,362 Q120,378 232,362 L226,330 Q120,350 14,330 Z" '
             f'fill="url(#{p}kshade)"/>')
    # Sleeves (furisode) hanging at her sides.
    for s in (-1, 1):
        x0 = 120 + s * 58
        o.append(f'<path d="M{x0},180 C{x0 + s*34},200 {x0 + s*46},250 {x0 + s*44},318 '
                 f'Q{x0 + s*20},334 {x0 - s*6},318 C{x0 - s*8},270 {x0 - s*4},220 {x0},180 Z" '
                 f'fill="url(#{p}kimono)" stroke="#2a0c0a" stroke-width="1.1"/>'
                 f'<path d="M{x0},180 C{x0 + s*34},200 {x0 + s*46},250 {x0 + s*44},318 '
                 f'Q{x0 + s*20},334 {x0 - s*6},318 C{x0 - s*8},270 {x0 - s*4},220 {x0},180 Z" '
                 f'fill="url(#{p}asa)"/>')
    # Collar: white under-collar, crossed left over right.
    o.append('<path d="M96,168 L120,222 L144,168 L134,166 L120,200 L106,166 Z" fill="#dcd3c0" '
             'stroke="#8a7a66" stroke-width="0.8"/>')
    o.append(f'<path d="M88,172 L120,234 L152,172 L144,168 L120,212 L96,168 Z" '
             f'fill="{_mix(t["kimono"][1], "#000000", 0.2)}"/>')
    # Obi with its cord.
    o.append(f'<path d="M66,226 Q120,218 174,226 L178,262 Q120,254 62,262 Z" fill="url(#{p}obi)" '
             f'stroke="#3a2a10" stroke-width="1"/>'
             '<path d="M64,244 Q120,236 176,244" stroke="#b3241e" stroke-width="3" fill="none"/>'
             '<path d="M66,232 Q120,224 174,232" stroke="#f0d890" stroke-width="0.8" fill="none" '
             'opacity="0.6"/>')
    # Hands folded on the lap.
    o.append('<path d="M92,290 Q100,276 118,280 Q126,284 122,292 Q110,298 92,290 Z" '
             'fill="#ddd3c0" stroke="#5e4c3e" stroke-width="0.8"/>'
             '<path d="M148,290 Q140,274 122,279 Q114,284 119,292 Q132,298 148,290 Z" '
             'fill="#e2d9c7" stroke="#5e4c3e" stroke-width="0.8"/>'
             '<path d="M128,281 l4,6 M134,280 l3,7 M139,282 l2,6" stroke="#a38d7a" '
             'stroke-width="0.6"/>')
    # Her neck under the chin.
    o.append('<path d="M108,150 L108,176 Q120,182 132,176 L132,150 Z" fill="#cfc3ad"/>')
    if t["stain"]:
        o.append('<path d="M150,300 C162,292 176,300 172,316 C168,330 150,334 146,320 '
                 'C140,312 142,304 150,300 Z" fill="#2a0c08" opacity="0.55" filter="url(#soft2)"/>')
    if t["temari"]:
        # She holds a small temari ball in her lap.
        o.append('<circle cx="120" cy="276" r="17" fill="#e8dcc0" stroke="#5a3a20" stroke-width="1"/>'
                 '<path d="M103,276 Q120,262 137,276 Q120,290 103,276 Z" fill="#b3241e"/>'
                 '<path d="M120,259 Q110,276 120,293 Q130,276 120,259 Z" fill="#2a4a7a" opacity="0.9"/>'
                 '<circle cx="120" cy="276" r="17" fill="none" stroke="#5a3a20" stroke-width="1"/>')
    if t["scorch"]:
        k = t["scorch"]
        o.append(f'<g opacity="{min(1.0, k + 0.2)}">'
                 '<path d="M8,362 C30,340 26,320 50,330 C62,300 90,330 96,310 C110,332 130,300 '
                 '150,326 C170,306 190,334 206,316 C214,336 228,330 232,362 Q120,378 8,362 Z" '
                 'fill="#120806"/>'
                 '<path d="M170,190 C190,210 196,240 184,262 C176,240 160,230 170,190 Z" '
                 'fill="#140a08" opacity="0.9"/>'
                 '<circle cx="80" cy="300" r="9" fill="#0b0505"/>'
                 '<circle cx="80" cy="300" r="11" fill="none" stroke="#6a2a10" stroke-width="2"/>'
                 '</g>')
        o.append('<path d="M14,352 C40,342 60,350 80,338" stroke="#d2581e" stroke-width="1.2" '
                 f'fill="none" opacity="{k}"/>')
    return "".join(o)


def doll(level):
    def draw(w, h):
        t = traits(level)
        p = "d"
        defs = _defs(t, p)
        hb, hf = head(t, p)
        # Face centre sits 84 below the crown; the crown is at y 15, a little higher at level 7
        # and lower at level 11 (the hair pictures take root under her fringe, HAIR_ROOTS).
        crown = 15 + t["low"] + (-13 if level == 7 else 0)
        cy = crown + 84
        tilt = t["tilt"]
        place = f'translate(120,{cy}) rotate({tilt})'
        g = (f'<g transform="{place}">{hb}</g>'
             f'<g transform="translate(0,{t["low"]})">{body(t, p)}</g>'
             f'<g transform="{place}">{hf}</g>')
        if level == 16:
            g = ('<ellipse cx="120" cy="200" rx="130" ry="190" fill="#fff6e0" opacity="0.25" '
                 'filter="url(#blur20)"/>' + g)
        return c.svg(w, h, g + f'<g opacity="0.12">{c.grain(w, h)}</g>', defs)
    return draw


def hair_strands(seed, length, width, count, spread, sway=0.25, thickness=2.2, top=6.0, dip=18.0):
    """Long wet-looking strands hanging from a curved crown line (at `top`, falling `dip`
    towards the sides)."""
    r = c.rng(seed)
    out = []
    for i in range(count):
        u = (i + r.random() * 0.8) / count
        x0 = width / 2 + (u - 0.5) * spread
        y0 = top + dip * (2 * (u - 0.5)) ** 2
        ln = length * (0.7 + 0.3 * r.random())
        drift = (u - 0.5) * spread * 0.5 + r.uniform(-12, 12)
        pts = []
        steps = 6
        for k in range(steps + 1):
            v = k / steps
            pts.append((x0 + drift * v + math.sin(v * 5 + i * 1.7) * sway * 14 * v, y0 + ln * v))
        tw = thickness * (0.6 + 0.8 * r.random())
        shade = r.choice(["#050507", "#0b0b10", "#15151c", "#08080b"])
        out.append(f'<path d="{c.tapered_strand(pts, tw, tw * 0.08)}" fill="{shade}"/>')
        if r.random() < 0.25:  # wet light along a few strands
            out.append(f'<path d="{c.tapered_strand(pts[1:5], tw * 0.25, 0.05)}" fill="#5a5a70" '
                       f'opacity="0.5"/>')
    return "".join(out)


def _arc(cx, top, half, dip, n=17):
    """A root line curving down towards its ends: the crown's own curve."""
    return [(cx + half * u, top + dip * u * u) for u in (2 * k / (n - 1) - 1 for k in range(n))]


# Where each hair picture's strands take root: a line in the picture, left to right. The game
# lays the same picture over the kneeling doll at her own size and, when she has come nearer,
# enlarged 2.3 or 3.4 times over a doll enlarged only 2.3 times, both at fixed window points.
# Enlarging the hair more than the doll pushes everything in it up and out from a point about
# her chest, so roots at the top of the picture (her crown at 1x) rise far above her head; and
# as phones get taller the pictures slide down over her, since the game places them at
# fractions of the window height. At levels 7 and 11 one piece laid over her at every stage
# of a haircut therefore follows her fringe (FRINGE_PIECES): its roots lie on her fringe just
# above its edge at every shape, peaked where the fringe is parted and slanting with her tilted
# head at 11, so that no brow shows between her fringe and the strands. The other pieces, and
# the first doll's set (enlarged over her at every other level, where a root line as wide as
# her fringe would end in the air beside her head), keep a few pixels inside the small area that
# stays on her head at every placement. ScreenFit pins the result.
HAIR_ROOTS = {
    ("1", 2): _arc(130, 82, 38, 26),
    ("1", 3): _arc(132, 66, 36, 30),
    ("1", 4): _arc(135, 42, 36, 22), ("1", 5): _arc(130, 8, 66, 64),
    ("7", 2): _arc(130, 70, 38, 22),
    ("7", 3): [(58, 72), (68, 59), (78, 53.5), (94, 49.5), (117, 41.5), (140, 49.5), (156, 53), (166, 57.5), (176, 70)],
    ("7", 4): _arc(130, 46, 36, 22), ("7", 5): _arc(130, 8, 66, 64),
    ("11", 2): [(62, 88), (72, 80), (78, 74), (84, 62), (96, 57), (102, 54), (108, 51), (114, 49), (120, 47.5), (129, 46.5), (138, 48), (144, 49.5), (150, 53.5), (156, 54.5), (168, 54.5), (174, 56), (184, 66)],
    ("11", 3): _arc(130, 64, 36, 30),
    ("11", 4): _arc(135, 32, 32, 16), ("11", 5): _arc(130, 8, 66, 64),
}


def _root_at(line, u):
    """The root line's point at u, from -1 (its left end) to 1 (its right end), across."""
    x = line[0][0] + (line[-1][0] - line[0][0]) * (u + 1) / 2
    for (x0, y0), (x1, y1) in zip(line, line[1:]):
        if x <= x1:
            return x, y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return line[-1]


FRINGE_PIECES = {("7", 3), ("11", 2)}


def _curtain(line, h, r):
    """The fringe grown out: close strands from all along the root line straight down over her
    face, solid from their roots, so that nothing of her forehead shows between them."""
    out = []
    count = 240
    for i in range(count):
        u = -0.9 + 1.8 * (i + r.random()) / count
        x0, y0 = _root_at(line, u)
        length = (h - y0) * r.uniform(0.35, 0.7)
        pts = [(x0 + math.sin(v * 3.0 + i) * 1.5 * v + u * 6 * v, y0 + length * v)
               for v in (k / 5 for k in range(6))]
        shade = r.choice(["#050507", "#0b0b10", "#14141b", "#08080b"])
        width = r.uniform(1.2, 2.0)
        out.append(f'<path d="{c.tapered_strand(pts, width, width * 0.4, rise=0.03)}" '
                   f'fill="{shade}"/>')
    return "".join(out)


def hair(level_set, stage):
    """A hair picture: strands hanging over the doll, from under her fringe down past her
    shoulders, longer and more of them over her face as the stage rises; the longest (5),
    never enlarged, grows from her crown."""
    def draw(w, h):
        r = c.rng({"1": 10, "7": 70, "11": 110}[level_set] + stage)
        line = HAIR_ROOTS[(level_set, stage)]
        over_face = 0.3 + 0.1 * (stage - 2)
        out = []
        for i in range(70 + 16 * stage):
            if r.random() < over_face:
                u = r.uniform(-0.5, 0.5)
            else:
                u = r.choice((-1, 1)) * r.uniform(0.5, 1.0)
            x0, y0 = _root_at(line, u)
            side = 1 if u > 0 else -1
            # Side strands fall over the shoulders and spread; face strands hang straight.
            spread = (abs(u) ** 1.5) * side * r.uniform(20, w / 2 - 6 - abs(x0 - w / 2))
            length = (h - y0 - 4) * r.uniform(0.72, 1.0)
            pts = []
            for k in range(7):
                v = k / 6
                wave = math.sin(v * 4.0 + i) * 3.0 * v
                pts.append((x0 + spread * min(1.0, v * 1.6) + wave, y0 + length * v))
            # Thick at the root, thinning to a fine tip: strands stay hair when enlarged.
            width = r.uniform(0.7, 1.7)
            shade = r.choice(["#050507", "#0b0b10", "#14141b", "#08080b"])
            # The roots start fine, so at 1x they lie over her own hair as single hairs.
            out.append(f'<path d="{c.tapered_strand(pts, width, 0.08, rise=0.22)}" fill="{shade}"/>')
            if r.random() < 0.5:  # a finer strand that strays from its lock
                stray = [(x + r.uniform(-2, 2) * k, y) for k, (x, y) in enumerate(pts)]
                out.append(f'<path d="{c.tapered_strand(stray, width * 0.4, 0.05)}" fill="{shade}" '
                           f'opacity="0.8"/>')
            if r.random() < 0.3:  # a lighter glint along a few strands
                out.append(f'<path d="{c.tapered_strand(pts[:4], 0.6, 0.05)}" fill="#4a4a5c" '
                           f'opacity="0.6"/>')
        if (level_set, stage) in FRINGE_PIECES:
            out.append(_curtain(line, h, r))
        return c.svg(w, h, "".join(out))
    return draw


def closeup(level, overgrown):
    """Her face right up against the glass, filling the screen."""
    def draw(w, h):
        t = traits(level)
        p = "c"
        defs = (_defs(t, p) + c.radial("cvig", [(0.4, "#000", 0), (1, "#000", 0.95)], r=0.7)
                + c.linear(f"{p}neck", [(0, "#8f826d", 1), (0.25, "#b8aa92", 1), (1, "#a59780", 1)],
                           x2=1, y2=0.15))
        tilt = t["tilt"] * 0.6
        hb, hf = head(t, p, long_hair=True, turned=tilt)
        # The face sits low enough that the head-up display (picture y 200 to 425) and the
        # calendar (down to 511 at 2:3) lie over her hair, never over her forehead: the fringe
        # falls to y 545, the chin to 960, above the menu bar at every aspect.
        scale = 5.6
        cx, cy = w / 2, 646
        body_hint = (f'<path d="M0,{h} L0,{h*0.86} C{w*0.25},{h*0.8} {w*0.75},{h*0.8} {w},{h*0.86} '
                     f'L{w},{h} Z" fill="url(#{p}kimono)"/>')
        main, dark, _ = t["kimono"]
        # Her neck and the crossed collar below the chin, seen on the tallest phones.
        neck = (f'<path d="M{cx-58},900 L{cx-66},1160 L{cx+66},1160 L{cx+58},900 Z" fill="url(#{p}neck)"/>'
                f'<path d="M{cx-70},930 Q{cx},1010 {cx+70},930 L{cx+70},900 L{cx-70},900 Z" '
                f'fill="#000" opacity="0.35" filter="url(#soft)"/>'
                f'<path d="M{cx-260},1090 L{cx},1240 L{cx+260},1090 L{cx+320},{h} L{cx-320},{h} Z" '
                f'fill="url(#{p}kimono)"/>'
                f'<path d="M{cx-150},1040 L{cx},1190 L{cx+150},1040 L{cx+120},1030 L{cx},1150 '
                f'L{cx-120},1030 Z" fill="#dcd3c0" stroke="#8a7a66" stroke-width="2"/>'
                f'<path d="M{cx-190},1060 L{cx},1230 L{cx+190},1060 L{cx+150},1040 L{cx},1190 '
                f'L{cx-150},1040 Z" fill="{_mix(dark, "#000000", 0.2)}"/>')
        place = f'translate({cx},{cy}) rotate({tilt}) scale({scale})'
        parts = [f'<rect width="{w}" height="{h}" fill="#0a0810"/>', body_hint,
                 f'<g transform="{place}">{hb}</g>', neck, f'<g transform="{place}">{hf}</g>']
        if overgrown:
            # Strands from her crown, heavy and wet, hanging over the whole face.
            crown = cy - 84 * scale
            parts.append(hair_strands(level * 7 + 1, h - crown, w, 170, w * 1.4, sway=2.2,
                                      thickness=9.0, top=crown, dip=260))
            parts.append(hair_strands(level * 7 + 2, (h - crown) * 0.8, w, 110, w * 0.9, sway=3.0,
                                      thickness=4.5, top=crown + 40, dip=120))
        # Breath on the glass, and the dark closing in.
        parts.append(f'<ellipse cx="{cx}" cy="{cy + 260}" rx="180" ry="70" fill="#fff" '
                     f'opacity="0.06" filter="url(#blur20)"/>')
        parts.append(f'<rect width="{w}" height="{h}" fill="url(#cvig)"/>')
        parts.append(f'<g opacity="0.2">{c.grain(w, h)}</g>')
        return c.svg(w, h, "".join(parts), defs)
    return draw


def pictures():
    out = {}
    for n in range(1, 17):
        out[f"doll{n}.png"] = doll(n)
    for n in range(1, 16):
        out[f"doll{n}_100.png"] = closeup(n, False)
        out[f"doll{n}_100_100.png"] = closeup(n, True)
    for s in ("1", "7", "11"):
        for k in range(2, 6):
            out[f"dool{s}_hair{k}.png"] = hair(s, k)
    return out
