#pragma once
// Sound channels. Channel 0 is the one-shot channel: overlapping one-shots all sound on it and one stop cuts
// them all. Channels 1 and up form a pool added on demand; each plays one clip at a time with its own volume,
// looping and pitch. Backends: the SDL audio device (MixerAudioOutput), the browser's audio nodes
// (WebAudioOutput, browser build only) and a silent recorder (RecordingAudioOutput) for headless runs and tests.
// None ever fails a request: without a device or a clip the game stays silent.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

using ClipId = int32_t;  // 0 = no clip

// One play or stop request made by name through the game's audio provider, kept for tests and the
// automation dump ("sounds"). channel is -1 when a switch silenced the request or no clip was picked.
struct SoundRequest {
  std::string name;
  int channel = -1;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool music = false;  // asked for as music (else as an effect)
  bool stop = false;   // a stop request (name empty for the one-shot stop)
  uint64_t frame = 0;
  double time = 0;
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // Registers the clip "<path>.ogg" under the resource root; the same id for the same path; 0 with one log line
  // when the file is missing. Decoding may happen later, on first play.
  virtual ClipId LoadClip(std::string_view path) = 0;
  // Seconds of audio in the clip (0 when unknown).
  virtual double ClipDuration(ClipId clip) const = 0;

  // Plays once on the one-shot channel 0; earlier one-shots keep sounding.
  virtual void PlayOneShot(ClipId clip, float volume) = 0;
  // Cuts every one-shot still sounding.
  virtual void StopOneShots() = 0;

  // Channels: 0 is the one-shot channel and always exists; AddChannel appends a pooled one and returns its index.
  virtual int ChannelCount() const = 0;
  virtual int AddChannel() = 0;
  // Plays the clip on a pooled channel (index >= 1), replacing what it played. Pitch other than 1 is
  // approximated by the backend (the mixer ignores it).
  virtual void Play(int channel, ClipId clip, float volume, bool loop, float pitch) = 0;
  virtual void Stop(int channel) = 0;
  // Channel 0: any one-shot still sounding.
  virtual bool IsPlaying(int channel) const = 0;
  virtual void SetVolume(int channel, float volume) = 0;

  // The frame loop tells the output where game time stands (the recorder stamps requests and ends clips by it).
  void SetTime(uint64_t frame, double seconds) {
    frame_ = frame;
    time_ = seconds;
    TimeChanged();
  }
  uint64_t Frame() const { return frame_; }
  double Time() const { return time_; }

  // Requests by name, noted by the audio provider; TakeRequests hands them over and forgets them. Only the
  // latest kMaxRequests are kept when nobody takes them.
  void NoteRequest(SoundRequest request);
  std::vector<SoundRequest> TakeRequests();
  static constexpr size_t kMaxRequests = 512;

 protected:
  // Called after every SetTime (a backend that follows game time catches up here).
  virtual void TimeChanged() {}

 private:
  uint64_t frame_ = 0;
  double time_ = 0;
  std::deque<SoundRequest> requests_;
};

}  // namespace tw
