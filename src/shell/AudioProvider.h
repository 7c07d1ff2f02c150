#pragma once
// Plays every sound effect and music track of the game by name. The sound switch gates effects and the music
// switch gates music; callers never handle clips or channels. Channel 0 carries overlapping one-shots; looping
// or pitched sounds take the first idle pooled channel (1 and up), a new one when all are busy.
// The same name asked for again within kRepeatSeconds of game time (with no stop between) plays once: several
// controls that click in one frame would otherwise stack into one loud burst.
// Every request is also noted on the audio output (for tests and the automation dump).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "shell/AudioData.h"

namespace tw {

class Canvas;
class RecordingAudioOutput;

class AudioProvider : public SceneObject {
 public:
  // Runs the first-use step at once. services.audio, resources and random may be null (silent, no clips,
  // always the first clip).
  explicit AudioProvider(const Services& services, std::string name = "AudioProvider");
  ~AudioProvider() override;

  std::optional<AudioData> audioData;      // the catalogue, loaded on first use
  SceneObject* audioPlayer = nullptr;      // "AudioPlayer", created on first use; carries the channels
  std::vector<AudioSource> audioSources;   // [0] the one-shot channel, then the pool; never shrinks
  std::map<std::string, int> loopingSounds;  // name -> index in audioSources it was last started looping on
  bool isPlaying = false;
  bool isplayingMusic = false;

  void PlayEffectSound(const std::string& effect, float volume, float pitch, bool isLooping);
  void PlayEffectMusic(const std::string& effect, float volume, float pitch, bool isLooping);
  void StopEffect(const std::string& effect);
  void StopCurrentOneShotEffect();

  static constexpr double kRepeatSeconds = 0.03;

  // The provider of a scene (the first one below root, depth first); nullptr when there is none.
  static AudioProvider* FindIn(const SceneObject& root);
  // Makes every button of the canvas play "button" (volume 1, pitch 1) when clicked (until this provider goes).
  void PlayButtonClicksOn(Canvas& canvas);

 private:
  void FirstUse();
  void Play(const std::string& effect, float volume, float pitch, bool isLooping, bool music);
  ClipId Pick(const std::string& effect);
  int IdlePooledChannel();

  bool Repeats(const std::string& effect, bool oneShot);

  Services services_;
  // name -> game time of its latest start, one-shots and pooled starts apart; a stop forgets what it cut.
  std::map<std::string, double> lastOneShot_, lastPooled_;
  std::unique_ptr<RecordingAudioOutput> silent_;  // stands in when no output was handed in
  Canvas* clickCanvas_ = nullptr;                 // the canvas whose clicks play through this provider
  std::weak_ptr<int> clickCanvasLife_;
};

}  // namespace tw
