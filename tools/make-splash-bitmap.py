#!/usr/bin/env python3
"""Draws the start-up splash picture of Korvalis Zephrane 8.

A 400 x 300 pixel, 24-bit Windows bitmap: a disc on a dark blue ground with
the product name below it in a built-in pixel font. Only the standard library
is used; the file bytes are written here, so the same script always gives the
same file.

    make-splash-bitmap.py [OUTPUT]          writes the picture (default shell/res/splash.bmp)
    make-splash-bitmap.py --check FILE      exits 1 when FILE differs from what the script draws
"""

import math
import struct
import sys

from generated_resource import write_or_check

WIDTH = 400
HEIGHT = 300

BACKGROUND_TOP = (14, 28, 66)
BACKGROUND_BOTTOM = (4, 9, 26)
TEXT_COLOUR = (242, 244, 250)
ACCENT_COLOUR = (255, 164, 44)

DISC_CENTRE = (200.0, 118.0)
DISC_RADIUS = 96.0
RIM_WIDTH = 6.0
DATA_INNER_RADIUS = 34.0
HUB_EDGE_RADIUS = 30.0
HOLE_RADIUS = 13.0

TEXT = "Korvalis Zephrane 8"
TEXT_SCALE = 3
TEXT_TOP = 234

# A 5 x 9 pixel font: capitals and digits use rows 0-6, small letters rows 2-6
# and descenders rows 7-8. Only the letters of the product name are drawn.
GLYPHS = {
    " ": [],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "Z": ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    "8": [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."],
    "a": [".....", ".....", ".###.", "....#", ".####", "#...#", ".####"],
    "e": [".....", ".....", ".###.", "#...#", "#####", "#....", ".###."],
    "h": ["#....", "#....", "#.##.", "##..#", "#...#", "#...#", "#...#"],
    "i": ["..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."],
    "l": [".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "n": [".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#"],
    "o": [".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."],
    "p": [".....", ".....", "####.", "#...#", "#...#", "#...#", "####.", "#....", "#...."],
    "r": [".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."],
    "s": [".....", ".....", ".####", "#....", ".###.", "....#", "####."],
    "v": [".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
}
GLYPH_WIDTH = 5
GLYPH_ADVANCE = 6


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def coverage(edge, distance):
    """How much of a pixel at this distance from the centre lies inside a circle."""
    return min(1.0, max(0.0, edge - distance + 0.5))


def hue_colour(hue):
    """A fully saturated colour for a hue in [0, 1)."""
    r = abs(hue * 6.0 - 3.0) - 1.0
    g = 2.0 - abs(hue * 6.0 - 2.0)
    b = 2.0 - abs(hue * 6.0 - 4.0)
    return tuple(255.0 * min(1.0, max(0.0, c)) for c in (r, g, b))


def background(x, y):
    colour = mix(BACKGROUND_TOP, BACKGROUND_BOTTOM, y / (HEIGHT - 1))
    # A soft glow behind the disc.
    dx = x - DISC_CENTRE[0]
    dy = y - DISC_CENTRE[1]
    glow = math.exp(-(dx * dx + dy * dy) / (2.0 * 120.0 * 120.0))
    return mix(colour, (40, 78, 150), 0.55 * glow)


def data_surface(angle, distance):
    """The recorded side: silver with a rainbow sheen that turns with the angle."""
    silver = (196.0, 201.0, 212.0)
    sheen = hue_colour((angle / (2.0 * math.pi) * 2.0 + distance / 180.0) % 1.0)
    strength = 0.28 + 0.22 * math.cos(2.0 * angle - 0.6)
    colour = mix(silver, sheen, strength)
    highlight = max(0.0, math.cos(2.0 * angle + 0.9)) ** 6
    return mix(colour, (255.0, 255.0, 255.0), 0.45 * highlight)


def disc_pixel(x, y, ground):
    dx = x + 0.5 - DISC_CENTRE[0]
    dy = y + 0.5 - DISC_CENTRE[1]
    distance = math.hypot(dx, dy)
    if distance > DISC_RADIUS + 1.0:
        return ground
    angle = math.atan2(dy, dx)

    # Layers from the outside in; each is drawn over what lies beneath it.
    colour = ground
    colour = mix(colour, (150.0, 156.0, 170.0), coverage(DISC_RADIUS, distance))
    colour = mix(colour, data_surface(angle, distance), coverage(DISC_RADIUS - RIM_WIDTH, distance))
    colour = mix(colour, (120.0, 126.0, 140.0), coverage(DATA_INNER_RADIUS, distance))
    hub = mix(ground, (215.0, 222.0, 235.0), 0.38)
    colour = mix(colour, hub, coverage(HUB_EDGE_RADIUS, distance))
    colour = mix(colour, ground, coverage(HOLE_RADIUS, distance))
    return colour


def text_mask():
    """The pixels the product name covers, each with its colour."""
    mask = {}
    width = (len(TEXT) * GLYPH_ADVANCE - 1) * TEXT_SCALE
    left = (WIDTH - width) // 2
    for index, char in enumerate(TEXT):
        rows = GLYPHS[char]
        colour = ACCENT_COLOUR if char.isdigit() else TEXT_COLOUR
        origin_x = left + index * GLYPH_ADVANCE * TEXT_SCALE
        for row, bits in enumerate(rows):
            for column, bit in enumerate(bits[:GLYPH_WIDTH]):
                if bit != "#":
                    continue
                for sy in range(TEXT_SCALE):
                    for sx in range(TEXT_SCALE):
                        mask[(origin_x + column * TEXT_SCALE + sx, TEXT_TOP + row * TEXT_SCALE + sy)] = colour
    return mask


def draw():
    """The picture as rows of (r, g, b), top row first."""
    text = text_mask()
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            colour = text.get((x, y))
            if colour is None:
                colour = disc_pixel(x, y, background(x, y))
            row.append(tuple(int(round(min(255.0, max(0.0, c)))) for c in colour))
        rows.append(row)
    return rows


def bitmap_bytes(rows):
    """A bottom-up 24-bit BMP file with the standard 40-byte info header."""
    row_size = (WIDTH * 3 + 3) & ~3
    image_size = row_size * HEIGHT
    offset = 14 + 40
    header = struct.pack("<2sIHHI", b"BM", offset + image_size, 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, image_size, 2835, 2835, 0, 0)
    pixels = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += bytes(row_size - len(line))
        pixels += line
    return header + info + bytes(pixels)


def main(arguments):
    data = bitmap_bytes(draw())
    return write_or_check(data, arguments, "splash.bmp", __doc__, __file__)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
