#pragma once
// The audio catalogue: for each sound name ("button", "menu_background"...) the clips it may play.
// Read from the text resource "AudioData": {"clips": {"button": ["Audio/button_0", "Audio/button_1"], ...}}.
#include <map>
#include <string>
#include <vector>

#include "platform/AudioOutput.h"

namespace tw {

class Resources;

class AudioData {
 public:
  // Name -> its clips, in catalogue order. A clip whose file is missing stays in its array as 0 (an empty
  // pick), so the random choice among a name's clips does not depend on which files exist.
  std::map<std::string, std::vector<ClipId>> effectToClipMap;

  // Loads the catalogue and registers every clip with the output. A missing or malformed catalogue logs one
  // line and gives an empty one; bad entries are skipped with a line naming them.
  static AudioData Load(const Resources& resources, AudioOutput& output);
};

}  // namespace tw
