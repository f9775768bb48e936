"""The word mark and emblem of the splash, the splash backdrop and the consent screens' pictures.

The letters of the word mark are drawn as stroked paths, so no font is involved.
"""

import math
import random

from svgkit import (Svg, paint, paint_union, Union, rect, circle, ellipse, poly, path, blob, flat, g, line,
                    stroke_path, outlined_stroke, shade, light, mix, rot, f, rounded_poly, star_points,
                    smooth_open)
from palette import INK, COIN, COIN_EDGE, WOOD, STEEL, SKY_TOP, SKY_HORIZON, GRASS, GRASS_SHADE, TIER_EARTH
import icons

# Letters in a 60-unit-high box: (advance width, centre-line path).
GLYPHS = {
    "D": (38, "M0 0 V60 M0 0 H12 Q38 0 38 30 Q38 60 12 60 H0"),
    "E": (30, "M30 0 H0 V60 H30 M0 30 H24"),
    "L": (28, "M0 0 V60 H28"),
    "V": (40, "M0 0 L20 60 L40 0"),
    "O": (44, "M22 0 Q44 0 44 30 Q44 60 22 60 Q0 60 0 30 Q0 0 22 0 Z"),
    "R": (34, "M0 60 V0 H16 Q34 0 34 17 Q34 34 16 34 H0 M14 34 L34 60"),
    "A": (42, "M0 60 L21 0 L42 60 M9 38 H33"),
}


def word_mark(text, stroke, gap, face, edge, ink_w, drop):
    """Letter strokes in layers: a dark drop, the outline, an edge tone and the face on top."""
    x = 0.0
    placed = []
    for i, ch in enumerate(text):
        adv, d = GLYPHS[ch]
        tilt = (-4, 3, -2, 4, -3, 2, -4)[i % 7]
        bob = (0, -3, 1, -2, 0, -3, 1)[i % 7]
        placed.append((d, "translate(%s,%s) %s" % (f(x), f(bob), rot(tilt, adv / 2, 30))))
        x += adv + gap
    width = x - gap
    layers = []
    for d, t in placed:
        layers.append(g(stroke_path(d, INK, stroke + 2 * ink_w), "translate(0,%s) %s" % (f(drop), t)))
    for d, t in placed:
        layers.append(g(stroke_path(d, INK, stroke + 2 * ink_w), t))
    for d, t in placed:
        layers.append(g(stroke_path(d, edge, stroke), t))
    for d, t in placed:
        layers.append(g(stroke_path(d, face, stroke - 3.5), "translate(0,-1.75) " + t))
    for d, t in placed:
        layers.append(g(stroke_path(d, light(face, 0.6), 2.2), "translate(-1.5,-3.5) " + t, opacity=0.9))
    return "".join(layers), width


def splash_logo():
    s = Svg("splash_logo", 512, 208, ow=3)
    letters, width = word_mark("DELVORA", 15, 17, COIN, "#e39a1c", 5, 6)
    scale = 440.0 / (width + 30)
    s.add(g(letters, "translate(%s,%s) scale(%s)" % (f(256 - (width * scale) / 2), 100, f(scale))))
    # the emblem sits above the word like a crown: crossed pickaxes and a gem
    s.add(emblem_group(s, 256, 50, 0.95))
    for x, y, r in ((44, 92, 9), (474, 170, 8), (420, 60, 6)):
        s.add(poly(star_points(x, y, r, r * 0.35, 4)).el(
            'fill="#ffffff" stroke="%s" stroke-width="1.5" stroke-linejoin="round"' % INK))
    return s


def emblem_group(s, cx, cy, k):
    """Two crossed pickaxes behind a gem, about 80 x 80 at k = 1, centred on (cx, cy)."""
    pick = g(icons.pickaxe(s), "rotate(24) scale(1.7) translate(-21.5,-26.5)")
    parts = [pick, g(pick, "scale(-1,1)"), g(icons.gem(s, "#5fb8ff"), "translate(-26,-14) scale(1.08)")]
    return g(parts, "translate(%s,%s) scale(%s)" % (f(cx), f(cy), f(k)))


def splash_emblem():
    s = Svg("splash_emblem", 192, 192, ow=3)
    s.add(paint(s, circle(96, 100, 86), shade(WOOD, 0.3), sh=0, hl=False, ow=3))
    s.add(paint(s, circle(96, 94, 86), WOOD, sh=0, hl=False, ow=3))
    s.add(paint(s, circle(96, 94, 72), "#fff6e5", sh=0.1, hl=False, ow=2.5, shade_col="#f0dfc0"))
    s.add(emblem_group(s, 96, 92, 1.3))
    return s


def splash_background():
    """A cut-away of the mine for the splash and consent screens (UI 1x: 540 x 960)."""
    w, h = 540, 960
    s = Svg("splash_background", w, h, ow=3)
    sky = s.linear([(0, SKY_TOP), (1, SKY_HORIZON)])
    s.add(rect(0, 0, w, 420).el('fill="%s"' % sky))
    for cx, cy, k in ((120, 120, 1.0), (420, 210, 0.8)):
        shapes = [circle(cx - 40 * k, cy + 8 * k, 26 * k), circle(cx, cy - 6 * k, 34 * k),
                  circle(cx + 42 * k, cy + 8 * k, 24 * k), rect(cx - 40 * k, cy + 4 * k, 82 * k, 28 * k, 12 * k)]
        s.add(paint_union(s, Union(shapes), "#ffffff", sh=0.22, hl=False, ow=2.5, shade_col="#cfe6f7"))
    hills = [(x, 380 - 28 * math.sin(x / 90.0) - 14 * math.sin(x / 37.0)) for x in range(0, w + 20, 20)]
    d = smooth_open(hills) + " L%s %s L0 %s Z" % (w, h, h)
    s.add(paint(s, path(d, (0, 330, w, h - 330)), mix(GRASS, SKY_TOP, 0.4), sh=0, hl=False, ow=3))
    # earth layers, darkening downwards
    y0 = 430
    bands = [TIER_EARTH[0], TIER_EARTH[1], TIER_EARTH[2], TIER_EARTH[3], TIER_EARTH[4]]
    bh = (h - y0) / len(bands)
    for i, col in enumerate(bands):
        top = y0 + i * bh
        pts = [(x, top + 8 * math.sin(x / 50.0 + i)) for x in range(0, w + 30, 30)]
        d = smooth_open(pts) + " L%s %s L0 %s Z" % (w, h, h)
        s.add(paint(s, path(d, (0, top - 8, w, h - top + 8)), col, sh=0, hl=False, ow=0))
    rnd = random.Random(4)
    for _ in range(70):
        x, y = rnd.uniform(10, w - 10), rnd.uniform(y0 + 10, h - 10)
        r = rnd.uniform(2, 5)
        s.add(flat(ellipse(x, y, r, r * 0.7), "#000000", opacity=0.12))
    for x, y in ((90, 560), (420, 700), (160, 840), (380, 520)):
        s.add(paint(s, blob(x, y, 10, 7, 3, 0.15, x), COIN, sh=0.3, hl=False, ow=2))
    # two tunnels with lanterns, so the cut-away reads as a mine
    for (x, y, tw) in ((60, 520, 260), (230, 690, 270)):
        s.add(paint(s, rect(x, y, tw, 64, 22), mix(TIER_EARTH[1], "#1c120c", 0.45), sh=0, hl=False, ow=3))
        for lx in (x + 50, x + tw - 60):
            glow = s.radial([(0, "#ffe08a", 0.6), (1, "#ffcf66", 0)])
            s.add(circle(lx, y + 24, 30).el('fill="%s"' % glow))
            s.add(paint(s, rect(lx - 5, y + 14, 10, 13, 3), "#ffd866", sh=0, hl=False, ow=2))
        s.add(paint(s, rect(x + 4, y + 52, tw - 8, 8, 3), WOOD, sh=0.35, hl=False, ow=2))
    # grass lip
    s.add(paint(s, rect(0, 420, w, 16), GRASS, sh=0.4, hl=False, ow=3, shade_col=GRASS_SHADE))
    return s


def consent_emblem():
    s = Svg("consent_emblem", 160, 160, ow=3.5)
    shield = path("M80 10 Q110 24 140 24 Q142 100 80 150 Q18 100 20 24 Q50 24 80 10 Z", (20, 10, 120, 140))
    s.add(paint(s, shield, "#5fb8ff", sh=0.14, ow=3.5, hl_shape=ellipse(56, 40, 16, 8)))
    inner = path("M80 26 Q102 36 126 36 Q126 96 80 134 Q34 96 34 36 Q58 36 80 26 Z", (34, 26, 92, 108))
    s.add(paint(s, inner, "#ffffff", sh=0.1, hl=False, ow=2.5, shade_col="#e2eef8"))
    s.add(icons.place(icons.check, s, 80, 78, 70))
    return s


def undo_arrow(s, col="#e05050"):
    """A hooked arrow turning back to the left: taking something back."""
    d = "M12 18 H29 Q40 18 40 28.5 Q40 39 29 39 H17"
    head = "M20 9.5 L11.5 18 L20 26.5"
    return (stroke_path(d, INK, 11) + stroke_path(head, INK, 11) + stroke_path(d, col, 6) +
            stroke_path(head, col, 6))


def consent_withdraw():
    s = Svg("consent_withdraw", 160, 160, ow=3.5)
    shield = path("M80 10 Q110 24 140 24 Q142 100 80 150 Q18 100 20 24 Q50 24 80 10 Z", (20, 10, 120, 140))
    s.add(paint(s, shield, "#ffb35c", sh=0.14, ow=3.5, hl_shape=ellipse(56, 40, 16, 8)))
    inner = path("M80 26 Q102 36 126 36 Q126 96 80 134 Q34 96 34 36 Q58 36 80 26 Z", (34, 26, 92, 108))
    s.add(paint(s, inner, "#ffffff", sh=0.1, hl=False, ow=2.5, shade_col="#f4e6d6"))
    s.add(icons.place(undo_arrow, s, 80, 76, 76))
    return s


def consent_age_cake():
    s = Svg("consent_age_cake", 96, 96, ow=2.5)
    s.add(paint(s, rect(12, 52, 72, 34, 8), "#f7b7c8", sh=0.2, hl=False, ow=2.5))
    s.add(paint(s, path("M12 60 Q18 68 24 60 Q30 68 36 60 Q42 68 48 60 Q54 68 60 60 Q66 68 72 60 Q78 68 84 60 "
                        "V56 Q84 48 76 48 H20 Q12 48 12 56 Z", (12, 48, 72, 20)), "#fff6e5", sh=0, hl=False,
                ow=2.5))
    s.add(paint(s, rect(6, 84, 84, 7, 3.5), "#c9c3bb", sh=0.3, hl=False, ow=2.5))
    for x, col in ((30, "#5fb8ff"), (48, "#8be05a"), (66, "#ffd84a")):
        s.add(paint(s, rect(x - 3, 30, 6, 18, 2), col, sh=0, hl=True, ow=2))
        s.add(paint(s, path("M%s 16 Q%s 24 %s 26 Q%s 24 %s 16 Z" % (x, x + 5, x, x - 5, x), (x - 5, 16, 10, 10)),
                    "#ffb13b", sh=0, hl=False, ow=1.8))
    for x in (26, 44, 62, 72):
        s.add(flat(circle(x, 72, 2.4), "#ffffff"))
    return s


def all_sprites():
    return [splash_logo(), splash_emblem(), splash_background(), consent_emblem(), consent_withdraw(),
            consent_age_cake()]
