"""The surface: sky, hills, clouds, grass, the headframe with its wheel, the two buildings, dressing."""

import math
import random

from svgkit import (Svg, paint, paint_union, Union, rect, circle, ellipse, poly, path, blob, smooth_closed,
                    smooth_open, flat, g, line, stroke_path, outlined_stroke, shade, light, mix, ring, rot, f,
                    rounded_poly, star_points)
from palette import (INK, SKY_TOP, SKY_HORIZON, GRASS, GRASS_SHADE, WOOD, WOOD_SHADE, COIN, COIN_EDGE, STEEL,
                     ROCK, ORE)

ROOF = "#d0653a"
WALL = "#e9c08a"
WALL_SHADE = "#c99a62"


def sky():
    s = Svg("sky", 768, 640, ow=0)
    grad = s.linear([(0, SKY_TOP), (1, SKY_HORIZON)])
    s.add(rect(0, 0, 768, 640).el('fill="%s"' % grad))
    return s


def sun():
    s = Svg("sun", 96, 96)
    for i in range(10):
        a = i * 36
        s.add(g(paint(s, rect(45, 2, 6, 14, 3), "#ffe066", sh=0, hl=False, ow=1.5), transform=rot(a, 48, 48)))
    s.add(paint(s, circle(48, 48, 28), "#ffd84a", sh=0.16, ow=2, light_col="#fff4b8"))
    # a sleepy smile
    s.add(stroke_path("M38 46 q3 -3 6 0", INK, 2))
    s.add(stroke_path("M52 46 q3 -3 6 0", INK, 2))
    s.add(stroke_path("M42 55 q6 5 12 0", INK, 2))
    s.add(flat(ellipse(36, 54, 4, 2.5), "#ffab5c", opacity=0.8))
    s.add(flat(ellipse(60, 54, 4, 2.5), "#ffab5c", opacity=0.8))
    return s


def hills(name, w, h, col, base_y, waves, seed, ow=2.5):
    """Rolling hills, tileable horizontally: every wave has a whole number of periods in `w`."""
    s = Svg(name, w, h)
    pts = []
    steps = 48
    for k in range(steps + 1):
        x = w * k / steps
        y = base_y
        for per, amp, ph in waves:
            y -= amp * math.sin(2 * math.pi * per * x / w + ph)
        pts.append((x, y))
    d = smooth_open(pts) + " L%s %s L0 %s Z" % (w, h + 4, h + 4)
    shp = path(d, (0, min(p[1] for p in pts), w, h))
    s.add(paint(s, shp, col, sh=0.0, hl=False, ow=ow))
    # a lighter crest line just under the outline, one highlight tone
    s.add(stroke_path(smooth_open([(x, y + 5) for x, y in pts]), light(col, 0.22), 4, opacity=0.9))
    rnd = random.Random(seed)
    for _ in range(int(w / 60)):
        x = rnd.uniform(10, w - 10)
        k = min(steps, int(round(x / w * steps)))
        y = pts[k][1] + rnd.uniform(16, h - pts[k][1] - 6) if h - pts[k][1] > 24 else None
        if y:
            s.add(flat(ellipse(x, y, rnd.uniform(6, 14), 3), shade(col, 0.12), opacity=0.7))
    return s


def hill_base(name, col):
    """The hills' own colour, for the ground behind the horizon that a lagging layer uncovers."""
    s = Svg(name, 64, 64, ow=0)
    s.add(flat(rect(0, 0, 64, 64), col))
    return s


def cloud(name, w, h, puffs):
    s = Svg(name, w, h, ow=2)
    shapes = [circle(x, y, r) for x, y, r in puffs]
    shapes.append(rect(puffs[0][0], h * 0.55, puffs[-1][0] - puffs[0][0], h * 0.3, h * 0.15))
    s.add(paint_union(s, Union(shapes), "#ffffff", sh=0.22, hl=False, shade_col="#cfe6f7"))
    return s


def clouds():
    return [
        cloud("cloud_1", 160, 72, [(34, 46, 22), (66, 32, 26), (100, 28, 22), (128, 46, 20)]),
        cloud("cloud_2", 120, 56, [(28, 36, 18), (56, 24, 20), (90, 34, 18)]),
        cloud("cloud_3", 88, 44, [(24, 28, 14), (46, 18, 16), (66, 28, 12)]),
    ]


def ground_grass():
    """The grass lip along the ground line (y = 12 px in the tile), tileable horizontally."""
    w, h = 256, 40
    s = Svg("ground_grass", w, h, ow=2)
    top = 12
    body = path("M0 %s L%s %s L%s 22 Q%s 28 %s 24 Q%s 30 %s 24 Q%s 29 %s 25 Q%s 30 0 22 Z" % (
        top, w, top, w, w - 20, w - 56, w - 100, 130, 90, 60, 30),
        (0, top, w, 16))
    s.add(paint(s, body, GRASS, sh=0.38, hl=False, shade_col=GRASS_SHADE))
    # tufts poking above the line
    rnd = random.Random(7)
    tufts = []
    x = 6
    while x < w - 8:
        hgt = rnd.uniform(4, 9)
        tufts.append((x, hgt))
        x += rnd.uniform(10, 22)
    for x, hgt in tufts:
        pts = [(x - 5, top + 2), (x - 3, top - hgt * 0.6), (x - 1, top - 1), (x + 1, top - hgt), (x + 3, top - 1),
               (x + 5, top - hgt * 0.55), (x + 6, top + 2)]
        s.add(poly(pts).el('fill="%s" stroke="%s" stroke-width="1.6" stroke-linejoin="round"' % (GRASS, INK)))
    s.add(flat(rect(0, top + 1, w, 4), GRASS))
    s.add(line(0, top + 4, w, top + 4, light(GRASS, 0.3), 2.2, cap="butt"))
    return s


# --- headframe and wheel ----------------------------------------------------------------------

HF_W, HF_H = 112, 256
WHEEL_Y = 30


def headframe():
    s = Svg("elevator_headframe", HF_W, HF_H)
    steel = "#b8573c"
    # back leg, inclined to the right
    s.add(outlined_stroke("M60 40 L106 %s" % (HF_H - 4), mix(steel, "#000000", 0.12), 7, 2))
    # two front legs
    for d in ("M38 36 L14 %s" % (HF_H - 2), "M74 36 L98 %s" % (HF_H - 2)):
        s.add(outlined_stroke(d, steel, 8, 2, hl_col=light(steel, 0.35), hl_w=2))
    # cross braces
    levels = [70, 120, 170, 220]
    for a, b in zip(levels, levels[1:]):
        def xl(y):
            return 38 - (38 - 14) * (y - 36) / (HF_H - 38)

        def xr(y):
            return 74 + (98 - 74) * (y - 36) / (HF_H - 38)
        s.add(outlined_stroke("M%s %s L%s %s" % (f(xl(a)), a, f(xr(b)), b), shade(steel, 0.15), 3.5, 1.5))
        s.add(outlined_stroke("M%s %s L%s %s" % (f(xr(a)), a, f(xl(b)), b), shade(steel, 0.15), 3.5, 1.5))
    for y in levels:
        x0 = 38 - (38 - 14) * (y - 36) / (HF_H - 38)
        x1 = 74 + (98 - 74) * (y - 36) / (HF_H - 38)
        s.add(paint(s, rect(x0 - 3, y - 3.5, x1 - x0 + 6, 7, 3), steel, sh=0.3, hl=False, ow=2))
    # wheel platform with a little rail
    s.add(paint(s, rect(22, 40, 68, 9, 3), WOOD, sh=0.3, ow=2))
    s.add(outlined_stroke("M26 40 L26 28 M86 40 L86 28 M26 28 L38 28 M74 28 L86 28", STEEL, 2, 1.2))
    # wheel bearing block (the wheel sprite turns over it)
    s.add(paint(s, rect(46, WHEEL_Y + 2, 20, 14, 3), "#6b5a4e", sh=0.3, ow=2))
    # a flag on top for a friendly touch
    s.add(line(88, 28, 88, 4, INK, 2))
    s.add(paint(s, path("M89 5 L106 10 L89 16 Z", (89, 5, 17, 11)), "#e04040", sh=0.25, ow=1.6))
    return s


def wheel():
    s = Svg("elevator_wheel", 72, 72, ow=2)
    c = 36
    red = "#cf4f3a"
    for i in range(6):
        s.add(g(paint(s, rect(c - 2.2, c - 29, 4.4, 29, 2), STEEL, sh=0, hl=False, ow=1.5), transform=rot(i * 60, c, c)))
    s.add(paint(s, ring(c, c, 34, 27), red, sh=0.2, hl=False, ow=2))
    s.add(stroke_path("M%s %s a30.5 30.5 0 0 1 43 -8" % (c - 26, c - 14), light(red, 0.45), 2.2))
    # groove marks so turning reads
    for i in range(12):
        s.add(g(line(c, 3.5, c, 7, shade(red, 0.4), 1.5), transform=rot(i * 30 + 15, c, c)))
    s.add(paint(s, circle(c, c, 8), "#6b5a4e", sh=0.3, ow=2))
    s.add(flat(circle(c, c, 3), "#e8d8c0"))
    return s


# --- elevator building ------------------------------------------------------------------------

def plank_wall(s, x, y, w, h, col=WALL):
    out = [paint(s, rect(x, y, w, h, 2), col, sh=0.0, hl=False, ow=0)]
    for yy in range(int(y + 9), int(y + h), 9):
        out.append(line(x + 1, yy, x + w - 1, yy, WALL_SHADE, 1.3))
    return "".join(out)


def elevator_building():
    w, h = 128, 128
    s = Svg("elevator_building", w, h)
    door_l, door_r, door_t = 28, 100, 52
    eave = 50
    # walls
    s.add(plank_wall(s, 6, eave - 4, w - 12, h - eave + 4))
    s.add(flat(rect(6, h - 12, w - 12, 12), WALL_SHADE))
    s.add(rect(6, eave - 4, w - 12, h - eave + 4, 2).el('fill="none" stroke="%s" stroke-width="2.5"' % INK))
    # the doorway where the cabin arrives: 72 x 76 px, centred on the column
    s.add(paint(s, rect(door_l, door_t, door_r - door_l, h - door_t, 4), "#3a2a20", sh=0, hl=False, ow=2.5))
    s.add(flat(rect(door_l + 3, door_t + 3, door_r - door_l - 6, 10, 3), "#2a1d16"))
    for x in (door_l - 4, door_r - 2):
        s.add(paint(s, rect(x, door_t - 4, 6, h - door_t + 4, 2), WOOD, sh=0, hl=True, ow=2))
    s.add(paint(s, rect(door_l - 6, door_t - 8, door_r - door_l + 12, 8, 3), WOOD, sh=0.35, ow=2))
    # roof
    roof = rounded_poly([(0, eave), (w / 2, 8), (w, eave)], 4)
    s.add(paint(s, roof, ROOF, sh=0.28, hl=False, ow=2.5))
    for k in range(1, 4):
        t = k / 4
        y = 8 + (eave - 8) * t
        s.add(line(w / 2 - (w / 2) * t + 4, y, w / 2 + (w / 2) * t - 4, y, shade(ROOF, 0.25), 1.5))
    # round window in the gable, with a coin in it
    s.add(paint(s, circle(w / 2, 31, 8), "#8fd3ff", sh=0, hl=False, ow=2))
    s.add(paint(s, circle(w / 2, 31, 4.5), COIN, sh=0.3, hl=False, ow=1.4, stroke=COIN_EDGE))
    # side lamps
    for x in (14, w - 14):
        s.add(paint(s, rect(x - 3.5, 64, 7, 10, 2.5), "#ffd866", sh=0, ow=1.6, light_col="#fff6cc"))
        s.add(line(x, 58, x, 64, INK, 1.5))
    return s


# --- warehouse --------------------------------------------------------------------------------

def warehouse():
    w, h = 160, 128
    s = Svg("warehouse", w, h)
    # main hall
    s.add(plank_wall(s, 10, 46, w - 20, h - 46, "#d9a46a"))
    s.add(flat(rect(10, h - 12, w - 20, 12), shade("#d9a46a", 0.2)))
    s.add(rect(10, 46, w - 20, h - 46, 2).el('fill="none" stroke="%s" stroke-width="2.5"' % INK))
    # barn door with cross bracing
    dl, dr, dt = 46, 114, 62
    s.add(paint(s, rect(dl, dt, dr - dl, h - dt, 3), "#b5533c", sh=0, hl=False, ow=2.5))
    mid = (dl + dr) / 2
    for x0, x1 in ((dl, mid), (mid, dr)):
        s.add(outlined_stroke("M%s %s L%s %s" % (x0 + 4, dt + 4, x1 - 4, h - 4), "#e9c08a", 3, 1.3))
        s.add(outlined_stroke("M%s %s L%s %s" % (x1 - 4, dt + 4, x0 + 4, h - 4), "#e9c08a", 3, 1.3))
        s.add(rect(x0 + 2, dt + 2, x1 - x0 - 4, h - dt - 4, 2).el(
            'fill="none" stroke="#e9c08a" stroke-width="3"'))
        s.add(rect(x0 + 2, dt + 2, x1 - x0 - 4, h - dt - 4, 2).el(
            'fill="none" stroke="%s" stroke-width="1.2"' % INK))
    s.add(line(mid, dt, mid, h, INK, 2))
    # roof with overhang
    roof = rounded_poly([(0, 50), (30, 14), (w - 30, 14), (w, 50)], 5)
    s.add(paint(s, roof, "#4f8fc9", sh=0.28, hl=False, ow=2.5))
    for y in (24, 34, 44):
        t = (y - 14) / 36.0
        s.add(line(30 - 30 * t + 3, y, w - 30 + 30 * t - 3, y, shade("#4f8fc9", 0.25), 1.5))
    # big coin emblem on the gable
    s.add(paint(s, circle(w / 2, 32, 13), COIN, sh=0.25, ow=2.2, stroke=COIN_EDGE))
    s.add(circle(w / 2, 32, 13).el('fill="none" stroke="%s" stroke-width="1.5"' % INK))
    s.add(circle(w / 2, 32, 8.5).el('fill="none" stroke="%s" stroke-width="1.6"' % COIN_EDGE))
    s.add(flat(rect(w / 2 - 1.6, 26, 3.2, 12, 1.2), COIN_EDGE))
    # small windows
    for x in (18, w - 38):
        s.add(paint(s, rect(x, 64, 20, 16, 3), "#8fd3ff", sh=0, ow=2, light_col="#e8f7ff"))
        s.add(line(x + 10, 64, x + 10, 80, INK, 1.5))
        s.add(line(x, 72, x + 20, 72, INK, 1.5))
    # money sacks by the door
    for x, sc in ((30, 1.0), (132, 0.85)):
        s.add(sack(s, x, h - 2, sc))
    return s


def sack(s, x, base, sc=1.0, col="#d8b47c"):
    w, hgt = 18 * sc, 20 * sc
    body = path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        f(x - w / 2), f(base), f(x - w * 0.7), f(base - hgt * 0.9), f(x - w * 0.2), f(base - hgt),
        f(x + w * 0.2), f(base - hgt), f(x + w * 0.7), f(base - hgt * 0.9), f(x + w / 2), f(base)),
        (x - w / 2, base - hgt, w, hgt))
    out = [paint(s, body, col, sh=0.25, ow=1.8)]
    out.append(paint(s, rect(x - w * 0.28, base - hgt - 3 * sc, w * 0.56, 5 * sc, 2 * sc), col, sh=0.3, hl=False,
                     ow=1.6))
    out.append(paint(s, circle(x, base - hgt * 0.45, 3.6 * sc), COIN, sh=0.3, hl=False, ow=1.2, stroke=COIN_EDGE))
    return "".join(out)


# --- decorations ---------------------------------------------------------------------------------

LEAF = "#58b041"


def tree_round():
    s = Svg("tree_round", 96, 128)
    s.add(paint(s, path("M42 128 L44 78 Q48 70 52 78 L54 128 Z", (42, 70, 12, 58)), "#9a6434", sh=0, ow=2.2))
    s.add(outlined_stroke("M48 92 L62 78", "#9a6434", 4, 1.8))
    puffs = [circle(48, 36, 28), circle(26, 56, 20), circle(70, 56, 21), circle(48, 66, 20), circle(30, 34, 16),
             circle(68, 32, 17)]
    s.add(paint_union(s, Union(puffs), LEAF, sh=0.24, hl=True, shade_col=GRASS_SHADE,
                      hl_shape=ellipse(36, 24, 12, 7)))
    for x, y in ((30, 50), (62, 44), (52, 64)):
        s.add(paint(s, circle(x, y, 3.5), "#ff7a5c", sh=0.3, hl=False, ow=1.3))
    return s


def tree_pine():
    s = Svg("tree_pine", 64, 128)
    s.add(paint(s, rect(28, 96, 8, 32, 2), "#9a6434", sh=0, ow=2.2))
    col = "#3f9a54"
    for i, (y0, y1, hw) in enumerate(((6, 48, 16), (30, 76, 22), (54, 104, 29))):
        tier = rounded_poly([(32, y0), (32 + hw, y1), (32 - hw, y1)], 4)
        s.add(paint(s, tier, col, sh=0.25, hl=False, shade_col=shade(col, 0.3)))
        s.add(stroke_path("M%s %s L%s %s" % (32 - 3, y0 + 10, 32 - hw * 0.55, y1 - 6), light(col, 0.3), 2.2))
    return s


def bush():
    s = Svg("bush", 64, 40)
    u = Union([circle(18, 26, 13), circle(34, 18, 16), circle(50, 26, 12), rect(8, 24, 50, 15, 6)])
    s.add(paint_union(s, u, "#5fb848", sh=0.25, shade_col=GRASS_SHADE, hl_shape=ellipse(28, 10, 8, 4)))
    for x, y in ((22, 22), (44, 20)):
        s.add(paint(s, circle(x, y, 2.6), "#ffe066", sh=0, hl=False, ow=1.1))
    return s


def rocks():
    s = Svg("rock_small", 48, 28)
    s.add(paint(s, blob(20, 17, 17, 10, 3, 0.08, 1), ROCK, sh=0.3, ow=2))
    s.add(paint(s, blob(38, 21, 9, 6, 3, 0.1, 2), light(ROCK, 0.1), sh=0.3, ow=2))
    return s


def flowers():
    s = Svg("flowers", 40, 28, ow=1.4)
    for x, col, hgt in ((8, "#ff7a9c", 16), (20, "#ffe066", 22), (32, "#b48cff", 14)):
        s.add(outlined_stroke("M%s 28 L%s %s" % (x, x, 28 - hgt), GRASS, 1.6, 0.9))
        for k in range(5):
            a = math.radians(k * 72 - 90)
            s.add(paint(s, circle(x + 3.2 * math.cos(a), 28 - hgt + 3.2 * math.sin(a), 2.6), col, sh=0, hl=False,
                        ow=1))
        s.add(flat(circle(x, 28 - hgt, 2), "#fff4c0"))
    return s


def fence():
    w, h = 128, 36
    s = Svg("fence", w, h, ow=1.8)
    for y in (12, 24):
        s.add(paint(s, rect(0, y, w, 5, 1.5), "#e9c08a", sh=0.35, hl=False, ow=1.8))
    for x in (8, 40, 72, 104):
        s.add(paint(s, path("M%s %s L%s 4 L%s %s L%s %s Z" % (x, h, x + 6, x + 12, 10, x + 12, h), (x, 4, 12, h - 4)),
                    "#f3d6a4", sh=0, ow=1.8))
    return s


def signpost():
    s = Svg("signpost", 56, 72)
    s.add(paint(s, rect(25, 26, 6, 46, 2), WOOD_SHADE, sh=0, ow=2))
    board = rounded_poly([(4, 10), (44, 10), (54, 22), (44, 34), (4, 34)], 3)
    s.add(paint(s, board, WOOD, sh=0.25, ow=2))
    # little pickaxe pictogram pointing the way down the mine
    s.add(outlined_stroke("M16 30 L30 15", "#f3d6a4", 2.6, 1.2))
    s.add(outlined_stroke("M20 13 Q30 10 38 18", STEEL, 3, 1.2))
    return s


def mine_cart():
    s = Svg("mine_cart", 64, 44)
    body = path("M6 12 L58 12 L52 34 L12 34 Z", (6, 12, 52, 22))
    s.add(ore_heap(s, 32, 14))
    s.add(paint(s, body, "#8b6a5a", sh=0.25, ow=2))
    s.add(paint(s, rect(3, 9, 58, 6, 2), STEEL, sh=0.35, hl=False, ow=1.8))
    for x in (12, 52):
        s.add(line(x, 16, x - 2, 32, shade("#8b6a5a", 0.3), 1.6))
    for x in (18, 46):
        s.add(paint(s, circle(x, 36, 6.5), "#5a4a3e", sh=0.25, ow=2))
        s.add(flat(circle(x, 36, 2), STEEL))
    return s


def ore_heap(s, cx, base):
    out = []
    for x, y, r, col in ((20, base - 2, 7, ROCK), (32, base - 5, 9, light(ROCK, 0.1)), (44, base - 2, 7, ROCK)):
        out.append(paint(s, blob(x, y, r, r * 0.8, 3, 0.12, x), col, sh=0.3, ow=1.8))
    out.append(paint(s, blob(28, base - 7, 4, 3, 3, 0.15, 2), ORE, sh=0.3, hl=False, ow=1.3))
    out.append(paint(s, blob(40, base - 4, 3.5, 2.6, 3, 0.15, 5), ORE, sh=0.3, hl=False, ow=1.3))
    return "".join(out)


def birds():
    out = []
    for i, wing in enumerate((-6, 4)):
        s = Svg("bird_%d" % (i + 1), 32, 20, ow=1.5)
        d = "M3 %s Q9 %s 16 12 Q23 %s 29 %s" % (12 + wing * 0.5, 10 + wing, 10 + wing, 12 + wing * 0.5)
        s.add(stroke_path(d, INK, 4.2))
        s.add(stroke_path(d, "#5d6f8a", 2))
        s.add(paint(s, ellipse(16, 13, 4, 3), "#5d6f8a", sh=0, hl=False, ow=1.2))
        s.add(paint(s, path("M19 12 L23 13 L19 14.5 Z", (19, 12, 4, 2.5)), "#ffb347", sh=0, hl=False, ow=0.8))
        out.append(s)
    return out


def butterfly():
    out = []
    for i, spread in enumerate((1.0, 0.45)):
        s = Svg("butterfly_%d" % (i + 1), 24, 20, ow=1.2)
        for side in (-1, 1):
            wing = ellipse(12 + side * 5.5 * spread, 8, 5.5 * spread + 0.8, 5)
            s.add(paint(s, wing, "#ff9fd0", sh=0.2, hl=False, ow=1.2))
            s.add(paint(s, ellipse(12 + side * 4 * spread, 14, 3.6 * spread + 0.6, 3), "#ffcc66", sh=0, hl=False,
                        ow=1.2))
        s.add(paint(s, rect(11, 5, 2.4, 12, 1.2), INK, sh=0, hl=False, ow=0))
        out.append(s)
    return out


def all_sprites():
    out = [sky(), sun()]
    far, near = mix(GRASS, SKY_TOP, 0.45), mix(GRASS, "#9fd873", 0.4)
    out.append(hills("hills_far", 768, 176, far, 82, [(2, 30, 0.4), (5, 10, 1.3)], 1))
    out.append(hills("hills_near", 768, 112, near, 60, [(3, 14, 2.0), (7, 6, 0.2)], 2))
    out += [hill_base("hills_far_base", far), hill_base("hills_near_base", near)]
    out += clouds()
    out += [ground_grass(), headframe(), wheel(), elevator_building(), warehouse()]
    out += [tree_round(), tree_pine(), bush(), rocks(), flowers(), fence(), signpost(), mine_cart()]
    out += birds() + butterfly()
    return out
