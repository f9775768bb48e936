"""The game's palette, shared by every sprite module."""

from svgkit import mix

INK = "#3b2a1a"
SKY_TOP = "#8fd3ff"
SKY_HORIZON = "#d9f2ff"
GRASS = "#6cc04a"
GRASS_SHADE = "#4e9a36"
ROCK = "#7d7f86"
ORE = "#ffd34d"
WOOD = "#c8894b"
WOOD_SHADE = "#9a6434"
COIN = "#ffcc33"
COIN_EDGE = "#b8860b"
PANEL = "#fff6e5"
TITLE = "#e8a33d"
RED = "#e04040"
GREEN_OK = "#41c86a"
RED_COOL = "#e05050"
WHITE = "#ffffff"
STEEL = "#9aa3ad"
BUTTON_GREEN = "#5cc24a"
BUTTON_BLUE = "#3f9be0"
BUTTON_ORANGE = "#f2a23a"
DISABLED = "#a9a39b"

# Earth by depth: the colour at shaft 0, about 16, about 33 and 49.
_EARTH_KEYS = [(0, "#b98552"), (16, "#8a5a33"), (33, "#5e3b22"), (49, "#2e1d14")]


def earth_at(shaft):
    for (s0, c0), (s1, c1) in zip(_EARTH_KEYS, _EARTH_KEYS[1:]):
        if shaft <= s1:
            return mix(c0, c1, (shaft - s0) / float(s1 - s0))
    return _EARTH_KEYS[-1][1]


# One tier per ten shafts; a tier is drawn in the earth colour of its middle shaft, except the
# first, which starts at the surface colour itself.
TIERS = 5
TIER_EARTH = [earth_at(0), earth_at(14), earth_at(24), earth_at(34), earth_at(45)]
