#!/usr/bin/env python3
"""Writes the cars into assets/templates/ and their animator and trees: the pooled car ("car") and VIP
car ("vip_car"), four car bodies in distinct colours and the gold VIP body, the "car" animator controller
(states "Run" and "Idle") and the trees bt/car.json and bt/vip_car.json. Built from primitives;
deterministic; rerun after editing.

    python3 scripts/templates/gen_cars.py
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

# Body colours of the normal cars; the lot picks one per pooled car.
BODIES = [("car_body_01", "#D03A30"), ("car_body_02", "#2F6FD0"), ("car_body_03", "#E8E8E0"), ("car_body_04", "#3A9A50")]
CABIN_Y = 0.62


def ref(path, component=None):
    r = {"node": path}
    if component:
        r["component"] = component
    return r


def box(name, position, scale, colour, kind="Box", rotation=None):
    n = {"name": name, "position": list(position), "scale": list(scale), "components": [{"type": "MeshRenderer", "fields": {"mesh": kind, "color": colour}}]}
    if rotation:
        n["rotation"] = rotation
    return n


def body(name, colour, cabin, length=1.7, collider=False):
    """A box body with a cabin that bobs while the car drives; the car faces +z."""
    wheels = []
    for i, (x, z) in enumerate([(-0.43, 0.55), (0.43, 0.55), (-0.43, -0.55), (0.43, -0.55)]):
        wheels.append(box(f"Wheel{i}", (x, 0.16, z * length / 1.7), (0.3, 0.1, 0.3), "#1A1A1A", "Cylinder", [0, 0, 90]))
    parts = [
        box("Chassis", (0, 0.32, 0), (0.9, 0.32, length), colour),
        box("Cabin", (0, CABIN_Y, -0.08), (0.78, 0.3, length * 0.5), cabin),
        box("Lights", (0, 0.36, length / 2), (0.7, 0.08, 0.02), "#FFF4B0"),
    ] + wheels
    shadow = {
        "name": "Shadow",
        "position": [0, 0.02, 0],
        "rotation": [90, 0, 0],
        "components": [{"type": "SpriteRenderer", "fields": {"color": [0, 0, 0, 0.35], "size": [1.1, length + 0.2]}}],
    }
    renderers = [ref(p["name"], "MeshRenderer") for p in parts]
    components = [
        {"type": "PrefabModule", "fields": {"lstElement": [{"id": "meshRenderer", "component": renderers}, {"id": "spriteRenderer", "component": [ref("Shadow", "SpriteRenderer")]}]}},
        {"type": "Animator", "fields": {"runtimeAnimatorController": {"asset": "car", "kind": "AnimatorController"}}},
    ]
    if collider:
        # The tap rule finds the VIP car one level above the collider: the body is the car's child.
        components.append({"type": "BoxCollider", "fields": {"size": [1.0, 0.9, length + 0.1], "center": [0, 0.45, 0], "isTrigger": True}})
    return {"name": name, "components": components, "children": parts + [shadow]}


def pooled_car(name, car_type, graph, fields):
    return {
        "name": name,
        "components": [
            {"type": car_type, "fields": fields},
            {"type": "SplineFollower", "enabled": False, "fields": {"followSpeed": 6.0, "applyRotation": True}},
            {"type": "BehaviorTree", "fields": {"graph": graph}},
        ],
    }


def animator():
    def state(name, keys):
        return {"name": name, "length": 0.4, "loop": True, "curves": [{"path": "Cabin", "property": "localPosition", "keys": keys}]}

    rest = [0, CABIN_Y, -0.08]
    return {
        "defaultState": "Idle",
        "parameters": [],
        "states": [
            state("Idle", [{"time": 0, "value": rest}]),
            state("Run", [{"time": 0, "value": rest}, {"time": 0.2, "value": [0, CABIN_Y + 0.035, -0.08]}, {"time": 0.4, "value": rest}]),
        ],
    }


def car_tree():
    # The stay decides the branch: a car sent around (carType 0) is hidden at the end of its route and never parks.
    return {
        "variables": [{"name": "carType", "type": "int", "value": 0}, {"name": "moveAround", "type": "bool", "value": False}],
        "root": {
            "type": "Sequence",
            "children": [
                {"type": "CarInitTask"},
                {"type": "CarMoveToSlotTask"},
                {
                    "type": "CarRandomMoveTypeTask",
                    "children": [
                        {"type": "Sequence", "name": "drove around", "children": [{"type": "CompareSharedInt", "variable": {"var": "carType"}, "compareTo": 0}, {"type": "CarHideTask"}]},
                        {"type": "Sequence", "name": "parked", "children": [{"type": "CarParkedTask"}, {"type": "CarMoveOutSlotTask"}, {"type": "CarHideTask"}]},
                    ],
                },
            ],
        },
    }


def vip_tree():
    return {
        "root": {
            "type": "Sequence",
            "children": [{"type": t} for t in ("CarVipInitTask", "CarVipMoveInTask", "CarVipParkedTask", "CarVipMoveOutTask", "CarVipHideTask")],
        }
    }


def write(folder, name, tree):
    with open(os.path.join(ROOT, folder, name + ".json"), "w", encoding="utf-8") as out:
        json.dump(tree, out, indent=1)
        out.write("\n")


def main():
    for name, colour in BODIES:
        write("templates", name, body(name, colour, "#A8C8E0"))
    write("templates", "vip_car_body_gold", body("vip_car_body_gold", "#E8B830", "#202020", length=2.1, collider=True))
    shared = {"eventParked": {"asset": "event_car_parked", "kind": "variable"}, "refCarParked": {"asset": "ref_trans_car", "kind": "variable"}}
    write("templates", "car", pooled_car("Car", "NormalCar", "car", shared))
    write("templates", "vip_car", pooled_car("VipCar", "VipCar", "vip_car", {}))
    write("animators", "car", animator())
    write("bt", "car", car_tree())
    write("bt", "vip_car", vip_tree())


if __name__ == "__main__":
    main()
