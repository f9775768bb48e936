"""Animated workers: mole diggers in the shafts and kangaroo collectors with carts on the surface.

Every frame of one character uses the same canvas and the same foot line, so frames can be
swapped without moving the sprite. Frames are drawn facing the way the character walks in that
state; mirrored frames are made by flipping the whole drawing.
"""

import math

from svgkit import (Svg, paint, paint_union, Union, rect, circle, ellipse, poly, path, smooth_closed, flat, g, line,
                    stroke_path, outlined_stroke, shade, light, mix, rot, mirror, f, star_points)
from palette import INK, WOOD, STEEL, COIN, COIN_EDGE, ORE

FUR = "#6e6377"
FUR_LIGHT = "#9d8fa3"
PAW = "#ff9fb2"
NOSE = "#ff7096"
OVERALL = "#4a86c8"
HAT = "#ffc23a"
SACK = "#d8b47c"

MOLE_W, MOLE_H = 96, 64
MOLE_DX = 8  # the mole is drawn around x = 40 and shifted to the canvas centre
FOOT_Y = 61


def pickaxe(s, hx, hy, angle):
    """Pickaxe held at (hx, hy); angle 0 points the handle straight up from the grip."""
    head = path("M-14 -20 Q0 -33 15 -21 Q13 -19.5 11 -20.5 Q0 -26 -12 -17.5 Q-13.5 -18.5 -14 -20 Z",
                (-14, -33, 29, 16))
    parts = [outlined_stroke("M0 5 L0 -24", WOOD, 3.2, 1.4, hl_col=light(WOOD, 0.35), hl_w=1),
             paint(s, head, STEEL, sh=0.35, hl=False, ow=1.5),
             paint(s, rect(-2.6, -27, 5.2, 6, 1.5), "#6b5a4e", sh=0, hl=False, ow=1.2)]
    return g(parts, "translate(%s,%s) rotate(%s)" % (f(hx), f(hy), f(angle)))


def arm(s, x0, y0, x1, y1, col=FUR):
    return outlined_stroke("M%s %s L%s %s" % (f(x0), f(y0), f(x1), f(y1)), col, 5, 1.4) + paint(
        s, circle(x1, y1, 3.6), PAW, sh=0, hl=False, ow=1.4)


def mole_body(s, blink=False, squash=0.0, hat=HAT, overall=OVERALL):
    """The mole facing right, feet excluded; origin-free (drawn in canvas coordinates)."""
    sq = squash
    body = smooth_closed([(38, 24 + sq), (48, 27 + sq), (53.5, 36 + sq * 0.7), (54.5, 48), (51, 57.5), (38, 60),
                          (26, 57.5), (22, 47), (23.5, 35 + sq * 0.7), (29, 27 + sq)])
    out = [paint(s, body, FUR, sh=0.14, hl=False, ow=1.6)]
    cid = s.clip_id(body)
    over = [paint(s, rect(14, 45, 50, 20), overall, sh=0.25, hl=False, ow=1.4),
            paint(s, rect(39, 38, 14, 10, 2), overall, sh=0, hl=False, ow=1.4),
            flat(circle(42, 41.5, 1.5), HAT)]
    out.append('<g clip-path="url(#%s)">%s</g>' % (cid, "".join(over)))
    out.append(body.el('fill="none" stroke="%s" stroke-width="1.6"' % INK))
    # snout, nose, whiskers
    out.append(paint(s, ellipse(54, 37 + sq * 0.7, 7.5, 5), FUR_LIGHT, sh=0.25, hl=False, ow=1.4))
    out.append(paint(s, circle(61, 35.5 + sq * 0.7, 3.6), NOSE, sh=0.25, hl=True, ow=1.3,
                     hl_shape=circle(60, 34.3 + sq * 0.7, 1.1)))
    for dy in (-1.5, 1.5):
        out.append(line(56, 39 + sq * 0.7 + dy, 63, 40 + sq * 0.7 + dy * 2, INK, 0.8))
    # eye and cheek
    ey = 31 + sq * 0.8
    if blink:
        out.append(stroke_path("M42.5 %s q2 1.6 4 0" % f(ey), INK, 1.4))
    else:
        out.append(flat(ellipse(44.5, ey, 1.8, 2.1), INK))
        out.append(flat(circle(45.1, ey - 0.8, 0.6), "#ffffff"))
    out.append(flat(ellipse(44, ey + 4.4, 2.6, 1.5), "#ff9fb2", ""))
    # hard hat with lamp
    hy = 21.5 + sq
    dome = path("M25 %s Q26 %s 38 %s Q50 %s 51 %s Z" % (f(hy + 5), f(hy - 9), f(hy - 10), f(hy - 9), f(hy + 5)),
                (25, hy - 10, 26, 15))
    out.append(paint(s, dome, hat, sh=0.25, ow=1.6))
    out.append(paint(s, rect(21.5, hy + 3.5, 33, 3.6, 1.8), hat, sh=0.35, hl=False, ow=1.5))
    out.append(paint(s, circle(49.5, hy - 1.5, 3), "#fff6c8", sh=0, hl=False, ow=1.3))
    return "".join(out)


def mole_feet(s, f1, f2, l1=0.0, l2=0.0):
    return (paint(s, ellipse(32 + f1, FOOT_Y - l1, 6, 3), PAW, sh=0.3, hl=False, ow=1.4) +
            paint(s, ellipse(45 + f2, FOOT_Y - l2, 6, 3), PAW, sh=0.3, hl=False, ow=1.4))


def sack_on_back(s, x, y, sc=1.0):
    w, h = 22 * sc, 20 * sc
    body = smooth_closed([(x - w * 0.5, y), (x - w * 0.35, y - h * 0.5), (x, y - h * 0.62), (x + w * 0.4, y - h * 0.5),
                          (x + w * 0.5, y), (x + w * 0.35, y + h * 0.45), (x - w * 0.3, y + h * 0.45)])
    out = [paint(s, body, SACK, sh=0.22, ow=1.6)]
    # gold peeking from the open top
    for dx, r in ((-4, 3.2), (1, 3.8), (5.5, 2.8)):
        out.append(paint(s, circle(x + dx * sc, y - h * 0.55, r * sc), ORE, sh=0.3, hl=False, ow=1.2))
    out.append(stroke_path("M%s %s q%s 3 %s 0" % (f(x - w * 0.3), f(y - h * 0.35), f(w * 0.3), f(w * 0.6)),
                           shade(SACK, 0.35), 1.4))
    return "".join(out)


def spark(cx, cy, r):
    pts = star_points(cx, cy, r, r * 0.4, 4, -90)
    return poly(pts).el('fill="#fff1a0" stroke="%s" stroke-width="1" stroke-linejoin="round"' % INK)


def digger_frame(name, pose):
    s = Svg(name, MOLE_W, MOLE_H, ow=1.6)
    bob = pose.get("bob", 0.0)
    lean = pose.get("lean", 0.0)
    inner = []
    tool = pose.get("tool")
    back_tool = tool and pose.get("tool_behind", False)
    if back_tool:
        inner.append(pickaxe(s, *tool))
    if pose.get("sack"):
        inner.append(sack_on_back(s, 24, 30))
    inner.append(mole_body(s, pose.get("blink", False), pose.get("squash", 0.0)))
    if pose.get("sack"):
        inner.append(arm(s, 34, 40, 24, 27))
    if tool and not back_tool:
        inner.append(pickaxe(s, *tool))
    hand = pose.get("hand")
    if hand:
        inner.append(arm(s, 42, 41, hand[0], hand[1]))
    body = g(inner, "translate(0,%s) %s" % (f(bob), rot(lean, 40, FOOT_Y)))
    feet = mole_feet(s, *pose.get("feet", (0, 0, 0, 0)))
    s.add(flat(ellipse(MOLE_W / 2, FOOT_Y + 1.5, 17, 2.2), INK, opacity=0.18))
    content = g([feet, body], "translate(%s,0)" % MOLE_DX)
    s.add(g(content, mirror(MOLE_W)) if pose.get("mirror") else content)
    if pose.get("spark"):
        x, y = pose["spark"]
        x += MOLE_DX
        s.add(spark(x, y, 5), spark(x - 3, y + 9, 3))
        for dx, dy, r in ((2, 6, 2.4), (-4, 14, 1.8)):
            s.add(paint(s, circle(x + dx, y + dy, r), "#8b8d94", sh=0, hl=False, ow=1))
    return s


def digger_sprites():
    out = []
    # dig: wind up, swing, strike (with sparks at the rock), recover
    dig = [
        dict(tool=(36, 30, -70), hand=(36, 30), lean=-5, feet=(0, 0, 0, 0)),
        dict(tool=(50, 30, 10), hand=(50, 30), lean=0, feet=(0, 0, 0, 0)),
        dict(tool=(52, 42, 90), hand=(52, 42), lean=6, feet=(0, 2, 0, 0), spark=(84, 30), squash=1),
        dict(tool=(54, 40, 45), hand=(54, 40), lean=3, feet=(0, 1, 0, 0)),
    ]
    for i, p in enumerate(dig, 1):
        out.append(digger_frame("digger_dig_%d" % i, p))
    # walking empty to the rock (facing right), pickaxe over the shoulder
    steps = [(-4, 4, 0, 0), (0, 0, 2.5, 0), (4, -4, 0, 0), (0, 0, 0, 2.5)]
    for i, st in enumerate(steps, 1):
        out.append(digger_frame("digger_walk_empty_%d" % i, dict(
            tool=(40, 38, -38), tool_behind=True, hand=(40, 38), feet=st, bob=-1.5 if i % 2 == 0 else 0,
            lean=2)))
    # walking loaded to the storage (facing left), sack on the back
    for i, st in enumerate(steps, 1):
        out.append(digger_frame("digger_walk_loaded_%d" % i, dict(
            sack=True, feet=st, bob=-1.2 if i % 2 == 0 else 0, lean=4, mirror=True)))
    # idle: pickaxe resting on the ground, breathing and a blink
    out.append(digger_frame("digger_idle_1", dict(tool=(58, 34, 180), hand=(56, 40))))
    out.append(digger_frame("digger_idle_2", dict(tool=(58, 34.5, 180), hand=(56, 40.5), blink=True, squash=1)))
    return out


# --- kangaroo collector ----------------------------------------------------------------------------

ROO = "#dc9a5a"
ROO_LIGHT = "#f4d4a4"
CAP = "#3f7fd0"
SCARF = "#e04a4a"
CART = "#8b6a5a"
COL_W, COL_H = 96, 76
COL_FOOT = 69
COL_DY = 4  # headroom for the ears at the top of a hop


def roo_body(s, hop=0.0, crouch=0.0, blink=False, arm_to=(60, 43), tail_up=0.0):
    """Kangaroo facing right. `hop` lifts it, `crouch` folds the legs."""
    out = []
    y = -hop + crouch
    # tail
    tail = path("M30 %s Q12 %s 3 %s Q14 %s 28 %s Z" % (
        f(50 + y), f(58 + y - tail_up), f(66 - tail_up * 1.5), f(62 + y * 0.5 - tail_up * 0.5), f(58 + y)),
        (3, 50 + y, 27, 16))
    out.append(paint(s, tail, ROO, sh=0.3, hl=False, ow=1.6))
    # big feet
    fy = COL_FOOT - hop
    out.append(paint(s, ellipse(37, fy - 1.5, 11, 3.6), shade(ROO, 0.12), sh=0.3, hl=False, ow=1.5))
    # haunch
    out.append(paint(s, ellipse(34, 55 + y - crouch * 0.3, 11.5, 11 - crouch * 0.6), ROO, sh=0.2, ow=1.6))
    # torso
    torso = smooth_closed([(38, 28 + y), (46, 32 + y), (50, 44 + y), (46, 57 + y), (36, 58 + y), (31, 46 + y),
                           (33, 34 + y)])
    out.append(paint(s, torso, ROO, sh=0.12, hl=False, ow=1.6))
    out.append(paint(s, ellipse(44, 47 + y, 5, 8), ROO_LIGHT, sh=0.2, hl=False, ow=1.2))
    out.append(stroke_path("M40 %s q4 2.5 8.5 0" % f(49 + y), shade(ROO_LIGHT, 0.4), 1.2))
    # scarf
    out.append(paint(s, rect(36, 30 + y, 13, 5, 2.4), SCARF, sh=0.3, hl=False, ow=1.4))
    # head and ears
    for ex, ea in ((40, -22), (45, -8)):
        out.append(g(paint(s, ellipse(ex, 10 + y, 3.2, 8), ROO, sh=0, hl=False, ow=1.5) +
                     flat(ellipse(ex, 11 + y, 1.4, 5), "#f0a8a0"), transform=rot(ea, ex, 17 + y)))
    out.append(paint(s, ellipse(46, 22 + y, 9, 8), ROO, sh=0.15, hl=False, ow=1.6))
    out.append(paint(s, ellipse(54, 25 + y, 6, 4.6), ROO_LIGHT, sh=0.2, hl=False, ow=1.4))
    out.append(flat(ellipse(59, 23.6 + y, 2, 1.5), INK))
    if blink:
        out.append(stroke_path("M47 %s q2 1.4 4 0" % f(20 + y), INK, 1.3))
    else:
        out.append(flat(ellipse(49, 20 + y, 1.7, 2), INK))
        out.append(flat(circle(49.5, 19.3 + y, 0.6), "#ffffff"))
    # cap
    cap = path("M37 %s Q38 %s 46 %s Q53 %s 54 %s Z" % (f(18 + y), f(9 + y), f(9 + y), f(11 + y), f(17 + y)),
               (37, 9 + y, 17, 9))
    out.append(paint(s, cap, CAP, sh=0.25, ow=1.5))
    out.append(paint(s, rect(50, 15 + y, 10, 3, 1.5), CAP, sh=0.3, hl=False, ow=1.3))
    # arm reaching forward
    ax, ay = arm_to
    out.append(outlined_stroke("M42 %s L%s %s" % (f(38 + y), f(ax), f(ay)), ROO, 4.2, 1.3))
    out.append(paint(s, circle(ax, ay, 3), ROO_LIGHT, sh=0, hl=False, ow=1.3))
    return "".join(out)


def coin_heap_path(cx, base, w, h):
    return path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(cx - w / 2), f(base), f(cx - w * 0.3), f(base - h * 1.2), f(cx), f(base - h),
        f(cx + w * 0.3), f(base - h * 1.2), f(cx + w / 2), f(base)), (cx - w / 2, base - h, w, h))


def cart(s, x=58, load=0.0, tilt=0.0):
    """Mine cart with a push bar, facing right; `load` 0..1 shows a heap of gold in it."""
    out = []
    if load > 0:
        out.append(paint(s, coin_heap_path(x + 18, 48, 30, 4 + 12 * load), COIN, sh=0.3, hl=False, ow=1.5,
                         shade_col="#d9a21c"))
        for dx, dy in ((-6, -4), (4, -7), (11, -3)):
            out.append(paint(s, ellipse(x + 18 + dx, 48 + dy * load, 3.3, 2), "#ffe27a", sh=0.35, hl=False, ow=1.1))
    body = path("M%s 46 L%s 46 L%s 63 L%s 63 Z" % (x + 1, x + 35, x + 31, x + 5), (x + 1, 46, 34, 17))
    out.append(paint(s, body, CART, sh=0.25, ow=1.6))
    out.append(paint(s, rect(x - 1, 43.5, 38, 5, 2), STEEL, sh=0.35, hl=False, ow=1.5))
    out.append(line(x + 18, 49, x + 18, 62, shade(CART, 0.3), 1.4))
    for wx in (x + 10, x + 26):
        out.append(paint(s, circle(wx, 64.5, 4.6), "#5a4a3e", sh=0.25, hl=False, ow=1.5))
        out.append(flat(circle(wx, 64.5, 1.5), STEEL))
    out.append(outlined_stroke("M%s 47 L%s 43" % (x + 1, x - 3), STEEL, 2.4, 1.2))
    body_g = "".join(out)
    if tilt:
        body_g = g(body_g, rot(tilt, x + 30, 66))
    return body_g


def falling_coins(s, pts):
    out = []
    for x, y in pts:
        out.append(paint(s, ellipse(x, y, 3.3, 3.3), COIN, sh=0.3, hl=False, ow=1.2, stroke=INK))
        out.append(line(x, y - 1.6, x, y + 1.6, COIN_EDGE, 1))
    return "".join(out)


def collector_frame(name, facing_left, hop=0.0, crouch=0.0, load=0.0, blink=False, tail_up=0.0, tilt=0.0,
                    coins=None, cart_dx=0.0):
    s = Svg(name, COL_W, COL_H, ow=1.6)
    parts = [flat(ellipse(52, COL_FOOT + 1, 34, 2.4), INK, opacity=0.16)]
    # the hands stay on the push bar, which swings up when the cart tips over its front wheel
    px, py = 57 + cart_dx, 44.0
    cx, cy = 58 + cart_dx + 30, 66.0
    a = math.radians(tilt)
    arm_to = (cx + (px - cx) * math.cos(a) - (py - cy) * math.sin(a),
              cy + (px - cx) * math.sin(a) + (py - cy) * math.cos(a))
    parts.append(roo_body(s, hop, crouch, blink, arm_to, tail_up))
    parts.append(cart(s, 58 + cart_dx, load, tilt))
    if coins:
        parts.append(falling_coins(s, coins))
    content = g(parts, "translate(0,%s)" % COL_DY)
    s.add(g(content, mirror(COL_W)) if facing_left else content)
    return s


def collector_sprites():
    out = []
    hops = [dict(crouch=2.5), dict(hop=2), dict(hop=5, tail_up=3), dict(hop=1.5)]
    for i, h in enumerate(hops, 1):
        out.append(collector_frame("collector_walk_empty_%d" % i, True, **h))
    for i, h in enumerate(hops, 1):
        out.append(collector_frame("collector_walk_empty_back_%d" % i, False, **h))
    for i, h in enumerate(hops, 1):
        out.append(collector_frame("collector_walk_loaded_%d" % i, False, load=1.0, **h))
    out.append(collector_frame("collector_idle_1", True))
    out.append(collector_frame("collector_idle_2", True, blink=True, crouch=0.8))
    # filling at the elevator building: coins drop into the cart, which grows fuller
    out.append(collector_frame("collector_fill_1", True, load=0.3, coins=[(74, 28), (80, 16)]))
    out.append(collector_frame("collector_fill_2", True, load=0.65, coins=[(77, 34), (72, 20), (82, 10)]))
    out.append(collector_frame("collector_fill_3", True, load=1.0, coins=[(75, 36), (80, 24)], blink=True))
    # delivering at the warehouse: the cart tips forward and pours out
    out.append(collector_frame("collector_deliver_1", False, load=0.8, tilt=12, coins=[(84, 54)], cart_dx=-9))
    out.append(collector_frame("collector_deliver_2", False, load=0.3, tilt=20, coins=[(84, 58), (81, 65), (88, 67)],
                               blink=True, cart_dx=-9))
    return out


def all_sprites():
    return digger_sprites() + collector_sprites()
