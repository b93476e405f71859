#!/usr/bin/env python3
"""Writes the ring fighters into assets/: the templates Main_01, Boss_01..05, Boss_02_01..05 and
Mob_01..04, built from primitive capsules, spheres and boxes, and their shared animator controller
"char_fight_controller" whose states move the limbs by curves and carry the punch and jump events.
Deterministic; rerun after editing.

    python3 scripts/templates/gen_fighters.py
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

# skin, shorts, gloves, size (the model's height factor before the fight scale of 1.2)
MAIN = {"skin": "#E8B48A", "shorts": "#2F6FE0", "gloves": "#E0302F", "size": 1.0}
BOSSES = {
    1: {"skin": "#C98A5E", "shorts": "#1E1E1E", "gloves": "#F2C230", "size": 1.1},
    2: {"skin": "#8A5A3C", "shorts": "#7A1FA2", "gloves": "#E8E8E8", "size": 1.15},
    3: {"skin": "#E2A77C", "shorts": "#0F8A5F", "gloves": "#1E1E1E", "size": 1.2},
    4: {"skin": "#B07650", "shorts": "#C0392B", "gloves": "#2F6FE0", "size": 1.25},
    5: {"skin": "#6E4630", "shorts": "#D4AF37", "gloves": "#D4AF37", "size": 1.3},
}
# The second studio's bosses wear its colours.
BOSSES_STUDIO2 = {k: dict(v, shorts="#138D90", gloves="#F28C28") for k, v in BOSSES.items()}
MOBS = {
    1: {"skin": "#D9A07A", "shorts": "#6B6B6B", "gloves": "#8C8C8C", "size": 0.9},
    2: {"skin": "#C48B66", "shorts": "#556B2F", "gloves": "#8FBC3F", "size": 0.95},
    3: {"skin": "#B47A58", "shorts": "#8B4513", "gloves": "#D2691E", "size": 1.0},
    4: {"skin": "#9C6A4A", "shorts": "#2F4F4F", "gloves": "#B22222", "size": 1.05},
}

MODEL = "Model"
GRAPHS = {"main": "ring_main", "boss": "ring_boss", "mob": "ring_mob"}
BODY = "Model/Body"


def mesh(name, shape, colour, position, scale, rotation=None):
    node = {"name": name, "position": list(position), "scale": list(scale),
            "components": [{"type": "MeshRenderer", "fields": {"mesh": shape, "color": colour}}]}
    if rotation:
        node["rotation"] = list(rotation)
    return node


def fist_particle(path, name, position, colour, count):
    node = {"name": name, "position": list(position), "components": [
        {"type": "ParticleSystem", "fields": {
            "duration": 0.4, "loop": False, "playOnAwake": False, "startLifetime": 0.35, "startSpeed": 1.6,
            "startSize": 0.12, "startColor": colour, "maxParticles": 40, "rateOverTime": 0,
            "bursts": [{"time": 0, "count": count}], "shapeAngle": 60}},
        {"type": "ParticleSystemRenderer"},
        {"type": "ParticleControl", "fields": {"targetParticle": {"node": path + "/" + name,
                                                                   "component": "ParticleSystem"}}},
    ]}
    return node


def limb(name, pivot, parts):
    return {"name": name, "position": list(pivot), "children": parts}


def fighter(template_id, look, kind):
    skin, shorts, gloves = look["skin"], look["shorts"], look["gloves"]
    body_path = BODY
    arm_l = limb("ArmL", (-0.3, 1.2, 0.0), [
        mesh("Upper", "Capsule", skin, (0, -0.05, 0.12), (0.12, 0.16, 0.12), (90, 0, 0)),
        mesh("Glove", "Sphere", gloves, (0, -0.05, 0.3), (0.17, 0.17, 0.19)),
        fist_particle(body_path + "/ArmL", "leftHandParticle", (0, -0.05, 0.32), gloves, 6),
    ])
    arm_r = limb("ArmR", (0.3, 1.2, 0.0), [
        mesh("Upper", "Capsule", skin, (0, -0.05, 0.12), (0.12, 0.16, 0.12), (90, 0, 0)),
        mesh("Glove", "Sphere", gloves, (0, -0.05, 0.3), (0.17, 0.17, 0.19)),
        fist_particle(body_path + "/ArmR", "rightHandParticle", (0, -0.05, 0.32), gloves, 6),
    ])
    leg_l = limb("LegL", (-0.12, 0.62, 0.0), [
        mesh("Thigh", "Capsule", skin, (0, -0.3, 0), (0.15, 0.31, 0.15)),
        mesh("Shoe", "Box", "#202020", (0, -0.6, 0.05), (0.14, 0.08, 0.24)),
    ])
    leg_r = limb("LegR", (0.12, 0.62, 0.0), [
        mesh("Thigh", "Capsule", skin, (0, -0.3, 0), (0.15, 0.31, 0.15)),
        mesh("Shoe", "Box", "#202020", (0, -0.6, 0.05), (0.14, 0.08, 0.24)),
    ])
    body = {"name": "Body", "children": [
        mesh("Shorts", "Box", shorts, (0, 0.7, 0), (0.44, 0.22, 0.3)),
        mesh("Torso", "Capsule", skin, (0, 1.0, 0), (0.44, 0.3, 0.3)),
        mesh("Head", "Sphere", skin, (0, 1.48, 0), (0.3, 0.32, 0.3)),
        mesh("Band", "Box", shorts, (0, 1.56, 0), (0.31, 0.05, 0.31)),
        arm_l, arm_r, leg_l, leg_r,
        fist_particle(body_path, "effectHitMiddle", (0, 1.0, 0.2), "#FFFFFF", 10),
        fist_particle(body_path, "effectHitTop", (0, 1.5, 0.2), "#FFE066", 10),
    ]}
    size = look["size"]
    model = {"name": "Model", "scale": [size, size, size], "components": [
        {"type": "Animator", "fields": {"runtimeAnimatorController": {"asset": "char_fight_controller",
                                                                       "kind": "AnimatorController"}}},
        {"type": "AnimEvents"},
    ], "children": [body]}
    shadow = {"name": "shadow", "position": [0, 0.02, 0], "rotation": [90, 0, 0], "components": [
        {"type": "SpriteRenderer", "fields": {"color": "#00000066", "size": [0.9 * size, 0.9 * size]}}]}
    elements = [
        ("animator", MODEL, "Animator"),
        ("animEvent", MODEL, "AnimEvents"),
        ("agent", "", "NavMeshAgent"),
        ("behavior", "", "BehaviorTree"),
        ("customTransform", BODY, None),
        ("leftHandParticle", BODY + "/ArmL/leftHandParticle", "ParticleControl"),
        ("rightHandParticle", BODY + "/ArmR/rightHandParticle", "ParticleControl"),
        ("effectHitMiddle", BODY + "/effectHitMiddle", "ParticleControl"),
        ("effectHitTop", BODY + "/effectHitTop", "ParticleControl"),
        ("parabolicTrajectory", "", "ParabolicTrajectory"),
    ]
    if kind == "mob":
        elements += [("shadow", "shadow", "SpriteRenderer"),
                     ("skinYoga", BODY + "/Torso", "MeshRenderer"),
                     ("ragdollControl", "", "RagdollController")]
    lst = []
    for element_id, path, component in elements:
        ref = {"node": path}
        if component:
            ref["component"] = component
        lst.append({"id": element_id, "component": [ref]})
    components = [
        {"type": "PrefabModule", "fields": {"lstElement": lst}},
        {"type": "NavMeshAgent", "enabled": False, "fields": {
            "speed": 3.5, "angularSpeed": 720, "acceleration": 16, "radius": 0.3, "height": 1.6 * size,
            "avoidancePriority": 50}},
        {"type": "BehaviorTree", "fields": {"graph": GRAPHS[kind], "pauseWhenDisabled": True}},
        {"type": "ParabolicTrajectory"},
    ]
    if kind == "mob":
        # The knocked-out mob flies as one body.
        components.append({"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False, "mass": 1}})
        components.append({"type": "RagdollController", "fields": {
            "_arrRigidbodyInModel": [{"node": "", "component": "Rigidbody"}],
            "_arrAnimator": [{"node": MODEL, "component": "Animator"}],
            "useForce": True}})
    return {"name": template_id, "components": components, "children": [model, shadow]}


# --- The animator controller ---

def key(time, value):
    return {"time": round(time, 4), "value": value}


def rot(path, keys):
    return {"path": path, "property": "localRotation", "keys": keys}


def pos(path, keys):
    return {"path": path, "property": "localPosition", "keys": keys}


ARM_L = (-0.3, 1.2, 0.0)
ARM_R = (0.3, 1.2, 0.0)
GUARD_L = [-20, 10, 0]
GUARD_R = [-20, -10, 0]


def punch_state(name, event, arm, length, hit, reach, swing):
    other = "Body/ArmR" if arm == "Body/ArmL" else "Body/ArmL"
    rest = list(ARM_L if arm == "Body/ArmL" else ARM_R)
    out = [rest[0] * 0.6, rest[1] + 0.05, rest[2] + reach]
    curves = [
        pos(arm, [key(0, rest), key(hit, out), key(length, rest)]),
        rot(arm, [key(0, [-20, 0, 0]), key(hit, swing), key(length, [-20, 0, 0])]),
        rot(other, [key(0, GUARD_R if other.endswith("R") else GUARD_L)]),
        rot("Body", [key(0, [0, 0, 0]), key(hit, [0, -15 if arm.endswith("L") else 15, 0]),
                     key(length, [0, 0, 0])]),
    ]
    return {"name": name, "length": length, "curves": curves,
            "events": [{"time": hit, "function": "Trigger", "parameter": event}]}


def jump_state(name, flight):
    take_off = 0.15
    length = round(take_off + flight + 0.2, 4)
    curves = [
        pos("Body", [key(0, [0, 0, 0]), key(take_off, [0, -0.15, 0]), key(take_off + 0.1, [0, 0, 0]),
                     key(take_off + flight, [0, 0, 0]), key(take_off + flight + 0.1, [0, -0.12, 0]),
                     key(length, [0, 0, 0])]),
        rot("Body/ArmL", [key(0, GUARD_L), key(take_off + 0.1, [-150, 0, 0]),
                          key(take_off + flight, [-150, 0, 0]), key(length, GUARD_L)]),
        rot("Body/ArmR", [key(0, GUARD_R), key(take_off + 0.1, [-150, 0, 0]),
                          key(take_off + flight, [-150, 0, 0]), key(length, GUARD_R)]),
        rot("Body/LegL", [key(0, [0, 0, 0]), key(take_off + 0.2, [-40, 0, 0]),
                          key(take_off + flight, [0, 0, 0])]),
        rot("Body/LegR", [key(0, [0, 0, 0]), key(take_off + 0.2, [-40, 0, 0]),
                          key(take_off + flight, [0, 0, 0])]),
    ]
    return {"name": name, "length": length, "curves": curves,
            "events": [{"time": take_off, "function": "Trigger", "parameter": "BeginJump"}]}


JUMPS = [("Jumping_2", 1.15), ("Jump2", 1.0), ("Big Jump", 0.85), ("Jumping Over Into Combat", 0.9166667),
         ("Jumping", 0.6166667), ("Jumping_1", 0.8)]
TRIGGERS = ["IdleTrigger", "WalkTrigger", "JabTrigger", "HookTrigger", "CrossLeftTrigger", "CrossRightTrigger",
            "VictoryTrigger", "KnockedOutTrigger"]


def controller():
    states = [
        {"name": "Idle", "length": 0.8, "loop": True, "curves": [
            pos("Body", [key(0, [0, 0, 0]), key(0.4, [0, -0.04, 0]), key(0.8, [0, 0, 0])]),
            rot("Body/ArmL", [key(0, GUARD_L), key(0.4, [-28, 10, 0]), key(0.8, GUARD_L)]),
            rot("Body/ArmR", [key(0, GUARD_R), key(0.4, [-28, -10, 0]), key(0.8, GUARD_R)]),
        ]},
        {"name": "Walk", "length": 0.6, "loop": True, "curves": [
            rot("Body/LegL", [key(0, [25, 0, 0]), key(0.3, [-25, 0, 0]), key(0.6, [25, 0, 0])]),
            rot("Body/LegR", [key(0, [-25, 0, 0]), key(0.3, [25, 0, 0]), key(0.6, [-25, 0, 0])]),
            rot("Body/ArmL", [key(0, [-35, 10, 0]), key(0.3, [5, 10, 0]), key(0.6, [-35, 10, 0])]),
            rot("Body/ArmR", [key(0, [5, -10, 0]), key(0.3, [-35, -10, 0]), key(0.6, [5, -10, 0])]),
            pos("Body", [key(0, [0, 0, 0]), key(0.15, [0, 0.05, 0]), key(0.3, [0, 0, 0]),
                         key(0.45, [0, 0.05, 0]), key(0.6, [0, 0, 0])]),
        ]},
        punch_state("Jab", "HitFromJab", "Body/ArmL", 0.4, 0.18, 0.35, [0, 0, 0]),
        punch_state("CrossLeft", "HitFromCrossLeft", "Body/ArmL", 0.5, 0.24, 0.4, [0, 25, 0]),
        punch_state("CrossRight", "HitFromCrossRight", "Body/ArmR", 0.5, 0.24, 0.4, [0, -25, 0]),
        punch_state("Hook", "HitFromHook", "Body/ArmR", 0.55, 0.28, 0.25, [-10, -70, 0]),
        {"name": "KnockedOut", "length": 0.7, "curves": [
            rot("Body", [key(0, [0, 0, 0]), key(0.5, [-85, 0, 0]), key(0.7, [-90, 0, 0])]),
            pos("Body", [key(0, [0, 0, 0]), key(0.5, [0, 0.2, -0.3]), key(0.7, [0, 0.15, -0.4])]),
            rot("Body/ArmL", [key(0, GUARD_L), key(0.5, [-160, 30, 0])]),
            rot("Body/ArmR", [key(0, GUARD_R), key(0.5, [-160, -30, 0])]),
        ]},
        {"name": "Victory", "length": 0.8, "loop": True, "curves": [
            rot("Body/ArmL", [key(0, [-170, 20, 0]), key(0.4, [-150, 20, 0]), key(0.8, [-170, 20, 0])]),
            rot("Body/ArmR", [key(0, [-170, -20, 0]), key(0.4, [-150, -20, 0]), key(0.8, [-170, -20, 0])]),
            pos("Body", [key(0, [0, 0, 0]), key(0.4, [0, 0.12, 0]), key(0.8, [0, 0, 0])]),
        ]},
    ] + [jump_state(name, flight) for name, flight in JUMPS]
    transitions = [
        {"from": "Any", "to": "Idle", "duration": 0.1, "conditions": [{"parameter": "IdleTrigger"}]},
        {"from": "Any", "to": "Walk", "duration": 0.1, "conditions": [{"parameter": "WalkTrigger"}]},
        {"from": "Any", "to": "Jab", "conditions": [{"parameter": "JabTrigger"}]},
        {"from": "Any", "to": "Hook", "conditions": [{"parameter": "HookTrigger"}]},
        {"from": "Any", "to": "CrossLeft", "conditions": [{"parameter": "CrossLeftTrigger"}]},
        {"from": "Any", "to": "CrossRight", "conditions": [{"parameter": "CrossRightTrigger"}]},
        {"from": "Any", "to": "Victory", "duration": 0.15, "conditions": [{"parameter": "VictoryTrigger"}]},
        {"from": "Any", "to": "KnockedOut", "conditions": [{"parameter": "KnockedOutTrigger"}]},
    ]
    for state in ("Jab", "Hook", "CrossLeft", "CrossRight") + tuple(name for name, _ in JUMPS):
        transitions.append({"from": state, "to": "Idle", "duration": 0.1, "exitTime": 1})
    return {"defaultState": "Idle",
            "parameters": [{"name": name, "type": "Trigger"} for name in TRIGGERS],
            "states": states, "transitions": transitions}


def write(path, data):
    with open(path, "w") as out:
        json.dump(data, out, indent=1)
        out.write("\n")


def main():
    templates = os.path.join(ROOT, "templates")
    write(os.path.join(templates, "Main_01.json"), fighter("Main_01", MAIN, "main"))
    for number, look in BOSSES.items():
        write(os.path.join(templates, "Boss_%02d.json" % number), fighter("Boss_%02d" % number, look, "boss"))
    for number, look in BOSSES_STUDIO2.items():
        write(os.path.join(templates, "Boss_02_%02d.json" % number),
              fighter("Boss_02_%02d" % number, look, "boss"))
    for number, look in MOBS.items():
        write(os.path.join(templates, "Mob_%02d.json" % number), fighter("Mob_%02d" % number, look, "mob"))
    write(os.path.join(ROOT, "animators", "char_fight_controller.json"), controller())


if __name__ == "__main__":
    main()
