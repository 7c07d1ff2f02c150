"""Renders every clip, encodes it to Ogg Vorbis and writes the audio catalogue.

    /usr/bin/python3 tools/sound/make_sounds.py [--assets DIR] [--keep-wav DIR]

Same input, same bytes: the synthesis is seeded, WAV output has no timestamps and oggenc
gets a fixed stream serial per clip and no date comment.
"""
import argparse
import json
import subprocess
import sys
import tempfile
from pathlib import Path

import effects
import music
import numpy as np

import loudness
from dsp import SR, fade, samples, write_wav

# Levels by loudness (BS.1770, as the mixer plays them: see loudness.py). The music sits at MUSIC_LUFS
# integrated; each effect's loudest 400 ms sits at its role's target, 3.5 to 5 LU above the music, so
# every effect is heard over it without one standing out. Peaks stay under PEAK_CEILING_DB.
MUSIC_LUFS = -18.0
ROLE_LUFS = {
    "tap": -14.5,       # touches: button, select
    "answer": -13.5,    # the board's answers: matched, fail
    "moment": -13.0,    # events: start, level_complete, fireworks, stars
}
ROLES = {"button": "tap", "select": "tap", "matched": "answer", "fail": "answer", "start": "moment",
         "level_complete": "moment", "fireworks": "moment", "stars": "moment"}
PEAK_CEILING_DB = -2.0   # before encoding; the codec may add a few tenths
EFFECT_QUALITY = "4"
MUSIC_QUALITY = "3"
SERIAL_BASE = 0x54570000  # each clip's stream serial is this plus its position in CLIPS

# (catalogue name, file stem, renderer, looping, quality)
CLIPS = (
    ("button", "button_0", lambda: effects.button(0), False, EFFECT_QUALITY),
    ("button", "button_1", lambda: effects.button(1), False, EFFECT_QUALITY),
    ("select", "select_0", lambda: effects.select(0), False, EFFECT_QUALITY),
    ("select", "select_1", lambda: effects.select(1), False, EFFECT_QUALITY),
    ("select", "select_2", lambda: effects.select(2), False, EFFECT_QUALITY),
    ("fail", "fail_0", effects.fail, False, EFFECT_QUALITY),
    ("matched", "matched_0", lambda: effects.matched(0), False, EFFECT_QUALITY),
    ("matched", "matched_1", lambda: effects.matched(1), False, EFFECT_QUALITY),
    ("matched", "matched_2", lambda: effects.matched(2), False, EFFECT_QUALITY),
    ("level_complete", "level_complete_0", effects.level_complete, False, EFFECT_QUALITY),
    ("start", "start_0", effects.start, False, EFFECT_QUALITY),
    ("fireworks", "fireworks_0", effects.fireworks, False, MUSIC_QUALITY),
    ("stars", "stars_0", effects.stars, False, EFFECT_QUALITY),
    ("game_background", "game_background_0", lambda: music.render(music.GAME), True, MUSIC_QUALITY),
    ("menu_background", "menu_background_0", lambda: music.render(music.MENU), True, MUSIC_QUALITY),
)

LOOPING = {stem for _, stem, _, looping, _ in CLIPS if looping}


LEAD_IN, TAIL = 0.004, 0.02  # silence around one-shots: room for the codec's block edges


def target_lufs(name):
    return ROLE_LUFS[ROLES[name]] if name in ROLES else MUSIC_LUFS


def measure(clip, name):
    """The figure a name is levelled by: integrated loudness for music, the loudest window for effects."""
    return loudness.momentary_max(clip, SR) if name in ROLES else loudness.integrated(clip, SR)


def level(clip, name):
    """Scales the clip to its loudness target. Where that would put a peak over the ceiling, the peaks are
    rounded off (a soft tanh knee, which only the loudest few milliseconds of a strike reach) and the level
    is set again, until both hold."""
    target = target_lufs(name)
    ceiling = 10.0 ** (PEAK_CEILING_DB / 20.0)
    for _ in range(12):
        clip = clip * 10.0 ** ((target - measure(clip, name)) / 20.0)
        if loudness.true_peak_db(clip, SR) <= PEAK_CEILING_DB:
            return clip
        clip = ceiling * np.tanh(clip / ceiling)
    raise SystemExit(f"{name}: cannot reach {target} LUFS under {PEAK_CEILING_DB} dBTP; soften its recipe")


def finish(clip, looping, name):
    """Loops keep their ends as rendered (they already join up); one-shots get short fades
    and a breath of silence so the encoder's noise never lands on the first or last sample."""
    if not looping:
        clip = fade(clip, 0.002, 0.012)
        pad = [(samples(LEAD_IN), samples(TAIL))] + [(0, 0)] * (clip.ndim - 1)
        clip = np.pad(clip, pad)
    return level(clip, name)


def encode(wav, ogg, quality, serial):
    subprocess.run(["oggenc", "--quiet", "-q", quality, "-s", str(serial), "-o", str(ogg), str(wav)],
                   check=True)


def catalogue():
    clips = {}
    for name, stem, _, _, _ in CLIPS:
        clips.setdefault(name, []).append("Audio/" + stem)
    return {"clips": clips}


def main(argv=None):
    here = Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", type=Path, default=here.parent.parent / "assets")
    parser.add_argument("--keep-wav", type=Path, help="also leave the rendered WAV files here")
    parser.add_argument("--only", nargs="*", help="render only these file stems (for quick tries)")
    args = parser.parse_args(argv)

    audio_dir = args.assets / "Audio"
    audio_dir.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav_dir = args.keep_wav or Path(tmp)
        wav_dir.mkdir(parents=True, exist_ok=True)
        for index, (name, stem, render, looping, quality) in enumerate(CLIPS):
            if args.only and stem not in args.only:
                continue
            clip = finish(render(), looping, name)
            wav = wav_dir / (stem + ".wav")
            write_wav(wav, clip)
            encode(wav, audio_dir / (stem + ".ogg"), quality, SERIAL_BASE + index)
            channels = 1 if clip.ndim == 1 else clip.shape[1]
            print(f"{stem:20s} {len(clip) / SR:6.2f} s  {channels} ch")

    if not args.only:  # a renamed or dropped clip must not linger in the assets
        keep = {stem + ".ogg" for _, stem, _, _, _ in CLIPS}
        for stale in audio_dir.glob("*.ogg"):
            if stale.name not in keep:
                stale.unlink()

    text = json.dumps(catalogue(), indent=2) + "\n"
    (args.assets / "AudioData.json").write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
