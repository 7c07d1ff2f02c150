/*
 * Turns a sound's name into a clip on a channel. Effects and music share Play(), which checks the
 * matching switch, picks a clip, drops quick repeats, starts the sound on the one-shot source or a
 * pooled one, and notes the request. The stop methods also clear the start times that Repeats()
 * compares against. FirstUse() has to run before the catalogue or the sources are touched, and the
 * constructor sees to that.
 */
#include "shell/AudioProvider.h"

#include "platform/Log.h"
#include "platform/base/Random.h"
#include "platform/RecordingAudioOutput.h"
#include "platform/ui/Canvas.h"
#include "platform/PlayerSettings.h"
#include "platform/World.h"

namespace tw {
namespace {

// With no settings controller yet, both switches count as on.
bool SoundOn(const PlayerSettings* s) { return !s || s->letSound; }
bool MusicOn(const PlayerSettings* s) { return !s || s->letMusic; }

}  // namespace

AudioProvider::AudioProvider(const Services& services, std::string name)
    : SceneObject(std::move(name)), services_(services) {
  if (!services_.audio) {
    silent_ = std::make_unique<RecordingAudioOutput>(services_.resources);
    services_.audio = silent_.get();
  }
  FirstUse();
}

AudioProvider::~AudioProvider() {
  // The click handler holds this provider, so it is taken off the canvas here. The life token
  // tells whether the canvas went first, without touching it.
  if (clickCanvas_ && !clickCanvasLife_.expired()) clickCanvas_->SetClickSound(nullptr);
}

void AudioProvider::FirstUse() {
  // audioData doubles as the "already done" mark. That is why it is filled even without resources:
  // otherwise each call would add another pair of sources.
  if (audioData) return;
  if (services_.resources) audioData = AudioData::Load(*services_.resources, *services_.audio);
  else audioData.emplace();
  audioPlayer = &AddChild<SceneObject>("AudioPlayer");
  AudioOutput& out = *services_.audio;
  audioSources.emplace_back(out, 0);
  audioSources.emplace_back(out, out.AddChannel());
}

ClipId AudioProvider::Pick(const std::string& effect) {
  const auto it = audioData->effectToClipMap.find(effect);
  if (it == audioData->effectToClipMap.end()) {
    // A name outside the catalogue is the caller's mistake; it plays nothing.
    LogWarning("audio", "no clips for sound " + effect);
    return 0;
  }
  const auto& clips = it->second;
  if (clips.empty()) return 0;
  // The upper bound is the clip count, so three clips ask for Range(0, 3) and need an index from 0
  // to 2.
  const int i = services_.random ? services_.random->Range(0, static_cast<int>(clips.size())) : 0;
  return clips[static_cast<size_t>(i)];
}

// The search starts at 1 because source 0 is kept for one-shots. With sources 0 and 1 and the
// latter busy, a third is added and 2 is returned.
int AudioProvider::IdlePooledChannel() {
  for (size_t i = 1; i < audioSources.size(); ++i)
    if (!audioSources[i].IsPlaying()) return static_cast<int>(i);
  audioSources.emplace_back(*services_.audio, services_.audio->AddChannel());
  return static_cast<int>(audioSources.size()) - 1;
}

void AudioProvider::Play(const std::string& effect, float volume, float pitch, bool isLooping, bool music) {
  FirstUse();
  isPlaying = true;
  // The channel stays -1 in the note when nothing is started: switch off, no clip, or a repeat.
  SoundRequest note{effect, -1, volume, pitch, isLooping, music};
  // A request that is switched off returns before Pick() and Repeats(), so it neither draws a
  // random number nor counts as a start.
  if (!(music ? MusicOn(services_.settings) : SoundOn(services_.settings))) {
    services_.audio->NoteRequest(std::move(note));
    return;
  }
  // The pick is made even for a repeat, so the random source moves the same way whatever merges.
  if (const ClipId clip = Pick(effect); clip != 0 && !Repeats(effect, pitch == 1 && !isLooping)) {
    if (pitch == 1 && !isLooping) {
      audioSources[0].PlayOneShot(clip, volume);
      note.channel = 0;
    } else {
      const int index = IdlePooledChannel();
      // Take this reference only after IdlePooledChannel(), which may grow the vector and so move
      // its elements.
      AudioSource& source = audioSources[static_cast<size_t>(index)];
      source.volume = volume;
      source.loop = isLooping;
      source.pitch = pitch;
      source.clip = clip;
      source.Play();
      if (isLooping) loopingSounds[effect] = index;
      note.channel = index;
    }
  }
  if (music) isplayingMusic = true;
  services_.audio->NoteRequest(std::move(note));
}

// Asks and records in one step: a false answer also stores the present time as the latest start.
bool AudioProvider::Repeats(const std::string& effect, bool oneShot) {
  auto& last = oneShot ? lastOneShot_ : lastPooled_;
  // Game time: the world's when the provider is in one, else what the frame loop told the output.
  const World* world = GetWorld();
  const double now = world ? world->Time() : services_.audio->Time();
  const auto [it, fresh] = last.try_emplace(effect, now);
  // A dropped repeat leaves the stored time alone, so the window does not slide: of requests at 0,
  // 0.02 and 0.04 seconds the first and third play. A clock that has gone back also lets the sound
  // through.
  if (!fresh && now - it->second < kRepeatSeconds && now >= it->second) return true;
  it->second = now;
  return false;
}

void AudioProvider::PlayEffectSound(const std::string& effect, float volume, float pitch, bool isLooping) {
  Play(effect, volume, pitch, isLooping, false);
}

void AudioProvider::PlayEffectMusic(const std::string& effect, float volume, float pitch, bool isLooping) {
  Play(effect, volume, pitch, isLooping, true);
}

void AudioProvider::StopEffect(const std::string& effect) {
  const auto it = loopingSounds.find(effect);
  if (it == loopingSounds.end()) return;
  audioSources[static_cast<size_t>(it->second)].Stop();
  // Without this, starting the same name again right after the stop could be dropped as a repeat.
  lastPooled_.erase(effect);
  isPlaying = false;
  isplayingMusic = false;
  SoundRequest note{effect, it->second};
  note.stop = true;
  services_.audio->NoteRequest(std::move(note));
}

void AudioProvider::StopCurrentOneShotEffect() {
  FirstUse();
  audioSources[0].Stop();
  // All one-shots share source 0 and are cut together, so the start times of all of them are
  // forgotten.
  lastOneShot_.clear();
  isPlaying = false;
  isplayingMusic = false;
  SoundRequest note{"", 0};
  note.stop = true;
  services_.audio->NoteRequest(std::move(note));
}

// Each child is tested before its own children and its later siblings; root itself is not tested.
AudioProvider* AudioProvider::FindIn(const SceneObject& root) {
  for (const auto& child : root.Children()) {
    if (auto* p = dynamic_cast<AudioProvider*>(child.get())) return p;
    if (auto* p = FindIn(*child)) return p;
  }
  return nullptr;
}

void AudioProvider::PlayButtonClicksOn(Canvas& canvas) {
  canvas.SetClickSound([this] { PlayEffectSound("button", 1, 1, false); });
  clickCanvas_ = &canvas;
  clickCanvasLife_ = canvas.LifeToken();
}

}  // namespace tw
