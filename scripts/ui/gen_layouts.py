#!/usr/bin/env python3
"""Writes the screen layouts (assets/templates/view_*.json and their row and tile modules).

The layouts are plain node trees in the template format of docs/assets.md; this script only keeps
their many rectangles consistent. Edit it and rerun it rather than the JSON:

    python3 scripts/ui/gen_layouts.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "templates")

PANEL = "#2E3B55"
PANEL_DARK = "#1F2A40"
BAR = "#152033E6"
GOLD = "#F2B705"
GREEN = "#4CD964"
RED = "#E5484D"
WHITE = "#FFFFFF"
MUTED = "#9AA7BD"
TILE_COLOURS = ["#D9534F", "#F0AD4E", "#5BC0DE", "#5CB85C", "#9B59B6", "#E67E22"]


def rect(amin=(0.5, 0.5), amax=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    amax = amax or amin
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
        "anchoredPosition": list(pos), "sizeDelta": list(size)}}


STRETCH = dict(amin=(0, 0), amax=(1, 1), size=(0, 0))
# The show and hide clips fade the layout's root through this group.
CANVAS_GROUP = {"type": "CanvasGroup"}


def image(color, sprite=None, raycast=True):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    return {"type": "Image", "fields": fields}


def text(value, size=28, color=WHITE, align=4, bold=False):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": color, "alignment": align,
                                       "fontStyle": 1 if bold else 0, "raycastTarget": False}}


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def ref(path, component=None):
    r = {"node": path}
    if component:
        r["component"] = component
    return r


def element(eid, *refs):
    return {"id": eid, "component": list(refs)}


def animator(controller):
    return {"type": "Animator", "fields": {"runtimeAnimatorController": {"asset": controller,
                                                                          "kind": "AnimatorController"}}}


def visual_state(names, props):
    return {"type": "VisualState", "fields": {"stateNames": names, "listValue": [
        {"target": target, "property": prop, "stateValues": [{"jsonValue": v} for v in values]}
        for target, prop, values in props]}}


def label(name, value, pos, size, font=28, color=WHITE, align=4, amin=(0.5, 0.5), amax=None, bold=False,
          pivot=None):
    """A text; one anchored to a point takes that point as its pivot unless told otherwise."""
    if pivot is None:
        pivot = amin if amax is None or amax == amin else (0.5, 0.5)
    return node(name, [rect(amin, amax, pos, size, pivot), text(value, font, color, align, bold)])


def icon_button(name, sprite, caption, amin, pos, colour, extra=(), children=()):
    """A round-cornered square button with an icon and a caption under it."""
    return node(name, [rect(amin, amin, pos, (104, 104)), image(colour), {"type": "Button"},
                       animator("button_looks")] + list(extra),
                [node("Icon", [rect(size=(72, 72)), image(WHITE, sprite, False)]),
                 label("Caption", caption, (0, -70), (180, 30), 22)] + list(children))


def top_bar(prefix=""):
    """The money, income per minute and diamond counters along the top edge."""
    return node("TopBar", [rect((0, 1), (1, 1), (0, 0), (0, 96), (0.5, 1)), image(BAR)], [
        node("MoneyIcon", [rect((0, 0.5), (0, 0.5), (52, 0), (64, 64)), image(WHITE, "icon_money", False)],
             [node("receiveMoneyVfx", [rect(size=(64, 64)), {"type": "ParticleSystem", "fields": {
                 "playOnAwake": False, "loop": False, "duration": 0.5, "rateOverTime": 0,
                 "bursts": [{"time": 0, "count": 12}], "startLifetime": 0.5, "startSize": 0.2,
                 "startColor": GOLD}}, {"type": "ParticleSystemRenderer"}])] if not prefix else None),
        label("moneyTxt", "0", (100, 14), (300, 48), 38, WHITE, 3, (0, 0.5), bold=True),
        label("moneyPerMinTxt", "+0/min", (100, -26), (300, 30), 24, GREEN, 3, (0, 0.5)),
        node("DiamondIcon", [rect((1, 0.5), (1, 0.5), (-330, 0), (56, 56)), image(WHITE, "icon_diamond", False)],
             [node("receiveDiamondVfx", [rect(size=(56, 56)), {"type": "ParticleSystem", "fields": {
                 "playOnAwake": False, "loop": False, "duration": 0.5, "rateOverTime": 0,
                 "bursts": [{"time": 0, "count": 8}], "startLifetime": 0.5, "startSize": 0.2,
                 "startColor": "#5BC0DE"}}, {"type": "ParticleSystemRenderer"}])] if not prefix else None),
        label("diamondTxt", "0", (-290, 0), (200, 48), 38, WHITE, 3, (1, 0.5), bold=True, pivot=(0, 0.5)),
    ] + ([node("diamondBtn", [rect((1, 0.5), (1, 0.5), (-50, 0), (60, 60)), image(GREEN), {"type": "Button"}],
               [label("Plus", "+", (0, 2), (60, 60), 44, WHITE, 4, bold=True)])] if not prefix else []))


def module(name, elements, components, children, optimizer=None):
    comps = [{"type": "PrefabModule", "fields": {"lstElement": elements}}] + components
    if optimizer is not None:
        comps.append({"type": "OptimizeLayoutUI", "fields": optimizer})
    return node(name, comps, children)


def dim(colour="#000000A0"):
    """The darkened screen behind a popup."""
    return node("Dim", [rect(**STRETCH), image(colour)])


def screen_view_elements():
    """The elements every screen-view layout lists first: its layout optimiser, animator and clip events."""
    return [
        element("optimizeLayoutUI", ref("", "OptimizeLayoutUI")),
        element("animator", ref("", "Animator")),
        element("animEvent", ref("", "AnimEvents")),
    ]


def popup(module_id, elements, children):
    """A popup layout stretched over the screen, shown and hidden by the screen view's clips."""
    return module(module_id, elements,
                  [rect(**STRETCH), CANVAS_GROUP, animator("screen_view"), {"type": "AnimEvents"}], children, {})


def view_main():
    vfx_m = ref("TopBar/MoneyIcon/receiveMoneyVfx", "ParticleSystem")
    vfx_d = ref("TopBar/DiamondIcon/receiveDiamondVfx", "ParticleSystem")
    notice = node("iconMissionNotifyWAnim", [rect((1, 1), (1, 1), (-8, -8), (34, 34)), image(RED, raycast=False),
                                             {"type": "LegacyAnimation", "fields": {"clips": [
                                                 {"name": "notice_blink", "length": 0.6, "loop": True, "events": [
                                                     {"time": 0.6, "function": "HandlePlayEndClip"}], "curves": [
                                                     {"path": "", "property": "localScale", "keys": [
                                                         {"time": 0, "value": [1, 1, 1]},
                                                         {"time": 0.3, "value": [1.3, 1.3, 1]},
                                                         {"time": 0.6, "value": [1, 1, 1]}]}]},
                                                 {"name": "notice_pop", "length": 0.4, "events": [
                                                     {"time": 0.4, "function": "HandlePlayEndClip"}]},
                                                 {"name": "notice_idle", "length": 0.1, "events": [
                                                     {"time": 0.1, "function": "HandlePlayEndClip"}]}]}},
                                             {"type": "WrapperAnimation", "fields": {
                                                 "targetAnimation": ref("MissionSide/missionBtn/iconMissionNotifyWAnim",
                                                                        "LegacyAnimation"),
                                                 "arrState": ["notice_blink", "notice_pop", "notice_idle"]}}],
                  [label("Mark", "!", (0, 0), (34, 34), 26, WHITE, 4, bold=True)])
    flash = node("nextStudioBtnFlash", [rect(size=(120, 120)), image("#F2B70566", raycast=False),
                                        {"type": "LegacyAnimation", "fields": {"clips": [
                                            {"name": "flash", "length": 1.0, "loop": True, "curves": [
                                                {"path": "", "component": "Image", "property": "color.a", "keys": [
                                                    {"time": 0, "value": 0.15}, {"time": 0.5, "value": 0.6},
                                                    {"time": 1, "value": 0.15}]}]}], "clip": "flash",
                                            "playAutomatically": True}}])
    children = [
        top_bar(),
        node("ToolSide", [rect((0, 0.5), (0, 0.5), (80, 0), (140, 420))], [
            icon_button("settingsBtn", "icon_settings", "Settings", (0.5, 0.5), (0, 150), "#3A4A6B"),
            icon_button("statisticsBtn", "icon_statistics", "Statistics", (0.5, 0.5), (0, 10), "#3A4A6B"),
            icon_button("shopBtn", "icon_shop", "Shop", (0.5, 0.5), (0, -130), "#3A4A6B"),
        ]),
        offer_row(),
        node("MissionSide", [rect((1, 0.5), (1, 0.5), (-80, 0), (140, 420))], [
            icon_button("missionBtn", "icon_mission", "Missions", (0.5, 0.5), (0, 150), "#3A4A6B",
                        children=[notice]),
            icon_button("nextStudioBtn", "icon_next_studio", "Next studio", (0.5, 0.5), (0, 10), "#3A4A6B",
                        children=[flash]),
            # The suggestion: hidden by its animator's rest state until a check finds an affordable upgrade.
            node("suggestBtn", [rect((0.5, 0.5), (0.5, 0.5), (0, -130), (104, 104)), image(GREEN), {"type": "Button"},
                                animator("suggest_button")],
                 [node("Icon", [rect(size=(72, 72)), image(WHITE, "icon_hand", False)]),
                  label("Caption", "Best buy", (0, -70), (180, 30), 22)]),
        ]),
    ]
    # The side buttons carry their own animators; the button looks take the animator on the button.
    elements = [
        element("optimizeLayoutUI", ref("", "OptimizeLayoutUI")),
        element("viewAnimator", ref("", "Animator")),
        element("settingsBtn", ref("ToolSide/settingsBtn", "Button")),
        element("statisticsBtn", ref("ToolSide/statisticsBtn", "Button")),
        element("statisticsAnimator", ref("ToolSide/statisticsBtn", "Animator")),
        element("shopBtn", ref("ToolSide/shopBtn", "Button")),
        element("missionBtn", ref("MissionSide/missionBtn", "Button")),
        element("missionBtnAnimator", ref("MissionSide/missionBtn", "Animator")),
        element("iconMissionNotifyWAnim", ref("MissionSide/missionBtn/iconMissionNotifyWAnim", "WrapperAnimation")),
        element("nextStudioBtn", ref("MissionSide/nextStudioBtn", "Button")),
        element("nextStudioBtnAnimator", ref("MissionSide/nextStudioBtn", "Animator")),
        element("nextStudioBtnFlash", ref("MissionSide/nextStudioBtn/nextStudioBtnFlash", "LegacyAnimation")),
        element("suggestBtn", ref("MissionSide/suggestBtn", "Button")),
        element("suggestAnimator", ref("MissionSide/suggestBtn", "Animator")),
        element("moneyTxt", ref("TopBar/moneyTxt", "Text")),
        element("moneyPerMinTxt", ref("TopBar/moneyPerMinTxt", "Text")),
        element("diamondTxt", ref("TopBar/diamondTxt", "Text")),
        element("diamondBtn", ref("TopBar/diamondBtn", "Button")),
        element("iconMoneyTrans", ref("TopBar/MoneyIcon")),
        element("iconDiamondTrans", ref("TopBar/DiamondIcon")),
        element("receiveMoneyVfx", vfx_m),
        element("receiveDiamondVfx", vfx_d),
    ] + offer_row_elements()
    return module("view_main", elements, [rect(**STRETCH), CANVAS_GROUP, animator("screen_view")], children,
                  {"uiParticles": [ref("TopBar/MoneyIcon/receiveMoneyVfx", "ParticleSystemRenderer"),
                                   ref("TopBar/DiamondIcon/receiveDiamondVfx", "ParticleSystemRenderer")],
                   "layoutGroups": [ref("OfferRow", "HorizontalLayoutGroup")]})


OFFER_ROW = "OfferRow/"


def offer_slot(name, button, colour, mark, caption, caption_id=None, extra_children=(), button_extra=()):
    """One offer of the main screen's row: the slot carries the show/hide animator, the button the look."""
    caption_node = label(caption_id or "Caption", caption, (0, -44), (150, 28), 20, WHITE, 4, bold=True)
    return node(name, [rect((0, 0), (0, 0), (0, 0), (120, 120), (0, 0)), animator("offer_button"),
                       {"type": "CanvasGroup", "fields": {"alpha": 0, "blocksRaycasts": False}},
                       {"type": "LayoutElement", "fields": {"ignoreLayout": True}}], [
        node(button, [rect(**STRETCH), image(colour), {"type": "Button"}, animator("button_looks")]
             + list(button_extra),
             [label("Mark", mark, (0, 12), (120, 60), 44, PANEL_DARK, 4, bold=True), caption_node]
             + list(extra_children)),
    ])


def offer_row():
    """The double-profit badge, the express-all and the extra-bus buttons in the bottom left corner,
    clear of the rooms, counters and lockers; a hidden offer is left out of the row, which closes up
    to the left."""
    base = OFFER_ROW
    double = offer_slot("DoubleProfit", "doubleProfitBtn", GOLD, "x2", "", "countdownDoubleProfitTxt",
                        button_extra=[visual_state(["hidden", "plain", "unlimited"], [
                            (ref(base + "DoubleProfit/doubleProfitBtn", "Image"), "m_Color", [MUTED, MUTED, GOLD])])])
    express = offer_slot("ExpressAll", "expressAllBtn", GREEN, ">>", "Express",
                         extra_children=[label("expressAllTimeCounter", "", (0, -44), (150, 28), 20, WHITE, 4,
                                               bold=True)],
                         button_extra=[visual_state(["hidden", "plain", "offer", "countdown"], [
                             (ref(base + "ExpressAll/expressAllBtn/Caption"), "m_IsActive", ["1", "1", "1", "0"]),
                             (ref(base + "ExpressAll/expressAllBtn/expressAllTimeCounter"), "m_IsActive",
                              ["0", "0", "0", "1"]),
                             (ref(base + "ExpressAll/expressAllBtn", "Image"), "m_Color",
                              [MUTED, MUTED, GREEN, "#2E9E4F"])])])
    bus = offer_slot("ExtraBus", "extraBusBtn", "#5BC0DE", "BUS", "Extra bus",
                     button_extra=[visual_state(["hidden", "plain", "offer"], [
                         (ref(base + "ExtraBus/extraBusBtn", "Image"), "m_Color", [MUTED, MUTED, "#5BC0DE"])])])
    return node("OfferRow", [rect((0, 0), (0, 0), (150, 16), (392, 120), (0, 0)),
                             {"type": "HorizontalLayoutGroup", "fields": {
                                 "spacing": 16, "childAlignment": 6, "childControlWidth": False,
                                 "childControlHeight": False, "childForceExpandWidth": False,
                                 "childForceExpandHeight": False}}], [double, express, bus])


def offer_row_elements():
    base = OFFER_ROW
    return [
        element("doubleProfitBtn", ref(base + "DoubleProfit/doubleProfitBtn", "Button")),
        element("doubleProfitAnimator", ref(base + "DoubleProfit", "Animator")),
        element("countdownDoubleProfitTxt", ref(base + "DoubleProfit/doubleProfitBtn/countdownDoubleProfitTxt",
                                                "Text")),
        element("doubleProfitVs", ref(base + "DoubleProfit/doubleProfitBtn", "VisualState")),
        element("expressAllBtn", ref(base + "ExpressAll/expressAllBtn", "Button")),
        element("expressAllVs", ref(base + "ExpressAll/expressAllBtn", "VisualState")),
        element("expressAllBtnAnimator", ref(base + "ExpressAll", "Animator")),
        element("expressAllTimeCounter", ref(base + "ExpressAll/expressAllBtn/expressAllTimeCounter", "Text")),
        element("extraBusBtn", ref(base + "ExtraBus/extraBusBtn", "Button")),
        element("extraBusAnimator", ref(base + "ExtraBus", "Animator")),
    ]


def tile(index):
    """One room tile of the Build tab, a module of its own inside the panel; the whole tile is its button."""
    base = "Panel/BuildContent/Tiles/Tile%d" % (index + 1)
    width = 1.0 / 6
    return node("Tile%d" % (index + 1), [
        {"type": "PrefabModule", "fields": {"lstElement": [
            element("m_deptVS", ref(base, "VisualState")),
            element("m_moneyUnlockTxt", ref(base + "/PricePill/Price", "Text")),
            element("m_moneyUnlockBtn", ref(base, "Button"))]}},
        rect((index * width, 0), ((index + 1) * width, 1), (0, 0), (-12, -8)),
        image(TILE_COLOURS[index]), {"type": "Button"}, animator("button_looks"),
        visual_state(["locked", "unlocked"], [
            (ref(base + "/Open"), "m_IsActive", ["0", "1"]),
            (ref(base + "/PricePill"), "m_IsActive", ["1", "0"]),
            (ref(base, "Image"), "m_Color", ["#55607A", TILE_COLOURS[index]]),
        ]),
    ], [
        label("Room", "Room %d" % (index + 1), (0, -22), (0, 32), 22, WHITE, 4, (0, 1), (1, 1)),
        node("Open", [rect((0, 0), (1, 0.6), (0, 0), (0, 0)), text("Open", 24, WHITE, 4)]),
        node("PricePill", [rect((0.5, 0), (0.5, 0), (0, 40), (150, 56)), image(GOLD, raycast=False)],
             [label("Lock", "Unlock", (0, 14), (150, 26), 18, PANEL_DARK, 4),
              label("Price", "0", (0, -10), (150, 30), 24, PANEL_DARK, 4, bold=True)]),
    ])


def stat_line(name, caption, index):
    y = -40 - index * 64
    return [label(name.replace("txt", "Caption"), caption, (40, y), (520, 48), 30, MUTED, 3, (0, 1)),
            label(name, "0", (-40, y), (360, 48), 32, WHITE, 5, (1, 1), bold=True)]


def view_management():
    lines = [("txtStudioFee", "Studio fee"), ("txtEntranceFee", "Entrance fee"),
             ("txtNumberOfClients", "Clients"), ("txtStudioCapacity", "Studio capacity"),
             ("txtEntranceQueues", "Entrance queues"), ("txtAvailableLockers", "Lockers in use")]
    stats = []
    for i, (name, caption) in enumerate(lines):
        stats += stat_line(name, caption, i)
    tabs = node("Tabs", [rect((0, 1), (1, 1), (0, -96), (-60, 64), (0.5, 1))], [
        node("btnBuild", [rect((0, 0), (0.5, 1), (0, 0), (-12, 0)), image(GOLD), {"type": "Button"}],
             [label("Caption", "Build", (0, 0), (300, 48), 30, PANEL_DARK, 4, bold=True)]),
        node("btnStats", [rect((0.5, 0), (1, 0), (0, 32), (-12, 64)), image(PANEL_DARK), {"type": "Button"}],
             [label("Caption", "Stats", (0, 0), (300, 48), 30, WHITE, 4, bold=True)]),
    ])
    build = node("BuildContent", [rect((0, 0), (1, 1), (0, -90), (-40, -190))], [
        node("Tiles", [rect((0, 1), (1, 1), (0, 0), (0, 170), (0.5, 1))], [tile(i) for i in range(6)]),
        node("storeManagerTrans", [rect((0, 0), (1, 1), (0, -90), (0, -180)),
                                   {"type": "VerticalLayoutGroup", "fields": {
                                       "spacing": 6, "childAlignment": 1, "childControlWidth": True,
                                       "childControlHeight": False, "childForceExpandWidth": True,
                                       "childForceExpandHeight": False}}]),
    ])
    content = node("StatsContent", [rect((0, 0), (1, 1), (0, -90), (-40, -190)), image(PANEL_DARK, raycast=False),
                                    visual_state(["busy", "free"], [
                                        (ref("Panel/StatsContent/txtAvailableLockers", "Text"), "m_Color",
                                         [RED, GREEN])])], stats)
    panel = node("Panel", [rect((0.03, 0.03), (0.97, 1), (0, 0), (0, -108), (0.5, 0)), image(PANEL),
                           visual_state(["build", "stats"], [
                               (ref("Panel/BuildContent"), "m_IsActive", ["1", "0"]),
                               (ref("Panel/StatsContent"), "m_IsActive", ["0", "1"]),
                               (ref("Panel/Tabs/btnBuild", "Image"), "m_Color", [GOLD, PANEL_DARK]),
                               (ref("Panel/Tabs/btnStats", "Image"), "m_Color", [PANEL_DARK, GOLD]),
                               (ref("Panel/Tabs/btnBuild/Caption", "Text"), "m_Color", [PANEL_DARK, WHITE]),
                               (ref("Panel/Tabs/btnStats/Caption", "Text"), "m_Color", [WHITE, PANEL_DARK])])], [
        label("Title", "Studio statistics", (30, -20), (600, 56), 40, WHITE, 3, (0, 1), bold=True),
        node("closeBtn", [rect((1, 1), (1, 1), (-46, -46), (72, 72)), image(RED), {"type": "Button"},
                          animator("button_looks")],
             [label("X", "X", (0, 0), (72, 72), 40, WHITE, 4, bold=True)]),
        tabs, build, content,
    ])
    # Tab buttons sit side by side; btnStats keeps its own anchors inside the row.
    tabs["children"][1]["components"][0] = rect((0.5, 0), (1, 1), (0, 0), (-12, 0))
    children = [
        dim(),
        panel,
        top_bar("panel"),
    ]
    tiles = [ref("Panel/BuildContent/Tiles/Tile%d" % (i + 1), "PrefabModule") for i in range(6)]
    elements = [
        element("optimizeLayoutUI", ref("", "OptimizeLayoutUI")),
        element("viewAnimator", ref("", "Animator")),
        element("animEvent", ref("", "AnimEvents")),
        element("closeBtn", ref("Panel/closeBtn", "Button")),
        element("storeManagerTrans", ref("Panel/BuildContent/storeManagerTrans")),
        element("vsGroupTab", ref("Panel", "VisualState")),
        element("btnBuild", ref("Panel/Tabs/btnBuild", "Button")),
        element("btnStats", ref("Panel/Tabs/btnStats", "Button")),
    ] + [element(name, ref("Panel/StatsContent/" + name, "Text")) for name, _ in lines] + [
        element("vsAvailableLockers", ref("Panel/StatsContent", "VisualState")),
        element("lstPrefabUnlocks", *tiles),
        element("moneyTxt", ref("TopBar/moneyTxt", "Text")),
        element("moneyPerMinTxt", ref("TopBar/moneyPerMinTxt", "Text")),
        element("diamondTxt", ref("TopBar/diamondTxt", "Text")),
    ]
    return module("view_management", elements,
                  [rect(**STRETCH), CANVAS_GROUP, animator("screen_view"), {"type": "AnimEvents"}], children,
                  {"layoutGroups": [ref("Panel/BuildContent/storeManagerTrans", "VerticalLayoutGroup")]})


def stats_room_row():
    elements = [
        element("nameStoreTxt", ref("nameStoreTxt", "Text")),
        element("productValueTxt", ref("productValueTxt", "Text")),
        element("profitTxt", ref("profitTxt", "Text")),
        element("capacityTxt", ref("capacityTxt", "Text")),
        element("lvlStore", ref("lvlStore", "Text")),
        element("statusVS", ref("Status", "VisualState")),
        element("vsIcon", ref("Icon", "VisualState")),
        element("canvasComponent", ref("", "Canvas")),
        element("layout", ref("", "LayoutElement")),
        element("showDeptBtn", ref("", "Button")),
    ]
    comps = [rect((0, 1), (1, 1), (0, 0), (0, 64), (0.5, 1)), {"type": "Canvas"}, {"type": "GraphicRaycaster"},
             {"type": "LayoutElement", "fields": {"preferredHeight": 64, "minHeight": 64}},
             image("#3A4A6B"), {"type": "Button"}]
    children = [
        node("Icon", [rect((0, 0.5), (0, 0.5), (40, 0), (44, 44)), image(TILE_COLOURS[0], "icon_room", False),
                      visual_state(["r1", "r2", "r3", "r4", "r5", "r6"],
                                   [(ref("Icon", "Image"), "m_Color", TILE_COLOURS)])]),
        label("nameStoreTxt", "Room", (80, 0), (360, 44), 26, WHITE, 3, (0, 0.5), bold=True),
        label("lvlStore", "Lv.1", (0, 0), (110, 44), 24, MUTED, 3, (0.40, 0.5), pivot=(0, 0.5)),
        label("productValueTxt", "0", (0, 0), (150, 44), 24, WHITE, 5, (0.62, 0.5), pivot=(1, 0.5)),
        label("profitTxt", "0/min", (0, 0), (170, 44), 24, GOLD, 5, (0.78, 0.5), pivot=(1, 0.5)),
        label("capacityTxt", "0/min", (-100, 0), (150, 44), 24, MUTED, 5, (1, 0.5)),
        node("Status", [rect((1, 0.5), (1, 0.5), (-46, 0), (80, 36)),
                        visual_state(["worst", "other", "best"], [
                            (ref("Status/Badge"), "m_IsActive", ["1", "0", "1"]),
                            (ref("Status/Badge", "Image"), "m_Color", [RED, GREEN, GREEN]),
                            (ref("Status/Badge/Caption", "Text"), "text", ["WORST", "", "BEST"])])],
             [node("Badge", [rect(size=(80, 36)), image(GREEN, raycast=False)],
                   [label("Caption", "", (0, 0), (80, 36), 18, WHITE, 4, bold=True)], active=False)]),
    ]
    return module("stats_room_row", elements, comps, children)


GREY = "#55607A"
PRINTER_COLOURS = ["#5BC0DE", "#9B59B6", "#F0AD4E"]
POPUP = "Panel/popupConfirm"


def close_button(name, pos=(-46, -46)):
    return node(name, [rect((1, 1), (1, 1), pos, (72, 72)), image(RED), {"type": "Button"}, animator("button_looks")],
                [label("X", "X", (0, 0), (72, 72), 40, WHITE, 4, bold=True)])


def text_button(name, caption, amin, pos, size, colour, font=28, text_colour=WHITE, extra=(),
                controller="button_looks"):
    return node(name, [rect(amin, amin, pos, size), image(colour), {"type": "Button"},
                       animator(controller)] + list(extra),
                [label("Caption", caption, (0, 0), size, font, text_colour, 4, bold=True)])


def section(name, caption, y):
    return label(name, caption, (24, y), (600, 40), 28, MUTED, 3, (0, 1), bold=True)


def printer_tile(index, base):
    """A money-printer tile: the idle icon, the minutes it prints and the diamond price on its button."""
    path = "%s/Printer%d" % (base, index + 1)
    idle = {"type": "LegacyAnimation", "fields": {"clips": [
        {"name": "printer_idle", "length": 1.2, "loop": True, "curves": [
            {"path": "", "property": "localScale", "keys": [
                {"time": 0, "value": [1, 1, 1]}, {"time": 0.6, "value": [1.08, 1.08, 1]},
                {"time": 1.2, "value": [1, 1, 1]}]}]}]}}
    return node("Printer%d" % (index + 1), [
        {"type": "PrefabModule", "fields": {"lstElement": [
            element("btn", ref(path + "/btn", "Button")),
            element("priceTxt", ref(path + "/btn/priceTxt", "Text")),
            element("btnVs", ref(path + "/btn", "VisualState")),
            element("value", ref(path + "/value", "Text")),
            element("animControl", ref(path + "/Icon", "WrapperAnimation"))]}},
        # Thirds of the row, so that a narrow screen keeps every tile inside the list.
        rect((index / 3.0, 1), ((index + 1) / 3.0, 1), (0, 0), (-40, 250), (0.5, 1)), image(PANEL_DARK, raycast=False),
    ], [
        node("Icon", [rect((0.5, 1), (0.5, 1), (0, -62), (88, 88)), image(PRINTER_COLOURS[index], "icon_printer", False),
                      idle, {"type": "WrapperAnimation", "fields": {
                          "targetAnimation": ref(path + "/Icon", "LegacyAnimation"), "arrState": ["printer_idle"]}}]),
        label("Caption", "Money printer", (0, -112), (320, 30), 22, MUTED, 4, (0.5, 1)),
        label("value", "0 minutes", (0, -142), (320, 40), 30, WHITE, 4, (0.5, 1), bold=True),
        node("btn", [rect((0.5, 0), (0.5, 0), (0, 36), (200, 56)), image(GREEN), {"type": "Button"},
                     animator("button_looks"),
                     visual_state(["affordable", "unaffordable"], [
                         (ref(path + "/btn", "Image"), "m_Color", [GREEN, GREY])])],
             [node("Diamond", [rect((0, 0.5), (0, 0.5), (36, 0), (36, 36)), image(WHITE, "icon_diamond", False)]),
              label("priceTxt", "0", (20, 0), (130, 48), 30, WHITE, 4, bold=True)]),
    ])


def social_tile(name, caption, sprite, colour, base, index):
    path = "%s/%s" % (base, name)
    return node(name, [
        {"type": "PrefabModule", "fields": {"lstElement": [
            element("btn", ref(path, "Button")),
            element("value", ref(path + "/Reward/value", "Text")),
            element("itemVs", ref(path, "VisualState"))]}},
        rect((index / 2.0, 1), ((index + 1) / 2.0, 1), (0, 0), (-40, 110), (0.5, 1)), image(colour), {"type": "Button"},
        animator("button_looks"),
        visual_state(["open", "claimed"], [
            (ref(path + "/Reward"), "m_IsActive", ["1", "0"]),
            (ref(path + "/Claimed"), "m_IsActive", ["0", "1"])]),
    ], [
        node("Icon", [rect((0, 0.5), (0, 0.5), (60, 0), (72, 72)), image(WHITE, sprite, False)]),
        label("Caption", caption, (120, 0), (280, 44), 28, WHITE, 3, (0, 0.5), bold=True),
        node("Reward", [rect((1, 0.5), (1, 0.5), (-80, 0), (130, 56)), image(PANEL_DARK, raycast=False)],
             [node("Diamond", [rect((0, 0.5), (0, 0.5), (28, 0), (34, 34)), image(WHITE, "icon_diamond", False)]),
              label("value", "0", (16, 0), (80, 44), 28, WHITE, 4, bold=True)]),
        node("Claimed", [rect((1, 0.5), (1, 0.5), (-80, 0), (130, 56)), text("Claimed", 24, WHITE, 4)],
             active=False),
    ])


def popup_confirm():
    """The printer's confirm pop-up: a module of its own that slides up from the bottom edge."""
    root = POPUP + "/Root"
    panel = root + "/content"
    elements = [
        element("popupVs", ref(POPUP, "VisualState")),
        element("bgCanvasGroup", ref(root + "/Background", "CanvasGroup")),
        element("content", ref(panel, "RectTransform")),
        element("titleTxt", ref(panel + "/titleTxt", "Text")),
        element("desTxt", ref(panel + "/desTxt", "Text")),
        element("iconVs", ref(panel + "/Icon", "VisualState")),
        element("moneyBonusTxt", ref(panel + "/moneyBonusTxt", "Text")),
        element("noticeTxt", ref(panel + "/noticeTxt", "Text")),
        element("diamondBuyBtn", ref(panel + "/diamondBuyBtn", "Button")),
        element("diamondBuyTxt", ref(panel + "/diamondBuyBtn/diamondBuyTxt", "Text")),
        element("closeBtn", ref(panel + "/closeBtn", "Button")),
        element("backBtn", ref(panel + "/backBtn", "Button")),
    ]
    content = node("content", [rect(size=(760, 440)), image(PANEL)], [
        label("titleTxt", "60 MINUTES", (0, -30), (560, 56), 40, GOLD, 4, (0.5, 1), bold=True),
        close_button("closeBtn", (-40, -40)),
        node("Icon", [rect((0.5, 1), (0.5, 1), (0, -130), (110, 110)),
                      image(PRINTER_COLOURS[0], "icon_printer", False),
                      visual_state(["pack1", "pack2", "pack3"], [
                          (ref(panel + "/Icon", "Image"), "m_Color", PRINTER_COLOURS)])]),
        label("desTxt", "", (0, -200), (720, 40), 24, WHITE, 4, (0.5, 1)),
        label("moneyBonusTxt", "+0", (0, -250), (720, 50), 38, GREEN, 4, (0.5, 1), bold=True),
        label("noticeTxt", "", (0, -304), (720, 30), 22, RED, 4, (0.5, 1)),
        node("diamondBuyBtn", [rect((0.5, 0), (0.5, 0), (90, 56), (240, 64)), image(GREEN), {"type": "Button"},
                               animator("button_looks")],
             [node("Diamond", [rect((0, 0.5), (0, 0.5), (40, 0), (40, 40)), image(WHITE, "icon_diamond", False)]),
              label("diamondBuyTxt", "0", (20, 0), (160, 52), 32, WHITE, 4, bold=True)]),
        text_button("backBtn", "Back", (0.5, 0), (-150, 56), (180, 64), GREY),
    ])
    background = node("Background", [rect(**STRETCH), image("#000000B0"), {"type": "CanvasGroup"}])
    return node("popupConfirm", [
        {"type": "PrefabModule", "fields": {"lstElement": elements}},
        rect(**STRETCH),
        visual_state(["hidden", "shown"], [(ref(root), "m_IsActive", ["0", "1"])]),
    ], [node("Root", [rect(**STRETCH)], [background, content], active=False)])


def view_shop():
    scroll = "Panel/contentScroll"
    content = scroll + "/Viewport/Content"
    special = node("specialPack", [
        {"type": "PrefabModule", "fields": {"lstElement": []}},
        rect((0, 1), (1, 1), (0, -10), (-40, 110), (0.5, 1)), image("#3A4A6B", raycast=False),
        visual_state(["hidden", "fixed"], [(ref(content + "/specialPack/Banner"), "m_IsActive", ["0", "1"])]),
    ], [node("Banner", [rect(**STRETCH), image(GOLD, raycast=False)], [
        label("Title", "Starter bundle", (30, 16), (600, 48), 36, PANEL_DARK, 3, (0, 0.5), bold=True),
        label("Soon", "Coming soon", (30, -26), (600, 36), 26, PANEL_DARK, 3, (0, 0.5)),
    ], active=False)])
    printers = node("Printers", [rect((0, 1), (1, 1), (0, -190), (0, 250), (0.5, 1))],
                    [printer_tile(i, content + "/Printers") for i in range(3)])
    community = node("Community", [rect((0, 1), (1, 1), (0, -510), (0, 110), (0.5, 1))], [
        social_tile("fbItem", "Follow our page", "icon_link", "#3B5998", content + "/Community", 0),
        social_tile("discordItem", "Join our chat", "icon_chat", "#5865F2", content + "/Community", 1),
    ])
    inner = node("Content", [rect((0, 1), (1, 1), (0, 0), (0, 660), (0.5, 1))], [
        special,
        section("PrintersCaption", "Money printers", -136),
        printers,
        section("CommunityCaption", "Community", -456),
        community,
    ])
    viewport = node("Viewport", [rect(**STRETCH), image("#00000001", raycast=True), {"type": "RectMask"}], [inner])
    panel = node("Panel", [rect((0.03, 0.03), (0.97, 1), (0, 0), (0, -108), (0.5, 0)), image(PANEL)], [
        label("Title", "Shop", (30, -20), (600, 56), 40, WHITE, 3, (0, 1), bold=True),
        close_button("exitBtn"),
        node("contentScroll", [rect((0, 0), (1, 1), (0, -46), (-40, -112)),
                               {"type": "ScrollRect", "fields": {
                                   "content": ref(content, "RectTransform"),
                                   "viewport": ref(scroll + "/Viewport", "RectTransform"),
                                   "horizontal": False, "vertical": True}}], [viewport]),
        popup_confirm(),
    ])
    children = [dim(), panel, top_bar("panel")]
    tiles = [ref(content + "/Printers/Printer%d" % (i + 1), "PrefabModule") for i in range(3)]
    elements = [
        element("optimizeLayoutUI", ref("", "OptimizeLayoutUI")),
        element("viewAnimator", ref("", "Animator")),
        element("animEvent", ref("", "AnimEvents")),
        element("exitBtn", ref("Panel/exitBtn", "Button")),
        element("contentScroll", ref(scroll, "ScrollRect")),
        element("specialPack", ref(content + "/specialPack", "PrefabModule")),
        element("specialPackVs", ref(content + "/specialPack", "VisualState")),
        element("moneyPrinter", *tiles),
        element("fbItem", ref(content + "/Community/fbItem", "PrefabModule")),
        element("discordItem", ref(content + "/Community/discordItem", "PrefabModule")),
        element("popupConfirm", ref(POPUP, "PrefabModule")),
        element("moneyTxt", ref("TopBar/moneyTxt", "Text")),
        element("moneyPerMinTxt", ref("TopBar/moneyPerMinTxt", "Text")),
        element("diamondTxt", ref("TopBar/diamondTxt", "Text")),
    ]
    return popup("view_shop", elements, children)


def switch_row(name, caption, sprite, y):
    base = "Panel/%sRow" % name
    return node(name + "Row", [rect((0, 1), (1, 1), (0, y), (-80, 76), (0.5, 1)), image(PANEL_DARK, raycast=False)], [
        node("Icon", [rect((0, 0.5), (0, 0.5), (44, 0), (52, 52)), image(WHITE, sprite, False)]),
        label("Caption", caption, (90, 0), (300, 48), 30, WHITE, 3, (0, 0.5), bold=True),
        node(name + "Btn", [rect((1, 0.5), (1, 0.5), (-70, 0), (110, 52)), image(GREY), {"type": "Button"},
                            animator("toggle_switch")],
             [node("Knob", [rect(pos=(-30, 0), size=(44, 44)), image(WHITE, raycast=False)])]),
    ]), base + "/" + name + "Btn"


def view_settings():
    rows = [switch_row(n, c, s, -110 - i * 92) for i, (n, c, s) in enumerate(
        [("sfx", "Sound", "icon_sound"), ("music", "Music", "icon_music"), ("vibration", "Vibration", "icon_vibration")])]
    links = node("Links", [rect((0, 0), (1, 0), (0, 110), (-80, 64), (0.5, 0))], [
        text_button("btnPolicy", "Privacy policy", (0.17, 0.5), (0, 0), (196, 60), "#3A4A6B", 22),
        text_button("btnFacebook", "Our page", (0.5, 0.5), (0, 0), (196, 60), "#3B5998", 22),
        text_button("btnDiscord", "Our chat", (0.83, 0.5), (0, 0), (196, 60), "#5865F2", 22),
    ])
    panel = node("Panel", [rect(size=(700, 600)), image(PANEL)], [
        label("Title", "Settings", (30, -20), (500, 56), 40, WHITE, 3, (0, 1), bold=True),
        close_button("exitBtn"),
    ] + [row for row, _ in rows] + [
        label("LinksCaption", "Links", (40, 200), (300, 36), 26, MUTED, 3, (0, 0), pivot=(0, 0.5)),
        links,
        text_button("backBtn", "Back", (0.5, 0), (0, 42), (220, 60), GREY),
    ])
    elements = [
        element("optimizeLayoutUI", ref("", "OptimizeLayoutUI")),
        element("viewAnimator", ref("", "Animator")),
        element("animEvent", ref("", "AnimEvents")),
        element("exitBtn", ref("Panel/exitBtn", "Button")),
        element("backBtn", ref("Panel/backBtn", "Button")),
        element("btnPolicy", ref("Panel/Links/btnPolicy", "Button")),
        element("btnFacebook", ref("Panel/Links/btnFacebook", "Button")),
        element("btnDiscord", ref("Panel/Links/btnDiscord", "Button")),
    ]
    for name, (_, path) in zip(("sfx", "music", "vibration"), rows):
        elements += [element(name + "Btn", ref(path, "Button")), element(name + "Animator", ref(path, "Animator"))]
    children = [dim(), panel]
    return popup("view_settings", elements, children)


def stars(name, count, y, size=64, gap=76):
    return node(name, [rect((0.5, 1), (0.5, 1), (0, y), (gap * count, size), (0.5, 1))],
                [node("Star%d" % (i + 1), [rect((0, 0.5), (0, 0.5), (gap * i + gap / 2, 0), (size, size)),
                                           image(WHITE, "icon_star", False)]) for i in range(count)])


def rate_button(name, caption, count, colour, x):
    return node(name, [rect((0.5, 0), (0.5, 0), (x, 90), (260, 120)), image(colour), {"type": "Button"},
                       animator("button_looks")],
                [label("Caption", caption, (0, -18), (240, 40), 28, WHITE, 4, (0.5, 1), bold=True),
                 node("Stars", [rect((0.5, 0), (0.5, 0), (0, 36), (count * 40, 36))],
                      [node("Star%d" % (i + 1), [rect((0, 0.5), (0, 0.5), (40 * i + 20, 0), (34, 34)),
                                                 image(WHITE, "icon_star", False)]) for i in range(count)])])


def view_rating():
    choice = node("Choice", [rect(**STRETCH)], [
        label("Title", "Enjoying your gym?", (0, -40), (600, 56), 40, WHITE, 4, (0.5, 1), bold=True),
        stars("Stars", 5, -120),
        label("Question", "How would you rate the game?", (0, -210), (600, 40), 28, MUTED, 4, (0.5, 1)),
        rate_button("lowRateBtn", "Not really", 2, GREY, -150),
        rate_button("highRateBtn", "Love it!", 5, GREEN, 150),
    ])
    field = "Panel/Form/feedbackInput"
    form = node("Form", [rect(**STRETCH)], [
        label("Title", "Tell us what to improve", (0, -40), (600, 56), 36, WHITE, 4, (0.5, 1), bold=True),
        node("feedbackInput", [rect((0.5, 1), (0.5, 1), (0, -120), (580, 150), (0.5, 1)), image(WHITE),
                               {"type": "RectMask"},
                               {"type": "InputField", "fields": {
                                   "textComponent": ref(field + "/Text", "Text"),
                                   "placeholder": ref(field + "/Placeholder", "Text"),
                                   "multiLine": True, "characterLimit": 4000}}], [
            node("Text", [rect((0, 0), (1, 1), (0, 0), (-24, -20)), text("", 24, PANEL_DARK, 0)]),
            node("Placeholder", [rect((0, 0), (1, 1), (0, 0), (-24, -20)), text("Your feedback", 24, MUTED, 0)]),
        ]),
        text_button("sendBtn", "Send", (0.5, 0), (0, 70), (240, 70), GREEN),
    ], active=False)
    panel = node("Panel", [rect(size=(680, 460)), image(PANEL),
                           visual_state(["choice", "form"], [
                               (ref("Panel/Choice"), "m_IsActive", ["1", "0"]),
                               (ref("Panel/Form"), "m_IsActive", ["0", "1"])])], [
        choice, form, close_button("exitBtn"),
    ])
    elements = [
        element("optimizeLayoutUI", ref("", "OptimizeLayoutUI")),
        element("viewAnimator", ref("", "Animator")),
        element("animEvent", ref("", "AnimEvents")),
        element("exitBtn", ref("Panel/exitBtn", "Button")),
        element("lowRateBtn", ref("Panel/Choice/lowRateBtn", "Button")),
        element("highRateBtn", ref("Panel/Choice/highRateBtn", "Button")),
        element("sendBtn", ref("Panel/Form/sendBtn", "Button")),
        element("contentVs", ref("Panel", "VisualState")),
        element("feedbackInput", ref(field, "InputField")),
    ]
    children = [dim(), panel]
    return popup("view_rating", elements, children)

DIAMOND_BLUE = "#5BC0DE"
ROW_NAMES = [("Level", "Profit level"), ("Employees", "Service slots"), ("Productivity", "Training speed")]


def filled_bar(name, base, amin, amax, pos, size, colour, max_value=1.0):
    """A value bar: a dark frame with a horizontally filled image that the bar's value drives; `base` is
    the path of its parent from the layout's root."""
    fill = base + "/" + name + "/Fill"
    return node(name, [rect(amin, amax, pos, size), image(PANEL_DARK, raycast=False),
                       {"type": "Progressor", "fields": {"minValue": 0, "maxValue": max_value,
                                                         "animationDuration": 0.25,
                                                         "progressTargets": [ref(fill, "ProgressTargetImage")]}}],
                [node("Fill", [rect(**STRETCH), {"type": "Image", "fields": {
                    "color": colour, "raycastTarget": False, "type": 2, "fillMethod": 0, "fillAmount": 0}},
                    {"type": "ProgressTargetImage", "fields": {"image": ref(fill, "Image")}}])])


def upgrade_row(index, base):
    """One upgrade row module inside the store panel: caption, bar, hold-to-repeat price button."""
    name, caption = ROW_NAMES[index]
    path = base + "/" + name
    elements = [
        element("upgradeBtn", ref(path + "/upgradeBtn", "Button")),
        element("moneyUpgradeTxt", ref(path + "/upgradeBtn/moneyUpgradeTxt", "Text")),
        element("btnAnimator", ref(path + "/upgradeBtn", "Animator")),
        element("upgradeVs", ref(path, "VisualState")),
        element("fillProgress", ref(path + "/fillProgress", "Progressor")),
        element("particleFill", ref(path + "/fillProgress/particleFill", "ParticleControl")),
    ]
    burst = node("particleFill", [rect((1, 0.5), (1, 0.5), (0, 0), (20, 20)), {"type": "ParticleSystem", "fields": {
        "playOnAwake": False, "loop": True, "duration": 0.25, "rateOverTime": 40, "startLifetime": 0.3,
        "startSize": 0.08, "startColor": GOLD}}, {"type": "ParticleSystemRenderer"},
        {"type": "ParticleControl", "fields": {"targetParticle": ref(path + "/fillProgress/particleFill",
                                                                      "ParticleSystem")}}])
    bar = filled_bar("fillProgress", path, (0, 0), (0, 0), (20, 16), (340, 18), GREEN, 4.0 if index == 1 else 1.0)
    bar["components"][0] = rect((0, 0), (0, 0), (20, 16), (340, 18), (0, 0))
    bar["children"].append(burst)
    comps = [{"type": "PrefabModule", "fields": {"lstElement": elements}},
             rect((0, 1), (1, 1), (0, -index * 90), (0, 84), (0.5, 1)), image("#3A4A6B", raycast=False),
             visual_state(["normal", "max"], [
                 (ref(path + "/upgradeBtn/moneyUpgradeTxt"), "m_IsActive", ["1", "0"]),
                 (ref(path + "/upgradeBtn/Caption"), "m_IsActive", ["1", "0"]),
                 (ref(path + "/upgradeBtn/Max"), "m_IsActive", ["0", "1"]),
                 (ref(path + "/upgradeBtn", "Image"), "m_Color", [GREEN, "#55607A"])])]
    return node(name, comps, [
        label("Caption", caption, (20, -8), (340, 30), 22, WHITE, 3, (0, 1), bold=True),
        bar,
        node("upgradeBtn", [rect((1, 0.5), (1, 0.5), (-98, 0), (180, 68)), image(GREEN), {"type": "Button"},
                            animator("upgrade_button_looks")], [
            label("Caption", "Upgrade", (0, 16), (180, 24), 18, PANEL_DARK, 4, bold=True),
            label("moneyUpgradeTxt", "0", (0, -11), (180, 34), 26, PANEL_DARK, 4, bold=True),
            node("Max", [rect(size=(180, 68)), text("MAX", 30, WHITE, 4, True)], active=False)]),
    ])


def figure_line(name, caption, value_id, index):
    """One figure of the general tab, in two columns of four lines right of the picture."""
    x0 = 0.37 + 0.315 * (index // 4)
    y = -6 - (index % 4) * 30
    return [label(name + "Caption", caption, (0, y), (200, 28), 20, MUTED, 3, (x0, 1), pivot=(0, 1)),
            label(value_id, "0", (166, y), (180, 28), 22, WHITE, 5, (x0, 1), pivot=(0, 1), bold=True)]


def improvement_card(kind, index, base):
    """The coach or research card of the permanent tab."""
    path = base + "/" + kind.capitalize() + "Card"
    x = 0.25 + 0.5 * index
    vs = visual_state(["improvable", "max"], [
        (ref(path + "/Max"), "m_IsActive", ["0", "1"]),
        (ref(path + "/Arrow"), "m_IsActive", ["1", "0"]),
        (ref(path + "/%sPercentImprovementTxt" % kind, "Text"), "m_Color", [GREEN, GOLD])])
    return node(kind.capitalize() + "Card", [rect((x, 0.5), (x, 0.5), (0, 0), (520, 400)), image("#3A4A6B", raycast=False),
                                             vs], [
        node("Icon", [rect((0.5, 1), (0.5, 1), (0, -70), (96, 96)),
                      image(WHITE, "icon_" + kind, False)]),
        label(kind + "TitleTxt", kind.upper(), (0, -136), (500, 40), 30, WHITE, 4, (0.5, 1), bold=True),
        label(kind + "DescriptionTxt", "", (0, -186), (480, 60), 22, MUTED, 4, (0.5, 1)),
        label(kind + "PercentCurrentTxt", "+0%", (-110, -250), (160, 44), 34, WHITE, 4, (0.5, 1), bold=True),
        label("Arrow", ">", (0, -250), (60, 44), 34, MUTED, 4, (0.5, 1), bold=True),
        label(kind + "PercentImprovementTxt", "+0%", (110, -250), (160, 44), 34, GREEN, 4, (0.5, 1), bold=True),
        node("Max", [rect((0.5, 0), (0.5, 0), (0, 60), (220, 64)), image(GOLD, raycast=False)],
             [label("Caption", "MAX", (0, 0), (220, 64), 30, PANEL_DARK, 4, bold=True)], active=False),
        node(kind + "ImproveBtn", [rect((0.5, 0), (0.5, 0), (0, 60), (240, 76)), image(DIAMOND_BLUE), {"type": "Button"},
                                   animator("upgrade_button_looks")], [
            node("Diamond", [rect((0, 0.5), (0, 0.5), (44, 0), (44, 44)), image(WHITE, "icon_diamond", False)]),
            label(kind + "ImprovePriceTxt", "0", (20, 0), (150, 44), 30, PANEL_DARK, 4, bold=True)]),
    ])


def view_store_upgrade():
    general = "Panel/Content/General"
    permanent = "Panel/Content/Permanent"
    rows = general + "/Rows"
    figures = [("txtLevelDept", "Level", "txtLevelDept"), ("Multiplier", "Multiplier", "txtCurrentMul"),
               ("NextMul", "Next multiplier", "txtNextMul"), ("NextLevel", "At", "txtNextLevelMul"),
               ("toolNumberTitle", "Tool: ", "employeeTxt"), ("Processing", "Training time", "processingTxt"),
               ("Earning", "Earning", "txtEarning")]
    figure_nodes = []
    for i, (name, caption, value_id) in enumerate(figures):
        figure_nodes += figure_line(name, caption, value_id, i)
    # The tool count's caption is the room's tool label.
    figure_nodes[8] = label("toolNumberTitleTxt", "Tool: ", (0, -6), (200, 28), 20, MUTED, 3, (0.685, 1),
                            pivot=(0, 1))
    preview = node("Preview", [rect((0, 1), (0, 1), (10, -6), (400, 300), (0, 1)), image(PANEL_DARK, raycast=False)], [
        node("previewPicture", [rect(**STRETCH), {"type": "RawImage", "fields": {
            "renderTexture": {"asset": "previewPose", "kind": "renderTexture"}, "raycastTarget": False}}]),
    ])
    general_node = node("General", [rect(**STRETCH), {"type": "CanvasGroup"}], [
        preview,
        label("namePoseTxt", "", (10, -312), (400, 32), 24, GOLD, 3, (0, 1), bold=True),
        label("descriptionPoseTxt", "", (10, -346), (400, 56), 18, MUTED, 0, (0, 1)),
    ] + figure_nodes + [
        node("Rows", [rect((0.37, 0), (1, 0), (-5, 0), (-10, 264), (0.5, 0))],
             [upgrade_row(i, rows) for i in range(3)]),
    ])
    permanent_node = node("Permanent", [rect(**STRETCH), {"type": "CanvasGroup"}],
                          [improvement_card("coach", 0, permanent), improvement_card("research", 1, permanent)])

    def clip(name, shown, hidden):
        return {"name": name, "length": 0.2, "events": [{"time": 0.2, "function": "HandlePlayEndClip"}], "curves": [
            {"path": shown, "property": "localScale", "keys": [{"time": 0, "value": [1, 1, 1]}]},
            {"path": hidden, "property": "localScale", "keys": [{"time": 0, "value": [0, 0, 0]}]},
            {"path": shown, "component": "CanvasGroup", "property": "alpha",
             "keys": [{"time": 0, "value": 0}, {"time": 0.2, "value": 1}]},
            {"path": hidden, "component": "CanvasGroup", "property": "alpha", "keys": [{"time": 0, "value": 0}]}]}

    content = node("Content", [rect((0, 0), (1, 1), (0, -82), (-40, -188)),
                               {"type": "LegacyAnimation", "fields": {"clips": [
                                   clip("content_idle", "General", "Permanent"),
                                   clip("content_permanent", "Permanent", "General"),
                                   clip("content_general", "General", "Permanent")]}},
                               {"type": "WrapperAnimation", "fields": {
                                   "targetAnimation": ref("Panel/Content", "LegacyAnimation"),
                                   "arrState": ["content_idle", "content_permanent", "content_general"]}}],
                   [general_node, permanent_node])

    def tab(name, caption, amin, amax):
        path = "Panel/Tabs/" + name
        return node(name, [rect(amin, amax, (0, 0), (-12, 0)), image(PANEL_DARK), {"type": "Button"},
                           visual_state(["off", "on"], [
                               (ref(path, "Image"), "m_Color", [PANEL_DARK, GOLD]),
                               (ref(path + "/Caption", "Text"), "m_Color", [WHITE, PANEL_DARK])])],
                    [label("Caption", caption, (0, 0), (300, 48), 30, WHITE, 4, bold=True)])

    tabs = node("Tabs", [rect((0, 1), (1, 1), (0, -104), (-60, 60), (0.5, 1))],
                [tab("generalVS", "General", (0, 0), (0.5, 1)), tab("permanentVS", "Permanent", (0.5, 0), (1, 1))])
    panel = node("Panel", [rect((0.03, 0.02), (0.97, 1), (0, 0), (0, -106), (0.5, 0)), image(PANEL),
                           {"type": "CanvasGroup"}, animator("screen_view")], [
        label("nameStoreTxt", "Room", (30, -14), (700, 50), 38, WHITE, 3, (0, 1), bold=True),
        label("descriptionTxt", "", (30, -62), (900, 36), 22, MUTED, 3, (0, 1)),
        close_button("exitBtn"),
        tabs, content,
    ])
    children = [dim(), panel, top_bar("panel")]
    elements = [
        element("optimizeLayoutUI", ref("", "OptimizeLayoutUI")),
        element("viewAnimator", ref("", "Animator")),
        element("baseViewAnimator", ref("Panel", "Animator")),
        element("animEvent", ref("", "AnimEvents")),
        element("exitBtn", ref("Panel/exitBtn", "Button")),
        element("nameStoreTxt", ref("Panel/nameStoreTxt", "Text")),
        element("descriptionTxt", ref("Panel/descriptionTxt", "Text")),
        element("namePoseTxt", ref(general + "/namePoseTxt", "Text")),
        element("descriptionPoseTxt", ref(general + "/descriptionPoseTxt", "Text")),
        element("contentWAnim", ref("Panel/Content", "WrapperAnimation")),
        element("generalVS", ref("Panel/Tabs/generalVS", "VisualState")),
        element("permanentVS", ref("Panel/Tabs/permanentVS", "VisualState")),
        element("toolNumberTitleTxt", ref(general + "/toolNumberTitleTxt", "Text")),
        element("previewPicture", ref(general + "/Preview/previewPicture", "RawImage")),
        element("btnPrefabModule", *[ref(rows + "/" + name, "PrefabModule") for name, _ in ROW_NAMES]),
    ] + [element(value_id, ref(general + "/" + value_id, "Text")) for _, _, value_id in figures] + [
        element("moneyTxt", ref("TopBar/moneyTxt", "Text")),
        element("moneyPerMinTxt", ref("TopBar/moneyPerMinTxt", "Text")),
        element("diamondTxt", ref("TopBar/diamondTxt", "Text")),
    ]
    for kind, card in (("coach", "CoachCard"), ("research", "ResearchCard")):
        base = permanent + "/" + card
        elements += [
            element(kind + "TitleTxt", ref(base + "/" + kind + "TitleTxt", "Text")),
            element(kind + "DescriptionTxt", ref(base + "/" + kind + "DescriptionTxt", "Text")),
            element(kind + "PercentImprovementTxt", ref(base + "/" + kind + "PercentImprovementTxt", "Text")),
            element(kind + "PercentCurrentTxt", ref(base + "/" + kind + "PercentCurrentTxt", "Text")),
            element(kind + "ImproveBtn", ref(base + "/" + kind + "ImproveBtn", "Button")),
            element(kind + "ImprovePriceTxt", ref(base + "/" + kind + "ImproveBtn/" + kind + "ImprovePriceTxt", "Text")),
            element(kind + "PercentImprovementVS", ref(base, "VisualState")),
        ]
    particles = [ref(rows + "/" + name + "/fillProgress/particleFill", "ParticleSystemRenderer") for name, _ in ROW_NAMES]
    return module("view_store_upgrade", elements,
                  [rect(**STRETCH), CANVAS_GROUP, animator("screen_view"), {"type": "AnimEvents"}], children,
                  {"uiParticles": particles})


def view_store_unlock():
    card = "Card"
    icon_states = visual_state(["r1", "r2", "r3", "r4", "r5", "r6"], [
        (ref(card + "/IconFrame/iconImg", "Image"), "m_Sprite", ["icon_room_r%02d" % (i + 1) for i in range(6)]),
        (ref(card + "/IconFrame", "Image"), "m_Color", TILE_COLOURS)])
    children = [
        dim("#00000055"),
        node(card, [rect(size=(600, 470)), image(PANEL)], [
            label("Caption", "NEW ROOM", (0, -20), (560, 30), 22, MUTED, 4, (0.5, 1), bold=True),
            label("storeNameTxt", "ROOM", (0, -52), (560, 48), 36, WHITE, 4, (0.5, 1), bold=True),
            close_button("exitBtn", (-40, -40)),
            node("IconFrame", [rect((0.5, 1), (0.5, 1), (0, -180), (150, 150)), image(TILE_COLOURS[0], raycast=False),
                               icon_states],
                 [node("iconImg", [rect(size=(120, 120)), image(WHITE, "icon_room_r01", False)])]),
            node("Price", [rect((0.5, 1), (0.5, 1), (0, -298), (300, 56)), image(PANEL_DARK, raycast=False)], [
                node("Coin", [rect((0, 0.5), (0, 0.5), (34, 0), (44, 44)), image(WHITE, "icon_money", False)]),
                label("unlockMoneyTxt", "0", (20, 0), (230, 50), 34, GOLD, 4, bold=True)]),
            node("unlockBtn", [rect((0.5, 0), (0.5, 0), (0, 104), (300, 80)), image(GOLD), {"type": "Button"},
                               animator("upgrade_button_looks")],
                 [label("Caption", "UNLOCK", (0, 0), (300, 80), 36, PANEL_DARK, 4, bold=True)]),
            node("nothanksBtn", [rect((0.5, 0), (0.5, 0), (0, 34), (220, 44)), image("#00000000"), {"type": "Button"}],
                 [label("Caption", "No thanks", (0, 0), (220, 44), 24, MUTED, 4)]),
        ]),
    ]
    elements = [
        element("optimizeLayoutUI", ref("", "OptimizeLayoutUI")),
        element("viewAnimator", ref("", "Animator")),
        element("exitBtn", ref(card + "/exitBtn", "Button")),
        element("unlockBtn", ref(card + "/unlockBtn", "Button")),
        element("nothanksBtn", ref(card + "/nothanksBtn", "Button")),
        element("storeNameTxt", ref(card + "/storeNameTxt", "Text")),
        element("unlockMoneyTxt", ref(card + "/Price/unlockMoneyTxt", "Text")),
        element("iconImg", ref(card + "/IconFrame/iconImg", "Image")),
        element("vsIcon", ref(card + "/IconFrame", "VisualState")),
    ]
    return module("view_store_unlock", elements, [rect(**STRETCH), CANVAS_GROUP, animator("screen_view")], children, {})


def tutorial_hand():
    """The pointing hand: the ring is the tutorial's highlight, the finger bobs over the target."""
    elements = [
        element("handTrans", ref("Hand", "RectTransform")),
        element("handImg", ref("Hand/Ring", "Image")),
        element("handAnimator", ref("Hand", "Animator")),
        element("handCanvas", ref("", "Canvas")),
    ]
    return module("TutorialHand", elements,
                  [rect(size=(0, 0)), {"type": "Canvas", "fields": {"overrideSorting": True, "sortingOrder": 200}}], [
                      node("Hand", [rect(size=(10, 10)), animator("tutorial_hand")], [
                          node("Ring", [rect(size=(120, 120)), image("#F2B70599", "icon_ring", False)]),
                          node("Finger", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (84, 84), (0.2, 0.9)),
                                          image(WHITE, "icon_hand", False)]),
                      ])])


def product_icon():
    """The product strip's cell template (the strip is a widget; the panels fill none)."""
    return node("ProductIcon", [rect(size=(100, 100)), image("#3A4A6B", raycast=False),
                                {"type": "ProductIcon", "fields": {
                                    "m_productVS": ref("", "VisualState"),
                                    "m_productImg": ref("Picture", "Image"),
                                    "m_lvlUnlockTxt": ref("Lock/Level", "Text"),
                                    "m_hyphenImg": ref("Hyphen", "Image")}},
                                visual_state(["first", "second", "locked"], [
                                    (ref("Lock"), "m_IsActive", ["0", "0", "1"]),
                                    (ref("", "Image"), "m_Color", ["#3A4A6B", GOLD, "#55607A"])])], [
        node("Picture", [rect(size=(80, 80)), image(WHITE, raycast=False)]),
        node("Lock", [rect(**STRETCH), image("#000000A0", raycast=False)],
             [label("Level", "0", (0, 0), (100, 40), 28, WHITE, 4, bold=True)], active=False),
        node("Hyphen", [rect((1, 0.5), (1, 0.5), (10, 0), (20, 6)), image(WHITE, raycast=False)]),
    ])


# --- Progression screens: missions, the second-studio offer, the studio carousel, the greeting ---

TEAL = "#2AA198"


def mission_row(index):
    """One mission row, a module of its own inside the missions panel."""
    base = "Panel/Row%d" % (index + 1)
    elements = [
        element("moneyRewardTxt", ref(base + "/moneyRewardTxt", "Text")),
        element("moneyClaimBtn", ref(base + "/moneyClaimBtn", "Button")),
        element("progressFillImg", ref(base + "/Bar/Fill", "RectTransform")),
        element("percentSummaryTxt", ref(base + "/Bar/percentSummaryTxt", "Text")),
        element("titleMissionTxt", ref(base + "/titleMissionTxt", "Text")),
        element("descriptionMissionTxt", ref(base + "/descriptionMissionTxt", "Text")),
        element("percentFillVs", ref(base, "VisualState")),
    ]
    comps = [{"type": "PrefabModule", "fields": {"lstElement": elements}},
             rect((0.5, 1), (0.5, 1), (0, -96 - index * 146), (940, 132), (0.5, 1)), image(PANEL_DARK),
             visual_state(["progress", "done"], [
                 (ref(base + "/Bar/Fill", "Image"), "m_Color", [GOLD, GREEN]),
                 (ref(base + "/DoneMark"), "m_IsActive", ["0", "1"])])]
    children = [
        label("titleMissionTxt", "Mission", (24, -14), (600, 40), 30, WHITE, 3, (0, 1), bold=True),
        label("descriptionMissionTxt", "", (24, -54), (620, 30), 20, MUTED, 3, (0, 1)),
        node("Bar", [rect((0, 0), (0, 0), (24, 16), (560, 30), (0, 0)), image("#0F1726")], [
            node("Fill", [rect((0, 0), (0, 1), (0, 0), (0, 0), (0, 0.5)), image(GOLD, raycast=False)]),
            node("percentSummaryTxt", [rect(**STRETCH), text("", 20, WHITE, 4, True)]),
        ]),
        node("DoneMark", [rect((0, 0), (0, 0), (600, 31), (30, 30)), image(GREEN, raycast=False)],
             [label("Tick", "OK", (0, 0), (30, 30), 14, WHITE, 4, bold=True)], active=False),
        node("RewardIcon", [rect((1, 0.5), (1, 0.5), (-290, 0), (44, 44)), image(WHITE, "icon_diamond", False)]),
        label("moneyRewardTxt", "+0", (-262, 0), (90, 44), 30, WHITE, 3, (1, 0.5), bold=True, pivot=(0, 0.5)),
        text_button("moneyClaimBtn", "CLAIM", (1, 0.5), (-100, 0), (160, 72), GREEN, 30,
                    controller="claim_button_looks"),
    ]
    return node("Row%d" % (index + 1), comps, children)


def view_mission():
    panel = node("Panel", [rect((0.5, 0.5), (0.5, 0.5), (0, -40), (1000, 560)), image(PANEL)], [
        label("Title", "MISSIONS", (30, -20), (600, 56), 40, WHITE, 3, (0, 1), bold=True),
        close_button("exitBtn"),
    ] + [mission_row(i) for i in range(3)])
    children = [dim(), panel, top_bar("panel")]
    rows = [ref("Panel/Row%d" % (i + 1), "PrefabModule") for i in range(3)]
    elements = [
        element("optimizeLayoutUI", ref("", "OptimizeLayoutUI")),
        element("viewAnimator", ref("", "Animator")),
        element("animEvent", ref("", "AnimEvents")),
        element("exitBtn", ref("Panel/exitBtn", "Button")),
        element("lstMissionModule", *rows),
        element("moneyTxt", ref("TopBar/moneyTxt", "Text")),
        element("moneyPerMinTxt", ref("TopBar/moneyPerMinTxt", "Text")),
        element("diamondTxt", ref("TopBar/diamondTxt", "Text")),
    ]
    return popup("view_mission", elements, children)


def studio_picture(name, pos, size):
    """Our art of a studio: a sky, a sea band, a sun and the studio's building."""
    return node(name, [rect((0.5, 1), (0.5, 1), pos, size, (0.5, 1)), image(TEAL, raycast=False)], [
        node("Sea", [rect((0, 0), (1, 0), (0, 0), (0, 56), (0.5, 0)), image("#268BD2", raycast=False)]),
        node("Sun", [rect((0, 1), (0, 1), (70, -50), (64, 64)), image(GOLD, raycast=False)]),
        node("Building", [rect((0.5, 0), (0.5, 0), (0, 30), (120, 120), (0.5, 0)),
                          image(WHITE, "icon_next_studio", False)]),
    ])


def view_unlock_city():
    panel = node("Panel", [rect((0.5, 0.5), (0.5, 0.5), (0, -20), (760, 600)), image(PANEL),
                           visual_state(["locked", "ready"], [
                               (ref("Panel/PricePill"), "m_IsActive", ["1", "0"]),
                               (ref("Panel/exploreNowBtn", "Image"), "m_Color", [GREY, GREEN])])], [
        studio_picture("Picture", (0, -20), (700, 220)),
        label("cityTitleTxt", "BEACH ARENA", (0, -262), (700, 56), 44, WHITE, 4, (0.5, 1), bold=True),
        label("Caption", "A second studio, a fresh start: diamonds and research come with you.", (0, -318),
              (720, 30), 21, MUTED, 4, (0.5, 1)),
        label("valueIncomeTxt", "x1 Income", (0, -370), (500, 52), 40, GOLD, 4, (0.5, 1), bold=True),
        node("PricePill", [rect((0.5, 0), (0.5, 0), (0, 150), (380, 56)), image(PANEL_DARK, raycast=False)], [
            node("MoneyIcon", [rect((0, 0.5), (0, 0.5), (36, 0), (40, 40)), image(WHITE, "icon_money", False)]),
            label("priceUnlockTxt", "0", (10, 0), (300, 48), 30, WHITE, 4, bold=True),
        ]),
        # Authored in the unaffordable look, the look state 0 stands for.
        text_button("exploreNowBtn", "Explore now", (0.5, 0), (0, 66), (380, 84), GREY, 34),
        close_button("backBtn"),
    ])
    children = [dim(), panel]
    elements = [
        *screen_view_elements(),
        element("backBtn", ref("Panel/backBtn", "Button")),
        element("exploreNowBtn", ref("Panel/exploreNowBtn", "Button")),
        element("cityTitleTxt", ref("Panel/cityTitleTxt", "Text")),
        element("valueIncomeTxt", ref("Panel/valueIncomeTxt", "Text")),
        element("exploreVs", ref("Panel", "VisualState")),
        element("priceUnlockTxt", ref("Panel/PricePill/priceUnlockTxt", "Text")),
    ]
    return popup("view_unlock_city", elements, children)


def studio_cell():
    """The carousel's cell template: a module whose element paths the copies take over."""
    base = "Carousel/Cell"
    elements = [
        element("animator", ref(base, "Animator")),
        element("button", ref(base, "Button")),
        element("m_vsContentStudio", ref(base, "VisualState")),
        element("m_vsIcon", ref(base + "/Picture/Badge", "VisualState")),
        element("m_txtMoneyUnlock", ref(base + "/m_btnUpgrade/m_txtMoneyUnlock", "Text")),
        element("m_txtEarningValue", ref(base + "/Earning/m_txtEarningValue", "Text")),
        element("m_txtDescription", ref(base + "/m_txtDescription", "Text")),
        element("m_txtTitle", ref(base + "/m_txtTitle", "Text")),
        element("m_btnUpgrade", ref(base + "/m_btnUpgrade", "Button")),
    ]
    picture = studio_picture("Picture", (0, -16), (800, 190))
    picture["children"].append(node("Soon", [rect(size=(120, 120)), text("?", 96, WHITE, 4, True)], active=False))
    picture["children"].append(
        node("Badge", [rect((1, 1), (1, 1), (-90, -28), (150, 40)), image(GREY, raycast=False),
                       visual_state(["soon", "locked", "owned"], [
                           (ref(base + "/Picture/Badge", "Image"), "m_Color", [GREY, RED, GREEN]),
                           (ref(base + "/Picture/Badge/Caption", "Text"), "text", ["SOON", "LOCKED", "OWNED"])])],
             [label("Caption", "", (0, 0), (150, 40), 20, WHITE, 4, bold=True)]))
    comps = [{"type": "PrefabModule", "fields": {"lstElement": elements}},
             rect(size=(840, 430)), image(PANEL), {"type": "Button"}, animator("studio_cell"),
             {"type": "ScrollFocus_NextStudio.Cell"},
             visual_state(["soon", "locked", "owned"], [
                 (ref(base + "/Picture", "Image"), "m_Color", [GREY, TEAL, TEAL]),
                 (ref(base + "/Picture/Building"), "m_IsActive", ["0", "1", "1"]),
                 (ref(base + "/Picture/Soon"), "m_IsActive", ["1", "0", "0"]),
                 (ref(base + "/Earning"), "m_IsActive", ["0", "1", "1"]),
                 (ref(base + "/m_btnUpgrade"), "m_IsActive", ["0", "1", "0"]),
                 (ref(base + "/Owned"), "m_IsActive", ["0", "0", "1"])])]
    children = [
        picture,
        label("m_txtTitle", "", (0, -216), (800, 50), 40, WHITE, 4, (0.5, 1), bold=True),
        label("m_txtDescription", "", (0, -268), (820, 30), 17, MUTED, 4, (0.5, 1)),
        node("Earning", [rect((0, 0), (0, 0), (40, 30), (300, 90), (0, 0))], [
            label("Caption", "Earning multiplier", (0, -4), (300, 30), 22, MUTED, 3, (0, 1)),
            label("m_txtEarningValue", "", (0, 6), (300, 56), 48, GOLD, 3, (0, 0), bold=True),
        ]),
        node("m_btnUpgrade", [rect((1, 0), (1, 0), (-190, 64), (320, 88)), image(GREEN), {"type": "Button"},
                              animator("claim_button_looks")], [
            label("Caption", "UNLOCK", (0, 18), (320, 36), 28, WHITE, 4, bold=True),
            label("m_txtMoneyUnlock", "", (0, -18), (320, 34), 24, WHITE, 4, bold=True),
        ]),
        node("Owned", [rect((1, 0), (1, 0), (-190, 64), (320, 88)), image(PANEL_DARK, raycast=False)],
             [label("Caption", "YOUR STUDIO", (0, 0), (320, 50), 30, GREEN, 4, bold=True)], active=False),
    ]
    return node("Cell", comps, children, active=False)


def view_next_studio():
    dots = node("Dots", [rect((0.5, 0), (0.5, 0), (0, 40), (120, 24)),
                         visual_state(["urban", "tropical", "soon"], [
                             (ref("Dots/Dot%d" % (i + 1), "Image"), "m_Color",
                              [GOLD if j == i else GREY for j in range(3)]) for i in range(3)])],
                [node("Dot%d" % (i + 1), [rect(pos=(-40 + 40 * i, 0), size=(20, 20)), image(GREY, raycast=False)])
                 for i in range(3)])
    carousel = node("Carousel", [
        rect((0, 0.5), (1, 0.5), (0, -30), (0, 450)), image("#FFFFFF00"),
        {"type": "Scroller", "fields": {"viewport": ref("Carousel", "RectTransform"), "snapDuration": 0.3}},
        {"type": "ScrollFocus_NextStudio.ScrollView", "fields": {
            "cellPrefab": ref("Carousel/Cell"), "cellContainer": ref("Carousel"),
            "scroller": ref("Carousel", "Scroller"), "cellInterval": 0.45, "scrollOffset": 0.5}},
    ], [studio_cell()])
    children = [
        node("Dim", [rect(**STRETCH), image("#0B1220EE")]),
        label("Title", "STUDIOS", (40, -112), (600, 56), 40, WHITE, 3, (0, 1), bold=True),
        close_button("closeBtn", (-46, -142)),
        carousel, dots, top_bar("panel"),
    ]
    elements = [
        element("optimizeLayoutUI", ref("", "OptimizeLayoutUI")),
        element("viewAnimator", ref("", "Animator")),
        element("animEvent", ref("", "AnimEvents")),
        element("closeBtn", ref("closeBtn", "Button")),
        element("groupNode", ref("Dots", "VisualState")),
        element("scrollView", ref("Carousel", "ScrollFocus_NextStudio.ScrollView")),
        element("moneyTxt", ref("TopBar/moneyTxt", "Text")),
        element("moneyPerMinTxt", ref("TopBar/moneyPerMinTxt", "Text")),
        element("diamondTxt", ref("TopBar/diamondTxt", "Text")),
    ]
    return popup("view_next_studio", elements, children)


def view_new_earning_multiplier():
    panel = node("Panel", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (720, 500)), image(PANEL)], [
        label("Header", "WELCOME TO YOUR NEW STUDIO", (0, -30), (700, 44), 32, GOLD, 4, (0.5, 1), bold=True),
        label("txtNameStudio", "", (0, -96), (700, 60), 50, WHITE, 4, (0.5, 1), bold=True),
        label("Caption", "Earning multiplier", (0, -170), (700, 34), 26, MUTED, 4, (0.5, 1)),
        label("txtEarningMultiplier", "X1", (0, -212), (400, 120), 100, GREEN, 4, (0.5, 1), bold=True),
        text_button("backBtn", "Continue", (0.5, 0), (0, 66), (320, 84), GREEN, 34),
    ])
    children = [dim("#000000C0"), panel]
    elements = [
        *screen_view_elements(),
        element("txtNameStudio", ref("Panel/txtNameStudio", "Text")),
        element("backBtn", ref("Panel/backBtn", "Button")),
        element("txtEarningMultiplier", ref("Panel/txtEarningMultiplier", "Text")),
    ]
    return popup("view_new_earning_multiplier", elements, children)


# --- The boxing ring's screen ---

RING_STATS = [("Damage", "mainDamageTxt", "mainDamageFill"), ("Auto punch", "mainAutoPunchTxt", "mainAutoPunchFill"),
              ("Max stamina", "mainMaxStaminaTxt", "mainMaxStaminaFill"),
              ("Stamina regen", "mainStaminaRegenTxt", "mainStaminaRegenFill"),
              ("Critical chance", "mainCriticalChangeTxt", "mainCriticalChangeFill"),
              ("Critical power", "mainCriticalMultiplierTxt", "mainCriticalMultiplierFill"),
              ("Max HP", "mainMaxHpTxt", "mainMaxHPFill"), ("HP regen", "mainHpRegenTxt", "mainHPRegenFill"),
              ("Life steal", "mainLifeStealTxt", "mainLifeStealFill"),
              ("Dodge chance", "mainDodgeChangeTxt", "mainDodgeChangeFill"),
              ("Max armor", "mainMaxArmorTxt", "mainMaxArmorFill"),
              ("Damage cut", "mainDamageReductionTxt", "mainDamageReductionFill")]
STAT_COLOURS = [RED, "#F0AD4E", GOLD, GREEN, "#5BC0DE", "#9B59B6", GREEN, "#5CB85C", RED, "#5BC0DE", MUTED, GOLD]
BOSS_ICONS = [("RK", "#C0392B"), ("IM", "#8E44AD"), ("DT", "#2980B9"), ("BV", "#D35400"), ("VS", "#2C3E50"),
              ("SR", "#E67E22"), ("IM", "#16A085"), ("DT", "#27AE60"), ("BV", "#F39C12"), ("VS", "#7F8C8D")]


def ring_panel_module(name, elements, children):
    return module(name, elements, [rect(**STRETCH), CANVAS_GROUP, animator("ring_panel"), {"type": "AnimEvents"}],
                  children)


def round_pips(name, path, y, amin=(0.5, 1)):
    """Five round pips; state i lights the first i + 1 (state 5: all, the boss's round)."""
    pips = [node("Pip%d" % (i + 1), [rect((0, 0.5), (0, 0.5), (18 + i * 36, 0), (28, 14)), image(PANEL_DARK, raycast=False)])
            for i in range(5)]
    states = visual_state([str(i) for i in range(6)], [
        (ref(path + "/Pip%d" % (i + 1), "Image"), "m_Color", [GOLD if i <= s else PANEL_DARK for s in range(6)])
        for i in range(5)])
    return node(name, [rect(amin, amin, (0, y), (180, 20), (0.5, 1)), states], pips)


def hud_bar(name, path, y, colour, height):
    fill = path + "/" + name
    return node(name + "Frame", [rect((0, 1), (1, 1), (0, y), (0, height), (0.5, 1)), image("#00000099", raycast=False)],
                [node(name, [rect((0, 0), (1, 1), (0, 0), (0, 0), (0, 0.5)), image(colour, raycast=False)])]), fill


def fighter_block(side, title_id, hp_id, stamina_id, amin):
    base = "Hud/" + side
    hp, hp_path = hud_bar(hp_id, base, -46, RED, 26)
    stamina, stamina_path = hud_bar(stamina_id, base, -78, GOLD, 14)
    block = node(side, [rect(amin, amin, (0, -12), (440, 100), (amin[0], 1))], [
        label(title_id, "", (0, 0), (440, 40), 30, WHITE, 3 if amin[0] == 0 else 5, (0, 1), (1, 1), bold=True,
              pivot=(0.5, 1)),
        hp, stamina])
    return block, {"title": base + "/" + title_id, "hp": hp_path.replace(hp_id, hp_id + "Frame/" + hp_id),
                   "stamina": stamina_path.replace(stamina_id, stamina_id + "Frame/" + stamina_id)}


def pause_switch(name, caption, y):
    base = "Hud/pauseUI/contain/%sRow" % name
    row = node(name + "Row", [rect((0, 1), (1, 1), (0, y), (-60, 70), (0.5, 1)), image(PANEL_DARK, raycast=False)], [
        label("Caption", caption, (30, 0), (300, 44), 30, WHITE, 3, (0, 0.5), bold=True),
        node(name + "Btn", [rect((1, 0.5), (1, 0.5), (-70, 0), (110, 52)), image(GREY), {"type": "Button"},
                            animator("toggle_switch")],
             [node("Knob", [rect(pos=(-30, 0), size=(44, 44)), image(WHITE, raycast=False)])]),
    ])
    return row, base + "/" + name + "Btn"


def pause_ui():
    base = "Hud/pauseUI"
    rows = [pause_switch(n, c, -100 - i * 84) for i, (n, c) in enumerate(
        [("sfx", "Sound"), ("music", "Music"), ("vibration", "Vibration")])]
    contain = node("contain", [rect(size=(560, 520)), image(PANEL), {"type": "CanvasGroup"}], [
        label("Title", "Paused", (0, -24), (400, 56), 42, WHITE, 4, (0.5, 1), bold=True),
        close_button("exitBtn"),
    ] + [row for row, _ in rows] + [
        text_button("resumeBtn", "Resume", (0.5, 0), (-130, 60), (220, 72), GREEN),
        text_button("leaveBtn", "Leave", (0.5, 0), (130, 60), (220, 72), RED),
    ])
    elements = [element("backBtn", ref(base + "/backBtn", "Button")),
                element("exitBtn", ref(base + "/contain/exitBtn", "Button")),
                element("resumeBtn", ref(base + "/contain/resumeBtn", "Button")),
                element("leaveBtn", ref(base + "/contain/leaveBtn", "Button")),
                element("contain", ref(base + "/contain", "RectTransform"))]
    for name, (_, path) in zip(("sfx", "music", "vibration"), rows):
        elements += [element(name + "Btn", ref(path, "Button")), element(name + "Animator", ref(path, "Animator"))]
    return node("pauseUI", [{"type": "PrefabModule", "fields": {"lstElement": elements}}, rect(**STRETCH),
                            {"type": "Canvas", "fields": {"overrideSorting": True, "sortingOrder": 30}},
                            {"type": "GraphicRaycaster"}], [
        node("backBtn", [rect(**STRETCH), image("#000000A0"), {"type": "Button"}, {"type": "CanvasGroup"}]),
        contain])


def hud_in_battle():
    main, main_paths = fighter_block("Main", "mainTitle", "imgMainCharHP", "imgMainCharStamina", (0, 1))
    main["components"][0] = rect((0, 1), (0, 1), (130, -12), (420, 100), (0, 1))
    boss, boss_paths = fighter_block("Boss", "bossTitle", "imgBossHP", "imgBossStamina", (1, 1))
    boss["components"][0] = rect((1, 1), (1, 1), (-30, -12), (420, 100), (1, 1))
    icons = [node("Icon%d" % (i + 1), [rect(**STRETCH), image(colour, raycast=False)],
                  [label("Initials", initials, (0, 0), (84, 84), 34, WHITE, 4, bold=True)], active=i == 0)
             for i, (initials, colour) in enumerate(BOSS_ICONS)]
    icon_states = visual_state([str(i) for i in range(10)], [
        (ref("Hud/TopBar/Center/vsIconBossInBattle/Icon%d" % (i + 1)), "m_IsActive", ["1" if i == s else "0" for s in range(10)])
        for i in range(10)])
    center = node("Center", [rect((0.5, 1), (0.5, 1), (0, -8), (200, 150), (0.5, 1))], [
        label("Vs", "VS", (0, 0), (200, 30), 26, GOLD, 4, (0.5, 1), bold=True),
        node("vsIconBossInBattle", [rect((0.5, 1), (0.5, 1), (0, -32), (84, 84), (0.5, 1)), icon_states], icons),
        round_pips("progressInGameBar", "Hud/TopBar/Center/progressInGameBar", -124),
    ])
    top = node("TopBar", [rect((0, 1), (1, 1), (0, 0), (0, 170), (0.5, 1)), image("#152033B0", raycast=False)],
               [main, center, boss])
    hint = node("tapToFight", [rect((0.5, 0), (0.5, 0), (0, 120), (420, 110))], [
        label("Caption", "TAP TO FIGHT!", (0, 20), (420, 60), 46, GOLD, 4, bold=True),
        label("Help", "tap: jab  -  swipe: cross  -  swipe up: hook", (0, -30), (520, 30), 22, WHITE, 4),
    ])
    pause = node("pauseBtn", [rect((0, 1), (0, 1), (60, -60), (88, 88)), image(GREY), {"type": "Button"},
                              animator("button_looks")],
                 [label("Bars", "II", (0, 0), (88, 88), 40, WHITE, 4, bold=True)])
    for part in (main, boss):
        part["children"][0]["components"][0] = rect((0, 1), (1, 1), (0, 0), (0, 40), (0.5, 1))
    elements = [
        element("imgMainCharHP", ref(main_paths["hp"].replace("Hud/", "Hud/TopBar/"), "Image")),
        element("imgMainCharStamina", ref(main_paths["stamina"].replace("Hud/", "Hud/TopBar/"), "Image")),
        element("imgBossHP", ref(boss_paths["hp"].replace("Hud/", "Hud/TopBar/"), "Image")),
        element("imgBossStamina", ref(boss_paths["stamina"].replace("Hud/", "Hud/TopBar/"), "Image")),
        element("mainTitle", ref("Hud/TopBar/Main/mainTitle", "Text")),
        element("bossTitle", ref("Hud/TopBar/Boss/bossTitle", "Text")),
        element("progressInGameBar", ref("Hud/TopBar/Center/progressInGameBar", "VisualState")),
        element("vsIconBossInBattle", ref("Hud/TopBar/Center/vsIconBossInBattle", "VisualState")),
        element("tapToFight", ref("Hud/tapToFight", "RectTransform")),
        element("pauseBtn", ref("Hud/pauseBtn", "Button")),
        element("pauseUI", ref("Hud/pauseUI", "PrefabModule")),
    ]
    return module("Hud", elements, [rect(**STRETCH)],
                  [top, hint, pause, pause_ui()])


def stat_row(index, base):
    caption, txt, fill = RING_STATS[index]
    path = base + "/Stat%d" % index
    return node("Stat%d" % index, [rect((0, 1), (1, 1), (0, -index * 32), (0, 28), (0.5, 1))], [
        node("Icon", [rect((0, 0.5), (0, 0.5), (14, 0), (24, 24)), image(STAT_COLOURS[index], raycast=False)]),
        label("Caption", caption, (36, 0), (170, 28), 20, WHITE, 3, (0, 0.5)),
        node("Bar", [rect((0, 0.5), (1, 0.5), (100, 0), (-220, 22)), image(PANEL_DARK, raycast=False)], [
            node(fill, [rect((0, 0), (0, 1), (0, 0), (0, 0), (0, 0.5)), image(STAT_COLOURS[index], raycast=False)]),
            label(txt, "", (0, 0), (260, 22), 18, WHITE, 4, (0, 0), (1, 1), bold=True),
        ]),
    ]), {"icon": path + "/Icon", "txt": path + "/Bar/" + txt, "fill": path + "/Bar/" + fill}


def dual_info():
    base = "DualInfo/Panel/Stats"
    rows = [stat_row(i, base) for i in range(12)]
    hand = node("Hand", [rect((0.5, 0), (0.5, 0), (120, 40), (10, 10)), animator("ring_hand")], [
        node("Ring", [rect(size=(120, 120)), image("#F2B70599", "icon_ring", False)]),
        node("Finger", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (84, 84), (0.2, 0.9)), image(WHITE, "icon_hand", False)]),
    ])
    panel = node("Panel", [rect(size=(1000, 600)), image(PANEL)], [
        label("dualInfoTitle", "Stage 1", (0, -18), (600, 56), 44, GOLD, 4, (0.5, 1), bold=True),
        node("PortraitFrame", [rect((0, 1), (0, 1), (30, -90), (340, 400), (0, 1)), image(PANEL_DARK, raycast=False)], [
            node("Portrait", [rect(**STRETCH), {"type": "RawImage", "fields": {
                "renderTexture": {"asset": "portraitMain", "kind": "renderTexture"}, "raycastTarget": False}}]),
            label("YouCaption", "YOU", (0, 8), (340, 36), 28, WHITE, 4, (0.5, 0), bold=True),
        ]),
        node("Stats", [rect((0, 1), (1, 1), (200, -96), (-440, 390), (0.5, 1))], [row for row, _ in rows]),
        text_button("btnFight", "FIGHT!", (0.5, 0), (120, 56), (300, 84), GREEN, 40),
        close_button("btnExit"),
        hand,
    ])
    elements = [element("dualInfoAnimator", ref("DualInfo", "Animator")),
                element("dualInfoAnimEvent", ref("DualInfo", "AnimEvents")),
                element("dualInfoTitle", ref("DualInfo/Panel/dualInfoTitle", "Text")),
                element("btnFight", ref("DualInfo/Panel/btnFight", "Button")),
                element("btnExit", ref("DualInfo/Panel/btnExit", "Button")),
                element("handAnimator", ref("DualInfo/Panel/Hand", "Animator")),
                element("lstIcon", *[ref(paths["icon"], "RectTransform") for _, paths in rows])]
    for (_, txt, fill), (_, paths) in zip(RING_STATS, rows):
        elements += [element(txt, ref(paths["txt"], "Text")), element(fill, ref(paths["fill"], "RectTransform"))]
    return ring_panel_module("DualInfo", elements, [dim(), panel])


def stay_tune():
    panel = node("Panel", [rect(size=(640, 360)), image(PANEL)], [
        label("Title", "Stay tuned!", (0, -30), (560, 60), 46, GOLD, 4, (0.5, 1), bold=True),
        label("Body", "The ring opens once your gym has two rooms.\nCome back soon, champ!", (0, -20), (560, 120),
              28, WHITE, 4),
        close_button("btnExit"),
    ])
    elements = [element("stayTuneAnimator", ref("StayTune", "Animator")),
                element("stayTuneAnimEvent", ref("StayTune", "AnimEvents")),
                element("btnExit", ref("StayTune/Panel/btnExit", "Button"))]
    return ring_panel_module("StayTune", elements, [dim(), panel])


def result_panel():
    base = "Result/Panel"
    bg = visual_state(["lose", "win"], [(ref(base, "Image"), "m_Color", ["#5A2A35", "#2E5540"]),
                                         (ref(base + "/KO"), "m_IsActive", ["0", "1"]),
                                         (ref(base + "/Defeat"), "m_IsActive", ["1", "0"])])
    reward = visual_state(["money", "diamond"], [(ref(base + "/Reward/Money"), "m_IsActive", ["1", "0"]),
                                                  (ref(base + "/Reward/Diamond"), "m_IsActive", ["0", "1"])])
    double_looks = visual_state(["ad", "plain"], [(ref(base + "/resultDoubleMoney", "Image"), "m_Color", [GOLD, GREEN])])
    panel = node("Panel", [rect(size=(760, 620)), image("#2E5540"), bg], [
        label("resultTitle", "Stage 1", (0, -16), (500, 44), 32, WHITE, 4, (0.5, 1), bold=True),
        label("KO", "K.O.!", (0, -58), (600, 90), 80, GOLD, 4, (0.5, 1), bold=True),
        label("Defeat", "DEFEAT", (0, -58), (600, 90), 72, RED, 4, (0.5, 1), bold=True),
        round_pips("progressResultBar", base + "/progressResultBar", -150),
        node("PortraitFrame", [rect((0.5, 1), (0.5, 1), (0, -180), (220, 220), (0.5, 1)), image(PANEL_DARK, raycast=False)],
             [node("Portrait", [rect(**STRETCH), {"type": "RawImage", "fields": {
                 "renderTexture": {"asset": "portraitMain", "kind": "renderTexture"}, "raycastTarget": False}}])]),
        node("Reward", [rect((0.5, 0), (0.5, 0), (0, 190), (400, 64)), reward], [
            node("Money", [rect(**STRETCH)], [
                node("Icon", [rect((0, 0.5), (0, 0.5), (90, 0), (56, 56)), image(WHITE, "icon_money", False)]),
                label("resultMoneyTxt", "+0", (130, 0), (260, 60), 44, WHITE, 3, (0, 0.5), bold=True)]),
            node("Diamond", [rect(**STRETCH)], [
                node("Icon", [rect((0, 0.5), (0, 0.5), (120, 0), (52, 52)), image(WHITE, "icon_diamond", False)]),
                label("resultDiamondTxt", "5", (160, 0), (200, 60), 44, WHITE, 3, (0, 0.5), bold=True)],
                 active=False),
        ]),
        text_button("resultDoubleMoney", "x2 Reward", (0.5, 0), (0, 110), (320, 80), GREEN, 36, extra=[double_looks]),
        text_button("resultNoThanks", "No thanks", (0.5, 0), (0, 40), (240, 50), "#00000000", 26, MUTED),
    ])
    elements = [element("resultDoubleMoney", ref(base + "/resultDoubleMoney", "Button")),
                element("resultNoThanks", ref(base + "/resultNoThanks", "Button")),
                element("resultMoneyTxt", ref(base + "/Reward/Money/resultMoneyTxt", "Text")),
                element("resultDiamondTxt", ref(base + "/Reward/Diamond/resultDiamondTxt", "Text")),
                element("resultVsRewardTxt", ref(base + "/Reward", "VisualState")),
                element("rewardVs", ref(base + "/resultDoubleMoney", "VisualState")),
                element("progressResultBar", ref(base + "/progressResultBar", "VisualState")),
                element("resultTitle", ref(base + "/resultTitle", "Text")),
                element("bgResultVs", ref(base, "VisualState"))]
    return module("Result", elements, [rect(**STRETCH), CANVAS_GROUP],
                  [dim("#000000B0"), panel])


def view_boxing_ring():
    contents = ["StayTune", "DualInfo", "Intro", "Hud", "Result"]
    content = visual_state(["stayTune", "dualInfo", "intro", "hud", "result"], [
        (ref(name), "m_IsActive", ["1" if i == s else "0" for s in range(5)]) for i, name in enumerate(contents)])
    children = [stay_tune(), dual_info(), node("Intro", [rect(**STRETCH)], active=False), hud_in_battle(),
                result_panel()]
    for child in children[1:]:
        child["active"] = False
    elements = [
        element("optimizeLayoutUI", ref("", "OptimizeLayoutUI")),
        element("viewAnimator", ref("", "Animator")),
        element("animEvent", ref("", "AnimEvents")),
        element("contentVs", ref("", "VisualState")),
        element("dualInfoPrefab", ref("DualInfo", "PrefabModule")),
        element("stayTunePrefab", ref("StayTune", "PrefabModule")),
        element("resultPrefab", ref("Result", "PrefabModule")),
        element("hudInBattle", ref("Hud", "PrefabModule")),
    ]
    return module("view_boxing_ring", elements,
                  [rect(**STRETCH), animator("ring_view"), {"type": "AnimEvents"}, content], children, {})


# --- Facility panels (check-in, locker room, parking lot) ---

def fill_particle(name, bar_path):
    """The sparkle at the bar's right end while its fill tween runs."""
    path = bar_path + "/" + name
    return node(name, [rect((1, 0.5), (1, 0.5), (0, 0), (20, 20)), {"type": "ParticleSystem", "fields": {
        "playOnAwake": False, "loop": True, "duration": 0.25, "rateOverTime": 40, "startLifetime": 0.3,
        "startSize": 0.08, "startColor": GOLD}}, {"type": "ParticleSystemRenderer"},
        {"type": "ParticleControl", "fields": {"targetParticle": ref(path, "ParticleSystem")}}])


def facility_track(name, path, caption, bar_id, particle_id, button_id, price_id, button_caption="Upgrade",
                   level_id=None, content_id=None, pos=(0, 0), size=(700, 120)):
    """One upgrade track of a facility panel: caption (and level), bar with its particle, a hold-to-repeat
    button with its price; the node's `VisualState` switches the button to its max look."""
    base = path + "/" + name
    bar_path = base + "/" + bar_id
    bar = filled_bar(bar_id, base, (0, 0), (0, 0), (20, 20), (420, 22), GREEN)
    bar["components"][0] = rect((0, 0), (0, 0), (20, 20), (420, 22), (0, 0))
    bar["children"].append(fill_particle(particle_id, bar_path))
    children = [label("Caption", caption, (20, -10), (300, 34), 26, WHITE, 3, (0, 1), bold=True), bar]
    if level_id:
        children.append(label(level_id, "Lv.1", (330, -10), (110, 34), 26, GOLD, 5, (0, 1), pivot=(0, 1), bold=True))
    if content_id:
        children.append(label(content_id, "", (20, -46), (440, 48), 18, MUTED, 3, (0, 1)))
    children.append(node(button_id, [rect((1, 0.5), (1, 0.5), (-112, 0), (200, 76)), image(GREEN), {"type": "Button"},
                                     animator("upgrade_button_looks")], [
        label("Caption", button_caption, (0, 18), (200, 26), 20, PANEL_DARK, 4, bold=True),
        label(price_id, "0", (0, -12), (200, 36), 28, PANEL_DARK, 4, bold=True),
        node("Max", [rect(size=(200, 76)), text("MAX", 34, WHITE, 4, True)], active=False)]))
    look = visual_state(["normal", "max"], [
        (ref(base + "/" + button_id + "/" + price_id), "m_IsActive", ["1", "0"]),
        (ref(base + "/" + button_id + "/Caption"), "m_IsActive", ["1", "0"]),
        (ref(base + "/" + button_id + "/Max"), "m_IsActive", ["0", "1"]),
        (ref(base + "/" + button_id, "Image"), "m_Color", [GREEN, GREY])])
    return node(name, [rect((0.5, 1), (0.5, 1), pos, size, (0.5, 1)), image("#3A4A6B", raycast=False), look],
                children)


def figure_box(name, caption, value_id, x, y, value="0", width=220):
    """A caption over a large figure."""
    return node(name, [rect((0.5, 1), (0.5, 1), (x, y), (width, 96), (0.5, 1)), image(PANEL_DARK, raycast=False)], [
        label("Caption", caption, (0, -8), (width, 28), 20, MUTED, 4, (0.5, 1)),
        label(value_id, value, (0, -40), (width, 48), 36, WHITE, 4, (0.5, 1), bold=True)])


def facility_module(name, elements, panel, second_animator="baseViewAnimator", particles=()):
    """A facility panel's layout: dim, the panel card (with the second animator) and the top bar."""
    children = [dim(), panel, top_bar("panel")]
    elements = [
        element("optimizeLayoutUI", ref("", "OptimizeLayoutUI")),
        element("viewAnimator" if second_animator == "baseViewAnimator" else "animator", ref("", "Animator")),
        element(second_animator, ref("Panel", "Animator")),
        element("animEvent", ref("", "AnimEvents")),
        element("moneyTxt", ref("TopBar/moneyTxt", "Text")),
        element("moneyPerMinTxt", ref("TopBar/moneyPerMinTxt", "Text")),
        element("diamondTxt", ref("TopBar/diamondTxt", "Text")),
    ] + elements
    return module(name, elements, [rect(**STRETCH), CANVAS_GROUP, animator("screen_view"), {"type": "AnimEvents"}],
                  children, {"uiParticles": [ref(p, "ParticleSystemRenderer") for p in particles]})


def facility_card(title, close_id, size, children):
    return node("Panel", [rect((0.5, 0.5), (0.5, 0.5), (0, -40), size), image(PANEL), {"type": "CanvasGroup"},
                          animator("screen_view")], [
        label("titleTxt" if close_id == "closeBtn" else "Title", title, (30, -18), (600, 50), 38, WHITE, 3, (0, 1),
              bold=True),
        label("descriptionTxt", "", (30, -66), (size[0] - 140, 34), 20, MUTED, 3, (0, 1)),
        close_button(close_id),
    ] + children)


def view_locker_room_upgrade():
    track = facility_track("Track", "Panel", "Lockers", "upgradeProgressionLevel", "particleFill", "upgradeBtn",
                           "moneyUpgradeTxt", pos=(0, -260), size=(740, 120))
    panel = facility_card("LOCKER ROOM", "exitBtn", (800, 440), [
        figure_box("Level", "Level", "levelTxt", -250, -112, "1"),
        figure_box("Lockers", "Lockers in use", "quantitySlot", 0, -112, "0/0"),
        figure_box("Waiting", "Waiting for a locker", "waitingLineTxt", 250, -112),
        track,
    ])
    t = "Panel/Track/"
    elements = [
        element("exitBtn", ref("Panel/exitBtn", "Button")),
        element("upgradeBtn", ref(t + "upgradeBtn", "Button")),
        element("moneyUpgradeTxt", ref(t + "upgradeBtn/moneyUpgradeTxt", "Text")),
        element("levelTxt", ref("Panel/Level/levelTxt", "Text")),
        element("quantitySlot", ref("Panel/Lockers/quantitySlot", "Text")),
        element("waitingLineTxt", ref("Panel/Waiting/waitingLineTxt", "Text")),
        element("vsBtnUpgrade", ref("Panel/Track", "VisualState")),
        element("descriptionTxt", ref("Panel/descriptionTxt", "Text")),
        element("upgradeProgressionLevel", ref(t + "upgradeProgressionLevel", "Progressor")),
        element("particleFill", ref(t + "upgradeProgressionLevel/particleFill", "ParticleControl")),
    ]
    return facility_module("view_locker_room_upgrade", elements, panel,
                           particles=[t + "upgradeProgressionLevel/particleFill"])


def view_parking_upgrade():
    capacity = facility_track("Capacity", "Panel", "Capacity", "upgradeProgressionCapacityLevel",
                              "particleFillCapacityLevel", "upgradeBtn", "upgradeMoneyTxt",
                              level_id="levelCapacityTxt", content_id="upgradeContent", pos=(0, -222),
                              size=(840, 140))
    advertising = facility_track("Advertising", "Panel", "Advertising", "upgradeProgressionAdvertisingLevel",
                                 "particleFillAdvertisingLevel", "advertisingBtn", "advertisingMoneyTxt",
                                 level_id="levelAdvTxt", content_id="advertisingContent", pos=(0, -376),
                                 size=(840, 140))
    advertising["children"].append(label("advertisingEntryTxt", "0/min", (470, -50), (130, 34), 24, GREEN, 3,
                                         (0, 1), bold=True))
    panel = facility_card("PARKING LOT", "closeBtn", (900, 540), [
        figure_box("Spaces", "Parking spaces", "spacesTxt", -280, -110, width=250),
        figure_box("Cars", "Cars per minute", "carEntryTxt", 0, -110, "0/min", width=250),
        figure_box("Occupancy", "Occupancy", "occupancyRateTxt", 280, -110, "0%", width=250),
        capacity, advertising,
    ])
    c = "Panel/Capacity/"
    a = "Panel/Advertising/"
    elements = [
        element("titleTxt", ref("Panel/titleTxt", "Text")),
        element("spacesTxt", ref("Panel/Spaces/spacesTxt", "Text")),
        element("carEntryTxt", ref("Panel/Cars/carEntryTxt", "Text")),
        element("occupancyRateTxt", ref("Panel/Occupancy/occupancyRateTxt", "Text")),
        element("closeBtn", ref("Panel/closeBtn", "Button")),
        element("upgradeProgressionCapacityLevel", ref(c + "upgradeProgressionCapacityLevel", "Progressor")),
        element("upgradeBtn", ref(c + "upgradeBtn", "Button")),
        element("upgradeMoneyTxt", ref(c + "upgradeBtn/upgradeMoneyTxt", "Text")),
        element("upgradeContent", ref(c + "upgradeContent", "Text")),
        element("vsMaxParkingLot", ref("Panel/Capacity", "VisualState")),
        element("upgradeProgressionAdvertisingLevel", ref(a + "upgradeProgressionAdvertisingLevel", "Progressor")),
        element("advertisingBtn", ref(a + "advertisingBtn", "Button")),
        element("advertisingMoneyTxt", ref(a + "advertisingBtn/advertisingMoneyTxt", "Text")),
        element("advertisingContent", ref(a + "advertisingContent", "Text")),
        element("vsMaxAdvertising", ref("Panel/Advertising", "VisualState")),
        element("advertisingEntryTxt", ref(a + "advertisingEntryTxt", "Text")),
        element("levelCapacityTxt", ref(c + "levelCapacityTxt", "Text")),
        element("levelAdvTxt", ref(a + "levelAdvTxt", "Text")),
        element("descriptionTxt", ref("Panel/descriptionTxt", "Text")),
        element("particleFillCapacityLevel",
                ref(c + "upgradeProgressionCapacityLevel/particleFillCapacityLevel", "ParticleControl")),
        element("particleFillAdvertisingLevel",
                ref(a + "upgradeProgressionAdvertisingLevel/particleFillAdvertisingLevel", "ParticleControl")),
    ]
    return facility_module("view_parking_upgrade", elements, panel, second_animator="animatorContent",
                           particles=[c + "upgradeProgressionCapacityLevel/particleFillCapacityLevel",
                                      a + "upgradeProgressionAdvertisingLevel/particleFillAdvertisingLevel"])


def counter_row(base):
    """The check-in panel's row template (inactive; the panel copies it per counter): a hired counter's
    level, customers served, its line (coloured by length) and level bar, or the next counter's hire price."""
    path = base + "/counterPrefab"
    hired = path + "/Hired"
    button = path + "/btnUpgrade"
    elements = [
        element("txtLevelCounter", ref(hired + "/txtLevelCounter", "Text")),
        element("txtCustomerServedPerMin", ref(hired + "/txtCustomerServedPerMin", "Text")),
        element("txtPeopleWaitingInLine", ref(hired + "/Line/txtPeopleWaitingInLine", "Text")),
        element("txtPriceUpgrade", ref(button + "/txtPriceUpgrade", "Text")),
        element("vsStatusCounter", ref(path, "VisualState")),
        element("btnUpgrade", ref(button, "Button")),
        element("vsBtnUpgrade", ref(button, "VisualState")),
        element("txtIndex", ref(path + "/Badge/txtIndex", "Text")),
        element("vsColorState", ref(hired + "/Line", "VisualState")),
        element("upgradeProgressionLevel", ref(hired + "/upgradeProgressionLevel", "Progressor")),
        element("particleFill", ref(hired + "/upgradeProgressionLevel/particleFill", "ParticleControl")),
    ]
    bar = filled_bar("upgradeProgressionLevel", hired, (0, 0), (0, 0), (0, 0), (300, 16), GREEN)
    bar["components"][0] = rect((0, 0), (0, 0), (0, 14), (300, 16), (0, 0))
    bar["children"].append(fill_particle("particleFill", hired + "/upgradeProgressionLevel"))
    line = node("Line", [rect((0, 1), (0, 1), (330, -8), (150, 40), (0, 1)), image(GREEN, raycast=False),
                         visual_state(["short", "busy", "long"], [
                             (ref(hired + "/Line", "Image"), "m_Color", [GREEN, GOLD, RED])])], [
        label("Caption", "Line", (10, 0), (70, 40), 20, PANEL_DARK, 3, (0, 0.5), bold=True),
        label("txtPeopleWaitingInLine", "0", (-10, 0), (70, 40), 26, PANEL_DARK, 5, (1, 0.5), bold=True)])
    hired_node = node("Hired", [rect((0, 0), (1, 1), (150, 0), (-300, 0), (0, 0.5))], [
        label("txtLevelCounter", "Lv.1", (0, -8), (140, 40), 28, GOLD, 3, (0, 1), bold=True),
        label("txtCustomerServedPerMin", "0.0/min", (140, -8), (180, 40), 24, WHITE, 3, (0, 1), pivot=(0, 1)),
        line, bar])
    hire_node = node("Hire", [rect((0, 0), (1, 1), (150, 0), (-300, 0), (0, 0.5))], [
        label("Caption", "Open a new desk", (0, 0), (520, 40), 24, MUTED, 3,
              (0, 0.5))], active=False)
    look = visual_state(["normal", "max"], [
        (ref(button + "/txtPriceUpgrade"), "m_IsActive", ["1", "0"]),
        (ref(button + "/Caption"), "m_IsActive", ["1", "0"]),
        (ref(button + "/Max"), "m_IsActive", ["0", "1"]),
        (ref(button, "Image"), "m_Color", [GREEN, GREY])])
    status = visual_state(["hired", "hire"], [
        (ref(hired), "m_IsActive", ["1", "0"]),
        (ref(path + "/Hire"), "m_IsActive", ["0", "1"]),
        (ref(button + "/Caption", "Text"), "text", ["Upgrade", "Hire"]),
        (ref(path, "Image"), "m_Color", ["#3A4A6B", "#34405A"])])
    comps = [{"type": "PrefabModule", "fields": {"lstElement": elements}},
             rect((0, 1), (1, 1), (0, 0), (0, 96), (0.5, 1)),
             {"type": "LayoutElement", "fields": {"preferredHeight": 96, "minHeight": 96}},
             image("#3A4A6B", raycast=False), status]
    return node("counterPrefab", comps, [
        node("Badge", [rect((0, 0.5), (0, 0.5), (70, 0), (84, 72)), image(PANEL_DARK, raycast=False)], [
            label("Caption", "Desk", (0, 18), (84, 24), 16, MUTED, 4),
            label("txtIndex", "1", (0, -10), (84, 40), 32, WHITE, 4, bold=True)]),
        hired_node, hire_node,
        node("btnUpgrade", [rect((1, 0.5), (1, 0.5), (-112, 0), (200, 76)), image(GREEN), {"type": "Button"},
                            animator("upgrade_button_looks"), look], [
            label("Caption", "Upgrade", (0, 18), (200, 26), 20, PANEL_DARK, 4, bold=True),
            label("txtPriceUpgrade", "0", (0, -12), (200, 36), 28, PANEL_DARK, 4, bold=True),
            node("Max", [rect(size=(200, 76)), text("MAX", 34, WHITE, 4, True)], active=False)]),
    ], active=False)


def view_check_in_upgrade():
    scroll = "Panel/scrollRectCounter"
    content = scroll + "/Viewport/targetAttachCounterGui"
    rows = node("targetAttachCounterGui", [rect((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)),
                                           {"type": "VerticalLayoutGroup", "fields": {
                                               "spacing": 8, "childAlignment": 1, "childControlWidth": True,
                                               "childControlHeight": False, "childForceExpandWidth": True,
                                               "childForceExpandHeight": False}},
                                           {"type": "ContentSizeFitter", "fields": {"verticalFit": 2}}])
    viewport = node("Viewport", [rect(**STRETCH), image("#00000001", raycast=True), {"type": "RectMask"}], [rows])
    panel = facility_card("CHECK-IN", "btnExit", (1000, 580), [
        figure_box("Served", "Customers served", "txtCustomerServedPerMin", -150, -108, "0/min", width=260),
        figure_box("Fee", "Check-in fee", "txtCheckInFee", 150, -108, width=260),
        node("scrollRectCounter", [rect((0, 0), (1, 1), (0, -110), (-40, -240), (0.5, 0.5)),
                                   {"type": "ScrollRect", "fields": {
                                       "content": ref(content, "RectTransform"),
                                       "viewport": ref(scroll + "/Viewport", "RectTransform"),
                                       "horizontal": False, "vertical": True}}], [viewport]),
        counter_row("Panel"),
    ])
    elements = [
        element("btnExit", ref("Panel/btnExit", "Button")),
        element("txtCustomerServedPerMin", ref("Panel/Served/txtCustomerServedPerMin", "Text")),
        element("txtCheckInFee", ref("Panel/Fee/txtCheckInFee", "Text")),
        element("counterPrefab", ref("Panel/counterPrefab", "PrefabModule")),
        element("targetAttachCounterGui", ref(content)),
        element("scrollRectCounter", ref(scroll, "ScrollRect")),
        element("descriptionTxt", ref("Panel/descriptionTxt", "Text")),
    ]
    return facility_module("view_check_in_upgrade", elements, panel,
                           particles=["Panel/counterPrefab/Hired/upgradeProgressionLevel/particleFill"])


def write(name, tree):
    with open(os.path.join(ROOT, name + ".json"), "w") as out:
        json.dump(tree, out, indent=2)
        out.write("\n")


def main():
    os.makedirs(ROOT, exist_ok=True)
    write("view_main", view_main())
    write("view_management", view_management())
    write("stats_room_row", stats_room_row())
    write("view_store_unlock", view_store_unlock())
    write("view_store_upgrade", view_store_upgrade())
    write("TutorialHand", tutorial_hand())
    write("product_icon", product_icon())
    write("view_shop", view_shop())
    write("view_settings", view_settings())
    write("view_rating", view_rating())
    write("view_mission", view_mission())
    write("view_unlock_city", view_unlock_city())
    write("view_next_studio", view_next_studio())
    write("view_new_earning_multiplier", view_new_earning_multiplier())
    write("view_boxing_ring", view_boxing_ring())
    write("view_locker_room_upgrade", view_locker_room_upgrade())
    write("view_parking_upgrade", view_parking_upgrade())
    write("view_check_in_upgrade", view_check_in_upgrade())


if __name__ == "__main__":
    main()
