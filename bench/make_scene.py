#!/usr/bin/env python3
"""Writes a large scene file for the benchmarks: a field of crop patches in rows.

Each patch is an object with a pose, a static trigger box and a renderer; rows group ten
patches, so the file has the nesting a level's props have.

  make_scene.py --patches 10000 out.yaml     # this many patches (and a row object per ten)
  make_scene.py --bytes 300000 out.yaml      # about this many bytes of text
"""
import argparse
import sys


def patch(i, row, col):
    return (
        f"      - name: Patch{i}\n"
        f"        position: [{col * 1.5:.2f}, 0, {row * 1.5:.2f}]\n"
        f"        rotation: [0, {(i * 37) % 360}, 0]\n"
        f"        components:\n"
        f"          - {{type: BoxCollider, isTrigger: true, size: [1.2, 0.4, 1.2]}}\n"
        f"          - {{type: MeshRenderer, primitive: Box}}\n"
    )


def scene(objects=None, size=None):
    out = ["scene: Field\nobjects:\n"]
    total = len(out[0])
    i = 0
    row = 0
    while True:
        if objects is not None and i >= objects:
            break
        if size is not None and total >= size:
            break
        head = f"  - name: Row{row}\n    position: [0, 0, 0]\n    children:\n"
        out.append(head)
        total += len(head)
        for col in range(10):
            text = patch(i, row, col)
            out.append(text)
            total += len(text)
            i += 1
        row += 1
    return "".join(out)


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--patches", type=int)
    p.add_argument("--bytes", type=int)
    p.add_argument("out")
    a = p.parse_args()
    if (a.patches is None) == (a.bytes is None):
        p.error("give --patches or --bytes")
    text = scene(a.patches, a.bytes)
    with open(a.out, "w") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
