#!/usr/bin/env python3
"""Checks that the foundation's families include one another one way only.

Usage: check_include_directions.py [--graph]
Reads the rooted #include lines of every source and header below foundation/
and exits with 1 when a family includes a family that is not below it in
LAYERS. With --graph it prints, for every pair of families, how many includes
run from the one to the other.
"""
import os
import re
import sys
from collections import Counter

HERE = os.path.dirname(os.path.abspath(__file__))
FOUNDATION = os.path.join(HERE, "..", "foundation")

# Lowest first: a family may include only the families before it.
LAYERS = ["core", "text", "uri", "collections", "services", "win32", "system", "streams"]

INCLUDE = re.compile(r'^\s*#\s*include\s*"foundation/([^/"]+)/([^"]+)"')


def includes():
    """(family, included family, file, included path) for every rooted include
    of one foundation family by another."""
    for folder, _dirs, names in os.walk(FOUNDATION):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, FOUNDATION).replace(os.sep, "/")
            family = relative.split("/")[0]
            with open(path, encoding="utf-8", errors="replace") as f:
                for line in f:
                    match = INCLUDE.match(line)
                    if match and match.group(1) != family:
                        yield family, match.group(1), "foundation/" + relative, \
                            "foundation/%s/%s" % match.groups()


def main(argv):
    families = set(os.listdir(FOUNDATION))
    unknown = sorted(f for f in families
                     if os.path.isdir(os.path.join(FOUNDATION, f)) and f not in LAYERS)
    faults = ["foundation/%s is in no layer" % f for f in unknown]
    edges = Counter()
    for family, included, path, target in includes():
        edges[(family, included)] += 1
        if family not in LAYERS or included not in LAYERS:
            continue
        if LAYERS.index(included) >= LAYERS.index(family):
            faults.append("%s includes %s, which is not below %s" % (path, target, family))
    if "--graph" in argv:
        for (family, included), count in sorted(edges.items(),
                                                key=lambda e: (LAYERS.index(e[0][0]) if e[0][0] in LAYERS else 99,
                                                               e[0][1])):
            print("%-12s -> %-12s %3d" % (family, included, count))
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
