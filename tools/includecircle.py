#!/usr/bin/env python3
"""The include circle of the editor's folders: how many units include each other round.

A unit is a header and its source together (canvas/tlcanvas.h and canvas/tlcanvas.cpp are the unit
canvas/tlcanvas); a file without a partner is a unit of its own. Unit A points at unit B when a file of A
includes a header of B with #include "..." (resolved against the including file's folder, then the source
root, then platform/; generated moc files and headers outside the editor's folders are left out). The
circle is the largest strongly connected component of that graph: the units each of which reaches every
other through includes, so none of them can be compiled, read or tested without all the others.

    tools/includecircle.py [--root DIR] [--folders a,b,...] [--list] [--edges]

Prints the number of units, the size of the largest circle and how it splits by folder; --list names the
units of the circle; --edges prints, for each pair of folders, the includes that run from one to the other
inside the circle (the ones to cut).
"""

import argparse
import os
import re
import sys
from collections import Counter, defaultdict

EDITOR_FOLDERS = ("app document operations canvas navigator mainwindow commands run actions parameters "
                  "editors dialogs gallery componentindex compare assistant").split()

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
SOURCE_SUFFIXES = (".h", ".cpp")


def unit_of(path):
    base, _ = os.path.splitext(path)
    return base


def collect(root, folders):
    files = []
    for folder in folders:
        full = os.path.join(root, folder)
        if not os.path.isdir(full):
            continue
        for name in sorted(os.listdir(full)):
            if name.endswith(SOURCE_SUFFIXES) and not name.startswith("moc_"):
                files.append(folder + "/" + name)
    return files


def resolve(root, including, target, known):
    candidates = [os.path.normpath(os.path.join(os.path.dirname(including), target)), target,
                  "platform/" + target]
    for candidate in candidates:
        if candidate in known:
            return candidate
    return None


def graph(root, folders):
    files = collect(root, folders)
    known = set(files)
    edges = defaultdict(set)
    lines = defaultdict(list)
    units = set()
    for path in files:
        unit = unit_of(path)
        units.add(unit)
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as handle:
            text = handle.read()
        for target in INCLUDE.findall(text):
            resolved = resolve(root, path, target, known)
            if resolved is None:
                continue
            other = unit_of(resolved)
            if other != unit:
                edges[unit].add(other)
                lines[(unit, other)].append(path + " -> " + resolved)
    return units, edges, lines


def components(units, edges):
    """Tarjan's strongly connected components, without recursion."""
    index = {}
    low = {}
    on_stack = set()
    stack = []
    result = []
    counter = 0
    for start in sorted(units):
        if start in index:
            continue
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, ())))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                result.append(component)
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--folders", default=",".join(EDITOR_FOLDERS))
    parser.add_argument("--list", action="store_true", help="name the units of the largest circle")
    parser.add_argument("--edges", action="store_true", help="the includes between folders inside the circle")
    args = parser.parse_args()

    folders = [f for f in args.folders.split(",") if f]
    units, edges, lines = graph(args.root, folders)
    parts = sorted(components(units, edges), key=len, reverse=True)
    largest = parts[0] if parts else []
    print("units: %d" % len(units))
    print("largest circle: %d units" % len(largest))
    print("other circles (more than one unit): %s" % (", ".join(str(len(p)) for p in parts[1:] if len(p) > 1) or "none"))
    by_folder = Counter(u.split("/")[0] for u in largest)
    print("circle by folder: " + ", ".join("%s %d" % (f, n) for f, n in sorted(by_folder.items(), key=lambda x: -x[1])))
    if args.list:
        for unit in sorted(largest):
            print("  " + unit)
    if args.edges:
        members = set(largest)
        between = defaultdict(list)
        for (a, b), where in lines.items():
            if a in members and b in members and a.split("/")[0] != b.split("/")[0]:
                between[(a.split("/")[0], b.split("/")[0])].extend(where)
        for (fa, fb), where in sorted(between.items(), key=lambda x: -len(x[1])):
            print("%s -> %s: %d" % (fa, fb, len(where)))
            for line in sorted(where):
                print("    " + line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
