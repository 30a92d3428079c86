#!/usr/bin/env python3
"""The authors' guide shows each recipe of tools/yarne-build/recipes whole,
its source and its walkthrough, as they are in the tree (where make test
plays them); and the demo's map beside the guide is the one --map draws.

    guide_test.py --builder <yarne-build> --tools <tools/yarne-build> --demo <lantern.src>
    guide_test.py ... --update    # writes the recipes and the map in again
"""

import argparse
import os
import re
import shutil
import subprocess
import sys

BLOCK = re.compile(r"<!-- recipe (\w+) -->\n(.*?)<!-- end of recipe -->\n", re.S)


def shown(recipes, name):
    with open(os.path.join(recipes, name + ".src"), encoding="utf-8") as f:
        source = f.read()
    with open(os.path.join(recipes, name + ".walk"), encoding="utf-8") as f:
        walk = f.read()
    return (
        f"`recipes/{name}.src`:\n\n```\n{source}```\n\n" f"Its walkthrough, `recipes/{name}.walk`:\n\n```\n{walk}```\n"
    )


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--builder", required=True)
    ap.add_argument("--tools", required=True)
    ap.add_argument("--demo", required=True)
    ap.add_argument("--update", action="store_true")
    opts = ap.parse_args()
    guide_path = os.path.join(opts.tools, "guide.md")
    recipes = os.path.join(opts.tools, "recipes")
    with open(guide_path, encoding="utf-8") as f:
        guide = f.read()
    faults = []

    names = sorted(f[:-4] for f in os.listdir(recipes) if f.endswith(".src"))
    blocks = {m.group(1): m.group(2) for m in BLOCK.finditer(guide)}
    for name in names:
        if not os.path.exists(os.path.join(recipes, name + ".walk")):
            faults.append(f"the recipe {name} has no walkthrough")
        elif name not in blocks:
            faults.append(f"the guide does not show the recipe {name}")
        elif blocks[name] != shown(recipes, name) and not opts.update:
            faults.append(f"the guide's recipe {name} differs from recipes/{name}.src or .walk")
    for name in blocks:
        if name not in names:
            faults.append(f"the guide shows a recipe {name} that recipes/ does not have")

    mapped = subprocess.run([opts.builder, "--map", opts.demo], capture_output=True, text=True)
    map_path = os.path.join(opts.tools, "lantern_map.dot")
    if os.path.exists(map_path):
        with open(map_path, encoding="utf-8") as f:
            kept = f.read()
    else:
        kept = ""
    if mapped.returncode != 0:
        faults.append(f"--map of the demo failed:\n{mapped.stderr}")
    elif kept != mapped.stdout and not opts.update:
        faults.append("lantern_map.dot is not the demo's map: run this test with --update")

    if opts.update:
        guide = BLOCK.sub(
            lambda m: f"<!-- recipe {m.group(1)} -->\n"
            + (shown(recipes, m.group(1)) if m.group(1) in names else m.group(2))
            + "<!-- end of recipe -->\n",
            guide,
        )
        with open(guide_path, "w", encoding="utf-8") as f:
            f.write(guide)
        with open(map_path, "w", encoding="utf-8") as f:
            f.write(mapped.stdout)
        if shutil.which("dot"):
            subprocess.run(["dot", "-Tsvg", "-o", os.path.join(opts.tools, "lantern_map.svg"), map_path], check=True)
        else:
            print("dot is not installed: lantern_map.svg is not drawn again")
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
