/*
 * Turns play, stop and volume requests into a mix of voices. Requests are queued under mutex_,
 * while the channel state that IsPlaying reads changes at once, before a sample is rendered.
 * Render takes the queue, applies it in order to the voices, which it alone touches, sums them and
 * limits the sum. Voices that ran out are reported back under the lock; serials and epochs keep
 * such a report from ending a newer sound on the same channel.
 */
#include "platform/sdl/AudioMixer.h"

#include <algorithm>
#include <cstring>

namespace tw {

struct AudioMixer::Command {
  enum class Kind { OneShot, StopOneShots, Play, Stop, Volume };
  explicit Command(Kind k, int ch = 0) : kind(k), channel(ch) {}
  Kind kind;
  int channel = 0;
  MixSourcePtr source;
  std::unique_ptr<OggStream> stream;
  float volume = 1;
  bool loop = false;
  uint64_t serial = 0;
  int epoch = 0;
};

// A voice reads either its own stream or the decoded samples of source; position counts frames in
// the decoded samples only, as a stream keeps its own place.
struct AudioMixer::Voice {
  int channel = 0;  // 0 one-shot, >= 1 pooled, -1 released (fading out, owned by no channel)
  uint64_t serial = 0;
  int epoch = 0;
  MixSourcePtr source;
  std::unique_ptr<OggStream> stream;
  size_t position = 0;
  bool loop = false;
  float gain = 1;
  float target = 1;
  float step = 0;  // per frame, towards target
};

namespace {
constexpr size_t kBlock = 1024;  // frames read from a stream at a time
}

AudioMixer::AudioMixer(int rate) : rate_(rate), scratch_(kBlock * 2), limiter_(rate) {
  // Slot 0 exists only so that channel numbers index channels_ directly; one-shots are counted in
  // oneShots_ instead.
  channels_.resize(1);
  mixing_.reserve(64);
  drained_.reserve(64);
  ended_.reserve(64);
}

// Defined here because the vectors can only destroy Command and Voice where both types are
// complete.
AudioMixer::~AudioMixer() = default;

void AudioMixer::SetChannels(int channels) {
  std::lock_guard lock(mutex_);
  if (channels > static_cast<int>(channels_.size())) channels_.resize(static_cast<size_t>(channels));
}

void AudioMixer::Push(Command command) {
  // Called with mutex_ held.
  queue_.push_back(std::move(command));
}

void AudioMixer::PlayOneShot(const MixSourcePtr& source, float volume) {
  if (!source) return;
  std::unique_ptr<OggStream> stream;
  if (source->streamed && !(stream = OggStream::Open(source->ogg, rate_))) return;
  std::lock_guard lock(mutex_);
  // Counted before the audio thread sees it, so IsPlaying(0) is true at once; a stream that failed
  // to open has returned above and is not counted.
  ++oneShots_;
  Command c(Command::Kind::OneShot);
  c.source = source;
  c.stream = std::move(stream);
  c.volume = volume;
  c.epoch = epoch_;
  Push(std::move(c));
}

void AudioMixer::StopOneShots() {
  std::lock_guard lock(mutex_);
  // A one-shot of epoch 0 may run out just as this makes the epoch 1 and a new one-shot raises the
  // count to 1. Its late report carries epoch 0, so Render leaves the count alone.
  ++epoch_;
  oneShots_ = 0;
  Push(Command(Command::Kind::StopOneShots));
}

void AudioMixer::Play(int channel, const MixSourcePtr& source, float volume, bool loop) {
  // The stream's headers are read here, on the game thread; its audio is decoded on the audio thread.
  std::unique_ptr<OggStream> stream;
  if (source && source->streamed) stream = OggStream::Open(source->ogg, rate_);
  std::lock_guard lock(mutex_);
  if (channel < 1 || channel >= static_cast<int>(channels_.size())) return;
  ChannelState& state = channels_[static_cast<size_t>(channel)];
  const bool playable = source && (!source->streamed || stream);
  state.playing = playable;
  state.serial = ++serial_;
  // Without a playable source the request becomes a stop, so the channel's previous sound still
  // fades out.
  Command c(playable ? Command::Kind::Play : Command::Kind::Stop, channel);
  c.source = source;
  c.stream = std::move(stream);
  c.volume = volume;
  c.loop = loop;
  c.serial = state.serial;
  Push(std::move(c));
}

void AudioMixer::Stop(int channel) {
  std::lock_guard lock(mutex_);
  if (channel < 1 || channel >= static_cast<int>(channels_.size())) return;
  channels_[static_cast<size_t>(channel)].playing = false;
  Push(Command(Command::Kind::Stop, channel));
}

void AudioMixer::SetVolume(int channel, float volume) {
  std::lock_guard lock(mutex_);
  Command c(Command::Kind::Volume, channel);
  c.volume = volume;
  Push(std::move(c));
}

bool AudioMixer::IsPlaying(int channel) const {
  std::lock_guard lock(mutex_);
  if (channel == 0) return oneShots_ > 0;
  return channel >= 1 && channel < static_cast<int>(channels_.size()) &&
         channels_[static_cast<size_t>(channel)].playing;
}

// Spreads the change evenly over the frames: from gain 1 to 0.5 in 0.02 s at 44100 Hz is 882 steps
// of about -0.00057. At least one frame is assumed, so the division is never by zero.
void AudioMixer::Ramp(Voice& v, float target, float seconds) const {
  v.target = target;
  const float frames = std::max(1.0f, seconds * static_cast<float>(rate_));
  v.step = (target - v.gain) / frames;
}

void AudioMixer::Release(int channel) {
  for (Voice& v : mixing_) {
    if (v.channel != channel) continue;
    // With channel -1 the voice no longer matches later requests for its old channel, and Render
    // does not report its end.
    v.channel = -1;
    Ramp(v, 0, kFadeSeconds);
  }
}

void AudioMixer::Apply(Command& c) {
  switch (c.kind) {
    case Command::Kind::OneShot: {
      Voice v;
      v.channel = 0;
      v.epoch = c.epoch;
      v.source = std::move(c.source);
      v.stream = std::move(c.stream);
      v.gain = v.target = c.volume;
      mixing_.push_back(std::move(v));
      break;
    }
    case Command::Kind::StopOneShots: Release(0); break;
    case Command::Kind::Play: {
      // Must come before the new voice joins mixing_, or that voice would be released too.
      Release(c.channel);
      Voice v;
      v.channel = c.channel;
      v.serial = c.serial;
      v.source = std::move(c.source);
      v.stream = std::move(c.stream);
      v.loop = c.loop;
      if (v.stream) {
        v.gain = 0;
        Ramp(v, c.volume, kFadeSeconds);
      } else {
        v.gain = v.target = c.volume;
      }
      mixing_.push_back(std::move(v));
      break;
    }
    case Command::Kind::Stop: Release(c.channel); break;
    case Command::Kind::Volume:
      for (Voice& v : mixing_)
        if (v.channel == c.channel) Ramp(v, c.volume, kVolumeSeconds);
      break;
  }
}

bool AudioMixer::MixVoice(Voice& v, float* out, size_t frames) {
  size_t done = 0;
  while (done < frames) {
    const float* src = nullptr;
    int channels = 0;
    size_t got = 0;
    const size_t want = std::min(frames - done, kBlock);
    if (v.stream) {
      got = v.stream->Read(scratch_.data(), want, v.loop);
      src = scratch_.data();
      channels = v.stream->Channels();
    } else {
      // Still decoding: a start waits silently, a released voice has nothing left to fade.
      if (!v.source->ready.load(std::memory_order_acquire)) return v.channel >= 0;
      const PcmClip& pcm = v.source->pcm;
      if (pcm.channels == 0 || pcm.frames == 0) return false;
      if (v.position >= pcm.frames) {
        if (!v.loop) return false;
        v.position = 0;
      }
      // A looping clip of 1000 frames at position 900, asked for 512, gives 100 here, then wraps
      // and gives 412 on the next pass.
      got = std::min(want, pcm.frames - v.position);
      src = pcm.samples.data() + v.position * static_cast<size_t>(pcm.channels);
      channels = pcm.channels;
      v.position += got;
    }
    if (got == 0) return false;
    for (size_t i = 0; i < got; ++i) {
      if (v.step != 0) {
        v.gain += v.step;
        if ((v.step > 0 && v.gain >= v.target) || (v.step < 0 && v.gain <= v.target)) {
          v.gain = v.target;
          v.step = 0;
        }
      }
      const float l = src[i * static_cast<size_t>(channels)];
      const float r = channels == 2 ? src[i * 2 + 1] : l;
      out[2 * (done + i)] += l * v.gain;
      out[2 * (done + i) + 1] += r * v.gain;
    }
    done += got;
    // Tested for released voices only: a channel turned down to 0 plays on silently and keeps its
    // place.
    if (v.channel < 0 && v.gain <= 0) return false;  // faded out
  }
  return true;
}

void AudioMixer::Render(float* stereo, size_t frames) {
  {
    std::lock_guard lock(mutex_);
    drained_.swap(queue_);
  }
  for (Command& c : drained_) Apply(c);
  drained_.clear();

  std::memset(stereo, 0, frames * 2 * sizeof(float));
  ended_.clear();
  for (size_t i = 0; i < mixing_.size();) {
    Voice& v = mixing_[i];
    if (MixVoice(v, stereo, frames)) {
      ++i;
      continue;
    }
    // Noted before the erase, which leaves v referring to another voice or to none.
    if (v.channel >= 0) ended_.push_back({v.channel, v.serial, v.epoch});
    mixing_.erase(mixing_.begin() + static_cast<long>(i));
  }
  voices_.store(static_cast<int>(mixing_.size()));
  if (!ended_.empty()) {
    std::lock_guard lock(mutex_);
    for (const Ended& e : ended_) {
      if (e.channel == 0) {
        if (e.epoch == epoch_ && oneShots_ > 0) --oneShots_;
      } else if (e.channel < static_cast<int>(channels_.size())) {
        ChannelState& s = channels_[static_cast<size_t>(e.channel)];
        // If sound 7 ran out while Play was already setting serial 8, the numbers differ and the
        // channel goes on playing.
        if (s.serial == e.serial) s.playing = false;
      }
    }
  }
  limiter_.Process(stereo, frames);
}

}  // namespace tw
