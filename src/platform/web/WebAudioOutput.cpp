/*
 * Forwards the game's sound calls to the page's audio script and keeps here what is needed to
 * check them: clip durations, ids by path and the channel count. LoadClip hands out ids from 1 up,
 * which the other methods take; 0 stands for a clip that was not found. Channel 0 belongs to the
 * one-shots, so Stop(0) stops those and Play refuses it, while AddChannel hands out 1, 2 and so
 * on. Open has to come first, because the later calls use Module.tilewiseAudio without testing
 * that it exists.
 */
#include "platform/web/WebAudioOutput.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/Log.h"
#include "platform/OggInfo.h"
#include "platform/Resources.h"

namespace {

// The page's side, in audio.js.
EM_JS(int, CallAudioOpen, (), { return Module.tilewiseAudio && Module.tilewiseAudio.open() ? 1 : 0; });
EM_JS(void, CallAudioLoad, (int clip, const char* file, int later), {
  Module.tilewiseAudio.load(clip, UTF8ToString(file), later != 0);
});
EM_JS(void, CallAudioOneShot, (int clip, double volume), { Module.tilewiseAudio.oneShot(clip, volume); });
EM_JS(void, CallAudioStopOneShots, (), { Module.tilewiseAudio.stopOneShots(); });
EM_JS(void, CallAudioPlay, (int channel, int clip, double volume, int loop, double pitch), {
  Module.tilewiseAudio.play(channel, clip, volume, loop != 0, pitch);
});
EM_JS(void, CallAudioStop, (int channel), { Module.tilewiseAudio.stop(channel); });
EM_JS(int, CallAudioPlaying, (int channel), { return Module.tilewiseAudio.playing(channel) ? 1 : 0; });
EM_JS(void, CallAudioVolume, (int channel, double volume), { Module.tilewiseAudio.volume(channel, volume); });

double Clamped(float volume) { return static_cast<double>(std::clamp(volume, 0.0f, 1.0f)); }

}  // namespace

namespace tw {

std::unique_ptr<AudioOutput> WebAudioOutput::Open(const Resources& resources) {
  if (!CallAudioOpen()) {
    LogWarning("audio", "the browser has no Web Audio; running silent");
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<AudioOutput>(new WebAudioOutput(resources));
}

ClipId WebAudioOutput::LoadClip(std::string_view path) {
  if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
  const auto file = resources_.FindFile(path, ".ogg");
  if (!file) {
    LogWarning("audio", "missing clip " + std::string(path));
    // The path is not remembered, so asking for it again searches and warns again.
    return 0;
  }
  const double duration = OggVorbisDuration(*file);
  durations_.push_back(duration);
  // Taken after the push: the first clip gets id 1 and its duration sits at index 0.
  const ClipId id = static_cast<ClipId>(durations_.size());
  byPath_.emplace(std::string(path), id);
  // A clip of exactly 3 seconds is decoded at once; one of 3.1 waits for its first play.
  CallAudioLoad(id, file->string().c_str(), duration > kDecodeWhenPlayedAbove ? 1 : 0);
  return id;
}

double WebAudioOutput::ClipDuration(ClipId clip) const {
  return Known(clip) ? durations_[static_cast<size_t>(clip) - 1] : 0;
}

void WebAudioOutput::PlayOneShot(ClipId clip, float volume) {
  if (Known(clip)) CallAudioOneShot(clip, Clamped(volume));
}

void WebAudioOutput::StopOneShots() { CallAudioStopOneShots(); }

int WebAudioOutput::AddChannel() { return channels_++; }

void WebAudioOutput::Play(int channel, ClipId clip, float volume, bool loop, float pitch) {
  if (channel < 1 || channel >= channels_) return;
  if (!Known(clip)) {
    // An unknown clip still ends what the channel was playing, so the old sound does not run on in
    // its place.
    CallAudioStop(channel);
    return;
  }
  CallAudioPlay(channel, clip, Clamped(volume), loop ? 1 : 0, static_cast<double>(pitch));
}

void WebAudioOutput::Stop(int channel) {
  if (channel == 0) StopOneShots();
  else if (channel >= 1 && channel < channels_) CallAudioStop(channel);
}

bool WebAudioOutput::IsPlaying(int channel) const {
  return channel >= 0 && channel < channels_ && CallAudioPlaying(channel) != 0;
}

void WebAudioOutput::SetVolume(int channel, float volume) {
  if (channel >= 0 && channel < channels_) CallAudioVolume(channel, Clamped(volume));
}

}  // namespace tw
