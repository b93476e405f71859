#!/usr/bin/env python3
"""Writes the gym map templates and the boxing-ring models into assets/templates/.

An authoring tool only (the build does not run it): edit the layouts here and rerun
    python3 scripts/maps/gen_maps.py
Everything is drawn with primitive MeshRenderers; the walking surfaces come from the NavMeshSource
and NavMeshModifierVolume components written beside them.
"""

import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TEMPLATES = os.path.join(ROOT, "assets", "templates")

WALKABLE, NOT_WALKABLE, MOVE_AROUND, PATH_CHALLENGE = 0, 1, 3, 4
AGENT_NORMAL, AGENT_MOVE_RANDOM = 0, 1
# Sources of the challenge path sit on their own layer, so only that surface collects them.
PATH_CHALLENGE_LAYER = 9

# Department plot colours, one per training room (the same in every studio).
PLOT_COLOURS = ["#E05050", "#E89038", "#E0D040", "#50B060", "#4080E0", "#A060D0"]


def node(name, position=None, scale=None, components=None, children=None, active=True, rotation=None, layer=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if layer is not None:
        n["layer"] = layer
    if position is not None:
        n["position"] = [round(v, 3) for v in position]
    if rotation is not None:
        n["rotation"] = rotation
    if scale is not None:
        n["scale"] = [round(v, 3) for v in scale]
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def mesh(colour, kind="Box"):
    return {"type": "MeshRenderer", "fields": {"mesh": kind, "color": colour}}


def slab(name, x0, x1, z0, z1, colour, top=0.0, thick=0.1, walk=None, extra=None, sample=None):
    """A flat box whose top face is at `top`; `walk` adds an upward plane source of that area; `sample`
    marks a point of its top face (in parts of its size) where the screenshot test reads its colour."""
    comps = [mesh(colour)]
    if walk is not None:
        fields = {"shape": 1, "center": [0, 0.5, 0], "size": [1, 1, 1]}
        if walk != -1:
            fields["area"] = walk
        comps.append({"type": "NavMeshSource", "fields": fields})
    comps += extra or []
    children = [node("Sample", [sample[0], 0.5, sample[1]])] if sample else None
    return node(name, [(x0 + x1) / 2, top - thick / 2, (z0 + z1) / 2], [x1 - x0, thick, z1 - z0], comps, children)


def block(name, x0, x1, z0, z1, height, colour, obstacle=True):
    comps = [mesh(colour)]
    if obstacle:
        comps.append({"type": "NavMeshSource", "fields": {"shape": 0, "area": NOT_WALKABLE}})
    return node(name, [(x0 + x1) / 2, height / 2, (z0 + z1) / 2], [x1 - x0, height, z1 - z0], comps)


def marker(name, position):
    return node(name, position)


class Map:
    """Collects the element list while the tree is written, with paths from the template's root."""

    def __init__(self):
        self.elements = []

    def element(self, eid, refs):
        self.elements.append({"id": eid, "component": refs})


def ref(path, component=None):
    r = {"node": path}
    if component:
        r["component"] = component
    return r


def route_module(path, name, side_groups, points_by_group):
    """A route module: groups of modules whose first member lists the nodes (Left, Right or Nut)."""
    elements = []
    children = []
    for group, nut in side_groups:
        holder_name = group[3:] if group.startswith("arr") else group
        holder_path = f"{path}/{name}/{holder_name}"
        nodes = [marker(f"{nut}{i:02d}", p) for i, p in enumerate(points_by_group[group])]
        holder = node(
            holder_name,
            components=[
                {
                    "type": "PrefabModule",
                    "fields": {"lstElement": [{"id": nut, "component": [ref(f"{holder_path}/{n['name']}") for n in nodes]}]},
                }
            ],
            children=nodes,
        )
        children.append(holder)
        elements.append({"id": group, "component": [ref(holder_path, "PrefabModule")]})
    return node(name, components=[{"type": "PrefabModule", "fields": {"lstElement": elements}}], children=children)


# Formation groups 0..3 hold 3, 2, 2 and 2 mobs (nine per round, group = spawn number mod 4).
FORMATION_SLOTS = [3, 2, 2, 2]


def formation_module(path, name, groups, step):
    """The mobs' formation: one path ("arrNut"/"Nut") of four group nodes, each a module whose "group"
    elements are its slots, the first beside the ring and the others stepping away from it."""
    holder_path = f"{path}/{name}/Nut"
    nuts = []
    for g, (gx, gz) in enumerate(groups):
        nut = f"Nut{g:02d}"
        slots = [marker(f"Slot{o}", (0, 0, -round(o * step, 3))) for o in range(FORMATION_SLOTS[g])]
        nuts.append(
            node(
                nut,
                [gx, 0, gz],
                components=[
                    {
                        "type": "PrefabModule",
                        "fields": {"lstElement": [{"id": "group", "component": [ref(f"{holder_path}/{nut}/{n['name']}") for n in slots]}]},
                    }
                ],
                children=slots,
            )
        )
    holder = node(
        "Nut",
        components=[{"type": "PrefabModule", "fields": {"lstElement": [{"id": "Nut", "component": [ref(f"{holder_path}/{n['name']}") for n in nuts]}]}}],
        children=nuts,
    )
    return node(
        name,
        components=[{"type": "PrefabModule", "fields": {"lstElement": [{"id": "arrNut", "component": [ref(holder_path, "PrefabModule")]}]}}],
        children=[holder],
    )


def visual_state(names, properties):
    return {
        "type": "VisualState",
        "fields": {
            "stateNames": names,
            "listValue": [
                {"target": target, "property": prop, "stateValues": [{"jsonValue": v} for v in values]}
                for target, prop, values in properties
            ],
        },
    }


def build_map(layout):
    """layout: a dict of the studio's palette and places (see URBAN below)."""
    m = Map()
    L = layout
    ix0, ix1, iz0, iz1 = L["interior"]
    children = []

    # --- Environment: the default fill light (skybox mode draws no sky), no fog ---
    env = L["env"]
    children.append(
        node(
            "evnSystem",
            components=[
                {
                    "type": "EnvSystem",
                    "fields": {
                        "applyOnEnable": False,
                        "fogInfo": {"enable": False},
                        "lightInfo": {"ambientMode": 0, "ambientLight": env["ambient"], "ambientIntensity": 1},
                        "skyboxInfo": {"matSkybox": env["skybox"]},
                    },
                }
            ],
        )
    )
    m.element("evnSystem", [ref("evnSystem", "EnvSystem")])

    # --- Ground: outside, parking lot, road, interior ---
    ground = []
    ox0, ox1, oz0, oz1 = L["outside"]
    ground.append(slab("Outside", ox0, ox1, oz0, oz1, L["outsideColour"], top=0.0, thick=0.1, walk=-1))
    px0, px1, pz0, pz1 = L["parking"]
    ground.append(slab("ParkingLot", px0, px1, pz0, pz1, L["parkingColour"], top=0.01, thick=0.02, sample=(0.425, 0.35)))
    rx0, rx1, rz0, rz1 = L["road"]
    ground.append(slab("Road", rx0, rx1, rz0, rz1, L["roadColour"], top=0.01, thick=0.02))
    for i, x in enumerate(range(int(rx0) + 2, int(rx1) - 1, 4)):
        ground.append(slab(f"Lane{i:02d}", x, x + 2, (rz0 + rz1) / 2 - 0.1, (rz0 + rz1) / 2 + 0.1, "#E8E8E0", top=0.02, thick=0.01))
    for extra in L.get("decor", []):
        ground.append(slab(*extra, top=0.015, thick=0.02))
    ground.append(slab("Floor", ix0, ix1, iz0, iz1, L["floorColour"], top=0.03, thick=0.03, walk=-1))
    children.append(node("Ground", children=ground))

    # --- Walls, with the door gap at x = 0 ---
    wall, h, t = L["wallColour"], 0.6, 0.3
    d0, d1 = -1.5, 1.5
    walls = [
        block("WallLeft", ix0 - t, ix0, iz0 - t, iz1 + t, h, wall),
        block("WallRight", ix1, ix1 + t, iz0 - t, iz1 + t, h, wall),
        block("WallTop", ix0, ix1, iz1, iz1 + t, h, wall),
        block("WallBottomLeft", ix0, d0, iz0 - t, iz0, h, wall),
        block("WallBottomRight", d1, ix1, iz0 - t, iz0, h, wall),
    ]
    children.append(node("Walls", children=walls))
    children.append(
        node("trans_door_market", [0, 0, iz0], components=None, children=[slab("DoorMat", -1.4, 1.4, -0.6, 0.6, L["doorColour"], top=0.04, thick=0.01)])
    )
    m.element("trans_door_market", [ref("trans_door_market")])

    # --- Department plots and their blocks ---
    blocks = []
    plots = []
    for i, (cx, cz) in enumerate(L["plots"]):
        w, d = L["plotSize"]
        plots.append(slab(f"Plot{i + 1:02d}", cx - w / 2, cx + w / 2, cz - d / 2, cz + d / 2, PLOT_COLOURS[i], top=0.05, thick=0.02, sample=(0.477, -0.477)))
        blocks.append(marker(f"Block{i + 1:02d}", [cx, 0.06, cz]))
    children.append(node("Plots", children=plots))
    children.append(node("Blocks", children=blocks))
    m.element("lst_block_shop_spawn", [ref(f"Blocks/{b['name']}") for b in blocks])

    # --- Reference points ---
    points = [marker("exitDestination", L["exit"]), marker("safeTransLocker", L["safeLocker"])]
    # Every room has a safe point, also on a map with fewer rooms (they then share the last one's).
    for i in range(6):
        k = min(i, len(L["plots"]) - 1)
        cx, cz = L["plots"][k]
        points.append(marker(f"safeTransR{i + 1:02d}", [cx, 0, cz + L["safeOffsetZ"][k]]))
    children.append(node("Points", children=points))
    m.element("exitDestination", [ref("Points/exitDestination")])
    m.element("safeTransLocker", [ref("Points/safeTransLocker")])
    for i in range(6):
        m.element(f"safeTransR{i + 1:02d}", [ref(f"Points/safeTransR{i + 1:02d}")])

    # --- Walk paths ---
    paths = [
        node(
            "ExtraCustomer",
            components=[
                {
                    "type": "PrefabModule",
                    "fields": {
                        "lstElement": [
                            {"id": "MoveIn", "component": [ref("Paths/ExtraCustomer/MoveIn", "PrefabModule")]},
                            {"id": "MoveOut", "component": [ref("Paths/ExtraCustomer/MoveOut", "PrefabModule")]},
                        ]
                    },
                }
            ],
            children=[
                route_module("Paths/ExtraCustomer", "MoveIn", [("arrLeftNut", "Left"), ("arrRightNut", "Right")], L["busIn"]),
                route_module("Paths/ExtraCustomer", "MoveOut", [("arrLeftNut", "Left"), ("arrRightNut", "Right")], L["busOut"]),
            ],
        ),
        node(
            "Boss",
            components=[
                {
                    "type": "PrefabModule",
                    "fields": {
                        "lstElement": [
                            {"id": "MoveIn", "component": [ref("Paths/Boss/MoveIn", "PrefabModule")]},
                            {"id": "MoveOut", "component": [ref("Paths/Boss/MoveOut", "PrefabModule")]},
                            {"id": "positionBoss", "component": [ref("Paths/Boss/positionBoss")]},
                            {"id": "positionMain", "component": [ref("Paths/Boss/positionMain")]},
                        ]
                    },
                }
            ],
            children=[
                route_module("Paths/Boss", "MoveIn", [("arrNut", "Nut")], {"arrNut": L["bossIn"]}),
                route_module("Paths/Boss", "MoveOut", [("arrNut", "Nut")], {"arrNut": L["bossOut"]}),
                marker("positionBoss", L["positionBoss"]),
                marker("positionMain", L["positionMain"]),
            ],
        ),
        node(
            "Mob",
            components=[
                {
                    "type": "PrefabModule",
                    "fields": {"lstElement": [{"id": "PrepareJoinBattle", "component": [ref("Paths/Mob/PrepareJoinBattle", "PrefabModule")]}]},
                }
            ],
            children=[formation_module("Paths/Mob", "PrepareJoinBattle", L["mobGroups"], L["mobSlotStep"])],
        ),
    ]
    children.append(node("Paths", children=paths))
    m.element("ExtraCustomer", [ref("Paths/ExtraCustomer", "PrefabModule")])
    m.element("Boss", [ref("Paths/Boss", "PrefabModule")])
    m.element("Mob", [ref("Paths/Mob", "PrefabModule")])

    # --- The ring battle's layout: the mobs' formation (the same nodes the mobs walk to) and the places ---
    places = ["positionMainCenter", "positionMainVs", "positionBossVs", "positionBossWaitFight"]
    battle_elements = [{"id": "PrepareJoinBattle", "component": [ref("Paths/Mob/PrepareJoinBattle", "PrefabModule")]}]
    battle_elements += [{"id": name, "component": [ref(f"Battle/{name}")]} for name in places]
    children.append(
        node(
            "Battle",
            components=[{"type": "PrefabModule", "fields": {"lstElement": battle_elements}}],
            children=[marker(name, L["battle"][name]) for name in places],
        )
    )
    m.element("Battle", [ref("Battle", "PrefabModule")])

    # --- The ring's place, the dummies and the audience ---
    rx, rz = L["ring"]
    half = L["ringHalf"]
    dummies = [
        node(f"Dummy{i:02d}", [rx + dx, 0.6, rz + dz], [0.35, 0.6, 0.35], [mesh(L["dummyColour"], "Cylinder")])
        for i, (dx, dz) in enumerate([(-half - 0.7, -1.2), (-half - 0.7, 1.2), (half + 0.7, -1.2), (half + 0.7, 1.2)])
    ]
    audience = [
        node(f"Fan{i:02d}", [rx + dx, 0.55, rz + dz], [0.4, 0.55, 0.4], [mesh(c, "Capsule")])
        for i, ((dx, dz), c) in enumerate(
            zip(
                [(-half - 0.8, -1.5), (-half - 0.8, 0), (-half - 0.8, 1.5), (0, -half - 0.8), (-1.5, half + 0.8), (0, half + 0.8), (1.5, half + 0.8), (half + 0.8, 0)],
                ["#D05050", "#5070D0", "#D0B040", "#50A050", "#C060C0", "#E08040", "#40B0B0", "#A0A0A0"],
            )
        )
    ]
    ring = [
        node("modelBoxingRingSpawn", [rx, 0.0, rz], [L.get("ringScale", 1.0), 1.0, L.get("ringScale", 1.0)]),
        block("RingFootprint", rx - half, rx + half, rz - half, rz + half, 1.0, L["floorColour"]),
        node("groupDummy", children=dummies),
        node("groupAudience", children=audience),
    ]
    # The footprint is only an obstacle for the walkers; the model draws the ring.
    ring[1]["components"] = [{"type": "NavMeshSource", "fields": {"shape": 0, "area": NOT_WALKABLE}}]
    children.append(node("Ring", children=ring))
    m.element("modelBoxingRingSpawn", [ref("Ring/modelBoxingRingSpawn")])
    m.element("groupDummy", [ref("Ring/groupDummy")])
    m.element("groupAudience", [ref("Ring/groupAudience")])

    # --- Check-in: counter spots and the entrance decoration ---
    cx0, cx1, cz0, cz1 = L["checkIn"]
    spots = []
    lamps = []
    for i, sx in enumerate(L["counterSpots"]):
        spots.append(node(f"Counter{i:02d}", [sx, 0.05, (cz0 + cz1) / 2], components=[{"type": "PrefabModule"}]))
        lamps.append(node(f"Lamp{i:02d}", [sx, 0.07, cz0 + 0.25], [0.5, 0.02, 0.2], [mesh("#F0E070")], active=(i == 0)))
    states = [str(s) for s in range(len(spots))]
    decor = node(
        "vs_checkin",
        components=[
            visual_state(
                states,
                [({"node": f"CheckIn/vs_checkin/{lamp['name']}"}, "m_IsActive", ["1" if k <= s else "0" for s in range(len(spots))]) for k, lamp in enumerate(lamps)],
            )
        ],
        children=lamps,
    )
    children.append(
        node(
            "CheckIn",
            children=[slab("CheckInFloor", cx0, cx1, cz0, cz1, L["checkInColour"], top=0.05, thick=0.02), node("Spots", children=spots), decor],
        )
    )
    m.element("checkin_counter_spawn", [ref(f"CheckIn/Spots/{s['name']}", "PrefabModule") for s in spots])
    m.element("vs_checkin", [ref("CheckIn/vs_checkin", "VisualState")])

    # --- Locker room ---
    lx0, lx1, lz0, lz1 = L["locker"]
    locker_children = [
        slab("LockerFloor", lx0, lx1, lz0, lz1, L["lockerColour"], top=0.05, thick=0.02),
        node("Markers", children=[marker(f"Row{i:02d}", p) for i, p in enumerate(L["lockerRows"])]),
        node("WaitStands", children=[marker(f"Stand{i:02d}", p) for i, p in enumerate(L["lockerStands"])]),
        node(
            "lockerCounterTxt",
            L["lockerCounter"],
            components=[{"type": "WorldText", "fields": {"text": "0", "color": "#FFFFFF", "fontSize": 0.6, "alignment": 4}}],
        ),
        # Under "Locker": the world taps (the game's and the tutorial's) take a hit whose parent is so named.
        node(
            "Locker",
            children=[
                node(
                    "lockerRoomColliderTriggerUI",
                    [(lx0 + lx1) / 2, 0.5, (lz0 + lz1) / 2],
                    components=[
                        {"type": "BoxCollider", "fields": {"size": [lx1 - lx0, 1, lz1 - lz0], "isTrigger": True}}
                    ],
                )
            ],
        ),
    ]
    children.append(node("LockerRoom", children=locker_children))
    m.element("arrMarkerLockerSpawn", [ref(f"LockerRoom/Markers/Row{i:02d}") for i in range(len(L["lockerRows"]))])
    m.element("lockerWaitStand", [ref(f"LockerRoom/WaitStands/Stand{i:02d}") for i in range(len(L["lockerStands"]))])
    m.element("lockerCounterTxt", [ref("LockerRoom/lockerCounterTxt", "WorldText")])
    m.element("lockerRoomColliderTriggerUI", [ref("LockerRoom/Locker/lockerRoomColliderTriggerUI", "BoxCollider")])

    # --- Parking lot module: the signs, the counter, the tap colliders ---
    signs = []
    for i, (sx, sz) in enumerate(L["signs"]):
        name = f"Sign{i:02d}"
        signs.append(
            node(
                name,
                [sx, 0.0, sz],
                components=[
                    {
                        "type": "PrefabModule",
                        "fields": {
                            "lstElement": [
                                {"id": "vs", "component": [ref(f"parkingLotSpawn/Signs/{name}", "VisualState")]},
                                {"id": "fxParticle", "component": [ref(f"parkingLotSpawn/Signs/{name}/fx", "ParticleControl")]},
                            ]
                        },
                    },
                    visual_state(
                        ["closed", "open"],
                        [
                            ({"node": f"parkingLotSpawn/Signs/{name}/Post", "component": "MeshRenderer"}, "m_Color", ["#C04040", "#40C060"]),
                            ({"node": f"parkingLotSpawn/Signs/{name}/Lamp", "component": "MeshRenderer"}, "m_Color", ["#502020", "#A0FF90"]),
                        ],
                    ),
                ],
                children=[
                    node("Post", [0, 0.25, 0], [0.12, 0.5, 0.12], [mesh("#C04040")]),
                    # The lamp is what the player reads from above: dark red while the place is closed, bright green once open.
                    node("Lamp", [0, 0.52, 0], [0.55, 0.05, 0.3], [mesh("#502020")]),
                    node("fx", [0, 0.6, 0], components=sign_burst(f"parkingLotSpawn/Signs/{name}/fx")),
                ],
            )
        )
    pcx, pcz = (px0 + px1) / 2, (pz0 + pz1) / 2
    parking_children = [
        node("Signs", children=signs),
        node("counter", [px1 - 1.0, 1.2, pz1], components=[{"type": "WorldText", "fields": {"text": "0/0", "color": "#FFFFFF", "fontSize": 0.6, "alignment": 4}}]),
        node("colliderTriggerUI", [pcx, 0.3, pcz], components=[{"type": "BoxCollider", "fields": {"size": [px1 - px0, 0.6, pz1 - pz0], "isTrigger": True}}]),
        node("colliderTriggerUITutorial", [px1 - 1.5, 0.3, pcz], components=[{"type": "BoxCollider", "fields": {"size": [3, 0.6, pz1 - pz0], "isTrigger": True}}]),
        marker("tutorialClickTrans", [px1 - 1.5, 0.0, pcz]),
    ]
    parking_elements = [
        {"id": "arrParkSign", "component": [ref(f"parkingLotSpawn/Signs/{s['name']}", "PrefabModule") for s in signs]},
        {"id": "counter", "component": [ref("parkingLotSpawn/counter", "WorldText")]},
        {"id": "colliderTriggerUI", "component": [ref("parkingLotSpawn/colliderTriggerUI", "BoxCollider")]},
        {"id": "colliderTriggerUITutorial", "component": [ref("parkingLotSpawn/colliderTriggerUITutorial", "BoxCollider")]},
        {"id": "tutorialClickTrans", "component": [ref("parkingLotSpawn/tutorialClickTrans")]},
    ]
    # Child positions above are world positions: the module sits at the origin.
    children.append(node("parkingLotSpawn", components=[{"type": "PrefabModule", "fields": {"lstElement": parking_elements}}], children=parking_children))
    m.element("parkingLotSpawn", [ref("parkingLotSpawn", "PrefabModule")])

    # --- Surfaces: the wandering zone and the challenge path ---
    # A customer starts wandering wherever its last station left it (a room's safe point, the desk, the
    # locker room), and a wandering agent is only placed on its own area: the zone is the whole floor.
    mx0, mx1, mz0, mz1 = L["interior"]
    children.append(
        node(
            "MoveAroundVolume",
            [(mx0 + mx1) / 2, 0.0, (mz0 + mz1) / 2],
            components=[{"type": "NavMeshModifierVolume", "fields": {"size": [mx1 - mx0, 2, mz1 - mz0], "area": MOVE_AROUND, "affectedAgents": [AGENT_MOVE_RANDOM]}}],
        )
    )
    qx0, qx1, qz0, qz1 = L["challenge"]
    children.append(
        node(
            "PathChallenge",
            [(qx0 + qx1) / 2, 0.0, (qz0 + qz1) / 2],
            [qx1 - qx0, 1, qz1 - qz0],
            components=[{"type": "NavMeshSource", "fields": {"shape": 1, "center": [0, 0.03, 0], "size": [1, 1, 1], "area": PATH_CHALLENGE}}],
            layer=PATH_CHALLENGE_LAYER,
        )
    )

    root = node(L["id"], components=[{"type": "PrefabModule", "fields": {"lstElement": m.elements}}], children=children)
    return root


def sign_burst(path):
    """A one-shot green burst over a sign, played when its place opens."""
    return [
        {
            "type": "ParticleSystem",
            "fields": {
                "duration": 0.6,
                "loop": False,
                "playOnAwake": False,
                "startLifetime": 0.6,
                "startSpeed": 1.6,
                "startSize": 0.12,
                "startColor": "#80FF80",
                "maxParticles": 24,
                "rateOverTime": 0,
                "bursts": [{"time": 0, "count": 16}],
                "shapeAngle": 35,
            },
        },
        {"type": "ParticleSystemRenderer"},
        {"type": "ParticleControl", "fields": {"targetParticle": ref(path, "ParticleSystem")}},
    ]


def grid_signs(x0, x1, z_rows, count_per_row):
    """Sign positions in opening order: row by row, each from its east end (nearest the gym's door) west."""
    step = (x1 - x0) / count_per_row
    return [(x1 - step * (i + 0.5), z) for z in z_rows for i in range(count_per_row)]


URBAN = {
    "id": "map_urban_gym",
    "env": {"ambient": "#B8BCC8", "skybox": "sky_city"},
    "interior": (-14, 16, -6, 17.5),
    "outside": (-30, 30, -22, -6),
    "parking": (-22, -2, -15, -9),
    "road": (-30, 30, -21, -16),
    "decor": [("BusStop", 10, 18, -15, -12, "#7A8A6A"), ("Grass", 2, 22, -9, -7.5, "#6E9A50")],
    "floorColour": "#C9C6BC",
    "outsideColour": "#A8A49A",
    "parkingColour": "#46586E",
    "roadColour": "#34343A",
    "wallColour": "#8A6E5A",
    "doorColour": "#D0A040",
    "checkInColour": "#E6E0D0",
    "lockerColour": "#9FB8C8",
    "dummyColour": "#7A4A2A",
    # Rooms are 6 m square; a plot shows a border of its colour around its room.
    "plots": [(-10.2, 13.6), (-2.8, 13.6), (4.6, 13.6), (-10.2, 4.6), (-2.8, 4.6), (4.6, 4.6)],
    "plotSize": (6.6, 6.6),
    "safeOffsetZ": [-4.3, -4.3, -4.3, -3.6, -3.6, -3.6],
    "exit": [26, 0, -7.8],
    "safeLocker": [-6.8, 0, -1.5],
    "ring": (12.2, 9.0),
    # The ring models are 4.6 m wide; this map shows them 1.6 times as wide, so a fighter's jump over the
    # ropes (from 5.23 m off the centre to 3.3 m) lands inside.
    "ringScale": 1.6,
    "ringHalf": 3.68,
    "positionBoss": [13.25, 0.5, 9.0],
    "positionMain": [11.15, 0.5, 9.0],
    "busIn": {
        "arrLeftNut": [(13, 0, -12.5), (7, 0, -8.2), (1, 0, -7.2), (0.3, 0, -4.8)],
        "arrRightNut": [(15, 0, -12.5), (8, 0, -7.6), (2, 0, -6.8), (0.8, 0, -4.6)],
    },
    "busOut": {
        "arrLeftNut": [(-0.3, 0, -4.6), (-0.6, 0, -7.0), (6, 0, -8.4), (13, 0, -13.0)],
        "arrRightNut": [(0.3, 0, -4.6), (0.6, 0, -6.8), (7, 0, -7.8), (15, 0, -13.0)],
    },
    "bossIn": [(-4, 0, -12), (-0.5, 0, -7.5), (0, 0, -4.5), (6.5, 0, 0.6), (8.6, 0, 4.2)],
    "bossOut": [(8.6, 0, 4.2), (6.5, 0, 0.6), (0, 0, -4.5), (-0.5, 0, -7.5), (-4, 0, -12)],
    # The formation in front of the ring, where the boss's route ends.
    "mobGroups": [(10.4, 4.4), (11.6, 4.4), (12.8, 4.4), (14.0, 4.4)],
    "mobSlotStep": 0.75,
    "battle": {
        "positionMainCenter": (12.2, 0.5, 9.0),
        "positionMainVs": (11.2, 0.5, 9.0),
        "positionBossVs": (13.2, 0.5, 9.0),
        "positionBossWaitFight": (15.3, 0.0, 4.4),
    },
    "checkIn": (2, 13.5, -5.7, -2),
    "counterSpots": [3.5, 5.3, 7.1, 8.9, 10.7, 12.5],
    "locker": (-13.8, -7.6, -5.8, 0.8),
    # Lockers face +x and stand 0.3 m apart along +z (18 columns of two tiers per row).
    "lockerRows": [(-9.0, 0.05, -4.3), (-11.6, 0.05, -4.3)],
    "lockerCounter": (-10.3, 2.0, 0.3),
    "lockerStands": [(-7.1, 0, -4.8), (-7.1, 0, -4.0), (-7.1, 0, -3.2), (-7.1, 0, -2.4)],
    "signs": grid_signs(-22, -2, [-9.4, -14.6], 12),
    "challenge": (7.8, 16.0, 4.6, 13.4),
}

BEACH = dict(URBAN)
BEACH.update(
    {
        "id": "map_beach_arena",
        "env": {"ambient": "#D8D0B8", "skybox": "sky_beach"},
        "decor": [("Pier", 10, 18, -15, -12, "#9A7A50"), ("Dunes", 2, 22, -9, -7.5, "#D8C070")],
        "floorColour": "#C8A878",
        "outsideColour": "#E4D6A4",
        "parkingColour": "#5A6A7A",
        "roadColour": "#2E7FB0",
        "wallColour": "#F0EEE6",
        "doorColour": "#40A0C0",
        "checkInColour": "#F4E8C8",
        "lockerColour": "#A8D8D0",
        "dummyColour": "#305070",
    }
)

TEST = {
    "id": "map_test_studio",
    "env": {"ambient": "#C0C0C0", "skybox": ""},
    "interior": (-8, 12, -4, 9),
    "outside": (-10, 14, -10, -4),
    "parking": (-9, -1, -8, -5),
    "road": (-10, 14, -10, -8.5),
    "decor": [],
    "floorColour": "#C9C6BC",
    "outsideColour": "#A8A49A",
    "parkingColour": "#46586E",
    "roadColour": "#34343A",
    "wallColour": "#8A6E5A",
    "doorColour": "#D0A040",
    "checkInColour": "#E6E0D0",
    "lockerColour": "#9FB8C8",
    "dummyColour": "#7A4A2A",
    "plots": [(-4.2, 5.2), (2.8, 5.2)],
    "plotSize": (6.6, 6.6),
    "safeOffsetZ": [-3.8, -3.8],
    "exit": [8, 0, -5],
    "safeLocker": [-1.5, 0, -1],
    "ring": (9, 5.2),
    "ringHalf": 1.3,
    "positionBoss": [9.6, 0.5, 5.2],
    "positionMain": [8.4, 0.5, 5.2],
    "busIn": {"arrLeftNut": [(6, 0, -7), (0.2, 0, -5), (0.2, 0, -3)], "arrRightNut": [(7, 0, -7), (0.6, 0, -5), (0.6, 0, -3)]},
    "busOut": {"arrLeftNut": [(-0.2, 0, -3), (-0.2, 0, -5), (6, 0, -7.5)], "arrRightNut": [(0.2, 0, -3), (0.4, 0, -5.2), (7, 0, -7.5)]},
    "bossIn": [(-3, 0, -7), (0, 0, -3), (7.4, 0, 3.4)],
    "bossOut": [(7.4, 0, 3.4), (0, 0, -3), (-3, 0, -7)],
    "mobGroups": [(7.6, 2.2), (8.5, 2.2), (9.4, 2.2), (10.3, 2.2)],
    "mobSlotStep": 0.55,
    "battle": {
        "positionMainCenter": (9.0, 0.5, 5.2),
        "positionMainVs": (8.4, 0.5, 5.2),
        "positionBossVs": (9.6, 0.5, 5.2),
        "positionBossWaitFight": (11.0, 0.0, 2.4),
    },
    "checkIn": (1, 7, -3.8, -2),
    "counterSpots": [3.0],
    "locker": (-7.8, -2, -3.8, 1.5),
    "lockerRows": [(-7.5, 0.05, -3.6)],
    "lockerCounter": (-3.6, 1.6, -1.0),
    "lockerStands": [(-1.8, 0, -3.4), (-1.8, 0, -2.6)],
    "signs": grid_signs(-9, -1, [-5.4], 4),
    "challenge": (7.2, 11.5, 2, 8.5),
}


def ring_model(index):
    """Ring 1 is the first gym's bare ring; each later model adds to it."""
    canvas = ["#20A0A0", "#2A70C8", "#C83A3A", "#303030", "#E0B020"][index - 1]
    apron = ["#505050", "#1E3F78", "#6E1E1E", "#B01818", "#202020"][index - 1]
    post = ["#D0D0D0", "#E0E0E0", "#F0F0F0", "#E8E8E8", "#F0C040"][index - 1]
    rope = ["#E0E0E0", "#F04040", "#F0F0F0", "#F0D040", "#F0F0F0"][index - 1]
    half = 2.3
    height = 0.5
    parts = [
        node("Apron", [0, height / 2, 0], [2 * half, height, 2 * half], [mesh(apron)]),
        node("Canvas", [0, height + 0.01, 0], [2 * half - 0.3, 0.02, 2 * half - 0.3], [mesh(canvas)], [node("Sample", [-0.3, 0.5, -0.35])]),
    ]
    corners = [(-1, -1), (-1, 1), (1, -1), (1, 1)]
    c = half - 0.2
    for i, (sx, sz) in enumerate(corners):
        parts.append(node(f"Post{i}", [sx * c, height + 0.6, sz * c], [0.12, 0.6, 0.12], [mesh(post, "Cylinder")]))
    ropes = 1 + min(index, 3)
    for level in range(ropes):
        y = height + 0.35 + level * 0.25
        parts.append(node(f"RopeN{level}", [0, y, c], [2 * c, 0.04, 0.04], [mesh(rope)]))
        parts.append(node(f"RopeS{level}", [0, y, -c], [2 * c, 0.04, 0.04], [mesh(rope)]))
        parts.append(node(f"RopeE{level}", [c, y, 0], [0.04, 0.04, 2 * c], [mesh(rope)]))
        parts.append(node(f"RopeW{level}", [-c, y, 0], [0.04, 0.04, 2 * c], [mesh(rope)]))
    if index >= 2:
        parts.append(node("Steps", [0, height / 2, -half - 0.3], [1.2, height * 0.6, 0.6], [mesh(apron)]))
    if index >= 3:
        parts.append(node("Banner", [0, 1.6, half + 0.5], [3.0, 0.8, 0.08], [mesh(canvas)]))
    if index >= 4:
        for i, (sx, sz) in enumerate(corners):
            parts.append(node(f"Light{i}", [sx * (half + 0.6), 2.2, sz * (half + 0.6)], [0.3, 0.3, 0.3], [mesh("#FFF4C0", "Sphere")]))
    if index >= 5:
        parts.append(node("Belt", [0, height + 0.03, 0], [1.2, 0.02, 0.5], [mesh("#F8D848")]))
    # The ring's floor joins the challenge path's surface, so the fighters stand and walk on it.
    parts.append(
        node(
            "BattleFloor",
            [0, height / 2, 0],
            [2 * half - 0.3, height + 0.02, 2 * half - 0.3],
            components=[{"type": "NavMeshSource", "fields": {"shape": 0, "area": PATH_CHALLENGE}}],
            layer=PATH_CHALLENGE_LAYER,
        )
    )
    # The tap rule finds the ring by a collider under a node named "modelBoxing".
    parts.append(
        node(
            "modelBoxing",
            [0, 0.6, 0],
            children=[
                node("collider", components=[{"type": "BoxCollider", "fields": {"size": [2 * half, 1.2, 2 * half]}}])
            ],
        )
    )
    return node(f"vexa_boxing_ring_{index:02d}", children=parts)


def write(name, tree):
    path = os.path.join(TEMPLATES, name + ".json")
    with open(path, "w", encoding="utf-8") as out:
        json.dump(tree, out, indent=1)
        out.write("\n")


def main():
    os.makedirs(TEMPLATES, exist_ok=True)
    for layout in (URBAN, BEACH, TEST):
        write(layout["id"], build_map(layout))
    for i in range(1, 6):
        write(f"vexa_boxing_ring_{i:02d}", ring_model(i))


if __name__ == "__main__":
    main()
