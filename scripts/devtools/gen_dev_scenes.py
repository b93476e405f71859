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


def write(name, scene):
    path = os.path.join(ROOT, name + ".json")
    with open(path, "w") as f:
        json.dump(scene, f, indent=2)
        f.write("\n")


def main():
    write("ServiceDemo", service_demo())


if __name__ == "__main__":
    main()
