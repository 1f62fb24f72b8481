#!/usr/bin/env python3
"""Makes the demo scene examples/demo.kqz.

A source package is written here (two parametric models and two machining paths around
them, plus a note that travels with the package as an attached file) and then opened and
saved again by the viewer's own package writer through lumivane-import, so demo.kqz has the
exact layout the viewer writes.

    examples/make_demo.py LUMIVANE_IMPORT [OUT]
"""
import math
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path


def model(kind, name, uuid, fields):
    lines = [f"Model:{kind}", f"Name:{name}", f"uuID:{uuid}"]
    lines += [f"{key}:{value}" for key, value in fields]
    return "\r\n".join(lines) + "\r\n"


def path(op, tool, name, uuid, points):
    lines = ["!StartHeader!", f"op_id:{op}", f"ToolNumber:{tool}", f"op_num:{op}", "opType:1",
             f"ToolName:Tool{tool}", "WCSName:", "SpindleSpeed:8000", "HeadNumber:0",
             "ToolpathGroupName:demo", f"Selkor_Name:{name}", f"Selkor_uuID:{uuid}",
             "Selkor_Color:-1", "!EndHeader!"]
    lines += [f"{kind}:{x:.6f},{y:.6f},{z:.6f},0.000000,{b:.6f},0.000000,{f:.6f}"
              for kind, x, y, z, b, f in points]
    return "\r\n".join(lines) + "\r\n"


def contour(step_count=180):
    """A finishing pass around the top edge of the block, tilted towards the wall."""
    points = [("R", 0.0, -80.0, 120.0, 0.0, 0.0)]
    for i in range(step_count + 1):
        t = 2 * math.pi * i / step_count
        points.append(("L", 70 * math.cos(t), 45 * math.sin(t), 40.0 + 5 * math.sin(3 * t),
                       15.0, 1200.0))
    points.append(("R", 70.0, 0.0, 120.0, 0.0, 0.0))
    return points


def spiral(turns=6, per_turn=72):
    """A helical pass down the pin."""
    points = [("R", 0.0, 0.0, 160.0, 0.0, 0.0)]
    for i in range(turns * per_turn + 1):
        t = 2 * math.pi * i / per_turn
        points.append(("L", 20 * math.cos(t), 20 * math.sin(t), 110.0 - 8 * t / (2 * math.pi),
                       0.0, 800.0))
    return points


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    importer = sys.argv[1]
    out = Path(sys.argv[2] if len(sys.argv) > 2 else Path(__file__).with_name("demo.kqz"))
    # Anchor 0 centres each model on its point (the origin), so the contour runs around the
    # block's top edge and the spiral around the pin, both centred on the origin.
    box = model(1, "Block", "DEMO-BLOCK", [
        ("Type", 0), ("Base", 0), ("Height", "40.000"), ("Radius", "10.000"),
        ("Size(X)", "140.000"), ("Size(Y)", "90.000"), ("Angle(X)", "0.000"),
        ("Angle(Y)", "0.000"), ("Angle(Z)", "0.000"), ("Point(X)", "0.000"),
        ("Point(Y)", "0.000"), ("Point(Z)", "0.000")])
    pin = model(2, "Pin", "DEMO-PIN", [
        ("Base", 0), ("Size_upper(X)", "40.000"), ("Size_upper(Y)", "40.000"),
        ("Size_bottom(X)", "40.000"), ("Size_bottom(Y)", "40.000"), ("Height", "60.000"),
        ("Angle(X)", "0.000"), ("Angle(Y)", "0.000"), ("Angle(Z)", "0.000"),
        ("Point(X)", "0.000"), ("Point(Y)", "0.000"), ("Point(Z)", "40.000")])
    with tempfile.TemporaryDirectory() as work:
        source = Path(work) / "source.kqz"
        with zipfile.ZipFile(source, "w", zipfile.ZIP_DEFLATED) as z:
            z.writestr("PATHS/$PATH$00001DEMO-CONTOUR.path",
                       path(1, 1, "Contour", "DEMO-CONTOUR", contour()))
            z.writestr("PATHS/$PATH$00002DEMO-SPIRAL.path",
                       path(2, 2, "Spiral", "DEMO-SPIRAL", spiral()))
            z.writestr("MODELS/$MODEL$00001DEMO-BLOCK.model", box)
            z.writestr("MODELS/$MODEL$00002DEMO-PIN.model", pin)
            z.writestr("README.txt", "Lumivane demo scene: a block with a pin, a contour pass "
                                     "and a spiral pass.\r\n")
        subprocess.run([importer, str(source), "--save", str(out)], check=True)


if __name__ == "__main__":
    main()
