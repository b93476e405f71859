#!/usr/bin/env python3
"""Writes the game's sound effects into assets/audio as small mono WAV files, synthesised from sine
partials and a fixed noise sequence so that every run writes the same bytes.

    gen_sounds.py            rewrites the files
    gen_sounds.py --check    exits 1 naming each file that differs from what the script writes
"""
import io
import math
import struct
import sys
import wave
from pathlib import Path

RATE = 22050


def note(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


class Noise:
    """A 32-bit LCG: the same white noise on every machine and Python version."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def tone(seconds, partials, attack=0.004, decay=8.0, glide=0.0):
    """Decaying partials [(frequency, level), ...]; `glide` bends every frequency by that many octaves
    over the sound."""
    frames = int(RATE * seconds)
    out = []
    phases = [0.0] * len(partials)
    for i in range(frames):
        t = i / RATE
        bend = 2 ** (glide * t / seconds)
        envelope = min(1.0, t / attack) * math.exp(-decay * t)
        value = 0.0
        for k, (frequency, level) in enumerate(partials):
            phases[k] += 2 * math.pi * frequency * bend / RATE
            value += math.sin(phases[k]) * level
        out.append(value * envelope)
    return out


def burst(seconds, seed, decay, level, smooth=0.0):
    """Noise that dies away; `smooth` (0..1) low-passes it."""
    noise = Noise(seed)
    out = []
    held = 0.0
    for i in range(int(RATE * seconds)):
        held = held * smooth + noise.next() * (1.0 - smooth)
        out.append(held * level * math.exp(-decay * i / RATE))
    return out


def mix(*parts):
    """Parts as (start seconds, samples), summed."""
    length = max(int(start * RATE) + len(samples) for start, samples in parts)
    out = [0.0] * length
    for start, samples in parts:
        offset = int(start * RATE)
        for i, value in enumerate(samples):
            out[offset + i] += value
    return out


def encode(samples, peak=0.7):
    # Normalised to one peak so that every effect sits at the same level in the mixer; the last
    # milliseconds fade out so that no effect ends on a click.
    top = max(abs(s) for s in samples) or 1.0
    fade = int(RATE * 0.005)
    frames = bytearray()
    for i, s in enumerate(samples):
        gain = min(1.0, (len(samples) - i) / fade)
        frames += struct.pack("<h", int(round(s / top * peak * gain * 32767)))
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))
    return buffer.getvalue()


SOUNDS = {
    # A tap on the world (a department, the locker room, the parking lot): a short wooden knock.
    "Button_Function": lambda: mix(
        (0.0, tone(0.09, [(note(76), 1.0), (note(88), 0.3)], attack=0.002, decay=45.0, glide=-0.3)),
        (0.0, burst(0.02, 11, 200.0, 0.4, smooth=0.5)),
    ),
    # A button of a screen: a soft, higher tick.
    "Button_UI": lambda: mix(
        (0.0, tone(0.06, [(note(84), 1.0), (note(96), 0.2)], attack=0.002, decay=60.0)),
    ),
    # An upgrade (also each repeat of a held button): two rising notes.
    "Button_Upgrade": lambda: mix(
        (0.0, tone(0.07, [(note(79), 1.0), (note(91), 0.25)], decay=30.0)),
        (0.055, tone(0.12, [(note(86), 1.0), (note(98), 0.25)], decay=22.0, glide=0.05)),
    ),
    # A customer pays: the drawer's clunk, then a bright bell.
    "Get_Money_Cashier": lambda: mix(
        (0.0, burst(0.05, 23, 70.0, 0.8, smooth=0.8)),
        (0.0, tone(0.05, [(note(45), 1.0)], attack=0.002, decay=60.0)),
        (0.06, tone(0.42, [(note(93), 1.0), (note(93) * 2.76, 0.35), (note(93) * 5.4, 0.15)], decay=7.0)),
        (0.06, tone(0.42, [(note(100), 0.6)], decay=9.0)),
    ),
}


def main(argv):
    root = Path(__file__).resolve().parents[2] / "assets" / "audio"
    check = "--check" in argv
    stale = []
    for name, make in SOUNDS.items():
        path = root / (name + ".wav")
        data = encode(make())
        if check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(path.name)
        else:
            path.write_bytes(data)
    if stale:
        print("out of date (run scripts/audio/gen_sounds.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
