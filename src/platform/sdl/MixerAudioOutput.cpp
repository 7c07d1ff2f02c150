#include "platform/sdl/MixerAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "platform/Log.h"
#include "platform/OggInfo.h"
#include "platform/Resources.h"
#include "platform/sdl/SystemLibraries.h"

namespace tw {

struct MixerAudioOutput::Clip {
  std::string file;
  double duration = 0;
  Mix_Chunk* chunk = nullptr;
  bool failed = false;
};

namespace {
int MixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }
}  // namespace

std::unique_ptr<MixerAudioOutput> MixerAudioOutput::Open(const Resources& resources) {
  QuietSoundLibrary();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogLine("audio", std::string("no audio device, running silent: ") + SDL_GetError());
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    LogLine("audio", std::string("no audio device, running silent: ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::unique_ptr<MixerAudioOutput>(new MixerAudioOutput(resources));
}

MixerAudioOutput::MixerAudioOutput(const Resources& resources) : resources_(resources) {
  Mix_AllocateChannels(kOneShotVoices);
  Mix_GroupChannels(0, kOneShotVoices - 1, kOneShotGroup);
}

MixerAudioOutput::~MixerAudioOutput() {
  Mix_HaltChannel(-1);
  for (auto& c : clips_)
    if (c->chunk) Mix_FreeChunk(c->chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

ClipId MixerAudioOutput::LoadClip(std::string_view path) {
  if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
  const auto file = resources_.FindFile(path, ".ogg");
  if (!file) {
    LogLine("audio", "missing clip " + std::string(path));
    return 0;
  }
  auto clip = std::make_unique<Clip>();
  clip->file = file->string();
  clip->duration = OggVorbisDuration(*file);
  clips_.push_back(std::move(clip));
  const ClipId id = static_cast<ClipId>(clips_.size());
  byPath_.emplace(std::string(path), id);
  return id;
}

double MixerAudioOutput::ClipDuration(ClipId clip) const {
  return clip >= 1 && clip <= static_cast<ClipId>(clips_.size()) ? clips_[clip - 1]->duration : 0;
}

void* MixerAudioOutput::Chunk(ClipId id) {
  if (id < 1 || id > static_cast<ClipId>(clips_.size())) return nullptr;
  Clip& c = *clips_[id - 1];
  if (!c.chunk && !c.failed) {
    c.chunk = Mix_LoadWAV(c.file.c_str());
    if (!c.chunk) {
      c.failed = true;
      LogLine("audio", "cannot decode " + c.file + ": " + Mix_GetError());
    }
  }
  return c.chunk;
}

void MixerAudioOutput::PlayOneShot(ClipId clip, float volume) {
  auto* chunk = static_cast<Mix_Chunk*>(Chunk(clip));
  if (!chunk) return;
  int voice = Mix_GroupAvailable(kOneShotGroup);
  if (voice < 0) {
    // Every voice busy: the oldest one-shot gives way.
    voice = Mix_GroupOldest(kOneShotGroup);
    if (voice < 0) return;
    Mix_HaltChannel(voice);
  }
  Mix_Volume(voice, MixVolume(volume));
  Mix_PlayChannel(voice, chunk, 0);
}

void MixerAudioOutput::StopOneShots() { Mix_HaltGroup(kOneShotGroup); }

int MixerAudioOutput::AddChannel() {
  ++pooled_;
  Mix_AllocateChannels(kOneShotVoices + pooled_);
  return pooled_;
}

void MixerAudioOutput::Play(int channel, ClipId clip, float volume, bool loop, float /*pitch*/) {
  if (!ValidPooled(channel)) return;
  const int ch = MixerChannel(channel);
  Mix_HaltChannel(ch);
  auto* chunk = static_cast<Mix_Chunk*>(Chunk(clip));
  if (!chunk) return;
  Mix_Volume(ch, MixVolume(volume));
  Mix_PlayChannel(ch, chunk, loop ? -1 : 0);
}

void MixerAudioOutput::Stop(int channel) {
  if (channel == 0) StopOneShots();
  else if (ValidPooled(channel)) Mix_HaltChannel(MixerChannel(channel));
}

bool MixerAudioOutput::IsPlaying(int channel) const {
  if (channel == 0) {
    for (int v = 0; v < kOneShotVoices; ++v)
      if (Mix_Playing(v)) return true;
    return false;
  }
  return ValidPooled(channel) && Mix_Playing(MixerChannel(channel)) != 0;
}

void MixerAudioOutput::SetVolume(int channel, float volume) {
  if (channel == 0) {
    for (int v = 0; v < kOneShotVoices; ++v) Mix_Volume(v, MixVolume(volume));
  } else if (ValidPooled(channel)) {
    Mix_Volume(MixerChannel(channel), MixVolume(volume));
  }
}

}  // namespace tw
