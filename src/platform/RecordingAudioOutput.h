#pragma once
// The silent audio backend: records every channel request with its frame and game time. Used headless, in
// tests, and whenever no audio device can be opened. A clip "plays" for its length in game time (read from
// the file), a looping one until it is stopped.
#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/AudioOutput.h"

namespace tw {

class Resources;

class RecordingAudioOutput : public AudioOutput {
 public:
  struct Event {
    enum class Kind { OneShot, StopOneShots, Play, Stop, SetVolume } kind;
    int channel = 0;
    ClipId clip = 0;
    float volume = 1;
    bool loop = false;
    float pitch = 1;
    uint64_t frame = 0;
    double time = 0;
  };

  // resources may be null: clips are then registered by path with an unknown (0 s) length.
  explicit RecordingAudioOutput(const Resources* resources);

  ClipId LoadClip(std::string_view path) override;
  double ClipDuration(ClipId clip) const override;
  void PlayOneShot(ClipId clip, float volume) override;
  void StopOneShots() override;
  int ChannelCount() const override { return static_cast<int>(channels_.size()); }
  int AddChannel() override;
  void Play(int channel, ClipId clip, float volume, bool loop, float pitch) override;
  void Stop(int channel) override;
  bool IsPlaying(int channel) const override;
  void SetVolume(int channel, float volume) override;

  // Tests: give a registered clip a length (e.g. when it has no file).
  void SetClipDuration(ClipId clip, double seconds);
  const std::string& ClipPath(ClipId clip) const;
  // One-shots still sounding now.
  int SoundingOneShots() const;
  ClipId ChannelClip(int channel) const;

  // The latest kMaxEvents requests, oldest first: a long session keeps a bounded record.
  const std::deque<Event>& Events() const { return events_; }
  void ClearEvents() { events_.clear(); }
  static constexpr size_t kMaxEvents = 4096;
  // One-shots remembered as sounding at once; beyond that the oldest is taken as ended.
  static constexpr size_t kMaxSoundingOneShots = 256;

 private:
  struct Clip { std::string path; double duration = 0; };
  struct Channel { ClipId clip = 0; double start = 0; bool loop = false; bool playing = false; float volume = 1; };
  bool ValidChannel(int channel) const { return channel >= 0 && channel < ChannelCount(); }
  void Record(Event e);

  const Resources* resources_;
  std::vector<Clip> clips_;             // index = id - 1
  std::map<std::string, ClipId, std::less<>> byPath_;
  std::vector<Channel> channels_;       // [0] unused: one-shots live in oneShots_
  std::deque<std::pair<double, double>> oneShots_;  // start, end in game time; only those still sounding
  std::deque<Event> events_;
};

}  // namespace tw
