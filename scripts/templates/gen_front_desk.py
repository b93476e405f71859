#!/usr/bin/env python3
"""Writes the front desk's templates into assets/templates/: the check-in counter models of each look,
the counter's building site, the gate's animator controller and the locker. Built from primitive shapes with the
department generator's helpers. Deterministic; rerun after editing.

    python3 scripts/templates/gen_front_desk.py
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_depts import ROOT, colour, group, mesh, module, ref, write  # noqa: E402

# --- Check-in counters ---
# A counter stands on its spot facing the door (-z): the desk at the back, the customer's service place
# in front of it, the waiting places behind that towards the door, the gate at the desk's right end.
DESK_WIDTH = 1.2
DESK_Z = 0.45
WAIT_STANDS = [-0.75, -1.15, -1.55]
LOOKS = {
    1: {"desk": (0.72, 0.52, 0.34), "top": (0.85, 0.85, 0.82), "trim": None},
    2: {"desk": (0.30, 0.45, 0.62), "top": (0.92, 0.92, 0.90), "trim": (0.85, 0.85, 0.88)},
    3: {"desk": (0.22, 0.22, 0.26), "top": (0.95, 0.93, 0.88), "trim": (1.0, 0.80, 0.22)},
}


def counter(look):
    style = LOOKS[look]
    children = [
        mesh("desk", "Box", (0, 0.45, DESK_Z), (DESK_WIDTH, 0.9, 0.45), colour(style["desk"])),
        mesh("deskTop", "Box", (0, 0.92, DESK_Z), (DESK_WIDTH + 0.06, 0.05, 0.55), colour(style["top"])),
        mesh("screen", "Box", (-0.3, 1.12, DESK_Z + 0.1), (0.32, 0.22, 0.03), colour((0.12, 0.12, 0.14))),
        # The floor strip the line stands on, so the counter's place reads from above.
        mesh("strip", "Box", (0, 0.065, -0.75), (0.5, 0.01, 1.4), colour(style["desk"], 1.25)),
    ]
    if style["trim"]:
        children.append(mesh("trim", "Box", (0, 0.7, DESK_Z - 0.235), (DESK_WIDTH, 0.08, 0.02), colour(style["trim"])))
    if look >= 3:
        children.append(mesh("lamp", "Sphere", (0.45, 1.1, DESK_Z + 0.1), (0.14, 0.14, 0.14), colour((1.0, 0.95, 0.7))))
    # The number on a dark board above the desk, turned to the game camera.
    sign = group("sign", [
        mesh("board", "Box", (0, 0, 0.03), (0.6, 0.6, 0.04), colour((0.12, 0.12, 0.16))),
        group("label", [], (0, 0, -0.02), [{"type": "WorldText", "fields": {
            "text": "", "color": [1.0, 0.92, 0.35, 1.0], "fontSize": 0.5, "faceCamera": True}}]),
    ], (0, 1.6, DESK_Z))
    sign["rotation"] = [40, 45, 0]
    children.append(sign)
    # The gate: a bar swung about its hinge at the desk's right end, closed across the way out.
    bar = mesh("bar", "Box", (-0.3, 0.55, 0), (0.6, 0.08, 0.06), colour((0.85, 0.15, 0.15)))
    post = mesh("post", "Cylinder", (0, 0.3, 0), (0.1, 0.3, 0.1), colour((0.3, 0.3, 0.32)))
    children.append(group("gate", [post, group("hinge", [bar])], (DESK_WIDTH / 2 + 0.3, 0, DESK_Z - 0.35),
                          [{"type": "Animator", "fields": {
                              "runtimeAnimatorController": {"asset": "checkin_gate", "kind": "AnimatorController"}}}]))
    children.append(group("CheckInCollider", [], (0, 0.5, 0),
                          [{"type": "BoxCollider", "fields": {"size": [DESK_WIDTH + 0.4, 1.0, 1.8]}}]))

    queue = [group("positionBuy_0", [], (0, 0.06, -0.2))]
    queue += [group("positionRight_%d" % i, [], (0, 0.06, z)) for i, z in enumerate(WAIT_STANDS)]
    children.append(group("customerQueueModule", queue, components=[module([
        ("positionBuy", [ref("customerQueueModule/positionBuy_0")]),
        ("positionRight", [ref("customerQueueModule/positionRight_%d" % i) for i in range(len(WAIT_STANDS))]),
    ])]))
    seller = [group("position_0", [], (0, 0.06, DESK_Z + 0.5)), group("timeUI_0", [], (0, 1.9, DESK_Z))]
    children.append(group("sellerQueueModule", seller, components=[module([
        ("position", [ref("sellerQueueModule/position_0")]),
        ("timeUI", [ref("sellerQueueModule/timeUI_0")]),
    ])]))
    children.append(group("tutorialClickTrans", [], (0, 1.0, 0)))
    write("checkin_counter_%02d" % look, {"children": children, "components": [module([
        ("customerQueueModule", [ref("customerQueueModule", "PrefabModule")]),
        ("sellerQueueModule", [ref("sellerQueueModule", "PrefabModule")]),
        ("label", [ref("sign/label", "WorldText")]),
        ("animator", [ref("gate", "Animator")]),
        ("tutorialClickTrans", [ref("tutorialClickTrans")]),
    ])]})


def counter_site():
    orange = colour((1.0, 0.55, 0.1))
    children = [mesh("ground", "Box", (0, 0.065, 0), (1.3, 0.01, 1.5), colour((0.55, 0.52, 0.47)))]
    for i, (x, z) in enumerate([(-0.55, -0.65), (0.55, -0.65), (-0.55, 0.65), (0.55, 0.65)]):
        children.append(mesh("cone_%d" % i, "Cylinder", (x, 0.2, z), (0.16, 0.2, 0.16), orange))
    for i, (x, z, sx, sz) in enumerate([(0, -0.65, 1.1, 0.04), (0, 0.65, 1.1, 0.04)]):
        children.append(mesh("tape_%d" % i, "Box", (x, 0.3, z), (sx, 0.05, sz), colour((0.95, 0.85, 0.1))))
    children.append(mesh("crate", "Box", (0, 0.25, 0.1), (0.5, 0.4, 0.4), colour((0.62, 0.45, 0.27))))
    write("checkin_under_construction", {"children": children, "components": [module([])]})


def gate_controller():
    # The bar lies across the way out when closed and swings back against the desk when open.
    def state(name, angle):
        return {"name": name, "length": 1, "loop": True, "curves": [
            {"path": "hinge", "property": "localRotation", "keys": [{"time": 0, "value": [0, angle, 0]}]}]}

    controller = {
        "defaultState": "Closed",
        "parameters": [{"name": "isOpen", "type": "Bool", "defaultBool": False}],
        "states": [state("Closed", 0), state("Open", -90)],
        "transitions": [
            {"from": "Closed", "to": "Open", "duration": 0.15, "conditions": [{"parameter": "isOpen", "mode": "If"}]},
            {"from": "Open", "to": "Closed", "duration": 0.25, "conditions": [{"parameter": "isOpen", "mode": "IfNot"}]},
        ],
    }
    with open(os.path.join(ROOT, "animators", "checkin_gate.json"), "w") as out:
        json.dump(controller, out, indent=2)
        out.write("\n")


# --- Lockers ---
# A locker faces +x (the customer stands 0.5 m in front of it); its place is its bottom centre. Columns
# stand 0.3 m apart along z and the upper tier 0.78 m above the lower, so the body fills that box.
LOCKER_HEIGHT = 0.76
LOCKER_WIDTH = 0.28
LOCKER_DEPTH = 0.4


def locker():
    steel = colour((0.42, 0.55, 0.68))
    door_colour = colour((0.55, 0.70, 0.84))
    dark = colour((0.15, 0.17, 0.2))
    half_w = LOCKER_WIDTH / 2
    door = group("hinge", [
        mesh("door", "Box", (0.0, LOCKER_HEIGHT / 2, half_w), (0.02, LOCKER_HEIGHT - 0.04, LOCKER_WIDTH - 0.02), door_colour),
        mesh("vent", "Box", (0.012, LOCKER_HEIGHT - 0.14, half_w), (0.01, 0.06, LOCKER_WIDTH * 0.6), dark),
        mesh("handle", "Box", (0.015, LOCKER_HEIGHT / 2, LOCKER_WIDTH - 0.05), (0.02, 0.1, 0.02), dark),
    ], (LOCKER_DEPTH / 2 + 0.01, 0.0, -half_w))
    # The door swings out towards the customer about its hinge on the -z edge.
    def clip(name, start, end):
        return {"name": name, "length": 0.3, "loop": False, "curves": [
            {"path": "hinge", "property": "localRotation",
             "keys": [{"time": 0, "value": [0, start, 0]}, {"time": 0.3, "value": [0, end, 0]}]}]}

    shadow = group("shadow", [], (0.1, 0.005, 0), components=[{"type": "SpriteRenderer", "fields": {
        "color": [0.0, 0.0, 0.0, 0.35], "size": [LOCKER_DEPTH + 0.3, LOCKER_WIDTH + 0.04]}}])
    shadow["rotation"] = [90, 0, 0]
    children = [
        mesh("body", "Box", (0, LOCKER_HEIGHT / 2, 0), (LOCKER_DEPTH, LOCKER_HEIGHT, LOCKER_WIDTH), steel),
        mesh("inside", "Box", (LOCKER_DEPTH / 2 + 0.002, LOCKER_HEIGHT / 2, 0), (0.002, 0.7, 0.24), dark),
        door,
        shadow,
        # Taps find the locker room by a collider right under a node named "Locker".
        group("collider", [], (0, LOCKER_HEIGHT / 2, 0), [{"type": "BoxCollider", "fields": {
            "size": [LOCKER_DEPTH, LOCKER_HEIGHT, LOCKER_WIDTH]}}]),
    ]
    write("Locker", {"children": children, "components": [
        module([("lockerAnimation", [ref("", "LegacyAnimation")]), ("shadow", [ref("shadow", "SpriteRenderer")])]),
        {"type": "LegacyAnimation", "fields": {
            "clips": [clip("Locker_Open", 0, 100), clip("Locker_Close", 100, 0)], "clip": "Locker_Close"}},
    ]})


def main():
    for look in LOOKS:
        counter(look)
    counter_site()
    gate_controller()
    locker()


if __name__ == "__main__":
    main()
