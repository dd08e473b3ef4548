"""Every picture the game loads, gathered from the drawing modules: {name: (w, h) -> SVG}."""

from . import albums, doll, letters, missions, room, screens, shadows, ui

MODULES = [albums, doll, letters, missions, room, screens, shadows, ui]


def pictures():
    out = {}
    for m in MODULES:
        for name, draw in m.pictures().items():
            if name in out:
                raise ValueError(f"{name} is drawn twice")
            out[name] = draw
    return out
