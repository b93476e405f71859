#!/usr/bin/env python3
"""Writes the two theme loops into assets/audio: a chord progression with a soft bass, made from sine
partials so that the files are ours and small. Run it again after changing the notes."""
import math
import struct
import wave
from pathlib import Path

RATE = 22050
BEAT = 0.5  # seconds


def note(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def render(chords, path):
    samples = []
    for chord in chords:
        frames = int(RATE * BEAT * 4)
        for i in range(frames):
            t = i / RATE
            # Each bar swells in and out so that the loop has no clicks at its seams.
            envelope = math.sin(math.pi * i / frames) ** 0.5
            value = 0.0
            for k, midi in enumerate(chord):
                value += math.sin(2 * math.pi * note(midi) * t) * (0.5 if k == 0 else 0.22)
            value += 0.08 * math.sin(2 * math.pi * note(chord[1] + 12) * t * (1 + 0.002 * math.sin(t * 6)))
            samples.append(max(-1.0, min(1.0, value * envelope * 0.5)))
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(s * 32000)) for s in samples))


root = Path(__file__).resolve().parents[2] / "assets" / "audio"
# I - V - vi - IV in C for the first gym; i - VI - III - VII in A minor for the second.
render([[48, 64, 67, 72], [43, 62, 67, 71], [45, 64, 69, 72], [41, 65, 69, 72]], root / "royalty.wav")
render([[45, 64, 69, 72], [41, 65, 69, 72], [48, 64, 67, 72], [43, 62, 67, 71]], root / "Nightfall.wav")
