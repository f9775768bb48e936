"""Small toolkit for drawing the game's flat cartoon sprites as SVG.

Every painted shape gets the house style in one call: a base fill, one shadow tone along its
lower edge, one highlight and a dark outline. The shadow is made by clipping to the shape and
sliding a copy of it upwards, which keeps it correct for any outline, rotated or not.
"""

import math
import os

INK = "#3b2a1a"

# When set, every painter draws in this one colour: used to make silhouettes from a drawing.
MONO = None


def set_mono(col):
    global MONO
    MONO = col
SHADE_TOWARD = "#24152c"  # slightly cool, so shadows stay lively instead of muddy
LIGHT_TOWARD = "#fffbea"


def _rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return "#%02x%02x%02x" % tuple(round(x + (y - x) * t) for x, y in zip(ra, rb))


def shade(c, t=0.28):
    return mix(c, SHADE_TOWARD, t)


def light(c, t=0.4):
    return mix(c, LIGHT_TOWARD, t)


def f(v):
    """Compact number text for coordinates."""
    if isinstance(v, float):
        s = "%.2f" % v
        s = s.rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


class Shape:
    """An SVG element with a known bounding box; `el(attrs)` renders it with extra attributes."""

    def __init__(self, tag, geom, bbox):
        self.tag, self.geom, self.bbox = tag, geom, bbox

    def el(self, attrs=""):
        return "<%s %s %s/>" % (self.tag, self.geom, attrs)


def rect(x, y, w, h, r=0):
    r = min(r, w / 2, h / 2)
    g = 'x="%s" y="%s" width="%s" height="%s"' % (f(x), f(y), f(w), f(h))
    if r:
        g += ' rx="%s"' % f(r)
    return Shape("rect", g, (x, y, w, h))


def circle(cx, cy, r):
    return Shape("circle", 'cx="%s" cy="%s" r="%s"' % (f(cx), f(cy), f(r)), (cx - r, cy - r, 2 * r, 2 * r))


def ellipse(cx, cy, rx, ry):
    return Shape("ellipse", 'cx="%s" cy="%s" rx="%s" ry="%s"' % (f(cx), f(cy), f(rx), f(ry)),
                 (cx - rx, cy - ry, 2 * rx, 2 * ry))


def _bbox(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return (min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys))


def poly(points):
    pts = " ".join("%s,%s" % (f(x), f(y)) for x, y in points)
    return Shape("polygon", 'points="%s"' % pts, _bbox(points))


def path(d, bbox):
    return Shape("path", 'd="%s"' % d, bbox)


def rounded_poly(points, r):
    """A closed polygon whose corners are rounded with quadratic curves of reach `r`."""
    n = len(points)
    d = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        a = _towards(p1, p0, r)
        b = _towards(p1, p2, r)
        d.append(("M" if i == 0 else "L") + "%s %s" % (f(a[0]), f(a[1])))
        d.append("Q%s %s %s %s" % (f(p1[0]), f(p1[1]), f(b[0]), f(b[1])))
    d.append("Z")
    return path(" ".join(d), _bbox(points))


def _towards(p, q, r):
    dx, dy = q[0] - p[0], q[1] - p[1]
    L = math.hypot(dx, dy) or 1.0
    r = min(r, L / 2.0)
    return (p[0] + dx / L * r, p[1] + dy / L * r)


def blob(cx, cy, rx, ry, bumps, amp, phase=0.0, n=None):
    """A round, slightly lumpy outline (rocks, bushes, clouds), as a smooth closed path."""
    n = n or max(8, bumps * 2)
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1 + amp * math.sin(bumps * a + phase)
        pts.append((cx + math.cos(a) * rx * k, cy + math.sin(a) * ry * k))
    return smooth_closed(pts)


def smooth_closed(pts):
    """Closed Catmull-Rom curve through the points, as cubic Beziers."""
    n = len(pts)
    d = ["M%s %s" % (f(pts[0][0]), f(pts[0][1]))]
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d.append("C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1])))
    d.append("Z")
    return path(" ".join(d), _bbox(pts))


def smooth_open(pts):
    n = len(pts)
    d = ["M%s %s" % (f(pts[0][0]), f(pts[0][1]))]
    for i in range(n - 1):
        p0 = pts[max(i - 1, 0)]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d.append("C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1])))
    return " ".join(d)


class Svg:
    def __init__(self, name, w, h, ow=None):
        self.name, self.w, self.h = name, w, h
        # Outline about 2 % of the height, never thinner than what survives at 1x.
        self.ow = ow if ow is not None else max(1.5, round(h * 0.022 * 2) / 2)
        self.defs = []
        self.parts = []
        self._n = 0

    def uid(self, kind):
        self._n += 1
        return "%s_%s%d" % (self.name, kind, self._n)

    def add(self, *els):
        self.parts.extend(els)

    def clip_id(self, shape):
        cid = self.uid("c")
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, shape.el()))
        return cid

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, units="objectBoundingBox"):
        gid = self.uid("g")
        st = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(o), c, (' stop-opacity="%s"' % f(a)) if a is not None else "") for o, c, a in _stops(stops))
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s" gradientUnits="%s">%s'
                         '</linearGradient>' % (gid, f(x1), f(y1), f(x2), f(y2), units, st))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        gid = self.uid("g")
        st = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(o), c, (' stop-opacity="%s"' % f(a)) if a is not None else "") for o, c, a in _stops(stops))
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s">%s</radialGradient>' % (
            gid, f(cx), f(cy), f(r), st))
        return "url(#%s)" % gid

    def text(self):
        body = "\n".join(self.parts)
        defs = "<defs>%s</defs>\n" % "".join(self.defs) if self.defs else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                '%s%s\n</svg>\n' % (self.w, self.h, self.w, self.h, defs, body))

    def save(self, outdir):
        with open(os.path.join(outdir, self.name + ".svg"), "w") as fh:
            fh.write(self.text())


def _stops(stops):
    for s in stops:
        if len(s) == 2:
            yield s[0], s[1], None
        else:
            yield s


def paint(s, shp, fill, sh=0.18, hl=True, ow=None, stroke=INK, shade_col=None, light_col=None,
          hl_shape=None, opacity=None):
    """Draw `shp` in the house style and return the SVG text (not added to `s`)."""
    if MONO:
        fill = shade_col = light_col = stroke = MONO
        sh, hl = 0, False
    ow = s.ow if ow is None else ow
    x, y, w, h = shp.bbox
    out = []
    sc = shade_col or shade(fill)
    lc = light_col or light(fill)
    if sh or hl:
        cid = s.clip_id(shp)
        out.append('<g clip-path="url(#%s)">' % cid)
        if sh:
            out.append(shp.el('fill="%s"' % sc))
            dy = sh * h if sh < 1 else sh
            out.append('<g transform="translate(0,%s)">%s</g>' % (f(-dy), shp.el('fill="%s"' % fill)))
        else:
            out.append(shp.el('fill="%s"' % fill))
        if hl:
            hs = hl_shape if hl_shape is not None else default_highlight(shp.bbox)
            out.append(hs.el('fill="%s"' % lc))
        out.append("</g>")
    else:
        out.append(shp.el('fill="%s"' % fill))
    if ow:
        out.append(shp.el('fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (stroke, f(ow))))
    body = "".join(out)
    if opacity is not None:
        body = '<g opacity="%s">%s</g>' % (f(opacity), body)
    return body


def default_highlight(bbox):
    x, y, w, h = bbox
    if w > 2.2 * h:
        return rect(x + w * 0.1, y + h * 0.16, w * 0.45, max(1.0, h * 0.14), h * 0.07)
    if h > 2.2 * w:
        return rect(x + w * 0.18, y + h * 0.1, max(1.0, w * 0.18), h * 0.4, w * 0.09)
    return ellipse(x + w * 0.36, y + h * 0.27, w * 0.17, h * 0.1)


def line(x1, y1, x2, y2, col=INK, w=1.5, cap="round", opacity=None):
    col = MONO or col
    o = ' opacity="%s"' % f(opacity) if opacity is not None else ""
    return ('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" stroke-linecap="%s"%s/>'
            % (f(x1), f(y1), f(x2), f(y2), col, f(w), cap, o))


def stroke_path(d, col=INK, w=1.5, cap="round", fill="none", opacity=None):
    col = MONO or col
    o = ' opacity="%s"' % f(opacity) if opacity is not None else ""
    return ('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linecap="%s" stroke-linejoin="round"%s/>'
            % (d, fill, col, f(w), cap, o))


def outlined_stroke(d, col, w, ow, ink=INK, hl_col=None, hl_w=None):
    """A thick stroked line with an outline (handles, ropes, letters): ink under, colour over."""
    out = [stroke_path(d, ink, w + 2 * ow), stroke_path(d, col, w)]
    if hl_col:
        out.append(stroke_path(d, hl_col, hl_w or max(1.0, w * 0.3)))
    return "".join(out)


def flat(shp, fill, opacity=None, extra=""):
    fill = MONO or fill
    o = ' opacity="%s"' % f(opacity) if opacity is not None else ""
    return shp.el('fill="%s"%s %s' % (fill, o, extra))


def g(children, transform=None, opacity=None):
    attrs = ""
    if transform:
        attrs += ' transform="%s"' % transform
    if opacity is not None:
        attrs += ' opacity="%s"' % f(opacity)
    if isinstance(children, (list, tuple)):
        children = "".join(children)
    return "<g%s>%s</g>" % (attrs, children)


def rot(a, cx, cy):
    return "rotate(%s %s %s)" % (f(a), f(cx), f(cy))


def mirror(w):
    return "translate(%s,0) scale(-1,1)" % f(w)


def star_points(cx, cy, r_out, r_in, n=5, a0=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(a0 + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def ring(cx, cy, r_out, r_in):
    d = ("M%s %s a%s %s 0 1 0 %s 0 a%s %s 0 1 0 %s 0 Z M%s %s a%s %s 0 1 1 %s 0 a%s %s 0 1 1 %s 0 Z" % (
        f(cx - r_out), f(cy), f(r_out), f(r_out), f(2 * r_out), f(r_out), f(r_out), f(-2 * r_out),
        f(cx - r_in), f(cy), f(r_in), f(r_in), f(2 * r_in), f(r_in), f(r_in), f(-2 * r_in)))
    return Shape("path", 'd="%s" fill-rule="evenodd" clip-rule="evenodd"' % d,
                 (cx - r_out, cy - r_out, 2 * r_out, 2 * r_out))


class Union:
    """Several shapes drawn as one: a single outline around all, one shadow, one highlight."""

    def __init__(self, shapes):
        self.shapes = shapes
        xs = [s.bbox[0] for s in shapes] + [s.bbox[0] + s.bbox[2] for s in shapes]
        ys = [s.bbox[1] for s in shapes] + [s.bbox[1] + s.bbox[3] for s in shapes]
        self.bbox = (min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys))

    def el(self, attrs=""):
        return "".join(s.el(attrs) for s in self.shapes)


def paint_union(s, u, fill, sh=0.18, hl=True, ow=None, stroke=INK, shade_col=None, light_col=None,
                hl_shape=None, opacity=None):
    if MONO:
        fill = shade_col = light_col = stroke = MONO
        sh, hl = 0, False
    ow = s.ow if ow is None else ow
    x, y, w, h = u.bbox
    sc = shade_col or shade(fill)
    lc = light_col or light(fill)
    out = []
    if ow:
        out.append(u.el('fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (stroke, stroke, f(2 * ow))))
    cid = s.uid("c")
    s.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, u.el()))
    out.append('<g clip-path="url(#%s)">' % cid)
    if sh:
        out.append(u.el('fill="%s"' % sc))
        dy = sh * h if sh < 1 else sh
        out.append('<g transform="translate(0,%s)">%s</g>' % (f(-dy), u.el('fill="%s"' % fill)))
    else:
        out.append(u.el('fill="%s"' % fill))
    if hl:
        hs = hl_shape if hl_shape is not None else default_highlight(u.bbox)
        out.append(hs.el('fill="%s"' % lc))
    out.append("</g>")
    body = "".join(out)
    if opacity is not None:
        body = '<g opacity="%s">%s</g>' % (f(opacity), body)
    return body
