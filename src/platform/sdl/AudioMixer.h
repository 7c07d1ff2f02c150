#pragma once
// The mix behind the sound channels, free of any audio device: the game thread queues requests, the audio
// thread renders them a block at a time into float stereo and limits the result. Short clips play from
// samples decoded ahead of time; long ones (music) are decoded as they play, a block at a time, and loop
// sample-exactly. Nothing stops on a step: a stop fades the voice out over kFadeSeconds while the channel is
// free at once, so a new start on it overlaps the old tail (a cross-fade), and a streamed start fades in.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/sdl/OggDecoder.h"
#include "platform/sdl/SoftLimiter.h"

namespace tw {

// One registered clip. Decoded clips are filled once by a decoding thread and then marked ready.
struct MixSource {
  OggBytes ogg;
  bool streamed = false;
  std::atomic<bool> ready{false};
  PcmClip pcm;  // read only once ready; empty (0 channels) when decoding failed
};
using MixSourcePtr = std::shared_ptr<MixSource>;

class AudioMixer {
 public:
  explicit AudioMixer(int rate);
  ~AudioMixer();

  static constexpr float kFadeSeconds = 0.05f;    // every stop, and a streamed start
  static constexpr float kVolumeSeconds = 0.02f;  // a volume change glides this long

  // Game thread. Channel 0 is the one-shot channel; pooled channels are 1..channels-1.
  void SetChannels(int channels);
  void PlayOneShot(const MixSourcePtr& source, float volume);
  void StopOneShots();
  void Play(int channel, const MixSourcePtr& source, float volume, bool loop);
  void Stop(int channel);
  void SetVolume(int channel, float volume);
  bool IsPlaying(int channel) const;

  // Audio thread: `frames` frames of interleaved stereo.
  void Render(float* stereo, size_t frames);
  // Voices still mixing, fading ones included (either thread).
  int Voices() const { return voices_.load(); }

 private:
  struct Command;
  struct Voice;
  struct Ended { int channel; uint64_t serial; int epoch; };
  void Push(Command command);
  void Apply(Command& command);
  void Release(int channel);
  void Ramp(Voice& v, float target, float seconds) const;
  bool MixVoice(Voice& v, float* out, size_t frames);  // false when the voice has finished

  const int rate_;
  // Shared between the threads, under mutex_.
  mutable std::mutex mutex_;
  std::vector<Command> queue_;
  struct ChannelState { bool playing = false; uint64_t serial = 0; };
  std::vector<ChannelState> channels_;
  uint64_t serial_ = 0;
  int epoch_ = 0;       // one-shots started before the latest one-shot stop belong to an older epoch
  int oneShots_ = 0;    // one-shots of the current epoch still sounding
  // Audio thread only.
  std::vector<Command> drained_;
  std::vector<Voice> mixing_;
  std::vector<Ended> ended_;
  std::vector<float> scratch_;
  SoftLimiter limiter_;
  std::atomic<int> voices_{0};
};

}  // namespace tw
