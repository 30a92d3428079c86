#!/usr/bin/env python3
"""Draws the page's icon: web/icons/yarne.svg and the PNGs of it that a
phone's home screen takes (192 and 512 pixels square), from one list of
shapes: the PC's blue screen, its grey status line, a yellow prompt and the
white cursor. Run it from the tree's root after changing a shape; the files
it writes are kept in the tree, so the build needs no drawing tool."""

import math
import struct
import sys
import zlib

SIZE = 64  # the drawing's own units
ROUND = 12  # the screen's corners
SHAPES = [
    ("rect", (0, 0, 64, 64), "#0000aa"),  # the screen (its corners rounded)
    ("rect", (10, 12, 44, 6), "#aaaaaa"),  # the status line
    ("line", ((15, 29), (25, 37), (15, 45)), "#ffff55"),  # the prompt
    ("rect", (31, 41, 16, 5), "#ffffff"),  # the cursor
]
STROKE = 5  # the prompt's width


def svg():
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {SIZE} {SIZE}">']
    for kind, where, colour in SHAPES:
        if kind == "rect":
            x, y, w, h = where
            corner = f' rx="{ROUND}"' if (w, h) == (SIZE, SIZE) else ""
            parts.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}"{corner} fill="{colour}"/>')
        else:
            points = " ".join(f"{x},{y}" for x, y in where)
            parts.append(
                f'<polyline points="{points}" fill="none" stroke="{colour}" stroke-width="{STROKE}" '
                'stroke-linecap="round" stroke-linejoin="round"/>'
            )
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def segment_distance(px, py, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def inside(kind, where, x, y):
    if kind == "line":
        return any(segment_distance(x, y, a, b) <= STROKE / 2 for a, b in zip(where, where[1:]))
    left, top, w, h = where
    if not (left <= x < left + w and top <= y < top + h):
        return False
    if (w, h) != (SIZE, SIZE):
        return True
    cx = min(max(x, ROUND), SIZE - ROUND)
    cy = min(max(y, ROUND), SIZE - ROUND)
    return math.hypot(x - cx, y - cy) <= ROUND


def rgb(colour):
    return tuple(int(colour[i : i + 2], 16) for i in (1, 3, 5))


def pixel(px, py, scale, samples=3):
    """The pixel's colour: each sample takes the last shape it is in."""
    total = [0, 0, 0, 0]
    for sy in range(samples):
        for sx in range(samples):
            x = (px + (sx + 0.5) / samples) * scale
            y = (py + (sy + 0.5) / samples) * scale
            for kind, where, colour in reversed(SHAPES):
                if inside(kind, where, x, y):
                    r, g, b = rgb(colour)
                    total = [total[0] + r, total[1] + g, total[2] + b, total[3] + 255]
                    break
    n = samples * samples
    alpha = total[3] / n
    if alpha == 0:
        return (0, 0, 0, 0)
    return tuple(round(c / (total[3] / 255)) for c in total[:3]) + (round(alpha),)


def png(size):
    scale = SIZE / size
    rows = b"".join(b"\0" + bytes(c for x in range(size) for c in pixel(x, y, scale)) for y in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "web/icons"
    with open(f"{folder}/yarne.svg", "w") as f:
        f.write(svg())
    for size in (192, 512):
        with open(f"{folder}/yarne-{size}.png", "wb") as f:
            f.write(png(size))


if __name__ == "__main__":
    main()
