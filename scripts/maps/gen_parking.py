#!/usr/bin/env python3
"""Writes the parking lots' path maps into assets/templates/ (parking_lot_path_<studio>.json).

An authoring tool only (the build does not run it): edit the layouts here and rerun
    python3 scripts/maps/gen_parking.py
A path map holds the roads cars drive (splines), the parking places in opening order (the same order as
the map's signs, see gen_maps.py), the basement entrance, the VIP car's spot, where new cars appear and
the bus lines. Places are fitted to the roads when the lot starts; each spline has at least five points.
"""

import json
import os

from gen_maps import BEACH, TEST, URBAN, grid_signs, mesh, node, ref

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TEMPLATES = os.path.join(ROOT, "assets", "templates")

# How far before a place's column a car leaves the aisle to turn in.
APPROACH = 1.4


def lerp_points(a, b, count=5):
    return [tuple(a[k] + (b[k] - a[k]) * i / (count - 1) for k in range(3)) for i in range(count)]


def p3(x, z, y=0.0):
    return (x, y, z)


def spline(name, points, position=None, children=None, extra=None):
    pts = [[round(v, 3) for v in p] for p in points]
    comps = [{"type": "Spline", "fields": {"points": pts}}] + (extra or [])
    return node(name, position, components=comps, children=children)


def add(a, d, scale=1.0):
    return (a[0] + d[0] * scale, a[1] + d[1], a[2] + d[2] * scale)


def build_path_map(P):
    """P: the lot's roads (see PATHS below)."""
    elements = []
    children = []
    entry = p3(*P["entry"])
    exit_ = p3(*P["exit"])
    aisle = P["aisle"]
    s = P["scale"]

    def element(eid, path, component=None):
        elements.append({"id": eid, "component": [ref(path, component)]})

    # --- Roads ---
    move_in = [p3(x, z) for x, z in P["moveIn"]] + [entry]
    move_out = [exit_] + [p3(x, z) for x, z in P["moveOut"]]
    children.append(spline("inPath", move_in))
    children.append(spline("outPath", move_out))
    element("inPath", "inPath", "Spline")
    element("outPath", "outPath", "Spline")

    basement_out_end = add(entry, (-0.3, 0, -2.9), s)
    move_out_basement = [basement_out_end] + [p3(x, z) for x, z in P["moveOutBasement"]]
    children.append(spline("outBasementPath", move_out_basement))
    element("outBasementPath", "outBasementPath", "Spline")

    # The VIP spot sits apart, on the pavement beside the lot's exit, where the gym's first view shows it.
    pad = add(exit_, (2.1, 0, 1.8), s)
    vip_in = lerp_points(entry, exit_) + [add(exit_, (1.0, 0, -0.1), s), add(exit_, (1.8, 0, 0.4), s), add(exit_, (2.1, 0, 1.2), s), pad]
    vip_out = [pad, add(pad, (0.3, 0, 0.9), s), add(pad, (-0.4, 0, 1.6), s), add(pad, (-1.4, 0, 1.1), s), add(pad, (-1.9, 0, -0.2), s), exit_]
    children.append(spline("inVipPath", vip_in))
    children.append(spline("outVipPath", vip_out))
    element("inVipPath", "inVipPath", "Spline")
    element("outVipPath", "outVipPath", "Spline")

    # Drive-around routes for a full lot: along the road, and once through the lot without stopping.
    around = [
        spline("Around00", [p3(x, z) for x, z in P["roadThrough"]]),
        spline("Around01", move_in + lerp_points(entry, exit_)[1:-1] + move_out),
    ]
    children.append(node("aroundPath", children=around))
    element("aroundPath", "aroundPath")

    # --- Basement: one entrance for every basement place; the car waits out of sight ---
    b_in = [entry, add(entry, (-0.6, 0, -0.4), s), add(entry, (-1.4, 0, -0.6), s), add(entry, (-2.4, -0.3, -0.7), s), add(entry, (-3.6, -0.9, -0.7), s)]
    b_out = [add(entry, (-3.6, -0.9, -1.5), s), add(entry, (-2.4, -0.3, -1.5), s), add(entry, (-1.3, 0, -1.6), s), add(entry, (-0.6, 0, -2.2), s), basement_out_end]
    basement_path = "slotBasement"
    children.append(
        node(
            "slotBasement",
            components=[
                {
                    "type": "BasementSlot",
                    "fields": {
                        "inSpline": ref(f"{basement_path}/In", "Spline"),
                        "outSpline": ref(f"{basement_path}/Out", "Spline"),
                        "spawnCustomerPos": ref(f"{basement_path}/CustomerPos"),
                        "startSpline": ref(f"{basement_path}/In", "Spline"),
                        "endSpline": ref(f"{basement_path}/Out", "Spline"),
                    },
                }
            ],
            children=[
                spline("In", b_in),
                spline("Out", b_out),
                node("CustomerPos", list(add(entry, (-0.4, 0, -1.1), s))),
            ],
        )
    )
    element("slotBasement", basement_path, "BasementSlot")

    # --- Places, in the signs' order: one group per row ---
    rows = []
    index = 0
    for r, (zpark, count) in enumerate(P["rows"]):
        side = 1 if zpark > aisle else -1
        depth = abs(zpark - aisle)
        places = []
        for x, _ in grid_signs(P["x0"], P["x1"], [zpark], count):
            name = f"Place{index:02d}"
            path = f"slotParent/Row{r}/{name}"
            turn = p3(x - APPROACH, aisle)
            park = [
                turn,
                p3(x - 0.9, aisle + side * 0.05),
                p3(x - 0.35, aisle + side * 0.4 * depth),
                p3(x - 0.05, aisle + side * 0.75 * depth),
                p3(x, zpark),
            ]
            places.append(
                node(
                    name,
                    components=[
                        {
                            "type": "Slot",
                            "fields": {
                                "inSpline": ref(f"{path}/In", "Spline"),
                                "spline": ref(f"{path}/Park", "Spline"),
                                "outSpline": ref(f"{path}/Out", "Spline"),
                                "spawnCustomerPos": ref(f"{path}/CustomerPos"),
                            },
                        }
                    ],
                    children=[
                        spline("In", lerp_points(entry, turn)),
                        spline("Park", park),
                        spline("Out", lerp_points(turn, exit_)),
                        node("CustomerPos", [x + 0.7, 0, zpark]),
                    ],
                )
            )
            index += 1
        rows.append(node(f"Row{r}", children=places))
    children.append(node("slotParent", children=rows))
    element("slotParent", "slotParent")

    cx, cz = P["moveIn"][0]
    children.append(node("carPos", [cx, 0, cz], rotation=[0, 90, 0]))
    element("carPos", "carPos")

    # --- Bus lines ---
    children.append(
        node(
            "busLines",
            components=[
                {
                    "type": "PrefabModule",
                    "fields": {"lstElement": [{"id": "InPath", "component": [ref("busLines/InPath", "Spline")]}, {"id": "OutPath", "component": [ref("busLines/OutPath", "Spline")]}]},
                }
            ],
            children=[spline("InPath", [p3(x, z) for x, z in P["busIn"]]), spline("OutPath", [p3(x, z) for x, z in P["busOut"]])],
        )
    )
    element("busLines", "busLines", "PrefabModule")

    # --- What the player sees of the paths: the VIP spot and the basement ramp ---
    decor = [
        node("VipPad", [pad[0], 0.015, pad[2]], [1.4 * s + 0.2, 0.01, 2.2 * s + 0.2], [mesh("#D8B040")]),
        node("VipPadBorder", [pad[0], 0.012, pad[2]], [1.7 * s + 0.3, 0.01, 2.5 * s + 0.3], [mesh("#7A5A10")]),
        node("BasementRamp", [entry[0] - 3.0 * s, 0.014, entry[2] - 1.1 * s], [2.6 * s, 0.01, 1.6 * s], [mesh("#202024")]),
    ]
    children.append(node("Decor", children=decor))

    return node(P["id"], components=[{"type": "PrefabModule", "fields": {"lstElement": elements}}], children=children)


PATHS_URBAN = {
    "id": "parking_lot_path_urban",
    "scale": 1.0,
    "x0": -22,
    "x1": -2,
    "aisle": -12.0,
    # Row z of the parked cars and places per row; the first row opens first.
    "rows": [(-10.4, 12), (-13.6, 12)],
    "entry": (-24.0, -12.0),
    "exit": (-1.2, -12.0),
    "moveIn": [(-32, -17.5), (-27.5, -17.4), (-25.2, -16.4), (-24.6, -14.4), (-24.4, -12.8)],
    "moveOut": [(-0.7, -12.8), (-0.5, -14.5), (-0.2, -17.0), (1.5, -19.3), (10, -19.5), (32, -19.5)],
    "moveOutBasement": [(-23.8, -16.8), (-22.5, -19.3), (-10, -19.5), (10, -19.5), (32, -19.5)],
    "roadThrough": [(-32, -17.5), (-16, -17.5), (0, -17.5), (16, -17.5), (32, -17.5)],
    "busIn": [(-32, -17.5), (-10, -17.5), (6, -17.4), (11, -16.6), (13.5, -15.6)],
    "busOut": [(13.5, -15.6), (16, -16.2), (19, -17.3), (24, -17.5), (33, -17.5)],
}

PATHS_BEACH = dict(PATHS_URBAN, id="parking_lot_path_beach")

PATHS_TEST = {
    "id": "parking_lot_path_test",
    "scale": 0.6,
    "x0": -9,
    "x1": -1,
    "aisle": -7.3,
    "rows": [(-6.1, 4)],
    "entry": (-10.2, -7.3),
    "exit": (-0.4, -7.3),
    "moveIn": [(-12, -8.9), (-11.2, -8.85), (-10.6, -8.5), (-10.3, -8.0)],
    "moveOut": [(0.1, -7.9), (0.5, -8.8), (2, -9.5), (6, -9.6), (14, -9.6)],
    "moveOutBasement": [(-10.3, -9.3), (-9.5, -9.6), (0, -9.6), (6, -9.6), (14, -9.6)],
    "roadThrough": [(-12, -8.9), (-6, -8.9), (0, -8.9), (6, -8.9), (14, -8.9)],
    "busIn": [(-12, -8.9), (-2, -8.9), (3, -8.9), (5.5, -8.2), (6.5, -7.6)],
    "busOut": [(6.5, -7.6), (8, -8.2), (10, -8.9), (12, -8.9), (15, -8.9)],
}


def check_signs(paths, layout):
    """The signs of the map must sit over the places, in the same order."""
    places = [x for zpark, count in paths["rows"] for x, _ in grid_signs(paths["x0"], paths["x1"], [zpark], count)]
    signs = [x for x, _ in layout["signs"]]
    assert [round(v, 3) for v in places] == [round(v, 3) for v in signs], (paths["id"], places, signs)


def main():
    for paths, layout in ((PATHS_URBAN, URBAN), (PATHS_BEACH, BEACH), (PATHS_TEST, TEST)):
        check_signs(paths, layout)
        with open(os.path.join(TEMPLATES, paths["id"] + ".json"), "w", encoding="utf-8") as out:
            json.dump(build_path_map(paths), out, indent=1)
            out.write("\n")


if __name__ == "__main__":
    main()
