#pragma once
// Sound channels over the SDL audio device, mixed by AudioMixer in float stereo and limited below full
// scale. Clips are registered from their Ogg files: short ones are decoded on a background thread as soon as
// they are registered, long ones (music, the fireworks) stream from their compressed bytes while they play,
// so the game thread never decodes audio and little decoded audio stays in memory. Pitch is ignored (every
// caller plays at pitch 1).
//
// Paced mode (headless runs that record the device's output, e.g. through SDL's disk driver): the device
// renders exactly as far as game time has come, no further, so the recording is the same on every run.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/AudioOutput.h"
#include "platform/sdl/AudioMixer.h"

namespace tw {

class Resources;

class MixerAudioOutput : public AudioOutput {
 public:
  // Opens the audio device; nullptr (with one log line) when there is none, so the caller can run silent.
  static std::unique_ptr<MixerAudioOutput> Open(const Resources& resources, bool paced = false);
  ~MixerAudioOutput() override;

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

  // Bytes of decoded audio held (the decoded short clips; streams hold none beyond one block).
  size_t DecodedBytes() const;
  // Returns once every clip registered so far is decoded (measurements and tests).
  void WaitUntilDecoded();
  // Frames the device has rendered so far.
  uint64_t RenderedFrames() const;

  static constexpr int kRate = 44100;
  static constexpr double kStreamAbove = 3.0;  // seconds: longer clips stream instead of being decoded whole

 protected:
  void TimeChanged() override;

 private:
  MixerAudioOutput(const Resources& resources, bool paced);
  bool OpenDevice();
  static void Callback(void* self, unsigned char* stream, int bytes);
  void Render(float* stereo, size_t frames);
  void DecodeLoop();
  const MixSourcePtr* Source(ClipId clip);

  struct Clip {
    std::string file;
    double duration = 0;
    MixSourcePtr source;  // null when the file could not be read
  };
  const Resources& resources_;
  AudioMixer mixer_{kRate};
  uint32_t device_ = 0;
  int channels_ = 1;
  std::vector<Clip> clips_;  // index = id - 1
  std::map<std::string, ClipId, std::less<>> byPath_;

  // The decoding thread and its queue.
  std::mutex decodeMutex_;
  std::condition_variable decodeWake_;
  std::condition_variable decodedWake_;
  int decoding_ = 0;  // queued or being decoded
  std::deque<MixSourcePtr> toDecode_;
  bool stopDecoding_ = false;
  std::thread decoder_;

  // Pacing between the game thread and the device's thread.
  mutable std::mutex paceMutex_;
  std::condition_variable paceWake_;
  const bool paced_;
  bool closing_ = false;
  uint64_t rendered_ = 0;
  uint64_t allowed_ = 0;
  size_t lastBlock_ = 0;
};

}  // namespace tw
