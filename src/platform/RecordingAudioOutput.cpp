/*
 * Logs audio requests and works out from the clock what would be sounding, without producing
 * sound. LoadClip turns a path into an id; the playing calls first hand their request to Record,
 * then update the channel or one-shot state. Nothing ticks that state: IsPlaying and
 * SoundingOneShots compare stored times with Time() when asked. Channel 0 stands for the
 * one-shots, so AddChannel hands out numbers from 1.
 */
#include "platform/RecordingAudioOutput.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/OggInfo.h"
#include "platform/Resources.h"

namespace tw {

RecordingAudioOutput::RecordingAudioOutput(const Resources* resources) : resources_(resources) {
  channels_.resize(1);
}

ClipId RecordingAudioOutput::LoadClip(std::string_view path) {
  if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
  Clip clip{std::string(path), 0};
  if (resources_) {
    const auto file = resources_->FindFile(path, ".ogg");
    if (!file) {
      LogWarning("audio", "missing clip " + std::string(path));
      // A miss is not entered in byPath_, so the next LoadClip of this path looks for the file
      // again and warns again.
      return 0;
    }
    clip.duration = OggVorbisDuration(*file);
  }
  clips_.push_back(std::move(clip));
  // Taken after the push, so the first clip gets id 1 and sits in clips_[0]; 0 stays free to mean
  // no clip.
  const ClipId id = static_cast<ClipId>(clips_.size());
  byPath_.emplace(std::string(path), id);
  return id;
}

double RecordingAudioOutput::ClipDuration(ClipId clip) const {
  return clip >= 1 && clip <= static_cast<ClipId>(clips_.size()) ? clips_[clip - 1].duration : 0;
}

void RecordingAudioOutput::SetClipDuration(ClipId clip, double seconds) {
  if (clip >= 1 && clip <= static_cast<ClipId>(clips_.size())) clips_[clip - 1].duration = seconds;
}

const std::string& RecordingAudioOutput::ClipPath(ClipId clip) const {
  static const std::string none;
  return clip >= 1 && clip <= static_cast<ClipId>(clips_.size()) ? clips_[clip - 1].path : none;
}

void RecordingAudioOutput::Record(Event e) {
  e.frame = Frame();
  e.time = Time();
  events_.push_back(e);
  while (events_.size() > kMaxEvents) events_.pop_front();
}

void RecordingAudioOutput::PlayOneShot(ClipId clip, float volume) {
  Record({Event::Kind::OneShot, 0, clip, volume, false, 1});
  if (clip == 0) return;
  // Ended one-shots are forgotten, so the list holds only what may still sound.
  const double now = Time();
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [&](const auto& s) { return s.second <= now; }),
                  oneShots_.end());
  // The end is fixed here, so a later SetClipDuration leaves this one-shot alone, while a
  // channel's end is worked out anew on each query.
  oneShots_.emplace_back(now, now + ClipDuration(clip));
  while (oneShots_.size() > kMaxSoundingOneShots) oneShots_.pop_front();
}

void RecordingAudioOutput::StopOneShots() {
  Record({Event::Kind::StopOneShots, 0, 0, 1, false, 1});
  oneShots_.clear();
}

int RecordingAudioOutput::SoundingOneShots() const {
  return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                        [&](const auto& s) { return Time() < s.second; }));
}

int RecordingAudioOutput::AddChannel() {
  channels_.emplace_back();
  return ChannelCount() - 1;
}

void RecordingAudioOutput::Play(int channel, ClipId clip, float volume, bool loop, float pitch) {
  Record({Event::Kind::Play, channel, clip, volume, loop, pitch});
  // The request is already on record; a bad channel number only skips the state change.
  if (channel < 1 || !ValidChannel(channel)) return;
  channels_[channel] = {clip, Time(), loop, clip != 0, volume};
}

void RecordingAudioOutput::Stop(int channel) {
  Record({Event::Kind::Stop, channel, 0, 1, false, 1});
  if (channel == 0) {
    oneShots_.clear();
  } else if (ValidChannel(channel)) {
    channels_[channel].playing = false;
  }
}

bool RecordingAudioOutput::IsPlaying(int channel) const {
  if (channel == 0) return SoundingOneShots() > 0;
  if (!ValidChannel(channel)) return false;
  const Channel& c = channels_[channel];
  if (!c.playing) return false;
  // A 2 s clip started at time 10 plays until just before 12; one of length 0 counts as ended at
  // once unless it loops.
  return c.loop || Time() < c.start + ClipDuration(c.clip);
}

ClipId RecordingAudioOutput::ChannelClip(int channel) const {
  return ValidChannel(channel) ? channels_[channel].clip : 0;
}

void RecordingAudioOutput::SetVolume(int channel, float volume) {
  Record({Event::Kind::SetVolume, channel, 0, volume, false, 1});
  if (ValidChannel(channel)) channels_[channel].volume = volume;
}

}  // namespace tw
