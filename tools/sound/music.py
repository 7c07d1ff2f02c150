"""The two background loops: a hand-written chord score, a melody grown from a fixed seed
over the major pentatonic, and a small renderer that places every note on a circular
buffer. Notes and reverb tails that run past the end wrap into the start, so the last
sample flows into the first exactly as if the piece kept playing: the loop has no seam."""
from dataclasses import dataclass, field

import numpy as np

import instruments as ins
from dsp import SR, lowpass, midi_hz, pan, place, reverb

# Melody rhythms, one bar of 4 beats each: (start beat, length in beats).
RHYTHMS = (
    ((0, 1.5), (1.5, 0.5), (2, 2)),
    ((0, 1), (1, 1), (2, 1.5), (3.5, 0.5)),
    ((0, 2), (2, 1), (3, 1)),
    ((0.5, 1), (1.5, 1.5), (3, 1)),
    ((0, 3), (3, 1)),
    ((0, 1), (1, 0.5), (1.5, 0.5), (2, 2)),
)
CADENCE = ((0, 4),)  # a held note closes a phrase


@dataclass
class Chord:
    pad: tuple     # pad voicing, MIDI notes
    bass: int      # bass root, MIDI note


@dataclass
class Song:
    name: str
    tempo: float
    chords: list                 # one per bar
    scale: tuple                 # melody notes, MIDI, low to high
    seed: int
    phrase_rhythms: list         # rhythm index per bar (None = cadence)
    arp_from_bar: int = 0        # first bar with the arpeggio layer
    arp_step: float = 1.0        # arpeggio note length in beats
    bright: float = 0.7          # melody brightness
    levels: dict = field(default_factory=dict)

    @property
    def beat(self):
        return int(round(60.0 / self.tempo * SR))

    @property
    def length(self):
        return self.beat * 4 * len(self.chords)


def _chord_tones(scale, chord):
    classes = {n % 12 for n in chord.pad} | {chord.bass % 12}
    tones = [i for i, n in enumerate(scale) if n % 12 in classes]
    return tones or list(range(len(scale)))


def _bar_start(rng, tones, idx, last_start):
    """A chord tone close to the current note, preferring not to repeat the last bar's start."""
    near = [k for k in tones if abs(k - idx) <= 3] or tones
    fresh = [k for k in near if k != last_start] or near
    weights = np.array([1.0 / (1.0 + abs(k - idx)) for k in fresh])
    return int(rng.choice(fresh, p=weights / weights.sum()))


def compose_melody(song):
    """Returns [(start_beat, length_beats, midi, velocity)]. Bar starts land on chord tones
    near the last note; other notes step through the scale, drifting back to its middle."""
    rng = np.random.default_rng(song.seed)
    notes = []
    idx = len(song.scale) // 2
    last_start = None
    memory = {}
    for bar, rhythm_id in enumerate(song.phrase_rhythms):
        rhythm = CADENCE if rhythm_id is None else RHYTHMS[rhythm_id]
        chord = song.chords[bar]
        # the third phrase echoes the first, so the loop has a recognisable tune
        echo = memory.get(bar - 8) if bar >= 8 and bar < 12 else None
        bar_notes = []
        for j, (start, length) in enumerate(rhythm):
            if echo is not None and j < len(echo) and rng.uniform() < 0.75:
                idx = echo[j]
            elif j == 0:
                idx = _bar_start(rng, _chord_tones(song.scale, chord), idx, last_start)
                last_start = idx
            else:
                centre = len(song.scale) / 2
                step = rng.choice((-2, -1, -1, 1, 1, 2))
                if (idx - centre) * step > 0 and rng.uniform() < 0.4:
                    step = -step
                idx = int(np.clip(idx + step, 0, len(song.scale) - 1))
            bar_notes.append(idx)
            velocity = 0.85 if start % 1 else 1.0
            notes.append((bar * 4 + start, length, song.scale[idx], velocity))
        memory[bar] = bar_notes
    return notes


def render(song):
    """Renders one seamless period of the song as a stereo float array."""
    rng = np.random.default_rng(song.seed + 1)
    n, beat = song.length, song.beat
    seconds_per_beat = beat / SR
    lv = {"pad": 0.09, "bass": 0.22, "melody": 0.42, "echo": 0.16, "arp": 0.1, "wet": 0.35}
    lv.update(song.levels)
    dry = np.zeros((n, 2))
    bar_seconds = 4 * seconds_per_beat

    for bar, chord in enumerate(song.chords):
        at = bar * 4 * beat
        for note in chord.pad:
            left, right = ins.pad(midi_hz(note), bar_seconds + 1.6, rng, attack=1.0, release=1.6)
            place(dry[:, 0], lv["pad"] * left, at, circular=True)
            place(dry[:, 1], lv["pad"] * right, at, circular=True)
        for beat_no, offset in ((0, 0), (2, 7 if bar % 2 else 0)):
            bass = ins.soft_bass(midi_hz(chord.bass + offset), 2 * seconds_per_beat + 0.4, release=0.5)
            place(dry, pan(lv["bass"] * bass, 0.0), at + beat_no * beat, circular=True)
        if bar >= song.arp_from_bar:
            tones = sorted(chord.pad)[1:] + [chord.pad[0] + 12]
            steps = int(round(4 / song.arp_step))
            for s in range(steps):
                note = tones[s % len(tones)] + 12
                pos = -0.45 if s % 2 else 0.45
                tone = ins.pluck(midi_hz(note), 1.2, brightness=0.55, decay=0.35, partials=6)
                place(dry, pan(lv["arp"] * tone, pos), at + int(s * song.arp_step * beat), circular=True)

    delay = int(round(0.75 * beat))  # dotted-eighth echo, on the other side
    for start, length, note, velocity in compose_melody(song):
        ring = max(1.6, length * seconds_per_beat + 1.0)
        tone = ins.pluck(midi_hz(note), ring, brightness=song.bright, decay=0.9)
        tone += 0.12 * ins.fm_bell(midi_hz(note), ring, ratio=2.0, index=0.8, index_tau=0.05, amp_tau=0.5)
        at = int(round(start * beat))
        place(dry, pan(lv["melody"] * velocity * tone, 0.15), at, circular=True)
        place(dry, pan(lv["echo"] * velocity * tone, -0.5), at + delay, circular=True)
        place(dry, pan(0.5 * lv["echo"] * velocity * tone, 0.5), at + 2 * delay, circular=True)

    wet = reverb(dry, decay=0.84, damping=3800.0, circular=True)
    mix = lowpass(dry + lv["wet"] * wet, 9000.0, order=1, circular=True)
    return _quiet_start(mix)


def _quiet_start(loop, window=0.01):
    """Rotates the loop to begin at its quietest sample in the last few milliseconds before the
    first downbeat, so the very first play starts near silence instead of with a tick. The
    period stays whole bars, so looping is unaffected."""
    span = int(window * SR)
    level = np.max(np.abs(loop[-span:]), axis=1)
    return np.roll(loop, span - int(np.argmin(level)), axis=0)


GAME = Song(
    name="game_background",
    tempo=72.0,
    chords=[Chord(c, b) for c, b in (
        ((50, 57, 61, 66), 38),   # Dmaj7
        ((54, 57, 62, 64), 35),   # Bm7 add11
        ((55, 59, 66, 69), 43),   # Gmaj9
        ((52, 59, 62, 67), 40),   # Em7
        ((50, 57, 62, 66), 42),   # D/F#
        ((55, 59, 62, 66), 43),   # Gmaj7
        ((52, 59, 62, 66), 40),   # Em9
        ((52, 57, 62, 67), 45),   # A7sus4, leading home
    )] * 2,
    scale=(69, 71, 74, 76, 78, 81, 83, 86),   # D major pentatonic, A4..D6
    seed=7201,
    phrase_rhythms=[0, 2, 1, None, 3, 2, 5, None, 0, 2, 1, 4, 3, 5, 2, None],
    arp_from_bar=8,
    arp_step=1.0,
    bright=0.6,
    levels={"arp": 0.14},
)

MENU = Song(
    name="menu_background",
    tempo=90.0,
    chords=[Chord(c, b) for c, b in (
        ((55, 59, 62, 67), 43),   # G
        ((54, 57, 62, 66), 42),   # D/F#
        ((52, 59, 62, 67), 40),   # Em7
        ((55, 60, 64, 71), 36),   # Cmaj7
        ((55, 59, 62, 67), 43),   # G
        ((54, 57, 59, 62), 47),   # Bm7
        ((55, 60, 62, 64), 36),   # Cadd9
        ((57, 62, 66, 69), 38),   # D, leading home
    )] * 2,
    scale=(67, 69, 71, 74, 76, 79, 81, 83),   # G major pentatonic, G4..B5
    seed=9002,
    phrase_rhythms=[1, 0, 5, None, 2, 1, 3, None, 1, 0, 5, 4, 2, 5, 1, None],
    arp_from_bar=0,
    arp_step=0.5,
    bright=0.75,
    levels={"arp": 0.09, "pad": 0.07},
)

SONGS = (GAME, MENU)
