#!/usr/bin/env python3
"""Keeps the core's levels: fails on an include that reaches a level above the including file's.

The levels and their order come from src/core/CMakeLists.txt (the typloom_level calls, from the
ground up), so the build and this check cannot disagree. A file may include its own level and
any level below it.

A level whose sources sit in sub-folders (tools/: framework, options, then one folder for each
subject) has sub-levels in the order its source list first names them, and the files at the
level's own root (the tool table, which knows every tool) above them all: a sub-folder includes
its own and those before it, never one listed later.

--figures prints the include arrows between the core's top-level folders, the ones that run
back up, the include circles between files, and the largest file and function.
"""

import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
CORE = os.path.join(ROOT, "src", "core")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def levels():
    text = open(os.path.join(CORE, "CMakeLists.txt")).read()
    return re.findall(r"^typloom_level\((\w+)", text, re.M)


def sublevels():
    """{level: [sub-folder, ...] from the ground up} for the levels listed with sub-folders."""
    text = open(os.path.join(CORE, "CMakeLists.txt")).read()
    result = {}
    for name, body in re.findall(r"^typloom_level\((\w+) \w*\n(.*?)\)", text, re.M | re.S):
        order = []
        for source in body.split():
            parts = source.split("/")
            if len(parts) > 2 and parts[1] not in order:
                order.append(parts[1])
        if order:
            result[name] = order
    return result


def sublevel(path, order):
    """Rank of `path` among its level's sub-folders; a file at the level's root ranks last."""
    parts = path.replace(os.sep, "/").split("/")
    return order.index(parts[1]) if len(parts) > 2 and parts[1] in order else len(order)


def core_files():
    for folder, _, names in os.walk(CORE):
        for name in sorted(names):
            if name.endswith((".h", ".cpp")):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, CORE), open(path, encoding="utf-8").read()


def includes(files):
    """(file, included file) for every include of a core header."""
    for path, text in files:
        for target in INCLUDE.findall(text):
            if os.path.exists(os.path.join(CORE, target)):
                yield path, target


def folder(path):
    return path.split(os.sep)[0] if os.sep in path else path.split("/")[0]


def check(order, files, subs):
    rank = {name: i for i, name in enumerate(order)}
    faults = []
    for path, _ in files:
        if folder(path) not in rank:
            faults.append(f"{path}: folder '{folder(path)}' is not a level")
    for path, target in includes(files):
        here, there = folder(path), folder(target)
        if here in rank and there in rank and rank[there] > rank[here]:
            faults.append(f"{path}: includes {target}, a level above '{here}'")
        order = subs.get(here)
        if order and here == there and sublevel(target, order) > sublevel(path, order):
            faults.append(f"{path}: includes {target}, a sub-folder listed after its own")
    return faults


def circles(edges):
    """Strongly connected groups of more than one node (Tarjan)."""
    graph = {}
    for a, b in edges:
        if a != b:
            graph.setdefault(a, set()).add(b)
            graph.setdefault(b, set())
    index, low, stack, on, groups = {}, {}, [], set(), []
    sys.setrecursionlimit(10000)

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on.add(node)
        for nxt in graph[node]:
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                top = stack.pop()
                on.discard(top)
                group.append(top)
                if top == node:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return groups


FUNCTION_START = re.compile(r"^[^#/].*\)\s*(const)?\s*(override)?\s*(noexcept)?\s*(->.*)?\{\s*$")
NOT_FUNCTION = re.compile(r"^\s*(if|for|while|switch|else|do|namespace|struct|class|enum)\b|=")


def largest_function(files):
    best = (0, "")
    for path, text in files:
        if not path.endswith(".cpp"):
            continue
        lines = text.split("\n")
        i = 0
        while i < len(lines):
            line = lines[i]
            if FUNCTION_START.match(line) and not NOT_FUNCTION.match(line):
                depth, j = 0, i
                while j < len(lines):
                    depth += lines[j].count("{") - lines[j].count("}")
                    if depth <= 0:
                        break
                    j += 1
                size = j - i + 1
                if size > best[0]:
                    best = (size, f"{path}:{i + 1} {line.strip()[:60]}")
                i = j
            i += 1
    return best


def figures(order, files):
    rank = {name: i for i, name in enumerate(order)}
    pairs = {(folder(a), folder(b)) for a, b in includes(files) if folder(a) != folder(b)}
    back = sorted(p for p in pairs if p[0] in rank and p[1] in rank and rank[p[1]] > rank[p[0]])
    modules = [(os.path.splitext(a)[0], os.path.splitext(b)[0]) for a, b in includes(files)]
    folders_circles = circles(pairs)
    file_circles = circles(modules)
    biggest = max((text.count("\n"), path) for path, text in files)
    size, where = largest_function(files)
    print(f"top-level folders: {len({folder(p) for p, _ in files})}")
    print(f"arrows between folders: {len(pairs)}")
    print(f"arrows running back up: {len(back)} {back}")
    print(f"circles between folders: {len(folders_circles)} {folders_circles}")
    print(f"circles between files (x.h and x.cpp as one): {len(file_circles)} {file_circles}")
    for level, order in sublevels().items():
        arrows = {
            (a.split("/")[1] if a.count("/") > 1 else "(root)", b.split("/")[1] if b.count("/") > 1 else "(root)")
            for a, b in includes(files)
            if folder(a) == level and folder(b) == level
        }
        arrows = {(a, b) for a, b in arrows if a != b}
        print(f"{level}/ sub-folders: {len(order)} {order}; arrows between them: {len(arrows)}")
    print(f"largest file: {biggest[1]} ({biggest[0]} lines)")
    print(f"largest function: {where} ({size} lines)")


def main():
    global CORE
    if "--root" in sys.argv:  # another checkout's core, for figures before and after
        CORE = sys.argv[sys.argv.index("--root") + 1]
    order = levels()
    if "--order" in sys.argv:
        order = sys.argv[sys.argv.index("--order") + 1].split(",")
    files = list(core_files())
    if "--figures" in sys.argv:
        figures(order, files)
        return 0
    faults = check(order, files, sublevels())
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
