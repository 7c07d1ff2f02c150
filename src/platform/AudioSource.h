#pragma once
// One sound channel as the game sees it: a channel of the audio output with the settings of its next play.
#include "platform/AudioOutput.h"

namespace tw {

class AudioSource {
 public:
  AudioSource(AudioOutput& output, int channel) : output_(&output), channel_(channel) {}

  float volume = 1;
  bool loop = false;
  float pitch = 1;
  ClipId clip = 0;

  int Channel() const { return channel_; }
  // Plays `clip` with the settings above, replacing what this channel played (pooled channels).
  void Play() { output_->Play(channel_, clip, volume, loop, pitch); }
  // Adds a one-shot on top of whatever sounds (channel 0).
  void PlayOneShot(ClipId c, float v) { output_->PlayOneShot(c, v); }
  void Stop() {
    if (channel_ == 0) output_->StopOneShots();
    else output_->Stop(channel_);
  }
  bool IsPlaying() const { return output_->IsPlaying(channel_); }

 private:
  AudioOutput* output_;
  int channel_;
};

}  // namespace tw
