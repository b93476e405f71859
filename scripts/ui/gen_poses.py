#!/usr/bin/env python3
"""Writes the customers' training poses (assets/animators/cus_rNN_runtime_animator.json).

The pose preview films a customer built of primitive meshes: "Body" (moved as a whole) with the
pivots "Body/ArmL", "Body/ArmR", "Body/LegL" and "Body/LegR" (turned about their own axes). Each room
trains in its own style; the ten poses of a room differ in pace and reach. Rerun after editing:

    python3 scripts/ui/gen_poses.py
"""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "animators")

ROOMS = [
    ("Skipping", "skip"),
    ("Treadmill", "run"),
    ("BasicPunching", "punch"),
    ("BasicDefense", "guard"),
    ("AdvancePunching", "combo"),
    ("AdvanceDefense", "duck"),
]


def keys(length, values):
    """Evenly spaced keys over one loop, the first value repeated at the end so the loop closes."""
    values = list(values) + [values[0]]
    step = length / (len(values) - 1)
    return [{"time": round(i * step, 4), "value": [round(x, 3) for x in v]} for i, v in enumerate(values)]


def rot(path, length, values):
    return {"path": path, "property": "localRotation", "keys": keys(length, values)}


def pos(path, length, values):
    return {"path": path, "property": "localPosition", "keys": keys(length, values)}


def pose_curves(style, number):
    """The curves of pose `number` (1..10) in `style`; later poses move further and faster."""
    reach = 0.7 + 0.06 * number
    length = round(1.3 - 0.06 * number, 3)
    body = [0, 1.0, 0]
    up = [0, 1.0 + 0.12 * reach, 0]
    down = [0, 1.0 - 0.1 * reach, 0]
    if style == "skip":
        return length, [
            pos("Body", length, [body, up]),
            rot("Body/ArmL", length, [[0, 0, -20], [-50 * reach, 0, -20]]),
            rot("Body/ArmR", length, [[0, 0, 20], [-50 * reach, 0, 20]]),
            rot("Body/LegL", length, [[0, 0, 0], [-15 * reach, 0, 0]]),
            rot("Body/LegR", length, [[0, 0, 0], [-15 * reach, 0, 0]]),
        ]
    if style == "run":
        swing = 40 * reach
        return length, [
            pos("Body", length, [body, up, body, up]),
            rot("Body/ArmL", length, [[swing, 0, 0], [0, 0, 0], [-swing, 0, 0], [0, 0, 0]]),
            rot("Body/ArmR", length, [[-swing, 0, 0], [0, 0, 0], [swing, 0, 0], [0, 0, 0]]),
            rot("Body/LegL", length, [[-swing, 0, 0], [0, 0, 0], [swing, 0, 0], [0, 0, 0]]),
            rot("Body/LegR", length, [[swing, 0, 0], [0, 0, 0], [-swing, 0, 0], [0, 0, 0]]),
        ]
    if style == "punch":
        jab = -90 * min(1.0, reach)
        return length, [
            pos("Body", length, [body, body]),
            rot("Body/ArmL", length, [[-70, 0, 10], [-70, 0, 10]]),
            rot("Body/ArmR", length, [[-60, 0, -10], [jab, 0, 0]]),
            rot("Body/LegL", length, [[-10, 0, 0], [-10, 0, 0]]),
            rot("Body/LegR", length, [[10, 0, 0], [10, 0, 0]]),
        ]
    if style == "guard":
        # Guard up and slip side to side; late in each loop the rear hand counters (a sparring partner
        # playing the same pose half a loop later slips it).
        lean = 12 * reach
        counter = -70 - 20 * min(1.0, reach)
        return length, [
            pos("Body", length, [body, down]),
            rot("Body", length, [[0, 0, lean], [0, 0, -lean]]),
            rot("Body/ArmL", length, [[-130, 0, 25], [-120, 0, 20]]),
            rot("Body/ArmR", length, [[-130, 0, -25], [-122, 0, -21], [-128, 0, -24], [counter, 0, -5]]),
            rot("Body/LegL", length, [[-8, 0, -5], [-8, 0, -5]]),
            rot("Body/LegR", length, [[8, 0, 5], [8, 0, 5]]),
        ]
    if style == "combo":
        jab = -90 * min(1.0, reach)
        return length, [
            pos("Body", length, [body, body, body, body]),
            rot("Body", length, [[0, 15, 0], [0, 0, 0], [0, -15, 0], [0, 0, 0]]),
            rot("Body/ArmL", length, [[jab, 0, 0], [-60, 0, 10], [-60, 0, 10], [-60, 0, 10]]),
            rot("Body/ArmR", length, [[-60, 0, -10], [-60, 0, -10], [jab, 0, 0], [-60, 0, -10]]),
            rot("Body/LegL", length, [[-12, 0, 0]] * 4),
            rot("Body/LegR", length, [[12, 0, 0]] * 4),
        ]
    # duck
    return length, [
        pos("Body", length, [body, [0, 1.0 - 0.3 * reach, 0]]),
        rot("Body", length, [[0, 0, 0], [20 * reach, 0, 0]]),
        rot("Body/ArmL", length, [[-120, 0, 20], [-140, 0, 25]]),
        rot("Body/ArmR", length, [[-120, 0, -20], [-140, 0, -25]]),
        rot("Body/LegL", length, [[0, 0, 0], [-40 * reach, 0, 0]]),
        rot("Body/LegR", length, [[0, 0, 0], [-40 * reach, 0, 0]]),
    ]


def fmt(state):
    return json.dumps(state, separators=(", ", ": "))


def main():
    for index, (pose, style) in enumerate(ROOMS):
        states = [{"name": "Idle", "length": 1, "loop": True}]
        for number in range(1, 11):
            length, curves = pose_curves(style, number)
            states.append({"name": "CharPose_%s_%02d" % (pose, number), "length": length, "loop": True,
                           "curves": curves})
        path = os.path.join(OUT, "cus_r%02d_runtime_animator.json" % (index + 1))
        with open(path, "w") as out:
            out.write('{\n  "defaultState": "Idle",\n  "states": [\n')
            out.write(",\n".join("    " + fmt(s) for s in states))
            out.write("\n  ]\n}\n")


if __name__ == "__main__":
    main()
