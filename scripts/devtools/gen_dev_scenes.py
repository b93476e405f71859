#!/usr/bin/env python3
"""Writes the developer scenes: the service demo (assets/scenes/ServiceDemo.json) and one test scene per
group of developer probes (assets/scenes/Dev*.json). Edit this script and rerun it rather than the JSON:

    python3 scripts/devtools/gen_dev_scenes.py
"""
import copy
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "scenes")

PANEL = "#2E3B55"
BUTTON = "#3C5A8A"
WHITE = "#FFFFFF"
GOLD = "#F2B705"


def rect(amin=(0.5, 0.5), amax=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(amin), "anchorMax": list(amax or amin), "pivot": list(pivot),
        "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def text(value, size=24, color=WHITE, align=4, bold=False):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": color, "alignment": align,
                                       "fontStyle": 1 if bold else 0, "raycastTarget": False}}


def label(name, value, pos, size, font=24, color=WHITE, align=4, bold=False):
    return {"name": name, "components": [rect(pos=pos, size=size), text(value, font, color, align, bold)]}


def button(name, caption, pos, size=(390, 52)):
    return {"name": name, "components": [rect(pos=pos, size=size),
                                         {"type": "Image", "fields": {"color": BUTTON, "raycastTarget": True}},
                                         {"type": "Button"}],
            "children": [{"name": "Label", "components": [rect((0, 0), (1, 1), size=(0, 0)),
                                                          text(caption, 20)]}]}


def canvas(name, children, order=0):
    return {"name": name, "components": [
        rect((0, 0), (1, 1), size=(0, 0)),
        {"type": "Canvas", "fields": {"referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5,
                                      "sortingOrder": order}},
        {"type": "GraphicRaycaster"}], "children": children}


def camera(position=(0, 8, -8), rotation=(45, 0, 0)):
    return {"name": "Camera", "tag": "MainCamera", "position": list(position), "rotation": list(rotation),
            "components": [{"type": "Camera"}]}


def service_nodes():
    """The service components of the service scene, not persistent: the demo runs on its own."""
    with open(os.path.join(ROOT, "Service.json")) as f:
        service = json.load(f)
    services = copy.deepcopy(next(n for n in service["nodes"] if n["name"] == "Services"))
    services.pop("persistent", None)
    keep = {"DiscordLogger", "AnalyticSystem", "FirebaseSystem", "Zeqo_AppsFlyer", "EasyLocalNotification",
            "VibrationController", "AdSystem", "MaxAppLovinController", "AdPlaceholderView",
            "AdMediationDebuggerView"}
    services["children"] = [c for c in services["children"] if c["name"] in keep]
    services["children"].append({"name": "DemoServiceStart", "components": [{"type": "DemoServiceStart"}]})
    return services


DEMO_BUTTONS = [
    "RewardAdsShow", "InterstitialAdsShow", "AnalyticSystemLogFirebaseUnity", "AnalyticSystemLogAppsflyer",
    "DiscordLogDev", "ShowNotification", "EnableVibrationControl", "DisableVibrationControl",
    "VibrationTypeFailure", "VibrationTypeSelection", "VibrationTypeSuccess", "VibrationTypeWarning",
    "VibrationTypeHeavyImpact", "VibrationTypeLightImpact", "VibrationTypeMediumImpact",
    "VibrationTypeRigidImpact", "VibrationTypeSoftImpact",
]


def service_demo():
    buttons = []
    for i, name in enumerate(DEMO_BUTTONS):
        column, row = i % 3, i // 3
        buttons.append(button(name, name, pos=(-410 + column * 410, 190 - row * 62)))
    ui = canvas("UI", [
        {"name": "Background", "components": [rect((0, 0), (1, 1), size=(0, 0)),
                                              {"type": "Image", "fields": {"color": PANEL, "raycastTarget": False}}]},
        label("Title", "Service demo", pos=(0, 310), size=(1200, 56), font=36, bold=True),
        {"name": "Buttons", "components": [rect((0.5, 0.5), size=(1280, 720))], "children": buttons},
        label("AdsCaption", "Ads", pos=(-410, -230), size=(390, 36), font=20, color=GOLD),
        label("AdsResult", "", pos=(-410, -270), size=(390, 44), font=24),
        label("AnalyticsCaption", "Analytics", pos=(205, -230), size=(800, 36), font=20, color=GOLD),
        label("AnalyticsResult", "", pos=(205, -270), size=(800, 44), font=24),
    ])
    ui["components"].append({"type": "DemoSDKControl", "fields": {
        "adsResultTxt": {"node": "AdsResult", "component": "Text"},
        "analyticSystemResultTxt": {"node": "AnalyticsResult", "component": "Text"},
        "buttons": {"node": "Buttons"}}})
    # The service components keep their own root alive across loads, so they are a root of their own.
    return {"name": "ServiceDemo", "nodes": [service_nodes(), camera(), ui]}


def comp(kind, **fields):
    c = {"type": kind}
    if fields:
        c["fields"] = fields
    return c


def ref(path, component=None):
    r = {"node": path}
    if component:
        r["component"] = component
    return r


def mesh(kind="Box", color="#9AA7BD"):
    return comp("MeshRenderer", mesh=kind, color=color)


def node(name, components=(), children=(), position=None, **extra):
    n = {"name": name, "components": list(components)}
    if position is not None:
        n["position"] = list(position)
    if children:
        n["children"] = list(children)
    n.update(extra)
    return n


def dev_panel():
    """F1 opens the options panel (editor tools included) with the tools on; the frame-time label."""
    return node("Dev", [rect((0, 0), (1, 1), size=(0, 0)),
                        comp("Canvas", overrideSorting=True, sortingOrder=900),
                        comp("GraphicRaycaster"), comp("DebugPanelControl")],
                [node("FPS", [comp("Quenfold.FPSDisplay")])])


def floor():
    return node("Floor", [mesh("Plane", "#3A4A5E")], scale=[2, 1, 2])


def test_scene(name, root):
    return {"name": name, "nodes": [camera((0, 10, -10), (45, 0, 0)), dev_panel(), root]}


def scheduler_and_pools():
    # The pools keep their own root alive across loads, so they are a root of their own.
    pools = node("Pools", [comp("EasyPool", prebuiltPools=[{"poolId": "Cube", "template": "Cube",
                                                             "autoActive": True}])])
    root = node("Probes", children=[
        floor(),
        node("AsyncTest", [comp("AsyncTest")]),
        node("EasyPoolTest", [comp("EasyPoolTest")], position=(-3, 0, -4)),
        node("TestMission", [comp("TestMission")]),
        node("Flock1", [comp("Flock"), mesh("Box", "#5BC0DE")], position=(2, 0.5, 0), rotation=[0, 30, 0]),
        node("Flock2", [comp("Flock"), mesh("Box", "#5CB85C")], position=(4, 0.5, 0), rotation=[0, 90, 0]),
    ])
    keep = node("ReviewGameFast", [comp("ReviewGameFast")])
    scene = test_scene("DevSchedulerPools", root)
    scene["nodes"] += [pools, keep]
    return scene


def agent(name, position, extra, color):
    return node(name, [mesh("Capsule", color), comp("NavMeshAgent", speed=3.0, radius=0.3, height=1.3)] + extra,
                position=position, scale=[0.5, 0.5, 0.5])


def navigation():
    surfaces = [node(n, [comp("NavMeshSurface", collectObjects=1)],
                     [node("Ground", [comp("NavMeshSource", shape=1, size=[16, 0, 16])])])
                for n in ("NavMesh", "NavMeshMoveAround", "NavMeshPathChallenge")]
    root = node("Probes", children=[
        floor(),
        node("Map", [comp("TestMap", navMesh=ref("Map/NavMesh", "NavMeshSurface"),
                          navMeshMoveAround=ref("Map/NavMeshMoveAround", "NavMeshSurface"),
                          navMeshPathChallenge=ref("Map/NavMeshPathChallenge", "NavMeshSurface"))],
             surfaces),
        node("Target", [mesh("Sphere", "#E5484D")], position=(4, 0.3, 4), scale=[0.4, 0.4, 0.4]),
        agent("Walker", (-4, 0, -4), [
            comp("NavMeshAgentMoveSimple", agent=ref("Walker", "NavMeshAgent")),
            comp("DravikTest", agentMove=ref("Walker", "NavMeshAgentMoveSimple"), targetMove=ref("Target"))],
            "#F2B705"),
        agent("Dummy", (-4, 0, 0), [comp("DummyTestMove", agent=ref("Dummy", "NavMeshAgent"),
                                         targetMove=ref("Target"))], "#5BC0DE"),
        agent("Mob", (-4, 0, 4), [comp("TestMobControl", agent=ref("Mob", "NavMeshAgent"))], "#9B59B6"),
        node("LookAt", [mesh("Box", "#4CD964"), comp("TestLookAt", target=ref("Target"))], position=(0, 0.5, -3),
             rotation=[10, 0, 0]),
        node("Circle", [comp("TestCircle", target=ref("Orbiter"), angleInput=45)], position=(3, 0.3, -3)),
        node("Orbiter", [mesh("Sphere", "#FFFFFF")], scale=[0.3, 0.3, 0.3]),
    ])
    return test_scene("DevNavigation", root)


def fighter(name, position, color, extra=(), animated=True):
    components = [mesh("Capsule", color)]
    if animated:
        components.append(comp("Animator", runtimeAnimatorController={"asset": "dev_fighter",
                                                                      "kind": "AnimatorController"}))
    return node(name, components + list(extra), position=position, scale=[0.5, 0.5, 0.5])


def animation():
    rings = [node("Ring%02d" % i, [mesh("Box", "#F0AD4E")], active=(i == 1), scale=[3, 0.2, 3])
             for i in range(1, 11)]
    root = node("Probes", children=[
        floor(),
        fighter("Jumper", (-4, 0, 0), "#F2B705", [
            comp("AnimEvents"),
            comp("ParabolicTrajectory", timeOfFlight=1.0, customHeight=1.5, startPosition=[-4, 0, 0],
                 endPosition=[-1, 0, 0]),
            comp("TestJump", animator=ref("Jumper", "Animator"), animEvents=ref("Jumper", "AnimEvents"),
                 parabolicTrajectory=ref("Jumper", "ParabolicTrajectory"), timeFlight1=0.8, timeFlight2=1.0,
                 timeFlight3=1.3, timeFlight4=1.3, timeFlight5=0.7, timeFlight6=0.9)]),
        node("Arc", [mesh("Sphere", "#E5484D"), comp("ParabolicTrajectory1", startPos=[-4, 0.3, 4],
                                                     endPos=[2, 0.3, 4])], scale=[0.3, 0.3, 0.3]),
        fighter("Boxer", (0, 0, 0), "#5BC0DE", [comp("TestControlAnimation", player=ref("Boxer", "Animator")),
                                                 comp("TestScriptAnimatorTrigger",
                                                      animatorTest=ref("Boxer", "Animator"))]),
        fighter("Switcher", (2, 0, 0), "#4CD964", [comp("TestPlayAndSwitchAnim", animator=ref("Switcher", "Animator"),
                                                        iDTest="Victory1")]),
        fighter("Character", (4, 0, 0), "#9B59B6", [comp("TestMergeCharacter",
            animatorCharacter=ref("Character", "Animator"),
            defaultAnimatorController={"asset": "dev_fighter", "kind": "AnimatorController"},
            animatorR01={"asset": "cus_r01_runtime_animator", "kind": "AnimatorController"},
            animatorR02={"asset": "cus_r02_runtime_animator", "kind": "AnimatorController"},
            animatorR03={"asset": "cus_r03_runtime_animator", "kind": "AnimatorController"},
            animatorR04={"asset": "cus_r04_runtime_animator", "kind": "AnimatorController"})]),
        node("Footage", [comp("Footage2", animatorControlBoxingRing=ref("Footage/RingAnimator", "Animator"),
                              arrBoxingRing=[ref("Footage/Rings/" + r["name"]) for r in rings],
                              playerAnimator=ref("Footage/Player", "Animator"),
                              enemyAnimator=ref("Footage/Enemy", "Animator"))],
             [node("RingAnimator", [dict(comp("Animator", runtimeAnimatorController={
                 "asset": "dev_fighter", "kind": "AnimatorController"}), enabled=False)]),
              node("Rings", children=rings, position=(0, 0, -4)),
              fighter("Player", (-1, 0, -4), "#F2B705"), fighter("Enemy", (1, 0, -4), "#E5484D")]),
        node("UpgradePanel", [comp("ViewUpgradeCustom", viewAnimator=ref("Boxer", "Animator"),
                                   contentAnimator=ref("Switcher", "Animator"))]),
    ])
    return test_scene("DevAnimation", root)


def ui_and_layout():
    ui = canvas("UI", [
        {"name": "Background", "components": [rect((0, 0), (1, 1), size=(0, 0)),
                                              {"type": "Image", "fields": {"color": PANEL, "raycastTarget": False}}]},
        label("Title", "UI and layout probes", pos=(0, 310), size=(1200, 56), font=36, bold=True),
        label("Counter", "0", pos=(0, 200), size=(600, 80), font=56, color=GOLD),
        {"name": "Icons", "components": [rect(size=(600, 120), pos=(0, 40)),
                                         comp("HorizontalLayoutGroup"), comp("LayoutElement")],
         "children": [{"name": "Icon%d" % i, "components": [rect(size=(100, 100)),
                                                            comp("Image", color=WHITE, sprite="icon_shop")]}
                      for i in range(3)]},
        button("Burst", "Burst", pos=(0, -120), size=(300, 60)),
        {"name": "Sparks", "components": [rect(size=(10, 10), pos=(0, -200)),
                                          comp("ParticleSystem", playOnAwake=False, loop=False, duration=1,
                                               bursts=[{"time": 0, "count": 20}], startLifetime=1,
                                               startSpeed=2, startSize=0.1),
                                          comp("ParticleSystemRenderer")]},
        {"name": "Module", "components": [rect(size=(10, 10)), comp("PrefabModule", lstElement=[
            {"id": "counterTxt", "component": [ref("Counter", "Text")]},
            {"id": "burstBtn", "component": [ref("Burst", "Button")]}]), comp("CollectTypePrefabModule")]},
    ])
    ui["components"] += [
        comp("TestNumberCounter", text=ref("Counter", "Text"), add=1000),
        comp("TestOptimizeUI"),
        comp("ChangeRef", spriteCompare="icon_shop", spriteReplace="icon_settings"),
        comp("ParseToJson", stringCollector={"asset": "dev_strings", "kind": "variable"}),
        comp("TestHoldButton", button=ref("Burst", "Button"), particle=ref("Sparks", "ParticleSystem")),
    ]
    layers = node("Layers", [comp("TestLoopChangeProperty")], [
        node("Map", layer=8), node("Character", layer=9), node("Dept", layer=10),
        node("Default", layer=0), node("Other", layer=5, children=[node("Nested", layer=10)])])
    return {"name": "DevUi", "nodes": [camera(), dev_panel(), ui, layers]}


def effects():
    root = node("Probes", children=[
        floor(),
        node("Emoji", [mesh("Sphere", "#F2B705"), comp("TestEmoji")], position=(0, 1, 0)),
        node("Capture", [comp("CameraCapture", camera=ref("CaptureCamera", "Camera"))]),
        node("CaptureCamera", [comp("Camera", backgroundColor=[0.1, 0.2, 0.3, 1])], position=(0, 6, -6),
             rotation=[45, 0, 0]),
        node("Environment", [comp("EnviromentsSpriteRenderer")], [
            node("Rock%d" % i, [mesh("Box", "#7F8C8D")], position=(-4 + 2 * i, 0.5, 3)) for i in range(4)]),
        node("Smoke", [comp("ParticleSystem", startSize=0.3, startSpeed=1.5, startLifetime=2, rateOverTime=8),
                       comp("ParticleSystemRenderer")], position=(3, 0, 0)),
    ])
    return test_scene("DevEffects", root)


DEV_SCENES = [scheduler_and_pools, navigation, animation, ui_and_layout, effects]


def write(name, scene):
    path = os.path.join(ROOT, name + ".json")
    with open(path, "w") as f:
        json.dump(scene, f, indent=2)
        f.write("\n")


def main():
    write("ServiceDemo", service_demo())
    for make in DEV_SCENES:
        scene = make()
        write(scene["name"], scene)


if __name__ == "__main__":
    main()
