#!/usr/bin/python3
"""Writes DXF fixtures with ezdxf and, beside each, the drawing records the converter must
produce, computed from what ezdxf reads back (virtual entities of block references, world
points, flattenings, plain texts).

usage: dxf_oracle.py OUTDIR

For each fixture NAME.dxf it writes NAME.expected, one record per line:
  POINT3  layer colour linetype x y z
  LINE3   layer colour linetype x1 y1 z1 x2 y2 z2
  ARC3    layer colour linetype cx cy cz r sx sy sz ex ey ez mx my mz nx ny nz
          (start, end and middle point in the direction of travel; normal with z >= 0)
  CIRCLE3 layer colour linetype cx cy cz r nx ny nz
  CHAIN   layer colour linetype n x1 y1 z1 ... (a dense polyline of the curve)
  TEXT    layer colour linetype x y z height width angle slant hex(utf-8 text)
Angles of texts in degrees. Text positions follow the converter's placement rules: the
centre of the first character's cell, with character width 0.7 x height x width factor.
"""
import math
import os
import re
import sys

import ezdxf
from ezdxf import colors
from ezdxf.math import Vec3, OCS

RATIO = 0.7
DENSE = 0.0005
VIEWER_RGB = [0x000000, 0x0000FF, 0xFF0000, 0xFF00FF, 0x00FF00, 0x00FFFF, 0xFFFF00,
              0xFFFFFF, 0x000080, 0x800000, 0x800080, 0x008000, 0x008080, 0x808000,
              0x808080]
LINE_TYPES = {"DASHED": 2, "HIDDEN": 2, "DOT": 3, "CENTER": 4, "DASHDOT": 4,
              "PHANTOM": 5, "DIVIDE": 5}


def nearest(rgb):
    r, g, b = (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255
    best, best_d = 0, None
    for i, v in enumerate(VIEWER_RGB):
        d = (r - (v >> 16)) ** 2 + (g - ((v >> 8) & 255)) ** 2 + (b - (v & 255)) ** 2
        if best_d is None or d < best_d:
            best, best_d = i, d
    return best


def fmt(v):
    return "%.17g" % v


def pts(*points):
    return " ".join(fmt(c) for p in points for c in (p.x, p.y, p.z))


class Expect:
    def __init__(self, doc):
        self.doc = doc
        self.lines = []
        self.layer_numbers = {}
        self.order = []

    def attrs(self, e, byblock):
        """layer name, viewer colour and line type of an entity."""
        layer = e.dxf.get("layer", "0")
        table = self.doc.layers.get(layer) if self.doc.layers.has_entry(layer) else None
        if e.dxf.hasattr("true_color"):
            rgb = e.dxf.true_color & 0xFFFFFF
        else:
            aci = e.dxf.get("color", 256)
            if aci == 256:
                if table is not None and table.dxf.hasattr("true_color"):
                    rgb = table.dxf.true_color & 0xFFFFFF
                else:
                    aci = abs(table.dxf.color) if table is not None else 7
                    rgb = colors.DXF_DEFAULT_COLORS[aci if 0 < aci < 256 else 7]
            elif aci == 0:
                rgb = byblock[0]
            else:
                rgb = colors.DXF_DEFAULT_COLORS[abs(aci)]
        lt = e.dxf.get("linetype", "BYLAYER").upper()
        if lt == "BYLAYER":
            lt = (table.dxf.get("linetype", "CONTINUOUS") if table is not None else "CONTINUOUS").upper()
        elif lt == "BYBLOCK":
            lt = byblock[1]
        if layer not in self.order:
            self.order.append(layer)
        return layer, nearest(rgb), LINE_TYPES.get(lt, 1), (rgb, lt)

    def add(self, kind, attrs, values):
        self.lines.append([kind, attrs[0], attrs[1], attrs[2], values])

    def write(self, path):
        taken = set()
        for name in self.order:
            try:
                taken.add(int(name))
            except ValueError:
                pass
        numbers, nxt = {}, 1
        for name in self.order:
            try:
                numbers[name] = int(name)
            except ValueError:
                while nxt in taken:
                    nxt += 1
                numbers[name] = nxt
                nxt += 1
        with open(path, "w") as f:
            for kind, layer, colour, lt, values in self.lines:
                f.write("%s %d %d %d %s\n" % (kind, numbers[layer], colour, lt, values))


def arc_record(exp, a, e, travel=None):
    """An ARC (or an arc segment) in world space: centre, radius, travel points."""
    ocs = e.ocs()
    c = ocs.to_wcs(e.dxf.center)
    r = e.dxf.radius
    s = ocs.to_wcs(e.dxf.center + Vec3.from_deg_angle(e.dxf.start_angle, r))
    t = ocs.to_wcs(e.dxf.center + Vec3.from_deg_angle(e.dxf.end_angle, r))
    span = (e.dxf.end_angle - e.dxf.start_angle) % 360.0
    mid = ocs.to_wcs(e.dxf.center + Vec3.from_deg_angle(e.dxf.start_angle + span / 2, r))
    n = Vec3(e.dxf.extrusion).normalize()
    flat = abs(n.x) < 1e-9 and abs(n.y) < 1e-9
    if flat and n.z < 0:
        s, t = t, s  # the counter-clockwise arc through the same points
    if travel is not None:
        s, t = travel
    if n.z < 0 or flat:
        n = Vec3(0, 0, 1) if flat else -n
    exp.add("ARC3", a, "%s %s %s %s" % (pts(c), fmt(r), pts(s, t, mid), pts(n)))


def decode_escapes(text):
    """\\U+XXXX escapes, which ezdxf leaves in plain texts, as their characters."""
    return re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), text)


def to_code_page_932(path):
    """Rewrites a file that ezdxf wrote in code page 1252 (other characters as \\U+XXXX)
    in code page 932, so that the fixture holds real double-byte text."""
    with open(path, "rb") as f:
        text = decode_escapes(f.read().decode("cp1252"))
    text = text.replace("ANSI_1252", "ANSI_932")
    out = bytearray()
    for ch in text:
        try:
            out += ch.encode("cp932")
        except UnicodeEncodeError:
            out += ("\\U+%04X" % ord(ch)).encode("ascii")
    with open(path, "wb") as f:
        f.write(bytes(out))


def text_record(exp, a, e, byblock):
    text = decode_escapes(e.plain_text())
    text = text.replace("\u00d8", "\u03c6")  # %%c: the converter gives phi
    n = len(text)
    if n == 0:
        return
    ocs = e.ocs()
    h = e.dxf.height
    wf = e.dxf.get("width", 1.0)
    w = RATIO * h * wf
    theta = math.radians(e.dxf.get("rotation", 0.0))
    halign = e.dxf.get("halign", 0)
    valign = e.dxf.get("valign", 0)
    p1 = Vec3(e.dxf.insert)
    p2 = Vec3(e.dxf.get("align_point", p1))
    kx = ky = 0.0
    p = p1
    if halign in (3, 5):
        d = p2 - p1
        theta = math.atan2(d.y, d.x)
        w = math.hypot(d.x, d.y) / n
    else:
        kx = {1: 0.5, 2: 1.0, 4: 0.5}.get(halign, 0.0)
        ky = 0.5 if halign == 4 else {2: 0.5, 3: 1.0}.get(valign, 0.0)
        if halign or valign:
            p = p2
    off = Vec3(w / 2 - kx * n * w, h / 2 - ky * h).rotate(theta)
    pos = ocs.to_wcs(p + off)
    d = ocs.to_wcs(Vec3.from_angle(theta))
    angle = math.degrees(math.atan2(d.y, d.x))
    exp.add("TEXT", a, "%s %s %s %s %s %s" % (pts(pos), fmt(h), fmt(w), fmt(angle),
                                               fmt(e.dxf.get("oblique", 0.0)),
                                               text.encode("utf-8").hex() or "-"))


def mtext_records(exp, a, e):
    lines = [decode_escapes(line) for line in e.plain_text(split=True, fast=False)]
    h = e.dxf.char_height
    lsf = e.dxf.get("line_spacing_factor", 1.0)
    att = e.dxf.get("attachment_point", 1)
    kx = [0.0, 0.5, 1.0][(att - 1) % 3]
    ky = [1.0, 0.5, 0.0][(att - 1) // 3]
    w = RATIO * h
    s = 5.0 / 3.0 * h * lsf
    H = h + (len(lines) - 1) * s
    x = Vec3(e.get_text_direction()).normalize()
    z = Vec3(e.dxf.extrusion).normalize()
    y = z.cross(x)
    angle = math.degrees(math.atan2(x.y, x.x))
    for k, line in enumerate(lines):
        if not line:
            continue
        n = len(line)
        pos = Vec3(e.dxf.insert) + x * (w / 2 - kx * n * w) + y * ((1 - ky) * H - h / 2 - k * s)
        exp.add("TEXT", a, "%s %s %s %s 0 %s" % (pts(pos), fmt(h), fmt(w), fmt(angle),
                                                 line.encode("utf-8").hex()))


def chain(exp, a, points):
    points = list(points)
    exp.add("CHAIN", a, "%d %s" % (len(points), pts(*points)))


def polyline_segments(exp, a, e, vertices_wcs, closed):
    """Lines and arcs of a polyline, arcs travelling from vertex to vertex."""
    segments = list(e.virtual_entities())
    count = len(vertices_wcs) if closed else len(vertices_wcs) - 1
    assert len(segments) == count, (len(segments), count)
    for i, seg in enumerate(segments):
        v0 = vertices_wcs[i]
        if seg.dxftype() == "LINE":
            exp.add("LINE3", a, pts(seg.dxf.start, seg.dxf.end))
        else:
            # ezdxf turns clockwise bulges into counter-clockwise arcs; the converter keeps
            # the polyline's direction.
            v1 = vertices_wcs[(i + 1) % len(vertices_wcs)]
            arc_record(exp, a, seg, travel=(v0, v1))


def emit(exp, e, byblock):
    t = e.dxftype()
    if e.dxf.get("paperspace", 0) == 1:
        return
    a = exp.attrs(e, byblock) if t not in ("INSERT",) else None
    if t == "POINT":
        exp.add("POINT3", a, pts(Vec3(e.dxf.location)))
    elif t == "LINE":
        exp.add("LINE3", a, pts(Vec3(e.dxf.start), Vec3(e.dxf.end)))
    elif t == "CIRCLE":
        ocs = e.ocs()
        n = Vec3(e.dxf.extrusion).normalize()
        if abs(n.x) < 1e-9 and abs(n.y) < 1e-9:
            n = Vec3(0, 0, 1)
        elif n.z < 0:
            n = -n
        exp.add("CIRCLE3", a, "%s %s %s" % (pts(ocs.to_wcs(e.dxf.center)), fmt(e.dxf.radius), pts(n)))
    elif t == "ARC":
        arc_record(exp, a, e)
    elif t == "ELLIPSE":
        chain(exp, a, e.flattening(DENSE, 64))
    elif t == "SPLINE":
        chain(exp, a, e.flattening(DENSE, 64))
    elif t == "LWPOLYLINE":
        closed = e.closed
        polyline_segments(exp, a, e, list(e.vertices_in_wcs()), closed)
    elif t == "POLYLINE":
        if e.is_3d_polyline:
            for seg in e.virtual_entities():
                exp.add("LINE3", a, pts(seg.dxf.start, seg.dxf.end))
        else:
            ocs = e.ocs()
            elev = Vec3(e.dxf.elevation).z
            vs = [ocs.to_wcs(Vec3(v.dxf.location.x, v.dxf.location.y, elev)) for v in e.vertices]
            polyline_segments(exp, a, e, vs, e.is_closed)
    elif t in ("TEXT", "ATTRIB"):
        text_record(exp, a, e, byblock)
    elif t == "MTEXT":
        mtext_records(exp, a, e)
    elif t == "INSERT":
        ia = exp.attrs(e, byblock)
        inner = ia[3]
        inserts = list(e.multi_insert()) if e.mcount > 1 else [e]
        for ins in inserts:
            for v in ins.virtual_entities():
                emit(exp, v, inner)
        for attrib in e.attribs:
            if not attrib.is_invisible:
                emit(exp, attrib, byblock)


def block_b1(doc):
    """A block with its base at (1, 1): a line, an arc, a BYBLOCK circle and a polyline."""
    b = doc.blocks.new("B1", base_point=(1, 1))
    b.add_line((0, 0), (4, 1), dxfattribs={"color": 0, "linetype": "BYBLOCK"})
    b.add_arc((2, 2), 1.5, 20, 160)
    b.add_circle((1, 1), 0.5, dxfattribs={"color": 0})
    if doc.dxfversion > "AC1009":
        b.add_lwpolyline([(0, 0, 0.4), (2, 0, -0.8), (2, 2, 0)], format="xyb")
    else:
        b.add_polyline2d([(0, 0, 0, 0, 0.4), (2, 0, 0, 0, -0.8), (2, 2, 0, 0, 0)], format="xyseb")
    return b


def block_text(doc):
    b = doc.blocks.new("BT", base_point=(0, 0))
    b.add_text("Blk", dxfattribs={"height": 1.5, "insert": (1, 1)})
    b.add_attdef("TAG", (0, -2), dxfattribs={"height": 1})
    return b


def texts(doc, msp, x0):
    """One TEXT per alignment, with rotation, width factor and slant."""
    aligns = ["LEFT", "CENTER", "RIGHT", "ALIGNED", "MIDDLE", "FIT", "TOP_LEFT",
              "TOP_CENTER", "TOP_RIGHT", "MIDDLE_LEFT", "MIDDLE_CENTER", "MIDDLE_RIGHT",
              "BOTTOM_LEFT", "BOTTOM_CENTER", "BOTTOM_RIGHT"]
    for i, align in enumerate(aligns):
        t = msp.add_text("T%d%%%%d" % i, dxfattribs={"height": 2.5, "rotation": 15 * i,
                                                      "width": 0.8 + 0.1 * (i % 3),
                                                      "oblique": 10 if i % 2 else 0})
        p1 = (x0 + 30 * (i % 5), 40 + 20 * (i // 5))
        p2 = (p1[0] + 12, p1[1] + 3)
        t.set_placement(p1, p2 if align in ("ALIGNED", "FIT") else None, align=ezdxf.enums.TextEntityAlignment[align])
        if align not in ("LEFT", "ALIGNED", "FIT"):
            t.dxf.align_point = p1
            t.dxf.insert = (p1[0] - 5, p1[1] - 5)
    msp.add_text("%%c10 %%p0.1 %%u%%o50%%%", dxfattribs={"height": 3, "insert": (0, 100)})
    msp.add_text("tilted", dxfattribs={"height": 2, "insert": (3, 4, 5), "rotation": 30,
                                       "extrusion": (1, 2, 3)})


def build(version, path):
    doc = ezdxf.new(version, setup=True)
    msp = doc.modelspace()
    doc.layers.add("17", color=3)
    doc.layers.add("Walls", color=5, linetype="DASHED")
    doc.layers.add("Rgb", color=1, true_color=0x008080)

    msp.add_point((1, 2, 3))
    msp.add_line((0, 0, 0), (10, 5, 2), dxfattribs={"color": 1, "linetype": "CENTER"})
    msp.add_line((1, 0), (2, 0), dxfattribs={"layer": "Walls"})
    msp.add_line((1, 1), (2, 1), dxfattribs={"layer": "17"})
    msp.add_line((1, 2), (2, 2), dxfattribs={"layer": "Rgb"})
    msp.add_line((1, 3), (2, 3), dxfattribs={"color": 0})  # BYBLOCK outside any block
    if version != "R12":
        msp.add_line((1, 4), (2, 4), dxfattribs={"true_color": 0x80007F})
    msp.add_circle((10, 10), 5)
    msp.add_arc((0, 0), 3, 30, 120)
    msp.add_arc((2, 3, 4), 2, 10, 100, dxfattribs={"extrusion": (0, 0, -1)})
    msp.add_arc((1, 2, 3), 4, 20, 200, dxfattribs={"extrusion": (1, 1, 1)})
    msp.add_arc((1, 2, 3), 4, 300, 60, dxfattribs={"extrusion": (0.5, -1, -2)})
    msp.add_circle((4, 5, 6), 2, dxfattribs={"extrusion": (0, 1, 1)})
    msp.add_line((0, 0), (1, 1), dxfattribs={"paperspace": 1}) if version == "R12" else None

    if version != "R12":
        msp.add_lwpolyline([(0, 0, 0.5), (5, 0, -0.7), (5, 5, 0), (0, 5, 1.0)], format="xyb",
                           close=True, dxfattribs={"elevation": 2})
        msp.add_lwpolyline([(0, 0, -0.3), (4, 1, 0.2), (6, 3, 0)], format="xyb",
                           dxfattribs={"extrusion": (0, 0, -1)})
        msp.add_lwpolyline([(0, 0, 0.6), (3, 1, 0)], format="xyb",
                           dxfattribs={"extrusion": (1, 0, 1)})
        msp.add_ellipse((3, 4, 0), major_axis=(5, 1, 0), ratio=0.4, start_param=0.3, end_param=4.0)
        msp.add_ellipse((0, 0, 1), major_axis=(2, 0, 1), ratio=0.6,
                        dxfattribs={"extrusion": Vec3(2, 0, 1).cross(Vec3(0, 1, 0)).normalize()})
        msp.add_open_spline([(0, 0), (3, 5), (6, -2), (9, 4), (12, 0)], degree=3)
        msp.add_rational_spline([(0, 0, 0), (2, 4, 1), (5, 4, 2), (7, 0, 0)], [1, 2, 0.5, 1], degree=2)
        m = msp.add_mtext("Line one\\P{\\fArial|b1;Bold}\\~tail\\PThird \\Lunder\\l",
                          dxfattribs={"char_height": 2, "insert": (40, 5, 1), "rotation": 20,
                                      "line_spacing_factor": 1.5, "attachment_point": 5})
        msp.add_mtext("Dir\\P\\C1;Two\\H3;x", dxfattribs={"char_height": 1.2, "insert": (5, 60),
                                                         "text_direction": (1, 1, 0),
                                                         "attachment_point": 9})
        msp.add_mtext("日本語\\Päb", dxfattribs={"char_height": 1, "insert": (0, -20),
                                                 "attachment_point": 1})
    else:
        msp.add_polyline2d([(0, 0, 0, 0, 0.5), (5, 0, 0, 0, -0.7), (5, 5, 0, 0, 0), (0, 5, 0, 0, 1.0)],
                           format="xyseb", close=True, dxfattribs={"elevation": (0, 0, 2)})
    msp.add_polyline3d([(0, 0, 0), (1, 2, 3), (4, 5, 1)])
    texts(doc, msp, 0)
    msp.add_text("日本", dxfattribs={"height": 2, "insert": (0, -10)})

    block_b1(doc)
    block_text(doc)
    b2 = doc.blocks.new("B2", base_point=(0, 0))
    b2.add_blockref("B1", (5, 0), dxfattribs={"rotation": 45, "xscale": 1.5, "yscale": 1.5})
    b2.add_line((0, 0), (0, 3))
    msp.add_blockref("B1", (20, 0), dxfattribs={"xscale": 2, "yscale": 2, "rotation": 30,
                                                 "color": 3, "linetype": "HIDDEN"})
    msp.add_blockref("B1", (40, 0), dxfattribs={"xscale": -1, "rotation": 10, "color": 5})
    msp.add_blockref("B2", (60, 0), dxfattribs={"rotation": -20, "color": 1})
    msp.add_blockref("B1", (80, 0), dxfattribs={"xscale": 2, "yscale": 1})  # arcs to ellipses
    msp.add_blockref("B1", (0, -40), dxfattribs={"extrusion": (0, 0.6, 0.8), "rotation": 15})
    mi = msp.add_blockref("B1", (100, 0), dxfattribs={"rotation": 30})
    mi.dxf.row_count, mi.dxf.column_count = 2, 3
    mi.dxf.row_spacing, mi.dxf.column_spacing = 7, 9
    ref = msp.add_blockref("BT", (0, 80), dxfattribs={"rotation": 25})
    ref.add_attrib("TAG", "Value%%d", (2, 78), dxfattribs={"height": 1.2, "rotation": 25})
    doc.saveas(path)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for version in ("R12", "R2000", "R2018"):
        path = os.path.join(out, version + ".dxf")
        build(version, path)
        if version != "R2018":
            to_code_page_932(path)
        doc = ezdxf.readfile(path)
        exp = Expect(doc)
        for e in doc.modelspace():
            emit(exp, e, (colors.DXF_DEFAULT_COLORS[7], "CONTINUOUS"))
        exp.write(os.path.join(out, version + ".expected"))


if __name__ == "__main__":
    main()
