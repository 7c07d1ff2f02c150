#pragma once
// Sound channels in the browser, played by the browser's own audio nodes (the page's side is audio.js): each
// clip is decoded once by the browser into an audio buffer, off the page's main thread, and each sound is a
// buffer source through a gain node into a limiter. Short clips are decoded as soon as they are registered,
// long ones (music, the fireworks) when first played, and their buffers are let go a while after they last
// sounded. A stop fades out over 50 ms, a long clip fades in over 50 ms, and a volume change glides over
// 20 ms, as the desktop's mixer does. The page suspends the audio while nothing sounds and while it is hidden,
// so a silent or hidden page does no audio work. Pitch plays as the source's playback rate.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioOutput.h"

namespace tw {

class Resources;

class WebAudioOutput : public AudioOutput {
 public:
  // nullptr (with one log line) when the browser has no Web Audio, so the caller can run silent.
  static std::unique_ptr<AudioOutput> Open(const Resources& resources);

  ClipId LoadClip(std::string_view path) override;
  double ClipDuration(ClipId clip) const override;
  void PlayOneShot(ClipId clip, float volume) override;
  void StopOneShots() override;
  int ChannelCount() const override { return channels_; }
  int AddChannel() override;
  void Play(int channel, ClipId clip, float volume, bool loop, float pitch) override;
  void Stop(int channel) override;
  bool IsPlaying(int channel) const override;
  void SetVolume(int channel, float volume) override;

  static constexpr double kDecodeWhenPlayedAbove = 3.0;  // seconds: longer clips are decoded at first play

 private:
  explicit WebAudioOutput(const Resources& resources) : resources_(resources) {}
  bool Known(ClipId clip) const { return clip >= 1 && clip <= static_cast<ClipId>(durations_.size()); }

  const Resources& resources_;
  int channels_ = 1;
  std::vector<double> durations_;  // index = id - 1
  std::map<std::string, ClipId, std::less<>> byPath_;
};

}  // namespace tw
