"""Menus and HUD: the menu bar and its buttons, menu panels, picture buttons in normal,
pressed and inactive forms, gauges, the novel frame and its arrows, pop-up and text frames."""

from . import common as c

# Labels of the 360 x 84 menu buttons.
BUTTONS = {
    "offering": "手を合わせる", "cuthair": "髪を切る", "dollrecord": "人形の記録",
    "harmbroughtrecord": "霊障の記録", "letteralbum": "手紙の記録",
    "helptwitter": "ツイッターで呼ぶ", "helpfacebook": "フェイスブックで呼ぶ",
    "sutra": "お経を唱える", "help": "ヨミカとは", "restart": "最初から",
    "recogame": "おすすめの遊び", "return": "戻る", "goforward": "次へ", "post": "投稿する",
    "twitter": "ツイッターと連携", "twitteroff": "連携を解除", "facebook": "ログインする",
}

DEBUG = ["結末　其の一", "結末　其の二", "結末　其の三", "ゲームオーバー", "怨念を試す",
         "成長を試す", "戻る"]

# The other labelled buttons, by picture.
OTHER_BUTTONS = {"button_pray.png": "祈る", "button_ok.png": "閉じる", "button_ok2.png": "はい",
                 "button_no2.png": "いいえ"}


def plate(w, h, label, state="normal", size=None, family=c.MINCHO_BOLD, ident="pl"):
    """A washi-faced plate in a dark wooden frame with its label in ink."""
    size = size or min(h * 0.42, (w - 40) / max(len(label), 1) * 1.05)
    face, edge, ink = c.PAPER, c.PAPER_SHADE, c.INK
    dy = 0
    if state == "pressed":
        face, edge, ink, dy = "#d9a58f", "#a4584a", "#3a0805", 2
    elif state == "inactive":
        face, edge, ink = "#8c877c", "#5e5a52", "#4a4740"
    defs = c.radial(ident, [(0, face, 1), (0.7, face, 1), (1, edge, 1)], r=0.8)
    body = (
        f'<rect x="3" y="{5}" width="{w-6}" height="{h-7}" rx="9" fill="#000" opacity="0.5"/>'
        f'<rect x="2" y="{2+dy}" width="{w-4}" height="{h-7}" rx="9" fill="{c.WOOD_DARK}"/>'
        f'<rect x="7" y="{7+dy}" width="{w-14}" height="{h-17}" rx="5" fill="url(#{ident})"/>'
        f'<rect x="7" y="{7+dy}" width="{w-14}" height="{h-17}" rx="5" fill="#6b5a3a" '
        f'filter="url(#grain)" opacity="0.2"/>'
        f'<rect x="11" y="{11+dy}" width="{w-22}" height="{h-25}" rx="3" fill="none" '
        f'stroke="{c.RED if state != "inactive" else "#6a6660"}" stroke-width="1.2" opacity="0.7"/>'
        + c.text(w / 2, (h - 7) / 2 + size * 0.36 + 2 + dy, label, round(size, 1), family, ink,
                 weight="bold")
    )
    if state == "pressed":
        body += f'<rect x="7" y="{7+dy}" width="{w-14}" height="{h-17}" rx="5" fill="#000" opacity="0.12"/>'
    return c.svg(w, h, body, defs)


def button(label, state="normal", family=c.MINCHO_BOLD):
    def draw(w, h):
        return plate(w, h, label, state, family=family)
    return draw


MENU_BAR = {1: ("お世話", "care"), 2: ("記録", "book"), 3: ("助けを呼ぶ", "bell"),
            4: ("其の他", "moon")}


def button_labels():
    """The label drawn on each labelled button, by picture name (the pressed and inactive
    forms carry the same label)."""
    labels = {f"button_{key}.png": label for key, label in BUTTONS.items()}
    labels.update(OTHER_BUTTONS)
    labels.update({f"menu{k}.png": label for k, (label, _) in MENU_BAR.items()})
    labels.update({f"debugbutton{i}.png": label for i, label in enumerate(DEBUG, 1)})
    return labels


def _icon(kind, cx, cy, s, ink):
    if kind == "care":  # a flower offered in a small cup
        return (f'<g transform="translate({cx},{cy}) scale({s})" fill="none" stroke="{ink}" '
                f'stroke-width="2.2" stroke-linecap="round">'
                f'<path d="M-10,8 L10,8 L7,16 L-7,16 Z" fill="{ink}" stroke="none"/>'
                f'<path d="M0,8 C-2,0 2,-6 0,-12"/>'
                f'<circle cx="0" cy="-14" r="4" fill="{c.RED}" stroke="none"/>'
                f'<path d="M0,-2 C-8,-6 -10,-2 -12,2 M0,-4 C6,-8 10,-6 12,-2"/></g>')
    if kind == "book":  # a bound record book
        return (f'<g transform="translate({cx},{cy}) scale({s})" stroke="{ink}" stroke-width="2">'
                f'<rect x="-12" y="-14" width="24" height="28" fill="{c.RED_DARK}"/>'
                f'<rect x="2" y="-10" width="6" height="18" fill="{c.PAPER}" stroke="none"/>'
                f'<path d="M-9,-14 L-9,14 M-12,-7 L-9,-7 M-12,0 L-9,0 M-12,7 L-9,7" /></g>')
    if kind == "bell":  # a small hand bell
        return (f'<g transform="translate({cx},{cy}) scale({s})" stroke="{ink}" stroke-width="2">'
                f'<path d="M-12,10 C-12,-4 -8,-12 0,-12 C8,-12 12,-4 12,10 Z" fill="#9a7a3a"/>'
                f'<path d="M-15,10 L15,10" stroke-width="3"/><circle cx="0" cy="14" r="3" '
                f'fill="{ink}"/><path d="M0,-12 L0,-16" /></g>')
    return (f'<g transform="translate({cx},{cy}) scale({s})">'  # a crescent moon and cloud
            f'<circle cx="0" cy="-2" r="13" fill="#e8dcb0"/><circle cx="6" cy="-6" r="11" '
            f'fill="{c.INDIGO}"/><path d="M-16,10 Q-10,2 -2,8 Q6,2 14,10 Z" fill="{ink}" '
            f'opacity="0.8"/></g>')


def menu_button(k, state):
    label, kind = MENU_BAR[k]

    def draw(w, h):
        ring, face, ink, glow = c.RED, "#1d1a24", c.PAPER, 0.0
        dy = 0
        if state == "p":
            ring, face, ink, glow, dy = "#d2543c", "#3a1512", "#fff3dc", 0.6, 2
        elif state == "n":
            ring, face, ink = "#4a4646", "#1a1a1c", "#6a665e"
        r = w / 2 - 5
        defs = c.radial("mb", [(0, face, 1), (0.85, face, 1), (1, "#000", 1)], r=0.55)
        size = 22 if len(label) <= 2 else 17
        body = (
            f'<circle cx="{w/2}" cy="{h/2+3}" r="{r}" fill="#000" opacity="0.55"/>'
            f'<circle cx="{w/2}" cy="{h/2+dy}" r="{r}" fill="url(#mb)" stroke="{ring}" '
            f'stroke-width="3"/>'
            f'<circle cx="{w/2}" cy="{h/2+dy}" r="{r-7}" fill="none" stroke="{ring}" '
            f'stroke-width="1" opacity="0.6"/>'
            + (f'<circle cx="{w/2}" cy="{h/2+dy}" r="{r-4}" fill="{c.RED}" opacity="{glow*0.4}"/>'
               if glow else "")
            + _icon(kind, w / 2, h * 0.38 + dy, 1.25, ink)
            + c.text(w / 2, h * 0.78 + dy, label, size, c.MINCHO_BOLD, ink, weight="bold")
        )
        return c.svg(w, h, body, defs)
    return draw


# The footer is centred at 0.11 of the window height while it scales with the width, so its
# centre stands 0.11 * 640 * (h / w) art pixels above the bottom edge: 106 at 2:3, 153 at 9:19.5.
# Its top edge stays where the menu bar wants it (110 above the centre) and its wood runs on
# down past the bottom edge of the tallest phone.
FOOTER_TOP_ABOVE_CENTRE = 110


def footer(w, h):
    top = h / 2 - FOOTER_TOP_ABOVE_CENTRE
    defs = c.linear("ft", [(0, "#241a14", 1), (0.35, "#120d0a", 1), (1, "#070505", 1)])
    body = (f'<rect y="{top+14}" width="{w}" height="{h-top-14}" fill="url(#ft)"/>'
            f'<rect y="{top+14}" width="{w}" height="{h-top-14}" fill="#000" filter="url(#fibre)" '
            f'opacity="0.4"/>'
            # The floor boards the bar rests on, dimmer the further down they go.
            + "".join(f'<rect y="{top + 14 + k}" width="{w}" height="2" fill="#000" opacity="0.35"/>'
                      for k in range(70, int(h - top), 46))
            + f'<rect y="{top+10}" width="{w}" height="6" fill="{c.WOOD_LIGHT}"/>'
            f'<rect y="{top+16}" width="{w}" height="2" fill="{c.RED}" opacity="0.6"/>'
            f'<path d="M0,{top+12} Q{w/2},{top} {w},{top+12}" stroke="#000" stroke-opacity="0.4" '
            f'fill="none"/>')
    return c.svg(w, h, body, defs)


def switch(pressed):
    def draw(w, h):
        # An old porcelain tumbler switch on a wooden block.
        lever = (f'<rect x="{w/2-6}" y="{h*0.28}" width="12" height="{h*0.24}" rx="5" fill="#2a2520"/>'
                 if not pressed else
                 f'<rect x="{w/2-6}" y="{h*0.48}" width="12" height="{h*0.24}" rx="5" fill="#2a2520"/>')
        defs = c.linear("sw", [(0, "#f4efe4", 1), (1, "#b8ae9a", 1)], x2=1, y2=1)
        body = (f'<rect x="6" y="6" width="{w-12}" height="{h-12}" rx="8" fill="{c.WOOD}" '
                f'stroke="{c.WOOD_DARK}" stroke-width="2"/>'
                f'<rect x="6" y="6" width="{w-12}" height="{h-12}" rx="8" fill="#000" '
                f'filter="url(#fibre)" opacity="0.3"/>'
                f'<rect x="{w/2-24}" y="{h*0.2}" width="48" height="{h*0.6}" rx="14" '
                f'fill="url(#sw)" stroke="#6a604e" stroke-width="1.2"/>'
                f'<rect x="{w/2-10}" y="{h*0.3}" width="20" height="{h*0.4}" rx="6" fill="#5a5246"/>'
                + lever +
                f'<circle cx="{w/2}" cy="{h*0.14}" r="2.5" fill="#333"/>'
                f'<circle cx="{w/2}" cy="{h*0.86}" r="2.5" fill="#333"/>'
                + (f'<rect x="6" y="6" width="{w-12}" height="{h-12}" rx="8" fill="#ffd890" '
                   f'opacity="0.15"/>' if pressed else ""))
        return c.svg(w, h, body, defs)
    return draw


def banner(w, h):
    defs = c.linear("bn", [(0, "#3a0e0b", 1), (1, "#170605", 1)])
    body = (f'<rect x="2" y="2" width="{w-4}" height="{h-4}" rx="6" fill="url(#bn)" '
            f'stroke="{c.RED}" stroke-width="2"/>'
            f'<rect x="2" y="2" width="{w-4}" height="{h-4}" rx="6" fill="#000" filter="url(#fibre)" '
            f'opacity="0.3"/>'
            + c.text(w / 2 + 14, h * 0.64, "日陰者、出現", 25, c.BRUSH, c.PAPER)
            + f'<ellipse cx="24" cy="{h/2}" rx="12" ry="8" fill="#000"/>'
              f'<circle cx="20" cy="{h/2-1}" r="2" fill="#e8c070"/>'
              f'<circle cx="28" cy="{h/2-1}" r="2" fill="#e8c070"/>')
    return c.svg(w, h, body, defs)


MOTIFS = {1: "菊", 2: "録", 3: "鈴", 4: "月"}


SEIGAIHA = """<pattern id="waves" width="40" height="20" patternUnits="userSpaceOnUse">
 <g fill="none" stroke="#c9b994" stroke-width="0.8">
 <circle cx="0" cy="20" r="18"/><circle cx="0" cy="20" r="12"/><circle cx="0" cy="20" r="6"/>
 <circle cx="40" cy="20" r="18"/><circle cx="40" cy="20" r="12"/><circle cx="40" cy="20" r="6"/>
 <circle cx="20" cy="30" r="18"/><circle cx="20" cy="30" r="12"/><circle cx="20" cy="30" r="6"/>
 </g></pattern>"""


# A menu panel is centred at 0.56 of the window height; its title, page arrows and buttons sit
# at fixed fractions between 0.29 and 0.86, which in art pixels spread further apart the taller
# the window: from 300 below to 320 above the centre at 2:3, to 417 below and 448 above at
# 9:19.5. The panel is drawn to hold them at both (at 2:3 its top runs off the screen's top
# edge), with no rule or band at a fixed height that a title or button could land on.
PANEL_MARGIN = 6


def panel(k):
    def draw(w, h):
        m = PANEL_MARGIN
        ph = h - 2 * m
        defs = (c.linear("pn", [(0, "#1b1c2c", 1), (1, "#0b0b12", 1)])
                + c.linear("hd", [(0, "#2a0d0b", 0.9), (0.5, "#1b1c2c", 0.3), (1, "#1b1c2c", 0)])
                + c.linear("wf", [(0, "#fff", 0), (0.7, "#fff", 0.4), (1, "#fff", 1)])
                + f'<mask id="wm"><rect width="{w}" height="{h}" fill="url(#wf)"/></mask>'
                + SEIGAIHA)
        body = (
            f'<rect x="4" y="{m+6}" width="{w-8}" height="{ph-6}" rx="14" fill="#000" opacity="0.6"/>'
            f'<rect x="2" y="{m}" width="{w-4}" height="{ph-6}" rx="14" fill="url(#pn)" '
            f'stroke="{c.WOOD_LIGHT}" stroke-width="3"/>'
            f'<rect x="2" y="{m}" width="{w-4}" height="{ph-6}" rx="14" fill="#000" '
            f'filter="url(#grain)" opacity="0.35"/>'
            # Waves rising from the foot of the panel, the old pattern of good fortune.
            f'<rect x="16" y="{m+14}" width="{w-32}" height="{ph-34}" rx="6" fill="url(#waves)" '
            f'opacity="0.09" mask="url(#wm)"/>'
            f'<rect x="14" y="{m+12}" width="{w-28}" height="{ph-30}" rx="8" fill="none" '
            f'stroke="{c.RED}" stroke-width="1.5" opacity="0.8"/>'
            # A dusk-red glow under the top edge, fading long before any title could sit on it.
            f'<rect x="16" y="{m+14}" width="{w-32}" height="{ph*0.28}" rx="6" fill="url(#hd)"/>'
            # A faint emblem in the corner, different for each menu.
            + c.text(w - 70, h - m - 40, MOTIFS[k], 90, c.BRUSH, c.RED, extra='opacity="0.12"')
            + "".join(f'<circle cx="{x}" cy="{y}" r="4" fill="{c.WOOD_LIGHT}"/>'
                      for x, y in ((26, m + 24), (w - 26, m + 24), (26, h - m - 30),
                                   (w - 26, h - m - 30)))
        )
        return c.svg(w, h, body, defs)
    return draw


def text_frame(w, h):
    defs, paper = c.washi(w, h, "tf")
    body = (f'<rect x="0" y="4" width="{w}" height="{h-4}" rx="8" fill="#000" opacity="0.5"/>'
            + paper +
            f'<rect x="8" y="8" width="{w-16}" height="{h-16}" rx="4" fill="none" '
            f'stroke="{c.WOOD}" stroke-width="2" opacity="0.6"/>')
    return c.svg(w, h, body, defs)


# The pop-up panel is centred at 0.65 of the window height with its message there, and its
# buttons at 0.4: in art pixels 240 below the centre at 2:3 and 347 below at 9:19.5. The
# picture is drawn with the panel's top edge 160 above its centre and its foot far enough down
# to hold the buttons at both; above the panel it is transparent.
POPUP_TOP_ABOVE_CENTRE = 160


def popup(w, h):
    top = h / 2 - POPUP_TOP_ABOVE_CENTRE
    ph = h - top
    defs = c.linear("pp", [(0, "#1e1a26", 1), (1, "#0d0b12", 1)])
    body = (f'<rect x="4" y="{top+8}" width="{w-8}" height="{ph-8}" rx="12" fill="#000" opacity="0.6"/>'
            f'<rect x="2" y="{top+2}" width="{w-4}" height="{ph-8}" rx="12" fill="url(#pp)" '
            f'stroke="{c.RED}" stroke-width="2.5"/>'
            f'<rect x="2" y="{top+2}" width="{w-4}" height="{ph-8}" rx="12" fill="#000" '
            f'filter="url(#grain)" opacity="0.3"/>'
            f'<rect x="12" y="{top+12}" width="{w-24}" height="{ph-28}" rx="6" fill="none" '
            f'stroke="{c.PAPER_SHADE}" stroke-width="0.8" opacity="0.5"/>'
            # A faint shelf of wood where the answers are given.
            f'<rect x="24" y="{top + 2*POPUP_TOP_ABOVE_CENTRE + 20}" width="{w-48}" '
            f'height="{ph - 2*POPUP_TOP_ABOVE_CENTRE - 44}" rx="6" fill="{c.WOOD_DARK}" opacity="0.35"/>')
    return c.svg(w, h, body, defs)


def novel_frame(w, h):
    defs = c.linear("nf", [(0, "#0e0d16", 1), (1, "#050409", 1)])
    body = (f'<rect x="2" y="2" width="{w-4}" height="{h-4}" rx="10" fill="url(#nf)" '
            f'stroke="{c.PAPER_SHADE}" stroke-width="1.5" stroke-opacity="0.7"/>'
            f'<rect x="9" y="9" width="{w-18}" height="{h-18}" rx="6" fill="none" '
            f'stroke="{c.RED}" stroke-width="1.2" opacity="0.8"/>'
            f'<rect x="2" y="2" width="{w-4}" height="{h-4}" rx="10" fill="#000" '
            f'filter="url(#grain)" opacity="0.3"/>'
            + "".join(f'<path d="M{x},{y} l{sx*22},0 M{x},{y} l0,{sy*22}" stroke="{c.PAPER_SHADE}" '
                      f'stroke-width="2"/>'
                      for x, y, sx, sy in ((16, 16, 1, 1), (w - 16, 16, -1, 1),
                                           (16, h - 16, 1, -1), (w - 16, h - 16, -1, -1))))
    return c.svg(w, h, body, defs)


def arrow_down(w, h):
    return c.svg(w, h, f'<path d="M{w*0.2},{h*0.3} L{w*0.8},{h*0.3} L{w/2},{h*0.8} Z" '
                       f'fill="{c.PAPER}" stroke="{c.RED}" stroke-width="1.5"/>')


def page_arrow(direction):
    def draw(w, h):
        s = 1 if direction == "r" else -1
        cx, cy = w / 2, h / 2
        pts = [(cx - s * 10, cy - 16), (cx + s * 16, cy), (cx - s * 10, cy + 16)]
        return c.svg(w, h, f'<circle cx="{cx}" cy="{cy+2}" r="{w/2-4}" fill="#000" opacity="0.5"/>'
                           f'<circle cx="{cx}" cy="{cy}" r="{w/2-4}" fill="#1b1c2c" '
                           f'stroke="{c.RED}" stroke-width="2.5"/>'
                           f'<path d="{c.path_points(pts)}" fill="{c.PAPER}"/>')
    return draw


def board(w, h):
    defs, paper = c.washi(w, h, "bd", tint="#efe6d0")
    body = (f'<rect x="0" y="4" width="{w}" height="{h-4}" rx="8" fill="#000" opacity="0.5"/>'
            + paper +
            f'<rect x="6" y="6" width="{w-12}" height="{h-12}" rx="5" fill="none" '
            f'stroke="{c.RED}" stroke-width="1.5" opacity="0.6"/>')
    return c.svg(w, h, body, defs)


# The care gauge: a neutral track, and over it (under the room's stencil of the same outline)
# the care meter, whose picture is centred where the game puts it and carries the grudge's red
# fill from there to its right: the meter travels left as the grudge grows (x 627 at 5 %, 397 at
# 95 %, 320 from 96 %, 704 off the track at 0 %), so the track shows red from the meter to its
# calm right end and only the track's own outline lets any of it show.
def care_gauge(mask):
    def draw(w, h):
        if mask:
            # Same outline as the frame, fully opaque: the curse pictures leave it uncovered.
            return c.svg(w, h, f'<rect x="1" y="1" width="{w-2}" height="{h-2}" rx="{h/2-1}" '
                               f'fill="#fff" stroke="#fff" stroke-width="1"/>')
        defs = c.linear("cg", [(0, "#2b2a33", 1), (0.5, "#1f1e26", 1), (1, "#141319", 1)])
        body = (f'<rect x="1" y="1" width="{w-2}" height="{h-2}" rx="{h/2-1}" fill="{c.WOOD_DARK}" '
                f'stroke="#000" stroke-width="1"/>'
                f'<rect x="4" y="4" width="{w-8}" height="{h-8}" rx="{h/2-4}" fill="url(#cg)"/>'
                f'<rect x="4" y="4" width="{w-8}" height="{h-8}" rx="{h/2-4}" fill="none" '
                f'stroke="#000" stroke-opacity="0.6" stroke-width="1.5"/>'
                + "".join(f'<line x1="{4 + (w-8)*i/10:.1f}" y1="{h-9 if i % 5 else h-13}" '
                          f'x2="{4 + (w-8)*i/10:.1f}" y2="{h-5}" stroke="{c.PAPER_SHADE}" '
                          f'stroke-opacity="0.35"/>' for i in range(1, 10)))
        return c.svg(w, h, body, defs)
    return draw


# How far the meter's head reaches left of its centre: at 0 % it is parked at 704, and must lie
# wholly beyond the track's right end at 632.
METER_HEAD_LEFT = 16


def care_meter(w, h):
    cx, cy = w / 2, h / 2
    track = 24  # the frame's track is 24 high inside its rim
    defs = c.linear("mf", [(0, "#e0442c", 1), (0.5, "#c8321f", 1), (1, "#8e1f14", 1)])
    body = (
        # The fill, to the right of the head all the way past the track's end.
        f'<rect x="{cx}" y="{cy - track/2}" width="{w - cx}" height="{track}" fill="url(#mf)"/>'
        f'<rect x="{cx}" y="{cy - track/2}" width="{w - cx}" height="3" fill="#ff9a70" opacity="0.45"/>'
        f'<rect x="{cx}" y="{cy - track/2}" width="{w - cx}" height="{track}" fill="#000" '
        f'filter="url(#fibre)" opacity="0.25"/>'
        # The head: a seal-red wedge with a pale edge, the leading edge of the grudge.
        f'<path d="M{cx - METER_HEAD_LEFT + 2},{cy - track/2 - 6} L{cx + 12},{cy - track/2 - 6} '
        f'L{cx + 12},{cy + track/2 + 6} L{cx - METER_HEAD_LEFT + 2},{cy + track/2 + 6} '
        f'L{cx - 4},{cy} Z" fill="#e8503a" stroke="{c.PAPER}" stroke-width="1.5"/>'
        + c.text(cx + 3, cy + 5, "怨", 14, c.BRUSH, c.PAPER))
    return c.svg(w, h, body, defs)


def exp_gauge(full):
    def draw(w, h):
        if full:
            # Dark enough that the white next-level label over it keeps well over 4.5 : 1.
            defs = c.linear("eg", [(0, "#7c5a1c", 1), (0.6, "#74401a", 1), (1, "#6e1c14", 1)],
                            x2=1, y2=0)
            return c.svg(w, h, f'<rect x="4" y="4" width="{w-8}" height="{h-8}" rx="{h/2-4}" '
                               f'fill="url(#eg)"/><rect x="{h/2}" y="4" width="{w-h}" height="1.2" '
                               f'fill="#e8c476" opacity="0.7"/><rect x="{h/2}" y="{h-5.2}" '
                               f'width="{w-h}" height="1.2" fill="#2a0a06" opacity="0.7"/>',
                         defs)
        return c.svg(w, h, f'<rect x="1" y="1" width="{w-2}" height="{h-2}" rx="{h/2-1}" '
                           f'fill="#141018" stroke="{c.WOOD_LIGHT}" stroke-width="2"/>')
    return draw


def scissors(w, h):
    # Old iron sewing scissors, open, pointing up-left.
    body = ('<g transform="translate(55,58) rotate(-40)">'
            '<path d="M-3,-50 L3,-50 L6,4 L-2,6 Z" fill="#8e9298" stroke="#2a2c30" stroke-width="1.5" '
            'transform="rotate(-12)"/>'
            '<path d="M-3,-50 L3,-50 L2,6 L-6,4 Z" fill="#a8acb2" stroke="#2a2c30" stroke-width="1.5" '
            'transform="rotate(12)"/>'
            '<circle cx="0" cy="2" r="3.5" fill="#444" stroke="#111"/>'
            '<ellipse cx="-12" cy="30" rx="11" ry="15" fill="none" stroke="#1a1a1e" stroke-width="6" '
            'transform="rotate(18 -12 30)"/>'
            '<ellipse cx="12" cy="30" rx="11" ry="15" fill="none" stroke="#1a1a1e" stroke-width="6" '
            'transform="rotate(-18 12 30)"/>'
            f'<ellipse cx="-12" cy="30" rx="11" ry="15" fill="none" stroke="{c.RED}" '
            'stroke-width="2" transform="rotate(18 -12 30)"/>'
            f'<ellipse cx="12" cy="30" rx="11" ry="15" fill="none" stroke="{c.RED}" '
            'stroke-width="2" transform="rotate(-18 12 30)"/></g>')
    return c.svg(w, h, body)


def debug_icon(w, h):
    return c.svg(w, h, f'<circle cx="{w/2}" cy="{h/2}" r="{w/2-3}" fill="#1b1c2c" '
                       f'stroke="#888" stroke-width="2"/>'
                       + c.text(w / 2, h * 0.66, "調", w * 0.5, c.MINCHO_BOLD, "#ccc"))


def pictures():
    out = {}
    for k in range(1, 5):
        out[f"menu{k}.png"] = menu_button(k, "")
        out[f"menu{k}p.png"] = menu_button(k, "p")
        out[f"menu{k}n.png"] = menu_button(k, "n")
        out[f"menubackground{k}.png"] = panel(k)
    for key, label in BUTTONS.items():
        out[f"button_{key}.png"] = button(label)
        out[f"button_{key}p.png"] = button(label, "pressed")
    pray = OTHER_BUTTONS["button_pray.png"]
    out["button_pray.png"] = button(pray, family=c.BRUSH)
    out["button_prayp.png"] = button(pray, "pressed", family=c.BRUSH)
    for name in ("button_ok.png", "button_ok2.png", "button_no2.png"):
        out[name] = button(OTHER_BUTTONS[name])
    for i, label in enumerate(DEBUG, 1):
        out[f"debugbutton{i}.png"] = button(label)
    out["debug.png"] = debug_icon
    out["bg_footer.png"] = footer
    out["switch1.png"] = switch(False)
    out["switch1p.png"] = switch(True)
    out["hikagemono.png"] = banner
    out["messagebackground1.png"] = text_frame
    out["messagebackground2.png"] = text_frame
    out["popupbackground.png"] = popup
    out["space_twitter.png"] = board
    out["novelFrame.png"] = novel_frame
    out["novel_arrow.png"] = arrow_down
    out["novel_arrowl.png"] = page_arrow("l")
    out["novel_arrowr.png"] = page_arrow("r")
    out["dollgauge.png"] = care_gauge(False)
    out["dollgauge_0.png"] = care_gauge(True)
    out["dollgaugemeter.png"] = care_meter
    out["exegauge_0.png"] = exp_gauge(False)
    out["exegauge_100.png"] = exp_gauge(True)
    out["hasami1.png"] = scissors
    return out
