"""Pictograms drawn in a 48 x 48 box; `place(draw, s, cx, cy, size)` puts one anywhere at any size."""

import math

from svgkit import (paint, paint_union, Union, rect, circle, ellipse, poly, path, flat, g, line, stroke_path,
                    outlined_stroke, shade, light, mix, ring, rot, f, star_points, rounded_poly, smooth_closed)
from palette import INK, COIN, COIN_EDGE, STEEL, WOOD, ORE, RED, GREEN_OK

OW = 2.6  # outline inside the 48 box


def place(draw, s, cx, cy, size, **kw):
    k = size / 48.0
    return g(draw(s, **kw), "translate(%s,%s) scale(%s)" % (f(cx - size / 2), f(cy - size / 2), f(k)))


def coin(s, col=COIN):
    out = [paint(s, circle(24, 25.5, 19), COIN_EDGE, sh=0, hl=False, ow=OW)]
    out.append(paint(s, circle(24, 23, 18), col, sh=0.12, ow=OW, hl_shape=ellipse(17, 15, 6, 3.5),
                     shade_col="#f0b020"))
    out.append(circle(24, 23, 12.5).el('fill="none" stroke="%s" stroke-width="2.2"' % COIN_EDGE))
    # an embossed star instead of a currency sign
    out.append(rounded_poly(star_points(24, 23.5, 8.5, 3.8, 5), 1).el('fill="%s"' % COIN_EDGE))
    return "".join(out)


def gem(s, col="#5fb8ff"):
    pts = [(10, 18), (17, 9), (31, 9), (38, 18), (24, 40)]
    out = [paint(s, poly(pts), col, sh=0.0, hl=False, ow=OW)]
    out.append(flat(poly([(24, 40), (38, 18), (28, 18)]), shade(col, 0.25)))
    out.append(flat(poly([(10, 18), (17, 9), (22, 18)]), light(col, 0.5)))
    out.append(poly(pts).el('fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (INK, OW)))
    out.append(line(10, 18, 38, 18, INK, 1.6))
    return "".join(out)


def pickaxe(s):
    head = path("M7 17 Q24 2 43 15 Q40 17 37 16 Q24 8 11 20 Q8 19 7 17 Z", (7, 2, 36, 18))
    return (outlined_stroke("M12 42 L31 11", WOOD, 5, 2.2, hl_col=light(WOOD, 0.35), hl_w=1.5) +
            paint(s, head, STEEL, sh=0.3, hl=False, ow=2.2))


def plus(s, col=GREEN_OK):
    shp = path("M19 8 H29 V19 H40 V29 H29 V40 H19 V29 H8 V19 H19 Z", (8, 8, 32, 32))
    return paint(s, shp, col, sh=0.2, hl=False, ow=OW)


def pick_plus(s):
    return pickaxe(s) + g(plus(s), "translate(22,22) scale(0.55)")


def person(s, col="#ffd9a8", shirt="#3f9be0"):
    out = [paint(s, path("M8 44 Q8 28 24 28 Q40 28 40 44 Z", (8, 28, 32, 16)), shirt, sh=0.2, ow=OW)]
    out.append(paint(s, circle(24, 17, 10), col, sh=0.2, ow=OW))
    return "".join(out)


def hire(s):
    return person(s) + g(plus(s), "translate(26,2) scale(0.45)")


def bolt(s, col="#ffd84a"):
    pts = [(28, 3), (10, 27), (22, 27), (18, 45), (38, 19), (26, 19), (31, 3)]
    return paint(s, poly(pts), col, sh=0.15, hl=False, ow=OW)


def padlock(s, open_=False, col="#ffc23a"):
    shackle = "M14 22 V15 Q14 5 24 5 Q34 5 34 15 V%s" % ("12" if open_ else "22")
    if open_:
        shackle = "M14 22 V15 Q14 5 24 5 Q34 5 34 12"
        out = [g(outlined_stroke(shackle, STEEL, 4.5, 2.2), "translate(8,-4)")]
    else:
        out = [outlined_stroke(shackle, STEEL, 4.5, 2.2)]
    out.append(paint(s, rect(8, 20, 32, 24, 6), col, sh=0.2, ow=OW))
    out.append(paint(s, circle(24, 30, 3.6), INK, sh=0, hl=False, ow=0))
    out.append(flat(rect(22.5, 31, 3, 7, 1.5), INK))
    return "".join(out)


def play(s, col="#ffffff"):
    return paint(s, rounded_poly([(17, 11), (38, 24), (17, 37)], 3), col, sh=0.18, hl=False, ow=OW)


def video(s, col="#a66bff"):
    out = [paint(s, rect(4, 10, 40, 28, 8), col, sh=0.18, ow=OW)]
    out.append(g(play(s), "translate(24,24) scale(0.62) translate(-27.5,-24)"))
    return "".join(out)


def clock(s, col="#ffffff"):
    out = [paint(s, circle(24, 25, 19), col, sh=0.14, ow=OW, shade_col="#d8d0c8")]
    for i in range(12):
        out.append(g(line(24, 9.5, 24, 11.5 + (1.2 if i % 3 == 0 else 0), INK, 1.6), rot(i * 30, 24, 25)))
    out.append(stroke_path("M24 25 L24 14", INK, 2.6))
    out.append(stroke_path("M24 25 L31 29", INK, 2.6))
    out.append(flat(circle(24, 25, 2.2), RED))
    return "".join(out)


def rocket(s):
    out = []
    flame = path("M19 36 Q24 48 29 36 Z", (19, 36, 10, 12))
    out.append(paint(s, flame, "#ff9a3c", sh=0, hl=False, ow=2))
    for side in (-1, 1):
        fin = poly([(24 + side * 7, 26), (24 + side * 14, 38), (24 + side * 6, 36)])
        out.append(paint(s, fin, RED, sh=0, hl=False, ow=2.2))
    body = path("M24 3 Q34 12 32 34 L16 34 Q14 12 24 3 Z", (14, 3, 20, 31))
    out.append(paint(s, body, "#f4f1ec", sh=0.0, hl=False, ow=OW))
    out.append(flat(rect(26, 10, 5, 22, 2.5), "#d8d0c8"))
    out.append(body.el('fill="none" stroke="%s" stroke-width="%s"' % (INK, OW)))
    out.append(paint(s, circle(24, 18, 4.5), "#5fb8ff", sh=0, hl=False, ow=2))
    return "".join(out)


def gear(s, col="#c9c3bb"):
    pts = []
    for i in range(8):
        c = i * 45.0
        for a, r in ((c - 24, 14.5), (c - 12, 15.5), (c - 9, 21), (c + 9, 21), (c + 12, 15.5)):
            t = math.radians(a)
            pts.append((24 + r * math.cos(t), 24 + r * math.sin(t)))
    shp = rounded_poly(pts, 1.2)
    out = [paint(s, shp, col, sh=0.14, hl=False, ow=OW)]
    out.append(paint(s, circle(24, 24, 6), "#ffffff", sh=0, hl=False, ow=2.4))
    return "".join(out)


def music(s, col="#ffffff", muted=False):
    out = [outlined_stroke("M18 34 V10 L38 6 V30", col, 4, 2.2, )]
    out.append(paint(s, ellipse(14, 35, 6.5, 5), col, sh=0, hl=False, ow=2.2))
    out.append(paint(s, ellipse(34, 31, 6.5, 5), col, sh=0, hl=False, ow=2.2))
    if muted:
        out.append(strike())
    return "".join(out)


def sound(s, col="#ffffff", muted=False):
    out = [paint(s, path("M6 18 H14 L26 8 V40 L14 30 H6 Z", (6, 8, 20, 32)), col, sh=0, hl=False, ow=OW)]
    if not muted:
        out.append(stroke_path("M31 17 Q35 24 31 31", INK, 5.6))
        out.append(stroke_path("M31 17 Q35 24 31 31", col, 2.6))
        out.append(stroke_path("M36 11 Q44 24 36 37", INK, 5.6))
        out.append(stroke_path("M36 11 Q44 24 36 37", col, 2.6))
    else:
        out.append(strike())
    return "".join(out)


def strike():
    return stroke_path("M8 40 L40 8", INK, 8) + stroke_path("M8 40 L40 8", RED, 4)


def moon(s):
    shp = path("M30 6 A19 19 0 1 0 42 33 A15 15 0 1 1 30 6 Z", (5, 6, 37, 38))
    out = [paint(s, shp, "#ffe27a", sh=0.14, hl=False, ow=OW)]
    # z z for sleeping money
    out.append(stroke_path("M33 9 H40 L33 16 H40", INK, 4.6))
    out.append(stroke_path("M33 9 H40 L33 16 H40", "#ffffff", 2))
    return "".join(out)


def info(s, col="#3f9be0"):
    out = [paint(s, circle(24, 24, 20), col, sh=0.14, ow=OW)]
    out.append(flat(circle(24, 14, 3.2), "#ffffff"))
    out.append(flat(rect(21, 20, 6, 16, 2.5), "#ffffff"))
    return "".join(out)


def arrow_up(s, col=GREEN_OK):
    shp = rounded_poly([(24, 4), (44, 24), (32, 24), (32, 44), (16, 44), (16, 24), (4, 24)], 2.5)
    return paint(s, shp, col, sh=0.2, ow=OW, hl_shape=rect(19, 26, 4, 14, 2))


def chevrons(s, col="#ffffff", up=True, bar=True):
    out = []
    ys = (20, 32) if up else (16, 28)
    for y in ys:
        d = "M10 %s L24 %s L38 %s" % ((y + 8, y - 4, y + 8) if up else (y - 8, y + 4, y - 8))
        out.append(stroke_path(d, INK, 10))
        out.append(stroke_path(d, col, 5))
    if bar:
        y = 8 if up else 40
        out.append(stroke_path("M10 %s H38" % y, INK, 10))
        out.append(stroke_path("M10 %s H38" % y, col, 5))
    return "".join(out)


def check(s, col=GREEN_OK):
    return stroke_path("M9 25 L20 36 L40 12", INK, 11) + stroke_path("M9 25 L20 36 L40 12", col, 6)


def cross(s, col="#ffffff"):
    d = "M13 13 L35 35 M35 13 L13 35"
    return stroke_path(d, INK, 11) + stroke_path(d, col, 6)


def star(s, col="#ffd84a"):
    return paint(s, rounded_poly(star_points(24, 25, 21, 9.5, 5), 2), col, sh=0.14, ow=OW)


def mail(s, col="#ffffff"):
    out = [paint(s, rect(5, 11, 38, 27, 4), col, sh=0.14, ow=OW, shade_col="#d8d0c8")]
    out.append(stroke_path("M7 14 L24 27 L41 14", INK, 2.4))
    return "".join(out)


def community(s):
    out = [paint(s, rounded_poly([(4, 6), (34, 6), (34, 26), (16, 26), (9, 33), (10, 26), (4, 26)], 4), "#5fb8ff",
                 sh=0.14, ow=OW)]
    out.append(paint(s, rounded_poly([(18, 18), (44, 18), (44, 36), (40, 36), (41, 43), (33, 36), (18, 36)], 4),
                     "#ffd84a", sh=0.14, ow=OW))
    for x in (25, 31, 37):
        out.append(flat(circle(x, 27, 1.9), INK))
    return "".join(out)


def crate_up(s):
    out = [paint(s, rect(5, 18, 30, 25, 3), WOOD, sh=0.2, hl=False, ow=OW)]
    out.append(line(7, 30.5, 33, 30.5, shade(WOOD, 0.35), 2))
    out.append(g(arrow_up(s), "translate(25,2) scale(0.45)"))
    return "".join(out)


def speed(s, col="#ffffff"):
    out = []
    for y, x0 in ((14, 4), (24, 1), (34, 6)):
        out.append(stroke_path("M%s %s H%s" % (x0, y, x0 + 12), INK, 5.5))
        out.append(stroke_path("M%s %s H%s" % (x0, y, x0 + 12), col, 2.5))
    boot = path("M20 8 H34 V26 Q44 27 45 35 V41 H20 Z", (20, 8, 25, 33))
    out.append(paint(s, boot, "#e05050", sh=0.2, ow=OW))
    out.append(paint(s, rect(19, 37, 27, 6, 2), "#f4f1ec", sh=0, hl=False, ow=2.2))
    return "".join(out)


def price_down(s):
    tag = rounded_poly([(4, 16), (16, 4), (34, 4), (34, 28), (16, 28)], 3)
    out = [paint(s, tag, "#ffd84a", sh=0.14, ow=OW)]
    out.append(paint(s, circle(13, 16, 2.8), "#ffffff", sh=0, hl=False, ow=1.6))
    down = rounded_poly([(34, 46), (47, 33), (40, 33), (40, 20), (28, 20), (28, 33), (21, 33)], 2)
    out.append(paint(s, down, "#e05050", sh=0.2, ow=OW))
    return "".join(out)


def x2(s, col="#ffffff"):
    """The "x2" mark drawn as strokes (no font)."""
    d_x = "M5 20 L17 34 M17 20 L5 34"
    d_2 = "M23 15 Q24 7 32 7 Q41 7 40 15 Q39 21 24 36 H42"
    return (stroke_path(d_x, INK, 10) + stroke_path(d_2, INK, 10) + stroke_path(d_x, col, 5) +
            stroke_path(d_2, col, 5))


def worker(s):
    out = [paint(s, ellipse(24, 30, 15, 14), "#6e6377", sh=0.14, ow=OW)]
    out.append(paint(s, path("M8 24 Q9 6 24 5 Q39 6 40 24 Z", (8, 5, 32, 19)), "#ffc23a", sh=0.2, ow=OW))
    out.append(paint(s, rect(4, 21, 40, 5, 2.5), "#ffc23a", sh=0.3, hl=False, ow=2.2))
    out.append(paint(s, circle(24, 36, 4), "#ff7096", sh=0, hl=False, ow=2))
    out.append(flat(circle(18, 30, 1.8), INK))
    out.append(flat(circle(30, 30, 1.8), INK))
    return "".join(out)


def elevator(s):
    out = [paint(s, rect(9, 12, 30, 32, 3), "#5a4438", sh=0, hl=False, ow=OW)]
    out.append(paint(s, rect(6, 9, 36, 6, 2), "#d0653a", sh=0.3, hl=False, ow=2.2))
    out.append(paint(s, rect(6, 40, 36, 6, 2), "#d0653a", sh=0.3, hl=False, ow=2.2))
    out.append(outlined_stroke("M24 9 V2", STEEL, 2.5, 1.5))
    out.append(paint(s, coin_heap(), COIN, sh=0.3, hl=False, ow=2))
    return "".join(out)


def coin_heap():
    return path("M13 40 Q16 26 24 27 Q32 26 35 40 Z", (13, 26, 22, 14))


def warehouse(s):
    out = [paint(s, rect(8, 20, 32, 24, 2), "#d9a46a", sh=0, hl=False, ow=OW)]
    out.append(paint(s, rounded_poly([(3, 22), (24, 6), (45, 22)], 2), "#4f8fc9", sh=0.25, hl=False, ow=OW))
    out.append(paint(s, rect(18, 28, 12, 16, 1.5), "#b5533c", sh=0, hl=False, ow=2))
    return "".join(out)


def no_money(s):
    return coin(s) + strike()


def hand(s):
    """A pointing hand for the tutorial highlight."""
    shp = path("M18 44 Q10 36 9 28 Q9 24 13 25 L18 30 V8 Q18 4 22 4 Q26 4 26 8 V20 Q30 18 32 21 Q36 19 38 23 "
               "Q42 22 42 27 V34 Q42 42 34 45 Z", (9, 4, 33, 41))
    out = [paint(s, shp, "#ffffff", sh=0.14, ow=OW, shade_col="#d8d0c8", hl=False)]
    for x in (26, 32):
        out.append(line(x, 23, x, 28, INK, 1.6))
    return "".join(out)


def folded_map(s):
    """A folded map with a dotted path to a cross (the world map)."""
    return "\n".join([
        '<path d="M5 10 L17 6 L31 10 L43 6 L43 38 L31 42 L17 38 L5 42 Z" fill="#e8d3a6"/>',
        '<path d="M17 6 L31 10 L31 42 L17 38 Z" fill="#d2b783"/>',
        '<path d="M8 15 Q14 14 17 19 Q21 25 27 22 Q33 19 39 24" fill="none" stroke="#b85c38" stroke-width="2" stroke-dasharray="3 2.5" stroke-linecap="round"/>',
        '<path d="M34 27 L38 31 M38 27 L34 31" stroke="#e04040" stroke-width="2.6" stroke-linecap="round"/>',
        '<path d="M6 33 Q10 30 13 33" fill="none" stroke="#6cc04a" stroke-width="2.4" stroke-linecap="round"/>',
        '<path d="M5 10 L17 6 L31 10 L43 6 L43 38 L31 42 L17 38 L5 42 Z" fill="none" stroke="#3b2a1a" stroke-width="2.6" stroke-linejoin="round"/>',
        '<path d="M17 6 L17 38 M31 10 L31 42" stroke="#3b2a1a" stroke-width="1.6"/>',
    ])
