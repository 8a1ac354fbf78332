#!/usr/bin/env python3
"""Reads a callgrind output file and tells the walk under the mouse handler it recorded: the
project's source files of the functions it calls, directly or not (by layer), and how often the
edit's landmarks were called."""
import collections
import os
import re
import sys

# Landmarks: (what, a regular expression over demangled function names).
LANDMARKS = [
    ("pixel -> view cell", r"(BoardLayout::viewCellAt|viewCellOf)\("),
    ("layout builds", r"^currentBoardLayout\("),
    ("cell size reads", r"^getViewCellSize\("),
]
ROOT_FUNCTION = r"handleMouse\("
LAYERS = ("app", "scenes", "puzzle", "gml", "platform", "core")


def short(fn):
    """The function's name without its parameters or its namespaces."""
    return re.sub(r"\((?!anonymous).*", "", fn).replace("(anonymous namespace)::", "")


def main(path, root):
    names, files = {}, {}
    fn_file = {}
    edges = collections.Counter()       # (caller, callee) -> calls
    cost = collections.Counter()        # function -> self Ir
    cur_fl = cur_fn = callee = callee_fl = None
    pending_call = 0

    def name(table, text):
        m = re.match(r"\((\d+)\)(?: (.*))?", text)
        if not m:
            return text
        if m.group(2) is not None:
            table[m.group(1)] = m.group(2)
        return table.get(m.group(1), text)

    with open(path, errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("fl="):
                cur_fl = name(files, line[3:])
            elif line.startswith(("fi=", "fe=")):
                name(files, line[3:])
            elif line.startswith("fn="):
                cur_fn = name(names, line[3:])
                fn_file.setdefault(cur_fn, cur_fl)
                callee_fl = None
            elif line.startswith(("cfl=", "cfi=")):
                callee_fl = name(files, line[4:])
            elif line.startswith("cfn="):
                callee = name(names, line[4:])
                fn_file.setdefault(callee, callee_fl or cur_fl)
            elif line.startswith("calls="):
                pending_call = int(line[6:].split()[0])
            elif line and (line[0].isdigit() or line[0] in "+-*"):
                parts = line.split()
                if pending_call:
                    edges[(cur_fn, callee)] += pending_call
                    pending_call = 0
                    callee_fl = None
                elif len(parts) > 1 and cur_fn:
                    cost[cur_fn] += int(parts[1])

    def project_file(fn):
        p = fn_file.get(fn) or ""
        p = os.path.normpath(p)
        if not p.startswith(root + os.sep):
            return None
        rel = os.path.relpath(p, root)
        # The build reads each layer's headers through a copy of its own (the layering check).
        m = re.match(r"build[^/]*/layers/[^/]+/(.*)", rel)
        return m.group(1) if m else rel

    # Everything the handler calls, and what those call, in turn.
    callees = collections.defaultdict(set)
    for caller, callee in edges:
        callees[caller].add(callee)
    walked = set(fn for fn in names.values() if re.match(ROOT_FUNCTION, fn))
    todo = list(walked)
    while todo:
        for callee in callees[todo.pop()]:
            if callee not in walked:
                walked.add(callee)
                todo.append(callee)
    calls = collections.Counter()
    for (caller, callee), n in edges.items():
        if caller in walked:
            calls[callee] += n
    by_layer = collections.defaultdict(set)
    by_file = collections.defaultdict(set)
    for fn in walked:
        rel = project_file(fn)
        if rel and rel.split(os.sep)[0] in LAYERS:
            by_layer[rel.split(os.sep)[0]].add(rel)
            by_file[rel].add(short(fn))
    total = sum(len(v) for v in by_layer.values())
    print(f"project files crossed: {total}")
    for layer in LAYERS:
        if by_layer[layer]:
            print(f"  {layer:9} {len(by_layer[layer]):2}  " + " ".join(sorted(by_layer[layer])))
    if os.environ.get("WALK_FUNCTIONS"):
        for rel in sorted(by_file):
            print(f"    {rel}: " + ", ".join(sorted(by_file[rel])))
    for what, pattern in LANDMARKS:
        hits = {fn: n for fn, n in calls.items() if re.search(pattern, fn)}
        detail = ", ".join(f"{short(fn)} {n}" for fn, n in sorted(hits.items()))
        print(f"{what}: {sum(hits.values())}" + (f"  ({detail})" if detail else ""))
    up = collections.Counter()
    for (caller, callee), n in edges.items():
        a, b = project_file(caller), project_file(callee)
        if caller in walked and a and b and a.split(os.sep)[0] in ("puzzle", "scenes") and b.split(os.sep)[0] == "app":
            up[short(callee)] += n
    print(f"calls up into app/: {sum(up.values())}" +
          (f"  ({', '.join(f'{k} {v}' for k, v in sorted(up.items()))})" if up else ""))


if __name__ == "__main__":
    main(sys.argv[1], os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else "."))
