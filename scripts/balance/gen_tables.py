#!/usr/bin/env python3
"""Writes the design tables under assets/tables/ from the curves in docs/balance.md.

The tables are the authored data; this script only saves typing and keeps the curves in one place.
Run it from the repository root after changing a curve, then run the balance test
(`ctest -R Balance --output-on-failure`), which reads the tables back and prints the milestone times.
"""

import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "tables")


def money(value):
    """Whole amounts as plain integers, so the cells read the same in every tool."""
    if value < 0:
        return ""
    value = round(value)
    return str(int(value))


def nice(value):
    """Rounds a price to two or three significant digits, as a designer would write it."""
    if value < 100:
        return round(value)
    digits = int(math.floor(math.log10(value)))
    step = 10 ** (digits - 1) if digits < 4 else 10 ** (digits - 2)
    return round(value / step) * step


def write(name, header, rows):
    path = os.path.join(OUT, name)
    with open(path, "w", newline="\n") as out:
        out.write("\t".join(header) + "\n")
        for row in rows:
            out.write("\t".join(str(cell) for cell in row) + "\n")


# --- Departments -------------------------------------------------------------------------------------

ROOMS = [
    # id, room, shown name, pose name, base processing s, income base, profit cost base, unlock price
    ("STORE01", "r01", "Skipping Corner", "Skipping", 6.0, 1, 8, 0),
    ("STORE02", "r02", "Treadmill Hall", "Treadmill", 6.5, 200, 3600, 1500),
    ("STORE03", "r03", "Punching Bags", "BasicPunching", 7.0, 4e4, 1.6e6, 1.2e6),
    ("STORE04", "r04", "Sparring Pairs", "BasicDefense", 7.5, 8e6, 7.3e8, 1e9),
    ("STORE05", "r05", "Speed Bags", "AdvancePunching", 8.0, 1.6e9, 3.3e11, 8e11),
    ("STORE06", "r06", "Pro Defense Ring", "AdvanceDefense", 8.5, 3.2e11, 1.5e14, 6.5e14),
]

PROFIT_ROWS = 100  # profit levels 0..99
PROFIT_GROWTH = 1.17
SLOT_PRICES = 5  # up to five extra slots: six tools per room
PRODUCTIVITY_PRICES = 12
PRODUCTIVITY_STEP = 0.94  # each productivity level trains 6 % faster
# Products: the profit level that unlocks each one and its earning coefficient.
PRODUCTS = [(0, 1), (5, 2), (10, 3), (20, 5), (30, 8), (40, 12), (50, 18), (65, 27), (80, 40), (95, 60)]
PRODUCT_NAMES = {
    "r01": ["Plain Rope", "Speed Rope", "Beaded Rope", "Weighted Rope", "Double Dutch", "Cross Rope",
            "Steel Cable", "Pro Speed", "Champion Rope", "Golden Rope"],
    "r02": ["Walk Belt", "Jog Belt", "Incline Run", "Sprint Deck", "Hill Climber", "Curved Runner",
            "Interval Pro", "Marathon Deck", "Elite Runner", "Golden Treadmill"],
    "r03": ["Canvas Bag", "Heavy Bag", "Water Bag", "Uppercut Bag", "Body Bag", "Aqua Pro",
            "Banana Bag", "Angle Bag", "Champion Bag", "Golden Bag"],
    "r04": ["Pad Drills", "Slip Rope", "Parry Pads", "Shoulder Roll", "Block Drills", "Counter Pads",
            "Clinch Work", "Ring Cutting", "Champion Guard", "Golden Guard"],
    "r05": ["Speed Bag", "Double End", "Reflex Bag", "Maize Bag", "Slip Bag", "Reflex Ball",
            "Wall Bag", "Triple Bag", "Champion Speed", "Golden Speed"],
    "r06": ["Mitt Work", "Body Shield", "Reflex Bar", "Slip Station", "Spar Dummy", "Counter Bot",
            "Pro Shield", "Fight Simulator", "Champion Ring", "Golden Ring"],
}
MODEL_LEVELS = [0, 25, 50, 75]  # the room model changes at these profit levels


def product_at(level):
    index = 0
    for i, (unlock, _) in enumerate(PRODUCTS):
        if level >= unlock:
            index = i
    return index


def dept_tables():
    for index, (dept, room, name, pose, processing, income, cost, _) in enumerate(ROOMS):
        number = dept[-2:]
        rows = []
        for level in range(PROFIT_ROWS):
            product = product_at(level)
            sku = ""
            if level == 0 or PRODUCTS[product][0] == level:
                sku = "sku_store%s_%02d" % (number, product + 1)
            upgrade = nice(cost * PROFIT_GROWTH ** level) if level < PROFIT_ROWS - 1 else -1
            slot = nice(cost * 6 * 5.0 ** level) if level < SLOT_PRICES else -1
            productivity = nice(cost * 3 * 2.6 ** level) if level < PRODUCTIVITY_PRICES else -1
            seconds = round(processing * PRODUCTIVITY_STEP ** min(level, PRODUCTIVITY_PRICES - 1), 2)
            pay = nice(income * (1 + level) * PRODUCTS[product][1])
            waiting = 4 + level // 20
            model = ""
            if level in MODEL_LEVELS:
                model = "room_%s_%02d" % (room, MODEL_LEVELS.index(level) + 1)
            shown = name if level == 0 else ""
            rows.append([level, sku, money(upgrade), money(slot), money(productivity), seconds, money(pay), waiting,
                         model, shown])
        write("ds_dept_%s.tsv" % dept.lower(),
              ["ds_level", "sku_coefficient", "upgradeCost", "price_hire_slot", "productivity", "processing",
               "incomePerCustomer", "max_customer_waiting", "prefab_id", "name"], rows)

        products = []
        for i, (unlock, coefficient) in enumerate(PRODUCTS):
            description = ""
            if i == 0:
                description = "Customers train here and pay for every session."
            if i == 5:
                description = "Premium gear: customers pay far more per session."
            tool = "tool_%s_%02d" % (room, 1 if i < 5 else 2) if i in (0, 5) else ""
            products.append([i, "sku_store%s_%02d" % (number, i + 1), PRODUCT_NAMES[room][i], description, unlock,
                             coefficient, "pose_%s_%02d" % (room, i + 1), tool])
        write("ds_sku_%s.tsv" % room,
              ["index", "skuId", "name", "description", "levelUnlock", "coefficient", "poseId", "toolId"], products)

        research = []
        for level in range(11):
            research.append([level, 10 * level, 5 + 5 * level + index * 2])
        write("ds_research_tool_%s.tsv" % dept.lower(), ["ds_level", "totalPercentBonus", "priceDiamond"], research)


# --- Facilities --------------------------------------------------------------------------------------

CHECKIN_ROWS = 20
PARKING_ROWS = 30
LOCKER_ROWS = 30


def cars_per_minute(level):
    return round(3 + 1.25 * level, 2)


def parking_spaces(level):
    return 4 + int(1.5 * level)


def checkin_served(level):
    return 6 + level


def lockers(level):
    return 6 + 2 * level


def facility_tables():
    rows = []
    for level in range(CHECKIN_ROWS):
        costs = []
        for desk in range(8):
            factor = [1, 1.6, 2.6, 4.2, 6.8, 11, 11, 11][desk]
            costs.append(money(nice(30 * factor * 1.7 ** level)) if level < CHECKIN_ROWS - 1 else "")
        fee = nice(2 * 1.35 ** level)
        model = ""
        if level in (0, 7, 14):
            model = "checkin_counter_%02d" % ((0, 7, 14).index(level) + 1)
        rows.append([level] + costs + [checkin_served(level), money(fee), model])
    write("ds_check_in.tsv",
          ["level"] + ["cost_%d" % i for i in range(1, 9)] + ["customer_served", "fee", "prefab_id"], rows)

    unlock = [[0, 0]] + [[i, money(nice(250 * 9.0 ** (i - 1)))] for i in range(1, 6)]
    write("ds_check_in_unlock.tsv", ["checkInIndex", "costUnlock"], unlock)

    rows = []
    for level in range(PARKING_ROWS):
        capacity = 0 if level == 0 else nice(40 * 1.62 ** (level - 1))
        advertising = 0 if level == 0 else nice(30 * 1.62 ** (level - 1))
        rows.append([level, money(capacity), money(advertising), parking_spaces(level), cars_per_minute(level)])
    write("ds_parking_lot.tsv",
          ["level", "parking_cost", "advertising_cost", "parking_space", "cars_entry_per_min"], rows)

    rows = []
    for level in range(LOCKER_ROWS):
        cost = money(nice(20 * 1.62 ** level)) if level < LOCKER_ROWS - 1 else ""
        rows.append([level, cost, lockers(level)])
    write("ds_locker_room.tsv", ["level", "upgradeCost", "lockerAmount"], rows)


# --- Shared tables -----------------------------------------------------------------------------------

STUDIO2_PRICE = 5e16
STUDIO2_MULTIPLIER = 8


def shared_tables():
    write("ds_coach.tsv", ["id", "diamondUpgrade"], [[d[0], 10 + 5 * i] for i, d in enumerate(ROOMS)])

    info = [[d[0], d[2], "Upgrade %s to earn more from every session." % d[2]] for d in ROOMS]
    info += [["ENTRANCE", "Check-in", "Every customer checks in here and pays the entrance fee."],
             ["LOCKER_ROOM", "Locker Room", "More lockers let more customers train at once."],
             ["PARKING_LOT", "Parking Lot", "More spaces and advertising bring more customers."]]
    write("ds_dept_information.tsv", ["id", "title", "description"], info)

    write("ds_store_unlock.tsv", ["name", "id", "money"],
          [[d[2], d[0], money(d[7])] for d in ROOMS[1:]])

    write("ds_studio_information.tsv", ["id", "title", "description", "money", "earningMultiplier"],
          [["STUDIO_01", "City Gym", "Your first gym, in the middle of the city.", 0, 1],
           ["STUDIO_02", "Beach Arena", "A bigger crowd pays eight times as much for everything.",
            money(STUDIO2_PRICE), STUDIO2_MULTIPLIER]])

    write("ds_shop_money_printer.tsv", ["id", "diamondPriceMoneyPack", "numberHours"],
          [["MONEY_PACK_1", 20, 1], ["MONEY_PACK_2", 90, 6], ["MONEY_PACK_3", 300, 24]])

    write("ds_main_char_hp_and_power.tsv", ["levelOpenBattle", "hp", "powerJab", "powerCrossPunch", "powerHook"],
          [[stage + 1, 800 + 300 * stage, 4 + stage, 6 + 1.5 * stage, 8 + 2 * stage] for stage in range(5)])

    write("ds_boss_hp_and_power.tsv", ["bossId", "hp", "powerJab", "powerCrossPunch", "powerHook", "rewardMoney"],
          [[boss, [60, 160, 320, 560, 900][boss - 1], 3 + boss, 5 + 1.5 * boss, 7 + 2 * boss,
            money([3000, 200000, 15000000, 1.2e9, 9e10][boss - 1])] for boss in range(1, 6)])


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    dept_tables()
    facility_tables()
    shared_tables()
