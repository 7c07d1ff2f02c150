"""Loudness as ITU-R BS.1770-4 measures it, in numpy alone: K-weighting, momentary loudness (400 ms
windows), gated integrated loudness and true peak (4x oversampled). Clips are measured as the mixer
plays them: a mono clip sounds on both stereo channels, so it counts twice (dual mono).

The K-weighting biquads are derived for any sample rate from their analogue prototypes, as libebur128
and ffmpeg's ebur128 filter do; they are applied in the frequency domain with their exact complex
response on a zero-padded signal, which equals running the IIR filters up to the padding's decay.
"""
import numpy as np

ABSOLUTE_GATE = -70.0
RELATIVE_GATE = -10.0
WINDOW = 0.4          # momentary window, seconds
HOP = 0.01            # step between momentary windows when looking for the loudest one
BLOCK_HOP = 0.1       # integrated loudness: 400 ms blocks, 75 % overlap


def _shelf(rate):
    f0, gain_db, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = np.tan(np.pi * f0 / rate)
    vh = 10.0 ** (gain_db / 20.0)
    vb = vh ** 0.4996667741545416
    a0 = 1.0 + k / q + k * k
    b = np.array([(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0])
    a = np.array([1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0])
    return b, a


def _rlb_highpass(rate):
    f0, q = 38.13547087613982, 0.5003270373238773
    k = np.tan(np.pi * f0 / rate)
    a0 = 1.0 + k / q + k * k
    return np.array([1.0, -2.0, 1.0]), np.array([1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0])


def _highpass_biquad(rate, cutoff, q):
    k = np.tan(np.pi * cutoff / rate)
    a0 = 1.0 + k / q + k * k
    b = np.array([1.0, -2.0, 1.0]) / a0
    a = np.array([1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0])
    return b, a


def phone_speaker(rate, cutoff):
    """A small phone speaker as a fourth-order Butterworth high-pass (24 dB per octave below cutoff)."""
    return [_highpass_biquad(rate, cutoff, 0.5411961), _highpass_biquad(rate, cutoff, 1.3065630)]


def _response(biquads, n, rate):
    z = np.exp(-2j * np.pi * np.fft.rfftfreq(n, 1.0 / rate) / rate)  # z^-1 on the unit circle
    h = np.ones(len(z), dtype=complex)
    for b, a in biquads:
        h *= (b[0] + b[1] * z + b[2] * z * z) / (a[0] + a[1] * z + a[2] * z * z)
    return h


def _filter(x, rate, biquads):
    n = len(x) + rate  # a second of padding: every response here has died away by then
    spec = np.fft.rfft(x, n, axis=0)
    h = _response(biquads, n, rate)
    return np.fft.irfft(spec * (h[:, None] if spec.ndim == 2 else h), n, axis=0)[:len(x)]


def as_played(x):
    """(n, 2) float array as the mixer sends it to the device."""
    x = np.asarray(x, dtype=float)
    return np.stack([x, x], axis=1) if x.ndim == 1 else x


def k_weighted_power(x, rate, highpass=None):
    """Per-sample K-weighted power summed over the channels (all weighted 1)."""
    stages = [_shelf(rate), _rlb_highpass(rate)]
    if highpass:
        stages = phone_speaker(rate, highpass) + stages
    y = _filter(as_played(x), rate, stages)
    return np.sum(y * y, axis=1)


def _to_lufs(mean_power):
    return -0.691 + 10.0 * np.log10(np.maximum(mean_power, 1e-20))


def momentary_max(x, rate, highpass=None):
    """The loudest 400 ms window, the clip padded with silence so a short sound is measured whole."""
    window, hop = int(round(WINDOW * rate)), int(round(HOP * rate))
    p = np.concatenate([np.zeros(window), k_weighted_power(x, rate, highpass), np.zeros(window)])
    c = np.concatenate([[0.0], np.cumsum(p)])
    starts = np.arange(0, len(p) - window + 1, hop)
    return float(_to_lufs(np.max(c[starts + window] - c[starts]) / window))


def integrated(x, rate, highpass=None):
    """Gated integrated loudness (absolute gate -70 LUFS, relative gate -10 LU)."""
    window, hop = int(round(WINDOW * rate)), int(round(BLOCK_HOP * rate))
    p = k_weighted_power(x, rate, highpass)
    p = np.concatenate([p, np.zeros(max(0, window - len(p)))])  # a clip shorter than one block
    c = np.concatenate([[0.0], np.cumsum(p)])
    starts = np.arange(0, len(p) - window + 1, hop)
    blocks = (c[starts + window] - c[starts]) / window
    blocks = blocks[_to_lufs(blocks) > ABSOLUTE_GATE]
    if len(blocks) == 0:
        return float("-inf")
    gate = _to_lufs(np.mean(blocks)) + RELATIVE_GATE
    return float(_to_lufs(np.mean(blocks[_to_lufs(blocks) > gate])))


def true_peak_db(x, rate, factor=4):
    """Peak of the signal oversampled 4x (band-limited interpolation), in dBTP."""
    y = as_played(x)
    n = len(y)
    spec = np.fft.rfft(y, axis=0)
    up = np.fft.irfft(spec, n * factor, axis=0) * factor
    return float(20.0 * np.log10(max(np.max(np.abs(up)), np.max(np.abs(y)), 1e-12)))
