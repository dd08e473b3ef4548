"""How alike a stored picture looks to the picture as drawn: the structural similarity (SSIM)
of their luma, with the usual constants (an 11 × 11 Gaussian window of σ 1.5, K1 0.01, K2 0.03,
range 255). A picture with transparency is judged as shown over black and over white, and the
worse of the two counts, so a wrong alpha shows as much as a wrong colour."""

import numpy as np

_RADIUS = 5
_SIGMA = 1.5
_C1 = (0.01 * 255) ** 2
_C2 = (0.03 * 255) ** 2


def _kernel():
    x = np.arange(-_RADIUS, _RADIUS + 1, dtype=np.float64)
    k = np.exp(-x * x / (2 * _SIGMA * _SIGMA))
    return k / k.sum()


_KERNEL = _kernel()


def _blur(a):
    """The Gaussian-weighted mean around each pixel, the edges mirrored."""
    rows, cols = a.shape
    padded = np.pad(a, ((_RADIUS, _RADIUS), (0, 0)), mode="reflect")
    down = sum(w * padded[i:i + rows] for i, w in enumerate(_KERNEL))
    padded = np.pad(down, ((0, 0), (_RADIUS, _RADIUS)), mode="reflect")
    return sum(w * padded[:, i:i + cols] for i, w in enumerate(_KERNEL))


def ssim_of_planes(x, y):
    """SSIM of two planes of equal shape (floats, 0 to 255), averaged over the picture."""
    mx, my = _blur(x), _blur(y)
    vx = _blur(x * x) - mx * mx
    vy = _blur(y * y) - my * my
    cov = _blur(x * y) - mx * my
    index = ((2 * mx * my + _C1) * (2 * cov + _C2)) / ((mx * mx + my * my + _C1) * (vx + vy + _C2))
    return float(index.mean())


def _luma_over(rgba, background):
    """Luma (BT.601) of an RGBA picture (uint8, H × W × 4) drawn over a grey level."""
    pixels = rgba.astype(np.float64)
    alpha = pixels[..., 3] / 255.0
    luma = pixels[..., 0] * 0.299 + pixels[..., 1] * 0.587 + pixels[..., 2] * 0.114
    return luma * alpha + background * (1.0 - alpha)


def picture_ssim(original, stored):
    """SSIM of two RGBA pictures of equal size; 1.0 means identical."""
    if original.shape != stored.shape:
        raise ValueError(f"pictures of different sizes: {original.shape} and {stored.shape}")
    opaque = bool((original[..., 3] == 255).all() and (stored[..., 3] == 255).all())
    backgrounds = (0.0,) if opaque else (0.0, 255.0)
    return min(ssim_of_planes(_luma_over(original, b), _luma_over(stored, b))
               for b in backgrounds)
