"""Managers, one per kind of workplace, drawn front-facing so they need no mirroring.

The for-hire look is the same figure as a soft silhouette with a question badge, so the player
can tell who they would get.
"""

import svgkit
from svgkit import (Svg, paint, rect, circle, ellipse, path, smooth_closed, flat, g, line, stroke_path,
                    outlined_stroke, shade, light, rot, f, poly)
from palette import INK, STEEL, COIN, COIN_EDGE, WOOD
from workers import FUR, FUR_LIGHT, PAW, NOSE, ROO, ROO_LIGHT

MW, MH = 64, 80
FEET = 78


def feet(s, col):
    return (paint(s, ellipse(24, FEET - 2, 7, 3.2), col, sh=0.3, hl=False, ow=1.5) +
            paint(s, ellipse(40, FEET - 2, 7, 3.2), col, sh=0.3, hl=False, ow=1.5))


def eyes(s, y, dx=6.5, cx=32, blink=False):
    out = []
    for x in (cx - dx, cx + dx):
        if blink:
            out.append(stroke_path("M%s %s q2 1.6 4 0" % (f(x - 2), f(y)), INK, 1.5))
        else:
            out.append(flat(ellipse(x, y, 2, 2.4), INK))
            out.append(flat(circle(x + 0.7, y - 0.9, 0.7), "#ffffff"))
    return "".join(out)


def front_mole(s, hat="#ffffff", vest="#ff8a2a", moustache=True, wave=False, clipboard=True, blink=False):
    out = [feet(s, PAW)]
    body = smooth_closed([(32, 20), (44, 24), (50, 38), (51, 56), (47, 71), (32, 76), (17, 71), (13, 56), (14, 38),
                          (20, 24)])
    out.append(paint(s, body, FUR, sh=0.12, hl=False, ow=1.8))
    cid = s.clip_id(body)
    vest_parts = [paint(s, path("M8 50 H26 L30 80 H8 Z", (8, 50, 22, 30)), vest, sh=0, hl=False, ow=1.6),
                  paint(s, path("M56 50 H38 L34 80 H56 Z", (34, 50, 22, 30)), vest, sh=0, hl=False, ow=1.6),
                  flat(rect(8, 62, 20, 3.5), "#fff2a8"), flat(rect(37, 62, 20, 3.5), "#fff2a8"),
                  flat(ellipse(32, 64, 6, 9), FUR_LIGHT)]
    if svgkit.MONO:
        vest_parts = vest_parts[:2]
    out.append('<g clip-path="url(#%s)">%s</g>' % (cid, "".join(vest_parts)))
    out.append(body.el('fill="none" stroke="%s" stroke-width="1.8"' % (svgkit.MONO or INK)))
    # face
    out.append(flat(ellipse(22.5, 44, 3, 1.8), "#ff9fb2"))
    out.append(flat(ellipse(41.5, 44, 3, 1.8), "#ff9fb2"))
    out.append(eyes(s, 38.5, blink=blink))
    out.append(paint(s, ellipse(32, 45, 7, 5), FUR_LIGHT, sh=0.25, hl=False, ow=1.5))
    out.append(paint(s, circle(32, 42.5, 3.6), NOSE, sh=0.25, ow=1.4, hl_shape=circle(31, 41.4, 1.1)))
    if moustache:
        d = "M32 47 q-4 -2 -8 0 q-3 2 -5 -1 M32 47 q4 -2 8 0 q3 2 5 -1"
        out.append(stroke_path(d, INK, 5))
        out.append(stroke_path(d, "#f4f1ec", 2.6))
    # helmet
    dome = path("M17 29 Q17 12 32 11 Q47 12 47 29 Z", (17, 11, 30, 18))
    out.append(paint(s, dome, hat, sh=0.22, ow=1.8, shade_col=shade(hat, 0.18)))
    out.append(paint(s, rect(12, 27, 40, 4.5, 2.2), hat, sh=0.35, hl=False, ow=1.6, shade_col=shade(hat, 0.2)))
    out.append(paint(s, circle(32, 19, 3.4), "#fff6c8", sh=0, hl=False, ow=1.4))
    # arms
    if clipboard:
        out.append(outlined_stroke("M47 42 L45 56", FUR, 5.5, 1.5))
        out.append(paint(s, rect(44, 46, 15, 19, 2.5), "#c8894b", sh=0, hl=False, ow=1.6))
        out.append(paint(s, rect(46.5, 49, 10, 14, 1.5), "#ffffff", sh=0, hl=False, ow=1.2))
        for y in (53, 56.5, 60):
            out.append(line(48.5, y, 54.5, y, "#8a96a8", 1.1))
        out.append(paint(s, rect(48.5, 44.5, 6, 3, 1.2), STEEL, sh=0, hl=False, ow=1.1))
        out.append(paint(s, circle(45, 57, 3.6), PAW, sh=0, hl=False, ow=1.4))
    if wave:
        out.append(outlined_stroke("M47 42 L56 26", FUR, 5.5, 1.5))
        out.append(paint(s, circle(56.5, 24, 4.2), PAW, sh=0, hl=False, ow=1.4))
        for d in ("M60 16 q3 3 2 7", "M63 22 q2 2 1 5"):
            out.append(stroke_path(d, INK, 1.4))
    out.append(outlined_stroke("M17 44 L13 57", FUR, 5.5, 1.5))
    out.append(paint(s, circle(13, 58, 3.6), PAW, sh=0, hl=False, ow=1.4))
    return "".join(out)


def beaver(s):
    brown, belly = "#a0623c", "#e7c092"
    out = []
    # tail peeking out on one side
    tail = path("M40 70 Q58 62 61 72 Q60 80 46 78 Z", (40, 62, 21, 18))
    out.append(paint(s, tail, "#6b4a3a", sh=0.2, hl=False, ow=1.6))
    if not svgkit.MONO:
        for x in (48, 54):
            out.append(line(x, 67, x + 2, 77, shade("#6b4a3a", 0.35), 1.1))
    out.append(feet(s, "#6b4a3a"))
    body = smooth_closed([(32, 36), (44, 40), (49, 54), (48, 68), (32, 76), (16, 68), (15, 54), (20, 40)])
    out.append(paint(s, body, brown, sh=0.12, hl=False, ow=1.8))
    cid = s.clip_id(body)
    overall = [paint(s, rect(8, 54, 48, 30), "#5b7fa6", sh=0, hl=False, ow=1.6),
               paint(s, rect(24, 48, 16, 10, 2), "#5b7fa6", sh=0, hl=False, ow=1.4)]
    out.append('<g clip-path="url(#%s)">%s</g>' % (cid, "".join(overall)))
    out.append(body.el('fill="none" stroke="%s" stroke-width="1.8"' % (svgkit.MONO or INK)))
    if not svgkit.MONO:
        out.append(flat(circle(27, 52, 1.5), COIN))
        out.append(flat(circle(37, 52, 1.5), COIN))
    # head
    for x in (19, 45):
        out.append(paint(s, circle(x, 20, 4.5), brown, sh=0, hl=False, ow=1.5))
    out.append(paint(s, ellipse(32, 30, 15, 14), brown, sh=0.14, hl=False, ow=1.8))
    out.append(paint(s, ellipse(32, 36, 8.5, 6.5), belly, sh=0.2, hl=False, ow=1.5))
    out.append(eyes(s, 27.5, 6))
    out.append(paint(s, ellipse(32, 32.5, 3.6, 2.6), "#3b2a1a", sh=0, hl=False, ow=0))
    out.append(paint(s, rect(29, 37, 6, 6, 1.2), "#ffffff", sh=0, hl=False, ow=1.3))
    out.append(line(32, 37, 32, 43, INK, 1.1))
    # engineer cap
    cap = path("M18 22 Q19 11 32 11 Q45 11 46 22 Z", (18, 11, 28, 11))
    out.append(paint(s, cap, "#3f7fd0", sh=0.22, ow=1.7))
    out.append(paint(s, rect(16, 20, 32, 4.5, 2.2), "#2f63a8", sh=0, hl=False, ow=1.5))
    # wrench in one hand, the other waving a thumbs-up
    out.append(outlined_stroke("M47 50 L53 60", brown, 5.5, 1.5))
    wrench = path("M54 38 a5 5 0 1 0 6 2 l-2 2 -2.5 -1 -0.5 -2.5 2 -2 Z", (52, 34, 10, 10))
    out.append(outlined_stroke("M54 62 L57 42", STEEL, 3.4, 1.3))
    out.append(paint(s, wrench, STEEL, sh=0, hl=False, ow=1.3))
    out.append(paint(s, circle(54, 61, 3.6), belly, sh=0, hl=False, ow=1.4))
    out.append(outlined_stroke("M17 50 L12 60", brown, 5.5, 1.5))
    out.append(paint(s, circle(12, 61, 3.6), belly, sh=0, hl=False, ow=1.4))
    return "".join(out)


def kangaroo_boss(s):
    out = []
    tail = path("M22 68 Q4 66 2 78 Q12 74 24 76 Z", (2, 66, 22, 12))
    out.append(paint(s, tail, ROO, sh=0.25, hl=False, ow=1.6))
    out.append(paint(s, ellipse(23, FEET - 2, 9, 3.2), shade(ROO, 0.1), sh=0.3, hl=False, ow=1.5))
    out.append(paint(s, ellipse(41, FEET - 2, 9, 3.2), shade(ROO, 0.1), sh=0.3, hl=False, ow=1.5))
    body = smooth_closed([(32, 34), (43, 38), (48, 52), (47, 68), (32, 75), (17, 68), (16, 52), (21, 38)])
    out.append(paint(s, body, ROO, sh=0.12, hl=False, ow=1.8))
    out.append(paint(s, ellipse(32, 60, 9, 11), ROO_LIGHT, sh=0.15, hl=False, ow=1.4))
    out.append(stroke_path("M24 61 q8 4 16 0", shade(ROO_LIGHT, 0.45), 1.3))
    # ears and head
    for x, a in ((24, -14), (40, 14)):
        out.append(g(paint(s, ellipse(x, 12, 4.2, 10), ROO, sh=0, hl=False, ow=1.6) +
                     flat(ellipse(x, 13, 2, 6.5), "#f0a8a0"), rot(a, x, 20)))
    out.append(paint(s, ellipse(32, 27, 12, 11), ROO, sh=0.14, hl=False, ow=1.8))
    out.append(paint(s, ellipse(32, 32, 7, 5), ROO_LIGHT, sh=0.2, hl=False, ow=1.4))
    out.append(flat(ellipse(32, 30, 2.6, 1.8), INK))
    out.append(stroke_path("M29 34 q3 2 6 0", INK, 1.3))
    # round glasses
    for x in (26.5, 37.5):
        out.append(flat(circle(x, 24.5, 1.9), INK))
        out.append(circle(x, 24.5, 4.3).el('fill="#ffffff" fill-opacity="0.25" stroke="%s" stroke-width="1.5"' % (
            svgkit.MONO or INK)))
    out.append(line(30.8, 24.5, 33.2, 24.5, INK, 1.4))
    # visor cap
    out.append(paint(s, path("M21 20 Q22 12 32 12 Q42 12 43 20 Z", (21, 12, 22, 8)), "#3faa6a", sh=0.2, ow=1.6))
    out.append(paint(s, path("M19 19 H45 Q44 24 32 24 Q20 24 19 19 Z", (19, 19, 26, 5)), "#2f8a55", sh=0,
                     hl=False, ow=1.4))
    # bow tie
    out.append(paint(s, poly([(32, 40), (25, 36.5), (25, 43.5)]), "#e04a4a", sh=0, hl=False, ow=1.4))
    out.append(paint(s, poly([(32, 40), (39, 36.5), (39, 43.5)]), "#e04a4a", sh=0, hl=False, ow=1.4))
    out.append(paint(s, circle(32, 40, 2), "#c03030", sh=0, hl=False, ow=1.2))
    # ledger under one arm, a coin bag in the other hand
    out.append(paint(s, rect(41, 46, 13, 17, 2), "#3f7fd0", sh=0.2, hl=False, ow=1.6))
    out.append(flat(rect(43, 48, 2, 13, 1), "#ffffff", opacity=0.8))
    out.append(outlined_stroke("M45 42 L49 52", ROO, 5, 1.5))
    out.append(paint(s, circle(49, 53, 3.4), ROO_LIGHT, sh=0, hl=False, ow=1.3))
    out.append(outlined_stroke("M19 42 L13 56", ROO, 5, 1.5))
    bag = smooth_closed([(13, 56), (20, 60), (19, 70), (13, 72), (6, 70), (6, 61)])
    out.append(paint(s, bag, "#d8b47c", sh=0.25, ow=1.5))
    out.append(paint(s, circle(13, 65, 3), COIN, sh=0, hl=False, ow=1.1))
    out.append(paint(s, circle(13, 56, 3.2), ROO_LIGHT, sh=0, hl=False, ow=1.3))
    return "".join(out)


def question_badge(s, cx=48, cy=14):
    out = [paint(s, circle(cx, cy, 10), "#ffffff", sh=0.18, hl=False, ow=2, shade_col="#e2dbd2")]
    d = "M%s %s q0 -4.5 4 -4.5 q4 0 4 3.8 q0 2.6 -3 3.6 q-1 0.5 -1 2.4" % (f(cx - 4), f(cy - 2))
    out.append(stroke_path(d, "#e8a33d", 3.2))
    out.append(flat(circle(cx, cy + 6.4, 1.8), "#e8a33d"))
    return "".join(out)


SILHOUETTE = "#4a3a36"


def manager_sprites():
    out = []
    kinds = (("shaft", lambda s: front_mole(s)), ("elevator", beaver), ("warehouse", kangaroo_boss))
    for name, draw in kinds:
        s = Svg("manager_%s" % name, MW, MH, ow=1.8)
        s.add(flat(ellipse(32, FEET, 20, 2.4), INK, opacity=0.18))
        s.add(draw(s))
        out.append(s)
        s = Svg("manager_%s_vacant" % name, MW, MH, ow=1.8)
        svgkit.set_mono(SILHOUETTE)
        try:
            body = draw(s)
        finally:
            svgkit.set_mono(None)
        s.add(g(body, opacity=0.5))
        s.add(question_badge(s))
        out.append(s)
    return out


def consent_mascot():
    s = Svg("consent_mascot", 128, 128, ow=1.8)
    s.add(flat(ellipse(64, 122, 34, 4), INK, opacity=0.15))
    s.add(g(front_mole(s, hat="#ffc23a", vest="#4a86c8", moustache=False, wave=True, clipboard=False),
            "translate(13,-3) scale(1.6)"))
    return s


def all_sprites():
    return manager_sprites() + [consent_mascot()]
