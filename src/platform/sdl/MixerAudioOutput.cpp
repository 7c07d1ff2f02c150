/*
 * Connects three threads: the game thread registers clips and requests sounds, a decoding thread
 * fills the samples of short clips, and the device's thread pulls blocks from the mixer through
 * Callback and Render. A clip's ready flag hands its samples from the decoder to the other two. In
 * paced mode allowed_ and rendered_ tie the game and device threads together: TimeChanged raises
 * the limit and waits until Render has no room for another block.
 */
#include "platform/sdl/MixerAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>

#include "platform/Log.h"
#include "platform/OggInfo.h"
#include "platform/Resources.h"
#include "platform/sdl/SystemLibraries.h"

namespace tw {
namespace {

// A browser build without threads decodes each short clip where it is registered instead.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kDecodingThread = false;
#else
constexpr bool kDecodingThread = true;
#endif

OggBytes ReadFile(const std::string& file) {
  // Opened at its end, so the first position read is the size.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return nullptr;
  const std::streamoff size = in.tellg();
  if (size < 0) return nullptr;
  auto bytes = std::make_shared<std::vector<unsigned char>>(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes->data()), size)) return nullptr;
  return bytes;
}

// How long the game thread waits for the paced device before it gives up on one frame.
constexpr auto kPaceTimeout = std::chrono::seconds(10);

}  // namespace

std::unique_ptr<MixerAudioOutput> MixerAudioOutput::Open(const Resources& resources, bool paced) {
  QuietSoundLibrary();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogWarning("audio", std::string("no audio device, running silent: ") + SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<MixerAudioOutput> out(new MixerAudioOutput(resources, paced));
  if (!out->OpenDevice()) {
    LogWarning("audio", std::string("no audio device, running silent: ") + SDL_GetError());
    return nullptr;  // the destructor leaves the audio subsystem
  }
  return out;
}

MixerAudioOutput::MixerAudioOutput(const Resources& resources, bool paced)
    : resources_(resources), paced_(paced) {
  if (kDecodingThread) decoder_ = std::thread([this] { DecodeLoop(); });
}

bool MixerAudioOutput::OpenDevice() {
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;  // the mix and the limiter work in float; SDL converts for the hardware
  want.channels = 2;
  want.samples = 512;
  want.callback = &MixerAudioOutput::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No format changes are allowed, so the callback gets exactly the stereo float at kRate that
  // Render writes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) return false;
  // A device opens paused; no callback runs before this.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

// The order matters: closing_ first wakes a callback waiting in Render, since closing the device
// waits for that callback to return. The decoder finishes the clip in hand, leaves the rest of its
// queue, and is joined before the members it uses go away.
MixerAudioOutput::~MixerAudioOutput() {
  {
    std::lock_guard lock(paceMutex_);
    closing_ = true;
  }
  paceWake_.notify_all();
  if (device_) SDL_CloseAudioDevice(device_);
  {
    std::lock_guard lock(decodeMutex_);
    stopDecoding_ = true;
  }
  decodeWake_.notify_all();
  if (decoder_.joinable()) decoder_.join();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioOutput::Callback(void* self, unsigned char* stream, int bytes) {
  auto* out = static_cast<MixerAudioOutput*>(self);
  out->Render(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / (2 * sizeof(float)));
}

void MixerAudioOutput::Render(float* stereo, size_t frames) {
  if (paced_) {
    std::unique_lock lock(paceMutex_);
    // Announced before waiting, so that TimeChanged can tell whether another block would fit.
    lastBlock_ = frames;
    paceWake_.notify_all();
    paceWake_.wait(lock, [&] { return closing_ || rendered_ + frames <= allowed_; });
    if (closing_) {
      std::fill(stereo, stereo + frames * 2, 0.0f);
      return;
    }
  }
  mixer_.Render(stereo, frames);
  std::lock_guard lock(paceMutex_);
  rendered_ += frames;
  paceWake_.notify_all();
}

void MixerAudioOutput::TimeChanged() {
  if (!paced_) return;
  std::unique_lock lock(paceMutex_);
  // At 1/60 s the limit is 735 frames. With blocks of 512 the device renders one, then waits
  // because 1024 is above 735; the same sum ends the wait below. lastBlock_ is 0 until the first
  // callback, so that is waited for too.
  allowed_ = static_cast<uint64_t>(std::llround(Time() * kRate));
  paceWake_.notify_all();
  // The device has caught up once its next block would pass game time.
  const bool caughtUp = paceWake_.wait_for(
      lock, kPaceTimeout, [&] { return closing_ || (lastBlock_ > 0 && rendered_ + lastBlock_ > allowed_); });
  if (!caughtUp) LogWarning("audio", "the paced audio device fell behind game time");
}

uint64_t MixerAudioOutput::RenderedFrames() const {
  std::lock_guard lock(paceMutex_);
  return rendered_;
}

void MixerAudioOutput::DecodeLoop() {
  for (;;) {
    MixSourcePtr next;
    {
      std::unique_lock lock(decodeMutex_);
      decodeWake_.wait(lock, [&] { return stopDecoding_ || !toDecode_.empty(); });
      if (stopDecoding_) return;
      next = std::move(toDecode_.front());
      toDecode_.pop_front();
    }
    next->pcm = DecodeOgg(next->ogg, kRate);
    // Set even when decoding failed: the empty clip then ends its voices, which would otherwise
    // wait for it.
    next->ready.store(true, std::memory_order_release);
    std::lock_guard lock(decodeMutex_);
    // Lowered after ready is set, so a wait for 0 proves that the queued clips are ready.
    --decoding_;
    decodedWake_.notify_all();
  }
}

void MixerAudioOutput::WaitUntilDecoded() {
  std::unique_lock lock(decodeMutex_);
  decodedWake_.wait(lock, [&] { return decoding_ == 0; });
}

// A path registered before gives the same id again. A missing file gives 0 and is not remembered,
// so asking again searches again; an unreadable one gets an id without a source and stays silent.
ClipId MixerAudioOutput::LoadClip(std::string_view path) {
  if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
  const auto file = resources_.FindFile(path, ".ogg");
  if (!file) {
    LogWarning("audio", "missing clip " + std::string(path));
    return 0;
  }
  Clip clip;
  clip.file = file->string();
  clip.duration = OggVorbisDuration(*file);
  if (OggBytes bytes = ReadFile(clip.file)) {
    clip.source = std::make_shared<MixSource>();
    clip.source->ogg = std::move(bytes);
    // A clip of exactly 3 seconds is still decoded whole. A streamed one never becomes ready, and
    // MixVoice does not ask for it.
    clip.source->streamed = clip.duration > kStreamAbove;
    if (!clip.source->streamed && !kDecodingThread) {
      clip.source->pcm = DecodeOgg(clip.source->ogg, kRate);
      clip.source->ready.store(true, std::memory_order_release);
    } else if (!clip.source->streamed) {
      std::lock_guard lock(decodeMutex_);
      toDecode_.push_back(clip.source);
      ++decoding_;
      decodeWake_.notify_one();
    }
  } else {
    LogWarning("audio", "cannot read " + clip.file);
  }
  clips_.push_back(std::move(clip));
  const ClipId id = static_cast<ClipId>(clips_.size());
  byPath_.emplace(std::string(path), id);
  return id;
}

// The pointer refers into clips_ and is good only until the next LoadClip, which may move the
// clips.
const MixSourcePtr* MixerAudioOutput::Source(ClipId clip) {
  if (clip < 1 || clip > static_cast<ClipId>(clips_.size())) return nullptr;
  const MixSourcePtr& s = clips_[static_cast<size_t>(clip) - 1].source;
  if (!s) return nullptr;
  // In step with game time, a clip sounds when asked for even if its decoding is still running: the game
  // thread waits for it, so the recording does not depend on how fast the machine decodes.
  if (paced_ && !s->streamed && !s->ready.load(std::memory_order_acquire)) WaitUntilDecoded();
  return &s;
}

double MixerAudioOutput::ClipDuration(ClipId clip) const {
  return clip >= 1 && clip <= static_cast<ClipId>(clips_.size()) ? clips_[static_cast<size_t>(clip) - 1].duration
                                                                  : 0;
}

size_t MixerAudioOutput::DecodedBytes() const {
  size_t total = 0;
  // Samples are counted only once ready, as the decoder may still be writing the others.
  for (const Clip& c : clips_)
    if (c.source && c.source->ready.load(std::memory_order_acquire)) total += c.source->pcm.Bytes();
  return total;
}

void MixerAudioOutput::PlayOneShot(ClipId clip, float volume) {
  if (const MixSourcePtr* s = Source(clip)) mixer_.PlayOneShot(*s, std::clamp(volume, 0.0f, 1.0f));
}

void MixerAudioOutput::StopOneShots() { mixer_.StopOneShots(); }

int MixerAudioOutput::AddChannel() {
  ++channels_;
  mixer_.SetChannels(channels_);
  // Channel 0 is counted from the start, so the first call returns 1.
  return channels_ - 1;
}

void MixerAudioOutput::Play(int channel, ClipId clip, float volume, bool loop, float /*pitch*/) {
  const MixSourcePtr* s = Source(clip);
  // A clip without a source still goes to the mixer as null, which fades out what the channel was
  // playing.
  mixer_.Play(channel, s ? *s : nullptr, std::clamp(volume, 0.0f, 1.0f), loop);
}

void MixerAudioOutput::Stop(int channel) {
  // The mixer's Stop ignores channel 0, so one-shots are stopped by their own request.
  if (channel == 0) StopOneShots();
  else mixer_.Stop(channel);
}

bool MixerAudioOutput::IsPlaying(int channel) const { return mixer_.IsPlaying(channel); }

void MixerAudioOutput::SetVolume(int channel, float volume) { mixer_.SetVolume(channel, std::clamp(volume, 0.0f, 1.0f)); }

}  // namespace tw
