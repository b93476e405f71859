#!/usr/bin/env python3
"""Draws the screens' icons (assets/textures/icon_*.png) from simple shapes.

Pure Python (zlib only), so any machine with python3 can rerun it:

    python3 scripts/ui/gen_icons.py
"""
import math
import os
import struct
import zlib

SIZE = 64
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "textures")


def png(path, pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(data)


def draw(shape):
    """`shape(x, y)` gives (r, g, b, a) or None for each pixel centre in -1..1 (y up)."""
    rows = []
    for j in range(SIZE):
        row = []
        for i in range(SIZE):
            x = (i + 0.5) / SIZE * 2 - 1
            y = 1 - (j + 0.5) / SIZE * 2
            colour = shape(x, y) or (0, 0, 0, 0)
            row.extend(colour)
        rows.append(row)
    return rows


GOLD = (242, 183, 5, 255)
GOLD_DARK = (184, 134, 11, 255)
BLUE = (91, 192, 222, 255)
BLUE_DARK = (40, 120, 170, 255)
WHITE = (255, 255, 255, 255)


def money(x, y):
    r = math.hypot(x, y)
    if r < 0.62 and abs(x) < 0.12 and abs(y) < 0.45:
        return GOLD_DARK
    if r < 0.9:
        return GOLD if r < 0.78 else GOLD_DARK
    return None


def diamond(x, y):
    if abs(x) + abs(y) * 0.8 < 0.85:
        return BLUE if x + y * 0.3 > -0.1 else BLUE_DARK
    return None


def settings(x, y):
    r = math.hypot(x, y)
    angle = math.atan2(y, x)
    tooth = 0.78 + 0.14 * (1 if math.cos(angle * 8) > 0.3 else 0)
    if 0.32 < r < tooth:
        return WHITE
    return None


def statistics(x, y):
    for left, height in ((-0.8, 0.6), (-0.25, 1.1), (0.3, 1.6)):
        if left < x < left + 0.4 and -0.85 < y < -0.85 + height:
            return WHITE
    return None


def shop(x, y):
    if -0.7 < x < 0.7 and -0.85 < y < 0.2:
        return WHITE
    r = math.hypot(x, y - 0.2)
    if 0.3 < r < 0.45 and y > 0.2:
        return WHITE
    return None


def mission(x, y):
    if -0.75 < x < -0.6 and -0.9 < y < 0.85:
        return WHITE
    if -0.6 < x < 0.75 and 0.1 < y < 0.85 and x < 0.75 - 0.4 * abs(y - 0.47):
        return WHITE
    return None


def next_studio(x, y):
    if -0.8 < x < 0.1 and abs(y) < 0.25:
        return WHITE
    if 0.1 <= x < 0.85 and abs(y) < 0.75 * (0.85 - x) / 0.75:
        return WHITE
    return None


def room(x, y):
    if abs(y) < 0.12 and abs(x) < 0.8:
        return WHITE
    for cx in (-0.6, 0.6):
        if abs(x - cx) < 0.16 and abs(y) < 0.55:
            return WHITE
    return None


def star(x, y):
    r = math.hypot(x, y)
    angle = math.atan2(y, x) - math.pi / 2
    # Five points: the radius swings between the inner and outer corners.
    t = (angle % (2 * math.pi / 5)) / (2 * math.pi / 5)
    edge = 0.42 + 0.5 * abs(1 - 2 * t) ** 1.6
    if r < edge:
        return GOLD if r < edge - 0.08 else GOLD_DARK
    return None


def printer(x, y):
    if -0.85 < x < 0.85 and -0.35 < y < 0.35:
        return WHITE
    if -0.55 < x < 0.55 and 0.35 <= y < 0.8:
        return WHITE
    if -0.55 < x < 0.55 and -0.85 < y <= -0.35 and (int((y + 0.85) * 10) % 3) != 0:
        return GOLD
    return None


def sound(x, y):
    if -0.8 < x < -0.35 and abs(y) < 0.3:
        return WHITE
    if -0.35 <= x < 0.1 and abs(y) < 0.3 + (x + 0.35) * 1.2:
        return WHITE
    r = math.hypot(x - 0.05, y)
    if x > 0.25 and (0.38 < r < 0.5 or 0.68 < r < 0.8) and abs(y) < x:
        return WHITE
    return None


def music(x, y):
    for cx in (-0.45, 0.5):
        if math.hypot((x - cx) * 1.2, y + 0.55) < 0.28:
            return WHITE
    if (-0.3 < x < -0.18 and -0.55 < y < 0.7) or (0.65 < x < 0.77 and -0.55 < y < 0.85):
        return WHITE
    if -0.3 < x < 0.77 and 0.55 + (x + 0.3) * 0.14 < y < 0.85 + (x + 0.3) * 0.14 - 0.1:
        return WHITE
    return None


def vibration(x, y):
    if -0.3 < x < 0.3 and -0.7 < y < 0.7:
        return WHITE if abs(x) > 0.18 or abs(y) > 0.58 else None
    for side in (-1, 1):
        xx = x * side
        if 0.45 < xx < 0.85 and abs(y) < 0.5 and abs((xx - 0.45) * 5 % 2 - 1) > 0.4 and abs(xx - 0.55 - 0.1 * (y > 0)) < 0.09:
            return WHITE
    return None


def link(x, y):
    r = math.hypot(x, y)
    if 0.72 < r < 0.86:
        return WHITE
    if r < 0.72 and (abs(x) < 0.07 or abs(y) < 0.07 or abs(math.hypot(x * 2.2, y) - 0.72) < 0.08):
        return WHITE
    return None


def chat(x, y):
    if math.hypot(x / 0.9, (y - 0.15) / 0.65) < 1:
        return WHITE
    if -0.55 < x < -0.2 and -0.85 < y < -0.3 and y < -0.3 - (x + 0.55) * 1.6 + 0.55:
        return WHITE
    return None


def rope(x, y):
    """Room 1: a skipping rope's arc between two handles."""
    if abs(math.hypot(x, y + 0.25) - 0.6) < 0.07 and y > -0.25:
        return WHITE
    for cx in (-0.6, 0.6):
        if abs(x - cx) < 0.1 and -0.75 < y < -0.2:
            return GOLD
    return None


def treadmill(x, y):
    """Room 2: a belt on its frame with a handle bar."""
    if -0.85 < x < 0.85 and -0.7 < y < -0.45:
        return WHITE
    if 0.45 < x < 0.58 and -0.45 < y < 0.55:
        return WHITE
    if 0.1 < x < 0.75 and 0.45 < y < 0.58:
        return GOLD
    return None


def bag(x, y):
    """Room 3: a hanging punching bag."""
    if abs(x) < 0.04 and 0.6 < y < 0.95:
        return WHITE
    if abs(x) < 0.38 and -0.8 < y < 0.6:
        return (217, 83, 79, 255) if abs(y - 0.35) > 0.06 else WHITE
    return None


def shield(x, y):
    """Room 4: a guard shield."""
    if abs(x) < 0.7 * (1 - max(0.0, -y - 0.1) / 0.9) and -1.0 < y < 0.75:
        return WHITE if abs(x) > 0.12 or y < -0.6 else GOLD
    return None


def glove(x, y):
    """Room 5: a boxing glove."""
    if math.hypot(x - 0.05, y - 0.15) < 0.6:
        return (217, 83, 79, 255)
    if math.hypot(x + 0.52, y + 0.05) < 0.25:
        return (217, 83, 79, 255)
    if -0.4 < x < 0.45 and -0.85 < y < -0.4:
        return WHITE
    return None


def hammer(x, y):
    """Room 6: a training hammer."""
    if abs(x) < 0.08 and -0.9 < y < 0.4:
        return GOLD
    if abs(x) < 0.55 and 0.35 < y < 0.8:
        return WHITE
    return None


def hand(x, y):
    """The pointing hand: the fingertip at the top left, the palm below and to the right."""
    u, v = (x - y) / 1.414, (x + y) / 1.414
    if abs(v) < 0.13 and -0.95 < u < 0.1:
        return WHITE if abs(v) < 0.09 or u < -0.9 else (60, 60, 60, 255)
    if math.hypot(u - 0.42, v) < 0.42:
        return WHITE if math.hypot(u - 0.42, v) < 0.37 else (60, 60, 60, 255)
    return None


def ring(x, y):
    r = math.hypot(x, y)
    if 0.78 < r < 0.95:
        return WHITE
    return None


def coach(x, y):
    """A whistle on its cord."""
    if math.hypot(x + 0.2, y + 0.2) < 0.45:
        return WHITE if math.hypot(x + 0.2, y + 0.2) > 0.16 else GOLD
    if 0.0 < x < 0.8 and -0.05 < y < 0.25:
        return WHITE
    if abs(math.hypot(x + 0.2, y - 0.2) - 0.6) < 0.05 and y > 0.3:
        return GOLD
    return None


def research(x, y):
    """A flask."""
    if abs(x) < 0.16 and 0.2 < y < 0.85:
        return WHITE
    if -0.85 < y < 0.2 and abs(x) < 0.16 + (0.2 - y) * 0.6:
        return (92, 184, 92, 255) if y < -0.2 else WHITE
    return None


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, shape in (("icon_money", money), ("icon_diamond", diamond), ("icon_settings", settings),
                        ("icon_statistics", statistics), ("icon_shop", shop), ("icon_mission", mission),
                        ("icon_next_studio", next_studio), ("icon_room", room), ("icon_star", star),
                        ("icon_printer", printer), ("icon_sound", sound), ("icon_music", music),
                        ("icon_vibration", vibration), ("icon_link", link), ("icon_chat", chat),
                        ("icon_room_r01", rope), ("icon_room_r02", treadmill), ("icon_room_r03", bag),
                        ("icon_room_r04", shield), ("icon_room_r05", glove), ("icon_room_r06", hammer),
                        ("icon_hand", hand), ("icon_ring", ring), ("icon_coach", coach),
                        ("icon_research", research)):
        png(os.path.join(OUT, name + ".png"), draw(shape))


if __name__ == "__main__":
    main()
