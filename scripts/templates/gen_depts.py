#!/usr/bin/env python3
"""Writes the department templates into assets/templates/: the room models of every room, map and look,
the training tools, the lock markers and the construction sites, all built from primitive boxes,
cylinders and spheres, plus the unlock hint's animator controller. Deterministic; rerun after editing.

    python3 scripts/templates/gen_depts.py
"""

import json
import math
import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
TEMPLATES = os.path.join(ROOT, "templates")

ROOMS = {
    1: {"colour": (0.90, 0.45, 0.45), "lock": "vexa_skipping_tool_00"},
    2: {"colour": (0.39, 0.71, 0.96), "lock": "vexa_treadmill_tool_00"},
    3: {"colour": (1.00, 0.72, 0.30), "lock": "vexa_basic_punching_tool_00"},
    4: {"colour": (0.51, 0.78, 0.52), "lock": "vexa_basic_defense_tool_00"},
    5: {"colour": (0.73, 0.41, 0.78), "lock": "vexa_advance_punching_tool_00"},
    6: {"colour": (0.30, 0.71, 0.67), "lock": "vexa_advance_defense_tool_00"},
}
MAPS = {1: (1.0, 1.0, 1.0), 2: (1.0, 0.93, 0.78)}  # the beach map's rooms are warmer
LOOKS = (1, 2, 3, 4)
TOOL_POSITIONS = [(-1.8, -0.3), (0.0, -0.3), (1.8, -0.3), (-1.8, 1.5), (0.0, 1.5), (1.8, 1.5)]
# Rooms fit the map's plots (6.6 m square); the plot itself is the room's coloured floor, and its corners
# stay clear (the map's colour sample).
HALF_X = 2.9
HALF_Z = 2.9
TIMER_HEIGHT = 2.2
# The timers turn to (-36, 135, 0) when shown; the bar inside faces the game camera (40, 45, 0).
TIMER_ROTATION = (-36.0, 135.0, 0.0)
CAMERA_ROTATION = (40.0, 45.0, 0.0)


# --- Maths (the engine's Euler convention: q = qy * qx * qz) ---

def quat_axis(axis, degrees):
    half = math.radians(degrees) / 2
    s = math.sin(half)
    return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(half))


def quat_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


def euler(rotation):
    x, y, z = rotation
    return quat_mul(quat_mul(quat_axis((0, 1, 0), y), quat_axis((1, 0, 0), x)), quat_axis((0, 0, 1), z))


def inverse(q):
    return (-q[0], -q[1], -q[2], q[3])


def bar_rotation():
    q = quat_mul(inverse(euler(TIMER_ROTATION)), euler(CAMERA_ROTATION))
    return [round(v, 6) for v in q]


# --- Node helpers ---

def colour(rgb, factor=1.0, alpha=1.0):
    return [round(min(1.0, c * factor), 3) for c in rgb] + [alpha]


def mesh(name, shape, position, scale, rgb, rotation=None, enabled=True, extra=None):
    node = {"name": name, "position": [round(v, 4) for v in position], "scale": list(scale),
            "components": [{"type": "MeshRenderer", "enabled": enabled, "fields": {"mesh": shape, "color": rgb}}]}
    if rotation is not None:
        node["rotation"] = rotation
    if extra:
        node["components"].extend(extra)
    return node


def group(name, children, position=(0, 0, 0), components=None, active=True):
    node = {"name": name, "position": [round(v, 4) for v in position], "children": children}
    if components:
        node["components"] = components
    if not active:
        node["active"] = False
    return node


def module(elements):
    return {"type": "PrefabModule", "fields": {"lstElement": [
        {"id": eid, "component": refs} for eid, refs in elements]}}


def ref(path, component=None):
    entry = {"node": path}
    if component:
        entry["component"] = component
    return entry


def renderers_under_root(node, base=""):
    path = (base + "/" + node["name"]) if base else node["name"]
    found = []
    if any(c["type"] == "MeshRenderer" for c in node.get("components", [])):
        found.append(ref(path, "MeshRenderer"))
    for child in node.get("children", []):
        found.extend(renderers_under_root(child, path))
    return found


def write(template_id, root):
    root = dict({"name": template_id}, **root)
    text = json.dumps(root, indent=1)
    # Number lists on one line keep the files short enough to read.
    text = re.sub(r"\[\s+([-0-9.e,\s]+?)\s+\]", lambda m: "[" + " ".join(m.group(1).split()) + "]", text)
    with open(os.path.join(TEMPLATES, template_id + ".json"), "w") as out:
        out.write(text + "\n")


# --- Rooms ---

def image(name, rgb, fill=False, inset=0):
    fields = {"color": rgb, "raycastTarget": False}
    if fill:
        fields.update({"type": 2, "fillMethod": 0, "fillOrigin": 0, "fillAmount": 1})
    return {"name": name, "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-inset, -inset]}},
        {"type": "Image", "enabled": False, "fields": fields}]}


def timer(index, position):
    """A world-space bar: the background, then the fill (the timer's second image)."""
    bar = {"name": "bar", "scale": [0.01, 0.01, 1], "rotation": bar_rotation(), "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [100, 18]}},
        {"type": "Canvas", "fields": {"renderMode": 1}}],
        "children": [image("bg", colour((0.12, 0.12, 0.14))), image("fill", colour((0.35, 0.9, 0.35)), True, 6)]}
    return group("timeUI_%d" % index, [bar], (position[0], TIMER_HEIGHT, position[1] - 0.4))


def room(number, map_number, look):
    base = tuple(c * t for c, t in zip(ROOMS[number]["colour"], MAPS[map_number]))
    shade = 0.55 + 0.1 * look
    children = [
        mesh("mat", "Box", (0, 0.07, 0.6), (2 * HALF_X - 0.8, 0.02, 3.2), colour(base, shade)),
        group("collider", [], (0, 0.25, 0), [{"type": "BoxCollider", "fields": {"size": [2 * HALF_X, 0.5, 2 * HALF_Z]}}]),
    ]
    trim = colour(base, 0.4)
    if look >= 2:  # back and left walls
        children.append(mesh("wallBack", "Box", (0, 0.45, HALF_Z - 0.05), (2 * HALF_X, 0.8, 0.1), trim))
        children.append(mesh("wallSide", "Box", (-HALF_X + 0.05, 0.45, 0.2), (0.1, 0.8, 2 * HALF_Z - 0.4), trim))
    if look >= 3:  # posts at the back
        for i, x in enumerate([-HALF_X, HALF_X]):
            children.append(mesh("post_%d" % i, "Cylinder", (x * 0.97, 0.6, HALF_Z * 0.97), (0.2, 0.6, 0.2), colour(base, 0.3)))
    if look >= 4:  # gold trim
        children.append(mesh("stripe", "Box", (0, 0.09, -1.0), (2 * HALF_X - 0.8, 0.02, 0.08), colour((1.0, 0.84, 0.2))))
        children.append(mesh("banner", "Box", (0, 1.0, HALF_Z - 0.12), (2.4, 0.5, 0.04), colour((1.0, 0.84, 0.2))))

    queue = []
    for i, (x, z) in enumerate(TOOL_POSITIONS):
        queue.append(group("positionBuy_%d" % i, [], (x, 0.1, z - 0.7)))
    # Each look moves its line a little, so an upgrade visibly re-stands the waiting customers.
    stand_z = -HALF_Z + 0.1 + 0.1 * look
    queue.append(group("positionLeft", [], (-HALF_X + 0.3, 0.1, stand_z)))
    queue.append(group("positionRight", [], (HALF_X - 0.5, 0.1, stand_z)))
    queue_node = group("customerQueueModule", queue, components=[module(
        [("positionBuy", [ref("customerQueueModule/positionBuy_%d" % i) for i in range(len(TOOL_POSITIONS))]),
         ("positionLeft", [ref("customerQueueModule/positionLeft")]),
         ("positionRight", [ref("customerQueueModule/positionRight")])])])

    seller = []
    for i, (x, z) in enumerate(TOOL_POSITIONS):
        seller.append(group("position_%d" % i, [], (x, 0.1, z)))
    for i, (x, z) in enumerate(TOOL_POSITIONS):
        seller.append(timer(i, (x, z)))
    seller_node = group("sellerQueueModule", seller, components=[module(
        [("position", [ref("sellerQueueModule/position_%d" % i) for i in range(len(TOOL_POSITIONS))]),
         ("timeUI", [ref("sellerQueueModule/timeUI_%d" % i) for i in range(len(TOOL_POSITIONS))])])])

    children += [queue_node, seller_node, group("tutorialClickTrans", [], (0, 1.0, 0))]
    root = {"children": children, "components": [module([
        ("customerQueueModule", [ref("customerQueueModule", "PrefabModule")]),
        ("sellerQueueModule", [ref("sellerQueueModule", "PrefabModule")]),
        ("tutorialClickTrans", [ref("tutorialClickTrans")]),
    ])]}
    write("room_r%02d_%02d_%02d" % (number, map_number, look), root)


# --- Tools ---

def tool_shape(number, rgb, accent):
    dark = colour((0.2, 0.2, 0.22))
    if number == 1:  # skipping: a mat and a rope
        return [mesh("mat", "Box", (0, 0.03, 0), (1.0, 0.06, 1.0), rgb),
                mesh("rope", "Cylinder", (0, 0.5, 0.3), (0.05, 0.45, 0.05), accent, rotation=[0, 0, 90]),
                mesh("handleL", "Cylinder", (-0.45, 0.5, 0.3), (0.07, 0.1, 0.07), dark),
                mesh("handleR", "Cylinder", (0.45, 0.5, 0.3), (0.07, 0.1, 0.07), dark)]
    if number == 2:  # treadmill: a belt and a console
        return [mesh("deck", "Box", (0, 0.12, 0), (0.7, 0.2, 1.4), dark),
                mesh("belt", "Box", (0, 0.23, 0), (0.6, 0.03, 1.3), rgb),
                mesh("post", "Box", (0, 0.6, 0.65), (0.08, 0.9, 0.08), dark),
                mesh("console", "Box", (0, 1.05, 0.6), (0.6, 0.12, 0.25), accent)]
    if number == 3:  # heavy bag on a stand
        return [mesh("base", "Box", (0, 0.05, 0.3), (0.7, 0.1, 0.4), dark),
                mesh("pole", "Box", (0, 1.0, 0.45), (0.08, 2.0, 0.08), dark),
                mesh("arm", "Box", (0, 1.95, 0.2), (0.08, 0.08, 0.55), dark),
                mesh("bag", "Cylinder", (0, 1.2, 0), (0.4, 0.45, 0.4), rgb),
                mesh("band", "Cylinder", (0, 1.45, 0), (0.42, 0.04, 0.42), accent)]
    if number == 4:  # pair pads on a mat
        return [mesh("mat", "Box", (0, 0.03, 0), (1.3, 0.06, 1.0), rgb),
                mesh("padA", "Box", (-0.35, 1.1, 0.1), (0.25, 0.3, 0.1), accent),
                mesh("padB", "Box", (0.35, 1.1, 0.1), (0.25, 0.3, 0.1), accent)]
    if number == 5:  # speed bag under a board
        return [mesh("pole", "Box", (0, 0.8, 0.4), (0.08, 1.6, 0.08), dark),
                mesh("board", "Box", (0, 1.65, 0.15), (0.7, 0.08, 0.6), rgb),
                mesh("bag", "Sphere", (0, 1.35, 0.1), (0.3, 0.4, 0.3), accent)]
    return [mesh("base", "Cylinder", (0, 0.05, 0), (0.6, 0.05, 0.6), dark),  # defense dummy
            mesh("body", "Capsule", (0, 0.9, 0), (0.45, 0.5, 0.45), rgb),
            mesh("head", "Sphere", (0, 1.6, 0), (0.35, 0.35, 0.35), accent)]


def tool(number, version):
    rgb = colour(ROOMS[number]["colour"], 0.8)
    accent = colour((1.0, 0.84, 0.2)) if version == 2 else colour((0.95, 0.95, 0.95))
    model = group("rotate", tool_shape(number, rgb, accent), (0, 0, 0))
    glow = mesh("glow", "Cylinder", (0, 0.01, 0), (1.2, 0.01, 1.2), colour((0.4, 1.0, 0.4)))
    animator = group("animator", [model, dict(glow, active=False)],
                     components=[{"type": "Animator", "fields": {}}])
    children = [animator]
    elements = [("animator", [ref("animator", "Animator")]),
                ("rotate", [ref("animator/rotate")]),
                ("vsStateTool", [ref("", "VisualState")])]
    if number == 4:
        # The partners' marks face each other across the mat; each waits behind its own corner.
        for eid, (x, z), turn in (("positionOne", (-0.45, -0.45), 90), ("positionTwo", (0.45, -0.45), -90),
                                  ("positionOneWait", (-0.6, -1.1), 0), ("positionTwoWait", (0.6, -1.1), 0)):
            mark = group(eid, [], (x, 0, z))
            mark["rotation"] = [0, turn, 0]
            children.append(mark)
            elements.append((eid, [ref(eid)]))
        elements.append(("playableDirector", [ref("", "PlayableDirector")]))
        elements.append(("dynamicBindings", [ref("", "DynamicBindings")]))
    root = {"children": children}
    elements.append(("meshRenderer", renderers_under_root(animator)))
    visual = {"type": "VisualState", "fields": {"stateNames": ["idle", "working"], "listValue": [
        {"target": {"node": "animator/glow"}, "property": "m_IsActive",
         "stateValues": [{"jsonValue": "0"}, {"jsonValue": "1"}]}]}}
    root["components"] = [module(elements), visual]
    if number == 4:
        root["components"] += sparring_timeline(version)
    write("tool_r%02d_%02d" % (number, version), root)


SPAR_HALF = 8.0


def pose_length(pose):
    """The loop length of a customer's room pose (scripts/ui/gen_poses.py)."""
    return round(1.3 - 0.06 * pose, 3)


def sparring_timeline(version):
    """The pair's two-person routine: the master (track 0) and the slave (track 1) play the same room poses
    half a loop apart, so one counters while the other guards; halfway through both step up a pose."""
    poses = (1, 3) if version == 1 else (6, 8)
    tracks = []
    for name, late in (("master", False), ("slave", True)):
        clips = []
        for i, pose in enumerate(poses):
            offset = pose_length(pose) / 2 if late else 0.0
            clips.append({"start": round(i * SPAR_HALF + offset, 3), "duration": round(SPAR_HALF - offset, 3),
                          "state": "CharPose_BasicDefense_%02d" % pose})
        tracks.append({"name": name, "clips": clips})
    director = {"type": "PlayableDirector", "enabled": False, "fields": {
        "tracks": tracks, "duration": 2 * SPAR_HALF, "wrapMode": 1, "playOnAwake": False}}
    bindings = {"type": "DynamicBindings", "fields": {
        "playableDirector": {"node": "", "component": "PlayableDirector"},
        "listTracks": [{"key": "master"}, {"key": "slave"}]}}
    return [director, bindings]


# --- Lock markers ---

def lock(template_id, rgb):
    grey = colour((0.55, 0.57, 0.6))
    gold = colour((0.95, 0.78, 0.25))
    parts = [mesh("plate", "Cylinder", (0, 0.02, 0), (0.9, 0.02, 0.9), colour(rgb, 0.6)),
             mesh("body", "Box", (0, 0.45, 0), (0.5, 0.4, 0.22), gold),
             mesh("shackleL", "Cylinder", (-0.15, 0.78, 0), (0.06, 0.14, 0.06), grey),
             mesh("shackleR", "Cylinder", (0.15, 0.78, 0), (0.06, 0.14, 0.06), grey),
             mesh("shackleTop", "Box", (0, 0.92, 0), (0.36, 0.06, 0.06), grey),
             mesh("keyhole", "Box", (0, 0.42, -0.115), (0.06, 0.14, 0.01), colour((0.1, 0.1, 0.1)))]
    marker = group("marker", parts)
    root = {"children": [marker]}
    root["components"] = [module([("meshRenderer", renderers_under_root(marker))])]
    write(template_id, root)


# --- Construction sites ---

def site(number):
    orange = colour((1.0, 0.55, 0.1))
    wood = colour((0.62, 0.45, 0.27))
    grey = colour((0.5, 0.5, 0.52))
    fx, fz = HALF_X - 0.4, HALF_Z - 0.4
    children = [mesh("ground", "Box", (0, 0.07, 0), (2 * fx, 0.02, 2 * fz), colour((0.55, 0.52, 0.47))),
                group("collider", [], (0, 0.25, 0), [{"type": "BoxCollider", "fields": {"size": [2 * HALF_X, 0.5, 2 * HALF_Z]}}])]
    for i, (x, z, sx, sz) in enumerate([(0, fz, 2 * fx, 0.08), (0, -fz, 2 * fx, 0.08),
                                        (fx, 0, 0.08, 2 * fz), (-fx, 0, 0.08, 2 * fz)]):
        children.append(mesh("fence_%d" % i, "Box", (x, 0.3, z), (sx, 0.4, sz), orange))
    for i, (x, z) in enumerate([(-1.5, -1.0), (1.2, 1.3), (1.6, -1.3)]):
        children.append(mesh("crate_%d" % i, "Box", (x, 0.3, z), (0.6, 0.6, 0.6), wood))
    for i, (x, z) in enumerate([(-fx + 0.2, -fz + 0.2), (fx - 0.2, fz - 0.2), (-fx + 0.2, fz - 0.2)]):
        children.append(mesh("cone_%d" % i, "Cylinder", (x, 0.3, z), (0.22, 0.25, 0.22), orange))
    children.append(mesh("mixer", "Cylinder", (-0.4, 0.5, 0.8), (0.6, 0.4, 0.6), grey, rotation=[0, 0, 70]))
    sign = group("sign", [
        mesh("board", "Box", (0, 0, 0.03), (2.4, 0.7, 0.05), colour((0.15, 0.15, 0.18))),
        group("txtPrice", [], (0, 0, -0.02), [{"type": "WorldText", "fields": {
            "text": "", "color": [1.0, 0.85, 0.2, 1.0], "fontSize": 0.5, "faceCamera": True}}]),
    ], (0, 2.2, 0.3))
    sign["rotation"] = [40, 45, 0]
    children.append(sign)
    plus = group("plus", [
        mesh("bar_h", "Box", (0, 0, 0), (0.6, 0.18, 0.18), colour((0.3, 0.95, 0.35))),
        mesh("bar_v", "Box", (0, 0, 0), (0.18, 0.6, 0.18), colour((0.3, 0.95, 0.35))),
    ], (0, 1.4, 0), [{"type": "Animator", "fields": {
        "runtimeAnimatorController": {"asset": "plus_unlock", "kind": "AnimatorController"}}}])
    plus["rotation"] = [40, 45, 0]
    children.append(plus)
    root = {"children": children, "components": [module([
        ("txtPrice", [ref("sign/txtPrice", "WorldText")]),
        ("animatorPlusUnlock", [ref("plus", "Animator")]),
    ])]}
    write("construction_site_r%02d" % number, root)


def plus_controller():
    controller = {
        "defaultState": "Hide",
        "parameters": [{"name": "_isShow", "type": "Bool", "defaultBool": False}],
        # Hidden at scale 0; shown, it bobs 0.2 m once a second.
        "states": [
            {"name": "Hide", "length": 1, "loop": True, "curves": [
                {"path": "", "property": "localScale", "keys": [{"time": 0, "value": [0, 0, 0]}]}]},
            {"name": "Show", "length": 1, "loop": True, "curves": [
                {"path": "", "property": "localScale", "keys": [{"time": 0, "value": [1, 1, 1]}]},
                {"path": "", "property": "localPosition", "keys": [
                    {"time": 0, "value": [0, 1.4, 0]}, {"time": 0.5, "value": [0, 1.6, 0]},
                    {"time": 1, "value": [0, 1.4, 0]}]}]}],
        "transitions": [
            {"from": "Hide", "to": "Show", "duration": 0.2, "conditions": [{"parameter": "_isShow", "mode": "If"}]},
            {"from": "Show", "to": "Hide", "duration": 0.2, "conditions": [{"parameter": "_isShow", "mode": "IfNot"}]},
        ],
    }
    with open(os.path.join(ROOT, "animators", "plus_unlock.json"), "w") as out:
        json.dump(controller, out, indent=2)
        out.write("\n")


def main():
    os.makedirs(TEMPLATES, exist_ok=True)
    for number in ROOMS:
        for map_number in MAPS:
            for look in LOOKS:
                room(number, map_number, look)
        for version in (1, 2):
            tool(number, version)
        lock(ROOMS[number]["lock"], ROOMS[number]["colour"])
        if number >= 2:
            site(number)
    lock("vexa_tool_locked", (0.6, 0.6, 0.6))
    plus_controller()


if __name__ == "__main__":
    main()
