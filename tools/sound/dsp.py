"""Signal primitives shared by the effect and music recipes.

Everything works on float64 numpy arrays at SR samples per second: mono signals are 1-D,
stereo signals are (n, 2). Filters that would need a per-sample loop in Python are done in
the frequency domain or block-wise, so a full music loop renders in seconds.
"""
import wave

import numpy as np

SR = 44100


def samples(seconds):
    return int(round(seconds * SR))


def time_axis(n):
    return np.arange(n) / SR


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


# ---------------------------------------------------------------- envelopes

def raised_cosine(n):
    """0 -> 1 over n samples with zero slope at both ends (click-free ramps)."""
    if n <= 0:
        return np.ones(0)
    return 0.5 - 0.5 * np.cos(np.pi * (np.arange(n) + 0.5) / n)


def adsr(n, attack, decay, sustain, release, hold=None):
    """Envelope of n samples: attack and decay (seconds) to `sustain`, held until `hold`
    seconds (default: until the release has to start), then a release to zero at n."""
    env = np.full(n, float(sustain))
    a, d, r = samples(attack), samples(decay), samples(release)
    a = min(a, n)
    env[:a] = raised_cosine(a)
    d_end = min(n, a + d)
    if d_end > a:
        env[a:d_end] = 1.0 + (sustain - 1.0) * raised_cosine(d_end - a)
    r_start = n - r if hold is None else min(n, samples(hold))
    r_start = max(r_start, 0)
    r_len = n - r_start
    if r_len > 0:
        env[r_start:] = env[r_start] * (1.0 - raised_cosine(r_len))
    return env


def exp_decay(n, tau):
    return np.exp(-time_axis(n) / tau)


def fade(x, fade_in=0.003, fade_out=0.015):
    """Short raised-cosine fades at both ends so a clip never starts or stops on a step."""
    y = np.array(x, dtype=float, copy=True)
    a, b = min(samples(fade_in), len(y)), min(samples(fade_out), len(y))
    shape = (-1,) + (1,) * (y.ndim - 1)
    if a:
        y[:a] *= raised_cosine(a).reshape(shape)
    if b:
        y[len(y) - b:] *= (1.0 - raised_cosine(b)).reshape(shape)
    return y


# ------------------------------------------------------------------ filters

def spectral_filter(x, response, circular=False):
    """Zero-phase filter: multiplies the spectrum by response(freqs_hz). With circular=True
    the signal is treated as one period of a loop, so the filter wraps across the seam."""
    n = len(x)
    pad = 0 if circular else min(n, SR // 2)
    m = n + pad
    spec = np.fft.rfft(x, m, axis=0)
    gain = response(np.fft.rfftfreq(m, 1.0 / SR))
    if spec.ndim == 2:
        gain = gain[:, None]
    return np.fft.irfft(spec * gain, m, axis=0)[:n]


def lowpass_response(cutoff, order=2):
    return lambda f: 1.0 / np.sqrt(1.0 + (f / cutoff) ** (2 * order))


def highpass_response(cutoff, order=2):
    def resp(f):
        with np.errstate(divide="ignore"):
            return 1.0 / np.sqrt(1.0 + (cutoff / np.maximum(f, 1e-9)) ** (2 * order))
    return resp


def bandpass_response(centre, q):
    def resp(f):
        ratio = np.maximum(f, 1e-9) / centre
        return 1.0 / np.sqrt(1.0 + q * q * (ratio - 1.0 / ratio) ** 2)
    return resp


def lowpass(x, cutoff, order=2, circular=False):
    return spectral_filter(x, lowpass_response(cutoff, order), circular)


def highpass(x, cutoff, order=2, circular=False):
    return spectral_filter(x, highpass_response(cutoff, order), circular)


def bandpass(x, centre, q, circular=False):
    return spectral_filter(x, bandpass_response(centre, q), circular)


def shaped_noise(n, rng, gain_at, frame=1024):
    """Noise whose spectrum changes over time: gain_at(t_seconds, freqs_hz) gives the
    magnitude for each short frame; frames are overlap-added with a Hann window."""
    hop = frame // 2
    window = np.hanning(frame + 1)[:-1]  # periodic Hann: overlapping halves sum to 1
    freqs = np.fft.rfftfreq(frame, 1.0 / SR)
    out = np.zeros(n + frame)
    for start in range(-hop, n, hop):
        spec = np.fft.rfft(rng.standard_normal(frame) * window)
        t = max(start + hop, 0) / SR
        seg = np.fft.irfft(spec * gain_at(t, freqs), frame) * window
        lo = max(start, 0)
        out[lo:start + frame] += seg[lo - start:]
    return out[:n]


# ------------------------------------------------------------------- reverb

def feedback_comb(x, delay, gain):
    """y[n] = x[n] + gain * y[n - delay], computed one delay-length block at a time."""
    y = np.array(x, dtype=float, copy=True)
    for start in range(delay, len(y), delay):
        end = min(start + delay, len(y))
        y[start:end] += gain * y[start - delay:end - delay]
    return y


def allpass(x, delay, gain):
    """Schroeder all-pass: y[n] = -g x[n] + x[n - d] + g y[n - d], block-wise."""
    x = np.asarray(x, dtype=float)
    y = -gain * x
    y[delay:] += x[:-delay] if delay < len(x) else 0.0
    for start in range(delay, len(y), delay):
        end = min(start + delay, len(y))
        y[start:end] += gain * y[start - delay:end - delay]
    return y


COMBS = ((1557, 1617, 1491, 1422), (1601, 1559, 1523, 1453))  # left, right: mutually prime-ish
ALLPASSES = ((225, 556), (241, 579))


def reverb(x, decay=0.8, damping=4500.0, stereo=True, circular=False):
    """A few feedback delays (Schroeder: parallel combs into series all-passes).
    Returns the wet signal only; stereo output uses different delay sets per side.
    With circular=True, x is one loop period and the tail wraps into the start."""
    mono = x.mean(axis=1) if x.ndim == 2 else x
    send = lowpass(mono, damping, order=1, circular=circular)
    n = len(send)
    if circular:
        send = np.concatenate([send, send])  # second period holds the steady-state tail
    sides = []
    for combs, passes in zip(COMBS, ALLPASSES) if stereo else [(COMBS[0], ALLPASSES[0])]:
        acc = np.zeros_like(send)
        for d in combs:
            acc += feedback_comb(send, d, decay)
        acc /= len(combs)
        for d in passes:
            acc = allpass(acc, d, 0.5)
        sides.append(acc[n:] if circular else acc)
    return np.stack(sides, axis=1) if stereo else sides[0]


# ------------------------------------------------------------------- mixing

def place(buf, sig, start, circular=False):
    """Adds sig into buf at sample `start`; circular wraps what runs past the end."""
    n = len(buf)
    if circular:
        start %= n
        pos = 0
        while pos < len(sig):
            at = (start + pos) % n
            take = min(len(sig) - pos, n - at)
            buf[at:at + take] += sig[pos:pos + take]
            pos += take
    else:
        end = min(n, start + len(sig))
        if end > start:
            buf[start:end] += sig[:end - start]


def pan(mono, position):
    """Equal-power pan; position -1 (left) .. +1 (right)."""
    angle = (position + 1.0) * np.pi / 4.0
    return np.stack([mono * np.cos(angle), mono * np.sin(angle)], axis=1)


# -------------------------------------------------------------------- output

def write_wav(path, x):
    data = np.clip(np.round(np.asarray(x) * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1 if data.ndim == 1 else data.shape[1])
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(data.tobytes())


def read_wav(path):
    with wave.open(str(path), "rb") as w:
        channels, rate = w.getnchannels(), w.getframerate()
        raw = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2")
    data = raw.astype(float) / 32768.0
    return (data if channels == 1 else data.reshape(-1, channels)), rate
