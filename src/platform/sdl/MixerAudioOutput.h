#pragma once
// Sound channels over SDL2_mixer. The one-shot channel 0 is a group of mixer channels, so one-shots overlap
// and one halt of the group cuts them all; each pooled channel is one mixer channel of its own.
// Clips are decoded on their first play. Pitch is ignored (every caller plays at pitch 1).
#include <memory>
#include <string>
#include <string_view>
#include <map>
#include <vector>

#include "platform/AudioOutput.h"

namespace tw {

class Resources;

class MixerAudioOutput : public AudioOutput {
 public:
  // Opens the audio device; nullptr (with one log line) when there is none, so the caller can run silent.
  static std::unique_ptr<MixerAudioOutput> Open(const Resources& resources);
  ~MixerAudioOutput() override;

  ClipId LoadClip(std::string_view path) override;
  double ClipDuration(ClipId clip) const override;
  void PlayOneShot(ClipId clip, float volume) override;
  void StopOneShots() override;
  int ChannelCount() const override { return 1 + pooled_; }
  int AddChannel() override;
  void Play(int channel, ClipId clip, float volume, bool loop, float pitch) override;
  void Stop(int channel) override;
  bool IsPlaying(int channel) const override;
  void SetVolume(int channel, float volume) override;

 private:
  explicit MixerAudioOutput(const Resources& resources);
  struct Clip;
  void* Chunk(ClipId clip);  // Mix_Chunk*, decoded on demand; null when it cannot be
  int MixerChannel(int channel) const { return kOneShotVoices + channel - 1; }
  bool ValidPooled(int channel) const { return channel >= 1 && channel <= pooled_; }

  static constexpr int kOneShotVoices = 12;
  static constexpr int kOneShotGroup = 1;
  const Resources& resources_;
  std::vector<std::unique_ptr<Clip>> clips_;  // index = id - 1
  std::map<std::string, ClipId, std::less<>> byPath_;
  int pooled_ = 0;
};

}  // namespace tw
