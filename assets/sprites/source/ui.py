"""Screen-space UI: panels, buttons, sliders, toggles, the top bar and the icon set.

1x is half the 1080 x 1920 reference. Everything that stretches is 9-slice friendly: a uniform
corner radius no larger than the border the catalogue names, and a plain centre.
"""

from svgkit import (Svg, paint, rect, circle, ellipse, poly, path, flat, g, line, stroke_path, outlined_stroke,
                    shade, light, mix, rot, f, rounded_poly, star_points)
from palette import (INK, PANEL, TITLE, COIN, BUTTON_GREEN, BUTTON_BLUE, BUTTON_ORANGE, RED, GREEN_OK, DISABLED,
                     WOOD)
import icons

OW = 3


def raised(s, x, y, w, h, r, col, pressed=False, ow=OW, lip=6):
    """A button face over a darker lip; pressed moves the face down onto the lip."""
    d = lip if not pressed else 2
    top = y + (lip - d)
    out = [paint(s, rect(x, top, w, h - (lip - d), r), shade(col, 0.38), sh=0, hl=False, ow=ow)]
    out.append(paint(s, rect(x, top, w, h - lip, r), col, sh=0, hl=False, ow=ow))
    out.append(flat(rect(x + r * 0.75, top + 4, w - r * 1.5, 4, 2), light(col, 0.38)))
    return "".join(out)


def panels():
    out = []
    s = Svg("ui_panel", 96, 96)
    s.add(paint(s, rect(1.5, 1.5, 93, 93, 24), PANEL, sh=0, hl=False, ow=OW))
    # one shadow tone in the bottom border band, one highlight in the top band
    s.add(flat(path("M6 80 Q10 90 26 90 H70 Q86 90 90 80 V84 Q88 91.5 72 91.5 H24 Q8 91.5 6 84 Z", (6, 80, 84, 12)),
               "#efdcbd"))
    s.add(flat(rect(20, 6, 56, 3, 1.5), "#ffffff"))
    out.append(s)
    s = Svg("ui_panel_inset", 64, 64)
    s.add(paint(s, rect(1.5, 1.5, 61, 61, 16), "#f3e2c4", sh=0, hl=False, ow=2))
    s.add(flat(rect(10, 4.5, 44, 3, 1.5), "#e2cba4"))
    out.append(s)
    s = Svg("ui_title_bar", 96, 48)
    s.add(raised(s, 1.5, 1.5, 93, 45, 20, TITLE, lip=6))
    out.append(s)
    s = Svg("ui_top_bar", 96, 80)
    bar = path("M0 0 H96 V54 Q96 76 74 76 H22 Q0 76 0 54 Z", (0, 0, 96, 76))
    s.add(paint(s, bar, "#6b4a33", sh=8, hl=False, ow=OW, shade_col="#4e3524"))
    s.add(flat(rect(0, 0, 96, 3), "#8a6446"))
    out.append(s)
    s = Svg("ui_money_plate", 96, 48, ow=0)
    s.add(rect(1.5, 1.5, 93, 45, 20).el('fill="#2a1c12" fill-opacity="0.55" stroke="%s" stroke-width="2"' % INK))
    out.append(s)
    s = Svg("ui_notice_plate", 96, 64)
    s.add(raised(s, 1.5, 1.5, 93, 61, 22, RED, lip=5))
    out.append(s)
    s = Svg("ui_ribbon", 192, 56)
    for side in (0, 1):
        x = 0 if side == 0 else 192
        sg = -1 if side else 1
        tail = poly([(x, 18), (x + sg * 28, 18), (x + sg * 28, 50), (x, 50), (x + sg * 10, 34)])
        s.add(paint(s, tail, shade("#e05050", 0.25), sh=0, hl=False, ow=2.5))
    s.add(raised(s, 16, 4, 160, 40, 10, "#e05050", lip=5))
    out.append(s)
    s = Svg("ui_divider", 96, 6, ow=0)
    s.add(flat(rect(0, 1, 96, 4, 2), "#e2cba4"))
    out.append(s)
    s = Svg("ui_frame_portrait", 96, 96)
    s.add(paint(s, circle(48, 48, 45), "#e8a33d", sh=0.1, hl=False, ow=OW))
    s.add(paint(s, circle(48, 48, 37), "#bfe6ff", sh=0, hl=False, ow=2.5))
    s.add(flat(ellipse(48, 78, 30, 8), "#9fd873"))
    out.append(s)
    s = Svg("ui_shine", 192, 192, ow=0)
    rays = []
    for i in range(12):
        rays.append(g(poly([(96, 96), (88, 0), (104, 0)]).el('fill="#fff3b0"'), rot(i * 30, 96, 96)))
    grad = s.radial([(0, "#ffffff", 1), (0.7, "#ffffff", 0.6), (1, "#ffffff", 0)])
    s.add('<g opacity="0.8">%s</g>' % "".join(rays))
    s.add(circle(96, 96, 96).el('fill="%s" fill-opacity="0"' % grad))
    out.append(s)
    s = Svg("ui_badge", 32, 32)
    s.add(paint(s, circle(16, 16, 14), RED, sh=0.18, ow=2.5))
    out.append(s)
    return out


def buttons():
    out = []
    for name, col in (("green", BUTTON_GREEN), ("blue", BUTTON_BLUE), ("orange", BUTTON_ORANGE), ("red", RED)):
        for pressed in (False, True):
            s = Svg("ui_button_%s%s" % (name, "_pressed" if pressed else ""), 96, 56)
            s.add(raised(s, 1.5, 1.5, 93, 53, 18, col, pressed))
            out.append(s)
    s = Svg("ui_button_disabled", 96, 56)
    s.add(raised(s, 1.5, 1.5, 93, 53, 18, DISABLED))
    out.append(s)
    for pressed in (False, True):
        s = Svg("ui_close_button%s" % ("_pressed" if pressed else ""), 48, 48)
        dy = 4 if pressed else 0
        s.add(paint(s, circle(24, 26, 21), shade(RED, 0.38), sh=0, hl=False, ow=OW))
        s.add(paint(s, circle(24, 22 + dy, 21), RED, sh=0, hl=False, ow=OW))
        s.add(flat(ellipse(18, 10 + dy, 7, 3), light(RED, 0.4)))
        s.add(icons.place(icons.cross, s, 24, 22 + dy, 30))
        out.append(s)
    for sel in (False, True):
        s = Svg("ui_step_button%s" % ("_selected" if sel else ""), 64, 40)
        s.add(raised(s, 1.5, 1.5, 61, 37, 14, TITLE if sel else "#f3e2c4", pressed=sel, lip=5))
        out.append(s)
    for sel in (False, True):
        s = Svg("ui_tab%s" % ("_selected" if sel else ""), 96, 48)
        s.add(paint(s, path("M1.5 46.5 V18 Q1.5 1.5 18 1.5 H78 Q94.5 1.5 94.5 18 V46.5 Z", (1.5, 1.5, 93, 45)),
                    PANEL if sel else "#e2cba4", sh=0, hl=False, ow=2.5))
        out.append(s)
    for name, col in (("round_button", "#f3e2c4"), ("boost_button", BUTTON_ORANGE), ("options_button", "#8a6446"),
                      ("nav_top", BUTTON_BLUE), ("nav_bottom", BUTTON_BLUE)):
        for pressed in (False, True):
            s = Svg("ui_%s%s" % (name, "_pressed" if pressed else ""), 64, 64)
            dy = 4 if pressed else 0
            s.add(paint(s, circle(32, 35, 28), shade(col, 0.38), sh=0, hl=False, ow=OW))
            s.add(paint(s, circle(32, 31 + dy, 28), col, sh=0, hl=False, ow=OW))
            s.add(flat(ellipse(24, 15 + dy, 10, 4), light(col, 0.38)))
            icon = {"boost_button": icons.rocket, "options_button": icons.gear,
                    "nav_top": lambda s: icons.chevrons(s, up=True),
                    "nav_bottom": lambda s: icons.chevrons(s, up=False)}.get(name)
            if icon:
                s.add(icons.place(icon, s, 32, 31 + dy, 38))
            out.append(s)
    return out


def inputs():
    out = []
    s = Svg("ui_slider_bg", 96, 24)
    s.add(paint(s, rect(1.5, 1.5, 93, 21, 10.5), "#5a4438", sh=0, hl=False, ow=2.5))
    s.add(flat(rect(8, 4.5, 80, 3, 1.5), "#3f2e25"))
    out.append(s)
    for name, col in (("green", "#8be05a"), ("yellow", "#ffd84a"), ("blue", "#5fc8ff"), ("red", "#f06a5a"),
                      ("white", "#ffffff")):
        s = Svg("ui_slider_fill_%s" % name, 96, 24, ow=2)
        s.add(paint(s, rect(1.5, 1.5, 93, 21, 10.5), col, sh=0.3, hl=False, ow=2,
                    shade_col=shade(col, 0.22) if name != "white" else "#d9d9d9"))
        s.add(flat(rect(10, 5, 76, 3, 1.5), light(col, 0.55)))
        out.append(s)
    s = Svg("ui_slider_knob", 40, 40)
    s.add(paint(s, circle(20, 21.5, 16.5), "#ffffff", sh=0.18, ow=OW, shade_col="#d8d0c8",
                hl_shape=ellipse(15, 13, 5, 2.6)))
    s.add(flat(circle(20, 21, 6), TITLE))
    out.append(s)
    for on in (True, False):
        s = Svg("ui_toggle_%s" % ("on" if on else "off"), 80, 40)
        s.add(paint(s, rect(1.5, 3, 77, 34, 17), GREEN_OK if on else "#bdb3a8", sh=0, hl=False, ow=OW))
        s.add(flat(rect(10, 6.5, 60, 3, 1.5), "#ffffff", opacity=0.35))
        if on:
            s.add(icons.place(icons.check, s, 22, 20, 22, col="#ffffff"))
        s.add(paint(s, circle(59 if on else 21, 20, 13.5), "#ffffff", sh=0.2, ow=OW, shade_col="#d8d0c8"))
        out.append(s)
    for on in (True, False):
        s = Svg("ui_checkbox_%s" % ("on" if on else "off"), 40, 40)
        s.add(paint(s, rect(2, 2, 36, 36, 9), "#ffffff", sh=0.14, hl=False, ow=OW, shade_col="#e2dbd2"))
        if on:
            s.add(icons.place(icons.check, s, 20, 19, 32))
        out.append(s)
    s = Svg("ui_dropdown", 96, 48)
    s.add(paint(s, rect(1.5, 1.5, 93, 45, 16), "#ffffff", sh=0.12, hl=False, ow=OW, shade_col="#eadfce"))
    out.append(s)
    s = Svg("ui_dropdown_arrow", 24, 24)
    s.add(paint(s, rounded_poly([(4, 8), (20, 8), (12, 18)], 2), TITLE, sh=0, hl=False, ow=2.2))
    out.append(s)
    s = Svg("ui_dropdown_list", 96, 96)
    s.add(paint(s, rect(1.5, 1.5, 93, 93, 16), "#ffffff", sh=0, hl=False, ow=OW))
    out.append(s)
    s = Svg("ui_dropdown_item", 96, 40, ow=0)
    s.add(flat(rect(0, 0, 96, 40, 12), "#ffffff"))
    out.append(s)
    s = Svg("ui_dropdown_item_selected", 96, 40, ow=0)
    s.add(flat(rect(0, 0, 96, 40, 12), "#ffe6b8"))
    out.append(s)
    s = Svg("ui_touch_cursor", 48, 48, ow=0)
    grad = s.radial([(0, "#ffffff", 0.85), (0.55, "#ffffff", 0.55), (0.8, "#ffffff", 0.25), (1, "#ffffff", 0)])
    s.add(circle(24, 24, 24).el('fill="%s"' % grad))
    s.add(circle(24, 24, 14).el('fill="none" stroke="#ffffff" stroke-opacity="0.9" stroke-width="2.5"'))
    out.append(s)
    s = Svg("ui_coin", 48, 48, ow=0)
    s.add(icons.coin(s))
    out.append(s)
    return out


ICONS = [
    ("coin", icons.coin, {}), ("gem", icons.gem, {}), ("pickaxe", icons.pickaxe, {}),
    ("new_shaft", icons.pick_plus, {}), ("hire", icons.hire, {}), ("effect", icons.bolt, {}),
    ("lock", icons.padlock, {}), ("unlock", icons.padlock, {"open_": True}), ("play", icons.play, {}),
    ("video", icons.video, {}), ("clock", icons.clock, {}), ("boost", icons.rocket, {}),
    ("options", icons.gear, {}), ("music", icons.music, {}), ("music_off", icons.music, {"muted": True}),
    ("sound", icons.sound, {}), ("sound_off", icons.sound, {"muted": True}), ("idle", icons.moon, {}),
    ("info", icons.info, {}), ("upgrade", icons.arrow_up, {}),
    ("to_top", icons.chevrons, {"up": True}), ("to_bottom", icons.chevrons, {"up": False}),
    ("check", icons.check, {}), ("close", icons.cross, {}), ("star", icons.star, {}), ("mail", icons.mail, {}),
    ("map", icons.folded_map, {}),
    ("community", icons.community, {}), ("capacity", icons.crate_up, {}), ("speed", icons.speed, {}),
    ("cost_down", icons.price_down, {}), ("x2", icons.x2, {}), ("worker", icons.worker, {}),
    ("elevator", icons.elevator, {}), ("warehouse", icons.warehouse, {}), ("no_money", icons.no_money, {}),
    ("hand", icons.hand, {}),
]


def icon_sprites():
    out = []
    for name, draw, kw in ICONS:
        s = Svg("icon_%s" % name, 48, 48, ow=icons.OW)
        s.add(draw(s, **kw))
        out.append(s)
    s = Svg("icon_elevator_speed", 48, 48, ow=icons.OW)
    s.add(g(icons.elevator(s), "translate(10,2) scale(0.8)"))
    for y, x0 in ((16, 1), (26, 3), (36, 1)):
        s.add(stroke_path("M%s %s H%s" % (x0, y, x0 + 9), INK, 5.5), stroke_path("M%s %s H%s" % (x0, y, x0 + 9),
                                                                               "#ffffff", 2.5))
    out.append(s)
    return out


def all_sprites():
    return panels() + buttons() + inputs() + icon_sprites()
