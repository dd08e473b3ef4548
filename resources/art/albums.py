"""Album thumbnails (doll, curse, letter), their locked slots, and the eleven help
illustrations. They reuse the drawings of the doll, the room and the mission items, cropped
and framed, so that the albums show exactly what the player saw."""

import math

from . import common as c
from . import doll, letters, missions, room, ui
from .common import wy


def frame(w, h, inner):
    """A dark wooden frame with a thin red rule, round a picture."""
    return (f'<rect x="1" y="3" width="{w-2}" height="{h-3}" rx="6" fill="#000" opacity="0.5"/>'
            f'<rect x="1" y="1" width="{w-2}" height="{h-4}" rx="6" fill="{c.WOOD_DARK}"/>'
            f'<svg x="8" y="8" width="{w-16}" height="{h-20}"><rect width="100%" height="100%" '
            f'fill="#0d0b10"/>{inner}</svg>'
            f'<rect x="8" y="8" width="{w-16}" height="{h-20}" fill="none" stroke="{c.RED}" '
            f'stroke-width="1.2" opacity="0.8"/>'
            f'<rect x="1" y="1" width="{w-2}" height="{h-4}" rx="6" fill="none" '
            f'stroke="{c.WOOD_LIGHT}" stroke-width="1.5"/>')


ROOM = room.lit()(640, 1400)


def room_crop(view, prefix, source=ROOM):
    return c.embed(source, 0, 0, "100%", "100%", view, prefix)


def doll_thumb(level):
    def draw(w, h):
        bg = room_crop((170, 470, 300, 300), "r")
        fig = c.embed(doll.doll(level)(240, 380), 0, 0, "100%", "100%", (20, 0, 200, 250), "d")
        return c.svg(w, h, frame(w, h, bg + fig))
    return draw


def over(picture, view, base=ROOM):
    return room_crop(view, "r", base) + c.embed(picture(640, 1400), 0, 0, "100%", "100%", view, "o")


def item_on(picture, pw, ph, backdrop, scale=1.0, rotate=0):
    def inner(w, h):
        return (backdrop + f'<g transform="translate({w/2},{h/2}) rotate({rotate}) scale({scale}) '
                f'translate({-pw/2},{-ph/2})">'
                + c.embed(picture(pw, ph), 0, 0, pw, ph, None, "i") + '</g>')
    return inner


def wall(w, h):
    return (f'<rect width="{w}" height="{h}" fill="#8c7c5c"/><rect width="{w}" height="{h}" fill="#3a2a1a" '
            f'filter="url(#grain)" opacity="0.35"/><rect width="{w}" height="{h}" fill="#000" opacity="0.25"/>')


def tatami(w, h):
    return (f'<rect width="{w}" height="{h}" fill="{c.TATAMI}"/>'
            + "".join(f'<line x1="{i*4}" y1="0" x2="{i*4}" y2="{h}" stroke="#2c2a12" stroke-opacity="0.25"/>'
                      for i in range(60)) + f'<rect width="{w}" height="{h}" fill="#000" opacity="0.3"/>')


def curse_thumb(n):
    """Entry n shows the curse of mission n + 1."""
    def draw(w, h):
        iw, ih = w - 16, h - 20
        m = n + 1
        if m == 2:
            inner = over(missions.needles_curse, (20, wy(460), 260, 260))
        elif m == 3:
            inner = over(missions.faces_curse, (150, wy(560) - 170, 340, 340))
        elif m == 4:
            inner = item_on(missions.huge_eye, 280, 150, tatami(iw, ih), 0.5)(iw, ih)
        elif m == 5:
            inner = over(missions.shadow_curse, (300, 380, 340, 340))
        elif m == 6:
            inner = item_on(missions.calendar(6), 110, 160, wall(iw, ih), 0.8, 180)(iw, ih)
        elif m == 7:
            inner = item_on(missions.pocket_watch, 90, 110, wall(iw, ih), 1.1)(iw, ih)
        elif m == 8:
            inner = item_on(missions.balloon, 110, 120, '<rect width="100%" height="100%" fill="#1a1620"/>',
                            1.0)(iw, ih)
        elif m == 9:
            inner = over(missions.stain_curse, (298, wy(384) - 150, 300, 300))
        elif m == 10:
            inner = room_crop((392, 412, 198, 198), "r") + item_on(
                missions.eyes_behind, 180, 90, "", 0.7)(iw, ih)
        elif m == 11:
            inner = over(missions.hanging_curse, (202, wy(600) - 100, 300, 300))
        else:
            inner = over(missions.help_note_curse, (150, wy(700) - 20, 340, 340))
        return c.svg(w, h, frame(w, h, inner))
    return draw


def letter_thumb(n):
    def draw(w, h):
        src = letters.letter(n + 1)(420, 500) if n < 12 else letters.last_letter(440, 560)
        inner = (f'<rect width="100%" height="100%" fill="#16131c"/>'
                 + c.embed(src, 14, 6, w - 44, h - 32, None, "l",
                           extra='preserveAspectRatio="xMidYMid meet"'))
        return c.svg(w, h, frame(w, h, inner))
    return draw


def locked(w, h):
    defs, paper = c.washi(w - 20, h - 20, "lk", tint="#e2d8be")
    body = (f'<rect x="2" y="4" width="{w-4}" height="{h-4}" rx="6" fill="#000" opacity="0.5"/>'
            f'<g transform="translate(10,10)">{paper}</g>'
            f'<path d="M10,{h*0.3} Q{w/2},{h*0.38} {w-10},{h*0.3}" stroke="#c8b88a" stroke-width="6" fill="none"/>'
            f'<path d="M10,{h*0.3} Q{w/2},{h*0.38} {w-10},{h*0.3}" stroke="#8a7a4a" stroke-width="6" '
            f'stroke-dasharray="4 5" fill="none"/>'
            + "".join(f'<path d="M{x},{h*0.33} l-6,16 l6,0 l-6,16" stroke="#f6f0e0" stroke-width="3" fill="none"/>'
                      for x in (w * 0.3, w * 0.7))
            + c.stamp_seal(w / 2, h * 0.62, 52, "封"))
    return c.svg(w, h, body, defs)


# --- help illustrations ----------------------------------------------------------------------

def _burnt_scrap(x, y, angle, size):
    """A scrap of burnt charm rising at a level-up: black, its torn edge still glowing."""
    return (f'<path d="M-5,1 L-3,-3 L0,-2 L2,-5 L5,-3 L4,0 L6,3 L2,4 L-1,3 L-3,5 Z" '
            f'transform="translate({x:.1f},{y:.1f}) rotate({angle:.0f}) scale({size * 1.6:.2f})" '
            f'fill="#150d0a" stroke="#e0702a" stroke-width="0.6" stroke-linejoin="round"/>')



def finger(x, y, angle=0, s=1.0):
    return (f'<g transform="translate({x},{y}) rotate({angle}) scale({s})">'
            f'<path d="M-6,0 L-6,-30 Q0,-38 6,-30 L6,0 Q16,4 16,20 L16,40 L-16,40 L-16,14 Q-14,2 -6,0 Z" '
            f'fill="#efe2cf" stroke="#3a2a20" stroke-width="1.5"/></g>')


def help_image(k):
    def draw(w, h):
        iw, ih = w - 16, h - 20
        if k == 0:
            inner = (room_crop((130, 420, 380, 380), "r")
                     + c.embed(doll.doll(1)(240, 380), iw * 0.28, ih * 0.18, iw * 0.44, ih * 0.9, None, "d",
                               extra='preserveAspectRatio="xMidYMid meet"'))
        elif k == 1:
            inner = (room_crop((440, 620, 200, 200), "r")
                     + c.embed(ui.switch(False)(90, 130), iw * 0.38, ih * 0.12, iw * 0.3, ih * 0.7, None, "s",
                               extra='preserveAspectRatio="xMidYMid meet"')
                     + finger(iw * 0.64, ih * 0.5, -30, 1.1))
        elif k == 2:
            inner = (c.embed(doll.closeup(4, False)(640, 1400), 0, 0, "100%", "100%", (60, 500, 520, 420), "c")
                     + c.embed(ui.button("祈る", family=c.BRUSH)(200, 84), iw * 0.25, ih * 0.68, iw * 0.5,
                               ih * 0.28, None, "b", extra='preserveAspectRatio="xMidYMid meet"'))
        elif k == 3:
            inner = (room_crop((170, 470, 300, 300), "r")
                     + c.embed(doll.doll(2)(240, 380), 0, 0, "100%", "100%", (0, -20, 240, 300), "d")
                     + c.embed(ui.exp_gauge(True)(240, 20), iw * 0.1, ih * 0.08, iw * 0.8, ih * 0.12, None, "g")
                     + c.text(iw * 0.5, ih * 0.34, "お世話PT", 16, c.MINCHO_BOLD, c.PAPER, weight="bold"))
        elif k == 4:
            inner = (room_crop((170, 470, 300, 300), "r")
                     + c.embed(doll.doll(3)(240, 380), 0, 0, "100%", "100%", (0, -20, 240, 300), "d")
                     + c.embed(doll.hair("1", 4)(260, 408), iw * 0.22, ih * 0.06, iw * 0.56, ih * 1.1, None, "h",
                               extra='preserveAspectRatio="xMidYMin meet"')
                     + c.embed(ui.scissors(110, 110), iw * 0.55, ih * 0.25, iw * 0.4, ih * 0.5, None, "x")
                     + f'<path d="M{iw*0.15},{ih*0.55} Q{iw*0.5},{ih*0.4} {iw*0.85},{ih*0.5}" stroke="#fff" '
                       f'stroke-width="2" stroke-dasharray="5 4" fill="none" opacity="0.8"/>')
        elif k == 5:
            inner = (room_crop((170, 470, 300, 300), "r")
                     + c.embed(doll.doll(16)(240, 380), 0, 0, "100%", "100%", (0, -20, 240, 300), "d")
                     + c.embed(ui.care_gauge(False)(240, 32), iw * 0.08, ih * 0.06, iw * 0.84, ih * 0.16, None, "g")
                     + c.embed(ui.care_meter(34, 44), iw * 0.8, ih * 0.02, iw * 0.12, ih * 0.24, None, "m"))
        elif k == 6:
            inner = (room_crop((100, 740, 300, 240), "r")
                     + "".join(c.embed(missions.floor_creature(56, 40), x, y, 56, 40, None, f"k{i}")
                               for i, (x, y) in enumerate([(20, 70), (80, 40), (110, 90), (40, 20)]))
                     + f'<path d="M{iw*0.1},{ih*0.8} Q{iw*0.5},{ih*0.5} {iw*0.9},{ih*0.45}" stroke="#fff" '
                       f'stroke-width="3" fill="none" opacity="0.7"/>' + finger(iw * 0.85, ih * 0.45, -60, 0.9))
        elif k == 7:
            inner = (room_crop((170, 470, 300, 300), "r")
                     + c.embed(doll.doll(4)(240, 380), 0, 0, "100%", "100%", (0, -20, 240, 300), "d")
                     + "".join(_burnt_scrap(iw / 2 + r.choice((-1, 1)) * r.uniform(52, 88),
                                            ih * r.uniform(0.08, 0.8), r.uniform(0, 360),
                                            r.uniform(0.4, 0.75))
                               for r in [c.rng(7)] for _ in range(18))
                     + c.text(iw * 0.5, ih * 0.2, "成長", 28, c.BRUSH, c.PAPER))
        elif k == 8:
            inner = ('<rect width="100%" height="100%" fill="#1b1c2c"/>'
                     + "".join(c.embed(doll_thumb(n)(160, 160), 10 + (i % 3) * 58, 16 + (i // 3) * 62, 54, 54,
                                       None, f"t{i}", extra='preserveAspectRatio="xMidYMid meet"')
                               for i, n in enumerate([1, 4, 8, 9, 12, 15]))
                     + c.embed(ui.menu_button(2, "")(116, 116), iw - 50, 4, 44, 44, None, "mb"))
        elif k == 9:
            inner = (c.embed(missions.pocket_watch(90, 110), iw * 0.08, ih * 0.1, iw * 0.45, ih * 0.8, None, "w",
                             extra='preserveAspectRatio="xMidYMid meet"')
                     + c.text(iw * 0.74, ih * 0.46, "一時間", 18, c.MINCHO_BOLD, c.PAPER, weight="bold")
                     + c.text(iw * 0.74, ih * 0.74, "−10%", 24, c.MINCHO_BOLD, c.RED, weight="bold"))
        else:
            inner = (room_crop((60, 760, 260, 220), "r")
                     + c.embed(letters.folded(90, 60), iw * 0.2, ih * 0.4, iw * 0.4, ih * 0.35, None, "f")
                     + c.embed(missions.huge_eye(280, 150), iw * 0.4, ih * 0.05, iw * 0.55, ih * 0.3, None, "e",
                               extra='opacity="0.6"'))
        return c.svg(w, h, frame(w, h, inner))
    return draw


def pictures():
    out = {"dollalbum0.png": locked, "cursealbum0.png": locked}
    for n in range(1, 17):
        out[f"dollalbum{n}.png"] = doll_thumb(n)
    for n in range(1, 12):
        out[f"cursealbum{n}.png"] = curse_thumb(n)
    for n in range(1, 13):
        out[f"letter{n}a.png"] = letter_thumb(n)
    for k in range(11):
        out[f"helpimage{k}.png"] = help_image(k)
    return out
