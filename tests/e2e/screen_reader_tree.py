#!/usr/bin/python3
"""Reads a program's accessibility tree over AT-SPI and compares it with a table.

Usage: screen_reader_tree.py APP_NAME TABLE [SECONDS]
       screen_reader_tree.py APP_NAME --print

One line per object, two blanks of indent per level: the role, the name in quotes, the
description after a dash when there is one, and "[not showing]" for an object that is in
the tree but not on the screen. Reads again until the tree matches or SECONDS (default 15)
have passed, since the window fills its tree while it is being shown.
"""
import difflib
import sys
import time

import pyatspi


def describe(node, depth, lines):
    line = "  " * depth + f'{node.getRoleName()} "{node.name}"'
    if node.description:
        line += f" — {node.description}"
    if not node.getState().contains(pyatspi.STATE_SHOWING):
        line += " [not showing]"
    lines.append(line)
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            lines.append("  " * (depth + 1) + "(missing object)")
        else:
            describe(child, depth + 1, lines)


def read_tree(app_name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == app_name:
            lines = []
            # The application object itself carries the program's path: left out.
            for i in range(app.childCount):
                describe(app.getChildAtIndex(i), 0, lines)
            return lines
    return None


def main():
    app_name, table = sys.argv[1], sys.argv[2]
    if table == "--print":
        print("\n".join(read_tree(app_name) or []))
        return 0
    with open(table, encoding="utf-8") as f:
        expected = [line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")]
    deadline = time.monotonic() + float(sys.argv[3] if len(sys.argv) > 3 else 15)
    while True:
        try:
            got = read_tree(app_name)
        except Exception as error:  # the tree changed while it was being read
            got = [f"(read failed: {error})"]
        if got == expected:
            print(f"{len(got)} objects as in the table")
            return 0
        if time.monotonic() > deadline:
            break
        time.sleep(0.3)
    if got is None:
        print(f"FAIL: no application named {app_name!r} on the accessibility bus")
    else:
        print("FAIL: the tree differs from the table (- table, + program):")
        sys.stdout.writelines(l + "\n" for l in difflib.unified_diff(expected, got, lineterm="", n=2))
    return 1


if __name__ == "__main__":
    sys.exit(main())
