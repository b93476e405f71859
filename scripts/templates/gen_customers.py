#!/usr/bin/env python3
"""Writes the gym's customers and the extra bus into assets/:

- the customer templates customer_male_01..04 and customer_female_01..05, and their second-studio
  variants customer_male_A_01.. and customer_female_A_01.., built from primitives (a capsule body in
  street and in training colours, a sphere head, arms and legs on pivots, gloves, helm and hammer
  switched by visual states, a sweat particle);
- the customers' default controller "customer_default" (walk and idle states named after their
  triggers, moved by curves);
- the pose curves of the equipment controllers of rooms 2 to 6 (they had states only);
- the mood bubble "emoji" with its controller "emoji" and three face textures (written as PNGs);
- the bus: the pooled "bus" (its follower and tree), the bodies "bus_body_urban" and "bus_body_beach"
  and their controller "bus" (bool "running").

Deterministic; rerun after editing.

    python3 scripts/templates/gen_customers.py
"""

import json
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

# skin, street shirt, training shirt, trousers, hair, model scale (before the pose node's 1.2)
MALES = [
    ("#E8B48A", "#C0392B", "#2F6FE0", "#2E3B55", "#3B2A1A", 0.78),
    ("#C98A5E", "#27AE60", "#F39C12", "#4A4A4A", "#1E1E1E", 0.82),
    ("#8A5A3C", "#8E44AD", "#16A085", "#2C3E50", "#111111", 0.80),
    ("#F1C27D", "#D35400", "#2980B9", "#5D4037", "#A0522D", 0.85),
]
FEMALES = [
    ("#F1C27D", "#E84393", "#00B894", "#34495E", "#6D3B1F", 0.72),
    ("#E0AC69", "#FDCB6E", "#6C5CE7", "#2D3436", "#2B1B10", 0.70),
    ("#C68642", "#00CEC9", "#E17055", "#3D3D3D", "#0E0E0E", 0.74),
    ("#8D5524", "#FF7675", "#0984E3", "#4B3621", "#1A1A1A", 0.68),
    ("#FFDBAC", "#A29BFE", "#D63031", "#2F3640", "#C49A6C", 0.73),
]
# The second studio dresses its customers in its own street colours.
STUDIO2_STREET = ["#138D90", "#F28C28", "#5B8C5A", "#B5651D", "#7F8C8D"]

GLOVE_COLOURS = ["#E0302F", "#2F6FE0", "#F2C230", "#1E1E1E", "#D4AF37"]
HAMMER_COLOURS = ["#7F8C8D", "#95A5A6", "#8E5B3A", "#6D4C41", "#455A64", "#B0BEC5", "#A1887F",
                  "#546E7A", "#78909C", "#5D4037"]

MODEL = "customTransform/Model"
BODY = MODEL + "/Body"


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as out:
        json.dump(data, out, indent=1)
        out.write("\n")


def mesh(name, shape, colour, position, scale, enabled=True):
    renderer = {"type": "MeshRenderer", "fields": {"mesh": shape, "color": colour}}
    if not enabled:
        renderer["enabled"] = False
    return {"name": name, "position": list(position), "scale": list(scale), "components": [renderer]}


def element(id_, node, component=None):
    entry = {"node": node}
    if component:
        entry["component"] = component
    return {"id": id_, "component": [entry]}


def visual_state(node_path, variants, count):
    """States 0..count: 0 hides every variant node, state i shows variant i only."""
    values = []
    for i in range(1, count + 1):
        values.append({
            "target": {"node": node_path + "/v%02d" % i},
            "property": "m_IsActive",
            "stateValues": [{"jsonValue": "1" if s == i else "0"} for s in range(count + 1)],
        })
    return {"type": "VisualState",
            "fields": {"stateNames": [str(s) for s in range(count + 1)], "listValue": values}}


def variants(count, colours, shape, scale, position=(0, 0, 0)):
    return [dict(mesh("v%02d" % i, shape, colours[(i - 1) % len(colours)], position, scale), active=False)
            for i in range(1, count + 1)]


def customer(name, look, street_override=None):
    skin, street, training, trousers, hair, size = look
    if street_override:
        street = street_override
    helm = {"name": "helmVs", "position": [0, 0.68, 0],
            "children": variants(5, GLOVE_COLOURS, "Sphere", (0.38, 0.3, 0.38))}
    helm["components"] = [visual_state(BODY + "/helmVs", None, 5)]
    glove_l = {"name": "leftGloveVs", "position": [0, -0.62, 0],
               "children": variants(5, GLOVE_COLOURS, "Sphere", (0.17, 0.17, 0.17))}
    glove_l["components"] = [visual_state(BODY + "/ArmL/leftGloveVs", None, 5)]
    glove_r = {"name": "rightGloveVs", "position": [0, -0.62, 0],
               "children": variants(5, GLOVE_COLOURS, "Sphere", (0.17, 0.17, 0.17))}
    glove_r["components"] = [visual_state(BODY + "/ArmR/rightGloveVs", None, 5)]
    hammer = {"name": "hammerVs", "position": [0, -0.62, 0.18],
              "children": variants(10, HAMMER_COLOURS, "Box", (0.12, 0.12, 0.4))}
    hammer["components"] = [visual_state(BODY + "/ArmR/hammerVs", None, 10)]
    sweat = {"name": "sweatParticle", "position": [0, 0.7, 0], "components": [
        {"type": "ParticleSystem", "fields": {
            "duration": 1.0, "loop": True, "playOnAwake": False, "startLifetime": 0.6, "startSpeed": 0.8,
            "startSize": 0.06, "startColor": "#9AD7FF", "maxParticles": 30, "rateOverTime": 12,
            "shapeAngle": 35}},
        {"type": "ParticleSystemRenderer"},
        {"type": "ParticleControl", "fields": {"targetParticle": {
            "node": BODY + "/sweatParticle", "component": "ParticleSystem"}}},
    ]}
    body = {"name": "Body", "position": [0, 1.0, 0], "children": [
        mesh("ShirtStreet", "Capsule", street, (0, 0.12, 0), (0.46, 0.36, 0.3)),
        mesh("ShirtTraining", "Capsule", training, (0, 0.12, 0), (0.46, 0.36, 0.3), enabled=False),
        mesh("Head", "Sphere", skin, (0, 0.62, 0), (0.34, 0.34, 0.34)),
        mesh("Hair", "Sphere", hair, (0, 0.7, -0.03), (0.35, 0.22, 0.35)),
        helm,
        {"name": "ArmL", "position": [-0.31, 0.35, 0], "children": [
            mesh("Mesh", "Capsule", skin, (0, -0.3, 0), (0.13, 0.3, 0.13)), glove_l]},
        {"name": "ArmR", "position": [0.31, 0.35, 0], "children": [
            mesh("Mesh", "Capsule", skin, (0, -0.3, 0), (0.13, 0.3, 0.13)), glove_r, hammer]},
        {"name": "LegL", "position": [-0.12, -0.2, 0], "children": [
            mesh("Mesh", "Capsule", trousers, (0, -0.4, 0), (0.17, 0.4, 0.17))]},
        {"name": "LegR", "position": [0.12, -0.2, 0], "children": [
            mesh("Mesh", "Capsule", trousers, (0, -0.4, 0), (0.17, 0.4, 0.17))]},
        sweat,
    ]}
    model = {"name": "Model", "scale": [size, size, size], "components": [
        {"type": "Animator", "fields": {
            "runtimeAnimatorController": {"asset": "customer_default", "kind": "AnimatorController"}}}],
        "children": [body]}
    shadow = {"name": "shadow", "position": [0, 0.02, 0], "rotation": [90, 0, 0], "scale": [0.7, 0.7, 1],
              "components": [{"type": "SpriteRenderer", "fields": {"color": [0, 0, 0, 0.25]}}]}
    elements = [
        element("agent", "", "NavMeshAgent"),
        element("dummyRoot", "dummyRoot"),
        element("dummyNode", "dummyRoot/dummyNode"),
        {"id": "skinYoga", "component": [
            {"node": BODY + "/ShirtStreet", "component": "MeshRenderer"},
            {"node": BODY + "/ShirtTraining", "component": "MeshRenderer"}]},
        element("animator", MODEL, "Animator"),
        element("customTransform", "customTransform"),
        element("sweatParticle", BODY + "/sweatParticle", "ParticleControl"),
        element("helmVs", BODY + "/helmVs", "VisualState"),
        element("leftGloveVs", BODY + "/ArmL/leftGloveVs", "VisualState"),
        element("rightGloveVs", BODY + "/ArmR/rightGloveVs", "VisualState"),
        element("hammerVs", BODY + "/ArmR/hammerVs", "VisualState"),
        element("shadow", "shadow", "SpriteRenderer"),
    ]
    return {
        "name": name,
        "components": [
            {"type": "PrefabModule", "fields": {"lstElement": elements}},
            {"type": "NavMeshAgent", "enabled": False, "fields": {
                "speed": 3.0, "angularSpeed": 720, "acceleration": 20, "radius": 0.3, "height": 1.3,
                "obstacleAvoidanceType": 1, "avoidancePriority": 50}},
            {"type": "BehaviorTree", "fields": {"graph": "customer"}},
        ],
        "children": [
            {"name": "dummyRoot", "children": [{"name": "dummyNode", "position": [0, 0, 1]}]},
            {"name": "customTransform", "scale": [1.2, 1.2, 1.2], "children": [model]},
            shadow,
        ],
    }


def key(time, value):
    return {"time": round(time, 4), "value": [round(v, 4) for v in value]}


def swing(path, length, amplitude, base=(0, 0, 0), phase=0.0, steps=4):
    keys = []
    for i in range(steps + 1):
        t = length * i / steps
        angle = amplitude * math.sin(2 * math.pi * (i / steps) + phase)
        keys.append(key(t, (base[0] + angle, base[1], base[2])))
    return {"path": path, "property": "localRotation", "keys": keys}


def bob(length, low, high, steps=4):
    keys = []
    for i in range(steps + 1):
        t = length * i / steps
        y = low + (high - low) * (0.5 - 0.5 * math.cos(4 * math.pi * i / steps))
        keys.append(key(t, (0, y, 0)))
    return {"path": "Body", "property": "localPosition", "keys": keys}


def default_controller():
    walk = 0.8
    walk_curves = [
        bob(walk, 1.0, 1.05, 8),
        swing("Body/ArmL", walk, 28, phase=math.pi, steps=8),
        swing("Body/ArmR", walk, 28, steps=8),
        swing("Body/LegL", walk, 30, steps=8),
        swing("Body/LegR", walk, 30, phase=math.pi, steps=8),
    ]
    idle = 2.0
    idle_curves = [
        {"path": "Body", "property": "localPosition",
         "keys": [key(0, (0, 1.0, 0)), key(idle / 2, (0, 1.015, 0)), key(idle, (0, 1.0, 0))]},
        {"path": "Body/ArmL", "property": "localRotation",
         "keys": [key(0, (0, 0, -4)), key(idle / 2, (0, 0, -7)), key(idle, (0, 0, -4))]},
        {"path": "Body/ArmR", "property": "localRotation",
         "keys": [key(0, (0, 0, 4)), key(idle / 2, (0, 0, 7)), key(idle, (0, 0, 4))]},
    ]
    happy = 1.0
    happy_curves = [
        {"path": "Body", "property": "localPosition",
         "keys": [key(0, (0, 1.0, 0)), key(happy / 2, (0, 1.12, 0)), key(happy, (0, 1.0, 0))]},
        {"path": "Body/ArmL", "property": "localRotation",
         "keys": [key(0, (0, 0, -150)), key(happy / 2, (0, 0, -120)), key(happy, (0, 0, -150))]},
        {"path": "Body/ArmR", "property": "localRotation",
         "keys": [key(0, (0, 0, 150)), key(happy / 2, (0, 0, 120)), key(happy, (0, 0, 150))]},
    ]
    # Women sway a little more at the hips.
    female_walk = walk_curves + [{"path": "Body", "property": "localRotation", "keys": [
        key(0, (0, 6, 0)), key(walk / 2, (0, -6, 0)), key(walk, (0, 6, 0))]}]
    female_idle = idle_curves + [{"path": "Body", "property": "localRotation", "keys": [
        key(0, (0, 0, 2)), key(idle / 2, (0, 0, -2)), key(idle, (0, 0, 2))]}]
    triggers = ["male_idle", "male_walk", "female_idle", "female_walk", "idle_happy"]
    states = [
        {"name": "male_idle", "length": idle, "loop": True, "curves": idle_curves},
        # The walk's pace follows the agent: cusSpeedFactor is the agent's speed x 1.1.
        {"name": "male_walk", "length": walk, "loop": True, "speed": 0.3, "speedParameter": "cusSpeedFactor",
         "curves": walk_curves},
        {"name": "female_idle", "length": idle, "loop": True, "curves": female_idle},
        {"name": "female_walk", "length": walk, "loop": True, "speed": 0.3, "speedParameter": "cusSpeedFactor",
         "curves": female_walk},
        {"name": "idle_happy", "length": happy, "loop": True, "curves": happy_curves},
    ]
    return {
        "defaultState": "male_idle",
        "parameters": [{"name": t, "type": "Trigger"} for t in triggers]
        + [{"name": "cusSpeedFactor", "type": "Float", "defaultFloat": 3.3}],
        "states": states,
        "transitions": [{"from": "Any", "to": t, "duration": 0.15, "canTransitionToSelf": False,
                         "conditions": [{"parameter": t}]} for t in triggers],
    }


def tool_curves(room):
    """Gives each pose state of a room's equipment controller a loop on the equipment's parts (room 1's
    rope has its own); later poses move further."""
    path = os.path.join(ROOT, "animators", "tool_r%02d_runtime_animator.json" % room)
    with open(path) as src:
        controller = json.load(src)
    for state in controller["states"]:
        if state["name"] == "Idle":
            continue
        pose = int(state["name"][-2:])
        n = state.get("length", 1.0)
        reach = 1.0 + pose * 0.1
        if room == 2:
            # The belt runs under the feet.
            curves = [{"path": "rotate/belt", "property": "localPosition", "keys": [
                key(0, (0, 0.23, 0)), key(n / 2, (0, 0.23, -0.06 * reach)), key(n, (0, 0.23, 0))]}]
        elif room in (3, 5):
            # The bag swings back from the blows.
            curves = [{"path": "rotate/bag", "property": "localRotation", "keys": [
                key(0, (0, 0, 0)), key(n * 0.3, (-8 * reach, 0, 0)), key(n * 0.65, (3 * reach, 0, 0)),
                key(n, (0, 0, 0))]}]
        elif room == 4:
            # The pads jerk back as the guard takes the hit, one after the other.
            curves = [
                {"path": "rotate/padA", "property": "localPosition", "keys": [
                    key(0, (-0.35, 1.1, 0.1)), key(n * 0.25, (-0.35, 1.1, 0.1 - 0.06 * reach)),
                    key(n * 0.5, (-0.35, 1.1, 0.1)), key(n, (-0.35, 1.1, 0.1))]},
                {"path": "rotate/padB", "property": "localPosition", "keys": [
                    key(0, (0.35, 1.1, 0.1)), key(n * 0.5, (0.35, 1.1, 0.1)),
                    key(n * 0.75, (0.35, 1.1, 0.1 - 0.06 * reach)), key(n, (0.35, 1.1, 0.1))]}]
        else:
            # The dummy's head rocks under the hammer.
            curves = [{"path": "rotate/head", "property": "localRotation", "keys": [
                key(0, (0, 0, 0)), key(n * 0.3, (0, 0, 9 * reach)), key(n * 0.6, (0, 0, -4 * reach)),
                key(n, (0, 0, 0))]}]
        state["curves"] = curves
    with open(path, "w") as out:
        json.dump(controller, out, indent=1)
        out.write("\n")


# --- Mood bubble ---

def png(width, height, pixels):
    """A straight RGBA PNG; `pixels` rows top first."""
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def face(kind, size=48):
    colours = {"happy": (255, 214, 64), "angry": (235, 80, 60), "tired": (150, 170, 230)}
    fill = colours[kind]
    c = (size - 1) / 2.0
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = x - c, y - c
            r = math.hypot(dx, dy)
            pixel = (0, 0, 0, 0)
            if r <= c:
                pixel = (40, 30, 20, 255) if r > c - 2.5 else fill + (255,)
                # eyes
                for ex in (-0.33, 0.33):
                    ey = -0.18
                    if math.hypot(dx / c - ex, dy / c - ey) < 0.09:
                        pixel = (40, 30, 20, 255)
                if kind == "tired" and abs(dy / c + 0.18) < 0.05 and abs(abs(dx / c) - 0.33) < 0.14:
                    pixel = (40, 30, 20, 255)
                if kind == "angry" and abs((dy / c + 0.38) - (0.35 * (abs(dx / c) - 0.2))) < 0.05 \
                        and 0.15 < abs(dx / c) < 0.5:
                    pixel = (40, 30, 20, 255)
                # mouth
                mx, my = dx / c, dy / c
                if kind == "happy" and abs(math.hypot(mx, my - 0.05) - 0.45) < 0.06 and my > 0.2:
                    pixel = (40, 30, 20, 255)
                if kind == "angry" and abs(math.hypot(mx, my - 0.75) - 0.35) < 0.06 and my < 0.5:
                    pixel = (40, 30, 20, 255)
                if kind == "tired" and abs(my - 0.42) < 0.05 and abs(mx) < 0.3:
                    pixel = (40, 30, 20, 255)
            row.extend(pixel)
        rows.append(row)
    return png(size, size, rows)


def emoji():
    show, hide = 0.3, 0.3
    controller = {
        "defaultState": "Hidden",
        "states": [
            {"name": "Hidden", "length": 1, "loop": True, "curves": [
                {"path": "Bubble", "property": "localScale", "keys": [key(0, (0, 0, 0))]}]},
            {"name": "Emoji_Show", "length": show, "curves": [
                {"path": "Bubble", "property": "localScale", "keys": [
                    key(0, (0, 0, 0)), key(show * 0.6, (0.0072, 0.0072, 0.0072)), key(show, (0.006, 0.006, 0.006))]}]},
            {"name": "Emoji_Hide", "length": hide, "curves": [
                {"path": "Bubble", "property": "localScale", "keys": [
                    key(0, (0.006, 0.006, 0.006)), key(hide, (0, 0, 0))]}]},
        ],
        "transitions": [],
    }
    template = {
        "name": "Emoji",
        "components": [
            {"type": "Emoji", "fields": {
                "thisTransform": {"node": ""},
                "animator": {"node": "", "component": "Animator"},
                "icon": {"node": "Bubble/icon", "component": "Image"},
                "lookAt": {"node": "", "component": "LookAt"},
                "defaultRotation": [-36, 135, 0]}},
            {"type": "LookAt", "fields": {"autoUpdate": False, "lockRotationY": False}},
            {"type": "Animator", "fields": {
                "runtimeAnimatorController": {"asset": "emoji", "kind": "AnimatorController"}}},
        ],
        "children": [
            {"name": "Bubble", "position": [0, 2.15, 0], "scale": [0.006, 0.006, 0.006], "components": [
                {"type": "RectTransform", "fields": {"sizeDelta": [80, 80]}},
                {"type": "Canvas", "fields": {"renderMode": 1, "sortingOrder": 5}}],
             "children": [
                 {"name": "bg", "components": [
                     {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                          "sizeDelta": [12, 12]}},
                     {"type": "Image", "fields": {"color": [1, 1, 1, 0.92], "raycastTarget": False}}]},
                 {"name": "icon", "components": [
                     {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                          "sizeDelta": [0, 0]}},
                     {"type": "Image", "fields": {"sprite": "emoji_tired_01", "raycastTarget": False,
                                                  "preserveAspect": True}}]},
             ]},
        ],
    }
    return controller, template


# --- Bus ---

def bus_body(name, colour, roof):
    return {
        "name": name,
        "components": [
            {"type": "PrefabModule", "fields": {"lstElement": [
                element("meshRenderer", "Body", "MeshRenderer"),
                element("spriteRenderer", "shadow", "SpriteRenderer")]}},
            {"type": "Animator", "fields": {
                "runtimeAnimatorController": {"asset": "bus", "kind": "AnimatorController"}}},
        ],
        "children": [
            mesh("Body", "Box", colour, (0, 1.0, 0), (1.9, 1.6, 6.0)),
            {"name": "Cabin", "position": [0, 1.95, 0], "children": [
                mesh("Roof", "Box", roof, (0, 0, 0), (1.8, 0.3, 5.8)),
                mesh("Windows", "Box", "#2C3E50", (0, -0.55, 0.2), (1.95, 0.5, 5.0))]},
            mesh("WheelFL", "Cylinder", "#1E1E1E", (-0.95, 0.35, 2.0), (0.7, 0.15, 0.7)),
            mesh("WheelFR", "Cylinder", "#1E1E1E", (0.95, 0.35, 2.0), (0.7, 0.15, 0.7)),
            mesh("WheelBL", "Cylinder", "#1E1E1E", (-0.95, 0.35, -2.0), (0.7, 0.15, 0.7)),
            mesh("WheelBR", "Cylinder", "#1E1E1E", (0.95, 0.35, -2.0), (0.7, 0.15, 0.7)),
            {"name": "shadow", "position": [0, 0.02, 0], "rotation": [90, 0, 0], "scale": [2.2, 6.4, 1],
             "components": [{"type": "SpriteRenderer", "fields": {"color": [0, 0, 0, 0.3]}}]},
        ],
    }


def bus_controller():
    return {
        "defaultState": "Idle",
        "parameters": [{"name": "running", "type": "Bool", "defaultBool": False}],
        "states": [
            {"name": "Idle", "length": 1, "loop": True, "curves": [
                {"path": "Cabin", "property": "localPosition", "keys": [key(0, (0, 1.95, 0))]}]},
            {"name": "Run", "length": 0.5, "loop": True, "curves": [
                {"path": "Cabin", "property": "localPosition", "keys": [
                    key(0, (0, 1.95, 0)), key(0.25, (0, 1.99, 0)), key(0.5, (0, 1.95, 0))]}]},
        ],
        "transitions": [
            {"from": "Idle", "to": "Run", "duration": 0.2, "conditions": [{"parameter": "running", "mode": "If"}]},
            {"from": "Run", "to": "Idle", "duration": 0.3, "conditions": [{"parameter": "running", "mode": "IfNot"}]},
        ],
    }


def bus_tree():
    return {"root": {"type": "Sequence", "children": [
        {"type": "BusInitTask"},
        {"type": "BusWaitMoveToBusStop"},
        {"type": "BusWaitForCustomerOutTask"},
        {"type": "BusWaitMoveOutBusStopTask"},
    ]}}


def bus():
    return {
        "name": "Bus",
        "components": [
            {"type": "BusCar"},
            {"type": "SplineFollower", "enabled": False, "fields": {"followSpeed": 7.0, "applyRotation": True}},
            {"type": "BehaviorTree", "fields": {"graph": "bus"}},
        ],
    }


def main():
    for i, look in enumerate(MALES, 1):
        write("templates/customer_male_%02d.json" % i, customer("customer_male_%02d" % i, look))
        write("templates/customer_male_A_%02d.json" % i,
              customer("customer_male_A_%02d" % i, look, STUDIO2_STREET[(i - 1) % len(STUDIO2_STREET)]))
    for i, look in enumerate(FEMALES, 1):
        write("templates/customer_female_%02d.json" % i, customer("customer_female_%02d" % i, look))
        write("templates/customer_female_A_%02d.json" % i,
              customer("customer_female_A_%02d" % i, look, STUDIO2_STREET[(i + 1) % len(STUDIO2_STREET)]))
    write("animators/customer_default.json", default_controller())
    for room in range(2, 7):
        tool_curves(room)
    controller, template = emoji()
    write("animators/emoji.json", controller)
    write("templates/emoji.json", template)
    for kind in ("happy", "angry", "tired"):
        with open(os.path.join(ROOT, "textures", "emoji_%s_01.png" % kind), "wb") as out:
            out.write(face(kind))
    write("templates/bus.json", bus())
    write("templates/bus_body_urban.json", bus_body("bus_body_urban", "#F1C40F", "#ECF0F1"))
    write("templates/bus_body_beach.json", bus_body("bus_body_beach", "#1ABC9C", "#FDFEFE"))
    write("animators/bus.json", bus_controller())
    write("bt/bus.json", bus_tree())


if __name__ == "__main__":
    main()
