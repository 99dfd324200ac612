"""Shared command line of the scripts that draw the programs' resource files.

    <script> [output]        writes the file (default: shell/res/<name>)
    <script> --check <file>  exits 1 when the file is not what the script draws
"""
import os
import sys


def write_or_check(data, arguments, default_name, usage, script):
    """Writes data to the output named by the arguments, or checks a file against it; answers the exit code."""
    if arguments[:1] == ["--check"]:
        if len(arguments) != 2:
            sys.exit(usage)
        with open(arguments[1], "rb") as existing:
            if existing.read() != data:
                print(f"{arguments[1]} is not what {os.path.basename(script)} draws", file=sys.stderr)
                return 1
        return 0
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    output = arguments[0] if arguments else os.path.join(root, "shell", "res", default_name)
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    with open(output, "wb") as target:
        target.write(data)
    return 0
