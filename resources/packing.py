"""How each drawn picture is stored: as small as it can be while it still looks like the picture
as drawn (similarity.py, at least FLOOR). Opaque full-screen pictures (the rooms, the doll
close-ups, the endings) become lossy WebP at the lowest quality that holds: their fine grain
costs JPEG about half as much again for the same likeness. The rest become PNG with a palette of
the fewest colours that hold, or stay truecolour PNG where no palette does. The file keeps the
name the game loads it by: SDL_image and the engine tell WebP from PNG by the file's first
bytes, not by its name."""

import io

import numpy as np
from PIL import Image

from similarity import picture_ssim

# Every stored picture is at least this alike to its drawing (the resource tests measure it).
FLOOR = 0.985
# What the search asks for: a hair above the floor, so that the tests' own reckoning, which
# adds up in another order, cannot come out below it. (Both decoders are exact: libwebp and
# libpng give the same pixels everywhere, in the browser too.)
AIM = 0.9855

# Tried in this order, the first that holds is kept. WebP's likeness does not always grow with
# its quality (at 96 and 97 a grainy room can look less like itself than at 95), so qualities
# are tried one after another from the bottom, not by halving.
WEBP_QUALITIES = [50, 60, 70, 75, 80] + list(range(82, 101))
PALETTE_SIZES = [4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 128, 192, 256]
# Full-screen pictures are drawn 640 wide and at least as tall as a 2:3 window.
FULL_SCREEN_WIDTH = 640
FULL_SCREEN_MIN_HEIGHT = 960


def _decode(data):
    with Image.open(io.BytesIO(data)) as im:
        return np.asarray(im.convert("RGBA"))


# The encoder's efforts, tried in turn: 6 (its slowest) is the smallest, but on a few grainy
# rooms it never reaches the likeness at any quality, where 4 does.
WEBP_METHODS = [6, 4]


def _webp(rgb, quality, method):
    out = io.BytesIO()
    rgb.save(out, "WEBP", quality=quality, method=method)
    return out.getvalue()


def _palette_png(rgba, colours):
    out = io.BytesIO()
    rgba.quantize(colours, method=Image.Quantize.LIBIMAGEQUANT).save(out, "PNG", optimize=True)
    return out.getvalue()


def _first_that_holds(options, encode, pixels):
    """(option, bytes, likeness) of the first of `options` whose picture holds AIM; None when
    none does."""
    for option in options:
        data = encode(option)
        score = picture_ssim(pixels, _decode(data))
        if score >= AIM:
            return option, data, score
    return None


def _fewest_colours_that_hold(pixels, rgba):
    """As _first_that_holds over PALETTE_SIZES, found by halving: more colours never look less
    like the picture."""
    found = None
    low, high = 0, len(PALETTE_SIZES) - 1
    while low <= high:
        middle = (low + high) // 2
        data = _palette_png(rgba, PALETTE_SIZES[middle])
        score = picture_ssim(pixels, _decode(data))
        if score >= AIM:
            found = (PALETTE_SIZES[middle], data, score)
            high = middle - 1
        else:
            low = middle + 1
    return found


def pack(drawn_png):
    """The bytes to store for a picture drawn as `drawn_png` (PNG bytes), and a short word on
    how: ("webp m6 q87 ssim 0.9871", ...)."""
    with Image.open(io.BytesIO(drawn_png)) as im:
        rgba = im.convert("RGBA")
    pixels = np.asarray(rgba)
    lossless = io.BytesIO()
    rgba.save(lossless, "PNG", optimize=True)
    choices = [(min(drawn_png, lossless.getvalue(), key=len), "png")]

    width, height = rgba.size
    opaque = bool((pixels[..., 3] == 255).all())
    if opaque and width == FULL_SCREEN_WIDTH and height >= FULL_SCREEN_MIN_HEIGHT:
        rgb = rgba.convert("RGB")
        for method in WEBP_METHODS:
            found = _first_that_holds(WEBP_QUALITIES, lambda q: _webp(rgb, q, method), pixels)
            if found:
                choices.append((found[1], f"webp m{method} q{found[0]} ssim {found[2]:.4f}"))
                break
    else:
        found = _fewest_colours_that_hold(pixels, rgba)
        if found:
            choices.append((found[1], f"png {found[0]} colours ssim {found[2]:.4f}"))
    return min(choices, key=lambda c: len(c[0]))
