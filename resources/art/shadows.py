"""The 日陰者, the people of the shade: thin dark figures, too tall or bent too far, their edges
smeared as if they moved while you looked, a pale face only where the light catches it. Each
is drawn whole inside its picture and fades out before the picture's edge."""

from . import common as c

INK = "#050408"
BONE = "#d9d1bf"


def _defs(w, h):
    return (
        # The smear: the figure dragged sideways and roughened, as if it would not hold still.
        '<filter id="smear" x="-30%" y="-20%" width="160%" height="140%">'
        '<feTurbulence type="fractalNoise" baseFrequency="0.12 0.45" numOctaves="2" seed="8" result="n"/>'
        '<feDisplacementMap in="SourceGraphic" in2="n" scale="1.8" xChannelSelector="R" '
        'yChannelSelector="G" result="d"/>'
        '<feGaussianBlur in="d" stdDeviation="2.2 0.2" result="b"/>'
        '<feGaussianBlur in="d" stdDeviation="0.45" result="s"/>'
        '<feMerge><feMergeNode in="b"/><feMergeNode in="s"/></feMerge></filter>'
        '<filter id="blur" x="-30%" y="-30%" width="160%" height="160%">'
        '<feGaussianBlur stdDeviation="0.35"/></filter>'
        '<filter id="haze" x="-50%" y="-50%" width="200%" height="200%">'
        '<feGaussianBlur stdDeviation="2.2 1.2"/></filter>'
        + c.fade_frame(w, h) +
        # The light on a face falls from the room's lamp, above and to the left.
        '<linearGradient id="lit" x1="0" y1="0" x2="1" y2="0.4">'
        f'<stop offset="0" stop-color="{BONE}"/>'
        f'<stop offset="0.6" stop-color="{BONE}" stop-opacity="0.55"/>'
        f'<stop offset="1" stop-color="{BONE}" stop-opacity="0"/></linearGradient>'
    )


def _limb(points, width):
    # A little heavier than drawn: the smear thins whatever it drags.
    return (f'<path d="{c.smooth_path(points)}" stroke="{INK}" stroke-width="{width * 1.35:.2f}" fill="none" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def _figure(body, face, eyes, w, h):
    """The figure as drawn: its ghost dragged to one side, the smeared body, the face the light
    finds, and the glints of the eyes, all inside the soft frame."""
    return c.svg(w, h, (
        '<g mask="url(#inside)">'
        f'<ellipse cx="{w / 2}" cy="{h - 6}" rx="{w * 0.3}" ry="2" fill="#000" opacity="0.4" '
        'filter="url(#haze)"/>'
        f'<g opacity="0.3" transform="translate(4,0)" filter="url(#haze)">{body}</g>'
        f'<g filter="url(#smear)">{body}</g>'
        f'<g filter="url(#blur)">{face}</g>'
        f'{eyes}</g>'), _defs(w, h))


def tall_one(w, h):
    """Too tall for the room: a stick-thin figure, arms hanging below its knees, the neck
    broken over so the long head hangs beside its shoulder, a red thread tied round the neck."""
    body = (
        # Legs, thin and long, one knee turned the wrong way.
        _limb([(25.5, 23), (24.5, 31), (24.5, 39)], 1.5)
        + _limb([(29, 23), (31, 30), (29.5, 39)], 1.4)
        # The trunk: a narrow hunched back tapering to the hips.
        + f'<path d="M22.5,8.5 C21.5,13 23.5,19 24.5,24 L29.5,24 C31,19 32,13 31.5,8 '
        f'C29,6.5 25,6.8 22.5,8.5 Z" fill="{INK}"/>'
        # Arms hanging far down, fingers spread on the last joint.
        + _limb([(23, 9.5), (20.5, 18), (20, 27), (19.5, 33.5)], 1.1)
        + _limb([(31, 9), (33.5, 18), (34.5, 26), (35.5, 32.5)], 1.1)
        + _limb([(19.5, 33.5), (18.5, 37)], 0.55) + _limb([(19.5, 33.5), (20.5, 37.2)], 0.55)
        + _limb([(35.5, 32.5), (35, 36.2)], 0.55) + _limb([(35.5, 32.5), (37, 35.8)], 0.55)
        # The neck bent over past the shoulder, the long head hanging from it.
        + _limb([(28, 7.5), (31.5, 5), (34.5, 6.5)], 1.5)
        + f'<path d="M33,6 C36,4.5 40,7 40,11.5 C40,16 38,19.5 36,19.5 C33.5,19.5 32,15.5 '
        f'32,11.5 C32,9 32.3,7 33,6 Z" fill="{INK}"/>')
    face = ('<path d="M33.2,7.6 C34.8,6.3 37,7 37.6,9 C37.5,12.8 36.4,16.5 35,17.6 '
            'C33.6,16 32.8,11.8 33.2,7.6 Z" fill="url(#lit)"/>'
            f'<path d="M27,8.4 Q29,7.3 31,7.2" stroke="{c.RED}" stroke-width="0.8" fill="none"/>')
    eyes = ('<path d="M33.7,10.8 l1.4,0.3" stroke="#e05030" stroke-width="0.6" stroke-linecap="round"/>'
            '<path d="M35.6,11.5 l1.2,0.4" stroke="#e05030" stroke-width="0.5" stroke-linecap="round" '
            'opacity="0.8"/>'
            '<path d="M34,15 l1.6,0.5" stroke="#2a1410" stroke-width="0.45"/>')
    return _figure(body, face, eyes, w, h)


def bent_one(w, h):
    """Bent double over the floor, its back a sharp hump, its arms reaching down to the floor,
    and its head hanging upside down between them: a pale face turned up at you."""
    body = (
        # The back: from the hips up to a sharp hump, thinning down to the shoulders.
        f'<path d="M41,38 C42.5,30 41.5,19 35,14 C31,11.5 25,12.5 21,16 C18,19 16,22 15.5,24.5 '
        f'L18,25 C19.5,22.5 21.5,20.5 24.5,19.8 C28,19.3 31.5,21 34,25.5 C35.5,29 36.5,33 36.5,38 Z" '
        f'fill="{INK}"/>'
        # The spine's knuckles along the hump.
        + "".join(f'<circle cx="{x}" cy="{y}" r="0.9" fill="{INK}"/>'
                  for x, y in ((24, 13.6), (27.5, 12.3), (31, 12.3), (34.5, 13.6), (37.5, 16.5)))
        # Legs: a thin pair, knees locked.
        + _limb([(39.5, 30), (40.5, 39)], 1.3) + _limb([(37.5, 31), (36, 39)], 1.2)
        # Arms down from the shoulders to the floor, elbows out, too long by half.
        + _limb([(15.5, 24), (10.5, 29), (11, 34), (10, 38.5)], 1.0)
        + _limb([(18, 25), (22, 30), (20.5, 35), (21, 38.5)], 1.0)
        # The neck hanging down, the head upside down between the arms.
        + _limb([(16.5, 24), (16, 27.5)], 1.5)
        + f'<path d="M12.8,27.5 C12.8,25.8 19.2,25.8 19.2,27.5 C19.6,31.5 18,35 16,35 C14,35 '
        f'12.4,31.5 12.8,27.5 Z" fill="{INK}"/>')
    face = ('<path d="M13.5,28 C14.6,27 17.6,27.2 18.4,28.2 C18.5,31 17.4,34 16,34.2 '
            'C14.3,34 13.2,31 13.5,28 Z" fill="url(#lit)"/>')
    eyes = ('<path d="M14.3,31.6 l1.2,0.35 M16.6,31.8 l1.2,-0.35" stroke="#2a1a14" '
            'stroke-width="0.55" stroke-linecap="round"/>'
            '<path d="M15.2,29.2 q0.8,-0.6 1.6,0" stroke="#5a2018" stroke-width="0.45" fill="none"/>')
    stretch = 'transform="translate(-7,0) scale(1.28,1)"'
    return _figure(f'<g {stretch}>{body}</g>', f'<g {stretch}>{face}</g>',
                   f'<g {stretch}>{eyes}</g>', w, h)


def watching_one(w, h):
    """Crouched with its knees up past its shoulders, folded like something kept in a box; the
    narrow head leans out, and where its face should be, many small eyes catch the light."""
    body = (
        # Knees high and sharp either side of the head, shins down to the floor.
        _limb([(20, 37.5), (19, 26), (23, 19)], 1.5)
        + _limb([(35, 37.5), (37, 26), (33, 19.5)], 1.5)
        # The folded trunk between them.
        + f'<path d="M24,36.5 C22.5,31 24,25 27.5,22 C31,25 32.5,31 31,36.5 Z" fill="{INK}"/>'
        # Long arms round the shins, fingers over the knees.
        + _limb([(24, 25), (20.5, 30), (18.5, 23), (19.5, 19.5)], 1.0)
        + _limb([(31, 25), (35, 30), (37.5, 23), (36, 19.5)], 1.0)
        # A long narrow head craning up over the knees.
        + _limb([(27.5, 23), (28, 18)], 1.7)
        + f'<path d="M25.5,18 C25,13 26,7 28.5,6 C31,7 31.5,13 30.8,18 C29.5,19.5 26.8,19.5 25.5,18 Z" '
        f'fill="{INK}"/>')
    face = ('<path d="M26.4,16 C26,12 26.8,8.5 28.4,7.4 C28,10 27.8,14 28.2,17.6 Z" '
            'fill="url(#lit)" opacity="0.8"/>')
    eyes = "".join(f'<path d="M{x},{y} l1,{t}" stroke="#e05030" stroke-width="0.5" '
                   f'stroke-linecap="round" opacity="{o}"/>'
                   for x, y, t, o in ((26.6, 9.5, 0.2, 0.9), (28.6, 9.9, -0.2, 0.85),
                                      (27.4, 12, 0.1, 0.8), (26.8, 14.3, 0.25, 0.7),
                                      (29, 13.4, -0.2, 0.6)))
    return _figure(body, face, eyes, w, h)


def pictures():
    return {
        "hikagemonocleature1.png": tall_one,
        "hikagemonocleature2.png": bent_one,
        "hikagemonocleature3.png": watching_one,
    }
