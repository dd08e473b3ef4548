"""Title, game over, the endings' pictures and the closing cards."""

from . import common as c
from . import doll, room
from .common import wy

# Closing cards: (lines, colour, family, size). Lines are drawn centred, top to bottom.
CARDS = {
    "endingmessage1.png": (["結末　其の一", "成仏できず"], c.PAPER, c.BRUSH, 54),
    "endingmessage2.png": (["結末　其の二", "身代わり"], c.PAPER, c.BRUSH, 54),
    "endingmessage3.png": (["結末　其の三", "解放"], "#f6e8c8", c.BRUSH, 54),
    "gameovermessage.png": (["呪い殺された"], c.RED, c.BRUSH, 70),
    "ending1message.png": (["ゆるさない"], c.RED, c.BRUSH, 80),
    "ending2message.png": (["みつけた"], c.RED, c.BRUSH, 96),
    "ending3message1.png": (["ワタシは", "どこにでも　いる"], c.PAPER, c.BRUSH, 56),
    "ending3message2.png": (["また　あそぼうね"], c.RED, c.BRUSH, 60),
}


def card(name):
    lines, colour, family, size = CARDS[name]

    def draw(w, h):
        n = len(lines)
        top = h / 2 - (n - 1) * size * 0.75 + size * 0.35
        o = [f'<ellipse cx="{w/2}" cy="{h/2}" rx="{w*0.46}" ry="{h*0.36}" fill="#000" opacity="0.55" '
             f'filter="url(#blur20)"/>']
        for i, line in enumerate(lines):
            s = size if i == n - 1 or n == 1 else size * 0.6
            y = top + i * size * 1.5
            o.append(f'<g filter="url(#bleed)">' + c.text(w / 2, y, line, s, family, colour) + '</g>')
            if colour == c.RED and i == n - 1:
                r = c.rng(len(line))
                for k in range(len(line) * 2):
                    x = w / 2 + r.uniform(-len(line) * s * 0.45, len(line) * s * 0.45)
                    ln = r.uniform(10, 60)
                    o.append(f'<path d="M{x:.0f},{y:.0f} q{r.uniform(-2,2):.0f},{ln*0.5:.0f} 0,{ln:.0f}" '
                             f'stroke="{c.BLOOD}" stroke-width="{r.uniform(1.5,3):.1f}" fill="none"/>')
        if n > 1:
            o.append(f'<line x1="{w*0.3}" y1="{top + size*0.45}" x2="{w*0.7}" y2="{top + size*0.45}" '
                     f'stroke="{colour}" stroke-width="1" opacity="0.6"/>')
        return c.svg(w, h, "".join(o))
    return draw


def logo(w, h):
    """The title: the doll in the dark of her room, the name written down the right side."""
    fig = c.embed(doll.doll(9)(240, 380), 60, wy(700), 380, 600, None, "d",
                  extra='preserveAspectRatio="xMidYMid meet"')
    defs = (c.radial("lg", [(0, "#3a1014", 1), (0.55, "#0e0b16", 1), (1, "#000", 1)], cx=0.4,
                     cy=0.5, r=0.6)
            + c.radial("lf", [(0.45, "#000", 0), (1, "#000", 0.9)], cx=0.4, cy=0.52, r=0.5))
    lattice = "".join(f'<rect x="{x}" y="{wy(900)}" width="3" height="560" fill="#2a2030"/>'
                      for x in range(60, 480, 70))
    lattice += "".join(f'<rect x="40" y="{y}" width="440" height="3" fill="#2a2030"/>'
                       for y in range(int(wy(900)), int(wy(340)), 80))
    body = (f'<rect width="{w}" height="{h}" fill="url(#lg)"/>'
            f'<g opacity="0.5">{lattice}</g>' + fig
            + f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#lf)"/>'
            f'<g filter="url(#bleed)">'
            + c.vtext(560, wy(880), "ヨミカの", 64, c.BRUSH, c.BONE, gap=1.08)
            + c.vtext(470, wy(760), "怨念", 128, c.BRUSH, c.RED, gap=1.0)
            + '</g>'
            + c.stamp_seal(565, wy(500), 56, "呪")
            + c.text(w / 2, wy(120), "この人形を、七日間　お世話せよ", 24, c.MINCHO, c.PAPER_SHADE)
            + c.grain(w, h, 0.2))
    return c.svg(w, h, body, defs)


def _hand(x, top, bottom, angle, s):
    """A black arm reaching up from the bottom edge, long fingers spread."""
    fingers = "".join(
        f'<path d="M{dx},0 C{dx + lean},{-length * 0.5} {dx + lean * 1.6},{-length * 0.8} '
        f'{dx + lean * 2},{-length}" stroke="#020102" stroke-width="{6 - abs(dx) * 0.08:.1f}" '
        f'stroke-linecap="round" fill="none"/>'
        for dx, lean, length in ((-14, -6, 44), (-5, -2, 58), (4, 2, 62), (13, 5, 50)))
    thumb = ('<path d="M-16,22 C-26,14 -34,4 -40,-8" stroke="#020102" stroke-width="6" '
             'stroke-linecap="round" fill="none"/>')
    return (f'<g transform="translate({x:.0f},{top:.0f}) rotate({angle:.0f}) scale({s:.2f})">'
            f'<path d="M-18,0 Q0,-8 18,0 L20,30 C22,120 18,300 24,{bottom} L-24,{bottom} '
            f'C-18,300 -22,120 -20,30 Z" fill="#020102"/>{fingers}{thumb}</g>')


def gameover(w, h):
    """Red dark, her face high in it, black hands reaching up from below."""
    defs = (c.radial("go", [(0, "#4a0808", 1), (0.6, "#1a0204", 1), (1, "#000", 1)], cy=0.42, r=0.65)
            + c.radial("fm", [(0.5, "#fff", 1), (1, "#fff", 0)], r=0.5)
            + f'<mask id="facemask"><rect x="80" y="{wy(940)}" width="480" height="640" fill="url(#fm)"/></mask>')
    face = ('<g mask="url(#facemask)" opacity="0.75">'
            + c.embed(doll.closeup(14, False)(640, 1400), 80, wy(940), 480, 640, (40, 300, 560, 760), "f")
            + '</g>')
    r = c.rng(66)
    hands = []
    for i in range(8):
        x = 40 + i * 80 + r.uniform(-20, 20)
        top = wy(r.uniform(160, 420))
        hands.append(_hand(x, top, h, r.uniform(-18, 18), r.uniform(0.9, 1.3)))
    body = (f'<rect width="{w}" height="{h}" fill="url(#go)"/>' + face
            + c.text(w / 2, wy(470), "怨", 360, c.BRUSH, "#000", extra='opacity="0.35"')
            + "".join(hands) + c.grain(w, h, 0.25))
    return c.svg(w, h, body, defs)


def kagome_lattice(w, h, size=64, colour="#2a1a0c", width=7):
    """The woven bamboo of a kagome basket: three sets of parallel strips."""
    o = []
    for ang in (0, 60, 120):
        for i in range(-30, 31):
            o.append(f'<line x1="-2000" y1="{i*size*0.866:.1f}" x2="2000" y2="{i*size*0.866:.1f}" '
                     f'transform="translate({w/2},{h/2}) rotate({ang})" stroke="{colour}" '
                     f'stroke-width="{width}"/>')
    return "".join(o)


def ending2(w, h):
    """The room seen from inside her glass case: you are the one in the cage now."""
    defs = c.radial("cage", [(0.3, "#000", 0), (1, "#000", 0.95)], r=0.7)
    body = (room.room() + f'<rect width="{w}" height="{h}" fill="#0c0a14" opacity="0.55"/>'
            + f'<g opacity="0.9">{kagome_lattice(w, h, 90, "#1a1008", 10)}</g>'
            + f'<g opacity="0.5">{kagome_lattice(w, h, 90, "#6e4b31", 3)}</g>'
            + f'<rect width="{w}" height="{h}" fill="url(#cage)"/>' + c.grain(w, h, 0.2))
    return c.svg(w, h, body, room._defs("night") + defs)


def ending2_closeup(w, h):
    """Right against the glass, eyes wide, mouth open."""
    base = doll.closeup(15, True)(640, 1400)
    mouth = (f'<ellipse cx="{w/2}" cy="{h/2 + 20 + 38*6.4}" rx="60" ry="80" fill="#140202"/>'
             f'<ellipse cx="{w/2}" cy="{h/2 + 20 + 38*6.4 + 20}" rx="40" ry="50" fill="#000"/>')
    body = (c.embed(base, 0, 0, w, h, None, "b") + mouth
            + f'<rect width="{w}" height="{h}" fill="#400000" opacity="0.25"/>')
    return c.svg(w, h, body)


def pictures():
    out = {name: card(name) for name in CARDS}
    out.update({"logo.png": logo, "gameover1.png": gameover, "ending2image.png": ending2,
                "ending2image1.png": ending2_closeup})
    return out
