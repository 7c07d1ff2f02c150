#pragma once
// The player's settings switches, read by the rest of the game. This is the part the audio, board and camera
// code need today (the flags and the single instance); the settings panel builds on it.
#include <string>

#include "platform/PlayerSettings.h"
#include "platform/SceneObject.h"

namespace tw {

class SettingsController : public SceneObject, public PlayerSettings {
 public:
  // The first settings controller created; cleared when it is destroyed.
  static SettingsController* instance;
  static SettingsController* Instance() { return instance; }

  explicit SettingsController(std::string name = "SettingsController");
  ~SettingsController() override;
};

}  // namespace tw
