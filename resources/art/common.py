"""Shared drawing vocabulary: palette, SVG document helpers, paper grain, ink text."""

import math
import random

# Palette: ink and indigo for the dark, paper and tatami for the lit room, one dull red.
INK = "#0b0a0f"
INDIGO = "#161a2e"
INDIGO_DEEP = "#0c0e1a"
PAPER = "#e9dfc6"
PAPER_SHADE = "#c9b994"
TATAMI = "#8f8a55"
TATAMI_DARK = "#5e5a34"
WOOD = "#4a3222"
WOOD_DARK = "#2a1c14"
WOOD_LIGHT = "#6e4b31"
RED = "#9e2b25"
RED_DARK = "#5e1714"
BONE = "#efe8dc"
BLOOD = "#6d0f0c"

MINCHO = "IPAPMincho"
MINCHO_BOLD = "Noto Serif CJK JP"
BRUSH = "KouzanBrushFont"
BRUSH_HAND = "KouzanBrushFontGyousyo"

# Full-screen pictures are 640 x 1400 with what matters in the central 640 x 960.
FULL_W, FULL_H = 640, 1400
SAFE_TOP = (FULL_H - 960) // 2


def wy(y):
    """Picture y of a window y (bottom-up, 960 high) in a full-screen picture."""
    return SAFE_TOP + 960 - y


def svg(w, h, body, defs=""):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" '
        f'xmlns:xlink="http://www.w3.org/1999/xlink" width="{w}" height="{h}" '
        f'viewBox="0 0 {w} {h}"><defs>{defs}{FILTERS}</defs>{body}</svg>'
    )


# Filters every picture may use: paper grain, soft blur, rough ink edge.
FILTERS = """
<filter id="grain" x="0" y="0" width="100%" height="100%">
 <feTurbulence type="fractalNoise" baseFrequency="0.8" numOctaves="2" seed="7"/>
 <feColorMatrix type="matrix" values="0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0 0 0 -1.4 1.0"/>
 <feComposite in2="SourceGraphic" operator="in"/>
</filter>
<filter id="fibre" x="0" y="0" width="100%" height="100%">
 <feTurbulence type="fractalNoise" baseFrequency="0.02 0.3" numOctaves="3" seed="11"/>
 <feColorMatrix type="matrix" values="0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0 0 0 -1.6 1.1"/>
 <feComposite in2="SourceGraphic" operator="in"/>
</filter>
<filter id="soft" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="6"/></filter>
<filter id="soft2" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="2"/></filter>
<filter id="blur20" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="20"/></filter>
<filter id="rough" x="-5%" y="-5%" width="110%" height="110%">
 <feTurbulence type="fractalNoise" baseFrequency="0.06" numOctaves="2" seed="3" result="n"/>
 <feDisplacementMap in="SourceGraphic" in2="n" scale="5" xChannelSelector="R" yChannelSelector="G"/>
</filter>
<filter id="bleed" x="-5%" y="-5%" width="110%" height="110%">
 <feTurbulence type="fractalNoise" baseFrequency="0.5" numOctaves="2" seed="5" result="n"/>
 <feDisplacementMap in="SourceGraphic" in2="n" scale="2.5" xChannelSelector="R" yChannelSelector="G" result="d"/>
 <feGaussianBlur in="d" stdDeviation="0.4"/>
</filter>
"""


def grain(w, h, opacity=0.25, fibre=False):
    """A paper-grain layer over the whole picture."""
    f = "fibre" if fibre else "grain"
    return f'<rect width="{w}" height="{h}" fill="#000" filter="url(#{f})" opacity="{opacity}"/>'


def linear(ident, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(
        f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops
    )
    return (
        f'<linearGradient id="{ident}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>'
    )


def radial(ident, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    s = "".join(
        f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops
    )
    f = ""
    if fx is not None:
        f = f' fx="{fx}" fy="{fy}"'
    return f'<radialGradient id="{ident}" cx="{cx}" cy="{cy}" r="{r}"{f}>{s}</radialGradient>'


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def text(x, y, s, size, family=MINCHO, fill=INK, anchor="middle", weight="normal",
         extra=""):
    return (
        f'<text x="{x}" y="{y}" font-family="{family}" font-size="{size}" fill="{fill}" '
        f'text-anchor="{anchor}" font-weight="{weight}" {extra}>{esc(s)}</text>'
    )


def vtext(x, y, s, size, family=BRUSH_HAND, fill=INK, gap=1.08, extra=""):
    """Text set vertically, top to bottom, one glyph under the other (as handwriting)."""
    out = []
    yy = y
    for ch in s:
        if ch == "\u3000" or ch == " ":
            yy += size * 0.6
            continue
        dx = 0
        if ch in "、。":
            dx = size * 0.55
            out.append(text(x + dx, yy - size * 0.45, ch, size, family, fill, extra=extra))
            yy += size * 0.6
            continue
        if ch in "ゃゅょっャュョッぁぃぅぇぉ":
            out.append(text(x + size * 0.12, yy, ch, size, family, fill, extra=extra))
        elif ch == "ー":
            out.append(
                f'<line x1="{x}" y1="{yy - size*0.8}" x2="{x}" y2="{yy - size*0.1}" '
                f'stroke="{fill}" stroke-width="{size*0.09}" stroke-linecap="round"/>'
            )
        else:
            out.append(text(x, yy, ch, size, family, fill, extra=extra))
        yy += size * gap
    return "".join(out)


def rng(seed):
    return random.Random(seed)


def path_points(points, close=True):
    d = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return d + (" Z" if close else "")


def smooth_path(points, close=False):
    """Catmull-Rom through the points, as cubic Béziers."""
    if len(points) < 2:
        return ""
    pts = list(points)
    if close:
        pts = [pts[-1]] + pts + [pts[0], pts[1]]
    else:
        pts = [pts[0]] + pts + [pts[-1]]
    d = f"M{pts[1][0]:.1f},{pts[1][1]:.1f}"
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{c1[0]:.1f},{c1[1]:.1f} {c2[0]:.1f},{c2[1]:.1f} {p2[0]:.1f},{p2[1]:.1f}"
    if close:
        d += " Z"
    return d


def tapered_strand(points, root, tip=0.0, samples=24, rise=0.0):
    """A closed path for one strand of hair along the points (a Catmull-Rom curve), `root`
    wide at its first point narrowing to `tip` at its last: hair, not a ruled bar, at any
    enlargement. With `rise` the strand also starts fine and swells to `root` over that share
    of its length."""
    pts = [points[0]] + list(points) + [points[-1]]
    curve = []
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        n = max(2, samples // (len(points) - 1))
        for k in range(n):
            t = k / n
            t2, t3 = t * t, t * t * t
            curve.append(tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t
                                      + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                      + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3)
                               for j in (0, 1)))
    curve.append(tuple(points[-1]))
    left, right = [], []
    m = len(curve)
    for i, (x, y) in enumerate(curve):
        a = curve[max(i - 1, 0)]
        b = curve[min(i + 1, m - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1.0
        u = i / (m - 1)
        half = (root + (tip - root) * u ** 0.8) / 2
        if rise:
            half *= max(0.12, min(1.0, u / rise) ** 0.8)
        nx, ny = -dy / ln * half, dx / ln * half
        left.append((x + nx, y + ny))
        right.append((x - nx, y - ny))
    ring = left + right[::-1]
    return "M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in ring) + " Z"


def fade_frame(w, h, inset=5, ident="inside"):
    """The defs of a mask that fades a picture out over the `inset` pixels inside its edge, so
    that nothing drawn near the edge is cut off by it: use mask="url(#inside)"."""
    soft = inset / 2.4
    return (f'<filter id="{ident}blur" x="-50%" y="-50%" width="200%" height="200%">'
            f'<feGaussianBlur stdDeviation="{soft:.2f}"/></filter>'
            f'<mask id="{ident}" maskUnits="userSpaceOnUse" x="0" y="0" width="{w}" height="{h}">'
            f'<rect x="{inset}" y="{inset}" width="{w - 2 * inset}" height="{h - 2 * inset}" '
            f'fill="#fff" filter="url(#{ident}blur)"/></mask>')


def washi(w, h, ident="washi", tint=PAPER, edge=PAPER_SHADE, r=6):
    """A sheet of washi: warm paper, darker deckled edges, fibres."""
    defs = radial(ident, [(0, tint, 1), (0.75, tint, 1), (1, edge, 1)], r=0.75)
    body = (
        f'<rect x="2" y="2" width="{w-4}" height="{h-4}" rx="{r}" fill="url(#{ident})" filter="url(#rough)"/>'
        f'<rect x="2" y="2" width="{w-4}" height="{h-4}" rx="{r}" fill="#6b5a3a" filter="url(#grain)" opacity="0.22"/>'
        f'<rect x="2" y="2" width="{w-4}" height="{h-4}" rx="{r}" fill="#6b5a3a" filter="url(#fibre)" opacity="0.08"/>'
    )
    return defs, body


def stamp_seal(cx, cy, size, label="封", fill=RED):
    """A square vermilion seal with a character cut out of it."""
    s = size
    return (
        f'<g filter="url(#rough)"><rect x="{cx-s/2}" y="{cy-s/2}" width="{s}" height="{s}" rx="{s*0.08}" '
        f'fill="{fill}"/>'
        f'<rect x="{cx-s/2+s*0.08}" y="{cy-s/2+s*0.08}" width="{s*0.84}" height="{s*0.84}" fill="none" '
        f'stroke="{PAPER}" stroke-width="{s*0.04}"/>'
        + text(cx, cy + s * 0.25, label, s * 0.62, BRUSH, PAPER)
        + "</g>"
    )


def circle_pts(cx, cy, r, n, jitter=0.0, rnd=None, start=0.0):
    rnd = rnd or random.Random(1)
    return [
        (
            cx + (r + rnd.uniform(-jitter, jitter)) * math.cos(start + 2 * math.pi * i / n),
            cy + (r + rnd.uniform(-jitter, jitter)) * math.sin(start + 2 * math.pi * i / n),
        )
        for i in range(n)
    ]


def embed(source, x, y, w, h, view=None, prefix="e", extra=""):
    """Places another picture's SVG inside this one (optionally a crop of it), with its ids
    renamed so that two embedded pictures never share a gradient by accident."""
    import re

    body = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', source)
    body = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", body)
    body = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{prefix}{m.group(1)}"', body)
    m = re.match(r"<svg[^>]*>", body)
    inner = body[m.end():]
    vb = re.search(r'viewBox="([^"]+)"', m.group(0)).group(1)
    if view:
        vb = " ".join(str(v) for v in view)
    fit = "" if "preserveAspectRatio" in extra else 'preserveAspectRatio="xMidYMid slice"'
    return f'<svg x="{x}" y="{y}" width="{w}" height="{h}" viewBox="{vb}" {fit} {extra}>{inner}'
