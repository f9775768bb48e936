"""The mine below the surface: tunnels, rock faces, earth, the elevator column and the storage."""

import math
import random

from svgkit import (Svg, paint, rect, circle, ellipse, poly, path, blob, smooth_closed, smooth_open, flat, g,
                    line, stroke_path, outlined_stroke, shade, light, mix, rounded_poly, star_points, rot, f)
from palette import INK, ROCK, ORE, WOOD, WOOD_SHADE, COIN, COIN_EDGE, TIER_EARTH, TIERS, STEEL

# Shaft tile geometry, in pixels of the 486 x 192 tile (64 px per unit, x = 0 at world -3.8).
TILE_W, TILE_H = 486, 192
CAVE_TOP, CAVE_FLOOR = 24, 166
CAVE_LEFT, CAVE_RIGHT = 96, 470


def px(x_world):
    return (x_world + 3.8) * 64


def cave_wall(earth, tier):
    # Tunnels read darker than the earth around them; the deep tiers are lifted towards a cool
    # stone so that workers with dark outlines stay readable.
    base = mix(earth, "#1c120c", 0.42)
    if tier >= 3:
        base = mix(base, "#4b4358", 0.35 if tier == 3 else 0.45)
    return base


def pebbles(rnd, region, count, earth, rmin=1.5, rmax=4.0, margin=3):
    """Flat pebble specks fully inside `region`, so tiles stay seamless."""
    x0, y0, x1, y1 = region
    out = []
    for _ in range(count):
        r = rnd.uniform(rmin, rmax)
        ry = r * rnd.uniform(0.55, 0.8)
        cx = rnd.uniform(x0 + r + margin, x1 - r - margin)
        cy = rnd.uniform(y0 + ry + margin, y1 - ry - margin)
        col = shade(earth, 0.22) if rnd.random() < 0.7 else light(earth, 0.18)
        out.append(flat(ellipse(cx, cy, r, ry), col))
    return "".join(out)


def earth_strata(rnd, region, earth, n):
    """Soft wavy bands of a darker earth tone, kept inside the region. Each band waves a
    whole number of times across it, so it leaves the right edge where it entered the left and
    tiles side by side without a step."""
    x0, y0, x1, y1 = region
    out = []
    for i in range(n):
        y = y0 + (y1 - y0) * (i + 0.5) / n + rnd.uniform(-4, 4)
        pts = []
        steps = 8
        for k in range(steps + 1):
            x = x0 + (x1 - x0) * k / steps
            pts.append((x, y + math.sin(k * 2 * math.pi * 2 / steps + i) * 3))
        out.append(stroke_path(smooth_open(pts), shade(earth, 0.12), 5, opacity=0.6))
    return "".join(out)


def wood_beam(s, x, y, w, h, horizontal=True):
    shp = rect(x, y, w, h, min(w, h) * 0.3)
    out = [paint(s, shp, WOOD, sh=0.3 if horizontal else 0.0, hl=True, ow=2)]
    if not horizontal:
        # posts shade on their right side
        out.append(flat(rect(x + w * 0.62, y + 1, w * 0.3, h - 2, 1), WOOD_SHADE, opacity=0.9))
        out.append(rect(x, y, w, h, min(w, h) * 0.3).el('fill="none" stroke="%s" stroke-width="2"' % INK))
    # grain
    if horizontal:
        for k in range(int(w // 46)):
            gx = x + 18 + k * 46
            out.append(line(gx, y + h * 0.45, gx + 14, y + h * 0.45, WOOD_SHADE, 1.2))
    return "".join(out)


def lantern(s, cx, top):
    """A small hanging lantern with a warm glow; `top` is the hook's y."""
    glow = s.radial([(0, "#ffe08a", 0.55), (0.5, "#ffcf66", 0.18), (1, "#ffcf66", 0.0)])
    out = [circle(cx, top + 20, 34).el('fill="%s"' % glow)]
    out.append(line(cx, top, cx, top + 9, INK, 1.5))
    body = rect(cx - 5.5, top + 11, 11, 14, 3)
    out.append(paint(s, body, "#ffd866", sh=0.0, hl=True, ow=1.8, light_col="#fff6cc"))
    out.append(paint(s, rect(cx - 7, top + 8, 14, 4, 2), "#5a4a3e", sh=0, hl=False, ow=1.5))
    out.append(paint(s, rect(cx - 6.5, top + 24, 13, 3.5, 1.5), "#5a4a3e", sh=0, hl=False, ow=1.5))
    out.append(line(cx, top + 12, cx, top + 24, "#5a4a3e", 1.2))
    return "".join(out)


def tier_props(s, rnd, tier, wall):
    """Depth-specific dressing on the tunnel wall: roots near the surface, crystals deep down."""
    out = []
    if tier == 0:
        # tree roots hanging through the ceiling, close under the surface
        top = CAVE_TOP + 10
        for x, k in ((252, 1.0), (418, 0.8)):
            pieces = [("M%s %s C%s %s %s %s %s %s" % (f(x), top, f(x + 3 * k), f(top + 6 * k), f(x - 3 * k),
                                                       f(top + 10 * k), f(x), f(top + 15 * k)), 3.4 * k),
                      ("M%s %s C%s %s %s %s %s %s" % (f(x), f(top + 15 * k), f(x + 2 * k), f(top + 19 * k),
                                                       f(x + 4 * k), f(top + 21 * k), f(x + 2 * k), f(top + 26 * k)),
                       2.2 * k),
                      ("M%s %s q%s %s %s %s" % (f(x + 1), f(top + 7 * k), f(5 * k), f(2 * k), f(7 * k), f(8 * k)),
                       1.7 * k),
                      ("M%s %s q%s %s %s %s" % (f(x - 1), f(top + 12 * k), f(-4 * k), f(2 * k), f(-5 * k), f(7 * k)),
                       1.5 * k)]
            for d, w in pieces:
                out.append(stroke_path(d, INK, w + 2.2))
            for d, w in pieces:
                out.append(stroke_path(d, "#a0734a", w))
    if tier == 1:
        for x, y in ((255, 62), (392, 118)):
            out.append(paint(s, blob(x, y, 9, 6, 3, 0.12, x), mix(ROCK, wall, 0.25), sh=0.3, ow=1.5))
    if tier == 2:
        # a small fossil shell on the wall
        cx, cy = 258, 70
        out.append(paint(s, circle(cx, cy, 9), mix("#e8dcc0", wall, 0.35), sh=0.25, ow=1.5))
        out.append(stroke_path("M%s %s a5 5 0 1 1 -4 -4 a3 3 0 1 1 2 2" % (cx + 5, cy), INK, 1.2))
    if tier >= 3:
        cols = ["#6fd3ff", "#b48cff"] if tier == 3 else ["#c47bff", "#ff7bd5"]
        for (x, y, sc), col in zip(((250, 150, 1.0), (402, 52, 0.8), (150, 60, 0.7)), cols * 2):
            out.append(crystal(s, x, y, sc, col))
    return "".join(out)


def crystal(s, x, y, sc, col):
    out = []
    for dx, hgt, a in ((-5, 14, -18), (0, 20, 0), (6, 12, 20)):
        pts = [(x + dx * sc - 3 * sc, y), (x + dx * sc - 3 * sc, y - hgt * sc * 0.7), (x + dx * sc, y - hgt * sc),
               (x + dx * sc + 3 * sc, y - hgt * sc * 0.7), (x + dx * sc + 3 * sc, y)]
        out.append(g(paint(s, poly(pts), col, sh=0.0, hl=False, ow=1.4,
                           ), transform=rot(a, x + dx * sc, y)))
        out.append(g(line(x + dx * sc - 1, y - 2, x + dx * sc - 1, y - hgt * sc * 0.6, light(col, 0.6), 1.3),
                     transform=rot(a, x + dx * sc, y)))
    return "".join(out)


def cave_shape():
    top = [(CAVE_LEFT, CAVE_TOP + 2), (170, CAVE_TOP), (240, CAVE_TOP + 3), (320, CAVE_TOP - 1),
           (400, CAVE_TOP + 2), (445, CAVE_TOP + 6)]
    d = smooth_open(top)
    d += " C462 34 %s 60 %s 95" % (CAVE_RIGHT, CAVE_RIGHT)
    d += " C%s 130 462 158 448 %s" % (CAVE_RIGHT, CAVE_FLOOR)
    d += " L%s %s Z" % (CAVE_LEFT, CAVE_FLOOR)
    return path(d, (CAVE_LEFT, CAVE_TOP, CAVE_RIGHT - CAVE_LEFT, CAVE_FLOOR - CAVE_TOP))


def shaft_background(tier):
    earth = TIER_EARTH[tier]
    wall = cave_wall(earth, tier)
    s = Svg("shaft_bg_%d" % tier, TILE_W, TILE_H)
    rnd = random.Random(100 + tier)
    s.add(flat(rect(0, 0, TILE_W, TILE_H), earth))
    s.add(earth_strata(rnd, (0, 2, TILE_W, 20), earth, 1))
    s.add(earth_strata(rnd, (0, 172, TILE_W, 190), earth, 1))
    s.add(pebbles(rnd, (0, 0, TILE_W, CAVE_TOP - 2), 26, earth))
    s.add(pebbles(rnd, (0, CAVE_FLOOR + 6, TILE_W, TILE_H), 30, earth))
    s.add(pebbles(rnd, (0, CAVE_TOP, CAVE_LEFT - 30, CAVE_FLOOR), 8, earth))
    cave = cave_shape()
    cid = s.clip_id(cave)
    inner = [flat(rect(0, 0, TILE_W, TILE_H), wall)]
    # strata on the back wall
    for i, y in enumerate((58, 98, 134)):
        pts = [(CAVE_LEFT + k * 48, y + 5 * math.sin(k * 1.1 + i * 2 + tier)) for k in range(9)]
        inner.append(stroke_path(smooth_open(pts), shade(wall, 0.18), 7, opacity=0.7))
    inner.append(pebbles(rnd, (CAVE_LEFT, 40, CAVE_RIGHT - 40, 150), 16, wall, 1.5, 3))
    # ceiling shadow, one tone
    inner.append(flat(rect(0, 0, TILE_W, CAVE_TOP + 18), shade(wall, 0.3), opacity=0.75))
    inner.append(tier_props(s, rnd, tier, wall))
    s.add('<g clip-path="url(#%s)">%s</g>' % (cid, "".join(inner)))
    # support timbers: a cap beam under the ceiling, posts, braces
    s.add(wood_beam(s, CAVE_LEFT - 4, CAVE_TOP + 2, 360, 10))
    for x in (212, 372):
        s.add(wood_beam(s, x - 5, CAVE_TOP + 10, 10, CAVE_FLOOR - CAVE_TOP - 12, horizontal=False))
        for side in (-1, 1):
            bx = x + side * 5
            d = "M%s %s L%s %s" % (f(bx), CAVE_TOP + 28, f(bx + side * 16), CAVE_TOP + 12)
            s.add(outlined_stroke(d, WOOD, 4.5, 1.8))
    s.add(lantern(s, 292, CAVE_TOP + 12))
    s.add(lantern(s, 138, CAVE_TOP + 12))
    # floor ledge: packed earth with a lip, then the cave outline on top
    floor = path("M%s %s L452 %s Q458 %s 452 %s L%s %s Z" % (
        CAVE_LEFT - 6, CAVE_FLOOR - 4, CAVE_FLOOR - 4, CAVE_FLOOR + 1, CAVE_FLOOR + 8, CAVE_LEFT - 6, CAVE_FLOOR + 8),
        (CAVE_LEFT - 6, CAVE_FLOOR - 4, 360, 12))
    s.add(paint(s, floor, light(earth, 0.12), sh=0.35, hl=False, ow=0))
    s.add(cave.el('fill="none" stroke="%s" stroke-width="3" stroke-linejoin="round"' % INK))
    s.add(line(CAVE_LEFT - 6, CAVE_FLOOR - 4, 452, CAVE_FLOOR - 4, INK, 2.5))
    # track sleepers along the floor, a hint of a mine rail
    for x in range(120, 450, 26):
        s.add(flat(rect(x, CAVE_FLOOR - 1, 12, 3, 1), shade(earth, 0.35)))
    return s


def earth_fill(tier):
    """Plain earth, tileable both ways: beyond the tunnels and below the deepest shaft."""
    earth = TIER_EARTH[tier]
    s = Svg("earth_fill_%d" % tier, 256, 192)
    rnd = random.Random(300 + tier)
    s.add(flat(rect(0, 0, 256, 192), earth))
    s.add(earth_strata(rnd, (0, 10, 256, 182), earth, 4))
    s.add(pebbles(rnd, (0, 0, 256, 192), 40, earth))
    if tier >= 1:
        for x, y in ((60, 70), (190, 140)):
            s.add(paint(s, blob(x, y, 10, 7, 3, 0.12, x), mix(ROCK, earth, 0.3), sh=0.3, ow=1.5))
    return s


def ore_glint(cx, cy, r, col=ORE):
    pts = star_points(cx, cy, r, r * 0.38, 4, -90)
    return poly(pts).el('fill="%s" stroke="%s" stroke-width="1.2" stroke-linejoin="round"' % (col, INK))


def rock_face(tier):
    """The rock at the tunnel's end, with ore; deeper tiers carry gems as well."""
    s = Svg("rock_face_%d" % tier, 96, 160)
    rnd = random.Random(500 + tier)
    rock = mix(ROCK, TIER_EARTH[tier], 0.12)
    mass = smooth_closed([(30, 6), (62, 2), (88, 12), (93, 50), (94, 100), (90, 146), (60, 157), (24, 154),
                          (12, 132), (20, 110), (8, 88), (16, 64), (6, 40), (16, 18)])
    s.add(paint(s, mass, rock, sh=0.12, hl=False, ow=3))
    # boulders stacked at the face
    boulders = [(20, 30, 15, 14), (30, 62, 18, 15), (18, 95, 15, 14), (32, 126, 19, 16), (58, 40, 16, 15),
                (62, 92, 18, 17), (60, 136, 14, 12), (80, 66, 12, 20), (78, 118, 12, 16), (76, 20, 12, 12)]
    for i, (x, y, rx, ry) in enumerate(boulders):
        col = mix(rock, "#ffffff", 0.08) if i % 3 == 0 else mix(rock, "#2a2630", 0.08 * (i % 2))
        s.add(paint(s, blob(x, y, rx, ry, 3, 0.1, i), col, sh=0.28, ow=2))
    # cracks
    for x, y in ((40, 78), (70, 112), (26, 112)):
        s.add(stroke_path("M%s %s l5 6 l-2 7" % (x, y), shade(rock, 0.4), 1.4))
    glints = [(30, 56, 6), (62, 86, 7), (22, 118, 5), (56, 30, 5), (70, 132, 5), (40, 140, 4)]
    extra = tier  # deeper faces are richer
    for (x, y, r) in glints[: 3 + min(extra, 3)]:
        s.add(paint(s, blob(x, y, r * 1.1, r * 0.8, 3, 0.15, x), ORE, sh=0.3, hl=True, ow=1.4,
                    light_col="#fff3b0"))
    for (x, y, r) in glints[:3]:
        s.add(ore_glint(x + r * 0.9, y - r * 0.9, 3.2, "#fffbe0"))
    gems = {2: ["#5fd38b"], 3: ["#5fb8ff", "#c58bff"], 4: ["#ff6fae", "#c58bff", "#5fb8ff"]}.get(tier, [])
    for (x, y), col in zip(((44, 104), (76, 52), (50, 14)), gems):
        pts = [(x - 6, y - 2), (x - 3, y - 7), (x + 3, y - 7), (x + 6, y - 2), (x, y + 6)]
        s.add(paint(s, poly(pts), col, sh=0.3, ow=1.4))
        s.add(line(x - 2, y - 5, x - 4, y - 2, light(col, 0.7), 1.3))
    return s


# --- elevator column ----------------------------------------------------------------------------

COLUMN_W = 72


def column_segment():
    """One shaft's height of the elevator column, tileable vertically and aligned with shaft tiles."""
    s = Svg("elevator_column", COLUMN_W, TILE_H)
    well = "#2b1e17"
    s.add(flat(rect(0, 0, COLUMN_W, TILE_H), well))
    # back planks
    for x in range(10, COLUMN_W - 8, 13):
        s.add(line(x, 0, x, TILE_H, shade(well, 0.3), 1.5))
    # opening towards the tunnel: lighter, with the landing ledge
    s.add(flat(rect(COLUMN_W - 14, CAVE_TOP + 12, 14, CAVE_FLOOR - CAVE_TOP - 12), "#3a2a20"))
    # cross braces between the rails, one pair per tile so it repeats cleanly
    for y in (8, 104):
        d = "M9 %s L63 %s" % (y + 4, y + 78)
        s.add(outlined_stroke(d, WOOD_SHADE, 4, 1.5))
        d = "M63 %s L9 %s" % (y + 4, y + 78)
        s.add(outlined_stroke(d, WOOD_SHADE, 4, 1.5))
    # guide rails, full height so tiles join
    for x in (3, COLUMN_W - 11):
        s.add(flat(rect(x, 0, 8, TILE_H), WOOD))
        s.add(flat(rect(x + 5, 0, 3, TILE_H), WOOD_SHADE))
        s.add(line(x, 0, x, TILE_H, INK, 2))
        s.add(line(x + 8, 0, x + 8, TILE_H, INK, 2))
        for y in range(20, TILE_H, 48):
            s.add(flat(circle(x + 4, y, 1.6), "#5a4a3e"))
    # landing at the tunnel floor
    s.add(paint(s, rect(COLUMN_W - 20, CAVE_FLOOR - 5, 20, 9, 2), WOOD, sh=0.35, ow=2))
    return s


def column_bottom():
    s = Svg("elevator_column_bottom", COLUMN_W, 32)
    s.add(paint(s, path("M2 0 L70 0 L70 22 Q70 30 62 30 L10 30 Q2 30 2 22 Z", (2, 0, 68, 30)), "#2b1e17",
                sh=0, hl=False, ow=2.5))
    for x in (3, COLUMN_W - 11):
        s.add(paint(s, rect(x, 0, 8, 24, 2), WOOD, sh=0.2, hl=False, ow=2))
    s.add(paint(s, rect(10, 18, 52, 9, 3), "#6b5a4e", sh=0.35, ow=2))
    for x in (20, 52):
        s.add(paint(s, rect(x - 5, 8, 10, 10, 2), "#e0b040", sh=0.3, ow=1.8))
        s.add(line(x - 5, 11, x + 5, 11, INK, 1.2))
        s.add(line(x - 5, 14, x + 5, 14, INK, 1.2))
    return s


def rope():
    s = Svg("elevator_rope", 4, 16, ow=0)
    s.add(flat(rect(0, 0, 4, 16), "#7a5a3c"))
    s.add(flat(rect(1, 0, 1.2, 16), "#b08a5e"))
    for y in (2, 10):
        s.add(line(0, y, 4, y + 4, "#5a3e28", 1.1, cap="butt"))
    return s


# --- cabin ---------------------------------------------------------------------------------------

CAB_W, CAB_H = 64, 72


def cabin_back(s):
    out = []
    out.append(paint(s, rect(6, 14, 52, 52, 4), "#5a4438", sh=0, hl=False, ow=0))
    for x in (17, 28, 39, 50):
        out.append(line(x, 15, x, 64, "#4a372d", 1.5))
    return "".join(out)


def cabin_front(s):
    out = []
    # hanging bar and hook
    out.append(outlined_stroke("M20 14 L32 4 L44 14", STEEL, 3, 1.5))
    out.append(paint(s, circle(32, 5, 4), STEEL, sh=0.3, ow=1.5))
    # roof
    out.append(paint(s, rect(2, 10, 60, 8, 3), "#d0653a", sh=0.35, ow=2))
    # side posts
    for x in (3, 54):
        out.append(paint(s, rect(x, 16, 7, 50, 2), WOOD, sh=0.0, ow=2))
    # floor
    out.append(paint(s, rect(2, 62, 60, 9, 3), "#d0653a", sh=0.35, ow=2))
    # front gate rail, low so the load shows above it
    out.append(paint(s, rect(9, 48, 46, 5, 2), STEEL, sh=0.3, hl=False, ow=1.6))
    for x in (20, 32, 44):
        out.append(line(x, 53, x, 62, INK, 2.2))
        out.append(line(x, 53, x, 62, STEEL, 1))
    for x, y in ((6, 14), (58, 14), (6, 66), (58, 66)):
        out.append(flat(circle(x, y, 1.6), "#fff0c8"))
    return "".join(out)


def coin_pile(s, cx, base, w, h, seed, with_coins=True):
    """A heap of gold nuggets and coins standing on y = `base`, centred at cx."""
    rnd = random.Random(seed)
    out = []
    heap = path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(cx - w / 2), f(base), f(cx - w * 0.28), f(base - h * 1.15), f(cx), f(base - h),
        f(cx + w * 0.3), f(base - h * 1.15), f(cx + w / 2), f(base)),
        (cx - w / 2, base - h, w, h))
    out.append(paint(s, heap, COIN, sh=0.3, hl=False, ow=1.8, shade_col="#d9a21c"))
    # nugget lumps and coins on the surface
    n = max(3, int(w / 6))
    for i in range(n):
        t = (i + 0.5) / n
        x = cx - w / 2 + w * t
        top = base - h * (1 - (2 * t - 1) ** 2) * 0.95
        y = rnd.uniform(top + 3, top + max(4, h * 0.55))
        if y > base - 3:
            continue
        if with_coins and i % 2 == 0:
            out.append(paint(s, ellipse(x, y, 3.6, 2.2), "#ffe27a", sh=0.35, hl=False, ow=1.2))
        else:
            out.append(flat(ellipse(x, y, 2.2, 1.4), "#fff1b0"))
    return "".join(out)


CABIN_FILLS = [(14, 5), (30, 10), (40, 17), (46, 25)]


def cabin_sprites():
    out = []
    s = Svg("elevator_cabin", CAB_W, CAB_H)
    s.add(cabin_back(s), cabin_front(s))
    out.append(s)
    s = Svg("elevator_cabin_back", CAB_W, CAB_H)
    s.add(cabin_back(s))
    out.append(s)
    s = Svg("elevator_cabin_front", CAB_W, CAB_H)
    s.add(cabin_front(s))
    out.append(s)
    for i, (w, h) in enumerate(CABIN_FILLS, start=1):
        s = Svg("elevator_cabin_fill_%d" % i, CAB_W, CAB_H)
        s.add(coin_pile(s, 32, 62, w, h, 40 + i))
        out.append(s)
    return out


# --- storage ---------------------------------------------------------------------------------------

def crate(s, x, y, w, h):
    out = [paint(s, rect(x, y, w, h, 3), WOOD, sh=0.0, hl=False, ow=2)]
    for k in range(1, 3):
        yy = y + h * k / 3
        out.append(line(x + 2, yy, x + w - 2, yy, WOOD_SHADE, 1.5))
    out.append(flat(rect(x + 2, y + h - 6, w - 4, 4, 1), WOOD_SHADE))
    for xx in (x + 2, x + w - 9):
        out.append(paint(s, rect(xx, y + 1, 7, h - 2, 1.5), light(WOOD, 0.15), sh=0.2, hl=False, ow=1.5))
    out.append(rect(x, y, w, h, 3).el('fill="none" stroke="%s" stroke-width="2"' % INK))
    return "".join(out)


def storage_sprites():
    out = []
    s = Svg("storage_bin", 64, 40)
    s.add(crate(s, 4, 20, 56, 18))
    out.append(s)
    for i, (w, h) in enumerate([(34, 24), (46, 32), (56, 42)]):
        name = ["storage_pile_small", "storage_pile_medium", "storage_pile_large"][i]
        s = Svg(name, 64, 56)
        s.add(coin_pile(s, 32, 54, w, h, 60 + i))
        out.append(s)
    return out


def all_sprites():
    out = []
    for t in range(TIERS):
        out += [shaft_background(t), earth_fill(t), rock_face(t)]
    out += [column_segment(), column_bottom(), rope()]
    out += cabin_sprites()
    out += storage_sprites()
    return out
