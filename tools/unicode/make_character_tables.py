#!/usr/bin/env python3
"""Packs the Unicode 4.0 case mappings and general categories into the constants
of foundation/text/CharacterTableData.cpp.

    make_character_tables.py UnicodeData.txt OUTPUT.cpp
        writes the generated source.
    make_character_tables.py UnicodeData.txt OUTPUT.cpp --compare COMMITTED.cpp
        writes OUTPUT.cpp and fails when it differs from COMMITTED.cpp, so the
        build notices a committed table that no longer matches this script or
        the data file.

The tables cover the code points below LIMIT (the last one is U+2FA1D); every
code point above maps to itself at run time. Category pages hold 128 code
points, case delta pages 512; identical pages are stored once and numbered in
the order of their first appearance. Every stream uses the run-length format
that vemo::CCharacterTables::BuildCharacterTables reads back.
"""

import argparse
import os
import sys

LIMIT = 0x2FA1E
CATEGORY_PAGE_SIZE = 128
DELTA_PAGE_SIZE = 512
MAX_PAGES = 256            # page numbers are single bytes
DELTA_MIN = -(1 << 14)     # deltas are 15-bit two's-complement numbers
DELTA_MAX = (1 << 14) - 1

CATEGORY_CODES = {
    "Lo": 0x10, "Lu": 0x11, "Ll": 0x12, "Lt": 0x13, "Lm": 0x14,
    "Mn": 0x21, "Mc": 0x22, "Me": 0x23,
    "Nl": 0x30, "No": 0x30, "Nd": 0x31,
    "Po": 0x40, "Pc": 0x41, "Pd": 0x42, "Ps": 0x43, "Pe": 0x44, "Pi": 0x45, "Pf": 0x46,
    "So": 0x50, "Sm": 0x51, "Sc": 0x52, "Sk": 0x53,
    "Zs": 0x61, "Zl": 0x62, "Zp": 0x63,
    "Cc": 0x71, "Cf": 0x72, "Cs": 0x73, "Co": 0x74,
}

SHORT_RUN_MAX = 64
LONG_RUN_MIN = 65
LONG_RUN_MAX = 65 + 0x3FFF


class DataError(Exception):
    pass


def read_unicode_data(path):
    """Returns the category bytes and the (lower, upper, title) case deltas,
    each a list of LIMIT entries.

    Ranges given by a First and a Last entry carry their category at the two
    end points only, exactly as the file lists them one by one.
    """
    categories = [0] * LIMIT
    deltas = ([0] * LIMIT, [0] * LIMIT, [0] * LIMIT)
    with open(path, encoding="ascii") as data:
        for line_number, line in enumerate(data, 1):
            line = line.rstrip("\r\n")
            if not line:
                continue
            fields = line.split(";")
            if len(fields) != 15:
                raise DataError(f"{path}:{line_number}: expected 15 fields")
            code = int(fields[0], 16)
            if code >= LIMIT:
                if any(fields[12:15]):
                    raise DataError(f"{path}:{line_number}: case mapping above the covered range")
                continue
            category = fields[2]
            if category not in CATEGORY_CODES:
                raise DataError(f"{path}:{line_number}: unknown category {category}")
            categories[code] = CATEGORY_CODES[category]
            # Fields 12, 13 and 14: simple upper, lower and title case mappings.
            for table, field in zip(deltas, (fields[13], fields[12], fields[14])):
                if field:
                    delta = int(field, 16) - code
                    if not DELTA_MIN <= delta <= DELTA_MAX:
                        raise DataError(f"{path}:{line_number}: delta {delta} needs more than 15 bits")
                    table[code] = delta
    return categories, deltas


def split_pages(values, page_size):
    padded = values + [0] * (-len(values) % page_size)
    return [tuple(padded[i:i + page_size]) for i in range(0, len(padded), page_size)]


def number_pages(page_lists):
    """Numbers the distinct pages by first appearance over all lists.

    Returns the distinct pages and, for each list, its page numbers.
    """
    numbers = {}
    indexes = []
    for pages in page_lists:
        index = []
        for page in pages:
            if page not in numbers:
                numbers[page] = len(numbers)
            index.append(numbers[page])
        indexes.append(index)
    if len(numbers) > MAX_PAGES:
        raise DataError(f"{len(numbers)} distinct pages do not fit one-byte page numbers")
    distinct = sorted(numbers, key=numbers.get)
    return distinct, indexes


def encode_runs(values, width):
    """Run-length stream: each record is a control byte (left out for a single
    value whose first byte is below 0x80) and one big-endian value."""
    out = bytearray()
    i = 0
    while i < len(values):
        value = values[i]
        run = 1
        while i + run < len(values) and values[i + run] == value and run < LONG_RUN_MAX:
            run += 1
        value_bytes = value.to_bytes(width, "big")
        if run == 1 and value_bytes[0] < 0x80:
            pass
        elif run <= SHORT_RUN_MAX:
            out.append(0xC0 | (run - 1))
        else:
            extra = run - LONG_RUN_MIN
            out += bytes((0x80 | (extra >> 8), extra & 0xFF))
        out += value_bytes
        i += run
    return bytes(out)


def decode_runs(stream, width):
    values = []
    i = 0
    while i < len(stream):
        control = stream[i]
        if control < 0x80:
            run = 1
        elif control >= 0xC0:
            run = (control & 0x3F) + 1
            i += 1
        else:
            run = (((control & 0x3F) << 8) | stream[i + 1]) + LONG_RUN_MIN
            i += 2
        values += [int.from_bytes(stream[i:i + width], "big")] * run
        i += width
    return values


def to_15_bits(delta):
    return delta & 0x7FFF


class PackedTables:
    def __init__(self, categories, deltas):
        category_pages, (self.page_index,) = number_pages([split_pages(categories, CATEGORY_PAGE_SIZE)])
        delta_pages, self.case_indexes = number_pages(
            [split_pages(table, DELTA_PAGE_SIZE) for table in deltas])
        self.category_page_count = len(category_pages)
        self.delta_page_count = len(delta_pages)

        category_bytes = [value for page in category_pages for value in page]
        pool = [to_15_bits(value) for page in delta_pages for value in page]
        self.page_index_stream = encode_runs(self.page_index, 1)
        self.category_page_stream = encode_runs(category_bytes, 1)
        self.case_index_streams = [encode_runs(index, 1) for index in self.case_indexes]
        self.delta_pool_stream = encode_runs(pool, 2)

        # Read every stream back before anything is written.
        if (decode_runs(self.page_index_stream, 1) != self.page_index
                or decode_runs(self.category_page_stream, 1) != category_bytes
                or [decode_runs(s, 1) for s in self.case_index_streams] != self.case_indexes
                or decode_runs(self.delta_pool_stream, 2) != pool):
            raise DataError("a packed stream does not read back")


def format_bytes(name, data):
    lines = [f"extern const std::uint8_t {name}[] = {{"]
    for i in range(0, len(data), 16):
        lines.append("    " + ", ".join(f"0x{b:02X}" for b in data[i:i + 16]) + ",")
    lines.append("};")
    return "\n".join(lines)


def render(tables):
    names = ("kLowerIndexStream", "kUpperIndexStream", "kTitleIndexStream")
    parts = [
        "// Generated by tools/unicode/make_character_tables.py from",
        "// tools/unicode/UnicodeData-4.0.0.txt. Do not edit: change the script or the",
        "// data and run it again; the build fails while this file is out of date.",
        "#include \"foundation/text/CharacterTableData.h\"",
        "",
        "namespace vemo {",
        "",
        f"extern const std::int32_t kCharacterTableLimit = 0x{LIMIT:X};",
        "",
        format_bytes("kCategoryPageIndexStream", tables.page_index_stream),
        f"extern const std::int32_t kCategoryPageIndexStreamLength = {len(tables.page_index_stream)};",
        "",
        format_bytes("kCategoryPageStream", tables.category_page_stream),
        f"extern const std::int32_t kCategoryPageStreamLength = {len(tables.category_page_stream)};",
        f"extern const std::int32_t kCategoryPageCount = {tables.category_page_count};",
        "",
    ]
    for name, stream in zip(names, tables.case_index_streams):
        parts += [format_bytes(name, stream),
                  f"extern const std::int32_t {name}Length = {len(stream)};",
                  ""]
    parts += [
        format_bytes("kDeltaPoolStream", tables.delta_pool_stream),
        f"extern const std::int32_t kDeltaPoolStreamLength = {len(tables.delta_pool_stream)};",
        f"extern const std::int32_t kDeltaPageCount = {tables.delta_page_count};",
        "",
        "} // namespace vemo",
        "",
    ]
    return "\n".join(parts)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("data", help="UnicodeData-4.0.0.txt")
    parser.add_argument("output", help="the source file to write")
    parser.add_argument("--compare", metavar="COMMITTED",
                        help="fail when the written file differs from this one")
    parser.add_argument("--summary", action="store_true",
                        help="print the stream lengths and page counts")
    args = parser.parse_args()

    try:
        tables = PackedTables(*read_unicode_data(args.data))
    except (DataError, OSError, ValueError) as error:
        print(f"make_character_tables: {error}", file=sys.stderr)
        return 1

    text = render(tables)
    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    with open(args.output, "w", encoding="ascii", newline="\n") as output:
        output.write(text)

    if args.summary:
        print(f"category page index stream: {len(tables.page_index_stream)} bytes")
        print(f"category page stream: {len(tables.category_page_stream)} bytes, "
              f"{tables.category_page_count} pages")
        for label, stream in zip(("lower", "upper", "title"), tables.case_index_streams):
            print(f"{label} index stream: {len(stream)} bytes")
        print(f"delta pool stream: {len(tables.delta_pool_stream)} bytes, "
              f"{tables.delta_page_count} pages")

    if args.compare:
        with open(args.compare, encoding="ascii", newline="") as committed:
            if committed.read() != text:
                print(f"make_character_tables: {args.compare} is out of date; regenerate it with\n"
                      f"    python3 tools/unicode/make_character_tables.py "
                      f"tools/unicode/UnicodeData-4.0.0.txt foundation/text/CharacterTableData.cpp",
                      file=sys.stderr)
                return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
