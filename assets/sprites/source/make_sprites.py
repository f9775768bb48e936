#!/usr/bin/env python3
"""Writes every sprite SVG into assets/sprites/. Run after changing a drawing module."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import mine  # noqa: E402
import surface  # noqa: E402
import workers  # noqa: E402
import controls  # noqa: E402
import managers  # noqa: E402
import ui  # noqa: E402
import logo  # noqa: E402
import catalogue  # noqa: E402

MODULES = [mine, surface, workers, controls, managers, ui, logo]


def main():
    outdir = os.path.dirname(HERE)
    names = set()
    for m in MODULES:
        for s in m.all_sprites():
            if s.name in names:
                raise SystemExit("duplicate sprite name: " + s.name)
            names.add(s.name)
            s.save(outdir)
    # drop sprites that no module makes any more
    for fn in os.listdir(outdir):
        if fn.endswith(".svg") and fn[:-4] not in names:
            os.remove(os.path.join(outdir, fn))
    catalogue.write(outdir, names)
    print("wrote %d sprites" % len(names))


if __name__ == "__main__":
    main()
