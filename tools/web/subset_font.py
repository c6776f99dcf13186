#!/usr/bin/python3
"""Cuts a font down to the characters the game can draw, so the browser download stays small.

  subset_font.py FONT OUT TREE...

Those are printable ASCII and every character in the files under each TREE (the assets and the
source, which hold every text the game shows).
"""

import os
import sys

from fontTools import subset


def characters(trees):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for tree in trees:
        for folder, _, files in os.walk(tree):
            for name in files:
                with open(os.path.join(folder, name), encoding="utf-8", errors="ignore") as f:
                    chars.update(c for c in f.read() if c.isprintable())
    return "".join(sorted(chars))


def main():
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    font, out, trees = sys.argv[1], sys.argv[2], sys.argv[3:]
    options = subset.Options()
    options.layout_features = ["*"]  # kerning and ligatures as the full font draws them
    options.name_IDs = ["*"]
    options.notdef_outline = True
    loaded = subset.load_font(font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=characters(trees))
    subsetter.subset(loaded)
    subset.save_font(loaded, out, options)
    return 0


if __name__ == "__main__":
    sys.exit(main())
