#!/usr/bin/env python3
"""Writes OWARI.wav, the short chime the data repair plays when it is done:
two sine tones (E6 then C6) with a soft attack and an exponential decay,
mono, 16-bit, 22,050 samples per second.

Usage: make_owari_wav.py [output path]   (default: data/system/STD_SYS/OWARI.wav)
"""
import math
import os
import struct
import sys
import wave

RATE = 22050


def tone(frequency, seconds, volume):
    samples = []
    n = int(RATE * seconds)
    for i in range(n):
        t = i / RATE
        attack = min(1.0, t / 0.01)
        decay = math.exp(-4.0 * t / seconds)
        value = volume * attack * decay * (math.sin(2 * math.pi * frequency * t) +
                                           0.3 * math.sin(4 * math.pi * frequency * t))
        samples.append(max(-32767, min(32767, int(value * 32767 / 1.3))))
    return samples


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, "..", "system", "STD_SYS", "OWARI.wav")
    path = sys.argv[1] if len(sys.argv) > 1 else default
    samples = tone(1318.5, 0.18, 0.5) + tone(1046.5, 0.45, 0.5)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", s) for s in samples))


if __name__ == "__main__":
    main()
