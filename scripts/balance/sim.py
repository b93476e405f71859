#!/usr/bin/env python3
"""Quick tuning aid: the greedy player of tests/gamedata/BalanceTest.cpp, over the TSV files.

The C++ test is the reference (it reads the tables through the game's own importer and formulas);
this copy only makes tuning the generator fast. Prints the milestone times.
"""

import os
import sys

TABLES = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "tables")
FACTOR = 2.0  # "reward_multiply_profit_factor", applied to every gain


def read(name):
    with open(os.path.join(TABLES, name)) as f:
        lines = [l.rstrip("\n") for l in f if l.strip()]
    return [l.split("\t") for l in lines[1:]]


def num(cell):
    try:
        return float(cell)
    except ValueError:
        return -1.0


class Dept:
    def __init__(self, dept):
        rows = read("ds_dept_%s.tsv" % dept.lower())
        self.upgrade = [num(r[2]) for r in rows]
        self.slot = [num(r[3]) for r in rows]
        self.prod = [num(r[4]) for r in rows]
        self.processing = [num(r[5]) for r in rows]
        self.pay = [num(r[6]) for r in rows]
        self.max_slot = next(i for i, p in enumerate(self.slot) if p < 0)
        self.max_prod = next(i for i, p in enumerate(self.prod) if p < 0)

    def seconds(self, level):
        if level < self.max_prod:
            return self.processing[level] if self.processing[level] >= 0 else 1
        return self.processing[self.max_prod - 1]


def simulate(multiplier, stop_income=None, limit_hours=48):
    depts = [Dept("STORE0%d" % i) for i in range(1, 7)]
    unlock = {r[1]: num(r[2]) for r in read("ds_store_unlock.tsv")}
    checkin = read("ds_check_in.tsv")
    desk_unlock = [num(r[1]) for r in read("ds_check_in_unlock.tsv")]
    parking = read("ds_parking_lot.tsv")
    locker = read("ds_locker_room.tsv")
    studio_price = num(read("ds_studio_information.tsv")[1][3])

    st = {"profit": [0, -1, -1, -1, -1, -1], "slot": [0] * 6, "prod": [0] * 6, "desk": [0, -1, -1, -1, -1, -1],
          "cap": 0, "adv": 0, "locker": 0}

    def cost_col(desk):
        return 1 + (desk if 1 <= desk <= 5 else 0)

    def rates(s):
        cars = num(parking[s["adv"]][4])
        spaces = num(parking[s["cap"]][3])
        served = 0
        for lvl in s["desk"]:
            if lvl < 0:
                break
            served += num(checkin[lvl][9])
        lockers_ = num(locker[s["locker"]][2])
        return min(cars, spaces, served, lockers_), (cars, spaces, served, lockers_)

    def income(s):
        rate, _ = rates(s)
        total = 0.0
        for i, d in enumerate(depts):
            p = s["profit"][i]
            if p < 0:
                continue
            capacity = (s["slot"][i] + 1) * 60.0 / d.seconds(s["prod"][i])
            total += min(rate, capacity) * d.pay[p]
        fee = num(checkin[s["desk"][0]][10])
        total += rate * max(fee, 0)
        return total * multiplier * FACTOR / 60.0  # per second

    def copy(s):
        return {k: (list(v) if isinstance(v, list) else v) for k, v in s.items()}

    def candidates(s):
        out = []
        for i, d in enumerate(depts):
            p = s["profit"][i]
            if p < 0:
                price = unlock["STORE0%d" % (i + 1)]
                n = copy(s); n["profit"][i] = 0
                out.append(("unlock STORE0%d" % (i + 1), price, n))
                continue
            if d.upgrade[p] >= 0:
                n = copy(s); n["profit"][i] += 1
                out.append(("profit %d" % i, d.upgrade[p], n))
            if s["slot"][i] < d.max_slot:
                n = copy(s); n["slot"][i] += 1
                out.append(("slot %d" % i, d.slot[s["slot"][i]], n))
            if s["prod"][i] < d.max_prod:
                n = copy(s); n["prod"][i] += 1
                out.append(("prod %d" % i, d.prod[s["prod"][i]], n))
        # The gym's throughput: every binding resource raised one step together.
        rate, (cars, spaces, served, lockers_) = rates(s)
        n = copy(s); price = 0; ok = True
        if cars <= rate:
            if n["adv"] + 1 < len(parking):
                n["adv"] += 1; price += num(parking[n["adv"]][2])
            else:
                ok = False
        if spaces <= rate:
            if n["cap"] + 1 < len(parking) and num(parking[n["cap"] + 1][1]) >= 0:
                n["cap"] += 1; price += num(parking[n["cap"]][1])
            else:
                ok = False
        if served <= rate:
            best = None
            for desk, lvl in enumerate(n["desk"]):
                if lvl < 0:
                    if desk > 0 and n["desk"][desk - 1] < 0:
                        break
                    c = desk_unlock[desk]; gain = num(checkin[0][9])
                elif lvl + 1 < len(checkin):
                    c = num(checkin[lvl][cost_col(desk)]); gain = num(checkin[lvl + 1][9]) - num(checkin[lvl][9])
                else:
                    continue
                if c >= 0 and (best is None or c / gain < best[0]):
                    best = (c / gain, desk, c)
            if best is None:
                ok = False
            else:
                n["desk"][best[1]] += 1; price += best[2]
        if lockers_ <= rate:
            if n["locker"] + 1 < len(locker):
                price += num(locker[n["locker"]][1]); n["locker"] += 1
            else:
                ok = False
        if ok:
            out.append(("throughput", price, n))
        return out

    t = 0.0
    money = 500.0
    # The tutorial's purchases: profit to 9, locker to 2, parking capacity 1, advertising 2.
    tutorial = 0.0
    for p in range(9):
        tutorial += depts[0].upgrade[p]
    tutorial += num(locker[0][1]) + num(locker[1][1])
    tutorial += num(parking[1][1]) + num(parking[1][2]) + num(parking[2][2])
    money -= tutorial
    st["profit"][0] = 9; st["locker"] = 2; st["cap"] = 1; st["adv"] = 2
    milestones = [("tutorial purchases", tutorial, 0.0)]
    purchases = 0
    while t < limit_hours * 3600:
        rate_now = income(st)
        if stop_income is not None and rate_now >= stop_income:
            milestones.append(("income regained", rate_now * 60, t))
            break
        best = None
        for name, price, n in candidates(st):
            gain = income(n) - rate_now
            if gain <= 0 or price < 0:
                continue
            score = price / gain + max(price - money, 0) / rate_now
            if best is None or score < best[0]:
                best = (score, name, price, n)
        studio_wait = max(studio_price - money, 0) / rate_now
        if stop_income is None and (best is None or best[0] > studio_wait):
            if "-v" in sys.argv: print("END", best[:3] if best else None, studio_wait / 60, money)
            t += studio_wait
            milestones.append(("studio 2 bought", studio_price, t))
            break
        if best is None:
            break
        _, name, price, n = best
        if money < price:
            t += (price - money) / rate_now
            money = price
        money -= price
        st = n
        purchases += 1
        if purchases == 1:
            milestones.append(("first upgrade after the tutorial: " + name, price, t))
        if name.startswith("unlock"):
            milestones.append((name, price, t))
    return milestones, st, income(st) * 60


if __name__ == "__main__":
    ms, st, per_min = simulate(1)
    for name, price, t in ms:
        print("%-48s %14.4g  at %8.1f min" % (name, price, t / 60))
    print("income per minute when leaving:", "%.4g" % per_min, st)
    ms2, st2, per_min2 = simulate(int(read("ds_studio_information.tsv")[1][4]), stop_income=per_min / 60)
    for name, price, t in ms2:
        print("studio 2: %-38s %14.4g  at %8.1f min" % (name, price, t / 60))
