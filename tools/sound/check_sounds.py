"""Listen-free checks of the encoded clips: decodes each .ogg with oggdec and verifies their
loudness balance (the music at its integrated target, each effect's loudest moment at its role's
target and 3 to 6 LU above both music tracks, variants of a name within 1 LU of each other), the
true peak, that nothing clips, that "fail" and the fireworks keep their level through a phone
speaker's 500 Hz high-pass, that one-shots start and end silent, and that loops join up across
the seam. Optionally draws a waveform + spectrogram PNG per clip to look at.

    /usr/bin/python3 tools/sound/check_sounds.py [--assets DIR] [--png DIR]

Exits non-zero when any check fails.
"""
import argparse
import json
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

import numpy as np

import loudness
from dsp import read_wav
from make_sounds import CLIPS, LOOPING, ROLES, target_lufs

NAMES = ("button", "select", "fail", "matched", "level_complete", "start", "fireworks", "stars",
         "game_background", "menu_background")
TRUE_PEAK_LIMIT_DB = -1.0     # after encoding
DRIFT_LU = 0.5                # a shipped clip may sit this far from its target
ABOVE_MUSIC_LU = (3.0, 6.0)   # an effect's loudest moment over each music track's integrated loudness
VARIANTS_LU = 1.0             # the clips of one name, among themselves
PHONE_HIGHPASS_HZ = 500.0
PHONE_LOSS_DB = 6.0           # "fail" and the fireworks lose at most this through the phone's high-pass
PHONE_CHECKED = ("fail", "fireworks")
EDGE_LIMIT = 10 ** (-50 / 20)  # one-shot first/last samples below -50 dBFS
SEAM_FACTOR = 4.0             # a loop's seam step may not exceed 4x its typical step
LOOP_START_LIMIT = 10 ** (-34 / 20)  # a loop's first sample: quiet enough not to tick


def decode(ogg, tmp):
    wav = Path(tmp) / (ogg.stem + ".wav")
    subprocess.run(["oggdec", "--quiet", "-o", str(wav), str(ogg)], check=True)
    return read_wav(wav)


def measure(x, looping):
    frames = x if x.ndim == 2 else x[:, None]
    peak = float(np.max(np.abs(frames)))
    result = {
        "seconds": len(frames),
        "channels": frames.shape[1],
        "peak_db": 20 * np.log10(max(peak, 1e-12)),
        "clipped": int(np.sum(np.abs(frames) >= 0.999)),
        "dc": float(np.max(np.abs(frames.mean(axis=0)))),
    }
    if looping:
        steps = np.abs(np.diff(frames, axis=0))
        typical = float(np.percentile(steps, 99))
        seam = float(np.max(np.abs(frames[0] - frames[-1])))
        result["seam_ratio"] = seam / max(typical, 1e-12)
        result["start"] = float(np.max(np.abs(frames[0])))
    else:
        result["edge"] = float(max(np.max(np.abs(frames[0])), np.max(np.abs(frames[-1]))))
    return result


def measure_loudness(x, rate, name):
    result = {"true_peak": loudness.true_peak_db(x, rate), "target": target_lufs(name)}
    if name in ROLES:
        result["lufs"] = loudness.momentary_max(x, rate)
        if name in PHONE_CHECKED:
            result["phone_loss"] = min(
                loudness.momentary_max(x, rate, PHONE_HIGHPASS_HZ) - result["lufs"],
                loudness.integrated(x, rate, PHONE_HIGHPASS_HZ) - loudness.integrated(x, rate))
    else:
        result["lufs"] = loudness.integrated(x, rate)
    return result


def balance_problems(levels):
    """levels: stem -> (name, measure_loudness result). Checks across clips."""
    found = []
    music = {stem: m["lufs"] for stem, (name, m) in levels.items() if name not in ROLES}
    by_name = {}
    for stem, (name, m) in levels.items():
        by_name.setdefault(name, []).append(m["lufs"])
        if name not in ROLES:
            continue
        for track, lufs in music.items():
            above = m["lufs"] - lufs
            if not ABOVE_MUSIC_LU[0] <= above <= ABOVE_MUSIC_LU[1]:
                found.append(f"{stem}: {above:.1f} LU above {track}, wanted {ABOVE_MUSIC_LU[0]} to {ABOVE_MUSIC_LU[1]}")
    for name, values in by_name.items():
        if max(values) - min(values) > VARIANTS_LU:
            found.append(f"{name}: its clips span {max(values) - min(values):.1f} LU, wanted at most {VARIANTS_LU}")
    return found


def problems(stem, m, looping):
    found = []
    if abs(m["lufs"] - m["target"]) > DRIFT_LU:
        found.append(f"loudness {m['lufs']:.1f} LUFS, wanted {m['target']} +- {DRIFT_LU}")
    if m["true_peak"] > TRUE_PEAK_LIMIT_DB:
        found.append(f"true peak {m['true_peak']:.2f} dBTP, wanted at most {TRUE_PEAK_LIMIT_DB}")
    if m.get("phone_loss", 0) < -PHONE_LOSS_DB:
        found.append(f"{-m['phone_loss']:.1f} dB quieter through a {PHONE_HIGHPASS_HZ:.0f} Hz high-pass, "
                     f"wanted at most {PHONE_LOSS_DB}")
    if m["clipped"]:
        found.append(f"{m['clipped']} clipped samples")
    if m["dc"] > 0.01:
        found.append(f"DC offset {m['dc']:.4f}")
    if looping and m["seam_ratio"] > SEAM_FACTOR:
        found.append(f"loop seam step is {m['seam_ratio']:.1f}x a typical step")
    if looping and m["start"] > LOOP_START_LIMIT:
        found.append(f"loop starts on {m['start']:.4f}: the first play would tick")
    if not looping and m["edge"] > EDGE_LIMIT:
        found.append(f"starts or ends on {m['edge']:.4f}, not silence")
    return [f"{stem}: {p}" for p in found]


# ----------------------------------------------------------------- pictures

def write_png(path, rgb):
    h, w, _ = rgb.shape
    raw = b"".join(b"\x00" + rgb[y].astype(np.uint8).tobytes() for y in range(h))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    Path(path).write_bytes(png)


def picture(x, rate, width=900, wave_h=140, spec_h=300):
    mono = x.mean(axis=1) if x.ndim == 2 else x
    img = np.full((wave_h + spec_h, width, 3), 16, dtype=float)
    # waveform: min/max per column, with -3 dBFS guide lines
    cols = np.array_split(mono, width)
    mid = wave_h / 2
    for c, seg in enumerate(cols):
        if len(seg) == 0:
            continue
        top, bottom = int(mid - seg.max() * mid), int(mid - seg.min() * mid)
        img[max(top, 0):min(bottom + 1, wave_h), c] = (120, 200, 255)
    guide = int(mid - 10 ** (-3 / 20) * mid)
    img[guide, :] = img[wave_h - guide, :] = (90, 60, 60)
    # spectrogram: log-magnitude STFT on a log frequency axis, 40 Hz..16 kHz bottom to top
    frame = 4096
    padded = np.concatenate([np.zeros(frame // 2), mono, np.zeros(frame)])
    window = np.hanning(frame)
    spec = np.zeros((frame // 2 + 1, width))
    for c in range(width):
        start = int(c * len(mono) / width)
        spec[:, c] = np.abs(np.fft.rfft(padded[start:start + frame] * window))
    db = 20 * np.log10(spec / (frame / 4) + 1e-9)
    level = np.clip((db + 80) / 80, 0, 1)
    freqs = 40.0 * (16000.0 / 40.0) ** np.linspace(1, 0, spec_h)
    rows = np.clip(np.round(freqs * frame / rate).astype(int), 0, frame // 2)
    lv = level[rows]
    img[wave_h:, :, 0] = 255 * np.clip(lv * 1.5 - 0.2, 0, 1)
    img[wave_h:, :, 1] = 255 * np.clip(lv * 1.5 - 0.7, 0, 1)
    img[wave_h:, :, 2] = 255 * np.clip(lv * 1.8, 0, 1) * (1 - lv * 0.5)
    for f in (100, 1000, 10000):  # faint guide lines at decades
        y = wave_h + int(np.argmin(np.abs(freqs - f)))
        img[y, ::4] = (70, 110, 70)
    return img


def main(argv=None):
    here = Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", type=Path, default=here.parent.parent / "assets")
    parser.add_argument("--png", type=Path, help="write a waveform/spectrogram PNG per clip here")
    args = parser.parse_args(argv)

    failures = []
    catalogue = json.loads((args.assets / "AudioData.json").read_text())["clips"]
    missing = [n for n in NAMES if not catalogue.get(n)]
    if missing:
        failures.append("catalogue lacks " + ", ".join(missing))
    total = 0
    levels = {}
    with tempfile.TemporaryDirectory() as tmp:
        for name, stem, _, _, _ in CLIPS:
            ogg = args.assets / "Audio" / (stem + ".ogg")
            if not ogg.exists():
                failures.append(f"{stem}: missing {ogg}")
                continue
            total += ogg.stat().st_size
            x, rate = decode(ogg, tmp)
            looping = stem in LOOPING
            m = measure(x, looping)
            m.update(measure_loudness(x, rate, name))
            levels[stem] = (name, m)
            m["seconds"] /= rate
            extra = (f"seam x{m['seam_ratio']:.2f} start {m['start']:.5f}" if looping
                     else f"edge {m['edge']:.5f}")
            kind = "integrated" if name not in ROLES else "momentary " + ROLES[name]
            phone = f"  phone {m['phone_loss']:5.1f} dB" if "phone_loss" in m else ""
            print(f"{stem:20s} {m['seconds']:6.2f} s {m['channels']} ch {rate} Hz "
                  f"{ogg.stat().st_size / 1024:7.1f} KiB  {m['lufs']:6.1f} LUFS ({kind}, target {m['target']})  "
                  f"true peak {m['true_peak']:6.2f} dBTP  {extra}{phone}")
            failures += problems(stem, m, looping)
            if args.png:
                args.png.mkdir(parents=True, exist_ok=True)
                write_png(args.png / (stem + ".png"), picture(x, rate))
    failures += balance_problems(levels)
    print(f"total {total / 1024:.1f} KiB")
    for f in failures:
        print("FAIL " + f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
