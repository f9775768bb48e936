"""World-space controls (signs, markers, buttons, bars), barriers and particles. 64 px per unit."""

import math
import random

from svgkit import (Svg, paint, paint_union, Union, rect, circle, ellipse, poly, path, blob, flat, g, line,
                    stroke_path, outlined_stroke, shade, light, mix, rot, f, star_points, rounded_poly,
                    smooth_closed)
from palette import (INK, WOOD, WOOD_SHADE, COIN, COIN_EDGE, STEEL, ROCK, ORE, GREEN_OK, RED, BUTTON_GREEN,
                     BUTTON_BLUE, BUTTON_ORANGE, TIER_EARTH)
import icons

CREAM = "#fbe7c2"


def level_sign():
    s = Svg("level_sign", 72, 48)
    # hanging chains
    for x in (16, 56):
        s.add(outlined_stroke("M%s 0 L%s 8" % (x, x), STEEL, 2, 1))
    s.add(paint(s, rect(2, 6, 68, 40, 8), WOOD, sh=0.14, hl=False, ow=2.5))
    s.add(paint(s, rect(8, 11, 56, 30, 5), CREAM, sh=0.0, hl=False, ow=1.8))
    for x, y in ((6, 10), (66, 10), (6, 42), (66, 42)):
        s.add(flat(circle(x, y, 1.6), WOOD_SHADE))
    return s


def upgrade_arrows():
    out = []
    for name, w, h in (("upgrade_arrow", 24, 28), ("upgrade_arrow_small", 16, 20), ("upgrade_arrow_large", 36, 42)):
        s = Svg(name, w, h, ow=0)
        k = min(w / 48.0, h / 48.0) * 1.0
        s.add(g(icons.arrow_up(s), "translate(%s,%s) scale(%s,%s)" % (0, 0, f(w / 48.0), f(h / 48.0))))
        out.append(s)
    return out


def plate(s, x, y, w, h, r, col, pressed=False, ow=2.5):
    """A raised button plate: a darker lip below, a face with one highlight stripe."""
    lip = 5 if not pressed else 2
    out = [paint(s, rect(x, y + (5 - lip), w, h - (5 - lip), r), shade(col, 0.38), sh=0, hl=False, ow=ow)]
    face = rect(x, y + (5 - lip), w, h - 5, r)
    out.append(paint(s, face, col, sh=0.0, hl=False, ow=ow))
    out.append(flat(rect(x + r * 0.7, y + (5 - lip) + 3.5, w - r * 1.4, max(2.5, h * 0.12), 2), light(col, 0.35)))
    return "".join(out)


def world_buttons():
    out = []
    for colname, col in (("green", BUTTON_GREEN), ("blue", BUTTON_BLUE), ("orange", BUTTON_ORANGE)):
        for pressed in (False, True):
            s = Svg("world_button_%s%s" % (colname, "_pressed" if pressed else ""), 128, 48)
            s.add(plate(s, 2, 2, 124, 44, 14, col, pressed))
            out.append(s)
    return out


def dark_panel(s, x, y, w, h, r):
    return paint(s, rect(x, y, w, h, r), "#4a3428", sh=0, hl=False, ow=2)


def new_shaft_button():
    out = []
    for pressed in (False, True):
        s = Svg("new_shaft_button%s" % ("_pressed" if pressed else ""), 224, 72)
        s.add(plate(s, 2, 2, 220, 68, 18, BUTTON_GREEN, pressed, ow=3))
        dy = 3 if pressed else 0
        # icon medallion at the left, text area to the right stays plain
        s.add(paint(s, circle(36, 33 + dy, 24), "#fff6e5", sh=0.14, hl=False, ow=2.5))
        s.add(icons.place(icons.pick_plus, s, 36, 33 + dy, 40))
        out.append(s)
    return out


def hire_button():
    out = []
    for pressed in (False, True):
        s = Svg("hire_button%s" % ("_pressed" if pressed else ""), 112, 48)
        s.add(plate(s, 2, 2, 108, 44, 14, BUTTON_BLUE, pressed))
        s.add(icons.place(icons.hire, s, 22, 22 + (3 if pressed else 0), 30))
        out.append(s)
    return out


def effect_button():
    out = []
    for state, col in (("", BUTTON_ORANGE), ("_active", GREEN_OK), ("_cooldown", "#e05050")):
        s = Svg("effect_button%s" % state, 56, 56)
        s.add(paint(s, circle(28, 30, 25), shade(col, 0.38), sh=0, hl=False, ow=2.5))
        s.add(paint(s, circle(28, 27, 25), col, sh=0, hl=False, ow=2.5, light_col=light(col, 0.35),
                    ))
        s.add(flat(ellipse(21, 14, 9, 4), light(col, 0.4)))
        s.add(icons.place(icons.bolt, s, 28, 27, 34))
        out.append(s)
    return out


def shaft_number_plate():
    s = Svg("shaft_number_plate", 44, 44)
    s.add(paint(s, circle(22, 22, 20), WOOD, sh=0.16, hl=False, ow=2.5))
    s.add(paint(s, circle(22, 22, 14.5), CREAM, sh=0, hl=False, ow=1.8))
    return s


def amount_plate():
    s = Svg("amount_plate", 96, 32, ow=0)
    s.add(rect(1, 1, 94, 30, 15).el('fill="%s" fill-opacity="0.72" stroke="%s" stroke-width="2"' % (INK, INK)))
    return s


def coin_world():
    s = Svg("coin_world", 24, 24, ow=0)
    s.add(icons.place(icons.coin, s, 12, 12, 24))
    return s


def bars():
    out = []
    s = Svg("progress_bar_bg", 64, 14)
    s.add(paint(s, rect(1.5, 1.5, 61, 11, 5.5), "#3b2a1a", sh=0, hl=False, ow=1.5))
    out.append(s)
    s = Svg("progress_bar_fill", 60, 10, ow=0)
    s.add(paint(s, rect(0, 0, 60, 10, 3.5), "#9be05a", sh=0.35, hl=False, ow=0, shade_col="#5cb43a"))
    s.add(flat(rect(3, 2, 54, 2, 1), "#dcffb8"))
    out.append(s)
    s = Svg("timer_bar_bg", 224, 32)
    s.add(paint(s, rect(2, 2, 220, 28, 12), "#3b2a1a", sh=0, hl=False, ow=2))
    s.add(flat(rect(6, 6, 212, 20, 9), "#5a4438"))
    out.append(s)
    s = Svg("timer_bar_fill", 212, 20, ow=0)
    s.add(paint(s, rect(0, 0, 212, 20, 8), "#5fc8ff", sh=0.35, hl=False, ow=0, shade_col="#3896d0"))
    s.add(flat(rect(6, 3.5, 200, 3, 1.5), "#d8f4ff"))
    out.append(s)
    return out


# --- barrier -------------------------------------------------------------------------------------

def barrier_wall():
    """A boarded rock fall across the whole tunnel width; the padlock and buttons sit in front."""
    w, h = 486, 176
    s = Svg("barrier_wall", w, h)
    rnd = random.Random(9)
    # rubble mass with a lumpy top and bottom
    # rounded ends, so the rubble reads as a heap in front of the earth on wide windows
    top = [(14, 40), (60, 10), (120, 18), (190, 6), (260, 14), (330, 4), (400, 16), (470, 14), (484, 50)]
    bot = [(484, 130), (470, 166), (400, 172), (320, 164), (240, 172), (160, 166), (80, 172), (14, 160), (2, 100)]
    pts = top + bot
    mass = smooth_closed(pts)
    s.add(paint(s, mass, "#6c6a70", sh=0.1, hl=False, ow=3))
    cid = s.clip_id(mass)
    inner = []
    for i in range(46):
        x = rnd.uniform(10, w - 10)
        y = rnd.uniform(22, h - 18)
        r = rnd.uniform(14, 26)
        col = mix(ROCK, "#ffffff" if i % 3 == 0 else "#2a2630", rnd.uniform(0.02, 0.14))
        inner.append(paint(s, blob(x, y, r, r * 0.78, 3, 0.12, i), col, sh=0.28, ow=2))
    s.add('<g clip-path="url(#%s)">%s</g>' % (cid, "".join(inner)))
    s.add(mass.el('fill="none" stroke="%s" stroke-width="3"' % INK))
    # two boards nailed across, with warning stripes
    for (x0, y0, x1, y1) in ((20, 56, 466, 84), (20, 118, 466, 96)):
        ang = math.degrees(math.atan2(y1 - y0, x1 - x0))
        L = math.hypot(x1 - x0, y1 - y0)
        board = [paint(s, rect(0, -11, L, 22, 4), "#f2c14e", sh=0.25, hl=False, ow=2.5)]
        cid2 = s.uid("c")
        s.defs.append('<clipPath id="%s">%s</clipPath>' % (cid2, rect(0, -11, L, 22, 4).el()))
        stripes = "".join(flat(poly([(x, -12), (x + 16, -12), (x + 4, 12), (x - 12, 12)]), "#3b2a1a")
                          for x in range(0, int(L) + 20, 32))
        board.append('<g clip-path="url(#%s)" opacity="0.85">%s</g>' % (cid2, stripes))
        board.append(rect(0, -11, L, 22, 4).el('fill="none" stroke="%s" stroke-width="2.5"' % INK))
        for nx in (12, L - 12):
            board.append(paint(s, circle(nx, 0, 3.2), STEEL, sh=0, hl=False, ow=1.4))
        s.add(g(board, "translate(%s,%s) rotate(%s)" % (f(x0), f(y0), f(ang))))
    return s


def barrier_padlock():
    s = Svg("barrier_padlock", 64, 72)
    s.add(g(icons.padlock(s), "translate(0,6) scale(1.333)"))
    # chain links dropping off both sides
    return s


def barrier_buttons():
    out = []
    for pressed in (False, True):
        sfx = "_pressed" if pressed else ""
        dy = 3 if pressed else 0
        s = Svg("barrier_buy_button%s" % sfx, 176, 56)
        s.add(plate(s, 2, 2, 172, 52, 16, BUTTON_GREEN, pressed))
        s.add(icons.place(icons.padlock, s, 28, 26 + dy, 34, open_=True))
        out.append(s)
        s = Svg("barrier_unlock_button%s" % sfx, 176, 56)
        s.add(plate(s, 2, 2, 172, 52, 16, BUTTON_ORANGE, pressed))
        s.add(icons.place(icons.padlock, s, 28, 26 + dy, 34, open_=True, col="#ffe27a"))
        out.append(s)
        s = Svg("barrier_ad_button%s" % sfx, 128, 56)
        s.add(plate(s, 2, 2, 124, 52, 16, "#9a6bf0", pressed))
        s.add(icons.place(icons.video, s, 28, 26 + dy, 36, col="#ffffff"))
        out.append(s)
    return out


# --- particles --------------------------------------------------------------------------------------

def particles():
    out = []
    for i, (rx, ry, ph) in enumerate(((6, 5, 0.3), (7, 4.5, 1.7), (5, 5, 2.9)), 1):
        s = Svg("debris_rock_%d" % i, 16, 16, ow=1.5)
        s.add(paint(s, blob(8, 8, rx, ry, 3, 0.18, ph), ROCK if i != 2 else mix(ROCK, WOOD, 0.5), sh=0.3, ow=1.5))
        out.append(s)
    s = Svg("debris_plank", 24, 10, ow=1.5)
    s.add(paint(s, rect(1, 2, 22, 6, 2), "#f2c14e", sh=0.3, hl=False, ow=1.5))
    s.add(flat(poly([(9, 2), (14, 2), (11, 8), (6, 8)]), INK, opacity=0.85))
    out.append(s)
    s = Svg("dust_puff", 32, 32, ow=0)
    u = Union([circle(12, 18, 9), circle(20, 14, 10), circle(21, 21, 8)])
    s.add(paint_union(s, u, "#e2cfae", sh=0.22, hl=False, ow=0, shade_col="#c9b08a"))
    out.append(s)
    s = Svg("smoke_puff", 48, 48, ow=0)
    u = Union([circle(17, 27, 13), circle(29, 19, 14), circle(32, 31, 11)])
    s.add(paint_union(s, u, "#f2eeea", sh=0.22, hl=False, ow=0, shade_col="#cfc7c0", opacity=0.95))
    out.append(s)
    s = Svg("spark", 16, 16, ow=0)
    s.add(poly(star_points(8, 8, 7.5, 2.2, 4)).el('fill="#fff1a0" stroke="#ff9a3c" stroke-width="1"'))
    out.append(s)
    s = Svg("coin_sparkle", 24, 24, ow=0)
    s.add(poly(star_points(12, 12, 11, 2.6, 4)).el('fill="#ffffff" stroke="%s" stroke-width="1"' % COIN))
    s.add(poly(star_points(12, 12, 6, 1.6, 4, -45)).el('fill="#fff6c0"'))
    out.append(s)
    s = Svg("coin_particle", 16, 16, ow=0)
    s.add(icons.place(icons.coin, s, 8, 8, 16))
    out.append(s)
    s = Svg("glow_soft", 64, 64, ow=0)
    grad = s.radial([(0, "#ffffff", 0.9), (0.6, "#ffffff", 0.25), (1, "#ffffff", 0)])
    s.add(circle(32, 32, 32).el('fill="%s"' % grad))
    out.append(s)
    return out


def tutorial():
    out = []
    s = Svg("tutorial_hand", 48, 48, ow=0)
    s.add(icons.hand(s))
    out.append(s)
    s = Svg("tutorial_ring", 96, 96, ow=0)
    s.add(circle(48, 48, 42).el('fill="none" stroke="%s" stroke-width="7"' % INK))
    s.add(circle(48, 48, 42).el('fill="none" stroke="#ffe066" stroke-width="4" stroke-dasharray="14 8"'))
    out.append(s)
    return out


def all_sprites():
    out = [level_sign(), shaft_number_plate(), amount_plate(), coin_world()]
    out += upgrade_arrows() + world_buttons() + new_shaft_button() + hire_button() + effect_button()
    out += bars()
    out += [barrier_wall(), barrier_padlock()] + barrier_buttons()
    out += particles() + tutorial()
    return out
