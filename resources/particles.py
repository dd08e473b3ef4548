"""The nine particle systems, in the classic particle-designer .plist format, and their
textures. Each system is a base of sensible defaults with the few values that give it its
character; the textures are small SVG drawings rendered like every other picture."""

import base64
import gzip
import subprocess

BASE = {
    "emitterType": 0, "maxParticles": 60, "duration": -1.0,
    "particleLifespan": 1.0, "particleLifespanVariance": 0.3,
    "angle": 90.0, "angleVariance": 20.0, "speed": 60.0, "speedVariance": 20.0,
    "sourcePositionx": 0.0, "sourcePositiony": 0.0,
    "sourcePositionVariancex": 10.0, "sourcePositionVariancey": 10.0,
    "gravityx": 0.0, "gravityy": 0.0,
    "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
    "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
    "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "minRadiusVariance": 0.0,
    "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
    "startParticleSize": 24.0, "startParticleSizeVariance": 6.0,
    "finishParticleSize": 8.0, "finishParticleSizeVariance": 2.0,
    "rotationStart": 0.0, "rotationStartVariance": 0.0,
    "rotationEnd": 0.0, "rotationEndVariance": 0.0,
    "startColorRed": 1.0, "startColorGreen": 1.0, "startColorBlue": 1.0,
    "startColorAlpha": 1.0,
    "startColorVarianceRed": 0.0, "startColorVarianceGreen": 0.0,
    "startColorVarianceBlue": 0.0, "startColorVarianceAlpha": 0.0,
    "finishColorRed": 1.0, "finishColorGreen": 1.0, "finishColorBlue": 1.0,
    "finishColorAlpha": 0.0,
    "finishColorVarianceRed": 0.0, "finishColorVarianceGreen": 0.0,
    "finishColorVarianceBlue": 0.0, "finishColorVarianceAlpha": 0.0,
    "blendFuncSource": 770, "blendFuncDestination": 1,
    "yCoordFlipped": 1, "positionType": 0,
    "textureFileName": "",
}


def rgb(prefix, r, g, b, a):
    return {f"{prefix}Red": r, f"{prefix}Green": g, f"{prefix}Blue": b, f"{prefix}Alpha": a}


SYSTEMS = {
    # Warm motes rising from the doll as the prayer is heard.
    "prayeffect.plist": dict(
        textureFileName="pt_prayer.png", maxParticles=80, duration=2.5,
        particleLifespan=1.8, angle=90.0, angleVariance=25.0, speed=70.0,
        sourcePositionVariancex=90.0, sourcePositionVariancey=30.0, gravityy=20.0,
        startParticleSize=28.0, finishParticleSize=6.0,
        **rgb("startColor", 1.0, 0.86, 0.55, 0.9), **rgb("finishColor", 1.0, 0.6, 0.3, 0.0)),
    # The restless doll: the motes come out cold and red, and sink.
    "prayeffect2.plist": dict(
        textureFileName="pt_prayer2.png", maxParticles=80, duration=2.5,
        particleLifespan=1.8, angle=90.0, angleVariance=60.0, speed=50.0,
        sourcePositionVariancex=90.0, sourcePositionVariancey=30.0, gravityy=-25.0,
        startParticleSize=26.0, finishParticleSize=10.0,
        **rgb("startColor", 0.85, 0.25, 0.2, 0.9), **rgb("finishColor", 0.3, 0.05, 0.1, 0.0),
        **rgb("startColorVariance", 0.1, 0.05, 0.05, 0.1)),
    # Cut strands falling from the scissors.
    "particleHairTexture.plist": dict(
        textureFileName="pt_hair.png", maxParticles=40, duration=-1.0,
        particleLifespan=1.2, angle=270.0, angleVariance=40.0, speed=40.0,
        gravityy=-220.0, sourcePositionVariancex=12.0, sourcePositionVariancey=12.0,
        startParticleSize=30.0, finishParticleSize=26.0, rotationStartVariance=180.0,
        rotationEnd=90.0, rotationEndVariance=180.0, blendFuncDestination=771,
        **rgb("startColor", 0.05, 0.05, 0.06, 1.0), **rgb("finishColor", 0.05, 0.05, 0.06, 0.0)),
    # Burnt scraps of a paper charm rising from the doll, their edges still glowing, tumbling
    # and wavering as they go up, dimming to ash (drawn over the room, not added to it).
    "lvupeffect.plist": dict(
        textureFileName="pt_levelup.png", maxParticles=90, duration=5.0,
        particleLifespan=2.2, angle=90.0, angleVariance=22.0, speed=36.0, speedVariance=16.0,
        sourcePositionVariancex=115.0, sourcePositionVariancey=70.0, gravityy=24.0,
        tangentialAccelVariance=26.0, rotationStartVariance=180.0, rotationEnd=0.0,
        rotationEndVariance=300.0, startParticleSize=19.0, startParticleSizeVariance=10.0,
        finishParticleSize=10.0, finishParticleSizeVariance=5.0, blendFuncDestination=771,
        **rgb("startColor", 0.9, 0.82, 0.74, 0.95), **rgb("finishColor", 0.4, 0.37, 0.37, 0.0),
        **rgb("startColorVariance", 0.12, 0.12, 0.12, 0.05)),
    # A slow smoke around each black creature.
    "blackcreaturepart1a.plist": dict(
        textureFileName="pt_aura.png", maxParticles=14, duration=-1.0,
        particleLifespan=1.4, angle=90.0, angleVariance=180.0, speed=8.0,
        sourcePositionVariancex=14.0, sourcePositionVariancey=8.0,
        startParticleSize=36.0, finishParticleSize=52.0, blendFuncDestination=771,
        **rgb("startColor", 0.05, 0.04, 0.08, 0.55), **rgb("finishColor", 0.0, 0.0, 0.0, 0.0)),
    # The creature bursts into ink when touched.
    "blackCreature1.plist": dict(
        textureFileName="pt_burst.png", maxParticles=50, duration=0.25,
        particleLifespan=0.9, angle=0.0, angleVariance=180.0, speed=130.0,
        speedVariance=50.0, gravityy=-60.0, startParticleSize=20.0, finishParticleSize=4.0,
        blendFuncDestination=771,
        **rgb("startColor", 0.1, 0.05, 0.12, 1.0), **rgb("finishColor", 0.4, 0.1, 0.1, 0.0)),
    # The 日陰者 trail a dark haze, dull red at its heart, that smears them into the room.
    "blackcreturezero.plist": dict(
        textureFileName="pt_aura_special.png", maxParticles=18, duration=-1.0,
        particleLifespan=1.6, angle=90.0, angleVariance=180.0, speed=10.0,
        sourcePositionVariancex=14.0, sourcePositionVariancey=12.0,
        startParticleSize=34.0, finishParticleSize=56.0, blendFuncDestination=771,
        **rgb("startColor", 0.2, 0.03, 0.04, 0.5), **rgb("finishColor", 0.02, 0.0, 0.01, 0.0)),
    # A ripple where a cursed thing is touched; its texture travels inside the file.
    "cursemission2.plist": dict(
        textureFileName="pt_ripple.png", emitterType=1, maxParticles=30, duration=0.4,
        particleLifespan=0.7, angle=0.0, angleVariance=360.0, maxRadius=0.0,
        minRadius=70.0, rotatePerSecond=40.0, startParticleSize=18.0, finishParticleSize=6.0,
        **rgb("startColor", 0.9, 0.85, 1.0, 0.9), **rgb("finishColor", 0.6, 0.2, 0.3, 0.0)),
    # Morning light: large soft motes drifting up over the whole room.
    "ending3particle.plist": dict(
        textureFileName="pt_light.png", maxParticles=60, duration=-1.0,
        particleLifespan=4.0, particleLifespanVariance=1.0, angle=90.0, angleVariance=15.0,
        speed=40.0, sourcePositionVariancex=320.0, sourcePositionVariancey=400.0,
        startParticleSize=60.0, startParticleSizeVariance=30.0, finishParticleSize=20.0,
        **rgb("startColor", 1.0, 0.97, 0.85, 0.7), **rgb("finishColor", 1.0, 0.9, 0.7, 0.0)),
}

EMBEDDED = {"cursemission2.plist"}


def _dot(colour, core, halo):
    def draw(w, h):
        return (
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}">'
            f'<defs><radialGradient id="g"><stop offset="0" stop-color="{core}"/>'
            f'<stop offset="0.35" stop-color="{colour}" stop-opacity="{halo}"/>'
            f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient></defs>'
            f'<rect width="{w}" height="{h}" fill="url(#g)"/></svg>'
        )
    return draw


def _strand(w, h):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}">'
        f'<path d="M4,28 C10,18 18,16 28,4" stroke="#fff" stroke-width="1.6" fill="none" '
        f'stroke-linecap="round"/><path d="M8,30 C14,22 22,14 26,8" stroke="#fff" '
        f'stroke-width="1.0" fill="none" opacity="0.7" stroke-linecap="round"/></svg>'
    )


def _smoke(w, h):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}"><defs>'
        f'<filter id="f"><feTurbulence type="fractalNoise" baseFrequency="0.15" numOctaves="2" '
        f'seed="4"/><feColorMatrix type="matrix" values="0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 '
        f'0 0 0 1.5 -0.3"/><feComposite in2="SourceGraphic" operator="in"/></filter>'
        f'<radialGradient id="g"><stop offset="0" stop-color="#fff"/>'
        f'<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient></defs>'
        f'<circle cx="{w/2}" cy="{h/2}" r="{w/2}" fill="url(#g)" filter="url(#f)"/></svg>'
    )


def _ember(w, h):
    """A scrap of burnt paper: a torn, curling flake gone black, its edge glowing orange with a
    hot line along the side still burning, a last fleck of the charm's red ink on it."""
    k = w / 32
    flake = ("M4,17 L7,12 L10,13 L13,8 L17,9 L21,5 L25,7 L28,12 L25,14 L27,18 L23,20 L20,19 "
             "L17,23 L13,22 L10,26 L8,22 Z")
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}"><defs>'
        f'<filter id="glow" x="-40%" y="-40%" width="180%" height="180%">'
        f'<feGaussianBlur stdDeviation="1.6"/></filter>'
        f'<linearGradient id="char" x1="0" y1="0" x2="1" y2="1">'
        f'<stop offset="0" stop-color="#2a1d17"/><stop offset="0.6" stop-color="#120c0a"/>'
        f'<stop offset="1" stop-color="#3a2418"/></linearGradient></defs>'
        f'<g transform="scale({k})">'
        f'<path d="{flake}" fill="none" stroke="#ff8a30" stroke-width="3" opacity="0.55" '
        f'filter="url(#glow)"/>'
        f'<path d="{flake}" fill="url(#char)" stroke="#d2581e" stroke-width="1.1" '
        f'stroke-linejoin="round"/>'
        # What is left of the charm's paper, browned, with a stroke of its red ink.
        f'<path d="M14,12 L18,11 L21,9 L23,12 L21,15 L17,17 L14,16 Z" fill="#8a7355" opacity="0.9"/>'
        f'<path d="M16,14 l4,-2.5" stroke="#8a1f16" stroke-width="1.3" stroke-linecap="round"/>'
        f'<path d="M21,5 L25,7 L28,12 L25,14" fill="none" stroke="#ffd9a0" stroke-width="0.9" '
        f'stroke-linejoin="round"/>'
        f'</g></svg>'
    )


def _ring(w, h):
    c = w / 2
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}">'
        f'<circle cx="{c}" cy="{c}" r="{c-3}" fill="none" stroke="#fff" stroke-width="2.5" '
        f'opacity="0.9"/><circle cx="{c}" cy="{c}" r="{c-7}" fill="none" stroke="#fff" '
        f'stroke-width="1" opacity="0.5"/></svg>'
    )


TEXTURES = {
    "pt_prayer.png": _dot("#fff", "#fff", 0.8),
    "pt_prayer2.png": _dot("#fff", "#fff", 0.5),
    "pt_hair.png": _strand,
    "pt_levelup.png": _ember,
    "pt_aura.png": _smoke,
    "pt_burst.png": _dot("#fff", "#fff", 0.9),
    "pt_aura_special.png": _smoke,
    "pt_light.png": _dot("#fff", "#fff", 0.4),
}

# Embedded textures are drawn here and rendered when the file is written.
EMBEDDED_TEXTURES = {"pt_ripple.png": (_ring, 32, 32)}


def _value(v):
    if isinstance(v, bool):
        return "<true/>" if v else "<false/>"
    if isinstance(v, int):
        return f"<integer>{v}</integer>"
    if isinstance(v, float):
        return f"<real>{v:g}</real>"
    return f"<string>{v}</string>"


def _plist(values):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>"]
    for k in sorted(values):
        lines.append(f"\t<key>{k}</key>")
        lines.append(f"\t{_value(values[k])}")
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def _embedded_png(tex):
    draw, w, h = EMBEDDED_TEXTURES[tex]
    r = subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-f", "png"],
                       input=draw(w, h).encode(), capture_output=True)
    if r.returncode != 0:
        raise RuntimeError(f"rsvg-convert: {r.stderr.decode().strip()}")
    return r.stdout


def _maker(name):
    def make():
        values = dict(BASE)
        values.update(SYSTEMS[name])
        if name in EMBEDDED:
            png = _embedded_png(values["textureFileName"])
            values["textureImageData"] = base64.b64encode(
                gzip.compress(png, mtime=0)).decode("ascii")
        return _plist(values)
    return make


def catalogue():
    """{plist name: () -> text}, {texture name: (w, h) -> svg}"""
    return {n: _maker(n) for n in SYSTEMS}, dict(TEXTURES)
