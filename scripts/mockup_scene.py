"""Layout of the mock-up drawn by scripts/sprite-sheet: the surface and the first shafts.

Positions are world units (y up, ground line at 0); pivots are fractions of the sprite from its
left and from its bottom.
"""

BOTTOM = (0.5, 0.0)
CENTRE = (0.5, 0.5)
DIGGER_FEET = (0.5, 3 / 64.0)
COLLECTOR_FEET = (0.5, 3 / 76.0)
MANAGER_FEET = (0.5, 2 / 80.0)
FLOOR = -162 / 64.0  # tunnel floor below the top of a shaft tile


def tier(k):
    return min(4, k // 10)


def build(w, shafts, exists):
    # sky and far dressing
    w.put("sky", 0, 0, BOTTOM)
    w.put("sun", -1.9, 4.3, CENTRE)
    for name, x, y in (("cloud_1", 1.6, 4.4), ("cloud_2", -0.6, 3.3), ("cloud_3", 2.9, 2.6)):
        w.put(name, x, y, CENTRE)
    w.put("hills_far", 0, 0, BOTTOM)
    w.put("hills_near", 0, 0, BOTTOM)
    w.put("bird_1", 0.4, 4.9, CENTRE)
    w.put("bird_2", 0.9, 5.1, CENTRE, scale=0.8)
    # surface buildings
    w.put("tree_pine", -1.05, 0, BOTTOM, scale=0.85)
    w.put("tree_round", 0.55, 0, BOTTOM)
    w.put("fence", -0.3, 0, BOTTOM, scale=0.8)
    w.put("elevator_headframe", -2.7, 0, BOTTOM)
    w.put("elevator_wheel", -2.7, 4 - 30 / 64.0, CENTRE, rotate=12)
    w.put("elevator_building", -2.7, 0, BOTTOM)
    w.put("warehouse", 2.5, 0, BOTTOM)
    w.put("bush", 1.05, 0, BOTTOM, scale=0.8)
    w.put("flowers", -0.9, 0, BOTTOM)
    w.put("rock_small", 3.3, 0, BOTTOM, scale=0.8)
    # mine
    for k in range(shafts):
        top = -3.0 * k
        w.put("shaft_bg_%d" % tier(k * 10 // max(1, shafts - 1) if shafts > 1 else 0), 0, top - 1.5, CENTRE)
    for k in range(shafts):
        top = -3.0 * k
        t = tier(k * 10 // max(1, shafts - 1) if shafts > 1 else 0)
        w.put("elevator_column", -2.7, top - 1.5, CENTRE)
        w.put("rock_face_%d" % t, 3.1, top - 1.5, CENTRE)
        floor = top + FLOOR
        w.put("storage_pile_%s" % ("small", "medium", "large")[k % 3], -1.6, floor, BOTTOM)
        w.put("storage_bin", -1.6, floor, BOTTOM)
        w.put("amount_plate", -1.6, floor + 1.05, CENTRE)
        w.label(["1.2 K", "840", "15.6 K"][k % 3], -1.6, floor + 1.05, 13)
        w.put("level_sign", -1.1, top - 0.85, CENTRE)
        w.label("Level", -1.1, top - 0.77, 10, "#3b2a1a")
        w.label(str(k * 7 + 3), -1.1, top - 1.0, 12, "#3b2a1a")
        for i in range(min(3, k + 1)):
            w.put("upgrade_arrow", -0.42, top - 0.62 - 0.3 * i, CENTRE)
        w.put("shaft_number_plate", -1.95, top - 0.75, CENTRE)
        w.label(str(k + 1), -1.95, top - 0.75, 14, "#3b2a1a")
        frames = ["digger_dig_3", "digger_dig_1", "digger_walk_loaded_2", "digger_walk_empty_3", "digger_idle_1"]
        xs = [1.75, 1.55, -0.6, 0.6, 1.2]
        for i, (fr, x) in enumerate(zip(frames[: 2 + k], xs)):
            w.put(fr, x, floor, DIGGER_FEET)
        w.put("progress_bar_bg", 1.75, floor + 1.15, CENTRE)
        w.put("progress_bar_fill", 1.75 - 0.2, floor + 1.15, CENTRE, w=60 * 0.4 / 1.0 * 1.0 / 0.4 * 0.4)
        if exists("manager_shaft"):
            w.put("manager_shaft" if k != 1 else "manager_shaft_vacant", 2.95, floor, MANAGER_FEET)
        w.put("hire_button" if k == 1 else "effect_button", 2.95, top - 0.75, CENTRE,
              scale=0.8 if k == 1 else 0.9)
    w.put("elevator_column_bottom", -2.7, -3.0 * shafts, (0.5, 1.0))
    # cabin parked at shaft 1 with ropes to the wheel
    cab_floor = -3.0 * 1 + FLOOR - 0.1
    cab_top = cab_floor + 72 / 64.0
    rope_len = (4 - 30 / 64.0) - cab_top
    for dx in (-0.12, 0.12):
        w.put("elevator_rope", -2.7 + dx, cab_top, BOTTOM, h=rope_len * 64)
    w.put("elevator_cabin_back", -2.7, cab_floor, BOTTOM)
    w.put("elevator_cabin_fill_3", -2.7, cab_floor, BOTTOM)
    w.put("elevator_cabin_front", -2.7, cab_floor, BOTTOM)
    w.put("elevator_building", -2.7, 0, BOTTOM)
    # surface workers in front of the buildings
    w.put("collector_walk_empty_2", 1.3, 0, COLLECTOR_FEET)
    w.put("collector_walk_loaded_1", -0.4, 0, COLLECTOR_FEET)
    w.put("collector_fill_2", -1.85, 0, COLLECTOR_FEET)
    for x in range(-4, 5):
        w.put("ground_grass", x * 4 - 2, 0, (0.0, 0.7))
    w.put("level_sign", -1.95, 1.55, CENTRE)
    w.put("level_sign", 2.5, 1.1, CENTRE)
    if exists("manager_elevator"):
        w.put("manager_elevator", -1.35, 0, MANAGER_FEET)
        w.put("manager_warehouse_vacant", 1.15, 0, MANAGER_FEET)
    # new-shaft button in the next slot
    w.put("earth_fill_0", -2.3, -3.0 * shafts - 1.5, CENTRE)
    w.put("new_shaft_button", 0, -3.0 * shafts - 0.2, (0.5, 1.0))
    if exists("ui_top_bar"):
        w.put("ui_top_bar", 0, 6.4, (0.5, 1.0), w=7.2 * 64, h=80 * 7.2 * 64 / 540.0)


def shaft(w, k, top, t, manager=True, digger_frames=None):
    """One shaft tile and its contents with its tile's top edge at world y `top`."""
    w.put("shaft_bg_%d" % t, 0, top - 1.5, CENTRE)
    w.put("elevator_column", -2.7, top - 1.5, CENTRE)
    w.put("rock_face_%d" % t, 3.1, top - 1.5, CENTRE)
    floor = top + FLOOR
    w.put("storage_pile_large", -1.6, floor, BOTTOM)
    w.put("storage_bin", -1.6, floor, BOTTOM)
    w.put("amount_plate", -1.6, floor + 1.05, CENTRE)
    w.label("%d.%d M" % (k + 1, k % 7), -1.6, floor + 1.05, 13)
    w.put("level_sign", -1.1, top - 0.85, CENTRE)
    w.label("Level", -1.1, top - 0.77, 10, "#3b2a1a")
    w.label(str(k * 9 + 1), -1.1, top - 1.0, 12, "#3b2a1a")
    w.put("shaft_number_plate", -1.95, top - 0.75, CENTRE)
    w.label(str(k + 1), -1.95, top - 0.75, 14, "#3b2a1a")
    w.put("upgrade_arrow", -0.42, top - 0.7, CENTRE)
    for fr, x in zip(digger_frames or ["digger_dig_2", "digger_walk_loaded_3", "digger_walk_empty_1"],
                     (1.7, -0.3, 0.8)):
        w.put(fr, x, floor, DIGGER_FEET)
    w.put("manager_shaft" if manager else "manager_shaft_vacant", 2.95, floor, MANAGER_FEET)
    w.put("effect_button_active" if manager else "hire_button", 2.95, top - 0.75, CENTRE, scale=0.85)


def build_tiers(w, first, exists):
    """One shaft per depth tier, stacked, to compare the earth colours."""
    for i in range(5):
        shaft(w, i * 10 + 2, -3.0 * i, i, manager=i % 2 == 0)
    w.put("elevator_column_bottom", -2.7, -15.0, (0.5, 1.0))


def build_barrier(w, first, exists):
    """Shafts 3 and 4, then the first barrier in the slot of shaft 5, with its timer running."""
    for i, k in enumerate((3, 4)):
        shaft(w, k, -3.0 * i, 0)
    top = -6.0
    w.put("earth_fill_0", -2.3, top - 1.5, CENTRE)
    w.put("earth_fill_0", 1.7, top - 1.5, CENTRE)
    w.put("elevator_column_bottom", -2.7, top, (0.5, 1.0))
    w.put("barrier_wall", 0, top - 1.45, CENTRE)
    w.put("barrier_padlock", 0, top - 1.1, CENTRE)
    w.put("timer_bar_bg", 0, top - 1.9, CENTRE)
    w.put("timer_bar_fill", -0.55, top - 1.9, CENTRE, w=212 * 0.45)
    w.label("1h 12m 40s", 0, top - 1.9, 12)
    w.put("barrier_ad_button", 0, top - 2.55, CENTRE)
    w.label("-30m", 0.2, top - 2.57, 14)
