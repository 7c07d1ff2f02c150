"""Voices: each returns a mono note (1-D array) that starts at sample 0.

All are additive or FM sine synthesis with smooth envelopes, so no note begins or ends
on a step and nothing aliases (partials above ~16 kHz are left out).
"""
import numpy as np

from dsp import SR, adsr, exp_decay, raised_cosine, samples, time_axis

NYQUIST_GUARD = 16000.0


def sine(freq, seconds, phase=0.0):
    return np.sin(2 * np.pi * freq * time_axis(samples(seconds)) + phase)


def glide(f_start, f_end, seconds, curve=1.0, phase=0.0):
    """Sine whose pitch moves exponentially from f_start to f_end (curve > 1 lingers at start)."""
    n = samples(seconds)
    u = (np.arange(n) / max(n - 1, 1)) ** curve
    freq = f_start * (f_end / f_start) ** u
    return np.sin(2 * np.pi * np.cumsum(freq) / SR + phase)


def pluck(freq, seconds, brightness=1.0, decay=0.9, partials=10, inharmonic=0.0002):
    """Harp/kalimba-like: decaying harmonics, higher ones die away faster."""
    n = samples(seconds)
    t = time_axis(n)
    out = np.zeros(n)
    for k in range(1, partials + 1):
        fk = k * freq * np.sqrt(1.0 + inharmonic * k * k)
        if fk > NYQUIST_GUARD:
            break
        amp = brightness ** (k - 1) / k ** 1.7
        tau = decay / (1.0 + 0.7 * (k - 1))
        out += amp * np.exp(-t / tau) * np.sin(2 * np.pi * fk * t)
    attack = min(samples(0.004), n)
    out[:attack] *= raised_cosine(attack)
    return out


def fm_bell(freq, seconds, ratio=3.5, index=2.0, index_tau=0.15, amp_tau=0.6):
    """Two-operator FM: an inharmonic modulator whose depth fades gives the bell strike."""
    n = samples(seconds)
    t = time_axis(n)
    depth = index * np.exp(-t / index_tau)
    out = np.sin(2 * np.pi * freq * t + depth * np.sin(2 * np.pi * freq * ratio * t))
    out *= np.exp(-t / amp_tau)
    attack = min(samples(0.003), n)
    out[:attack] *= raised_cosine(attack)
    return out


def chime(freq, seconds, amp_tau=0.5):
    """Bright, clean chime: a warm harmonic FM body plus a touch of inharmonic shimmer."""
    body = fm_bell(freq, seconds, ratio=2.0, index=1.2, index_tau=0.08, amp_tau=amp_tau)
    shimmer = fm_bell(freq, seconds, ratio=3.5, index=0.8, index_tau=0.05, amp_tau=amp_tau * 0.5)
    octave = sine(freq * 2.0, seconds) * exp_decay(samples(seconds), amp_tau * 0.4)
    return body + 0.25 * shimmer + 0.15 * octave


def pad(freq, seconds, rng, attack=1.2, release=1.6, partials=8, cutoff=1800.0, detune_cents=7.0):
    """Soft pad: two slightly detuned additive voices, returned as (left, right)."""
    n = samples(seconds)
    t = time_axis(n)
    env = adsr(n, attack, 0.5, 0.85, release)
    sides = []
    for cents in (-detune_cents, detune_cents):
        f = freq * 2.0 ** (cents / 1200.0)
        voice = np.zeros(n)
        for k in range(1, partials + 1):
            fk = k * f
            if fk > NYQUIST_GUARD:
                break
            amp = np.exp(-fk / cutoff) / k
            voice += amp * np.sin(2 * np.pi * fk * t + rng.uniform(0, 2 * np.pi))
        # slow breathing so held chords are not static
        voice *= 1.0 + 0.06 * np.sin(2 * np.pi * 0.23 * t + rng.uniform(0, 2 * np.pi))
        sides.append(voice * env)
    return sides[0], sides[1]


def soft_bass(freq, seconds, attack=0.04, release=0.5):
    """Round bass: fundamental plus a little second harmonic, gentle envelope."""
    n = samples(seconds)
    t = time_axis(n)
    tone = np.sin(2 * np.pi * freq * t) + 0.18 * np.sin(4 * np.pi * freq * t)
    return tone * adsr(n, attack, 0.6, 0.6, release)


def wood(freq, seconds, rng, decay=0.03):
    """Struck wood: a few inharmonic modes that die quickly, plus a tiny noise tick."""
    n = samples(seconds)
    t = time_axis(n)
    out = np.zeros(n)
    for ratio, amp, tau in ((1.0, 1.0, decay), (2.57, 0.45, decay * 0.55),
                            (4.93, 0.2, decay * 0.35), (7.8, 0.08, decay * 0.25)):
        out += amp * np.exp(-t / tau) * np.sin(2 * np.pi * freq * ratio * t)
    tick = rng.standard_normal(n) * np.exp(-t / 0.0015) * 0.25
    out += tick
    attack = min(samples(0.0015), n)
    out[:attack] *= raised_cosine(attack)
    return out
