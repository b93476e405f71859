#!/usr/bin/env python3
"""Writes the offer popups' layouts (assets/templates/view_offline_reward.json, view_vip_car.json,
view_express_offer.json, view_reward_x2.json and view_reward_money.json) with the helpers of
gen_layouts.py. Edit it and rerun it rather than the JSON:

    python3 scripts/ui/gen_offer_layouts.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gen_layouts import (CANVAS_GROUP, GOLD, GREEN, MUTED, PANEL, PANEL_DARK, RED, STRETCH, WHITE, animator,  # noqa: E402
                         element, image, label, module, node, rect, ref, text, visual_state, write)

CARD = "Card/"


def button(name, caption, pos, size, colour, extra=(), children=()):
    return node(name, [rect((0.5, 0.5), (0.5, 0.5), pos, size), image(colour), {"type": "Button"},
                       animator("button_looks")] + list(extra),
                [label("Caption", caption, (0, 0), size, 28, WHITE, 4, bold=True)] + list(children))


def accept(name, caption, pos, look_path):
    """The accept button with its look: state 1 grants at once (no advert), its caption says so."""
    return button(name, caption, pos, (300, 76), GREEN, extra=[visual_state(["advert", "free"], [
        (ref(look_path + "/Caption", "Text"), "text", ["Watch a video", caption]),
        (ref(look_path, "Image"), "m_Color", [MUTED, GREEN])])])


def back(pos=(290, 190)):
    return node("backBtn", [rect((0.5, 0.5), (0.5, 0.5), pos, (64, 64)), image(RED), {"type": "Button"},
                            animator("button_looks")],
                [label("X", "X", (0, 0), (64, 64), 34, WHITE, 4, bold=True)])


def card(title, children, size=(680, 460), title_id="Title"):
    return [
        node("Dim", [rect(**STRETCH), image("#000000A0")]),
        node("Card", [rect((0.5, 0.5), (0.5, 0.5), (0, -10), size), image(PANEL)],
             [label(title_id, title, (0, size[1] / 2 - 50), (size[0] - 140, 56), 40, WHITE, 4, bold=True)]
             + children),
    ]


def popup(name, elements, children, controller="screen_view", animator_id="animator"):
    elements = [element("optimizeLayoutUI", ref("", "OptimizeLayoutUI")),
                element(animator_id, ref("", "Animator")),
                element("animEvent", ref("", "AnimEvents"))] + elements
    return module(name, elements, [rect(**STRETCH), CANVAS_GROUP, animator(controller), {"type": "AnimEvents"}],
                  children, {})


def view_offline_reward():
    children = card("Welcome back!", [
        label("timeOfflineTxt", "", (0, 120), (600, 40), 28, MUTED, 4),
        node("MoneyIcon", [rect((0.5, 0.5), (0.5, 0.5), (-190, 55), (64, 64)), image(WHITE, "icon_money", False)]),
        label("moneyTxt", "0", (30, 55), (380, 70), 56, GOLD, 4, bold=True),
        node("Caps", [rect((0.5, 0.5), (0.5, 0.5), (0, -40), (600, 70)), image(PANEL_DARK, raycast=False),
                      visual_state(["normal", "extended"], [
                          (ref(CARD + "Caps/Extended/timeMaxExtendedTxt", "Text"), "m_Color", [MUTED, GOLD]),
                          (ref(CARD + "Caps/Normal/timeMaxNormalTxt", "Text"), "m_Color", [WHITE, MUTED])])], [
            node("Normal", [rect((0, 0), (0.5, 1), (0, 0), (0, 0))], [
                label("Caption", "Normal cap", (0, 16), (280, 26), 20, MUTED, 4),
                label("timeMaxNormalTxt", "", (0, -14), (290, 30), 22, WHITE, 4, bold=True)]),
            node("Extended", [rect((0.5, 0), (1, 1), (0, 0), (0, 0))], [
                label("Caption", "Your cap", (0, 16), (280, 26), 20, MUTED, 4),
                label("timeMaxExtendedTxt", "", (0, -14), (290, 30), 22, GOLD, 4, bold=True)]),
        ]),
        node("CapBar", [rect((0.5, 0.5), (0.5, 0.5), (0, -88), (600, 10)), image(PANEL_DARK, raycast=False)], [
            node("Fill", [rect((0, 0), (0.5, 1), (0, 0), (0, 0), (0, 0.5)), image(MUTED, raycast=False),
                          visual_state(["normal", "extended"], [
                              (ref(CARD + "CapBar/Fill", "Image"), "m_Color", [MUTED, GOLD])])])]),
        button("claimBtn", "Claim", (-160, -160), (280, 76), PANEL_DARK),
        accept("rewardBtn", "Claim x2", (160, -160), CARD + "rewardBtn"),
    ], (700, 480))
    elements = [
        element("moneyTxt", ref(CARD + "moneyTxt", "Text")),
        element("claimBtn", ref(CARD + "claimBtn", "Button")),
        element("rewardBtn", ref(CARD + "rewardBtn", "Button")),
        element("rewardBtnVs", ref(CARD + "rewardBtn", "VisualState")),
        element("timeOfflineTxt", ref(CARD + "timeOfflineTxt", "Text")),
        element("timeMaxNormalTxt", ref(CARD + "Caps/Normal/timeMaxNormalTxt", "Text")),
        element("timeMaxExtendedTxt", ref(CARD + "Caps/Extended/timeMaxExtendedTxt", "Text")),
        element("extendedCapVs", ref(CARD + "Caps", "VisualState")),
        element("extendedCapProgressVs", ref(CARD + "CapBar/Fill", "VisualState")),
    ]
    return popup("view_offline_reward", elements, children)


def view_vip_car():
    children = card("A VIP guest!", [
        back(),
        label("Pitch", "The VIP leaves a generous tip", (0, 110), (600, 36), 28, MUTED, 4),
        node("MoneyIcon", [rect((0.5, 0.5), (0.5, 0.5), (-190, 30), (64, 64)), image(WHITE, "icon_money", False)]),
        label("moneyTxt", "0", (30, 30), (380, 70), 56, GOLD, 4, bold=True),
        button("nothanksBtn", "No thanks", (-160, -140), (280, 76), PANEL_DARK),
        accept("rewardBtn", "Take it", (160, -140), CARD + "rewardBtn"),
    ])
    elements = [
        element("moneyTxt", ref(CARD + "moneyTxt", "Text")),
        element("nothanksBtn", ref(CARD + "nothanksBtn", "Button")),
        element("rewardBtn", ref(CARD + "rewardBtn", "Button")),
        element("backBtn", ref(CARD + "backBtn", "Button")),
        element("rewardBtnVs", ref(CARD + "rewardBtn", "VisualState")),
    ]
    return popup("view_vip_car", elements, children, controller="vip_car_view")


def view_express_offer():
    """One layout for the three offers; "vsState" picks the title and colour (0 bus, 1 line, 2 lane)."""
    children = card("", [
        back(),
        node("Badge", [rect((0.5, 0.5), (0.5, 0.5), (0, 70), (120, 120)), image("#5BC0DE", raycast=False)],
             [label("Mark", "BUS", (0, 0), (120, 120), 40, PANEL_DARK, 4, bold=True)]),
        label("OfferLine", "", (0, -30), (620, 50), 34, GOLD, 4, bold=True),
        button("noThanksBtn", "No thanks", (-160, -150), (280, 76), PANEL_DARK),
        accept("watchVideoBtn", "Get it", (160, -150), CARD + "watchVideoBtn"),
    ])
    children[1]["components"].append(visual_state(["bus", "line", "lane"], [
        (ref(CARD + "Title", "Text"), "text", ["Extra bus", "Express line", "Express lane"]),
        (ref(CARD + "Badge/Mark", "Text"), "text", ["BUS", ">>", ">>"]),
        (ref(CARD + "Badge", "Image"), "m_Color", ["#5BC0DE", GREEN, "#9B59B6"])]))
    line = ref(CARD + "OfferLine", "Text")
    elements = [
        element("noThanksBtn", ref(CARD + "noThanksBtn", "Button")),
        element("backBtn", ref(CARD + "backBtn", "Button")),
        element("watchVideoBtn", ref(CARD + "watchVideoBtn", "Button")),
        element("vsState", ref("Card", "VisualState")),
        element("expressLaneTxt", line),
        element("expressLineTxt", line),
        element("extraCustomer", line),
        element("rewardBtnVs", ref(CARD + "watchVideoBtn", "VisualState")),
    ]
    return popup("view_express_offer", elements, children)


def view_reward_x2():
    factor = node("multiplyProfitTimesTxt", [rect((0.5, 0.5), (0.5, 0.5), (0, 70), (620, 90)),
                                             {"type": "Text", "fields": {
                                                 "text": "", "fontSize": 28, "color": WHITE, "alignment": 4,
                                                 "richText": True, "raycastTarget": False}}])
    children = card("Double profit", [
        back(),
        factor,
        label("timeRewardTxt", "", (0, -20), (400, 50), 36, GOLD, 4, bold=True),
        button("nothanksBtn", "No thanks", (-160, -150), (280, 76), PANEL_DARK),
        accept("claimBtn", "Start", (160, -150), CARD + "claimBtn"),
    ])
    elements = [
        element("claimBtn", ref(CARD + "claimBtn", "Button")),
        element("nothanksBtn", ref(CARD + "nothanksBtn", "Button")),
        element("timeRewardTxt", ref(CARD + "timeRewardTxt", "Text")),
        element("backBtn", ref(CARD + "backBtn", "Button")),
        element("rewardBtnVs", ref(CARD + "claimBtn", "VisualState")),
        element("multiplyProfitTimesTxt", ref(CARD + "multiplyProfitTimesTxt", "Text")),
    ]
    return popup("view_reward_x2", elements, children, animator_id="viewAnimator")


def view_reward_money():
    children = card("An investor drops by", [
        back(),
        label("Pitch", "He believes in your gym", (0, 110), (600, 36), 28, MUTED, 4),
        node("MoneyIcon", [rect((0.5, 0.5), (0.5, 0.5), (-190, 30), (64, 64)), image(WHITE, "icon_money", False)]),
        label("moneyTxt", "0", (30, 30), (380, 70), 56, GOLD, 4, bold=True),
        button("closeBtn", "Close", (-160, -140), (280, 76), PANEL_DARK),
        accept("rewardBtn", "Accept", (160, -140), CARD + "rewardBtn"),
    ])
    elements = [
        element("moneyTxt", ref(CARD + "moneyTxt", "Text")),
        element("closeBtn", ref(CARD + "closeBtn", "Button")),
        element("rewardBtn", ref(CARD + "rewardBtn", "Button")),
        element("backBtn", ref(CARD + "backBtn", "Button")),
        element("rewardBtnVs", ref(CARD + "rewardBtn", "VisualState")),
    ]
    return popup("view_reward_money", elements, children)


def main():
    write("view_offline_reward", view_offline_reward())
    write("view_vip_car", view_vip_car())
    write("view_express_offer", view_express_offer())
    write("view_reward_x2", view_reward_x2())
    write("view_reward_money", view_reward_money())


if __name__ == "__main__":
    main()
