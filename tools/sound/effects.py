"""Recipes for the one-shot effects. Each returns the raw clip; the builder normalises,
fades and encodes it. Variants differ slightly in pitch and colour so repeats don't drone."""
import numpy as np

import instruments as ins
from dsp import (bandpass, exp_decay, fade, highpass, lowpass, midi_hz, pan, place,
                 reverb, samples, shaped_noise, time_axis)


def button(variant):
    """Soft UI pop: a downward sine blip with a rounded second partial and a muffled tick. The body rings
    for a few tens of milliseconds, so the click holds its own next to the music without a sharp peak."""
    rng = np.random.default_rng(100 + variant)
    seconds = 0.13
    start, end = (1050.0, 560.0) if variant == 0 else (1180.0, 630.0)
    n = samples(seconds)
    body = ins.glide(start, end, seconds, curve=0.5) * exp_decay(n, 0.045)
    body += 0.3 * ins.glide(2 * start, 2 * end, seconds, curve=0.5) * exp_decay(n, 0.02)
    tick = lowpass(rng.standard_normal(n) * exp_decay(n, 0.0012), 3500.0)
    return body + 0.3 * tick


def select(variant):
    """Woody 'tock' of a tile being lifted: a struck block whose upper mode rings on a moment."""
    rng = np.random.default_rng(200 + variant)
    freq = (640.0, 700.0, 590.0)[variant]
    clip = ins.wood(freq, 0.24, rng, decay=0.09)
    clip += 0.35 * ins.wood(freq * 0.5, 0.24, rng, decay=0.04)  # hollow low knock
    return lowpass(clip, 6000.0)


def fail():
    """Gentle two-tone 'bonk' going down: soft, no buzz. Its pitch sits low, but most of its energy is in
    the upper partials, so a phone's small speaker, which passes little below 500 Hz, still plays it."""
    seconds = 0.34
    n = samples(seconds)
    out = np.zeros(n)
    for at, f0, f1 in ((0.0, 330.0, 300.0), (0.115, 247.0, 220.0)):
        length = seconds - at
        m = samples(length)
        tone = 0.35 * ins.glide(f0, f1, length, curve=0.6)
        # spread phases keep the partials from peaking together
        for k, amp, phase in ((2, 0.8, 1.9), (3, 0.55, 4.1), (4, 0.3, 0.7), (5, 0.15, 2.9)):
            tone += amp * ins.glide(k * f0, k * f1, length, curve=0.6, phase=phase) * exp_decay(m, 0.14 / k ** 0.5)
        tone *= exp_decay(m, 0.13)
        place(out, fade(tone, 0.004, 0.02), samples(at))
    return lowpass(out, 2500.0)


def matched(variant):
    """Bright two-note chime going up, bell-like FM, a little room."""
    low, high = ((84, 91), (86, 93), (84, 88))[variant]  # C6-G6, D6-A6, C6-E6
    seconds = 0.42
    n = samples(seconds)
    dry = np.zeros(n)
    place(dry, 0.8 * ins.chime(midi_hz(low), seconds, amp_tau=0.2), 0)
    place(dry, ins.chime(midi_hz(high), seconds - 0.09, amp_tau=0.22), samples(0.09))
    wet = reverb(dry, decay=0.72, damping=6000.0, stereo=False)
    return dry + 0.25 * wet


def level_complete():
    """Happy rising arpeggio landing on a held major chord."""
    rng = np.random.default_rng(400)
    seconds = 1.5
    n = samples(seconds)
    dry = np.zeros(n)
    steps = (72, 76, 79, 84, 88)  # C5 E5 G5 C6 E6
    for i, note in enumerate(steps):
        at = i * 0.09
        place(dry, 0.55 * ins.pluck(midi_hz(note), seconds - at, brightness=0.75, decay=0.5), samples(at))
        place(dry, 0.3 * ins.chime(midi_hz(note), seconds - at, amp_tau=0.3), samples(at))
    chord_at = 0.5
    for note in (60, 64, 67, 72, 79):  # C major, open voicing
        left, right = ins.pad(midi_hz(note), seconds - chord_at, rng, attack=0.05, release=0.6,
                              partials=6, cutoff=2500.0)
        place(dry, 0.12 * (left + right), samples(chord_at))
    place(dry, 0.5 * ins.chime(midi_hz(91), seconds - chord_at, amp_tau=0.5), samples(chord_at))
    wet = reverb(dry, decay=0.8, damping=5000.0, stereo=False)
    return dry + 0.3 * wet


def start():
    """Whoosh as the layers slide in: a noise band sweeping up and back, with a soft rising tone."""
    rng = np.random.default_rng(500)
    seconds = 0.8

    def gain_at(t, freqs):
        u = t / seconds
        centre = 300.0 * (4500.0 / 300.0) ** np.sin(np.pi * min(u, 1.0) * 0.8)
        swell = np.sin(np.pi * min(u, 1.0)) ** 1.5
        ratio = np.maximum(freqs, 1.0) / centre
        return swell / np.sqrt(1.0 + 4.0 * (ratio - 1.0 / ratio) ** 2)

    n = samples(seconds)
    noise = shaped_noise(n, rng, gain_at)
    noise /= np.max(np.abs(noise))
    tone = ins.glide(220.0, 440.0, seconds, curve=1.3)
    tone *= np.sin(np.pi * np.arange(n) / n) ** 2
    return noise + 0.22 * tone


def burst_thump(rng, n):
    """The burst's thump: a low boom with the crack of the shell on it. The crack (a band of noise around
    900 Hz, over as fast as the boom) is what a phone's small speaker plays of it; the boom adds the weight
    on bigger speakers."""
    t = time_axis(n)
    boom = lowpass(rng.standard_normal(n), 180.0, order=2) * np.exp(-t / 0.09)
    boom /= np.max(np.abs(boom)) + 1e-12
    crack = bandpass(rng.standard_normal(n), 900.0, 1.2) * np.exp(-t / 0.06)
    crack /= np.max(np.abs(crack)) + 1e-12
    thump = 0.6 * boom + 0.7 * crack
    return thump / (np.max(np.abs(thump)) + 1e-12)


def _burst(rng, seconds):
    """One firework: a dull thump, then crackle that thins out and fades."""
    n = samples(seconds)
    thump = burst_thump(rng, n)
    crackle = np.zeros(n)
    # sparse sharp pops, a bright burst first, thinning out as the sparks fall
    times = np.concatenate([rng.exponential(0.25, 90), 0.25 + rng.exponential(0.4, 60)])
    times = times[times < seconds - 0.05] + 0.03
    for at in times:
        width = int(rng.integers(12, 60))
        pop = rng.standard_normal(width) * np.exp(-np.arange(width) / (width / 5.0))
        place(crackle, pop * rng.uniform(0.2, 1.0) * np.exp(-at / 0.6), samples(at))
    crackle = bandpass(crackle, 3200.0, 0.7)
    crackle /= np.max(np.abs(crackle)) + 1e-12
    return 0.9 * thump + 0.5 * crackle


def fireworks():
    """About five seconds of bursts over a light celebratory chime bed (stereo)."""
    rng = np.random.default_rng(600)
    seconds = 5.0
    n = samples(seconds)
    out = np.zeros((n, 2))
    bursts = ((0.10, -0.5), (0.75, 0.4), (1.45, 0.0), (2.20, -0.3), (2.65, 0.6), (3.40, -0.6), (3.90, 0.2))
    for at, position in bursts:
        whistle_len = 0.35
        if rng.uniform() < 0.5 and at > whistle_len:
            whistle = ins.glide(1400.0, 2600.0, whistle_len, curve=0.8)
            whistle *= np.sin(np.pi * np.arange(len(whistle)) / len(whistle)) * 0.07
            place(out, pan(whistle, position * 0.6), samples(at - whistle_len))
        burst = _burst(rng, min(1.6, seconds - at))
        place(out, pan(burst * rng.uniform(0.7, 1.0), position), samples(at))
    bed = np.zeros(n)
    melody = (79, 84, 88, 91, 88, 84, 86, 91, 96)  # G5 C6 E6 G6 ... in C major pentatonic
    for i, note in enumerate(melody):
        at = 0.2 + i * 0.5
        if at >= seconds:
            break
        place(bed, ins.chime(midi_hz(note), min(1.5, seconds - at), amp_tau=0.45), samples(at))
    bed_wet = reverb(bed, decay=0.82, damping=6000.0)
    out += 0.12 * (pan(bed, 0.0) + 0.5 * bed_wet)
    out += 0.25 * reverb(out, decay=0.75, damping=3000.0)
    return fade(out, 0.003, 0.6)


def stars():
    """Sparkly twinkle: quick high bell pings climbing a pentatonic run."""
    rng = np.random.default_rng(700)
    seconds = 0.8
    n = samples(seconds)
    dry = np.zeros(n)
    run = (88, 91, 93, 96, 98, 100, 103, 105, 108, 105, 108)
    for i, note in enumerate(run):
        at = i * 0.045 + rng.uniform(0.0, 0.01)
        length = seconds - at
        ping = ins.fm_bell(midi_hz(note), length, ratio=3.5, index=1.0, index_tau=0.03, amp_tau=0.09)
        place(dry, ping * (0.5 + 0.5 * rng.uniform()), samples(at))
    shimmer = highpass(rng.standard_normal(n), 7000.0) * np.sin(np.pi * np.arange(n) / n) ** 2 * 0.05
    dry += shimmer
    wet = reverb(dry, decay=0.78, damping=9000.0, stereo=False)
    return dry + 0.35 * wet
