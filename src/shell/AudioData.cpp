/*
 * Reads the JSON catalogue into lists of clip ids by sound name; a malformed file costs the whole
 * catalogue, a bad entry or clip only itself.
 */
#include "shell/AudioData.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace tw {

AudioData AudioData::Load(const Resources& resources, AudioOutput& output) {
  AudioData data;
  const auto text = resources.LoadText("AudioData");
  if (!text) {
    LogError("audio", "AudioData: catalogue missing, no sounds");
    return data;
  }
  // With exceptions switched off, a syntax error comes back as a discarded value, which is tested
  // before any member is read.
  const auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json.contains("clips") || !json["clips"].is_object()) {
    LogError("audio", "AudioData: not a catalogue ({\"clips\": {...}} expected), no sounds");
    return data;
  }
  for (const auto& [name, clips] : json["clips"].items()) {
    if (!clips.is_array()) {
      LogWarning("audio", "AudioData: entry " + name + " is not a list of clips, skipped");
      continue;
    }
    // This creates the name even for an empty list, so AudioProvider::Pick() finds it and stays
    // silent without a warning.
    std::vector<ClipId>& ids = data.effectToClipMap[name];
    for (const auto& clip : clips) {
      if (!clip.is_string()) {
        LogWarning("audio", "AudioData: entry " + name + " holds a clip that is not a path, skipped");
        continue;
      }
      ids.push_back(output.LoadClip(clip.get<std::string>()));
    }
  }
  return data;
}

}  // namespace tw
