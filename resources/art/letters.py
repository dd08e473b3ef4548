"""The doll's letters: washi sheets in brush handwriting, set vertically from the right.
Each letter hints at how its level's curse is cleared; the hand grows worse as she does."""

from . import common as c

LETTERS = {
    2: ["ひだり　みぎ　ひだり。", "おちてくる　はりを", "ひろって"],
    3: ["かべの　かおを", "三かい　たたいて"],
    4: ["うすく　みえるものに", "八かい　ふれて"],
    5: ["この手紙を　よんで", "一じかん　たったら", "あかりを　つけて"],
    6: ["さかさまの　こよみ。", "みぎうえから", "とけいまわりに、", "きょうの　ひの", "かずだけ"],
    7: ["三まいめの　手紙を", "もういちど　よんで"],
    8: ["うしろの　しょうめん", "だあれ。", "うえに　うかぶものに", "さわって"],
    9: ["しみを　ゆっくり", "こすって　おとして"],
    10: ["しょうじを", "十かい　たたいて"],
    11: ["てんじょうを", "三かい　たたいて、", "おちてきたものを", "つかんで"],
    12: ["ろうそく、くし、", "すず、", "さいごに　かがみ"],
}
LAST = ["ありがとう。", "やっと　ねむれる。", "あなたの　ことは", "わすれない"]


def sheet(columns, w, h, level, ident, signature="よみか", last=False):
    """A letter: columns right to left, signature at the far left."""
    defs, paper = c.washi(w, h, ident, tint="#ede4cc" if not last else "#f3eee2")
    r = c.rng(level * 31)
    size = min(40, (h - 90) / max(len(col) for col in columns) / 1.1)
    ink = c.INK
    o = [f'<rect x="3" y="6" width="{w-4}" height="{h-6}" fill="#000" opacity="0.35" rx="6"/>', paper]
    # Fold lines of a letter that was folded in three.
    o.append(f'<line x1="{w/3}" y1="4" x2="{w/3}" y2="{h-4}" stroke="#8a7a5a" stroke-width="1" opacity="0.35"/>'
             f'<line x1="{2*w/3}" y1="4" x2="{2*w/3}" y2="{h-4}" stroke="#8a7a5a" stroke-width="1" opacity="0.35"/>')
    shake = 0.0 if last else min(max(level - 6, 0) * 1.2, 8)
    x = w - 60
    step = min(64, (w - 120) / max(len(columns), 1))
    for i, col in enumerate(columns):
        tilt = r.uniform(-shake, shake) * 0.6
        colour = ink if level < 9 or i % 2 == 0 or last else c.BLOOD
        o.append(f'<g transform="rotate({tilt:.1f} {x} {h/2})" filter="url(#bleed)">'
                 + c.vtext(x, 60 + r.uniform(0, shake * 3) + size, col, size, c.BRUSH_HAND, colour)
                 + '</g>')
        x -= step
    o.append(c.vtext(50, h - 40 - len(signature) * 24, signature, 22, c.BRUSH_HAND,
                     c.RED if not last else ink))
    if level >= 8 and not last:
        for k in range(level - 7):
            cx, cy = r.uniform(40, w - 40), r.uniform(40, h - 40)
            o.append(f'<path d="{c.smooth_path(c.circle_pts(cx, cy, r.uniform(6, 14), 9, 4, r), True)}" '
                     f'fill="{c.BLOOD}" opacity="0.7" filter="url(#rough)"/>')
    if level >= 11 and not last:
        o.append(f'<path d="M{w-20},{h-10} C{w-60},{h-80} {w-30},{h-140} {w-90},{h-200}" stroke="#2a1a10" '
                 f'stroke-width="2" fill="none" opacity="0.5"/>')
    return c.svg(w, h, "".join(o), defs)


def letter(level):
    def draw(w, h):
        return sheet(LETTERS[level], w, h, level, f"l{level}")
    return draw


def last_letter(w, h):
    return sheet(LAST, w, h, 1, "ll", last=True)


def folded(w, h, glow=False):
    """A folded letter lying on the tatami, sealed with a red mark."""
    fw, fh = w * 0.78, h * 0.62
    x0, y0 = (w - fw) / 2, (h - fh) / 2
    o = []
    if glow:
        o.append(f'<ellipse cx="{w/2}" cy="{h/2}" rx="{w*0.48}" ry="{h*0.46}" fill="#fff4d0" '
                 f'opacity="0.5" filter="url(#soft)"/>')
    o.append(f'<g transform="rotate(-6 {w/2} {h/2})">'
             f'<rect x="{x0+3}" y="{y0+5}" width="{fw}" height="{fh}" fill="#000" opacity="0.4"/>'
             f'<rect x="{x0}" y="{y0}" width="{fw}" height="{fh}" fill="#ece3cb" stroke="#8a7a5a" '
             f'stroke-width="1"/>'
             f'<path d="M{x0},{y0} L{w/2},{y0 + fh*0.55} L{x0+fw},{y0}" fill="none" stroke="#a89a78" '
             f'stroke-width="1"/>'
             f'<circle cx="{w/2}" cy="{y0 + fh*0.55}" r="{fh*0.12}" fill="{c.RED}"/>'
             + c.text(w / 2, y0 + fh * 0.55 + fh * 0.07, "ヨ", fh * 0.18, c.BRUSH, c.PAPER)
             + '</g>')
    return c.svg(w, h, "".join(o))


def pictures():
    out = {f"letter{n}.png": letter(n) for n in LETTERS}
    out["letter.png"] = lambda w, h: folded(w, h)
    out["ending3image1.png"] = lambda w, h: folded(w, h, glow=True)
    out["ending3image2.png"] = last_letter
    return out
