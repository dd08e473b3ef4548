"""The aged gofun of the doll's face: a fine crazing over the whole face, and the cracks of the
later levels, which open along that crazing instead of being drawn over a clean face.

The crazing is a jittered honeycomb in the head's own frame (face centre at 0, 0), so it is the
same network at every size and level; a crack is a walk along its edges from one point towards
another, so it always follows lines that were already there at level 1.
"""

import math

from . import common as c

CELL = 3.6  # the size of a crazing cell, in head units
SEED = 1907


def _lattice():
    """The honeycomb's vertices (jittered) and, for each, its neighbours."""
    r = c.rng(SEED)
    s = CELL
    dx, dy = s * math.sqrt(3), s * 1.5
    points = {}
    for row in range(-int(64 / dy), int(64 / dy) + 1):
        for col in range(-int(56 / dx), int(56 / dx) + 1):
            x = col * dx + (dx / 2 if row % 2 else 0)
            y = row * dy
            # Two vertices per cell of the brick layout make a honeycomb.
            j = s * 0.32
            points[(row, col, 0)] = (x + r.uniform(-j, j), y - s / 2 + r.uniform(-j, j))
            points[(row, col, 1)] = (x + r.uniform(-j, j), y + s / 2 + r.uniform(-j, j))
    edges = set()
    for (row, col, k) in points:
        if k == 0:
            edges.add(((row, col, 0), (row, col, 1)))
            # The top vertex meets the two bottom vertices of the row above.
            shift = 1 if row % 2 else 0
            for ncol in (col - 1 + shift, col + shift):
                n = (row - 1, ncol, 1)
                if n in points:
                    edges.add(((row, col, 0), n))
    neighbours = {k: [] for k in points}
    for a, b in edges:
        neighbours[a].append(b)
        neighbours[b].append(a)
    return points, sorted(edges), neighbours


POINTS, EDGES, NEIGHBOURS = _lattice()


def _inside_face(x, y):
    # The face is about 96 x 112; a little beyond its outline is clipped away anyway.
    return (x / 50) ** 2 + (y / 58) ** 2 < 1.05


def crazing(p, opacity=1.0):
    """The hairline network, with grime settled into it: a soft brown under each line and the
    line itself, thin and not everywhere (crazing is patchy)."""
    r = c.rng(SEED + 1)
    dirt, lines = [], []
    for a, b in EDGES:
        (x0, y0), (x1, y1) = POINTS[a], POINTS[b]
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        if not _inside_face(mx, my):
            continue
        # Crazing comes in patches: a slow field over the face says how crazed each part is,
        # more towards the edges and the brow, where the gofun dried first.
        edge = min(1.0, math.hypot(mx / 50, my / 58))
        patch = 0.5 + 0.25 * math.sin(mx * 0.11 + 1.3) * math.cos(my * 0.09 - 0.4) \
            + 0.25 * math.sin((mx + my) * 0.05 + 2.0)
        density = min(1.0, 0.15 + 0.55 * patch + 0.45 * edge)
        if r.random() > density:
            continue
        # Each edge bends a little at its middle, so the cells are not ruled.
        bx, by = mx + r.uniform(-0.5, 0.5), my + r.uniform(-0.5, 0.5)
        d = f"M{x0:.2f},{y0:.2f} Q{bx:.2f},{by:.2f} {x1:.2f},{y1:.2f}"
        alpha = (0.15 + 0.4 * edge) * density * r.uniform(0.5, 1.0) * opacity
        lines.append(f'<path d="{d}" stroke-opacity="{alpha:.2f}"/>')
        if r.random() < 0.5:
            dirt.append(f'<path d="{d}"/>')
    return (f'<g stroke="#5b4a34" stroke-width="0.9" fill="none" opacity="{0.14 * opacity:.2f}" '
            f'filter="url(#{p}soft1)">{"".join(dirt)}</g>'
            f'<g stroke="#3b2c20" stroke-width="0.2" fill="none" stroke-linecap="round">'
            f'{"".join(lines)}</g>')


def _nearest(x, y):
    return min(POINTS, key=lambda k: (POINTS[k][0] - x) ** 2 + (POINTS[k][1] - y) ** 2)


def crack_path(start, end, seed):
    """The points of a crack from `start` towards `end`, along the crazing's edges."""
    r = c.rng(seed)
    at, goal = _nearest(*start), POINTS[_nearest(*end)]
    pts, seen = [POINTS[at]], {at}
    for _ in range(60):
        if POINTS[at] == goal:
            break
        options = [n for n in NEIGHBOURS[at] if n not in seen]
        if not options:
            break

        def cost(n):
            x, y = POINTS[n]
            return math.hypot(x - goal[0], y - goal[1]) + r.uniform(0, 2.5)
        at = min(options, key=cost)
        seen.add(at)
        pts.append(POINTS[at])
    return pts


def crack(p, start, end, seed, width=1.3):
    """A crack opened along the crazing: dark, with the lit lip of its lower edge, and fine
    branches into the crazing beside it."""
    walked = crack_path(start, end, seed)
    # Through every other vertex of the walk: the honeycomb's zigzag straightens into the
    # uneven line of a real crack, still on the crazing's corners.
    pts = walked[::2] + ([walked[-1]] if len(walked) % 2 == 0 else [])
    d = c.path_points(pts, close=False)
    out = [f'<path d="{d}" stroke="#3a2a1e" stroke-width="{width * 2.2:.2f}" fill="none" '
           f'opacity="0.25" filter="url(#{p}soft1)"/>',
           f'<path d="{d}" stroke="#1c110b" stroke-width="{width:.2f}" fill="none" '
           f'stroke-linejoin="round" stroke-linecap="round"/>',
           f'<path d="{d}" stroke="#f4efe4" stroke-width="{width * 0.3:.2f}" fill="none" '
           f'transform="translate(0.5,0.6)" opacity="0.4" stroke-linejoin="round"/>']
    r = c.rng(seed + 5)
    keys = [_nearest(x, y) for x, y in walked]
    for k in keys[1:-1:2]:
        for n in NEIGHBOURS[k]:
            if n in keys or r.random() < 0.4:
                continue
            (x0, y0), (x1, y1) = POINTS[k], POINTS[n]
            out.append(f'<path d="M{x0:.2f},{y0:.2f} L{x1:.2f},{y1:.2f}" stroke="#1c110b" '
                       f'stroke-width="{width * 0.45:.2f}" fill="none" stroke-linecap="round"/>')
    return "".join(out)


def seep(p, track, colour, reach=3.2):
    """What runs down the face soaks into the crazing lines near its track."""
    out = []
    for a, b in EDGES:
        (x0, y0), (x1, y1) = POINTS[a], POINTS[b]
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        near = min(math.hypot(mx - x, my - y) for x, y in _along(track))
        if near < reach:
            out.append(f'<path d="M{x0:.2f},{y0:.2f} L{x1:.2f},{y1:.2f}" '
                       f'stroke-opacity="{0.8 * (1 - near / reach):.2f}"/>')
    return (f'<g stroke="{colour}" stroke-width="0.45" fill="none" stroke-linecap="round" '
            f'clip-path="url(#{p}faceclip)">{"".join(out)}</g>')


def _along(track, step=1.0):
    """Points every `step` along a polyline."""
    out = []
    for (x0, y0), (x1, y1) in zip(track, track[1:]):
        n = max(1, int(math.hypot(x1 - x0, y1 - y0) / step))
        out += [(x0 + (x1 - x0) * k / n, y0 + (y1 - y0) * k / n) for k in range(n)]
    return out + [track[-1]]
