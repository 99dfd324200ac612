#!/usr/bin/env python3
"""Draws the pointing-hand cursor that the language dialog shows over its link.

A 32 x 32 monochrome Windows cursor (.cur): a white hand with a black outline,
its index finger pointing up; the tip of the finger is the hot spot. Only the
standard library is used; the file bytes are written here, so the same script
always gives the same file.

    make-link-cursor.py [OUTPUT]          writes the cursor (default shell/res/link.cur)
    make-link-cursor.py --check FILE      exits 1 when FILE differs from what the script draws
"""

import struct
import sys

from generated_resource import write_or_check

SIZE = 32

# Each finger: the column of its left outline and the row of its tip. Fingers
# share their outlines; all of them end where the palm begins.
FINGERS = [(4, 0), (7, 5), (10, 6), (13, 7)]
PALM_TOP = 10
PALM_LEFT = 4
PALM_RIGHT = 16
PALM_BOTTOM = 21
HOT_SPOT = (5, 0)

OUTLINE = "#"
FILL = "o"
CLEAR = "."


def draw():
    """Answers the picture as rows of OUTLINE, FILL and CLEAR characters."""
    grid = [[CLEAR] * SIZE for _ in range(SIZE)]

    def put(x, y, mark):
        grid[y][x] = mark

    for left, tip in FINGERS:
        put(left + 1, tip, OUTLINE)
        put(left + 2, tip, OUTLINE)
        for y in range(tip + 1, PALM_TOP):
            put(left, y, OUTLINE)
            put(left + 1, y, FILL)
            put(left + 2, y, FILL)
            put(left + 3, y, OUTLINE)

    # The palm narrows towards the wrist.
    for y in range(PALM_TOP, PALM_BOTTOM):
        inset = max(0, y - (PALM_BOTTOM - 4))
        left, right = PALM_LEFT + inset, PALM_RIGHT - inset
        put(left, y, OUTLINE)
        put(right, y, OUTLINE)
        for x in range(left + 1, right):
            put(x, y, FILL)
    inset = 3
    for x in range(PALM_LEFT + inset, PALM_RIGHT - inset + 1):
        put(x, PALM_BOTTOM, OUTLINE)

    # The thumb lies against the palm's left side: (row, outline column);
    # it is filled from there to the palm.
    put(1, PALM_TOP, OUTLINE)
    put(2, PALM_TOP, OUTLINE)
    for y, outline_x in [(11, 0), (12, 0), (13, 1), (14, 2), (15, 3)]:
        put(outline_x, y, OUTLINE)
        for x in range(outline_x + 1, PALM_LEFT + 1):
            put(x, y, FILL)
    put(3, 11, OUTLINE)
    return ["".join(row) for row in grid]


def mask_rows(rows, bit_of):
    """The rows of a 1-bit mask, bottom row first, 4 bytes each."""
    data = bytearray()
    for row in reversed(rows):
        value = 0
        for x, mark in enumerate(row):
            if bit_of(mark):
                value |= 1 << (SIZE - 1 - x)
        data += struct.pack(">I", value)
    return bytes(data)


def cursor_bytes(rows):
    # XOR mask: 1 paints white where the AND mask keeps nothing of the screen.
    xor_mask = mask_rows(rows, lambda mark: mark == FILL)
    and_mask = mask_rows(rows, lambda mark: mark == CLEAR)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    image = info + palette + xor_mask + and_mask
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 2, 0, HOT_SPOT[0], HOT_SPOT[1], len(image), 6 + 16)
    return directory + entry + image


def main(arguments):
    data = cursor_bytes(draw())
    if arguments[:1] == ["--show"]:
        print("\n".join(row.rstrip(CLEAR) for row in draw()))
        return 0
    return write_or_check(data, arguments, "link.cur", __doc__, __file__)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
