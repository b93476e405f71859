#!/usr/bin/env python3
"""Writes the developer tools' node of the game scene (the last root of assets/scenes/Game.json).

    python3 scripts/devtools/gen_dev_nodes.py

The node is replaced in place when it is there, so rerunning the script keeps the scene's other roots.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "scenes")


def rect(amin, amax=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(amin), "anchorMax": list(amax or amin), "pivot": list(pivot),
        "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def dev_tools_node():
    return {
        "name": "DevTools",
        "components": [
            rect((0, 0), (1, 1), size=(0, 0)),
            {"type": "Canvas", "fields": {"overrideSorting": True, "sortingOrder": 900,
                                          "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}},
            {"type": "GraphicRaycaster"},
            {"type": "DebugPanelControl", "fields": {"triggerButton": {"node": "Trigger", "component": "Button"}}},
        ],
        "children": [
            {"name": "SRDebugExtend",
             "components": [{"type": "SRDebugExtend", "fields": {
                 "multiTapButton": {"node": "SRDebugExtend/HiddenCorner", "component": "MultiTapButton"}}}],
             "children": [
                 # Invisible, in the lower left corner under the gym's buttons.
                 {"name": "HiddenCorner", "components": [
                     rect((0, 0), pos=(0, 0), size=(90, 90), pivot=(0, 0)),
                     {"type": "Image", "fields": {"color": "#00000000", "raycastTarget": True}},
                     {"type": "Button"},
                     {"type": "MultiTapButton"}]}]},
            {"name": "Trigger", "active": False, "components": [
                rect((0, 0), pos=(8, 8), size=(96, 40), pivot=(0, 0)),
                {"type": "Image", "fields": {"color": "#1F2A40CC", "raycastTarget": True}},
                {"type": "Button"}],
             "children": [{"name": "Label", "components": [
                 rect((0, 0), (1, 1), size=(0, 0)),
                 {"type": "Text", "fields": {"text": "DEV", "fontSize": 22, "color": "#FFFFFF", "alignment": 4,
                                             "fontStyle": 1, "raycastTarget": False}}]}]},
            {"name": "FPS", "components": [{"type": "Quenfold.FPSDisplay"}]},
        ],
    }


def indent(text, spaces):
    pad = " " * spaces
    return "\n".join(pad + line for line in text.splitlines())


def main():
    path = os.path.join(ROOT, "Game.json")
    with open(path) as f:
        text = f.read()
    scene = json.loads(text)
    block = indent(json.dumps(dev_tools_node(), indent=2), 4)
    names = [n["name"] for n in scene["nodes"]]
    if "DevTools" in names:
        start = text.index('    {\n      "name": "DevTools"')
        end = text.rindex("\n  ]\n}")
        text = text[:start] + block.lstrip("\n") + text[end:]
        # The node was last, so the text before it keeps its comma.
    else:
        end = text.rindex("\n  ]\n}")
        text = text[:end] + ",\n" + block + text[end:]
    json.loads(text)
    with open(path, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
